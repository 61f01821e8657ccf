/*
 * Drives the Halvorn choke-design window through scripted sessions and checks what it shows, what
 * it asks and which files it leaves in the program folder. Each test builds a HalvornSuite, a
 * folder holding the catalogues, materials and wire table (some can be left out), and passes
 * runHalvorn a script of commands such as select, type, check, radio, click, menu, answer, dump
 * and end, each naming a control number. The returned HalvornRun holds the final window, the
 * recorded messages and the dumped dialog JSON. Several tests run more scripts on the same suite,
 * so a later run starts from whatever settings and files an earlier run wrote; a script ending
 * with end leaves Halvorn.ini as it was, while click 2 in the main window writes it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "halvorn_template.h"
#include "support/calc_json.h"
#include "support/halvorn_session.h"
#include "support/ring_addition_checks.h"
#include "support/start_refusal_checks.h"
#include "support/shown_texts.h"

using namespace testing_support;
using namespace halvorn;

namespace {
// The defaults after the first calculation: the minimum current shows the boundary of
// continuous conduction, ΔI/2 rounded up (2.927 A of ripple, worked out independently).
std::string savedDefaults() {
    // Builds the expected contents of a saved-inputs file made from the defaults. The defaults
    // file carries Imin = 1, but the first calculation replaces the minimum current by half the
    // 2.927 A ripple rounded up: 2.927 / 2 = 1.4635, shown as 1.464.
    std::string file = halvornDefaultsFile();
    // substr(2) drops the two bytes utf16File puts before the text, so the line can be found
    // inside a whole file that has those bytes only at its start.
    const std::string from = utf16File("Imin\t= 1\r\n").substr(2), to = utf16File("Imin\t= 1.464\r\n").substr(2);
    // If the defaults had no such line, find would give npos and replace would throw
    // std::out_of_range, so the test fails at once rather than comparing against the unchanged
    // file.
    return file.replace(file.find(from), from.size(), to);
}
// The name the save dialog proposes for the defaults: the core with its slashes turned into x, the
// material, then frequency, inductance, the two voltages and the rated current, each followed by
// its unit.
const std::string kDefaultSaveName =
    "D 26.9x14.7x11.2, 125u Kool Mu Magnetics, 100kHz, 20µH, 24V, 12V, 10А.sav";
}

// Without Wire.txt the start ends (expectStartEndedWithoutWires checks how), yet Halvorn.ini must
// already equal the defaults afterwards, which only holds if they are written before the wire
// table is looked for.
TEST(HalvornStart, FirstStartWritesTheDefaultsBeforeLookingForWires) {
    HalvornSuite suite(/*withWires=*/false);
    HalvornRun run = runHalvorn(suite, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutWires(run, suite));
    EXPECT_EQ(run.messages[0].caption, "Внимание!");
    EXPECT_EQ(suite.programFile("Halvorn.ini"), halvornDefaultsFile());
}

// withMaterials false leaves the powder material files out; an empty script is enough since the
// program ends during the start.
TEST(HalvornStart, WithoutMaterialFilesTheProgramEnds) {
    HalvornSuite suite(true, /*withMaterials=*/false);
    HalvornRun run = runHalvorn(suite, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutPowderMaterials(run));
}

