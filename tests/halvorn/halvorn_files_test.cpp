// Halvorn's saved-inputs files against what users and other programs leave in its folder:
// files that are not its own, names typed into fields, and the save dialog's question.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "halvorn_template.h"
#include "support/halvorn_session.h"

using namespace testing_support;
using namespace halvorn;
namespace fs = std::filesystem;

namespace {
std::set<std::string> filesOf(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}
}  // namespace

TEST(HalvornLoad, AFileThatIsNotItsOwnIsRefusedAndTheInputsStay) {
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"a text file", utf16File("Справка\r\nстрока 2\r\n")},
        {"another program's keys", utf16File("Fconv\t= 100\r\nUmirror\t= 120\r\nyes_al\t= 1\r\n")},
        {"its own keys in an 8-bit encoding", "core\t= D 10.2/5.1/4\r\nL\t= 47\r\nF\t= 50\r\n"},
        // Without the name of its program, a file lacking 11 of Halvorn's 14 keys.
        {"three of its own keys", utf16File("core\t= D 10.2/5.1/4\r\nL\t= 47\r\nF\t= 50\r\n")},
        {"a byte-order mark only", std::string("\xFF\xFE", 2)},
        {"an empty file", ""},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        HalvornSuite suite;
        suite.root.writeBytes("Halvorn/other.sav", f.bytes);
        HalvornRun run = runHalvorn(suite, "select 1034 \"D 10.2/5.1/4\"\ntype 1007 33\ncheck 1012 1\n"
                                           "click 4\nselect 1000 other.sav\nclick 1\nend");
        ASSERT_FALSE(run.messages.empty());  // the calculations before may warn
        EXPECT_EQ(run.messages.back().text,
                  "Файл \"other.sav\" не содержит исходных данных этой программы.\nЗагрузка отменена.");
        EXPECT_EQ(run.text(kInductance), "33");
        EXPECT_EQ(run.text(kFrequency), "100");
        EXPECT_EQ(run.text(kCore), "D 10.2/5.1/4");
        EXPECT_EQ(run.text(kMaterial), "125u Kool Mu Magnetics");
        EXPECT_EQ(run.dialog->control(kUseDiameter).checked, 1);
        EXPECT_EQ(run.dialog->focus(), dlg::IDOK);
    }
}

TEST(HalvornSave, TheProposedNameNeverLeavesTheProgramFolder) {
    HalvornSuite suite;
    // Each field holds characters that a file name may not hold: a "/" would name a folder.
    HalvornRun run = runHalvorn(suite,
                                "type 1006 \"100/2\"\n"
                                "type 1007 \"20\\\"<>\"\n"
                                "type 1004 \"24|\t\"\n"
                                "type 1005 \"12:\"\n"
                                "type 1015 \"10*?\\\\\"\n"
                                "click 3\nclick 1\nend");
    const std::string name = "D 26.9x14.7x11.2, 125u Kool Mu Magnetics, 100_2kHz, 20___µH, 24__V, 12_V, 10___А.sav";
    EXPECT_EQ(filesOf(suite.root.path() / "Halvorn"), (std::set<std::string>{"Halvorn.ini", name}));
    EXPECT_EQ(filesOf(suite.root.path()),
              (std::set<std::string>{"Bases_Cores", "Halvorn", "Powder_Materials", "Wire.txt"}));
}

TEST(HalvornSave, TheReplaceQuestionNamesTheFileThatIsWritten) {
    HalvornSuite suite;
    suite.root.writeBytes("Halvorn/test.sav", "old");
    // "test" becomes test.sav: the question names it; Cancel keeps the dialog and the name.
    HalvornRun cancelled = runHalvorn(suite, "click 3\ntype 1001 test\nanswer cancel\nclick 1\ndump\nend");
    ASSERT_EQ(cancelled.messages.size(), 1u);
    EXPECT_EQ(cancelled.messages[0].text, "Заменить файл \"test.sav\"?");
    EXPECT_NE(cancelled.output.find("\"dialog\":\"CSaveFileDlg\""), std::string::npos);
    EXPECT_NE(cancelled.output.find("\"1001\":{\"kind\":\"edit\",\"text\":\"test\""), std::string::npos)
        << cancelled.output;
    EXPECT_EQ(suite.programFile("test.sav"), "old");

    // The settings file in the list proposes a saved-inputs file of its name, never itself.
    const std::string settings = suite.programFile("Halvorn.ini");
    HalvornRun picked = runHalvorn(suite, "click 3\nselect 1000 Halvorn.ini\ndump\nclick 1\nend");
    EXPECT_NE(picked.output.find("\"1001\":{\"kind\":\"edit\",\"text\":\"Halvorn.sav\""), std::string::npos)
        << picked.output;
    EXPECT_TRUE(picked.messages.empty());
    EXPECT_TRUE(suite.root.exists("Halvorn/Halvorn.sav"));
    EXPECT_FALSE(suite.root.exists("Halvorn/Halvorn.ini.sav"));
    EXPECT_EQ(suite.programFile("Halvorn.ini"), settings);

    // Picked again, now that Halvorn.sav exists, it asks about Halvorn.sav.
    HalvornRun again = runHalvorn(suite, "click 3\nselect 1000 Halvorn.ini\nanswer cancel\nclick 1\nend");
    ASSERT_EQ(again.messages.size(), 1u);
    EXPECT_EQ(again.messages[0].text, "Заменить файл \"Halvorn.sav\"?");
}
