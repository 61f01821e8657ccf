// The group-stabilisation choke calculation against the numbers worked out independently
// by tests/dervola/reference_group_choke.py (same fixture, SI units, halves rounded up);
// the --calc test runs every case of that file through the program itself.
#include "dervola_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/numbers.h"
#include "core/text_file.h"
#include "dervola_session.h"
#include "dervola_template.h"
#include "magnetics/core_catalogue.h"
#include "support/fixture_data.h"

using namespace dervola;
using namespace testing_support;

namespace {

// Ring data in the order RingCore takes them: outer diameter, inner diameter, height, Ae in mm²
// and le in mm. The ring refusals below show this order.
const RingCore kT106{26.92, 14.48, 11.1, 66.87, 61.04};
const RingCore kRing26{26.9, 14.7, 11.2, 65.4, 63.5};
// Small rings, used to reach the window-fill, no-fit and field-too-large cases.
const RingCore kRing14{14, 8.9, 5.5, 13.4, 34.3};
const RingCore kRing12{12.7, 7.6, 4.8, 11.5, 31};

// The names are the ones a refusal message quotes, as the material without mu_0 shows below.
struct Fixture {
    suite::PowderMaterial micrometals, koolMu;
    suite::WireTable wires = suite::WireTable::fromText(kDervolaWires);
    Fixture() {
        micrometals.name = "-26 MicroMetals Yellow-White";
        micrometals.loadText(kDervolaMicroMetals26);
        koolMu.name = "125u Kool Mu Magnetics";
        koolMu.loadText(kFixtureKoolMu125);
    }
};

using Texts = std::map<int, std::string>;

// Every label and rewritten field the calculation sets, by control number.
Texts texts(const GroupChokeFields& f) {
    // The ids in the cases' expected tables are raw numbers, so they must equal these constants
    // for the comparison to mean anything.
    Texts t = {{kInductanceRated, f.Lr}, {kInductanceRatedUnit, f.LrUnit}, {kInductanceNoCurrent, f.L0},
               {kInductanceNoCurrentUnit, f.L0Unit}, {kAlRated, f.AL}, {kMuEffective, f.mu},
               {kFillFactor, f.fill}, {kBpeak, f.Bpk}, {kPeakCurrent, f.Ipk}, {kRipple, f.ripple},
               {kCoreLoss, f.coreLoss}, {kCopperLoss, f.copperLoss}, {kTotalLoss, f.totalLoss},
               {kTemperatureRise, f.rise}, {kAe, f.Ae}, {kAn, f.An}, {kVe, f.Ve}};
    // Each of the kOutputs outputs adds its own turns, wire and strands labels.
    for (int k = 0; k < kOutputs; ++k) {
        t[kTurns[k]] = f.res[k].turns;
        t[kWires[k]] = f.res[k].wire;
        t[kStrands[k]] = f.res[k].strands;
    }
    return t;
}

// The expected texts: the listed ones, every other label empty. Desired-diameter fields
// are checked where listed.
void expectTexts(const GroupChokeFields& f, const Texts& expected) {
    // Desired-diameter fields are added only here. Where a case does not list them they keep what
    // was typed and need not be empty.
    Texts actual = texts(f);
    for (int k = 0; k < kOutputs; ++k) actual[kDiameters[k]] = f.out[k].diameter;
    for (const auto& [id, text] : actual) {
        const auto it = expected.find(id);
        if (it != expected.end()) {
            EXPECT_EQ(text, it->second) << id;
        } else if (std::find(std::begin(kDiameters), std::end(kDiameters), id) == std::end(kDiameters)) {
            EXPECT_EQ(text, "") << id;
        }
    }
}

const char* const kFieldTooLarge =
    "Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
    "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.";
const char* const kFill =
    "Коэффициент заполнения окна больше 0,4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";

// set changes default fields before the run, and koolMu picks the material. messages is the exact
// list the calculation returns, compared in order.
struct Case {
    const char* name;
    void (*set)(GroupChokeFields&);
    const RingCore* ring;
    bool koolMu;
    Texts expected;
    std::vector<std::string> messages;
};

// Sets the four text fields of all four outputs at once, one array per column.
void outputs(GroupChokeFields& f, std::array<const char*, 4> U, std::array<const char*, 4> I,
             std::array<const char*, 4> Imin, std::array<const char*, 4> Ud) {
    for (int k = 0; k < 4; ++k) f.out[k].U = U[k], f.out[k].I = I[k], f.out[k].Imin = Imin[k], f.out[k].Ud = Ud[k];
}

// An output written as "20x2" is a bipolar one. An output at 0 V leaves its labels unset, which is
// why 1040, 1056, 1059 and 1062 are missing from the third case.
const Case kCases[] = {
    {"defaults: ratios 1, 0.4375, 1, 0.4375", [](GroupChokeFields&) {}, &kT106, false,
     {{1002, "0.301"}, {1028, "66.87"}, {1029, "164.7"}, {1031, "4.08"}, {1036, "0.38"}, {1038, "0.38"},
      {1039, "1.25"}, {1040, "1.25"}, {1048, "33.072"}, {1049, "26"}, {1050, "1"}, {1051, "48.9"}, {1052, "0.452"},
      {1053, "69.797"}, {1054, "1.25"}, {1055, "35.5"}, {1056, "11"}, {1057, "26"}, {1058, "11"}, {1059, "1.25"},
      {1060, "0.38"}, {1061, "0.38"}, {1062, "1"}, {1063, "1"}, {1064, "1"}, {1104, "мкГн"}, {1105, "0.837"},
      {1106, "мкГн"}, {1107, "3.467"}, {1108, "4.304"}, {1109, "68.2"}, {1132, "11.480"}, {1148, "2.960"}},
     {}},
    {"bipolar outputs 1 and 3 double their currents, copper and passes",
     [](GroupChokeFields& f) { f.out[0].bipolar = f.out[2].bipolar = 1; }, &kT106, false,
     {{1002, "0.399"}, {1028, "66.87"}, {1029, "164.7"}, {1031, "4.08"}, {1036, "0.38"}, {1038, "0.38"},
      {1039, "1.25"}, {1040, "1.25"}, {1048, "15.853"}, {1049, "20x2"}, {1050, "1"}, {1051, "39.6"},
      {1052, "0.396"}, {1053, "41.300"}, {1054, "1.25"}, {1055, "28.8"}, {1056, "9"}, {1057, "20x2"}, {1058, "9"},
      {1059, "1.25"}, {1060, "0.38"}, {1061, "0.38"}, {1062, "1"}, {1063, "1"}, {1064, "1"}, {1104, "мкГн"},
      {1105, "1.443"}, {1106, "мкГн"}, {1107, "4.922"}, {1108, "6.365"}, {1109, "88.5"}, {1132, "13.088"},
      {1148, "6.176"}},
     {}},
    {"output 2 at 0 V is absent; winding 3 lies over winding 1",
     [](GroupChokeFields& f) { f.out[1].U = "0"; }, &kT106, false,
     {{1002, "0.253"}, {1028, "66.87"}, {1029, "164.7"}, {1031, "4.08"}, {1036, "0.38"}, {1038, "0.38"},
      {1039, "1.25"}, {1048, "50.814"}, {1049, "30"}, {1050, "1"}, {1051, "56.5"}, {1052, "0.486"},
      {1053, "92.925"}, {1054, "1.25"}, {1055, "41.0"}, {1057, "30"}, {1058, "13"}, {1060, "0.38"}, {1061, "0.38"},
      {1063, "1"}, {1064, "1"}, {1104, "мкГн"}, {1105, "0.620"}, {1106, "мкГн"}, {1107, "2.618"}, {1108, "3.238"},
      {1109, "55.7"}, {1132, "10.963"}, {1148, "1.927"}},
     {}},
    {"23 turns × 0.5 = 11.5 rounds up to 12",
     [](GroupChokeFields& f) {
         // Outputs 3 and 4 at 0 V leave two windings.
         outputs(f, {"5", "2", "0", "0"}, {"5", "2", "0", "0"}, {"0.25", "0.1", "0", "0"}, {"1.4", "1.2", "0", "0"});
         f.Uimp = "12", f.F = "100";
     },
     &kRing26, false,
     {{1002, "0.106"}, {1028, "65.40"}, {1029, "169.7"}, {1031, "4.15"}, {1039, "1.25"}, {1040, "1.25"},
      {1048, "51.349"}, {1049, "23"}, {1050, "1"}, {1051, "97.1"}, {1052, "0.179"}, {1053, "51.349"},
      {1054, "0.9"}, {1055, "75.0"}, {1056, "12"}, {1059, "0.6"}, {1062, "1"}, {1104, "мкГн"}, {1105, "0.156"},
      {1106, "мкГн"}, {1107, "0.834"}, {1108, "0.990"}, {1109, "23.0"}, {1132, "5.284"}, {1148, "0.568"}},
     {}},
    {"desired diameters in use: 1,1 mm becomes 1.25 mm; strands by the 1.1 margin",
     [](GroupChokeFields& f) {
         // useDiameters makes the calculation take the desired diameters. "0.200" is already a
         // table diameter and brings no message, while "1,1" brings one.
         f.useDiameters = 1, f.J = "5";
         f.out[0].diameter = "0.8", f.out[1].diameter = "1,1", f.out[3].diameter = "0.200";
     },
     &kT106, false,
     {{1002, "0.530"}, {1028, "66.87"}, {1029, "164.7"}, {1031, "4.08"}, {1036, "0.38"}, {1038, "0.2"},
      {1039, "0.8"}, {1040, "1.25"}, {1048, "33.072"}, {1049, "26"}, {1050, "4"}, {1051, "48.9"}, {1052, "0.452"},
      {1053, "69.797"}, {1054, "0.8"}, {1055, "35.5"}, {1056, "11"}, {1057, "26"}, {1058, "11"}, {1059, "1.25"},
      {1060, "0.38"}, {1061, "0.2"}, {1062, "2"}, {1063, "2"}, {1064, "6"}, {1104, "мкГн"}, {1105, "0.837"},
      {1106, "мкГн"}, {1107, "1.815"}, {1108, "2.652"}, {1109, "39.6"}, {1132, "11.480"}, {1148, "2.960"}},
     {"Указанный желаемый диаметр 1.1 мм заменен на ближайший стандартный диаметр 1.25 мм", kFill}},
    {"winding 3 does not fit: no copper loss, no rise, the user is told",
     [](GroupChokeFields& f) {
         // Ring14's window cannot take winding 3. Results computed before that stand, but the
         // copper-loss, total and rise labels (1107 to 1109) stay empty.
         outputs(f, {"12", "5", "12", "5"}, {"4", "4", "1", "1"}, {"0.4", "0.4", "0.2", "0.1"},
                 {"0.8", "0.6", "0.8", "0.6"});
     },
     &kRing14, false,
     {{1002, "0.584"}, {1028, "13.40"}, {1029, "62.2"}, {1031, "0.46"}, {1036, "0.38"}, {1038, "0.38"},
      {1039, "1.25"}, {1040, "1.25"}, {1048, "24.182"}, {1049, "41"}, {1050, "1"}, {1051, "14.4"}, {1052, "0.576"},
      {1053, "61.894"}, {1054, "0.8"}, {1055, "29.3"}, {1056, "18"}, {1057, "41"}, {1058, "18"}, {1059, "0.8"},
      {1060, "0.38"}, {1061, "0.38"}, {1062, "1"}, {1063, "1"}, {1064, "1"}, {1104, "мкГн"}, {1105, "0.972"},
      {1106, "мкГн"}, {1132, "6.024"}, {1148, "4.049"}},
     {"Расчеты прерваны.\nНевозможно разместить обмотку выхода 3 в окне магнитопровода.\n"
      "   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.",
      kFill}},
    {"field too large at the peak current: what was computed before stands",
     [](GroupChokeFields& f) {
         // One 10 A output on the 12.7 mm ring. Only the ring's data and the labels computed
         // before the field check are left.
         outputs(f, {"12", "0", "0", "0"}, {"10", "0", "0", "0"}, {"0.5", "0", "0", "0"}, {"0.8", "0", "0", "0"});
     },
     &kRing12, false,
     {{1028, "11.50"}, {1029, "45.4"}, {1031, "0.36"}, {1048, "22.242"}, {1049, "53"}, {1051, "7.9"},
      {1053, "98.211"}, {1055, "17.0"}, {1104, "мкГн"}, {1106, "мкГн"}, {1132, "12.201"}, {1148, "4.402"}},
     {kFieldTooLarge}},
};

}  // namespace