TEST(HalvornStart, ShowsTheRestoredInputs) {
    HalvornSuite suite;
    // The file names the program, so it is loaded although most keys are missing: each absent key
    // (F among them) empties its field, another = 1 and us_Imin = 1 set the two options checked
    // below, and mater = 60u only begins a catalogue name.
    suite.root.writeUtf16("Halvorn/Halvorn.ini",
                          "core\t= D 40/24/15\r\nmater\t= 60u\r\nanother\t= 1\r\nL\t= 47\r\nus_Imin= 1\r\n"
                          "program\t= Halvorn\r\n");
    HalvornRun run = runHalvorn(suite, "end");
    // Neither the unknown core nor the missing rated current makes the start fail; both are only
    // told.
    EXPECT_FALSE(run.startFailed);
    // The core the catalogue lacks is told as the default core takes its place; then the
    // first calculation refuses the missing rated current instead of dividing by it.
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].text,
              "Сердечник \"D 40/24/15\" не найден в каталоге.\nВыбран сердечник \"D 26.9/14.7/11.2\".");
    EXPECT_EQ(run.messages[1].text, "Расчеты прерваны.\nЗначение \"Номинальный выходной ток\" должно быть больше нуля.");
    // The refused calculation leaves the rated-inductance result empty.
    EXPECT_EQ(run.text(kInductanceRated), "");
    // The material list is sorted ignoring case; a name that only begins an entry becomes that entry.
    EXPECT_EQ(run.dialog->control(kMaterial).items,
              (std::vector<std::string>{"-26 MicroMetals Yellow-White", "125u Kool Mu Magnetics", "60u Kool Mu Magnetics"}));
    EXPECT_EQ(run.text(kMaterial), "60u Kool Mu Magnetics");
    // The selection index counts from zero: 2 is the third entry of the sorted list above.
    EXPECT_EQ(run.dialog->control(kMaterial).selected, 2);
    expectTexts(run, {
        {kCore, "D 26.9/14.7/11.2"},  // not in the list: the default core
        {kInductance, "47"},
        {kFrequency, ""},  // a missing key empties its field
    });
    // With another = 1 the option kUseOther is checked and the voltage labels name the voltages
    // across the choke; FieldRules shows the other pair of labels that radio 1000 brings.
    EXPECT_EQ(run.dialog->control(kUseOther).checked, 1);
    EXPECT_EQ(run.text(kUonLabel), "Напряжение на дросселе, ключ включен");
    EXPECT_EQ(run.text(kUoffLabel), "Напряжение на дросселе, ключ выключен");
    // us_Imin = 1 switches to the minimum-current mode: its field opens and the inductance field
    // closes, as MinimumCurrentModeSwitchesTheFields also shows for the check box 1013.
    EXPECT_TRUE(run.dialog->control(kMinCurrent).enabled);
    EXPECT_FALSE(run.dialog->control(kInductance).enabled);
    // Outside the add mode the ring's dimensions and the other core data fields are read-only.
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe})
        EXPECT_FALSE(run.dialog->control(id).enabled) << id;
}

TEST(HalvornStart, AnUnknownMaterialFallsBackToTheFirstEntry) {
    HalvornSuite suite;
    // The material name neither matches nor begins any entry, so the first entry of the sorted
    // list takes its place.
    suite.root.writeUtf16("Halvorn/Halvorn.ini", "mater\t= Sendust\r\nprogram\t= Halvorn\r\n");
    HalvornRun run = runHalvorn(suite, "click 2");
    EXPECT_EQ(run.text(kMaterial), "-26 MicroMetals Yellow-White");
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages[0].text, "Материал \"Sendust\" не найден.\nВыбран материал \"-26 MicroMetals Yellow-White\".");
    // click 2 leaves writing the settings, and the settings file then holds the fallback material,
    // not Sendust.
    EXPECT_NE(suite.programFile("Halvorn.ini").find(utf16File("mater\t= -26 MicroMetals Yellow-White\r\n").substr(2)),
              std::string::npos);
}

