// Sorbelle's main window on the headless backend: start-up, fields, messages, the picture,
// help and About dialogs, the core catalogue, save and load, and --calc in process.
// Expected results come from tests/sorbelle/reference_pfc.py (the fixture is the same).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "sorbelle/sorbelle_session.h"
#include "sorbelle_template.h"
#include "support/calc_json.h"
#include "support/ring_addition_checks.h"
#include "support/shown_texts.h"
#include "support/start_refusal_checks.h"

using namespace testing_support;
using namespace sorbelle;

namespace {

// The name mirrors the defaults file: the core with its slashes as x, the material, Fconv 100 kHz,
// Umax 265 V, U2max 420 V and P2 100 W.
const std::string kDefaultSaveName = "D 26.9x14.7x11.2, 125u Kool Mu Magnetics, 100кГц, 265В, 420Вх100Вт.sav";
// This is the refusal expected when the winding does not fit the ring's window. It is shared by
// the start-up case on the 20.3 mm ring and by the 10.2 mm ring.
const char* const kWireDoesNotFit =
    "Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
    "1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.";

// The settings as the first calculation leaves them: the desired diameter shows its point.
std::string savedDefaults() {
    std::string file = sorbelleDefaultsFile();
    // Dropping the first two bytes of each encoded fragment lets it be found in the middle of the
    // encoded file; the comma form is the one the defaults file holds.
    const std::string from = utf16File("dprov\t= 0,63\r\n").substr(2), to = utf16File("dprov\t= 0.63\r\n").substr(2);
    // find is trusted to succeed here, since sorbelleDefaultsFile always contains the comma line.
    return file.replace(file.find(from), from.size(), to);
}

// Every numbered label of the window's results (values and units).
const int kResultLabels[] = {
    kAlBias,          kMuEffective,       kBpeak,          kBac,          kCoreLoss,         kFillFactor,
    kCopperLoss,      kTotalLoss,         kTemperatureRise, kCurrentLimit, kInputCapacitor,   kInputCapacitorUnit,
    kOutputCapacitor, kInputCurrentMin,   kInputCurrentMax, kPeakCurrentMin, kPeakCurrentMax, kRippleMin,
    kRippleMax,       kWindingCurrentMin, kWindingCurrentMax, kSwitchCurrentMin, kSwitchCurrentMax, kDutyMin,
    kDutyMax,         kCapacitorRms,      kInductanceRequired, kInductanceRequiredUnit, kInductance, kInductanceUnit,
    kInductanceNoCurrent, kInductanceNoCurrentUnit, kTurns, kWireDiameter, kStrands, kCurrentDensityMax,
    kWindingLength,   kResistance,        kResistanceUnit};

// The defaults of the independent working on the fixture ring D 26.9/14.7/11.2.
void expectDefaultResults(const SorbelleRun& run) {
    // kAe shows one ring's catalogue Ae of 65.4 with two decimals, and kVe is the single-ring
    // volume, because the default stack is one ring.
    const std::pair<int, const char*> expected[] = {
        {kInductanceRequired, "1.151"}, {kInductanceRequiredUnit, "мГн"}, {kTurns, "102"}, {kAlBias, "110.6"},
        {kMuEffective, "85.5"},         {kBpeak, "0.449"},                {kWireDiameter, "0.71"},
        {kStrands, "1"},                {kFillFactor, "0.238"},           {kResistance, "181.192"},
        {kResistanceUnit, "мОм"},       {kTemperatureRise, "45"},         {kCurrentLimit, "2.630"},
        {kInputCapacitor, "161.2"},     {kInputCapacitorUnit, "нФ"},      {kCapacitorRms, "0.897"},
        {kAe, "65.40"},                 {kAn, "169.7"},                   {kVe, "4.15"}};
    // Each label is compared as exact text, so a change in rounding or units fails here.
    for (const auto& [id, text] : expected) EXPECT_EQ(run.text(id), text) << id;
}

}  // namespace