// Every case starts from freshly constructed fields. Any label missing from its expected table
// must come out empty.
TEST(DervolaCalculation, MatchesTheIndependentWorking) {
    Fixture fx;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GroupChokeFields f;
        c.set(f);
        EXPECT_EQ(calculateGroupChoke(f, *c.ring, c.koolMu ? fx.koolMu : fx.micrometals, fx.wires), c.messages);
        expectTexts(f, c.expected);
    }
}

// The same fields are run twice, proving that a stopped run clears the labels a successful run
// left.
TEST(DervolaCalculation, NothingStaysFromAnEarlierRun) {
    Fixture fx;
    GroupChokeFields f;
    ASSERT_TRUE(calculateGroupChoke(f, kT106, fx.micrometals, fx.wires).empty());
    // The same fields on a small ring: the field strength at rated current stops it. Every
    // result label is empty; the core fields show the ring now loaded.
    EXPECT_EQ(calculateGroupChoke(f, RingCore{10.2, 5.1, 4, 9.5, 23}, fx.micrometals, fx.wires),
              std::vector<std::string>{kFieldTooLarge});
    for (const auto& [id, text] : texts(f)) {
        if (id == kAe || id == kAn || id == kVe) continue;
        EXPECT_EQ(text, "") << id;
    }
    EXPECT_EQ(f.Ae, "9.50");
    EXPECT_EQ(f.An, "20.4");
    EXPECT_EQ(f.Ve, "0.22");
    // A ring whose data lie outside what a ring can have shows none.
    EXPECT_EQ(calculateGroupChoke(f, RingCore{26.92, 14.48, 11.1, 5e38, 61.04}, fx.micrometals, fx.wires).size(), 1u);
    EXPECT_EQ(f.Ae + f.An + f.Ve, "");

    // A refused input empties everything as well.
    GroupChokeFields g;
    ASSERT_TRUE(calculateGroupChoke(g, kT106, fx.micrometals, fx.wires).empty());
    // The ring was accepted, so its Ae still shows 66.87 after the frequency is refused.
    g.F = "0";
    EXPECT_EQ(calculateGroupChoke(g, kT106, fx.micrometals, fx.wires),
              std::vector<std::string>{"Расчеты прерваны.\nЗначение \"Частота, кГц\" должно быть больше нуля."});
    for (const auto& [id, text] : texts(g)) {
        if (id == kAe || id == kAn || id == kVe) continue;
        EXPECT_EQ(text, "") << id;
    }
    EXPECT_EQ(g.Ae, "66.87");
}