TEST(HalvornWindow, HintsOfTheWindow) {
    HalvornSuite suite;
    HalvornRun run = runHalvorn(suite, "end");
    const auto& hints = run.dialog->hints();
    // The layers hint lists 13 turns in layer 1, the turn count the defaults calculate to
    // (SelectingACoreShowsItsDataAndCalculates expects the same 13).
    EXPECT_EQ(hints.at(kLayers), "Число витков по слоям:\n1. 13");
    EXPECT_EQ(hints.at(kLe), "Взять из документации производителя.");
    EXPECT_EQ(hints.at(kLoad), "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    // The window-area field has no hint at all; count is used instead of at() so the absence is
    // checked without an exception.
    EXPECT_EQ(hints.count(kAn), 0u);
}

TEST(HalvornWindow, FieldRules) {
    HalvornSuite suite;
    // The ring count 12 comes back as 9 and, in the second run, 0 as 1, so the count is held
    // between 1 and 9; the decimal comma of 0,47 becomes a point; a minimum current of 0 in the
    // minimum-current mode is replaced by a tenth of the rated 10 A, 1.000.
    HalvornRun run = runHalvorn(suite,
                                "type 1014 12\n"
                                "type 1006 \"0,47\"\n"
                                "check 1013 1\n"
                                "type 1016 0\n"
                                "radio 1001\n"
                                "click 1\n"
                                "end\n");
    expectTexts(run, {
        {kRingCount, "9"}, {kFrequency, "0.47"},
        {kMinCurrent, "1.000"},  // a tenth of the rated current
        {kUonLabel, "Напряжение на дросселе, ключ включен"},
    });

    // The first run ended with end, so this one starts from the same unchanged defaults; radio
    // 1000 turns the labels to the pulse amplitude before the choke and the DC voltage after it.
    HalvornRun zero = runHalvorn(suite, "type 1014 0\nclick 1\nradio 1000\nend");
    expectTexts(zero, {
        {kRingCount, "1"}, {kUonLabel, "Амплитуда импульса перед дросселем"},
        {kUoffLabel, "Постоянное напряжение после дросселя"},
    });
}

// Each run starts from the settings file, so the second run's check 1013 1 then 0 must leave the
// fields as the defaults have them.
TEST(HalvornWindow, MinimumCurrentModeSwitchesTheFields) {
    HalvornSuite suite;
    HalvornRun on = runHalvorn(suite, "check 1013 1\nend");
    EXPECT_FALSE(on.dialog->control(kInductance).enabled);
    EXPECT_TRUE(on.dialog->control(kMinCurrent).enabled);
    HalvornRun off = runHalvorn(suite, "check 1013 1\ncheck 1013 0\nend");
    EXPECT_TRUE(off.dialog->control(kInductance).enabled);
    EXPECT_FALSE(off.dialog->control(kMinCurrent).enabled);
}

TEST(HalvornWindow, AddModeOpensTheCoreFieldsAndLeavingItRestoresThem) {
    HalvornSuite suite;
    // Entering the add mode and typing a new name opens the five typed core dimensions empty,
    // while An and Ve stay closed.
    HalvornRun adding = runHalvorn(suite, "check 1032 1\ntype 1034 \"HF 40/24/15\"\nend");
    EXPECT_EQ(adding.text(kCore), "HF 40/24/15");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe}) {
        EXPECT_TRUE(adding.dialog->control(id).enabled) << id;
        EXPECT_EQ(adding.text(id), "") << id;
    }
    EXPECT_FALSE(adding.dialog->control(kAn).enabled);
    EXPECT_FALSE(adding.dialog->control(kVe).enabled);

    // Leaving the mode closes all seven again, the two that stayed closed included.
    HalvornRun back = runHalvorn(suite, "check 1032 1\ntype 1034 \"HF 40/24/15\"\ncheck 1032 0\nend");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe})
        EXPECT_FALSE(back.dialog->control(id).enabled) << id;

    // Outside the add mode typing cannot change the core.
    HalvornRun typed = runHalvorn(suite, "type 1034 \"X\"\nend");
    // Checked only as "not X": outside the add mode the shown core is whatever the list keeps
    // selected.
    EXPECT_NE(typed.text(kCore), "X");
}

TEST(HalvornWindow, ExitWritesTheSettingsIntoTheProgramFolder) {
    HalvornSuite suite;
    // Typing does not calculate: the field's text is saved as typed.
    runHalvorn(suite, "check 1012 1\ntype 1007 \" 3,3 uH \"\nclick 2\n");
    const std::string ini = suite.programFile("Halvorn.ini");
    EXPECT_NE(ini.find(utf16File("L\t=  3,3 uH \r\n").substr(2)), std::string::npos);
    // check 1012 1 is written as use_D = 1.
    EXPECT_NE(ini.find(utf16File("use_D\t= 1\r\n").substr(2)), std::string::npos);
}

TEST(HalvornWindow, EndLeavesWithoutWritingTheSettings) {
    HalvornSuite suite;
    // end leaves without writing, so the typed 33 never reaches the file, which stays byte for
    // byte the defaults.
    runHalvorn(suite, "type 1007 33\nend");
    EXPECT_EQ(suite.programFile("Halvorn.ini"), halvornDefaultsFile());
}

TEST(HalvornSave, ProposesTheNameAndWritesTheFile) {
    HalvornSuite suite;
    // click 3 opens the save dialog, dump records it while it is open, and click 1 accepts the
    // proposed name.
    HalvornRun run = runHalvorn(suite, "click 3\ndump\nclick 1\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"CSaveFileDlg\""), std::string::npos);
    EXPECT_NE(run.output.find("\"1001\":{\"kind\":\"edit\",\"text\":\"" + kDefaultSaveName + "\""), std::string::npos)
        << run.output;
    // The saved file holds the values after the start-up calculation, so it differs from the
    // defaults only in Imin.
    EXPECT_EQ(suite.programFile(kDefaultSaveName), savedDefaults());
    // After saving, focus returns to the main window's OK button.
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);
}

