// Ulmatra's main window on the headless backend: start-up, the radio buttons and what they
// open, the fields the calculation rewrites, the ring count limit, the settings file, save
// and load through the file choosers, the core catalogue and the menu. The numbers are the
// independent working's (tests/ulmatra/reference_converter.py) for the same fixture.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/calc_json.h"
#include "support/ring_addition_checks.h"
#include "support/shown_texts.h"
#include "support/start_refusal_checks.h"
#include "ulmatra_session.h"
#include "ulmatra_template.h"

using namespace testing_support;
using namespace ulmatra;

namespace {

// The settings after a start with the defaults: the remembered core's whole name, and the
// field-effect transistor's computed drop in the saturation-voltage field.
std::string settingsAfterDefaults() {
    std::string file = ulmatraDefaultsFile();
    for (auto [from, to] : {std::pair{"Unas\t= 0.2\r\n", "Unas\t= 0.102\r\n"},
                            std::pair{"core\t= T106\r\n", "core\t= T106 26.9/14.5/11.1\r\n"}}) {
        const std::string a = utf16File(from).substr(2), b = utf16File(to).substr(2);
        file.replace(file.find(a), a.size(), b);
    }
    return file;
}

const std::string kDefaultSaveName = "T106 26.9x14.5x11.1, -26 MicroMetals Yellow-White,  100kHz, 10.8-14.4V, 19Vх7A.sav";

constexpr int kEveryResult[] = {
    kInductanceRequired, kInductanceRequiredUnit, kInductance, kInductanceUnit, kInductanceNoCurrent,
    kInductanceNoCurrentUnit, kAlFactor, kMuEffective, kTurns, kStrands, kWireDiameter, kWireDiameterUnit,
    kFillFactor, kWireLength, kResistance, kResistanceUnit, kCurrentDensityMax, kBpeak, kCoreLoss, kCopperLoss,
    kTotalLoss, kTemperatureRise, kSenseResistor, kSenseResistorUnit, kInputCurrentMin, kInputCurrentMax,
    kPeakCurrentMin, kPeakCurrentMax, kChokeRmsMin, kChokeRmsMax, kTransistorRmsMin, kTransistorRmsMax,
    kRipplePercentMin, kRipplePercentMax, kDutyMin, kDutyMax, kCapacitorRms};

// A few results of the boost defaults with the field-effect transistor.
void expectBoostDefaults(const UlmatraRun& run) {
    expectTexts(run, {
        {kInductanceRequired, "9.996"}, {kInductanceRequiredUnit, "мкГн"}, {kTurns, "11"}, {kWireDiameter, "2"},
        {kWireDiameterUnit, "мм"}, {kTemperatureRise, "52"}, {kSenseResistorUnit, "Ом"}, {kDutyMin, "0.451"},
        {kDutyMax, "0.266"}, {kUsat, "0.102"},
    });
    EXPECT_EQ(run.dialog->hints().at(kTurns), "Число слоев 0.733");
    EXPECT_EQ(run.dialog->hints().at(kBpeak), "Амплитуда переменной составляющей индукции 0.033 T");
}

}  // namespace

TEST(UlmatraStart, FirstStartWritesTheDefaultsBeforeLookingForWires) {
    UlmatraSuite suite(/*withWires=*/false);
    UlmatraRun run = runUlmatra(suite, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutWires(run, suite));
    EXPECT_EQ(suite.programFile("Ulmatra.ini"), ulmatraDefaultsFile());

    UlmatraSuite noMaterials(true, /*withMaterials=*/false);
    UlmatraRun ended = runUlmatra(noMaterials, "");
    ASSERT_NO_FATAL_FAILURE(expectStartEndedWithoutPowderMaterials(ended));
}