// The calculation rewrites some input fields: a ring count of 0 becomes 1, and commas become
// points even in "5,". Lr equals the default case's 33.072, so these texts carry the default
// values.
TEST(DervolaCalculation, FieldsItCorrects) {
    Fixture fx;
    GroupChokeFields f;
    f.ringCount = "0", f.F = "66,0", f.out[3].Imin = "0,1", f.out[1].U = "5,";
    calculateGroupChoke(f, kT106, fx.micrometals, fx.wires);
    EXPECT_EQ(f.ringCount, "1");
    EXPECT_EQ(f.F, "66.0");
    EXPECT_EQ(f.out[3].Imin, "0.1");
    EXPECT_EQ(f.out[1].U, "5.");
    EXPECT_EQ(f.Lr, "33.072");  // the defaults after all
    // A stack of three rings triples the cross-section in the Ae field.
    f.ringCount = "3";
    calculateGroupChoke(f, kT106, fx.micrometals, fx.wires);
    EXPECT_EQ(f.Ae, "200.61");
    EXPECT_EQ(f.Ve, "12.25");
}

// Each refusal comes back alone and leaves Lr empty. "abc" reads as 0 and gets the zero message,
// and a negative ring count also gets it. Negative voltages and currents fail the range instead.
TEST(DervolaCalculation, RefusesInputsThatLeaveResultsUndefined) {
    Fixture fx;
    const auto refusal = [](const std::string& field) {
        return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
    };
    const auto range = [](const std::string& field, const char* low, const char* high) {
        return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть от " + low + " до " + high + ".";
    };
    const struct {
        void (*set)(GroupChokeFields&);
        std::string message;
    } cases[] = {
        {[](GroupChokeFields& f) { f.out[0].U = "0"; }, refusal("Выходное напряжение, В (выход 1)")},
        {[](GroupChokeFields& f) { f.out[2].U = "-12"; }, range("Выходное напряжение, В (выход 3)", "0.01", "100000")},
        {[](GroupChokeFields& f) { f.out[1].I = "0"; }, refusal("Номинальный выходной ток, А (выход 2)")},
        {[](GroupChokeFields& f) { f.out[3].I = "abc"; }, refusal("Номинальный выходной ток, А (выход 4)")},
        {[](GroupChokeFields& f) { f.out[0].Imin = "-0.4"; },
         range("Минимальный выходной ток, А (выход 1)", "0.0001", "10000")},
        {[](GroupChokeFields& f) { f.out[1].Ud = "-1"; }, range("Прямое падение на диодах, В (выход 2)", "0.01", "100000")},
        {[](GroupChokeFields& f) { f.out[2].diameter = ""; }, refusal("Диаметр провода, желаемый, мм (выход 3)")},
        {[](GroupChokeFields& f) { f.Uimp = ""; },
         refusal("Амплитуда импульса на вторичной обмотке трансформатора первого выхода, В")},
        {[](GroupChokeFields& f) { f.F = "-66"; }, refusal("Частота, кГц")},
        {[](GroupChokeFields& f) { f.J = "0"; }, refusal("Плотность тока, А/мм2")},
        {[](GroupChokeFields& f) { f.J = "1e6"; }, range("Плотность тока, А/мм2", "0.1", "100")},
        {[](GroupChokeFields& f) { f.ringCount = "-2"; }, refusal("Число колец в пакете")},
        {[](GroupChokeFields& f) { f.ringCount = "4"; },
         "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть от 1 до 3."},
        {[](GroupChokeFields& f) { f.Uimp = "12"; },
         "Расчеты прерваны.\nВыходное напряжение первого выхода должно быть меньше амплитуды импульса на вторичной "
         "обмотке трансформатора первого выхода."},
        {[](GroupChokeFields& f) { f.out[0].Imin = f.out[1].Imin = f.out[2].Imin = f.out[3].Imin = "0"; },
         "Расчеты прерваны.\nЗначение \"Минимальный выходной ток, А\" должно быть больше нуля хотя бы у одного "
         "выхода."},
    };
    for (const auto& c : cases) {
        GroupChokeFields f;
        c.set(f);
        EXPECT_EQ(calculateGroupChoke(f, kT106, fx.micrometals, fx.wires), std::vector<std::string>{c.message});
        EXPECT_EQ(f.Lr, "") << c.message;
    }
    // Outputs 2 to 4 at 0 V are simply not used: their other fields may hold anything.
    GroupChokeFields unused;
    // Output 1 is left alone. Lr is then 68.086 and output 2's turns label stays empty.
    for (int k = 1; k < 4; ++k) unused.out[k] = {"0", "", "-1", "garbage", "", 1};
    EXPECT_TRUE(calculateGroupChoke(unused, kT106, fx.micrometals, fx.wires).empty());
    EXPECT_EQ(unused.Lr, "68.086");  // the "only output 1" case of the independent working
    EXPECT_EQ(unused.res[1].turns, "");

    // Each ring field is checked in turn; the inner diameter must also be below the outer one.
    const struct {
        RingCore ring;
        const char* message;
    } rings[] = {
        {{0, 14.48, 11.1, 66.87, 61.04}, "Расчеты прерваны.\nЗначение \"Наружный диаметр, мм\" должно быть больше нуля."},
        {{26.92, 30, 11.1, 66.87, 61.04},
         "Расчеты прерваны.\nЗначение \"Внутрнний диамтр, мм\" должно быть больше нуля и меньше наружного диаметра."},
        {{26.92, 14.48, -1, 66.87, 61.04}, "Расчеты прерваны.\nЗначение \"Высота кольца, мм\" должно быть больше нуля."},
        {{26.92, 14.48, 11.1, 0, 61.04},
         "Расчеты прерваны.\nЗначение \"Площадь сечения сердечника, Ae\" должно быть больше нуля."},
        {{26.92, 14.48, 11.1, 66.87, 1e20},
         "Расчеты прерваны.\nЗначение \"Длина средней линии сердечника, le\" должно быть от 0.1 до 10000."},
    };
    for (const auto& r : rings) {
        GroupChokeFields f;
        EXPECT_EQ(calculateGroupChoke(f, r.ring, fx.micrometals, fx.wires), std::vector<std::string>{r.message});
    }
    GroupChokeFields f;
    // A named material with nothing loaded is refused for its missing mu_0, and an unnamed default
    // one for not being loaded. A wire table whose diz1 is 0 is refused as a wire-file error.
    suite::PowderMaterial noMu;
    noMu.name = "Sendust";
    EXPECT_EQ(calculateGroupChoke(f, kT106, noMu, fx.wires),
              std::vector<std::string>{"Расчеты прерваны.\nУ материала \"Sendust\" не задана начальная проницаемость (mu_0)."});
    EXPECT_EQ(calculateGroupChoke(f, kT106, suite::PowderMaterial{}, fx.wires),
              std::vector<std::string>{"Расчеты прерваны.\nМатериал кольца не загружен."});
    EXPECT_EQ(calculateGroupChoke(f, kT106, fx.micrometals, suite::WireTable::fromText("d1 = 0.5\r\ndiz1 = 0\r\n")),
              std::vector<std::string>{"Расчеты прерваны.\nВ файле Wire.txt неверные диаметры провода номер 1."});
}