TEST(HalvornSave, NameWithTheMinimumCurrent) {
    HalvornSuite suite;
    // The typed name x gets the .sav extension added.
    HalvornRun run = runHalvorn(suite, "check 1013 1\nclick 3\ntype 1001 x\nclick 1\nend");
    EXPECT_TRUE(suite.root.exists("Halvorn/x.sav"));
    // In the minimum-current mode the proposed name drops the inductance and ends with the minimum
    // current, the 1 typed into 1016, after the rated current.
    HalvornRun named = runHalvorn(suite, "check 1013 1\ntype 1016 1\nclick 3\ndump\nend");
    EXPECT_NE(named.output.find("\"D 26.9x14.7x11.2, 125u Kool Mu Magnetics, 100kHz, 24V, 12V, 10А, 1А.sav\""),
              std::string::npos)
        << named.output;
}

TEST(HalvornSave, ExtensionRuleAndReplaceQuestion) {
    HalvornSuite suite;
    // A name that already holds .sav followed by more is kept as typed rather than getting .sav
    // added.
    runHalvorn(suite, "click 3\ntype 1001 \"a.sav.old\"\nclick 1\nend");
    EXPECT_TRUE(suite.root.exists("Halvorn/a.sav.old"));
    EXPECT_FALSE(suite.root.exists("Halvorn/a.sav.old.sav"));

    suite.root.writeBytes("Halvorn/test.sav", "old");
    // Typing "test" saves test.sav: the question names it, and OK replaces it.
    HalvornRun typed = runHalvorn(suite, "type 1007 5\nclick 3\ntype 1001 test\nclick 1\nend");
    ASSERT_EQ(typed.messages.size(), 1u);
    EXPECT_EQ(typed.messages[0].text, "Заменить файл \"test.sav\"?");
    EXPECT_NE(suite.programFile("test.sav"), "old");

    suite.root.writeBytes("Halvorn/test.sav", "old");
    // select fills the name from the list; the scripted cancel answers the replace question, dump
    // shows the save dialog still open, and click 2 closes it without writing.
    HalvornRun cancelled =
        runHalvorn(suite, "click 3\nselect 1000 test.sav\nanswer cancel\nclick 1\ndump\nclick 2\nend");
    ASSERT_EQ(cancelled.messages.size(), 1u);
    EXPECT_EQ(cancelled.messages[0].text, "Заменить файл \"test.sav\"?");
    EXPECT_EQ(cancelled.messages[0].answer, "cancel");
    EXPECT_NE(cancelled.output.find("\"dialog\":\"CSaveFileDlg\""), std::string::npos);  // still open
    EXPECT_EQ(suite.programFile("test.sav"), "old");

    // A double click on the list entry confirms like click 1: the one question is asked and,
    // unanswered, the defaults replace the old bytes.
    HalvornRun replaced = runHalvorn(suite, "click 3\nselect 1000 test.sav\ndblclick 1000\nend");
    ASSERT_EQ(replaced.messages.size(), 1u);
    EXPECT_EQ(suite.programFile("test.sav"), savedDefaults());
}

TEST(HalvornLoad, ReadsBackEveryText) {
    HalvornSuite suite;
    // The file lacks program = Halvorn but holds all 14 keys, so it loads as Halvorn's own; L =
    // 0047 keeps its leading zeros, and the commas of 1,5, 0,3 and 0,8 become points.
    suite.root.writeUtf16("Halvorn/in.sav",
                          "core\t= L 20\r\nmater\t= 125u\r\nstek\t= 2\r\nanother\t= 1\r\nL\t= 0047\r\nUimp\t= 1,5  V\r\n"
                          "Udc\t= 5\r\nInom\t= 3\r\nImin\t= 0,3\r\nus_Imin= 1\r\nF\t= 50\r\nj\t= 4\r\ndprov\t= 0,8\r\n"
                          "use_D\t= 1\r\n");
    HalvornRun run = runHalvorn(suite, "click 4\nselect 1000 in.sav\nclick 1\nend");
    expectTexts(run, {
        {kInductance, "0047"},
        {kUon, "1.5  V"},  // the calculation after loading turned the comma into a point
        {kMinCurrent, "0.3"}, {kDiameter, "0.8"}, {kRingCount, "2"}, {kMaterial, "125u Kool Mu Magnetics"},
    });
    EXPECT_EQ(run.dialog->control(kUseOther).checked, 1);
    EXPECT_EQ(run.dialog->control(kUseDiameter).checked, 1);
    // us_Imin = 1 closes the inductance field.
    EXPECT_FALSE(run.dialog->control(kInductance).enabled);
    EXPECT_EQ(run.text(kUonLabel), "Напряжение на дросселе, ключ включен");
}

