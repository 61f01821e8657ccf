// Dervola's main window on the headless backend: start-up, field rules, the four output
// columns, core and material selection, add mode, save and load, menus. Expected results
// come from tests/dervola/reference_group_choke.py.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/utf.h"
#include "dervola_session.h"
#include "dervola_template.h"
#include "support/ring_addition_checks.h"
#include "support/shown_texts.h"
#include "support/start_refusal_checks.h"

using namespace testing_support;
using namespace dervola;

namespace {

using Texts = std::map<int, std::string>;

// The 26 labels the calculation fills; expectLabels requires each one that is not listed to be
// empty.
constexpr int kResultLabels[] = {kInductanceRated, kInductanceRatedUnit, kInductanceNoCurrent, kInductanceNoCurrentUnit,
                                 kAlRated,         kMuEffective,         kTurns1,              kTurns2,
                                 kTurns3,          kTurns4,              kWire1,               kWire2,
                                 kWire3,           kWire4,               kStrands1,            kStrands2,
                                 kStrands3,        kStrands4,            kFillFactor,          kBpeak,
                                 kPeakCurrent,     kRipple,              kCoreLoss,            kCopperLoss,
                                 kTotalLoss,       kTemperatureRise};

// Every result label shows what is listed, or nothing; listed fields show their text.
void expectLabels(const DervolaRun& run, const Texts& expected) {
    // A label absent from the expected map must show "", so stale results from an earlier design
    // would fail here.
    for (int id : kResultLabels) {
        const auto it = expected.find(id);
        EXPECT_EQ(run.text(id), it == expected.end() ? "" : it->second) << id;
    }
    // Also checks listed ids outside kResultLabels, such as the core fields; a result id listed
    // here is simply checked twice.
    for (const auto& [id, text] : expected) EXPECT_EQ(run.text(id), text) << id;
}

// The independent working's cases used here.
const Texts kDefaults = {
    {1002, "0.301"}, {1028, "66.87"}, {1029, "164.7"}, {1031, "4.08"}, {1036, "0.38"}, {1038, "0.38"},
    {1039, "1.25"},  {1040, "1.25"},  {1048, "33.072"}, {1049, "26"},  {1050, "1"},    {1051, "48.9"},
    {1052, "0.452"}, {1053, "69.797"}, {1054, "1.25"}, {1055, "35.5"}, {1056, "11"},   {1057, "26"},
    {1058, "11"},    {1059, "1.25"},  {1060, "0.38"},  {1061, "0.38"}, {1062, "1"},    {1063, "1"},
    {1064, "1"},     {1104, "мкГн"},  {1105, "0.837"}, {1106, "мкГн"}, {1107, "3.467"}, {1108, "4.304"},
    {1109, "68.2"},  {1132, "11.480"}, {1148, "2.960"}};
// Output 2 wound bipolar: its turns show as "10x2".
const Texts kBipolarOutput2 = {
    {1002, "0.351"}, {1048, "24.741"}, {1049, "24"},   {1050, "1"},    {1051, "43.0"},  {1052, "0.443"},
    {1053, "59.472"}, {1054, "1.25"},  {1055, "31.2"}, {1056, "10x2"}, {1057, "24"},    {1058, "10"},
    {1059, "1.25"},  {1060, "0.38"},  {1061, "0.38"}, {1062, "1"},    {1063, "1"},     {1064, "1"},
    {1104, "мкГн"},  {1105, "0.989"}, {1106, "мкГн"}, {1107, "4.285"}, {1108, "5.275"}, {1109, "78.6"},
    {1132, "11.979"}, {1148, "3.957"}};
const Texts kDefaultsKoolMu = {
    {1002, "0.236"}, {1048, "40.707"}, {1049, "20"},    {1050, "1"},    {1051, "101.8"}, {1052, "0.459"},
    {1053, "68.833"}, {1054, "1.25"},  {1055, "73.9"},  {1056, "9"},    {1057, "20"},    {1058, "9"},
    {1059, "1.25"},  {1060, "0.38"},  {1061, "0.38"},  {1062, "1"},    {1063, "1"},     {1064, "1"},
    {1104, "мкГн"},  {1105, "0.293"}, {1106, "мкГн"},  {1107, "2.570"}, {1108, "2.863"}, {1109, "50.7"},
    {1132, "11.203"}, {1148, "2.405"}};
// 1029 depends only on the inner diameter, not on the stack: π/4 × 14.4² = 162.9.
const Texts kStackOfThreeKoolMu = {
    {1002, "0.189"}, {1028, "112.50"}, {1029, "162.9"}, {1031, "6.62"},  {1048, "47.709"}, {1049, "16"},
    {1050, "1"},     {1051, "186.4"}, {1052, "0.397"}, {1053, "76.937"}, {1054, "1.25"},  {1055, "77.5"},
    {1056, "7"},     {1057, "16"},    {1058, "7"},     {1059, "1.25"},  {1060, "0.38"},   {1061, "0.38"},
    {1062, "1"},     {1063, "1"},     {1064, "1"},     {1104, "мкГн"},  {1105, "0.262"},  {1106, "мкГн"},
    {1107, "3.274"}, {1108, "3.537"}, {1109, "49.0"},  {1132, "11.026"}, {1148, "2.052"}};
// The typed diameters 0.2 and 0.8 appear as entered, and the 1.1 appears as 1.25.
const Texts kDesiredDiameters = {
    {1002, "0.530"}, {1036, "0.38"},  {1038, "0.2"},   {1039, "0.8"},   {1040, "1.25"},  {1048, "33.072"},
    {1049, "26"},    {1050, "4"},     {1051, "48.9"},  {1052, "0.452"}, {1053, "69.797"}, {1054, "0.8"},
    {1055, "35.5"},  {1056, "11"},    {1057, "26"},    {1058, "11"},    {1059, "1.25"},  {1060, "0.38"},
    {1061, "0.2"},   {1062, "2"},     {1063, "2"},     {1064, "6"},     {1104, "мкГн"},  {1105, "0.837"},
    {1106, "мкГн"},  {1107, "1.815"}, {1108, "2.652"}, {1109, "39.6"},  {1132, "11.480"}, {1148, "2.960"}};

// Shown when the field at rated current is too large; the calculation stops after it.
const char* const kFieldTooLarge =
    "Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
    "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.";
// Warns that the window fill factor is above 0.4; it comes after the design is shown.
const char* const kFill =
    "Коэффициент заполнения окна больше 0,4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";

// Dervola.ini's lines with some values changed ("key" -> "value", or "" to drop the line).
std::string settings(const std::map<std::string, std::string>& changes = {}) {
    // Works on the defaults' text line by line; a key in changes that has no line there is
    // ignored, never added.
    std::string text = dervolaDefaultsText(), result;
    size_t start = 0;
    while (start < text.size()) {
        // Every line of the defaults ends in "\r\n", so end lands just past it. Example: start at
        // "stek\t= 1\r\n" gives that whole line.
        const size_t end = text.find("\r\n", start) + 2;
        std::string line = text.substr(start, end - start);
        // The key is everything before the tab, e.g. "double3" from "double3\t= 0\r\n".
        const std::string key = line.substr(0, line.find('\t'));
        if (auto it = changes.find(key); it != changes.end()) {
            // An empty value drops the line, which tests use to make a key absent.
            if (it->second.empty()) line.clear();
            else line = key + "\t= " + it->second + "\r\n";
        }
        result += line;
        start = end;
    }
    return result;
}

// Drops the two leading bytes utf16File gives the text, so a single line can be searched for
// inside a written file.
std::string utf16Line(const std::string& line) { return utf16File(line).substr(2); }

// Core header with "/" turned into "x", material, frequency and each output's voltage×current from
// U1 to U4 and I1 to I4, as they stand with the double space.
const std::string kDefaultSaveName =
    "T106 26.9x14.5x11.1, -26 MicroMetals Yellow-White,  66кГц, 12Вх10А, 5Вх10А, 12Вх1А, 5Вх1А.sav";

}  // namespace

