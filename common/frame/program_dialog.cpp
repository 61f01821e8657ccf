#include "frame/program_dialog.h"

#include "core/text_file.h"
#include "dialogs/about_dialog.h"
#include "frame/folders.h"
#include "frame/session.h"

namespace suite {

ProgramDialog::ProgramDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits)
    : Dialog(tmpl, std::move(className)), traits_(std::move(traits)) {
    onMenu(kMenuHelp, [this] {
        CHelpDlg help(traits_.help);
        help.DoModal();
    });
    onMenu(kMenuAbout, [this] {
        if (const AboutText* text = aboutTextOf(traits_.program)) {
            CAboutDlg about(*text, dialogTemplate().icon);
            about.DoModal();
        }
    });
}

bool ProgramDialog::OnInitDialog() {
    setUpHints();

    // Settings: read from the current folder; a first start writes the defaults at once.
    const ReadStatus settings = readParameterFile(traits_.settingsFile, keyTable());
    if (settings == ReadStatus::TooLarge) showMessage(tooLargeMessage(traits_.settingsFile));
    if (settings == ReadStatus::CannotOpen && session().writeFiles) writeInputs(traits_.settingsFile);

    // Folders: where the settings file is (the current folder when it could not be
    // written), and its parent, shared by all programs.
    programFolder_ = currentFolder();
    dataFolder_ = session().dataFolder.empty() ? parentFolder(programFolder_) : session().dataFolder;
    if (!dataFolder_.empty() && dataFolder_.back() != '/' && dataFolder_.back() != pathSeparator())
        dataFolder_ += pathSeparator();

    if (!readWireTable()) return true;

    if (traits_.materials != MaterialFamily::None && materialName_.empty()) materialName_ = traits_.fallbackMaterial;
    UpdateData(false);
    showRestoredStates();

    if (traits_.materials != MaterialFamily::None) {
        if (!listMaterials()) return true;
        selectAndLoadMaterial();
    }
    loadCoresAndSelect();
    UpdateData(false);
    disableCoreFields();
    return true;
}

bool ProgramDialog::readWireTable() {
    const std::string path = dataFolder_ + "Wire.txt";
    TextRead file = readUtf16File(path);
    if (file.status == ReadStatus::TooLarge) showMessage(tooLargeMessage(path));
    if (!file.ok()) {
        showMessage("В папке " + dataFolder_ + " отсутствует файл \"Wire.txt\".\nДо свидания!");
        EndDialog(dlg::IDCANCEL);
        return false;
    }
    wires_ = WireTable::fromText(file.text);
    if (wires_.empty()) {
        // Every calculation picks its wire from this table: without one nothing can work.
        showMessage("Файл " + path + " не содержит ни одного провода.\nДо свидания!");
        EndDialog(dlg::IDCANCEL);
        return false;
    }
    return true;
}

bool ProgramDialog::listMaterials() {
    const std::string folder = traits_.materials == MaterialFamily::Powder ? "Powder_Materials" : "Ferrites_Materials";
    clearItems(traits_.materialList);
    for (const std::string& file : listFiles(dataFolder_ + folder, "*.txt")) addItem(traits_.materialList, file);
    clearItems(traits_.materialCombo);
    for (int k = 0; k < itemCount(traits_.materialList); ++k) {
        std::string name = itemText(traits_.materialList, k);
        name.erase(name.size() - 4);  // ".txt"
        addItem(traits_.materialCombo, name);
    }
    if (itemCount(traits_.materialCombo) == 0) {
        showMessage("В папке \"" + folder + "\" отсутствуют все файлы материалов.\nДо свидания!");
        EndDialog(dlg::IDCANCEL);
        return false;
    }
    return true;
}

int ProgramDialog::selectMaterialEntry() {
    const int index = findItemPrefix(traits_.materialCombo, materialName_);
    setSelection(traits_.materialCombo, index);
    if (index >= 0) materialName_ = itemText(traits_.materialCombo, index);
    return index;
}

void ProgramDialog::selectAndLoadMaterial() {
    if (selectMaterialEntry() < 0 && itemCount(traits_.materialCombo) > 0) {
        materialName_ = itemText(traits_.materialCombo, 0);
        selectMaterialEntry();
    }
    loadMaterial();
}

void ProgramDialog::OnCancel() {
    UpdateData(true);
    if (session().writeFiles) writeInputs(programFolder_ + traits_.settingsFile);
    EndDialog(dlg::IDCANCEL);
}

bool ProgramDialog::writeInputs(const std::string& path) {
    if (writeParameterFile(path, keyTable())) return true;
    showMessage(cannotWriteMessage(path));
    return false;
}

std::string ProgramDialog::coreAndMaterialForFileName() const {
    std::string name = coreName_ + ", " + materialName_ + ", ";
    for (char& c : name)
        if (c == '/') c = 'x';
    return name;
}

void ProgramDialog::saveInputs(const std::string& proposedName) {
    std::string name;
    if (chooseFileToSave(traits_.chooser, proposedName, name)) {
        if (name.find(traits_.savedExtension) == std::string::npos) name += traits_.savedExtension;
        writeInputs(name);
    }
    setFocus(dlg::IDOK);
}

void ProgramDialog::loadInputs() {
    std::string name;
    if (chooseFileToOpen(traits_.chooser, name)) loadSavedInputs(name);
    setFocus(dlg::IDOK);
}

void ProgramDialog::loadSavedInputs(const std::string& path) {
    const ReadStatus status = readParameterFile(path, keyTable());
    if (status == ReadStatus::TooLarge) showMessage(tooLargeMessage(path));
    if (status != ReadStatus::Ok) return;
    refreshAfterLoad();
}

}  // namespace suite