TEST(UlmatraStart, TheDefaultsCalculatedOnTheRememberedRing) {
    UlmatraSuite suite;
    UlmatraRun run = runUlmatra(suite, "end");
    EXPECT_TRUE(run.messages.empty());
    // "T106" begins the ring's entry, which becomes the core's whole name.
    EXPECT_EQ(run.text(kCore), "T106 26.9/14.5/11.1");
    EXPECT_EQ(run.dialog->control(kCore).selected, 8);
    expectTexts(run, {
        {kMaterial, "-26 MicroMetals Yellow-White"},
        {kOuterDiameter, "26.9"},  // the catalogue's decimal comma is shown as a point
        {kAe, "65.9"},  // one ring's cross-section, as the catalogue has it
        {kAn, "165.1"}, {kVe, "4.28"}, {kDutyLimit, "0.9"},
    });
    expectBoostDefaults(run);
    EXPECT_EQ(run.dialog->control(kTopologyBoost).checked, 1);
    EXPECT_EQ(run.dialog->control(kTransistorFet).checked, 1);
    // The field-effect transistor: the channel resistance is open, the drop is a result.
    EXPECT_TRUE(run.enabled(kRds));
    EXPECT_FALSE(run.enabled(kUsat));
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kAn, kLe, kVe}) EXPECT_FALSE(run.enabled(id)) << id;
}

TEST(UlmatraStart, RestoredRadioStatesAndTheStartFallbackMaterial) {
    UlmatraSuite suite;
    suite.root.writeUtf16("Powder_Materials/-26 Yellow-White MicroMetals.txt", kUlmatraMicroMetals26);
    // No `rds` key: a bipolar transistor. No material: the start-up's own fallback.
    suite.root.writeUtf16("Ulmatra/Ulmatra.ini", "core\t= D 46\r\ncircuit\t= 2\r\nU2\t= 12\r\nI2\t= 2\r\nIrip\t= 50\r\n"
                                                 "Unas\t= 0.3\r\nUmin\t= 10.8\r\nUmax\t= 14.4\r\nFconv\t= 100\r\n"
                                                 "Ud\t= 0.6\r\nj\t= 5\r\nUthres\t= 1\r\nstek\t= 1\r\n"
                                                 "program\t= Ulmatra\r\n");
    UlmatraRun run = runUlmatra(suite, "end");
    EXPECT_EQ(run.text(kMaterial), "-26 Yellow-White MicroMetals");
    EXPECT_EQ(run.text(kCore), "D 46.7/24.1/18");
    EXPECT_EQ(run.dialog->control(kTopologyInverting).checked, 1);
    EXPECT_EQ(run.dialog->control(kTransistorBipolar).checked, 1);
    EXPECT_TRUE(run.enabled(kUsat));
    EXPECT_FALSE(run.enabled(kRds));
    EXPECT_EQ(run.text(kUsat), "0.3");  // a bipolar transistor's voltage stays as typed
    EXPECT_EQ(run.text(kDiameter), "");
    EXPECT_NE(run.text(kTurns), "");
}

TEST(UlmatraWindow, TopologyButtonsWaitForTheNextCalculation) {
    UlmatraSuite suite;
    // The buck of the independent working: 18…30 V to 12 V, 5 A, 30 %, 0.02 Ohm.
    UlmatraRun waiting = runUlmatra(suite,
                                    "radio 1127\ntype 1007 18\ntype 1009 30\ntype 1011 12\ntype 1015 5\n"
                                    "type 1016 30\ntype 1128 \"0,02\"\nend");
    EXPECT_EQ(waiting.dialog->control(kTopologyBuck).checked, 1);
    expectBoostDefaults(waiting);

    UlmatraRun buck = runUlmatra(suite,
                                 "radio 1127\ntype 1007 18\ntype 1009 30\ntype 1011 12\ntype 1015 5\n"
                                 "type 1016 30\ntype 1128 \"0,02\"\nclick 1\nend");
    expectTexts(buck, {
        {kInductanceRequired, "49.298"}, {kTurns, "23"}, {kInputCurrentMin, "3.405"}, {kCapacitorRms, "0.422"},
        {kUsat, "0.100"}, {kRds, "0.02"},
    });
    EXPECT_FALSE(buck.enabled(kUsat));

    UlmatraRun inverting = runUlmatra(suite,
                                      "radio 1135\ntype 1011 12\ntype 1015 2\ntype 1016 50\ntype 1128 0.03\n"
                                      "radio 1129\nradio 1130\nclick 1\nend");
    expectTexts(inverting, {{kInductanceRequired, "35.577"}, {kInputCurrentMax, "1.764"}, {kUsat, "0.131"}});
}