// Dervola.ini already holds the defaults even though the missing wire table ends the start.
TEST(DervolaStart, FirstStartWritesTheDefaultsBeforeLookingForWires) {
    DervolaSuite suite(/*withWires=*/false);
    DervolaRun run = runDervola(suite, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutWires(run, suite));
    EXPECT_EQ(suite.programFile("Dervola.ini"), utf16File(dervolaDefaultsText()));

    // With wires but no materials the start ends at the material check instead.
    DervolaSuite noMaterials(true, /*withMaterials=*/false);
    DervolaRun ended = runDervola(noMaterials, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutPowderMaterials(ended));
}

TEST(DervolaStart, TheDefaultsAreDesignedAtOnce) {
    DervolaSuite suite;
    // Only "end": nothing is clicked, so every result here comes from the design done at start-up.
    DervolaRun run = runDervola(suite, "end");
    EXPECT_FALSE(run.startFailed);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.dialog->caption(),
              "Dervola - Расчет дросселя групповой стабилизации на кольцах из порошковых материалов (Версия 3.1)");
    // "T106" begins an entry of the list: the core is that entry.
    EXPECT_EQ(run.text(kCore), "T106 26.9/14.5/11.1");
    EXPECT_EQ(run.text(kMaterial), "-26 MicroMetals Yellow-White");
    expectLabels(run, kDefaults);
    const Texts core = {{kOuterDiameter, "26.92"}, {kInnerDiameter, "14.48"}, {kHeight, "11.1"}, {kLe, "61.04"}};
    for (const auto& [id, text] : core) EXPECT_EQ(run.text(id), text) << id;
    // Outside the add mode the core's geometry is read-only.
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe}) EXPECT_FALSE(run.enabled(id)) << id;
    for (int id : kBipolars) {
        EXPECT_EQ(run.dialog->control(id).checked, 0);
        EXPECT_EQ(run.text(id), "");  // the check boxes of the outputs carry no text
    }
    const auto& hints = run.dialog->hints();
    EXPECT_EQ(hints.at(kLe), "Взять из документации производителя.");
    EXPECT_EQ(hints.at(kSave), "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
    EXPECT_EQ(hints.at(kUseDiameters),
              "Для использования желаемого диаметра провода поставьте здесь галочку.\n"
              "Предлагаю сначала дать программе рассчитать диаметры проводов и число жил в обмотках, чтобы оптимально "
              "задать диаметры.");
    // Some controls have no hint entry at all.
    EXPECT_EQ(hints.count(kAn), 0u);
    EXPECT_EQ(hints.count(kTurns1), 0u);
}