// A file that names Halvorn loads whatever it lacks; without the name, a few keys would not
// make it Halvorn's (HalvornLoad.AFileThatIsNotItsOwnIsRefusedAndTheInputsStay).
TEST(HalvornLoad, AFileWithOneKeyEmptiesTheOtherFields) {
    HalvornSuite suite;
    // use_D = 0 from the file overrides the check of 1012 made before loading.
    suite.root.writeUtf16("Halvorn/one.sav", "use_D\t= 0\r\nprogram\t= Halvorn\r\n");
    HalvornRun run = runHalvorn(suite, "check 1012 1\nclick 4\nselect 1000 one.sav\nclick 1\nend");
    for (int id : {kInductance, kUon, kUoff, kRatedCurrent, kFrequency, kCurrentDensity, kDiameter})
        EXPECT_EQ(run.text(id), "") << id;
    EXPECT_EQ(run.dialog->control(kUseDiameter).checked, 0);
    // With no another key, the output-choke option is the checked one.
    EXPECT_EQ(run.dialog->control(kUseOutputChoke).checked, 1);
}

TEST(HalvornLoad, TheOpenDialogListsSavedAndSettingsFilesOnly) {
    HalvornSuite suite;
    // x.txt and c.sav-inv are not listed: only names ending in .sav, plus the settings file,
    // sorted ignoring case.
    for (const char* f : {"b.sav", "A.sav", "x.txt", "c.sav-inv"}) suite.root.writeBytes(std::string("Halvorn/") + f, "");
    HalvornRun run = runHalvorn(suite, "click 4\ndump\nclick 1\ndump\nclick 2\nend");
    EXPECT_NE(run.output.find("\"items\":[\"A.sav\",\"b.sav\",\"Halvorn.ini\"]"), std::string::npos) << run.output;
    // "Открыть" with nothing selected leaves the dialog open.
    EXPECT_EQ(run.output.find("\"dialog\":\"CHalvornDlg\""), std::string::npos);
}

TEST(HalvornMenu, HelpAndAbout) {
    HalvornSuite suite;
    // The help command 57670 without ReadMe.txt only tells that the file is missing.
    HalvornRun missing = runHalvorn(suite, "menu 57670\nend");
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].text, "В папке с программой отсутствует файл ReadMe.txt");

    suite.root.writeUtf16("Halvorn/ReadMe.txt", "Справка\r\nстрока 2");
    HalvornRun help = runHalvorn(suite, "menu 57670\ndump\nclick 1\nend");
    EXPECT_TRUE(help.messages.empty());
    EXPECT_NE(help.output.find("\"dialog\":\"CHelpDlg\",\"caption\":\"Помощь\""), std::string::npos);
    // The dump escapes the file's CR LF, so the help text is shown with its line ends as written.
    EXPECT_NE(help.output.find("\"text\":\"Справка\\r\\nстрока 2\""), std::string::npos) << help.output;

    // menu 57664 opens the about dialog; each text is searched anywhere in its dump.
    HalvornRun about = runHalvorn(suite, "menu 57664\ndump\nend");
    for (const char* text : {"Halvorn - Программа расчета дросселя на кольцах из порошковых материалов", "Версия 6.1",
                             "23.07.2015", "\"caption\":\"О программе\""})
        EXPECT_NE(about.output.find(text), std::string::npos) << text;
}

TEST(HalvornScript, MistakesStopTheRun) {
    HalvornSuite suite;
    // An unknown control, a missing value, an unknown command, a list entry that does not exist,
    // an unclosed quote, a check state other than 0 or 1 and an unknown menu command each end the
    // run with the same script error 65.
    const char* scripts[] = {"click 999", "type 1007", "frobnicate", "select 1153 \"no such\"", "type 1007 \"open",
                             "check 1012 2", "menu 1"};
    for (const char* script : scripts) EXPECT_EQ(runHalvorn(suite, script).scriptError, 65) << script;
}