TEST(UlmatraWindow, TransistorButtonsOpenTheirFieldOnly) {
    UlmatraSuite suite;
    UlmatraRun bipolar = runUlmatra(suite, "radio 1129\nend");
    EXPECT_TRUE(bipolar.enabled(kUsat));
    EXPECT_FALSE(bipolar.enabled(kRds));
    expectBoostDefaults(bipolar);  // no calculation: the field still shows the computed drop

    // The bipolar transistor of the independent working: 0.2 V typed, kept after the calculation.
    UlmatraRun calculated = runUlmatra(suite, "radio 1129\ntype 1000 \"0,2\"\nclick 1\nend");
    expectTexts(calculated, {{kUsat, "0.2"}, {kInductanceRequired, "9.950"}, {kDutyMin, "0.454"}});

    UlmatraRun back = runUlmatra(suite, "radio 1129\ntype 1000 5\nradio 1130\nclick 1\nend");
    EXPECT_FALSE(back.enabled(kUsat));
    EXPECT_TRUE(back.enabled(kRds));
    EXPECT_EQ(back.text(kUsat), "0.102");  // the computed drop again, in the closed field
}

TEST(UlmatraWindow, FieldsTheCalculationRewrites) {
    UlmatraSuite suite;
    UlmatraRun run = runUlmatra(suite, "type 1016 \"0,5\"\ntype 1003 \"1e2\"\ntype 1004 \"0,95\"\nclick 1\nend");
    expectTexts(run, {{kRipple, "1"}, {kFrequency, "1e2"}, {kDutyLimit, "0.95"}});
    UlmatraRun above = runUlmatra(suite, "type 1016 250\ntype 1028 \"0,620\"\nclick 1\nend");
    EXPECT_EQ(above.text(kRipple), "200");
    EXPECT_EQ(above.text(kDiameter), "0.63");
    ASSERT_EQ(above.messages.size(), 1u);
    EXPECT_EQ(above.messages[0].text,
              "Указанный желаемый диаметр 0.62 мм заменен на ближайший стандартный диаметр 0.63 мм");
}

TEST(UlmatraWindow, TheRingCountStopsAtNine) {
    UlmatraSuite suite;
    // Typing 1 then 2 makes 12, which becomes 9; typing does not calculate.
    UlmatraRun typed = runUlmatra(suite, "type 1014 1\ntype 1014 12\nend");
    EXPECT_EQ(typed.text(kRingCount), "9");
    EXPECT_EQ(typed.text(kVe), "4.28");
    UlmatraRun nine = runUlmatra(suite, "type 1014 12\nclick 1\nend");
    EXPECT_EQ(nine.text(kVe), "38.49");  // nine rings: 9 × 65.9 mm² × 64.9 mm
    EXPECT_EQ(nine.text(kTurns), "4");
    EXPECT_TRUE(nine.messages.empty());
    // No rings at all is refused, and nothing of the calculation before stays.
    UlmatraRun none = runUlmatra(suite, "type 1014 0\nclick 1\nend");
    ASSERT_EQ(none.messages.size(), 1u);
    EXPECT_EQ(none.messages[0].text, "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть больше нуля.");
    EXPECT_EQ(none.text(kRingCount), "0");
    EXPECT_EQ(none.text(kTurns), "");
}

TEST(UlmatraWindow, AStoppedCalculationLeavesNothingOfTheOneBefore) {
    UlmatraSuite suite;
    UlmatraRun run = runUlmatra(suite, "type 1003 0\nclick 1\nend");
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text,
              "Расчеты прерваны.\nЗначение \"Частота преобразования, кГц\" должно быть больше нуля.");
    for (int id : kEveryResult) EXPECT_EQ(run.text(id), "") << id;
    EXPECT_EQ(run.dialog->hints().at(kTurns), "Число слоев ");
    EXPECT_EQ(run.dialog->hints().at(kBpeak), "Амплитуда переменной составляющей индукции");
    EXPECT_EQ(run.text(kUsat), "");  // no drop was worked out
    // The core data still show the loaded ring.
    EXPECT_EQ(run.text(kAn), "165.1");
    EXPECT_EQ(run.text(kVe), "4.28");

    // A ring too small for the wire: the wire shown, with its unit, the rest empty.
    UlmatraRun small = runUlmatra(suite, "type 1015 3\nselect 1041 \"D 10.2/5.1/4\"\nend");
    ASSERT_EQ(small.messages.size(), 1u);
    EXPECT_EQ(small.messages[0].text.rfind("Расчеты прерваны.\nНевозможно разместить", 0), 0u);
    expectTexts(small, {
        {kWireDiameter, "1.25"}, {kWireDiameterUnit, "мм"}, {kRipplePercentMin, "37.2"}, {kTurns, ""},
        {kInductanceRequiredUnit, ""}, {kSenseResistorUnit, ""}, {kAn, "20.4"}, {kVe, "0.22"},
    });
}