TEST(DervolaStart, RestoresTheSettings) {
    DervolaSuite suite;
    // "D 23" and "125U" only begin entries (the latter with another case), and stek 7 exceeds the
    // limit; double3's line is removed.
    suite.root.writeUtf16("Dervola/Dervola.ini", settings({{"core", "D 23"},
                                                           {"mater", "125U"},
                                                           {"stek", "7"},
                                                           {"double2", "1"},
                                                           {"double3", ""}}));
    DervolaRun run = runDervola(suite, "end");
    // The names that begin entries become those entries; 7 rings obey the limit of 3.
    expectTexts(run, {{kCore, "D 23.6/14.4/8.9"}, {kMaterial, "125u Kool Mu Magnetics"}, {kRingCount, "3"}});
    EXPECT_EQ(run.dialog->control(kBipolar2).checked, 1);
    EXPECT_EQ(run.dialog->control(kBipolar3).checked, 0);  // no key: not checked
    // A checked bipolar box marks that output's turns with "x2".
    EXPECT_EQ(run.text(kTurns2).substr(run.text(kTurns2).size() - 2), "x2");

    suite.root.writeUtf16("Dervola/Dervola.ini", settings({{"core", "Micrometals T200"}}));
    // The core key names nothing in the catalogue.
    DervolaRun fallback = runDervola(suite, "end");
    // Not in the catalogue: the default core "T106", and the user is told before the design.
    EXPECT_EQ(fallback.dialog->control(kCore).selected, 8);
    EXPECT_EQ(fallback.text(kCore), "T106 26.9/14.5/11.1");
    ASSERT_FALSE(fallback.messages.empty());
    EXPECT_EQ(fallback.messages[0].text,
              "Сердечник \"Micrometals T200\" не найден в каталоге.\nВыбран сердечник \"T106 26.9/14.5/11.1\".");
}

