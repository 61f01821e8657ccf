#include "dialogs/file_chooser.h"

#include "core/file_names.h"
#include "core/text_file.h"
#include "core/text_fold.h"

namespace suite {

using namespace dlg;

DialogTemplate FileChooserDlg::makeTemplate(Mode mode, const FileChooserOptions& o) {
    const bool open = mode == Mode::Open;
    DialogTemplate t;
    t.caption = open ? "Открыть файл..." : "Сохранить как...";
    t.width = 400;
    t.height = 210;
    ControlKind nameKind = ControlKind::Edit;
    std::uint32_t nameStyle = AutoHScroll;
    if (open && o.openNameField == NameFieldKind::Static) nameKind = ControlKind::Static, nameStyle = Border;
    if (open && o.openNameField == NameFieldKind::ReadOnlyEdit) nameStyle |= ReadOnly;
    t.controls = {
        {o.listId, ControlKind::List, "", {7, 7, 385, 145}, Sorted},
        {NO_ID, ControlKind::Static, open ? "Открыть файл:" : "Имя файла для сохранения:", {20, 160, 200, 8}},
        {o.nameId, nameKind, "", {7, 170, 386, 12}, nameStyle},
        {IDOK, ControlKind::Button, open ? "Открыть" : "Сохранить", {100, 187, 50, 16}, DefaultButton},
        {IDCANCEL, ControlKind::Button, "Отмена", {250, 187, 50, 16}},
    };
    return t;
}

FileChooserDlg::FileChooserDlg(Mode mode, const FileChooserOptions& options, std::string proposedName)
    : Dialog(makeTemplate(mode, options), mode == Mode::Open ? options.openClassName : options.saveClassName),
      mode_(mode),
      options_(options),
      name_(std::move(proposedName)) {
    bindText(options_.nameId, name_);
    onSelChange(options_.listId, [this] { listSelected(); });
    onDoubleClick(options_.listId, [this] { OnOK(); });
}

bool FileChooserDlg::OnInitDialog() {
    fillList();
    return true;
}

void FileChooserDlg::OnActivate() {
    if (options_.refreshOnActivate) fillList();
}

void FileChooserDlg::fillList() {
    clearItems(options_.listId);
    for (const std::string& pattern : options_.patterns)
        for (const std::string& file : listFiles(".", pattern)) addItem(options_.listId, file);
}

void FileChooserDlg::listSelected() {
    const int selected = selection(options_.listId);
    if (selected < 0) return;
    name_ = itemText(options_.listId, selected);
    // The save list also shows the settings file; saving is never meant to replace it, so
    // its entry proposes a saved-inputs file of the same base name (Korvane.ini gives
    // Korvane.sav) instead of a name the caller would stretch to "Korvane.ini.sav".
    const std::string& extension = options_.savedExtension;
    if (mode_ == Mode::Save && withSavedExtension(name_, extension) != name_) {
        const size_t dot = name_.rfind('.');
        if (dot != std::string::npos && dot > 0) name_.erase(dot);
        name_ += extension;
    }
    UpdateData(false);
}

void FileChooserDlg::OnOK() {
    if (mode_ == Mode::Open) {
        // The name the field shows (a clicked entry, or a name typed into an editable field)
        // opens when the list holds it; the list may have lost its selection meanwhile, when
        // it was filled again on the window's activation.
        UpdateData(true);
        if (findItemExact(options_.listId, name_) >= 0) EndDialog(IDOK);
        return;  // only a listed file can be opened
    }
    UpdateData(true);
    // Check and ask about the file that will really be written. The dialog stays open for
    // another name when that one cannot or must not be written.
    const std::string written = savedFileName(name_, options_.savedExtension);
    if (written.size() > kLongestFileName) {
        messageBox("Слишком длинное имя файла: файл с таким именем не записать.\nСократите имя.");
        return;
    }
    for (const std::string& own : options_.ownFiles)
        if (foldCase(written) == foldCase(own)) {
            messageBox("Файл \"" + own + "\" нужен самой программе, заменять его нельзя.\nВыберите другое имя.");
            return;
        }
    if (findItemExact(options_.listId, written) >= 0 &&
        messageBox("Заменить файл \"" + written + "\"?", MessageButtons::OkCancel) != IDOK)
        return;
    EndDialog(IDOK);
}

std::string withSavedExtension(const std::string& name, const std::string& extension) {
    if (name.find(extension) != std::string::npos) return name;
    return name + extension;
}

std::string savedFileName(const std::string& name, const std::string& extension) {
    return withSavedExtension(fileNameFromFields(name), extension);
}

bool chooseFileToOpen(const FileChooserOptions& options, std::string& name) {
    FileChooserDlg dialog(FileChooserDlg::Mode::Open, options);
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.name();
    return true;
}

bool chooseFileToSave(const FileChooserOptions& options, const std::string& proposed, std::string& name) {
    const std::string fitted = fittedFileName(fileNameFromFields(proposed), options.savedExtension);
    FileChooserDlg dialog(FileChooserDlg::Mode::Save, options, fitted);
    if (dialog.DoModal() != IDOK) return false;
    name = dialog.name();
    return true;
}

}  // namespace suite