TEST(UlmatraWindow, HintsOfTheWindow) {
    UlmatraSuite suite;
    UlmatraRun run = runUlmatra(suite, "end");
    const auto& hints = run.dialog->hints();
    EXPECT_EQ(hints.at(kRds), "В это поле следует ввести сопротивление открытого канала Rds(on).");
    EXPECT_EQ(hints.at(kTransistorFet), "Этот переключатель используется для полевых транзисторов.");
    EXPECT_EQ(hints.at(kTransistorBipolar), "Этот переключатель используется для биполярных или IGBT транзисторов.");
    EXPECT_EQ(hints.at(kUsat),
              "В это поле следует ввести напряжение насыщения биполярных или IGBT транзисторов.\n"
              "Для полевых транзисторов в этом поле выводится расчетная величина падения напряжения на транзисторе.");
    EXPECT_EQ(hints.at(kCore),
              "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    EXPECT_EQ(hints.at(kAddMode), "Ввод размеров и данных производится из документации производителя.");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe})
        EXPECT_EQ(hints.at(id), "Взять из документации производителя.") << id;
    EXPECT_EQ(hints.at(kLoad), "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    EXPECT_EQ(hints.at(kSave), "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
    EXPECT_EQ(hints.at(kCurrentDensity).rfind("Плотность тока зависит от условий охлаждения", 0), 0u);
    EXPECT_EQ(hints.at(kUseDiameter).rfind("Для использования желаемого диаметра провода поставьте здесь галочку.\n", 0),
              0u);
    EXPECT_EQ(hints.count(kAn), 0u);
    EXPECT_EQ(hints.count(kVe), 0u);
    // The caption of the peak flux density shares its value's hint.
    const auto& controls = run.dialog->dialogTemplate().controls;
    const auto caption = std::find_if(controls.begin(), controls.end(),
                                      [](const dlg::ControlTemplate& c) { return c.caption == "Максимальная индукция"; });
    ASSERT_NE(caption, controls.end());
    EXPECT_EQ(caption->hintOwner, kBpeak);
}

TEST(UlmatraWindow, ExitWritesTheSettingsAndTheLargestDutyCycleIsNotAmongThem) {
    UlmatraSuite suite;
    runUlmatra(suite, "type 1004 \"0,8\"\nclick 2\n");
    EXPECT_EQ(suite.programFile("Ulmatra.ini"), settingsAfterDefaults());
    UlmatraRun again = runUlmatra(suite, "end");
    EXPECT_EQ(again.text(kDutyLimit), "0.9");

    // Typing does not calculate: texts are saved as typed; `Rds` and `rds` are two keys.
    runUlmatra(suite, "type 1128 \" 0,01 \"\nradio 1129\nradio 1135\nclick 2\n");
    const std::string ini = suite.programFile("Ulmatra.ini");
    for (const char* line : {"circuit\t= 2\r\n", "rds\t= 0\r\n", "Rds\t=  0,01 \r\n"})
        EXPECT_NE(ini.find(utf16File(line).substr(2)), std::string::npos) << line;
    UlmatraRun read = runUlmatra(suite, "end");
    // Leading and trailing spaces of a value are lost; the calculation reads the comma as a point.
    EXPECT_EQ(read.text(kRds), "0.01");
    EXPECT_EQ(read.dialog->control(kTransistorBipolar).checked, 1);
}

TEST(UlmatraSave, ProposesTheNameAndWritesTheFile) {
    UlmatraSuite suite;
    UlmatraRun run = runUlmatra(suite, "click 3\ndump\nclick 1\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"CSaveFileDlg\""), std::string::npos);
    EXPECT_NE(run.output.find("\"1001\":{\"kind\":\"edit\",\"text\":\"" + kDefaultSaveName + "\""), std::string::npos)
        << run.output;
    EXPECT_EQ(suite.programFile(kDefaultSaveName), settingsAfterDefaults());
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);

    // The field texts as they stand after the calculation; no topology or transistor in the name.
    UlmatraRun named = runUlmatra(suite, "radio 1127\ntype 1003 \"50,5\"\ntype 1007 18\ntype 1009 30\n"
                                         "type 1011 12\ntype 1015 5\nclick 3\ndump\nend");
    EXPECT_NE(named.output.find(
                  "\"T106 26.9x14.5x11.1, -26 MicroMetals Yellow-White,  50.5kHz, 18-30V, 12Vх5A.sav\""),
              std::string::npos)
        << named.output;

    runUlmatra(suite, "click 3\ntype 1001 mine\nclick 1\nend");
    EXPECT_TRUE(suite.root.exists("Ulmatra/mine.sav"));
}