TEST(HalvornStart, WorksWhenTheSettingsFileCannotBeRead) {
    // A folder named like the settings file can be neither read nor replaced (and this
    // works for root too). It is told once, at start, and left alone.
    HalvornSuite suite;
    // Writing a file inside it makes Halvorn.ini a folder.
    suite.root.writeBytes("Halvorn/Halvorn.ini/inside", "keep");
    // The script edits, calculates and then leaves by click 2, which would write the settings had
    // they been readable.
    HalvornRun run = runHalvorn(suite, "type 1014 3\nclick 1\nclick 2\n");
    EXPECT_FALSE(run.startFailed);
    ASSERT_EQ(run.messages.size(), 1u);
    // suite.program() gives the program folder, so the message names the settings file by its full
    // path.
    EXPECT_EQ(run.messages[0].text, "Не удалось прочитать файл настроек \"" + suite.program() +
                                        "/Halvorn.ini\".\nПрограмма работает с исходными данными по умолчанию и "
                                        "не будет их запоминать, чтобы не затереть этот файл.");
    EXPECT_EQ(suite.programFile("Halvorn.ini/inside"), "keep");
    // The typed ring count survives the calculation, and the defaults stay in use.
    EXPECT_EQ(run.text(kRingCount), "3");
    EXPECT_EQ(run.text(kMaterial), "125u Kool Mu Magnetics");
}

TEST(HalvornCore, SelectingACoreShowsItsDataAndCalculates) {
    HalvornSuite suite;
    HalvornRun run = runHalvorn(suite, "select 1034 \"D 10.2/5.1/4\"\nend");
    expectTexts(run, {
        {kOuterDiameter, "10.2"}, {kInnerDiameter, "5.1"}, {kHeight, "4"}, {kLe, "23"},
        {kAe, "9.50"},  // the stack's cross-section, from the calculation
        {kAn, "20.4"},
    });
    EXPECT_NE(run.text(kTurns), "");
    // The start-up selected the remembered core, whose catalogue text has a decimal comma.
    HalvornRun start = runHalvorn(suite, "end");
    // Index 6, counted from zero, is the seventh entry of the core list: the remembered default
    // core.
    EXPECT_EQ(start.dialog->control(kCore).selected, 6);
    // The defaults calculate to 13 turns and 20.496 in the rated-inductance field.
    expectTexts(start, {{kOuterDiameter, "26.9"}, {kTurns, "13"}, {kInductanceRated, "20.496"}});
}

TEST(HalvornCore, LeavingTheAddModeReturnsToThePreviousCoreAndCalculates) {
    HalvornSuite suite;
    // 1015 is the rated-current field (the save-name test puts its text in the ampere part of the
    // name); the values typed while adding are kept.
    HalvornRun run = runHalvorn(suite,
                                "select 1034 \"D 10.2/5.1/4\"\n"
                                "type 1007 40\n"
                                "type 1015 2\n"
                                "check 1032 1\n"
                                "type 1034 \"New ring\"\n"
                                "check 1032 0\n"
                                "end\n");
    // The previous core comes back with its data, not New ring.
    EXPECT_EQ(run.text(kCore), "D 10.2/5.1/4");
    EXPECT_EQ(run.text(kOuterDiameter), "10.2");
    // Recalculated with the 40 µH and 2 A typed meanwhile (the small-ring case of the
    // independent working: 30 turns, fill factor 0.458).
    EXPECT_EQ(run.text(kTurns), "30");
    EXPECT_EQ(run.text(kFillFactor), "0.458");
}

TEST(HalvornCore, AddingACoreAppendsItsRecordAndSelectsIt) {
    HalvornSuite suite;
    // The first click 6 comes with no name and the second with a name but no dimensions;
    // expectRingAdditionRefusals checks both refusals.
    HalvornRun refused = runHalvorn(suite, "check 1032 1\nclick 6\ntype 1034 \"HF 40/24/15\"\nclick 6\nend");
    ASSERT_NO_FATAL_FAILURE(expectRingAdditionRefusals(refused));
    // Nothing reaches the user catalogue while the entry is refused.
    EXPECT_EQ(suite.root.readBytes("Bases_Cores/UserPowderCores.txt"), "");

    // The dimensions typed are the outer diameter, the inner diameter, the height with a decimal
    // comma, then 107 and 98; click 2 leaves writing the settings, so the next start remembers the
    // new core.
    HalvornRun added = runHalvorn(suite,
                                  "check 1032 1\n"
                                  "type 1034 \"HF 40/24/15\"\n"
                                  "type 1120 40\ntype 1021 24\ntype 1022 \"15,2\"\ntype 1028 107\ntype 1030 98\n"
                                  "click 6\nclick 2\n");
    expectRingHF40Added(added, suite, kCoreGroup);
    EXPECT_NE(added.text(kTurns), "");
    // The next start lists it among the shipped rings.
    HalvornRun next = runHalvorn(suite, "end");
    // The new record is read from the user catalogue at start, and the settings select it.
    EXPECT_EQ(next.text(kCore), "HF 40/24/15");
}