// The user file repeats "T106" as a whole header and adds a ring whose name holds the letters of
// the ini keys F and j.
TEST(DervolaStart, KeysAreReadAtLineStartsAndCoresByTheirWholeHeader) {
    DervolaSuite suite;
    // A user ring whose name holds "F" and "j" and begins like a shipped one.
    suite.root.writeUtf16("Bases_Cores/UserPowderCores.txt",
                          "[T106]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n"
                          "[Fj ring]\r\nOD = 30\r\nID = 15\r\nH = 10\r\nAe = 70\r\nle = 68\r\n\r\n");
    // The ini also sets F to 100 and j to 6; the ring's name must not be read as those keys.
    suite.root.writeUtf16("Dervola/Dervola.ini", settings({{"core", "Fj ring"}, {"F", "100"}, {"j", "6"}}));
    DervolaRun run = runDervola(suite, "dump\nselect 1034 T106\nend");
    // F and j come from their own lines (100 and 6), not from "Fj ring"; 1120 shows that ring's OD
    // of 30.
    EXPECT_NE(run.output.find("\"1006\":{\"kind\":\"edit\",\"text\":\"100\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"1009\":{\"kind\":\"edit\",\"text\":\"6\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"1120\":{\"kind\":\"edit\",\"text\":\"30\""), std::string::npos) << run.output;
    // "T106" is a record of its own, not the start of the shipped T106's header.
    expectTexts(run, {{kCore, "T106"}, {kOuterDiameter, "40"}, {kLe, "98"}});
}

TEST(DervolaWindow, TheRingCountStaysAtThreeOrBelow) {
    DervolaSuite suite;
    // Typing 5 gives 3.
    EXPECT_EQ(runDervola(suite, "type 1014 5\nend").text(kRingCount), "3");
    // The 1 stays, the 2 makes 12, which becomes 3.
    EXPECT_EQ(runDervola(suite, "type 1014 1\ntype 1014 12\nend").text(kRingCount), "3");
    // Zero becomes 1 once the calculation runs, and the results are those of one ring.
    DervolaRun zero = runDervola(suite, "type 1014 0\nclick 1\nend");
    EXPECT_EQ(zero.text(kRingCount), "1");
    expectLabels(zero, kDefaults);
    // Typing does not calculate.
    DervolaRun typed = runDervola(suite, "type 1014 2\ntype 1006 100\nend");
    expectLabels(typed, kDefaults);
}

TEST(DervolaWindow, BipolarBoxesRecalculateAtOnce) {
    DervolaSuite suite;
    // Ticking alone recalculates, with no click.
    DervolaRun run = runDervola(suite, "check 1003 1\nend");
    expectLabels(run, kBipolarOutput2);
    // Unticking brings back exactly the start-up design.
    DervolaRun back = runDervola(suite, "check 1003 1\ncheck 1003 0\nend");
    expectLabels(back, kDefaults);
    DervolaRun first = runDervola(suite, "check 1001 1\nend");
    EXPECT_EQ(first.text(kTurns1).substr(first.text(kTurns1).size() - 2), "x2");
}

TEST(DervolaWindow, DesiredDiametersRecalculateWithTheirMessages) {
    DervolaSuite suite;
    // j is set to 5, three diameters are typed (one with a comma, one as "0.200"), and ticking
    // 1012 runs the design.
    DervolaRun run = runDervola(suite,
                                "type 1009 5\ntype 1039 0.8\ntype 1040 \"1,1\"\ntype 1038 0.200\n"
                                "check 1012 1\nend");
    // Two messages in order: the diameter replacement, then the fill-factor warning.
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].text, "Указанный желаемый диаметр 1.1 мм заменен на ближайший стандартный диаметр 1.25 мм");
    EXPECT_EQ(run.messages[1].text, kFill);
    expectLabels(run, kDesiredDiameters);
}