namespace {
// A result text as the window may show it: empty, or a finite non-negative number of
// sensible length, turns perhaps with "x2".
bool sane(int id, const std::string& text) {
    // Unit labels must be empty or one of the two inductance units.
    if (id == kInductanceRatedUnit || id == kInductanceNoCurrentUnit) return text.empty() || text == "мкГн" || text == "мГн";
    if (text.empty()) return true;
    // Up to ten digits, then at most three decimals, then perhaps "x2"; no sign.
    std::string number = text;
    // The "x2" of a bipolar turns label is stripped before the digits are checked.
    if (number.size() > 2 && number.compare(number.size() - 2, 2, "x2") == 0) number.resize(number.size() - 2);
    const size_t point = number.find('.');
    const std::string whole = number.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
    const auto digits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
    // A point needs digits after it, so "5." fails. No sign is allowed, so "-0.000" fails as well.
    // The ten-digit cap rejects a huge value printed in full.
    return !whole.empty() && whole.size() <= 10 && digits(whole) && digits(fraction) && fraction.size() <= 3 &&
           (point == std::string::npos || !fraction.empty());
}

// Runs that got as far as the main winding's inductance.
int withResults = 0;

// Counts runs that produced Lr. The ring's own labels are skipped because they echo the ring as
// given.
void expectSane(const GroupChokeFields& f, const std::string& what) {
    if (!f.Lr.empty()) ++withResults;
    for (const auto& [id, text] : texts(f)) {
        if (id == kAe || id == kAn || id == kVe) continue;  // the ring's own data
        EXPECT_TRUE(sane(id, text)) << what << ": label " << id << " shows \"" << text << "\"";
    }
}
}  // namespace