TEST(SorbelleStart, FirstStartWritesTheDefaultsBeforeLookingForWires) {
    SorbelleSuite suite(/*withWires=*/false);
    // An empty script still runs the start-up, which ends on the missing wire file.
    SorbelleRun run = runSorbelle(suite, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutWires(run, suite));
    // The settings file must already hold the defaults, byte for byte, although the program
    // stopped at the wires.
    EXPECT_EQ(suite.programFile("Sorbelle.ini"), sorbelleDefaultsFile());
}

TEST(SorbelleStart, WithoutMaterialFilesTheProgramEnds) {
    SorbelleSuite suite(true, /*withMaterials=*/false);
    SorbelleRun run = runSorbelle(suite, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutPowderMaterials(run));
}

TEST(SorbelleStart, CalculatesTheDefaultsAndLocksTheCoreFields) {
    SorbelleSuite suite;
    // The start-up calculation alone fills the results, and "end" stops the run.
    SorbelleRun run = runSorbelle(suite, "end");
    EXPECT_TRUE(run.messages.empty());
    expectDefaultResults(run);
    EXPECT_EQ(run.text(kDiameter), "0.63");
    // Index 6 is the default ring's place in the fixture catalogue's list.
    EXPECT_EQ(run.dialog->control(kCore).selected, 6);
    EXPECT_EQ(run.text(kOuterDiameter), "26.9");  // the catalogue writes "26,9"
    EXPECT_EQ(run.text(kMaterial), "125u Kool Mu Magnetics");
    // Outside the add mode the ring's data come from the catalogue and cannot be edited.
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kAn, kLe, kVe}) EXPECT_FALSE(run.enabled(id)) << id;
    EXPECT_EQ(run.dialog->caption(),
              "Sorbelle - Расчет дросселя для корректора коэффициента мощности на кольцах (Версия 3.1)");
}

TEST(SorbelleStart, RestoredNamesBecomeWholeEntries) {
    SorbelleSuite suite;
    // A material that only begins an entry takes the entry's text; a core not in the list
    // gives the default core, and the user is told.
    suite.root.writeUtf16("Sorbelle/Sorbelle.ini", "core\t= XYZ\r\nmater\t= 60u\r\nstek\t= 2\r\nP2\t= 100\r\nprogram\t= Sorbelle\r\n");
    SorbelleRun run = runSorbelle(suite, "end");
    // The fixture holds exactly these three materials in this order.
    EXPECT_EQ(run.dialog->control(kMaterial).items,
              (std::vector<std::string>{"-26 MicroMetals Yellow-White", "125u Kool Mu Magnetics", "60u Kool Mu Magnetics"}));
    expectTexts(run, {{kMaterial, "60u Kool Mu Magnetics"}, {kCore, "D 26.9/14.7/11.2"}, {kRingCount, "2"}});
    // Missing keys empty their fields; the first calculation refuses the empty mains voltage.
    EXPECT_EQ(run.text(kUmin), "");
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].text, "Сердечник \"XYZ\" не найден в каталоге.\nВыбран сердечник \"D 26.9/14.7/11.2\".");
    EXPECT_EQ(run.messages[1].text,
              "Расчеты прерваны.\nЗначение \"Напряжение питания (мин.), В\" должно быть больше нуля.");
    // The stack of two shows twice 65.40, even though the calculation was refused.
    EXPECT_EQ(run.text(kAe), "130.80");  // the stack of two all the same

    // An empty material name (Sorbelle has no fallback) selects the first material.
    suite.root.writeUtf16("Sorbelle/Sorbelle.ini", "mater\t= \r\nprogram\t= Sorbelle\r\n");
    // Clicking 2 leaves the window and writes the settings, so the ini then names the material
    // that was selected.
    SorbelleRun first = runSorbelle(suite, "click 2");
    EXPECT_EQ(first.text(kMaterial), "-26 MicroMetals Yellow-White");
    EXPECT_NE(suite.programFile("Sorbelle.ini").find(utf16File("mater\t= -26 MicroMetals Yellow-White\r\n").substr(2)),
              std::string::npos);
}

