#pragma once
// The suite's own open and save dialogs: a sorted list of the matching files of the
// current folder and one name field; neither can change the folder.

#include <string>
#include <vector>

#include "dialog/dialog.h"

namespace suite {

enum class NameFieldKind { Static, ReadOnlyEdit, Edit };

struct FileChooserOptions {
    std::vector<std::string> patterns{"*.sav", "*.ini"};
    // The extension of saved-inputs files. The caller of the save dialog appends it to a
    // name that does not contain it, so the dialog asks about the name with it; empty:
    // names are used as typed.
    std::string savedExtension = ".sav";
    // The program's own files in its folder (settings file, help text, catalogues), which
    // the save dialog never lets a save replace; compared ignoring case.
    std::vector<std::string> ownFiles;
    NameFieldKind openNameField = NameFieldKind::Static;  // the save dialog always has an edit
    bool refreshOnActivate = true;                          // false: listed once, at start
    int listId = 1000;
    int nameId = 1001;
    std::string openClassName = "COpenFileDlg";
    std::string saveClassName = "CSaveFileDlg";
};

class FileChooserDlg : public dlg::Dialog {
public:
    enum class Mode { Open, Save };
    FileChooserDlg(Mode mode, const FileChooserOptions& options, std::string proposedName = {});

    // The chosen name once DoModal returned IDOK.
    const std::string& name() const { return name_; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnActivate() override;

private:
    static dlg::DialogTemplate makeTemplate(Mode mode, const FileChooserOptions& options);
    void fillList();
    void listSelected();

    Mode mode_;
    FileChooserOptions options_;
    std::string name_;
};

// The name a saved-inputs file is written under: `name` itself when it contains the
// extension anywhere (also in its middle, as in "a.sav.old"), else `name` + extension.
std::string withSavedExtension(const std::string& name, const std::string& extension);
// The file a name returned by the save dialog is written as: kept in the current folder
// (fileNameFromFields), with the extension added when it is missing.
std::string savedFileName(const std::string& name, const std::string& extension);

// Shows the open dialog; true with the chosen name, false when cancelled.
bool chooseFileToOpen(const FileChooserOptions& options, std::string& name);
// Shows the save dialog with a proposed name (made a file name of the current folder that is
// short enough to be written); true with the name, false when cancelled.
bool chooseFileToSave(const FileChooserOptions& options, const std::string& proposed, std::string& name);

}  // namespace suite