TEST(UlmatraLoad, ReadsTheFileAndCalculatesWithIt) {
    UlmatraSuite suite;
    // The bipolar buck of the independent working; names that only begin their entries.
    suite.root.writeUtf16("Ulmatra/buck.sav",
                          "core\t= t106\r\nmater\t= -26 m\r\nstek\t= 1\r\ncircuit\t= 1\r\nFconv\t= 100\r\nrds\t= 0\r\n"
                          "Rds\t= 0.008\r\nUnas\t= 0,5\r\nUmin\t= 18\r\nUmax\t= 30\r\nU2\t= 12\r\nI2\t= 5\r\n"
                          "Irip\t= 30\r\nUd\t= 0.6\r\nj\t= 5\r\nUthres\t= 1\r\ndprov\t= 1.06\r\nuse_D\t= 0\r\n");
    UlmatraRun run = runUlmatra(suite, "type 1004 \"0,85\"\nclick 4\nselect 1000 buck.sav\nclick 1\nend");
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(run.text(kCore), "T106 26.9/14.5/11.1");
    EXPECT_EQ(run.text(kMaterial), "-26 MicroMetals Yellow-White");
    EXPECT_EQ(run.dialog->control(kMaterial).selected, 0);
    EXPECT_EQ(run.dialog->control(kTopologyBuck).checked, 1);
    EXPECT_EQ(run.dialog->control(kTransistorBipolar).checked, 1);
    EXPECT_TRUE(run.enabled(kUsat));
    EXPECT_FALSE(run.enabled(kRds));
    expectTexts(run, {
        {kUsat, "0.5"},
        {kDutyLimit, "0.85"},  // no key: loading leaves the field as it was
        {kInductanceRequired, "48.837"}, {kDutyMin, "0.696"}, {kCapacitorRms, "0.418"},
    });
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);
}

TEST(UlmatraLoad, MaterialAndCoreFallbacks) {
    UlmatraSuite suite;
    suite.root.writeUtf16("Ulmatra/gone.sav", "core\t= E 99\r\nmater\t= Sendust\r\nrds\t= 1\r\nstek\t= 1\r\nprogram\t= Ulmatra\r\n");
    UlmatraRun run = runUlmatra(suite, "click 4\nselect 1000 gone.sav\nclick 1\nend");
    // Loading falls back to its own material, and to the default ring; the user is told
    // of both before the design.
    EXPECT_EQ(run.text(kMaterial), "125u Kool Mu Magnetics");
    EXPECT_EQ(run.dialog->control(kMaterial).selected, 1);
    EXPECT_EQ(run.text(kCore), "T106 26.9/14.5/11.1");
    EXPECT_EQ(run.dialog->control(kCore).selected, 8);
    EXPECT_EQ(run.text(kInnerDiameter), "14.5");
    ASSERT_GE(run.messages.size(), 2u);
    EXPECT_EQ(run.messages[0].text, "Материал \"Sendust\" не найден.\nВыбран материал \"125u Kool Mu Magnetics\".");
    EXPECT_EQ(run.messages[1].text, "Сердечник \"E 99\" не найден в каталоге.\nВыбран сердечник \"T106 26.9/14.5/11.1\".");

    // Without the fallback's file the material in force stays, and the list shows it; the
    // user is told only that the file's material is missing.
    std::filesystem::remove(suite.root.path() / "Powder_Materials" / "125u Kool Mu Magnetics.txt");
    UlmatraRun kept = runUlmatra(suite, "click 4\nselect 1000 gone.sav\nclick 1\nend");
    EXPECT_EQ(kept.text(kMaterial), "-26 MicroMetals Yellow-White");
    EXPECT_EQ(kept.dialog->control(kMaterial).selected, 0);
    ASSERT_FALSE(kept.messages.empty());
    EXPECT_EQ(kept.messages[0].text, "Материал \"Sendust\" не найден.");
}