TEST(SorbelleWindow, HintsOfTheWindow) {
    SorbelleSuite suite;
    SorbelleRun run = runSorbelle(suite, "end");
    // hints maps control ids to their texts, and exactly 12 controls have one.
    const auto& hints = run.dialog->hints();
    EXPECT_EQ(hints.at(kCore),
              "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    EXPECT_EQ(hints.at(kAddMode), "Ввод размеров и данных производится из документации производителя.");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe})
        EXPECT_EQ(hints.at(id), "Взять из документации производителя.") << id;
    EXPECT_EQ(hints.at(kCurrentDensity).rfind("Плотность тока зависит от условий охлаждения", 0), 0u);
    EXPECT_EQ(hints.at(kUseDiameter).rfind("Для использования желаемого диаметра провода поставьте здесь галочку.\n", 0),
              0u);
    EXPECT_EQ(hints.at(kLoad), "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    EXPECT_EQ(hints.at(kSave), "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
    EXPECT_EQ(hints.at(kRemoveCore), "Удаление выбранного в списке сердечника из базы пользователя.\n"
                                     "Сердечники базы, поставляемой с программой, удалить нельзя.");
    EXPECT_EQ(hints.size(), 12u);
}

TEST(SorbelleWindow, TypingDoesNotCalculateAndAStopClearsEveryResult) {
    SorbelleSuite suite;
    // 1014 is the ring-count field and 1048 the power field. Typing alone leaves the 102 turns of
    // the start-up calculation and keeps the power text as typed.
    SorbelleRun typed = runSorbelle(suite, "type 1014 0\ntype 1048 \"1,5e3\"\nend");
    EXPECT_TRUE(typed.messages.empty());
    EXPECT_EQ(typed.text(kTurns), "102");
    EXPECT_EQ(typed.text(kPower), "1,5e3");

    // A ring count of 0 is refused: no result of the earlier calculation stays.
    SorbelleRun zero = runSorbelle(suite, "type 1014 0\nclick 1\nend");
    ASSERT_EQ(zero.messages.size(), 1u);
    EXPECT_EQ(zero.messages[0].text, "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть больше нуля.");
    // Every result label is emptied, while the ring's own Ae, which is core data, stays.
    for (int id : kResultLabels) EXPECT_EQ(zero.text(id), "") << id;
    EXPECT_EQ(zero.text(kAe), "65.40");

    // The field too large on the 20.3 mm ring at 1.5 kW: the mains side stays, the rest is
    // emptied (values of the independent working).
    SorbelleRun field = runSorbelle(suite, "select 1034 \"D 20.3/12.7/6.4\"\ntype 1048 \"1,5e3\"\nclick 1\nend");
    // At 100 W the winding does not fit on that ring; at 1.5 kW the field is too large.
    ASSERT_EQ(field.messages.size(), 2u);
    EXPECT_EQ(field.messages[0].text, kWireDoesNotFit);
    EXPECT_EQ(field.messages[1].text.rfind("Напряженность магнитного поля получается слишком велика.", 0), 0u);
    // After the calculation the power shows a point where the user typed a comma.
    expectTexts(field, {
        {kPower, "1.5e3"}, {kInputCurrentMin, "19.375"}, {kInductanceRequired, "76.716"},
        {kInductanceRequiredUnit, "мкГн"}, {kInputCapacitor, "2.4"}, {kInputCapacitorUnit, "мкФ"}, {kDutyMin, "0.699"},
    });
    for (int id : std::initializer_list<int>{kTurns, kAlBias, kInductance, kInductanceUnit, kWireDiameter,
                                             kResistance, kResistanceUnit, kTemperatureRise, kCurrentLimit,
                                             kCapacitorRms})
        EXPECT_EQ(field.text(id), "") << id;
}

TEST(SorbelleWindow, ACalculationRepeatedGivesTheSameStack) {
    // The Ae field shows the stack; the calculation keeps using one ring's Ae from the
    // catalogue (the two-ring case of the independent working).
    SorbelleSuite suite;
    // Three calculations in a row must leave the Ae at twice 65.40 and not multiply it again on
    // each click.
    SorbelleRun run = runSorbelle(suite, "type 1014 2\nclick 1\nclick 1\nclick 1\nend");
    EXPECT_TRUE(run.messages.empty());
    expectTexts(run, {{kAe, "130.80"}, {kVe, "8.31"}, {kTurns, "69"}, {kInductanceNoCurrent, "1.540"}});
}

TEST(SorbelleWindow, TheWireCheckBoxCalculatesAndTheDiameterMessageRepeats) {
    SorbelleSuite suite;
    // 1049 is the desired-diameter field. Ticking 1004 calculates once and click 1 again, so the
    // same replacement message appears twice.
    SorbelleRun run = runSorbelle(suite, "type 1049 \"0,620\"\ncheck 1004 1\nclick 1\nend");
    ASSERT_EQ(run.messages.size(), 2u);
    for (const auto& m : run.messages)
        EXPECT_EQ(m.text, "Указанный желаемый диаметр 0.62 мм заменен на ближайший стандартный диаметр 0.63 мм");
    expectTexts(run, {
        {kDiameter, "0.62"}, {kWireDiameter, "0.63"}, {kStrands, "2"},
        {kResistance, "120.330"},  // the desired-diameter case of the independent working
    });
}

TEST(SorbelleWindow, WireDoesNotFitShowsResultsUpToTheFillFactor) {
    SorbelleSuite suite;
    // On the 10.2 mm ring a fill factor of 4.458 means the winding needs over four times the
    // window, so the calculation stops after the fill factor.
    SorbelleRun run = runSorbelle(suite, "select 1034 \"D 10.2/5.1/4\"\nend");
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, kWireDoesNotFit);
    expectTexts(run, {{kTurns, "230"}, {kFillFactor, "4.458"}, {kOuterDiameter, "10.2"}, {kAn, "20.4"}});
    for (int id : {kWindingLength, kResistance, kResistanceUnit, kCoreLoss, kCopperLoss, kTotalLoss, kTemperatureRise,
                   kCurrentLimit})
        EXPECT_EQ(run.text(id), "") << id;
}

TEST(SorbelleMenu, PictureHelpAndAbout) {
    SorbelleSuite suite;
    // Menu 32772 opens the picture dialog, and each dump writes one JSON line describing the
    // window on top.
    SorbelleRun picture = runSorbelle(suite, "menu 32772\ndump\nclick 1\ndump\nend");
    EXPECT_NE(picture.output.find("{\"dialog\":\"CHints\",\"caption\":\"Типовая схема корректора коэффициента мощности\""),
              std::string::npos)
        << picture.output;
    // "ОК" closes it: the second dump is the main window's.
    const size_t second = picture.output.find('\n') + 1;
    EXPECT_EQ(picture.output.find("{\"dialog\":\"CSorbelleDlg\"", second), second);

    // Menu 57670 is help, which needs ReadMe.txt in the program folder.
    SorbelleRun missing = runSorbelle(suite, "menu 57670\nend");
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].text, "В папке с программой отсутствует файл ReadMe.txt");

    suite.root.writeUtf16("Sorbelle/ReadMe.txt", "Справка");
    // Once ReadMe.txt exists, the help dialog opens and shows its text.
    SorbelleRun help = runSorbelle(suite, "menu 57670\ndump\nclick 1\nend");
    EXPECT_NE(help.output.find("\"dialog\":\"CHelpDlg\",\"caption\":\"Помощь\""), std::string::npos);
    EXPECT_NE(help.output.find("\"text\":\"Справка\""), std::string::npos);

    // Menu 57664 opens About.
    SorbelleRun about = runSorbelle(suite, "menu 57664\ndump\nend");
    for (const char* text :
         {"\"caption\":\"О програме\"",
          "Sorbelle - Расчет дросселя для корректора коэффициента мощности на кольцах из порошковых материалов",
          "\"Версия 3.1\"", "\"23.07.2015\""})
        EXPECT_NE(about.output.find(text), std::string::npos) << text;
}