TEST(DervolaWindow, AStoppedCalculationLeavesNoOldResults) {
    DervolaSuite suite;
    // The smallest ring cannot take the defaults: the field at rated current is too large.
    DervolaRun run = runDervola(suite, "select 1034 \"D 10.2/5.1/4\"\nclick 1\nend");
    ASSERT_EQ(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].text, kFieldTooLarge);
    // After the stop only the core's fields show; An is π/4 × 5.1² = 20.4.
    expectLabels(run, {{kAe, "9.50"}, {kAn, "20.4"}, {kVe, "0.22"}, {kOuterDiameter, "10.2"}});

    // A refused input: the same, and the core fields still show the ring.
    DervolaRun refused = runDervola(suite, "type 1006 0\nclick 1\nend");
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].text, "Расчеты прерваны.\nЗначение \"Частота, кГц\" должно быть больше нуля.");
    // The refusal also clears every result, while Ae, An and Ve keep the default ring's values.
    expectLabels(refused, {{kAe, "66.87"}, {kAn, "164.7"}, {kVe, "4.08"}});
}

TEST(DervolaWindow, MaterialSelectionRecalculates) {
    DervolaSuite suite;
    // Selecting recalculates without a click.
    DervolaRun run = runDervola(suite, "select 1153 \"125u Kool Mu Magnetics\"\nend");
    expectLabels(run, kDefaultsKoolMu);

    // A material file without its initial permeability cannot be loaded: the window says
    // so and goes on with the material in force, never naming one and using another.
    suite.root.writeUtf16("Powder_Materials/Broken.txt", "H0\t= 0\r\nmu_H0\t= 1\r\n");
    DervolaRun broken = runDervola(suite, "select 1153 Broken\nend");
    ASSERT_EQ(broken.messages.size(), 1u);
    EXPECT_EQ(broken.messages[0].text,
              "Не удалось загрузить файл материала \"Broken.txt\".\nОстается материал \"-26 MicroMetals Yellow-White\".");
    // The combo box goes back to the material in force, and the results are computed with it.
    EXPECT_EQ(broken.text(kMaterial), "-26 MicroMetals Yellow-White");
    expectLabels(broken, kDefaults);
}

TEST(DervolaCore, TypingCannotChangeTheCoreOutsideTheAddMode) {
    DervolaSuite suite;
    // Outside the add mode the core combo box ignores typed text.
    DervolaRun typed = runDervola(suite, "type 1034 X\nend");
    EXPECT_EQ(typed.text(kCore), "T106 26.9/14.5/11.1");
}

TEST(DervolaCore, AddModeOpensTheCoreFieldsAndLeavingItRestoresTheCore) {
    DervolaSuite suite;
    // Ticking a bipolar box while adding calculates with the core in force and leaves
    // the typed data alone.
    DervolaRun adding = runDervola(suite, "check 1032 1\ntype 1034 \"HF 40/24/15\"\ntype 1028 107\ncheck 1001 1\nend");
    EXPECT_EQ(adding.text(kCore), "HF 40/24/15");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe}) EXPECT_TRUE(adding.enabled(id)) << id;
    // An and Ve stay disabled in the add mode, since they are derived.
    for (int id : {kAn, kVe}) EXPECT_FALSE(adding.enabled(id)) << id;
    // The core in force's values are not put back into the fields while adding; only the typed Ae
    // remains.
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kLe, kAn, kVe}) EXPECT_EQ(adding.text(id), "") << id;
    EXPECT_EQ(adding.text(kAe), "107");
    EXPECT_EQ(adding.text(kTurns1).substr(adding.text(kTurns1).size() - 2), "x2");

    // Leaving the add mode puts back the selected core, locks its fields and redesigns.
    DervolaRun back = runDervola(suite, "check 1032 1\ntype 1034 \"HF 40/24/15\"\ncheck 1032 0\nend");
    EXPECT_EQ(back.text(kCore), "T106 26.9/14.5/11.1");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe}) EXPECT_FALSE(back.enabled(id)) << id;
    expectLabels(back, kDefaults);
}