// 18 texts × (4 single fields + 4 outputs × 5 columns × 2 modes) = 792 runs. 9 rings × 5 materials
// × 4 extremes add 180, making the 972 checked at the end.
TEST(DervolaCalculation, HostileInputsNeverShowNonsense) {
    Fixture fx;
    const char* const hostile[] = {"1e308", "-1e308", "0.000000000000000000000000000001", "1e-300", "-0", "0", "",
                                   "garbage", "nan", "inf", "99999999999999999999999", "1e5", "0x1A", " 12 V",
                                   "1,5e3", "-12", "3.3.3", "1e9999"};
    // Every input field of the window in turn.
    std::vector<std::pair<std::string, std::string GroupChokeFields::*>> singles = {
        {"Uimp", &GroupChokeFields::Uimp}, {"F", &GroupChokeFields::F}, {"J", &GroupChokeFields::J},
        {"stek", &GroupChokeFields::ringCount}};
    std::vector<std::pair<std::string, std::string OutputFields::*>> columns = {
        {"U", &OutputFields::U}, {"I", &OutputFields::I}, {"Imin", &OutputFields::Imin},
        {"Ud", &OutputFields::Ud}, {"d", &OutputFields::diameter}};
    int runs = 0;
    for (const char* text : hostile) {
        for (const auto& [name, member] : singles) {
            GroupChokeFields f;
            f.*member = text;
            calculateGroupChoke(f, kT106, fx.micrometals, fx.wires);
            expectSane(f, name + "=" + text);
            ++runs;
        }
        for (int k = 0; k < kOutputs; ++k) {
            for (const auto& [name, member] : columns) {
                // Mode 1 turns on both desired diameters and the bipolar output for the output
                // under test.
                for (int mode = 0; mode < 2; ++mode) {
                    GroupChokeFields f;
                    f.useDiameters = mode;
                    f.out[k].bipolar = mode;
                    f.out[k].*member = text;
                    calculateGroupChoke(f, kT106, fx.micrometals, fx.wires);
                    expectSane(f, name + std::to_string(k + 1) + "=" + text);
                    ++runs;
                }
            }
        }
    }
    // Absurd rings and materials, with the default inputs and with extreme ones.
    const double huge = 1e300, tiny = 1e-300;
    const RingCore rings[] = {
        {huge, huge / 2, huge, huge, huge}, {tiny, tiny / 2, tiny, tiny, tiny},     {1000, 999.99, 1000, 1e6, 0.1},
        {0.2, 0.1, 0.1, 0.01, 10000},       {26.92, 14.48, 11.1, 66.87, NAN},       {NAN, NAN, NAN, NAN, NAN},
        {26.92, 14.48, 11.1, -66.87, 61.04}, {1000, 0.1, 1000, 1e6, 0.1},           {26.92, 26.9, 0.1, 0.01, 10000},
    };
    // These cover an absurd initial permeability, a negative first loss coefficient, and a
    // material with no H and muH points.
    suite::PowderMaterial wild = fx.koolMu;
    wild.mui = 1e6;
    suite::PowderMaterial negativeLoss = fx.koolMu;
    negativeLoss.k = {-100, 2, 1.5, 0};
    suite::PowderMaterial noPoints = fx.micrometals;
    noPoints.H.clear(), noPoints.muH.clear();
    const suite::PowderMaterial* materials[] = {&fx.micrometals, &fx.koolMu, &wild, &negativeLoss, &noPoints};
    // which 0 keeps the defaults; 1 to 3 push frequency, voltages, currents, density and diameter
    // to the edges of their ranges.
    const auto extremes = [](GroupChokeFields& f, int which) {
        if (which == 1) f.F = "0.01", f.Uimp = "100000", f.out[0].U = "0.01", f.out[1].U = "100000";
        if (which == 2) f.F = "10000", f.J = "0.1", f.out[0].I = "10000", f.out[0].Imin = "0.0001";
        if (which == 3) f.out[0].Imin = "10000", f.out[1].U = "0.01", f.out[1].Ud = "0", f.useDiameters = 1,
                        f.out[0].diameter = "0.01";
    };
    for (const RingCore& ring : rings)
        for (const suite::PowderMaterial* m : materials)
            for (int which = 0; which < 4; ++which) {
                GroupChokeFields f;
                extremes(f, which);
                const auto messages = calculateGroupChoke(f, ring, *m, fx.wires);
                expectSane(f, "ring " + std::to_string(ring.OD) + " extremes " + std::to_string(which));
                // A message must not quote a non-finite number either.
                for (const std::string& message : messages) {
                    EXPECT_EQ(message.find("nan"), std::string::npos) << message;
                    EXPECT_EQ(message.find("inf"), std::string::npos) << message;
                }
                ++runs;
            }
    EXPECT_EQ(runs, 972);
    // Many of them are designs all the same (a number with trailing text, an output that
    // is not in use, an extreme that still makes a part).
    EXPECT_GT(withResults, 250);
}