TEST(SorbelleCore, SelectingAMaterialOrACoreCalculates) {
    SorbelleSuite suite;
    // The 46.7 mm ring at 1000 W gives 26 turns and an Ae of 199.00 for the single ring.
    SorbelleRun run = runSorbelle(suite, "select 1034 \"D 46.7/24.1/18\"\ntype 1048 1000\nclick 1\nend");
    expectTexts(run, {
        {kTurns, "26"},  // the 1 kW case of the independent working
        {kInductanceRequired, "115.074"}, {kInductanceRequiredUnit, "мкГн"}, {kOutputCapacitor, "868.1"},
        {kAe, "199.00"},
    });

    // Selecting a material with no click still calculates, giving 122 turns instead of 102.
    SorbelleRun material = runSorbelle(suite, "select 1153 \"60u Kool Mu Magnetics\"\nend");
    EXPECT_EQ(material.text(kMaterial), "60u Kool Mu Magnetics");
    EXPECT_EQ(material.text(kTurns), "122");  // the 60u roll-off in the independent working
}

TEST(SorbelleCore, AddModeKeepsWhatIsTypedAndAddsTheRing) {
    SorbelleSuite suite;
    // In the add mode a material change still calculates, but the ring being typed stays.
    SorbelleRun typing = runSorbelle(suite,
                                     "check 1032 1\n"
                                     "type 1034 \"HF 40/24/15\"\n"
                                     "type 1028 107\n"
                                     "select 1153 \"60u Kool Mu Magnetics\"\n"
                                     "select-index 1034 0\n"
                                     "click 1\n"
                                     "end\n");
    // Picking a list entry meanwhile fills in nothing.
    expectTexts(typing, {{kAe, "107"}, {kAn, ""}, {kOuterDiameter, ""}});
    EXPECT_TRUE(typing.enabled(kAe));
    EXPECT_FALSE(typing.enabled(kAn));
    EXPECT_NE(typing.text(kTurns), "");

    // click 7 adds a ring: first with no name, then with a name but no dimensions, and both
    // attempts must be refused.
    SorbelleRun refused = runSorbelle(suite, "check 1032 1\nclick 7\ntype 1034 \"HF 40/24/15\"\nclick 7\nend");
    ASSERT_NO_FATAL_FAILURE(expectRingAdditionRefusals(refused));

    // 1120, 1021, 1022 and 1030 fill the remaining dimensions. click 7 adds the ring and click 2
    // leaves, writing the ini with the new core.
    SorbelleRun added = runSorbelle(suite,
                                    "check 1032 1\n"
                                    "type 1034 \"HF 40/24/15\"\n"
                                    "type 1120 40\ntype 1021 24\ntype 1022 \"15,2\"\ntype 1028 107\ntype 1030 98\n"
                                    "click 7\nclick 2\n");
    expectRingHF40Added(added, suite, kCoreGroup);
    EXPECT_EQ(added.text(kAe), "107.00");
    EXPECT_NE(suite.programFile("Sorbelle.ini").find(utf16File("core\t= HF 40/24/15\r\n").substr(2)), std::string::npos);

    // Leaving the add mode returns to the ring selected before and calculates.
    SorbelleRun back = runSorbelle(suite, "check 1032 1\ntype 1034 \"X\"\ncheck 1032 0\nend");
    EXPECT_EQ(back.text(kCore), "HF 40/24/15");
    EXPECT_EQ(back.text(kOuterDiameter), "40");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kAn, kLe, kVe}) EXPECT_FALSE(back.enabled(id)) << id;
    // Outside the add mode typing cannot change the core.
    SorbelleRun typed = runSorbelle(suite, "type 1034 \"X\"\nend");
    EXPECT_EQ(typed.text(kCore), "HF 40/24/15");
}