TEST(DervolaCore, AddingACoreAppendsItsRecordAndSelectsIt) {
    DervolaSuite suite;
    // Clicking 6 with no name, then with only OD, is refused both times.
    DervolaRun refused = runDervola(suite, "check 1032 1\nclick 6\ntype 1034 \"HF 40/24/15\"\ntype 1120 40\nclick 6\nend");
    ASSERT_NO_FATAL_FAILURE(expectRingAdditionRefusals(refused));
    // Refused additions leave the user catalogue empty.
    EXPECT_EQ(suite.root.readBytes("Bases_Cores/UserPowderCores.txt"), "");

    // H is typed as "15,2" with a comma; click 6 adds the core and click 2 exits through the
    // shut-down.
    DervolaRun added = runDervola(suite,
                                  "check 1032 1\ntype 1034 \"HF 40/24/15\"\n"
                                  "type 1120 40\ntype 1021 24\ntype 1022 \"15,2\"\ntype 1028 107\ntype 1030 98\n"
                                  "click 6\nclick 2\n");
    expectRingHF40Added(added, suite, kCoreGroup);
    // The added core is selected and designed at once.
    EXPECT_EQ(added.text(kAn), "452.4");  // π/4 × 24²
    EXPECT_NE(added.text(kTurns1), "");
    // A fresh run starts on the added core because the shut-down saved it.
    EXPECT_EQ(runDervola(suite, "end").text(kCore), "HF 40/24/15");  // remembered at exit
}

TEST(DervolaSave, ProposesTheNameAndWritesTheFile) {
    DervolaSuite suite;
    // Click 3 opens the save dialog, dump records its proposed name, and click 1 accepts it.
    DervolaRun run = runDervola(suite, "click 3\ndump\nclick 1\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"CSaveFile\",\"caption\":\"Сохранить как...\""), std::string::npos);
    EXPECT_NE(run.output.find("\"text\":\"" + kDefaultSaveName + "\""), std::string::npos) << run.output;
    // The core name is its list entry's whole text.
    EXPECT_EQ(suite.programFile(kDefaultSaveName),
              utf16File(settings({{"core", "T106 26.9/14.5/11.1"}})));
    // Focus goes back to the main window's IDOK after saving.
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);
}

TEST(DervolaSave, AnEmptyVoltageLeavesItsOutputOutOfTheName) {
    DervolaSuite suite;
    // Clearing U3 removes output 3's "12Вх1А" from the name.
    DervolaRun empty = runDervola(suite, "type 1023 \"\"\nclick 3\ndump\nend");
    EXPECT_NE(empty.output.find(
                  "\"T106 26.9x14.5x11.1, -26 MicroMetals Yellow-White,  66кГц, 12Вх10А, 5Вх10А, 5Вх1А.sav\""),
              std::string::npos)
        << empty.output;
    // A zero voltage keeps its "0Вх1А", and the comma in "66,5" becomes a point in the name.
    DervolaRun zero = runDervola(suite, "type 1023 0\ntype 1006 \"66,5\"\nclick 3\ndump\nend");
    EXPECT_NE(zero.output.find(
                  "\"T106 26.9x14.5x11.1, -26 MicroMetals Yellow-White,  66.5кГц, 12Вх10А, 5Вх10А, 0Вх1А, 5Вх1А.sav\""),
              std::string::npos)
        << zero.output;
}

TEST(DervolaSave, ExtensionRuleAndReplaceQuestion) {
    DervolaSuite suite;
    // Typing a bare name saves it with ".sav" added.
    runDervola(suite, "click 3\ntype 1001 test\nclick 1\nend");
    EXPECT_TRUE(suite.root.exists("Dervola/test.sav"));
    suite.root.writeBytes("Dervola/test.sav", "old");
    // Choosing the existing file asks before replacing; cancelling keeps the old bytes.
    DervolaRun cancelled = runDervola(suite, "click 3\nselect 1000 test.sav\nanswer cancel\nclick 1\nclick 2\nend");
    ASSERT_EQ(cancelled.messages.size(), 1u);
    EXPECT_EQ(cancelled.messages[0].text, "Заменить файл \"test.sav\"?");
    EXPECT_EQ(suite.programFile("test.sav"), "old");
}