// SUITE_DATA_DIR points to the shipped data folder, so this runs on the real wire table, material
// and catalogue instead of the fixture.
TEST(DervolaCalculation, DesignsWithTheShippedData) {
    const std::string data = std::string(SUITE_DATA_DIR) + "/";
    const suite::WireTable wires = suite::WireTable::fromText(suite::readUtf16File(data + "Wire.txt").text);
    suite::PowderMaterial material;
    ASSERT_TRUE(material.load(data + "Powder_Materials/", "-26 MicroMetals Yellow-White"));
    suite::CoreCatalogue catalogue;
    catalogue.setText(suite::readUtf16File(data + "Bases_Cores/PowderCores.txt").text);
    // Reads a key of the catalogue's T106 entry, and parseNumber turns any comma into a point
    // first.
    auto number = [&](const char* key) {
        std::string v = catalogue.value("T106 26.9/14.5/11.1", key);
        return suite::parseNumber(v);
    };
    GroupChokeFields f;
    const auto messages =
        calculateGroupChoke(f, RingCore{number("OD"), number("ID"), number("H"), number("Ae"), number("le")}, material, wires);
    // The shipped table has no 0.38 mm wire: outputs 3 and 4 are told of the 0.4 mm one.
    EXPECT_EQ(messages, std::vector<std::string>(
                            2, "Указанный желаемый диаметр 0.38 мм заменен на ближайший стандартный диаметр 0.4 мм"));
    // The T106 ring carries Micrometals' own Ae = 65.9 mm² and le = 64.9 mm:
    // AL0 = 75 × 4π/10 × 65.9 / 64.9 / 1000 = 0.0957 µH and L = 68.11 µH: √(L / AL0) = 26.7,
    // and the roll-off at the design field of some 300 A/m is below one per cent.
    const int turns = std::stoi(f.res[0].turns);
    EXPECT_GE(turns, 26);
    EXPECT_LE(turns, 27);
    EXPECT_FALSE(f.rise.empty());
}