TEST(SorbelleSave, ProposesTheNameAndWritesTheFile) {
    SorbelleSuite suite;
    // click 5 opens the save dialog, whose field 1001 proposes the name, and click 1 confirms it.
    SorbelleRun run = runSorbelle(suite, "click 5\ndump\nclick 1\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"CSaveFileDlg\""), std::string::npos);
    EXPECT_NE(run.output.find("\"1001\":{\"kind\":\"edit\",\"text\":\"" + kDefaultSaveName + "\""), std::string::npos)
        << run.output;
    // The saved file equals the defaults except that the diameter is written with a point.
    EXPECT_EQ(suite.programFile(kDefaultSaveName), savedDefaults());
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);

    // A name without the extension gets it; one that holds it anywhere is kept.
    runSorbelle(suite, "click 5\ntype 1001 test\nclick 1\nclick 5\ntype 1001 \"a.sav.old\"\nclick 1\nend");
    EXPECT_EQ(suite.programFile("test.sav"), savedDefaults());
    EXPECT_TRUE(suite.root.exists("Sorbelle/a.sav.old"));
    EXPECT_FALSE(suite.root.exists("Sorbelle/a.sav.old.sav"));
    // Cancel writes nothing.
    SorbelleRun cancelled = runSorbelle(suite, "click 5\ntype 1001 none\nclick 2\nend");
    EXPECT_FALSE(suite.root.exists("Sorbelle/none.sav"));
}