TEST(UlmatraCore, AMaterialWhoseFileCannotBeReadIsNotTakenForTheOneInForce) {
    UlmatraSuite suite;
    // Roll-off points without an initial permeability: taking the points alone would mix
    // two materials.
    suite.root.writeUtf16("Powder_Materials/Broken.txt", "H0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 100\r\nmu_H1\t= 0.01\r\n");
    UlmatraRun run = runUlmatra(suite, "select 1153 Broken\nend");
    EXPECT_EQ(run.text(kMaterial), "-26 MicroMetals Yellow-White");
    EXPECT_EQ(run.dialog->control(kMaterial).selected, 0);
    expectBoostDefaults(run);

    // Nothing in force at the start: the calculation names the material it cannot use.
    std::string settings = ulmatraDefaultsFile();
    const std::string mater = utf16File("mater\t= -26 MicroMetals Yellow-White\r\n").substr(2);
    settings.replace(settings.find(mater), mater.size(), utf16File("mater\t= Broken\r\n").substr(2));
    suite.root.writeBytes("Ulmatra/Ulmatra.ini", settings);
    UlmatraRun start = runUlmatra(suite, "end");
    EXPECT_EQ(start.text(kMaterial), "Broken");
    ASSERT_FALSE(start.messages.empty());
    EXPECT_EQ(start.messages.back().text,
              "Расчеты прерваны.\nУ материала \"Broken\" не задана начальная проницаемость (mu_0).");
}

TEST(UlmatraLoad, AFileWithOnlyAByteOrderMarkIsRefused) {
    UlmatraSuite suite;
    suite.root.writeBytes("Ulmatra/bom.sav", std::string("\xFF\xFE", 2));
    UlmatraRun run = runUlmatra(suite, "click 4\nselect 1000 bom.sav\nclick 1\nend");
    // It holds none of Ulmatra's keys: the inputs stay.
    ASSERT_GE(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text, "Файл \"bom.sav\" не содержит исходных данных этой программы.\nЗагрузка отменена.");
    for (int id : {kUmin, kUmax, kUout, kIout, kFrequency, kCurrentDensity}) EXPECT_NE(run.text(id), "") << id;
}

TEST(UlmatraLoad, TheOpenDialogListsSavedAndSettingsFiles) {
    UlmatraSuite suite;
    for (const char* f : {"b.sav", "A.sav", "x.txt"}) suite.root.writeBytes(std::string("Ulmatra/") + f, "");
    UlmatraRun run = runUlmatra(suite, "click 4\ndump\nclick 2\nend");
    EXPECT_NE(run.output.find("\"dialog\":\"COpenFileDlg\""), std::string::npos);
    EXPECT_NE(run.output.find("\"items\":[\"A.sav\",\"b.sav\",\"Ulmatra.ini\"]"), std::string::npos) << run.output;
    EXPECT_EQ(run.dialog->focus(), dlg::IDOK);
}