TEST(DervolaLoad, AFileWithAnotherCoreAndMaterialIsDesignedWithThem) {
    DervolaSuite suite;
    // Lowercase core prefix, short material prefix and an oversized ring count.
    suite.root.writeUtf16("Dervola/other.sav", settings({{"core", "d 23.6"}, {"mater", "125u"}, {"stek", "7"}}));
    DervolaRun run = runDervola(suite, "click 4\ndump\nselect 1000 other.sav\nclick 1\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"COpenFile\",\"caption\":\"Открыть файл...\""), std::string::npos);
    // Only the presence of the name field in the open dialog is checked.
    EXPECT_NE(run.output.find("\"1001\":{\"kind\":\"edit\""), std::string::npos) << run.output;  // read-only name field
    // Unlike start-up, loading these prefixes raises no message.
    EXPECT_TRUE(run.messages.empty());
    expectTexts(run, {{kCore, "D 23.6/14.4/8.9"}, {kMaterial, "125u Kool Mu Magnetics"}, {kRingCount, "3"}});
    // The loaded values are designed with three stacked rings of that core and material.
    expectLabels(run, kStackOfThreeKoolMu);
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);
}

TEST(DervolaLoad, ReadsBackEveryTextAndCheckBox) {
    DervolaSuite suite;
    // Values written with commas, trailing zeros and a zero voltage, plus three ticked boxes.
    suite.root.writeUtf16("Dervola/in.sav", settings({{"U2", "0"}, {"I3", "1,0"}, {"Ud4", "0.60"}, {"d21", "1.250"},
                                                       {"use_d", "1"}, {"double1", "1"}, {"double4", "1"}}));
    DervolaRun run = runDervola(suite, "click 4\nselect 1000 in.sav\nclick 1\nend");
    expectTexts(run, {
        {kVoltage2, "0"},
        {kCurrent3, "1.0"},  // the calculation turned the comma into a point
        {kDiode4, "0.60"},
        {kDiameter2, "1.250"},  // output 2 is absent: its diameter is not looked at
    });
    EXPECT_EQ(run.dialog->control(kUseDiameters).checked, 1);
    EXPECT_EQ(run.dialog->control(kBipolar1).checked, 1);
    EXPECT_EQ(run.dialog->control(kBipolar4).checked, 1);
    // U2 is 0, so output 2 gets no turns even though its box is unticked and its diameter is set.
    EXPECT_EQ(run.text(kTurns2), "");
    // The loaded double4 makes output 4 bipolar.
    EXPECT_EQ(run.text(kTurns4).substr(run.text(kTurns4).size() - 2), "x2");
}

TEST(DervolaLoad, MaterialFallbacks) {
    DervolaSuite suite;
    suite.root.writeUtf16("Dervola/gone.sav", settings({{"mater", "Sendust"}}));
    // A material is selected first so the fallback visibly replaces it.
    DervolaRun fallback = runDervola(suite, "select 1153 \"125u Kool Mu Magnetics\"\nclick 4\nselect 1000 gone.sav\nclick 1\nend");
    // An unknown material in the file falls back to the default material, not to the one in force.
    EXPECT_EQ(fallback.text(kMaterial), "-26 MicroMetals Yellow-White");
    expectLabels(fallback, kDefaults);

    // Without the fallback's file either, the material in force stays, and is shown.
    std::filesystem::remove(suite.root.path() / "Powder_Materials" / "-26 MicroMetals Yellow-White.txt");
    suite.root.writeUtf16("Dervola/Dervola.ini", settings({{"mater", "125u Kool Mu Magnetics"}}));
    DervolaRun kept = runDervola(suite, "click 4\nselect 1000 gone.sav\nclick 1\nend");
    // With no usable fallback the material in force stays and the results match it.
    EXPECT_EQ(kept.text(kMaterial), "125u Kool Mu Magnetics");
    expectLabels(kept, kDefaultsKoolMu);
}