TEST(SorbelleLoad, ReadsEveryTextAndRefreshes) {
    SorbelleSuite suite;
    // The file gives abbreviated names ("D 46", "125u"), a leading zero in U2max and 1000 W.
    suite.root.writeUtf16("Sorbelle/in.sav",
                          "core\t= D 46\r\nmater\t= 125u\r\nstek\t= 1\r\nFconv\t= 100\r\nIrip\t= 40\r\nj\t= 5\r\n"
                          "Umin\t= 85\r\nUmax\t= 265\r\nU2min\t= 320\r\nU2nom\t= 400\r\nU2max\t= 0420\r\nP2\t= 1000\r\n"
                          "dprov\t= 0,63\r\nyes_d\t= 0\r\n");
    // The material is changed first, so the load has to restore 125u. click 6 opens the load
    // dialog, 1000 is its file list and click 1 confirms.
    SorbelleRun run = runSorbelle(suite, "select 1153 \"60u Kool Mu Magnetics\"\nclick 6\nselect 1000 in.sav\nclick 1\nend");
    EXPECT_TRUE(run.messages.empty());
    expectTexts(run, {
        {kCore, "D 46.7/24.1/18"}, {kMaterial, "125u Kool Mu Magnetics"}, {kU2max, "0420"}, {kDiameter, "0.63"},
        {kTurns, "26"},  // the 1 kW case of the independent working
        {kResistance, "5.233"},
    });
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);

    // A file without any of Sorbelle's keys is refused: the inputs and the results stay.
    suite.root.writeBytes("Sorbelle/bom.sav", std::string("\xFF\xFE", 2));
    SorbelleRun bom = runSorbelle(suite, "type 1048 33\nclick 6\nselect 1000 bom.sav\nclick 1\nend");
    ASSERT_FALSE(bom.messages.empty());
    EXPECT_EQ(bom.messages.back().text, "Файл \"bom.sav\" не содержит исходных данных этой программы.\nЗагрузка отменена.");
    EXPECT_EQ(bom.text(kPower), "33");
    // Neither the typed power of 33 nor the start-up's 102 turns is touched by the refused load.
    EXPECT_EQ(bom.text(kTurns), "102");

    suite.root.writeUtf16("Sorbelle/xyz.sav", "core\t= XYZ\r\nmater\t= Sendust\r\nprogram\t= Sorbelle\r\n");
    SorbelleRun xyz = runSorbelle(suite, "click 6\nselect 1000 xyz.sav\nclick 1\nend");
    // An unknown core falls back to the default ring, and an unknown material to the first in the
    // list.
    EXPECT_EQ(xyz.text(kCore), "D 26.9/14.7/11.2");
    EXPECT_EQ(xyz.text(kMaterial), "-26 MicroMetals Yellow-White");
}