TEST(UlmatraCore, SelectingACoreOrAMaterialCalculates) {
    UlmatraSuite suite;
    UlmatraRun ring = runUlmatra(suite, "select 1041 \"D 46.7/24.1/18\"\nend");
    expectTexts(ring, {{kOuterDiameter, "46.7"}, {kAn, "456.2"}, {kVe, "21.29"}, {kTurns, "8"}});

    UlmatraRun koolMu = runUlmatra(suite, "select 1153 \"125u Kool Mu Magnetics\"\nend");
    expectTexts(koolMu, {{kTurns, "9"}, {kInductanceNoCurrent, "12.919"}, {kCoreLoss, "0.709"}});

    // Outside the add mode typing cannot change the core.
    UlmatraRun typed = runUlmatra(suite, "type 1041 \"X\"\nend");
    EXPECT_EQ(typed.text(kCore), "T106 26.9/14.5/11.1");

    // The desired diameter in use: 0,51 mm becomes 0.53 mm, eleven strands.
    UlmatraRun desired = runUlmatra(suite, "type 1028 \"0,51\"\ncheck 1012 1\nend");
    expectTexts(desired, {{kStrands, "11"}, {kWireDiameter, "0.53"}, {kDiameter, "0.53"}});
    ASSERT_EQ(desired.messages.size(), 1u);
}

TEST(UlmatraCore, AddModeAddsARingAndLeavingItReturns) {
    UlmatraSuite suite;
    UlmatraRun adding = runUlmatra(suite, "check 1033 1\ntype 1041 \"HF 40/24/15\"\nend");
    EXPECT_EQ(adding.text(kCore), "HF 40/24/15");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe}) {
        EXPECT_TRUE(adding.enabled(id)) << id;
        EXPECT_EQ(adding.text(id), "") << id;
    }
    EXPECT_FALSE(adding.enabled(kAn));
    EXPECT_FALSE(adding.enabled(kVe));
    EXPECT_EQ(adding.text(kAn), "");

    UlmatraRun back = runUlmatra(suite, "select 1041 \"D 46.7/24.1/18\"\ncheck 1033 1\ncheck 1033 0\nend");
    EXPECT_EQ(back.text(kCore), "D 46.7/24.1/18");
    EXPECT_EQ(back.text(kAn), "456.2");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kAn, kLe, kVe}) EXPECT_FALSE(back.enabled(id)) << id;

    UlmatraRun refused = runUlmatra(suite, "click 6\ncheck 1033 1\nclick 6\ntype 1041 \"HF\"\nclick 6\nend");
    ASSERT_NO_FATAL_FAILURE(expectRingAdditionRefusals(refused));
    EXPECT_EQ(suite.root.readBytes("Bases_Cores/UserPowderCores.txt"), "");

    UlmatraRun added = runUlmatra(suite,
                                  "check 1033 1\ntype 1041 \"HF 40/24/15\"\n"
                                  "type 1120 40\ntype 1021 24\ntype 1022 \"15,2\"\ntype 1029 107\ntype 1031 98\n"
                                  "click 6\nclick 2\n");
    expectRingHF40Added(added, suite, kCoreGroup);
    EXPECT_EQ(added.text(kAn), "452.4");
    EXPECT_NE(added.text(kTurns), "");
    UlmatraRun next = runUlmatra(suite, "end");
    EXPECT_EQ(next.text(kCore), "HF 40/24/15");
}

TEST(UlmatraMenu, HelpAndAbout) {
    UlmatraSuite suite;
    UlmatraRun missing = runUlmatra(suite, "menu 57670\nend");
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].text, "В папке с программой отсутствует файл ReadMe.txt");

    suite.root.writeUtf16("Ulmatra/ReadMe.txt", "Справка");
    UlmatraRun help = runUlmatra(suite, "menu 57670\ndump\nclick 1\nend");
    EXPECT_NE(help.output.find("\"dialog\":\"CHelpDlg\",\"caption\":\"Помощь\""), std::string::npos);
    EXPECT_NE(help.output.find("\"text\":\"Справка\""), std::string::npos) << help.output;

    UlmatraRun about = runUlmatra(suite, "menu 57664\ndump\nend");
    for (const char* text :
         {"\"Ulmatra - Расчет дросселя повышающего / понижающего / инвертирующего преобразователя на кольцах с "
          "распределенным немагнитным зазором\"",
          "\"Версия 4.1\"", "\"23.07.2015\"", "\"caption\":\"О программе\""})
        EXPECT_NE(about.output.find(text), std::string::npos) << text;
    EXPECT_EQ(about.dialog->caption(),
              "Ulmatra - Расчет дросселя повышающего / понижающего / инвертирующего преобразователя (Версия 4.1)");
}

