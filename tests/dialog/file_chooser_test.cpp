// The open and save choosers on the headless backend, in a folder of their own: which name
// the save dialog asks about, what picking an entry proposes, and typed names in the open
// dialog's editable field.
#include <gtest/gtest.h>

#include <sstream>

#include "dialogs/file_chooser.h"
#include "headless/headless_backend.h"
#include "support/temp_folder.h"

using namespace suite;
using testing_support::CurrentFolder;
using testing_support::TempFolder;

namespace {

struct ChooserRun {
    int result = 0;
    std::string name;       // what the dialog returned
    std::string nameField;  // what its name field showed at the end
    std::vector<dlg::RecordedMessage> messages;
};

ChooserRun runChooser(FileChooserDlg::Mode mode, const FileChooserOptions& options, const std::vector<std::string>& files,
                      const std::string& script, const std::string& proposed = "proposed.sav") {
    TempFolder folder;
    for (const std::string& f : files) folder.writeBytes(f, "");
    CurrentFolder here(folder.path());
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    backend.setActions(dlg::parseScript(script).actions);
    dlg::setBackend(&backend);
    FileChooserDlg dialog(mode, options, proposed);
    ChooserRun run;
    run.result = dialog.DoModal();
    dlg::setBackend(nullptr);
    run.name = dialog.name();
    run.nameField = dialog.control(options.nameId).text;
    run.messages = backend.allMessages();
    return run;
}

FileChooserOptions withExtension(const std::string& extension) {
    FileChooserOptions o;
    o.savedExtension = extension;
    if (extension == ".sav-inv") o.patterns = {"*.sav-inv", "*.ini"};
    return o;
}

}  // namespace

TEST(SaveChooser, AsksAboutTheFileTheCallerWillWrite) {
    const struct {
        const char* extension;
        std::vector<std::string> files;
        const char* script;
        const char* question;  // "" for none
        const char* field;     // the name field when the dialog closed
    } cases[] = {
        // A typed name without the extension is saved with it: that file is asked about.
        {".sav", {"test.sav"}, "type 1001 test\nclick 1", "Заменить файл \"test.sav\"?", "test"},
        {".sav", {"test.sav"}, "type 1001 test.sav\nclick 1", "Заменить файл \"test.sav\"?", "test.sav"},
        // Exact and case-sensitive against the list.
        {".sav", {"test.sav"}, "type 1001 Test\nclick 1", "", "Test"},
        {".sav", {"test.sav"}, "type 1001 Test.sav\nclick 1", "", "Test.sav"},
        // The extension anywhere in the name leaves it as typed.
        {".sav", {"a.sav"}, "type 1001 a.sav.old\nclick 1", "", "a.sav.old"},
        {".sav-inv", {"q.sav-inv", "q.sav"}, "type 1001 q\nclick 1", "Заменить файл \"q.sav-inv\"?", "q"},
        {".sav-inv", {"q.sav-inv"}, "type 1001 q.sav\nclick 1", "", "q.sav"},
        // Without an extension rule names are taken as typed.
        {"", {"test.sav"}, "type 1001 test\nclick 1", "", "test"},
        // A saved-inputs entry is proposed as it is; double-clicking it asks.
        {".sav", {"test.sav"}, "select 1000 test.sav\ndblclick 1000", "Заменить файл \"test.sav\"?", "test.sav"},
        // The settings file in the list proposes a saved-inputs file of the same base name.
        {".sav", {"Korvane.ini"}, "select 1000 Korvane.ini\nclick 1", "", "Korvane.sav"},
        {".sav", {"Korvane.ini", "Korvane.sav"}, "select 1000 Korvane.ini\nclick 1", "Заменить файл \"Korvane.sav\"?",
         "Korvane.sav"},
        {".sav-inv", {"Quendra.ini"}, "select 1000 Quendra.ini\nclick 1", "", "Quendra.sav-inv"},
        // A path stays a name in this folder: the file asked about is the one written.
        {".sav", {".._test.sav"}, "type 1001 ../test\nclick 1", "Заменить файл \".._test.sav\"?", "../test"},
        {".sav", {"_tmp_test.sav"}, "type 1001 /tmp/test\nclick 1", "Заменить файл \"_tmp_test.sav\"?", "/tmp/test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " | " + c.script);
        ChooserRun run = runChooser(FileChooserDlg::Mode::Save, withExtension(c.extension), c.files, c.script);
        EXPECT_EQ(run.result, dlg::IDOK);
        EXPECT_EQ(run.name, c.field);
        EXPECT_EQ(run.nameField, c.field);
        if (*c.question) {
            ASSERT_EQ(run.messages.size(), 1u);
            EXPECT_EQ(run.messages[0].text, c.question);
            EXPECT_EQ(run.messages[0].caption, "Внимание!");
        } else {
            EXPECT_TRUE(run.messages.empty());
        }
    }
}

TEST(SaveChooser, CancelToTheQuestionKeepsTheDialogAndTheName) {
    ChooserRun run = runChooser(FileChooserDlg::Mode::Save, withExtension(".sav"), {"test.sav"},
                                "type 1001 test\nanswer cancel\nclick 1\nanswer cancel\nclick 1");
    EXPECT_EQ(run.result, dlg::IDCANCEL);  // still open when the script ended
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[1].text, "Заменить файл \"test.sav\"?");
    EXPECT_EQ(run.nameField, "test");
}