TEST(HalvornCalc, StackOfNineRingsAndTheMinimumCurrentMode) {
    HalvornSuite suite;
    int status = -1;
    // calcJson runs the window on the given settings and returns its JSON; status receives the
    // run's exit status.
    const std::string json =
        calcJson<CHalvornDlg>(suite,
                              "core\t= D 26.9/14.7/11.2\r\nmater\t= 125u Kool Mu Magnetics\r\nstek\t= 9\r\n"
                              "another\t= 0\r\nL\t= 20\r\nUimp\t= 24\r\nUdc\t= 12\r\nInom\t= 10\r\nImin\t= 1\r\n"
                              "us_Imin= 1\r\nF\t= 100\r\nj\t= 7\r\ndprov\t= 1\r\nuse_D\t= 0\r\n",
                              &status);
    EXPECT_EQ(status, 0);
    // The whole result is one JSON line.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
    // Nine rings of 65.4 mm² each: 9 × 65.4 = 588.60 in the cross-section field 1028.
    EXPECT_NE(json.find("\"1028\":{\"kind\":\"edit\",\"text\":\"588.60\""), std::string::npos) << json;  // 9 × 65.4
    // us_Imin = 1 renames the design-inductance label to the inductance at the minimum current.
    EXPECT_NE(json.find(staticControlJson(kInductanceDesignLabel, "Индуктивность дросселя на минимальном токе")),
              std::string::npos);
    EXPECT_NE(json.find("\"1014\":{\"kind\":\"edit\",\"text\":\"9\""), std::string::npos);
    EXPECT_FALSE(suite.root.exists("Halvorn/Halvorn.ini"));  // --calc writes nothing
}

TEST(HalvornCalc, MessagesOfTheRunInOrder) {
    HalvornSuite suite;
    // The start-up calculates the defaults silently; the loaded file is discontinuous
    // at rated load and wants a 0,51 mm wire.
    const std::string json =
        calcJson<CHalvornDlg>(suite,
                              "core\t= D 26.9\r\nmater\t= 125u\r\nstek\t= 1\r\nanother\t= 0\r\nL\t= 3\r\n"
                              "Uimp\t= 24\r\nUdc\t= 12\r\nInom\t= 1\r\nImin\t= 1\r\nus_Imin= 0\r\nF\t= 100\r\n"
                              "j\t= 7\r\ndprov\t= 0,51\r\nuse_D\t= 0\r\n");
    // The abbreviated D 26.9 and 125u each begin a catalogue entry; the wanted 0,51 mm wire is
    // replaced by a standard 0.53 mm, and the message says so.
    const size_t diameter = json.find("Указанный желаемый диаметр 0.51 мм заменен на ближайший стандартный диаметр 0.53 мм");
    const size_t discontinuous = json.find("При заданном номинальном выходном токе получился разрывной ток в дросселе.");
    ASSERT_NE(diameter, std::string::npos) << json;
    ASSERT_NE(discontinuous, std::string::npos) << json;
    // The diameter message comes before the discontinuity message.
    EXPECT_LT(diameter, discontinuous);
    EXPECT_NE(json.find(staticControlJson(kRipple, "14.835")), std::string::npos) << json;
    // The rated current typed as 1 shows 7.418, which is 14.835 / 2 = 7.4175 rounded up.
    EXPECT_NE(json.find("\"1015\":{\"kind\":\"edit\",\"text\":\"7.418\""), std::string::npos) << json;
}