TEST(UlmatraScript, MistakesStopTheRun) {
    UlmatraSuite suite;
    for (const char* script : {"click 999", "type 1007", "select 1153 \"no such\"", "check 1012 2"})
        EXPECT_EQ(runUlmatra(suite, script).scriptError, 65) << script;
    // A closed field cannot be typed into.
    EXPECT_EQ(runUlmatra(suite, "type 1000 1").scriptError, 65);
}

TEST(UlmatraStart, WorksWhenTheSettingsFileCannotBeRead) {
    // A folder named like the settings file can be neither read nor replaced: told once.
    UlmatraSuite suite;
    std::filesystem::create_directories(suite.root.path() / "Ulmatra" / "Ulmatra.ini");
    UlmatraRun run = runUlmatra(suite, "type 1014 3\nclick 2\n");
    EXPECT_FALSE(run.startFailed);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0].text.rfind("Не удалось прочитать файл настроек", 0), 0u) << run.messages[0].text;
    EXPECT_EQ(run.text(kRingCount), "3");
}

TEST(UlmatraCalc, AStackOfTwoRingsAndNothingWritten) {
    UlmatraSuite suite;
    int status = -1;
    const std::string json =
        calcJson<CUlmatraDlg>(suite,
                              "core\t= T106\r\nmater\t= -26 MicroMetals Yellow-White\r\nstek\t= 2\r\n"
                              "circuit\t= 0\r\nFconv\t= 100\r\nrds\t= 1\r\nRds\t= 0.008\r\nUnas\t= 0.2\r\n"
                              "Umin\t= 10.8\r\nUmax\t= 14.4\r\nU2\t= 19\r\nI2\t= 7\r\nIrip\t= 250\r\n"
                              "Ud\t= 0.6\r\nj\t= 5\r\nUthres\t= 1\r\ndprov\t= 1.06\r\nuse_D\t= 0\r\n",
                              &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(json.begin(), json.end(), '\n'), 1);
    // The independent working's stack of two with 250 % clamped to 200 %.
    for (const char* part : {"\"1016\":{\"kind\":\"edit\",\"text\":\"200\"", "\"1042\":{\"kind\":\"edit\",\"text\":\"8.55\"",
                             "\"1038\":{\"kind\":\"static\",\"text\":\"4\"", "\"1110\":{\"kind\":\"static\",\"text\":\"0.265\"",
                             "\"1038\":\"Число слоев 0.267\""})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    EXPECT_FALSE(suite.root.exists("Ulmatra/Ulmatra.ini"));
}

TEST(UlmatraStart, ShortOrMissingCatalogues) {
    // A catalogue without the default core: the first ring instead of none, as in every
    // powder program, and the user is told.
    UlmatraSuite shortList;
    shortList.root.writeUtf16("Bases_Cores/PowderCores.txt",
                              "[B 46]\r\nOD = 46.7\r\nID = 24.1\r\nH = 18\r\nAe = 199\r\nle = 107\r\n\r\n"
                              "[Z 10]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n");
    UlmatraRun run = runUlmatra(shortList, "end");
    EXPECT_EQ(run.text(kCore), "B 46");
    EXPECT_EQ(run.dialog->control(kCore).selected, 0);
    ASSERT_FALSE(run.messages.empty());
    EXPECT_EQ(run.messages[0].text, "Сердечник \"T106\" не найден в каталоге.\nВыбран сердечник \"B 46\".");
    EXPECT_EQ(run.text(kTurns), "8");  // the large ring of the independent working

    UlmatraSuite none;
    std::filesystem::remove(none.root.path() / "Bases_Cores" / "PowderCores.txt");
    UlmatraRun empty = runUlmatra(none, "end");
    EXPECT_FALSE(empty.startFailed);
    ASSERT_EQ(empty.messages.size(), 1u);
    EXPECT_EQ(empty.messages[0].text, "В папке \"Bases_Cores\" отсутствует файл \"PowderCores.txt\"");
    EXPECT_EQ(empty.dialog->control(kCore).selected, -1);
    EXPECT_EQ(empty.text(kTurns), "");
}