TEST(DervolaLoad, LoadingLeavesTheAddModeAndAFileOfOnlyAByteOrderMarkIsRefused) {
    DervolaSuite suite;
    suite.root.writeUtf16("Dervola/in.sav", settings());
    // The file is loaded while adding a core named New.
    DervolaRun run = runDervola(suite, "check 1032 1\ntype 1034 New\nclick 4\nselect 1000 in.sav\nclick 1\nend");
    // Loading turns the add mode off, locks the core fields and shows the loaded core.
    EXPECT_EQ(run.dialog->control(kAddMode).checked, 0);
    EXPECT_FALSE(run.enabled(kOuterDiameter));
    EXPECT_EQ(run.text(kCore), "T106 26.9/14.5/11.1");
    expectLabels(run, kDefaults);

    // A file of only a byte-order mark holds none of Dervola's keys: refused, inputs kept.
    suite.root.writeBytes("Dervola/bom.sav", std::string("\xFF\xFE", 2));
    DervolaRun bom = runDervola(suite, "click 4\nselect 1000 bom.sav\nclick 1\nend");
    ASSERT_GE(bom.messages.size(), 1u);
    EXPECT_EQ(bom.messages[0].text, "Файл \"bom.sav\" не содержит исходных данных этой программы.\nЗагрузка отменена.");
    EXPECT_EQ(bom.text(kCore), run.text(kCore));
    // The refused load leaves the typed inputs filled in.
    for (int id : {kVoltage1, kCurrent1, kUimp, kFrequency, kCurrentDensity, kDiameter1}) EXPECT_NE(bom.text(id), "") << id;
}

TEST(DervolaWindow, ExitWritesTheSettingsIntoTheProgramFolder) {
    DervolaSuite suite;
    // Ticks 1026, types " 3,3 " with spaces into 1024, and leaves with click 2, which runs the
    // shut-down.
    runDervola(suite, "check 1026 1\ntype 1024 \" 3,3 \"\nclick 2\n");
    const std::string ini = suite.programFile("Dervola.ini");
    // The text is stored as typed, so "= " is followed by the leading space.
    EXPECT_NE(ini.find(utf16Line("U4\t=  3,3 \r\n")), std::string::npos);
    EXPECT_NE(ini.find(utf16Line("double4\t= 1\r\n")), std::string::npos);
    EXPECT_NE(ini.find(utf16Line("core\t= T106 26.9/14.5/11.1\r\n")), std::string::npos);
    // `end` leaves without the shut-down.
    DervolaSuite other;
    // A typed value followed by "end" must not reach the ini, which stays the defaults.
    runDervola(other, "type 1005 33\nend");
    EXPECT_EQ(other.programFile("Dervola.ini"), utf16File(dervolaDefaultsText()));
}

TEST(DervolaMenu, HelpAndAbout) {
    DervolaSuite suite;
    // With no ReadMe.txt in the program folder the help command only shows a message.
    DervolaRun missing = runDervola(suite, "menu 57670\nend");
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].text, "В папке с программой отсутствует файл ReadMe.txt");

    suite.root.writeUtf16("Dervola/ReadMe.txt", "Справка");
    // With the file present the help dialog shows its text.
    DervolaRun help = runDervola(suite, "menu 57670\ndump\nclick 1\nend");
    EXPECT_NE(help.output.find("\"dialog\":\"CHelpDlg\",\"caption\":\"Помощь\""), std::string::npos);
    EXPECT_NE(help.output.find("\"text\":\"Справка\""), std::string::npos) << help.output;

    // The about dialog's caption and texts are found in the dump.
    DervolaRun about = runDervola(suite, "menu 57664\ndump\nend");
    for (const char* text : {"\"caption\":\"О программе\"",
                             "\"text\":\"Dervola - Расчет дросселя групповой стабилизации на кольцах из порошковых "
                             "материалов\"",
                             "\"text\":\"Версия 3.1\"", "\"text\":\"23.07.2015\""})
        EXPECT_NE(about.output.find(text), std::string::npos) << text;
}

TEST(DervolaScript, MistakesStopTheRun) {
    DervolaSuite suite;
    // Each line is faulty: unknown control, type with no text, check state 2, absent entry,
    // unknown menu command; each stops the run with the same error code, 65.
    for (const char* script : {"click 999", "type 1005", "check 1001 2", "select 1034 \"no such\"", "menu 32772"})
        EXPECT_EQ(runDervola(suite, script).scriptError, 65) << script;
}