TEST(HalvornCore, RefusedCoresLeaveTheUserFileAsItWas) {
    const std::string notAdded = "Сердечник не добавлен в базу.\n";
    const std::string sizes = "type 1120 40\ntype 1021 24\ntype 1022 15\ntype 1028 107\ntype 1030 98\n";
    const struct {
        const char* why;
        std::string script;
        std::string message;
    } cases[] = {
        // "[HF]40]" would be listed as "HF" and its values never found.
        {"bracket", "type 1034 \"HF]40\"\n" + sizes,
         notAdded + "Название сердечника не должно содержать квадратных скобок \"[\" и \"]\"."},
        // The first record of a name wins: a second one could never be reached.
        {"held", "type 1034 \"d 10.2/5.1/4\"\n" + sizes,
         notAdded + "В базе уже есть сердечник \"D 10.2/5.1/4\".\nВведите другое название."},
        {"hole as wide as the ring", "type 1034 X\n" + sizes + "type 1021 40\n",
         notAdded + "Внутренний диаметр должен быть меньше наружного."},
        {"no height", "type 1034 X\n" + sizes + "type 1022 0\n",
         notAdded + "Значение \"Высота кольца\" должно быть больше нуля."},
    };
    for (const auto& c : cases) {
        HalvornSuite suite;
        // Each case enters the add mode, types its entry and clicks add once.
        HalvornRun run = runHalvorn(suite, "check 1032 1\n" + c.script + "click 6\nend");
        EXPECT_EQ(run.messages.size(), 1u) << c.why;
        // A default message stands in when none was recorded, so the checks below fail with a
        // message instead of calling back() on an empty vector.
        const dlg::RecordedMessage last = run.messages.empty() ? dlg::RecordedMessage{} : run.messages.back();
        EXPECT_EQ(last.caption, "Внимание!") << c.why;
        EXPECT_EQ(last.text, c.message) << c.why;
        EXPECT_EQ(suite.root.readBytes("Bases_Cores/UserPowderCores.txt"), "") << c.why;
        // Still adding: the entry can be corrected.
        EXPECT_EQ(run.dialog->control(kAddMode).checked, 1) << c.why;
        EXPECT_TRUE(run.enabled(kOuterDiameter)) << c.why;
    }
}

namespace {
// Halvorn.ini of the defaults with another core (UTF-8; the fixture writes it as UTF-16).
std::string settingsWithCore(const std::string& core) {
    // The defaults as UTF-8 text without their two leading bytes, since writeUtf16 adds the
    // encoding; an empty core gives a line with nothing after "= ".
    std::string text = suite::utf16leToUtf8(halvornDefaultsFile().substr(2));
    const std::string line = "core\t= D 26.9/14.7/11.2\r\n";
    // replace throws std::out_of_range if the default core line is not found, which fails the test
    // at once.
    return text.replace(text.find(line), line.size(), "core\t= " + core + "\r\n");
}
}  // namespace

TEST(HalvornCore, TheRememberedCoreFallsBackToTheDefaultCoreByName) {
    const std::string ring10 = "[D 10.2/5.1/4]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n";
    const std::string ring26 = "[D 26.9/14.7/11.2]\r\nOD = 26.9\r\nID = 14.7\r\nH = 11.2\r\nAe = 65.4\r\nle = 63.5\r\n\r\n";
    const std::string ring46 = "[D 46.7/24.1/18]\r\nOD = 46.7\r\nID = 24.1\r\nH = 18\r\nAe = 199\r\nle = 107\r\n\r\n";
    const struct {
        std::string catalogue;
        const char* core;  // in Halvorn.ini
        const char* shown;
    } cases[] = {
        // Fewer rings than the seventh entry an older version fell back to.
        {ring46 + ring10 + ring26, "D 40/24/15", "D 26.9/14.7/11.2"},
        {ring46 + ring10, "D 40/24/15", "D 10.2/5.1/4"},
        {ring46 + ring10, "", "D 10.2/5.1/4"},
        {ring46 + ring10 + ring26, "", "D 26.9/14.7/11.2"},  // not the first entry every name begins
    };
    // The default core is found by its name wherever it stands in the catalogue; without it D
    // 10.2/5.1/4 is shown, although D 46.7/24.1/18 is the first record.
    for (const auto& c : cases) {
        HalvornSuite suite;
        suite.root.writeUtf16("Bases_Cores/PowderCores.txt", c.catalogue);
        suite.root.writeUtf16("Halvorn/Halvorn.ini", settingsWithCore(c.core));
        HalvornRun run = runHalvorn(suite, "end");
        EXPECT_EQ(run.text(kCore), c.shown) << c.core;
        EXPECT_NE(run.text(kOuterDiameter), "") << c.core;
        EXPECT_NE(run.text(kTurns), "") << c.core;  // calculated on it
    }
}

TEST(HalvornCore, LeavingInTheAddModeKeepsTheCurrentCoreInTheSettings) {
    HalvornSuite suite;
    // Leaving by click 2 while still adding writes the core selected before the mode, not the
    // typed New ring.
    runHalvorn(suite, "select 1034 \"D 10.2/5.1/4\"\ncheck 1032 1\ntype 1034 \"New ring\"\nclick 2\n");
    EXPECT_NE(suite.programFile("Halvorn.ini").find(utf16File("core\t= D 10.2/5.1/4\r\n").substr(2)), std::string::npos);
}