TEST(SorbelleLoad, TheOpenDialogListsSavedAndSettingsFiles) {
    SorbelleSuite suite;
    // The listing is case-insensitive: A.sav, b.sav, then the Sorbelle.ini written at start-up,
    // although plain byte order would put Sorbelle.ini before b.sav. x.txt is left out.
    for (const char* f : {"b.sav", "A.sav", "x.txt"}) suite.root.writeBytes(std::string("Sorbelle/") + f, "");
    SorbelleRun run = runSorbelle(suite, "click 6\ndump\nclick 2\nend");
    EXPECT_NE(run.output.find("\"items\":[\"A.sav\",\"b.sav\",\"Sorbelle.ini\"]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"1001\":{\"kind\":\"edit\""), std::string::npos);  // a read-only name field
    EXPECT_TRUE(run.messages.empty());
}

TEST(SorbelleWindow, ExitWritesTheSettingsAndEndDoesNot) {
    SorbelleSuite suite;
    // click 2 exits and writes the settings, with the power text kept exactly as typed, spaces and
    // all.
    runSorbelle(suite, "check 1004 1\ntype 1048 \" 2,5 kW \"\nclick 2\n");
    const std::string ini = suite.programFile("Sorbelle.ini");
    // There are two spaces after the = because the value itself begins with one.
    EXPECT_NE(ini.find(utf16File("P2\t=  2,5 kW \r\n").substr(2)), std::string::npos);
    EXPECT_NE(ini.find(utf16File("yes_d\t= 1\r\n").substr(2)), std::string::npos);

    SorbelleSuite fresh;
    // "end" stops without writing, so the ini stays as the start-up wrote it.
    runSorbelle(fresh, "type 1048 33\nend");
    EXPECT_EQ(fresh.programFile("Sorbelle.ini"), sorbelleDefaultsFile());
}

TEST(SorbelleCalc, TwentyWattsOnTheSmallerRing) {
    SorbelleSuite suite;
    int status = -1;
    // calcJson runs --calc on these settings; the 20 W case on the 20.3 mm ring must succeed with
    // status 0.
    const std::string json =
        calcJson<CSorbelleDlg>(suite,
                               "core\t= D 20.3/12.7/6.4\r\nmater\t= 125u Kool Mu Magnetics\r\nstek\t= 1\r\n"
                               "Fconv\t= 100\r\nIrip\t= 40\r\nj\t= 5\r\nUmin\t= 85\r\nUmax\t= 265\r\n"
                               "U2min\t= 320\r\nU2nom\t= 400\r\nU2max\t= 420\r\nP2\t= 20\r\ndprov\t= 0,63\r\n"
                               "yes_d\t= 0\r\n",
                               &status);
    EXPECT_EQ(status, 0);
    // The output is exactly one JSON line.
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{kTurns, "342"},
                                                                          {kInductance, "5.759"},
                                                                          {kInductanceUnit, "мГн"},
                                                                          {kWireDiameter, "0.4"},
                                                                          {kResistance, "1.244"},
                                                                          {kResistanceUnit, "Ом"},
                                                                          {kTemperatureRise, "19"},
                                                                          {kCurrentLimit, "0.526"}})
        EXPECT_NE(json.find(staticControlJson(id, text)), std::string::npos) << id << " " << text << "\n" << json;
    // An empty messages array means no refusal at 20 W on this ring.
    EXPECT_NE(json.find("\"messages\":[]"), std::string::npos);
    EXPECT_FALSE(suite.root.exists("Sorbelle/Sorbelle.ini"));  // --calc writes nothing
}
