#include "frame/program_dialog.h"

#include "core/data_file_check.h"
#include "core/text_file.h"
#include "dialogs/about_dialog.h"
#include "frame/folders.h"
#include "frame/session.h"
#include "frame/supply_fields.h"
#include "magnetics/missing_names.h"

namespace suite {

namespace {
// Why a parameter file that was read is not taken: another program's inputs would empty
// every field they do not share, any other text every field.
std::string refusalMessage(const ParameterOwner& owner, const std::string& path) {
    const std::string file = "Файл \"" + path + "\" ";
    if (owner.kind == ParameterOwner::Kind::OtherProgram)
        return file + "содержит исходные данные программы " + owner.otherProgram + ".\nЗагрузка отменена.";
    return file + "не содержит исходных данных этой программы.\nЗагрузка отменена.";
}
}  // namespace

ProgramDialog::ProgramDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits)
    : Dialog(tmpl, std::move(className)), traits_(std::move(traits)) {
    // No save replaces the settings file or the help text, nor what the program adds to them.
    traits_.chooser.ownFiles.insert(traits_.chooser.ownFiles.end(), {traits_.settingsFile, kHelpFile});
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

    // Folders: the program folder is where the settings file is, the current folder; the
    // data folder is its parent, shared by all programs.
    programFolder_ = currentFolder();

    // Settings: read from the current folder, or from a stand-in (--calc of a program whose
    // only parameter file is its settings file; nothing is written in that run).
    if (session().settingsFile.empty()) readSettings();
    else readInputs(session().settingsFile);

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

void ProgramDialog::readSettings() {
    // A first start writes the defaults at once. A settings file that is there but cannot be
    // read, or holds no inputs of this program, is the user's: it is left alone, and this run
    // works from the defaults without remembering anything. (It must be there before and
    // after the read: a second copy of the program starting at the same moment may create it
    // in between.)
    const bool settingsThere = pathTaken(traits_.settingsFile);
    const ParameterRead read = readParameterFile(traits_.settingsFile, keyTable(), traits_.program);
    if (read.applied()) return;
    const std::string path = programFolder_ + traits_.settingsFile;
    std::string problem;
    if (read.status == ReadStatus::Ok) {
        problem = refusalMessage(read.owner, path);
    } else if (settingsThere && pathTaken(traits_.settingsFile)) {
        problem = read.status == ReadStatus::TooLarge ? tooLargeMessage(path)
                                                      : "Не удалось прочитать файл настроек \"" + path + "\".";
    } else {
        writeSettings();
        return;
    }
    rememberSettings_ = false;
    showMessage(problem +
                "\nПрограмма работает с исходными данными по умолчанию и не будет их запоминать, "
                "чтобы не затереть этот файл.");
}

bool ProgramDialog::readInputs(const std::string& path) {
    const ParameterRead read = readParameterFile(path, keyTable(), traits_.program);
    if (read.status == ReadStatus::TooLarge) showMessage(tooLargeMessage(path));
    else if (read.status == ReadStatus::Ok && !read.applied()) showMessage(refusalMessage(read.owner, path));
    return read.applied();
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
    DataFileCheck check;
    wires_ = WireTable::fromText(file.text, check);
    if (!check.clean())
        showMessage(check.message(path, "Провода с неверными значениями не включены в таблицу проводов."));
    if (wires_.empty()) {
        // Every calculation picks its wire from this table: without one nothing can work.
        showMessage("Файл " + path + " не содержит ни одного провода.\nДо свидания!");
        EndDialog(dlg::IDCANCEL);
        return false;
    }
    return true;
}

namespace {
std::string materialFolderName(MaterialFamily family) {
    return family == MaterialFamily::Powder ? "Powder_Materials" : "Ferrites_Materials";
}
}  // namespace

std::string ProgramDialog::materialFolder() const { return dataFolder_ + materialFolderName(traits_.materials) + "/"; }

bool ProgramDialog::listMaterials() {
    const std::string folder = materialFolderName(traits_.materials);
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
    const std::string named = materialName_;
    if (selectMaterialEntry() < 0) {
        const bool takesFallback = traits_.unknownMaterialTakesFallback && !traits_.fallbackMaterial.empty();
        std::string chosen;
        if (takesFallback) {
            materialName_ = traits_.fallbackMaterial;
            if (selectMaterialEntry() >= 0) chosen = materialName_;
        }
        if (selection(traits_.materialCombo) < 0 && itemCount(traits_.materialCombo) > 0) {
            materialName_ = itemText(traits_.materialCombo, 0);
            selectMaterialEntry();
            if (!takesFallback) chosen = materialName_;
        }
        tellMaterialNotFound(named, chosen);
    }
    loadMaterial();
}

bool ProgramDialog::takeLoadedMaterial(const std::string& fallback) {
    const std::string named = materialName_;
    const bool found = selectMaterialEntry() >= 0;
    if (found && loadMaterial()) return true;
    // A file that cannot be read gives way to the fallback as well, but it was found; the
    // fallback is read only when it is another file than the one that failed.
    if (found && materialName_ == fallback) return false;
    materialName_ = fallback;
    const bool taken = selectMaterialEntry() >= 0 && loadMaterial();
    if (!found) tellMaterialNotFound(named, taken ? materialName_ : "");
    return taken;
}

void ProgramDialog::tellMaterialNotFound(const std::string& named, const std::string& chosen) {
    if (!named.empty()) showMessage(materialNotFoundMessage(named, chosen));
}

void ProgramDialog::OnCancel() {
    UpdateData(true);
    writeSettings();
    EndDialog(dlg::IDCANCEL);
}

void ProgramDialog::writeSettings() {
    if (!session().writeFiles || !rememberSettings_) return;
    const std::string path = programFolder_ + traits_.settingsFile;
    if (writeParameterFile(path, keyTable(), traits_.program) || toldSettingsUnwritable_) return;
    // Once is enough: a program that remembers after every calculation would repeat it.
    toldSettingsUnwritable_ = true;
    showMessage(cannotWriteMessage(path));
}

bool ProgramDialog::writeInputs(const std::string& path) {
    if (writeParameterFile(path, keyTable(), traits_.program)) return true;
    showMessage(cannotWriteMessage(path));
    return false;
}

bool ProgramDialog::takeChosenMaterial() {
    UpdateData(true);
    const int index = selection(traits_.materialCombo);
    if (index < 0) return false;
    materialName_ = itemText(traits_.materialCombo, index);
    loadMaterial();
    UpdateData(false);
    return true;
}

std::string ProgramDialog::coreAndMaterialForFileName() const {
    std::string name = coreName_ + ", " + materialName_ + ", ";
    for (char& c : name)
        if (c == '/') c = 'x';
    return name;
}

void ProgramDialog::saveInputs(const std::string& proposedName) {
    FileChooserOptions chooser = traits_.chooser;
    chooser.savedExtension = traits_.savedExtension;
    std::string name;
    if (chooseFileToSave(chooser, proposedName, name)) writeInputs(savedFileName(name, traits_.savedExtension));
    setFocus(dlg::IDOK);
}

void ProgramDialog::loadInputs() {
    std::string name;
    if (chooseFileToOpen(traits_.chooser, name)) loadSavedInputs(name);
    setFocus(dlg::IDOK);
}

void ProgramDialog::loadSavedInputs(const std::string& path) {
    if (readInputs(path)) refreshAfterLoad();
}

void ProgramDialog::connectSupplyRadios(int dcRadio, int mainsRadio, int& mains, std::string& minimum,
                                        std::string& nominal, std::string& maximum) {
    const auto chosen = [this, &mains, &minimum, &nominal, &maximum](bool toMains) {
        const bool wasMains = mains != 0;
        UpdateData(true);
        switchSupplyFields(toMains, wasMains, minimum, nominal, maximum);
        UpdateData(false);
    };
    onClick(dcRadio, [chosen] { chosen(false); });
    onClick(mainsRadio, [chosen] { chosen(true); });
}

}  // namespace suite