// A name too long to be written (230 bytes or more with the extension) and the program's own
// files are refused with a message; the dialog stays open for another name.
TEST(SaveChooser, RefusesNamesItMustNotWrite) {
    FileChooserOptions options = withExtension(".txt");
    options.patterns = {"*.txt"};
    options.ownFiles = {"Ostrina.ini", "ReadMe.txt"};
    const std::string tooLong = "Слишком длинное имя файла: файл с таким именем не записать.\nСократите имя.";
    const std::string ownFile = "Файл \"ReadMe.txt\" нужен самой программе, заменять его нельзя.\nВыберите другое имя.";
    std::string cyrillic;  // 113 letters of 2 bytes
    for (int k = 0; k < 113; ++k) cyrillic += "Ж";
    const struct {
        std::string script;
        std::string refusal;  // "" for none: the dialog then closes with OK
    } cases[] = {
        {"type 1001 ReadMe.txt\nclick 1", ownFile},
        {"type 1001 readme\nclick 1", ownFile},
        {"type 1001 README.txt\nclick 1", ownFile},
        {"type 1001 README.TXT\nclick 1", ""},  // written as README.TXT.txt
        {"select 1000 ReadMe.txt\ndblclick 1000", ownFile},
        {"type 1001 ReadMe.txt.old\nclick 1", ""},
        {"type 1001 " + std::string(226, 'a') + "\nclick 1", tooLong},
        {"type 1001 " + std::string(225, 'a') + "\nclick 1", ""},
        {"type 1001 " + std::string(226, 'a') + ".txt\nclick 1", tooLong},
        {"type 1001 " + cyrillic + "\nclick 1", tooLong},
        {"type 1001 " + cyrillic.substr(2) + "\nclick 1", ""},
        {"type 1001 ../" + std::string(223, 'a') + "\nclick 1", tooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ChooserRun run = runChooser(FileChooserDlg::Mode::Save, options, {"ReadMe.txt", "notes.txt"}, c.script);
        if (c.refusal.empty()) {
            EXPECT_EQ(run.result, dlg::IDOK);
            EXPECT_TRUE(run.messages.empty());
            continue;
        }
        EXPECT_EQ(run.result, dlg::IDCANCEL);  // still open when the script ended
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0].text, c.refusal);
        EXPECT_EQ(run.messages[0].caption, "Внимание!");
    }
    // Another name after a refusal is saved.
    ChooserRun again = runChooser(FileChooserDlg::Mode::Save, options, {"ReadMe.txt"},
                                  "type 1001 ReadMe\nclick 1\ntype 1001 winding\nclick 1");
    EXPECT_EQ(again.result, dlg::IDOK);
    EXPECT_EQ(again.name, "winding");
    EXPECT_EQ(again.messages.size(), 1u);
}

// The proposed name is made a name of this folder that can be written.
TEST(SaveChooser, ProposesANameThatCanBeWritten) {
    const std::string longCore(300, 'E');
    const struct {
        std::string proposed, extension, shown;
    } cases[] = {
        {"E 36/18/11, N87.sav", ".sav", "E 36_18_11, N87.sav"},
        {longCore + ".sav", ".sav", std::string(225, 'E') + ".sav"},
        {"a/" + longCore + ".sav-inv", ".sav-inv", "a_" + std::string(219, 'E') + ".sav-inv"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        CurrentFolder here(folder.path());
        std::ostringstream out;
        dlg::HeadlessBackend backend(out);
        backend.setActions(dlg::parseScript("click 1").actions);
        dlg::setBackend(&backend);
        std::string name;
        EXPECT_TRUE(chooseFileToSave(withExtension(c.extension), c.proposed, name));
        dlg::setBackend(nullptr);
        EXPECT_EQ(name, c.shown);
        EXPECT_TRUE(backend.allMessages().empty());
    }
}

TEST(OpenChooser, ATypedNameOpensOnlyAListedFile) {
    FileChooserOptions editable;
    editable.openNameField = NameFieldKind::Edit;
    const std::vector<std::string> files{"a.sav", "Brisolt.ini", "notes.txt"};
    const struct {
        const char* script;
        int result;
        const char* name;
    } cases[] = {
        {"type 1001 a.sav\nclick 1", dlg::IDOK, "a.sav"},
        {"type 1001 Brisolt.ini\nclick 1", dlg::IDOK, "Brisolt.ini"},
        // Not in the list: nothing happens, and the dialog is cancelled when the script ends.
        {"type 1001 A.sav\nclick 1", dlg::IDCANCEL, "A.sav"},
        {"type 1001 notes.txt\nclick 1", dlg::IDCANCEL, "notes.txt"},
        {"type 1001 b.sav\nclick 1", dlg::IDCANCEL, "b.sav"},
        {"click 1", dlg::IDCANCEL, ""},
        // A click on an entry puts it into the field.
        {"type 1001 b.sav\nselect 1000 a.sav\nclick 1", dlg::IDOK, "a.sav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ChooserRun run = runChooser(FileChooserDlg::Mode::Open, editable, files, c.script, "");
        EXPECT_EQ(run.result, c.result);
        if (c.result == dlg::IDOK) {
            EXPECT_EQ(run.name, c.name);
        }
        EXPECT_EQ(run.nameField, c.name);
        EXPECT_TRUE(run.messages.empty());
    }
}

// The list loses its selection when it is filled again on the window's activation; the name
// the field shows (a file clicked before) still opens, and only a listed one.
TEST(OpenChooser, OpensTheListedNameItsFieldShowsWithoutASelection) {
    FileChooserOptions readOnly;
    readOnly.openNameField = NameFieldKind::ReadOnlyEdit;
    ChooserRun shown = runChooser(FileChooserDlg::Mode::Open, readOnly, {"a.sav"}, "click 1", "a.sav");
    EXPECT_EQ(shown.result, dlg::IDOK);
    EXPECT_EQ(shown.name, "a.sav");
    ChooserRun gone = runChooser(FileChooserDlg::Mode::Open, readOnly, {"a.sav"}, "click 1", "b.sav");
    EXPECT_EQ(gone.result, dlg::IDCANCEL);
}
