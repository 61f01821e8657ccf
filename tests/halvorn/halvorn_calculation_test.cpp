// The choke calculation against numbers worked out independently by
// tests/halvorn/reference_choke.py (same fixture, SI units, rounding half up).
#include "halvorn_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "support/fixture_materials.h"
#include "support/halvorn_session.h"

using namespace halvorn;
using testing_support::fixturePowderMaterial;
using testing_support::fixtureWireTable;
using testing_support::kFixtureKoolMu125;
using testing_support::kFixtureWires;

namespace {

const RingCore kRing26{26.9, 14.7, 11.2, 65.4, 63.5};
const RingCore kRing10{10.2, 5.1, 4, 9.5, 23};

struct Fixture {
    suite::PowderMaterial material = fixturePowderMaterial("125u Kool Mu Magnetics", kFixtureKoolMu125);
    suite::WireTable wires = fixtureWireTable();
};

struct Expected {
    const char *Lr, *L0, *Ldesign, *AL, *mu, *Bpk, *Bac, *N, *wire, *strands, *layers, *fill, *Jmax, *length, *R,
        *RUnit, *coreLoss, *copperLoss, *totalLoss, *rise, *Ipk, *ripple, *Imin, *Ae, *An, *Ve, *hint;
};

struct Case {
    const char* name;
    void (*set)(ChokeFields&);
    RingCore ring;
    Expected e;
    std::vector<std::string> messages;
};

const char* const kDiscontinuous =
    "При заданном номинальном выходном токе получился разрывной ток в дросселе.\n"
    "Номинальный выходной ток будет установлен в граничный режим.";
const char* const kFill =
    "Коэффициент заполнения окна больше 0,4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";

const Case kCases[] = {
    {"defaults: 24 V pulses, 12 V out, 100 kHz, 20 µH, 10 A", [](ChokeFields&) {}, kRing26,
     {"20.496", "27.341", "", "121.3", "93.7", "0.325", "0.035", "13", "1.5", "1", "0.591", "0.135", "5.679", "0.544",
      "6.098", "мОм", "0.517", "0.614", "1.131", "26", "11.464", "2.927", "1.464", "65.40", "169.7", "4.15",
      "Число витков по слоям:\n1. 13"},
     {}},
    {"minimum-current mode: L = 60 V·µs / 2 A = 30 µH",
     [](ChokeFields& f) { f.useMinCurrent = 1; }, kRing26,
     {"23.323", "31.709", "31.709", "119.0", "91.9", "0.341", "0.033", "14", "1.5", "1", "0.636", "0.146", "5.674",
      "0.586", "6.551", "мОм", "0.446", "0.659", "1.105", "25", "11.286", "2.573", "1", "65.40", "169.7", "4.15",
      "Число витков по слоям:\n1. 14"},
     {}},
    {"other use, 20 V on and 30 V off",
     [](ChokeFields& f) {
         f.use = 1, f.Uon = "20", f.Uoff = "30", f.L = "50", f.Irated = "3";
     },
     kRing26,
     {"52.417", "52.417", "", "161.8", "125.0", "0.180", "0.051", "18", "0.8", "1", "0.409", "0.053", "6.111", "0.693",
      "27.861", "мОм", "1.079", "0.263", "1.342", "31", "4.145", "2.289", "1.145", "65.40", "169.7", "4.15",
      "Число витков по слоям:\n1. 18"},
     {}},
    {"a stack of three rings", [](ChokeFields& f) { f.ringCount = "3", f.L = "100", f.Irated = "5"; }, kRing26,
     {"105.445", "124.247", "", "411.9", "106.1", "0.201", "0.010", "16", "1", "1", "0.485", "0.074", "6.370", "1.350",
      "32.434", "мОм", "0.114", "0.812", "0.925", "13", "5.285", "0.569", "0.285", "196.20", "169.7", "12.46",
      "Число витков по слоям:\n1. 16"},
     {}},
    {"desired diameter 0,51 mm becomes 0.53 mm, eleven strands",
     [](ChokeFields& f) { f.useDiameter = 1, f.diameter = "0,510", f.J = "4"; }, kRing26,
     {"20.496", "27.341", "", "121.3", "93.7", "0.325", "0.035", "13", "0.53", "11", "2.340", "0.186", "4.135", "0.498",
      "3.990", "мОм", "0.517", "0.402", "0.919", "21", "11.464", "2.927", "1.464", "65.40", "169.7", "4.15",
      "Число витков по слоям:\n1. 66\n2. 59\n3. 18"},
     {"Указанный желаемый диаметр 0.51 мм заменен на ближайший стандартный диаметр 0.53 мм"}},
    {"pure DC: 12 V out of 12 V pulses, no ripple and no core loss",
     [](ChokeFields& f) { f.Uon = "12"; }, kRing26,
     {"20.496", "27.341", "", "121.3", "93.7", "0.290", "0.000", "13", "1.5", "1", "0.591", "0.135", "5.659", "0.544",
      "5.848", "мОм", "0.000", "0.585", "0.585", "15", "10.000", "0.000", "0.001", "65.40", "169.7", "4.15",
      "Число витков по слоям:\n1. 13"},
     {}},
    {"discontinuous at rated load", [](ChokeFields& f) { f.L = "3", f.Irated = "1"; }, kRing26,
     {"4.044", "4.044", "", "161.8", "125.0", "0.104", "0.092", "5", "0.9", "1", "0.128", "0.019", "6.913", "0.195",
      "7.145", "мОм", "3.495", "0.138", "3.634", "73", "8.417", "14.835", "7.418", "65.40", "169.7", "4.15",
      "Число витков по слоям:\n1. 5"},
     {kDiscontinuous}},
    {"fill factor above 0.4 on a small ring", [](ChokeFields& f) { f.L = "40", f.Irated = "2"; }, kRing10,
     {"41.144", "58.393", "", "45.7", "88.1", "0.455", "0.105", "30", "0.63", "1", "2.750", "0.458", "6.557", "0.517",
      "35.385", "мОм", "0.242", "0.148", "0.390", "46", "2.729", "1.458", "0.730", "9.50", "20.4", "0.22",
      "Число витков по слоям:\n1. 17\n2. 10\n3. 3"},
     {kFill}},
};

}  // namespace

TEST(HalvornCalculation, MatchesTheIndependentWorking) {
    Fixture fx;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ChokeFields f;
        c.set(f);
        const std::string ratedBefore = f.Irated;
        EXPECT_EQ(calculateChoke(f, c.ring, fx.material, fx.wires), c.messages);
        const Expected& e = c.e;
        EXPECT_EQ(f.Lr, e.Lr);
        EXPECT_EQ(f.LrUnit, "мкГн");
        EXPECT_EQ(f.L0, e.L0);
        EXPECT_EQ(f.Ldesign, e.Ldesign);
        EXPECT_EQ(f.LdesignLabel, *e.Ldesign ? "Индуктивность дросселя на минимальном токе" : "");
        EXPECT_EQ(f.AL, e.AL);
        EXPECT_EQ(f.mu, e.mu);
        EXPECT_EQ(f.Bpk, e.Bpk);
        EXPECT_EQ(f.Bac, e.Bac);
        EXPECT_EQ(f.N, e.N);
        EXPECT_EQ(f.wire, e.wire);
        EXPECT_EQ(f.strands, e.strands);
        EXPECT_EQ(f.layers, e.layers);
        EXPECT_EQ(f.fill, e.fill);
        EXPECT_EQ(f.Jmax, e.Jmax);
        EXPECT_EQ(f.length, e.length);
        EXPECT_EQ(f.R, e.R);
        EXPECT_EQ(f.RUnit, e.RUnit);
        EXPECT_EQ(f.coreLoss, e.coreLoss);
        EXPECT_EQ(f.copperLoss, e.copperLoss);
        EXPECT_EQ(f.totalLoss, e.totalLoss);
        EXPECT_EQ(f.rise, e.rise);
        EXPECT_EQ(f.Ipk, e.Ipk);
        EXPECT_EQ(f.ripple, e.ripple);
        EXPECT_EQ(f.Imin, e.Imin);
        EXPECT_EQ(f.Ae, e.Ae);
        EXPECT_EQ(f.An, e.An);
        EXPECT_EQ(f.Ve, e.Ve);
        EXPECT_EQ(f.layersHint, e.hint);
        // Only a discontinuous current moves the rated current to the boundary.
        EXPECT_EQ(f.Irated, c.messages.size() && c.messages[0] == kDiscontinuous ? e.Imin : ratedBefore);
    }
}

TEST(HalvornCalculation, StopsWhenTheWireDoesNotFit) {
    Fixture fx;
    ChokeFields f;
    f.L = "20", f.Irated = "3";
    const auto messages = calculateChoke(f, kRing10, fx.material, fx.wires);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
              "   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.");
    // 22 turns of 0.8 mm wire where the hole takes 20 passes.
    EXPECT_EQ(f.N, "22");
    EXPECT_EQ(f.wire, "0.8");
    EXPECT_EQ(f.strands, "1");
    EXPECT_EQ(f.Jmax, "6.178");
    EXPECT_EQ(f.fill, "0.541");
    EXPECT_EQ(f.layers, "");
    EXPECT_EQ(f.Lr, "");
    EXPECT_EQ(f.rise, "");
}

TEST(HalvornCalculation, StopsWhenTheFieldIsTooLarge) {
    Fixture fx;
    ChokeFields f;
    f.L = "200", f.Irated = "100", f.N = "old";
    const auto messages = calculateChoke(f, kRing26, fx.material, fx.wires);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
              "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.");
    EXPECT_EQ(f.N, "");
    EXPECT_EQ(f.Ae, "65.40");  // the core fields show the stack all the same
}

TEST(HalvornCalculation, FieldsItCorrects) {
    Fixture fx;
    ChokeFields f;
    f.ringCount = "0", f.Imin = "0", f.F = "1e2", f.diameter = "5,000";
    calculateChoke(f, kRing26, fx.material, fx.wires);
    EXPECT_EQ(f.ringCount, "1");
    EXPECT_EQ(f.F, "1e2");
    // Above the largest wire the desired diameter becomes the largest one, without a message.
    EXPECT_EQ(f.diameter, "2");
    EXPECT_EQ(f.Lr, "20.496");
}

TEST(HalvornCalculation, RefusesInputsThatLeaveResultsUndefined) {
    Fixture fx;
    const struct {
        void (*set)(ChokeFields&);
        const char* field;
    } cases[] = {
        {[](ChokeFields& f) { f.F = "0"; }, "Частота"},
        {[](ChokeFields& f) { f.L = "-1"; }, "Индуктивность  дросселя"},
        {[](ChokeFields& f) { f.Irated = "abc"; }, "Номинальный выходной ток"},
        {[](ChokeFields& f) { f.J = ""; }, "Плотность тока"},
        {[](ChokeFields& f) { f.Uon = "0"; }, "Амплитуда импульса перед дросселем"},
        {[](ChokeFields& f) { f.use = 1, f.Uoff = "0"; }, "Напряжение на дросселе, ключ выключен"},
        {[](ChokeFields& f) { f.useMinCurrent = 1, f.Imin = "-1"; }, "Минимальный выходной ток"},
    };
    for (const auto& c : cases) {
        ChokeFields f;
        f.Lr = "stale";
        c.set(f);
        const auto messages = calculateChoke(f, kRing26, fx.material, fx.wires);
        ASSERT_EQ(messages.size(), 1u) << c.field;
        EXPECT_EQ(messages[0], std::string("Расчеты прерваны.\nЗначение \"") + c.field + "\" должно быть больше нуля.");
        EXPECT_EQ(f.Lr, "") << c.field;
    }
    ChokeFields f;
    EXPECT_EQ(calculateChoke(f, RingCore{26.9, 14.7, 11.2, 0, 63.5}, fx.material, fx.wires)[0],
              "Расчеты прерваны.\nЗначение \"Площадь сечения сердечника, Ae\" должно быть больше нуля.");
    // A refused run still shows the window and volume of the ring that is loaded, never the
    // previous ring's; a refused ring count shows one ring.
    ChokeFields shown;
    calculateChoke(shown, kRing26, fx.material, fx.wires);
    shown.F = "0";
    ASSERT_EQ(calculateChoke(shown, kRing10, fx.material, fx.wires).size(), 1u);
    EXPECT_EQ(shown.Ae, "9.50");
    EXPECT_EQ(shown.An, "20.4");  // π/4 · 5.1²
    EXPECT_EQ(shown.Ve, "0.22");  // 9.5 · 23 / 1000
    shown.F = "100", shown.ringCount = "12";
    calculateChoke(shown, kRing26, fx.material, fx.wires);
    EXPECT_EQ(shown.Ae, "65.40");
    EXPECT_EQ(shown.An, "169.7");
    // Above the pulse amplitude; equal to it only where L would come from the zero ripple.
    for (auto [uoff, minCurrent] : {std::pair{"30", 0}, std::pair{"24.001", 0}, std::pair{"24", 1}}) {
        ChokeFields g;
        g.Uoff = uoff, g.useMinCurrent = minCurrent;
        const auto messages = calculateChoke(g, kRing26, fx.material, fx.wires);
        ASSERT_EQ(messages.size(), 1u) << uoff;
        EXPECT_NE(messages[0].find("должно быть меньше амплитуды"), std::string::npos) << uoff;
    }
}

namespace {

// A material whose permeability stays `fraction` of µi up to the end of the tables.
std::string flatMaterial(const std::string& mui, const std::string& fraction) {
    return "mu_0 = " + mui + "\r\nH0 = 0\r\nmu_H0 = " + fraction + "\r\nH1 = 80000\r\nmu_H1 = " + fraction +
           "\r\nk0 = 100\r\nk1 = 2\r\nk2 = 1.5\r\n";
}

suite::PowderMaterial powder(const std::string& text, const std::string& name = "125u Kool Mu Magnetics") {
    suite::PowderMaterial m;
    m.name = name;
    m.loadText(text);
    return m;
}

// Fixture wires with a 10 µm wire in front.
const char* const kWiresWithAThread =
    "d1\t= 0.01\r\ndiz1\t= 0.015\r\nd2\t= 0.5\r\ndiz2\t= 0.55\r\nd3\t= 2\r\ndiz3\t= 2.08\r\n";

std::string refused(const std::string& field, const std::string& low, const std::string& high) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть от " + low + " до " + high + ".";
}
std::string notPositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

}  // namespace

TEST(HalvornCalculation, RefusesValuesOutsideWhatARealChokeHas) {
    Fixture fx;
    const struct {
        const char* name;
        void (*set)(ChokeFields&);
        RingCore ring;
        std::string material;  // "" for the fixture's
        std::string wires;     // "" for the fixture's
        std::string message;
    } cases[] = {
        {"huge L", [](ChokeFields& f) { f.L = "1e308"; }, kRing26, "", "",
         refused("Индуктивность  дросселя", "0.001", "10000000")},
        {"rated current", [](ChokeFields& f) { f.Irated = "20000"; }, kRing26, "", "",
         refused("Номинальный выходной ток", "0.0001", "10000")},
        {"minimum current", [](ChokeFields& f) { f.useMinCurrent = 1, f.Imin = "0.00001"; }, kRing26, "", "",
         refused("Минимальный выходной ток", "0.0001", "10000")},
        {"pulse amplitude", [](ChokeFields& f) { f.Uon = "1e6"; }, kRing26, "", "",
         refused("Амплитуда импульса перед дросселем", "0.01", "100000")},
        {"voltage with the switch off", [](ChokeFields& f) { f.use = 1, f.Uoff = "0,001"; }, kRing26, "", "",
         refused("Напряжение на дросселе, ключ выключен", "0.01", "100000")},
        {"frequency", [](ChokeFields& f) { f.F = "1e12"; }, kRing26, "", "", refused("Частота", "0.01", "10000")},
        {"current density", [](ChokeFields& f) { f.J = "0.01"; }, kRing26, "", "",
         refused("Плотность тока", "0.1", "100")},
        {"ten rings", [](ChokeFields& f) { f.ringCount = "10"; }, kRing26, "", "",
         refused("Число колец в пакете", "1", "9")},
        {"a ring count beyond int", [](ChokeFields& f) { f.ringCount = "4294967297"; }, kRing26, "", "",
         refused("Число колец в пакете", "1", "9")},
        {"outer diameter of a user record", [](ChokeFields&) {}, RingCore{2e300, 14.7, 11.2, 65.4, 63.5}, "", "",
         refused("Наружный диаметр, мм", "0.1", "1000")},
        {"inner diameter", [](ChokeFields&) {}, RingCore{26.9, 0.05, 11.2, 65.4, 63.5}, "", "",
         refused("Внутрнний диаметр, мм", "0.1", "1000")},
        {"height", [](ChokeFields&) {}, RingCore{26.9, 14.7, 5000, 65.4, 63.5}, "", "",
         refused("Высота кольца, мм", "0.1", "1000")},
        {"cross-section", [](ChokeFields&) {}, RingCore{26.9, 14.7, 11.2, 1e7, 63.5}, "", "",
         refused("Площадь сечения сердечника, Ae", "0.01", "1000000")},
        {"path length of an added core", [](ChokeFields&) {}, RingCore{26.9, 14.7, 11.2, 65.4, 1e300}, "", "",
         refused("Длина средней линии сердечника, le", "0.1", "10000")},
        {"material permeability", [](ChokeFields&) {}, kRing26, flatMaterial("1e7", "1"), "",
         "Расчеты прерваны.\nНачальная проницаемость материала \"125u Kool Mu Magnetics\" (mu_0) должна быть от 1 до "
         "1000000."},
        {"a wire table with a wire of 1e-300 mm", [](ChokeFields&) {}, kRing26, "",
         "d1\t= 1e-300\r\ndiz1\t= 0.015\r\nd2\t= 1\r\ndiz2\t= 1.08\r\n",
         "Расчеты прерваны.\nДиаметры проводов в файле \"Wire.txt\" должны быть от 0.01 до 10 мм."},
        {"a wire table without wires", [](ChokeFields&) {}, kRing26, "", "garbage",
         "Расчеты прерваны.\nВ файле \"Wire.txt\" нет ни одного провода."},
        // The order of the checks: a value that is not positive keeps its message, and the
        // fields are checked in the order they always were.
        {"negative L before a frequency out of range", [](ChokeFields& f) { f.L = "-1e308", f.F = "1e12"; }, kRing26,
         "", "", notPositive("Индуктивность  дросселя")},
        {"frequency before current density", [](ChokeFields& f) { f.F = "1e12", f.J = "0"; }, kRing26, "", "",
         refused("Частота", "0.01", "10000")},
        // 0.000…001 with 400 zeros lies below the smallest double.
        {"a current density that parses to zero", [](ChokeFields& f) { f.J = "0." + std::string(400, '0') + "1"; },
         kRing26, "", "", notPositive("Плотность тока")},
        {"inner diameter above the outer one", [](ChokeFields&) {}, RingCore{26.9, 30, 11.2, 65.4, 63.5}, "", "",
         "Расчеты прерваны.\nЗначение \"Внутрнний диаметр, мм\" должно быть больше нуля и меньше наружного диаметра."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChokeFields f;
        f.Lr = f.N = "stale";
        c.set(f);
        const suite::PowderMaterial material = c.material.empty() ? fx.material : powder(c.material);
        const suite::WireTable wires = c.wires.empty() ? fx.wires : suite::WireTable::fromText(c.wires);
        EXPECT_EQ(calculateChoke(f, c.ring, material, wires), std::vector<std::string>{c.message});
        EXPECT_EQ(f.Lr, "");
        EXPECT_EQ(f.N, "");
    }
}

TEST(HalvornCalculation, RefusesCountsBeyondWhatAWindingHas) {
    Fixture fx;
    const suite::WireTable thread = suite::WireTable::fromText(kWiresWithAThread);
    const struct {
        const char* name;
        void (*set)(ChokeFields&);
        RingCore ring;
        std::string material;
        const char* message;
        const char *N, *strands;
    } cases[] = {
        // AL = µ0 × 1 × 0.001 × 0.01 mm² / 10 m = 1.2566e-12 µH: 10 H take
        // √(1e7 / 1.2566e-12) = 2.8e9 turns, at 2.8e4 A/m with 0.1 mA.
        {"10 H at 0.1 mA on a core of tiny AL",
         [](ChokeFields& f) { f.L = "1e7", f.Irated = "0.0001"; }, RingCore{26.9, 14.7, 11.2, 0.01, 10000},
         flatMaterial("1", "0.001"),
         "Число витков дросселя получается слишком велико.\nРасчеты прерваны.\n"
         "Уменьшите индуктивность или выберите сердечник большего размера.",
         "", ""},
        // One turn (AL = 0.126 µH); 10 kA at 0.1 A/mm² need 1e5 mm², 1.27e9 strands of 10 µm.
        {"10 kA in strands of 10 µm",
         [](ChokeFields& f) { f.L = "0.001", f.Irated = "10000", f.J = "0.1", f.useDiameter = 1, f.diameter = "0.01"; },
         RingCore{26.9, 14.7, 11.2, 1e6, 10000}, flatMaterial("1", "1"),
         "Число проводов в обмотке получается слишком велико.\nРасчеты прерваны.\n"
         "Увеличьте плотность тока или выберите провод большего диаметра.",
         "", ""},
        // AL = 1.2566e-9 µH: 0.2 µH take ⌈√(0.2 / 1.2566e-9)⌉ = 12616 turns; 1 A at 0.12 A/mm²
        // needs 8.33 mm², 106103 strands of 10 µm: 1.34e9 passes.
        {"12616 turns of 106103 strands",
         [](ChokeFields& f) {
             f.L = "0.2", f.Irated = "1", f.Uon = "0.02", f.Uoff = "0.01", f.F = "10000", f.J = "0.12";
             f.useDiameter = 1, f.diameter = "0.01";
         },
         RingCore{26.9, 14.7, 11.2, 0.01, 10000}, flatMaterial("1", "1"),
         "Число проходов провода через окно магнитопровода получается слишком велико.\nРасчеты прерваны.\n"
         "Увеличьте плотность тока или выберите сердечник большего размера.",
         "12616", "106103"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChokeFields f;
        c.set(f);
        EXPECT_EQ(calculateChoke(f, c.ring, powder(c.material), thread), std::vector<std::string>{c.message});
        EXPECT_EQ(f.N, c.N);
        EXPECT_EQ(f.strands, c.strands);
        EXPECT_EQ(f.layers, "");
        EXPECT_EQ(f.Lr, "");
    }
}

TEST(HalvornCalculation, RefusesResultsNoChokeHas) {
    Fixture fx;
    const char* const kOutOfRange =
        "Расчеты прерваны.\nРезультаты расчета выходят за разумные пределы.\n"
        "Проверьте исходные данные, данные сердечника и файл материала.";
    const struct {
        const char* name;
        std::string material;
    } cases[] = {
        // One turn of 1e300 × 0.16 µH: an inductance of some 1e296 mH.
        {"a roll-off fraction of 1e300", flatMaterial("125", "1e300")},
        // 0.035^(−1e300) mW/cm³: the largest double, some 1e305 W in the core.
        {"a loss exponent of -1e300", "mu_0 = 125\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 40000\r\nmu_H1 = 1\r\n"
                                      "k0 = 100\r\nk1 = -1e300\r\nk2 = 1.5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChokeFields f;
        EXPECT_EQ(calculateChoke(f, kRing26, powder(c.material), fx.wires), std::vector<std::string>{kOutOfRange});
        for (const std::string* text : {&f.Lr, &f.L0, &f.N, &f.wire, &f.strands, &f.layers, &f.coreLoss, &f.rise})
            EXPECT_EQ(*text, "");
        EXPECT_EQ(f.Imin, "1");  // the boundary current of a refused result is not written
    }
}

namespace {

// What any text the calculation shows must be: empty, or a plain non-negative number
// ("12", "0.135") of at most 12 digits before the point. No result of a choke is negative.
::testing::AssertionResult showable(const std::string& text) {
    if (text.empty()) return ::testing::AssertionSuccess();
    size_t digitsBeforePoint = 0, points = 0;
    for (char ch : text) {
        if (ch == '.') {
            ++points;
        } else if (ch < '0' || ch > '9') {
            return ::testing::AssertionFailure() << "\"" << text << "\" is not a plain number";
        } else if (points == 0) {
            ++digitsBeforePoint;
        }
    }
    if (points > 1 || digitsBeforePoint == 0 || digitsBeforePoint > 12)
        return ::testing::AssertionFailure() << "\"" << text << "\" is no result";
    return ::testing::AssertionSuccess();
}

// Every result text, the core fields the calculation writes and any current field it
// rewrote; and a calculation that shows no result says why.
void expectSoundTexts(const ChokeFields& before, const ChokeFields& f, const std::vector<std::string>& messages) {
    for (const std::string* text :
         {&f.Lr, &f.L0, &f.Ldesign, &f.AL, &f.mu, &f.Bpk, &f.Bac, &f.N, &f.wire, &f.strands, &f.layers, &f.fill,
          &f.Jmax, &f.length, &f.R, &f.coreLoss, &f.copperLoss, &f.totalLoss, &f.rise, &f.Ipk, &f.ripple, &f.Ae, &f.An,
          &f.Ve})
        EXPECT_TRUE(showable(*text));
    // A parsed field shows points for commas; beyond that only computed texts are written.
    const auto rewritten = [](std::string typed, const std::string& now) {
        for (char& ch : typed)
            if (ch == ',') ch = '.';
        return now != typed;
    };
    if (rewritten(before.Imin, f.Imin)) {
        EXPECT_TRUE(showable(f.Imin));
    }
    if (rewritten(before.Irated, f.Irated)) {
        EXPECT_TRUE(showable(f.Irated));
    }
    if (f.Lr.empty()) {
        EXPECT_FALSE(messages.empty());
    }
    if (!f.Lr.empty()) {
        EXPECT_FALSE(f.rise.empty());
        EXPECT_NE(f.N, "0");
        EXPECT_NE(f.strands, "0");
    }
    for (size_t line = f.layersHint.find('\n'); line != std::string::npos; line = f.layersHint.find('\n', line + 1))
        EXPECT_NE(f.layersHint[f.layersHint.find(". ", line) + 2], '-') << f.layersHint;
}

}  // namespace

TEST(HalvornCalculation, NoHostileFieldTextGivesAnOddResult) {
    Fixture fx;
    const std::string texts[] = {"1e308",  "-1e308", "0." + std::string(400, '0') + "1", "1e-320", "-0",
                                 "",       "abc",    "nan",    "NaN",   "inf",    "-inf",   "1e999",
                                 std::string(400, '9'), "4294967297", "-2147483649", "0x1p10", "1,5e3",
                                 "   7",   "0.00001", "99999", "10000", "0.0001", "1e-5"};
    std::string ChokeFields::* const fields[] = {&ChokeFields::L,  &ChokeFields::Uon,      &ChokeFields::Uoff,
                                                 &ChokeFields::Irated, &ChokeFields::Imin, &ChokeFields::F,
                                                 &ChokeFields::J,  &ChokeFields::diameter, &ChokeFields::ringCount};
    for (int mode = 0; mode < 8; ++mode)
        for (std::string ChokeFields::* field : fields)
            for (const std::string& text : texts) {
                SCOPED_TRACE(testing::Message() << "mode " << mode << " text \"" << text.substr(0, 20) << "\"");
                ChokeFields f;
                f.use = mode & 1, f.useMinCurrent = (mode >> 1) & 1, f.useDiameter = (mode >> 2) & 1;
                f.*field = text;
                const ChokeFields before = f;
                const auto messages = calculateChoke(f, kRing26, fx.material, fx.wires);
                expectSoundTexts(before, f, messages);
            }
}

TEST(HalvornCalculation, NoHostileCoreMaterialOrWireTableGivesAnOddResult) {
    Fixture fx;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const double tiny = std::numeric_limits<double>::denorm_min(), huge = std::numeric_limits<double>::max();
    const RingCore rings[] = {
        kRing26, kRing10, {2e300, 1e300, 10, 65.4, 63.5}, {26.9, 14.7, 11.2, 65.4, 1e300}, {inf, inf, inf, inf, inf},
        {nan, nan, nan, nan, nan}, {huge, huge, huge, huge, huge}, {tiny, tiny, tiny, tiny, tiny},
        {26.9, 14.7, 11.2, 1e6, 0.1},     // in range, but an AL of 1e11 µH per turn²
        {26.9, 14.7, 11.2, 0.01, 10000},  // and one of 1e-9
        {1000, 999.9, 1000, 1e6, 10000}, {0.2, 0.1, 0.1, 0.01, 0.1}, {1000, 0.1, 0.1, 0.01, 0.1},
    };
    const std::pair<std::string, std::string> materials[] = {
        {"125u Kool Mu Magnetics", kFixtureKoolMu125},
        {"125u Kool Mu Magnetics", flatMaterial("1", "1e-300")},
        {"125u Kool Mu Magnetics", flatMaterial("1000000", "1e300")},
        {"125u Kool Mu Magnetics", flatMaterial("-5", "1")},
        {"125u Kool Mu Magnetics", flatMaterial("0.5", "1")},
        {"125u Kool Mu Magnetics", "mu_0 = 125\r\nH0 = 0\r\nmu_H0 = 1e-300\r\nH1 = 1000\r\nmu_H1 = 1e300\r\n"
                                   "H2 = 80000\r\nmu_H2 = 1e-300\r\nk0 = -1e308\r\nk1 = -1e300\r\nk2 = 1e300\r\n"},
        {"-26 MicroMetals", "mu_0 = 75\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 80000\r\nmu_H1 = 0.5\r\nk0 = 1e-320\r\n"
                            "k1 = -1e308\r\nk2 = 1e308\r\nk3 = 1e308\r\n"},
        {"125u Kool Mu Magnetics", "mu_0 = 125\r\n"},  // no points
    };
    const std::string wireTables[] = {
        kFixtureWires, kWiresWithAThread, "d1\t= 0.01\r\ndiz1\t= 0.01\r\n", "d1\t= 10\r\ndiz1\t= 10\r\n",
        "d1\t= 1e-300\r\ndiz1\t= 1e-300\r\n", "d1\t= 1e308\r\ndiz1\t= 1e308\r\n", "d1\t= -1\r\ndiz1\t= 1\r\n", "",
    };
    void (*const settings[])(ChokeFields&) = {
        [](ChokeFields&) {},
        [](ChokeFields& f) { f.useMinCurrent = 1, f.Imin = "0.0001"; },
        [](ChokeFields& f) { f.use = 1, f.L = "10000000", f.Irated = "0.0001", f.F = "0.01"; },
        [](ChokeFields& f) { f.L = "0.001", f.Irated = "10000", f.J = "0.1", f.F = "10000"; },
        [](ChokeFields& f) { f.J = "100", f.Irated = "0.0001", f.ringCount = "9"; },
        [](ChokeFields& f) { f.useDiameter = 1, f.diameter = "0.01", f.J = "0.1", f.Uon = "100000", f.Uoff = "0.01"; },
    };
    const auto run = [&](const RingCore& ring, const suite::PowderMaterial& material, const suite::WireTable& wires) {
        for (auto set : settings) {
            ChokeFields f;
            set(f);
            const ChokeFields before = f;
            const auto messages = calculateChoke(f, ring, material, wires);
            expectSoundTexts(before, f, messages);
        }
    };
    for (const RingCore& ring : rings) {
        SCOPED_TRACE(testing::Message() << "ring " << ring.OD << " " << ring.ID << " " << ring.H << " " << ring.Ae
                                        << " " << ring.le);
        run(ring, fx.material, fx.wires);
    }
    for (const auto& [name, text] : materials) {
        SCOPED_TRACE(text);
        for (const RingCore& ring : {kRing26, RingCore{1000, 999.9, 1000, 1e6, 10000}})
            run(ring, powder(text, name), fx.wires);
    }
    for (const std::string& text : wireTables) {
        SCOPED_TRACE(text);
        for (const RingCore& ring : {kRing26, RingCore{1000, 999.9, 1000, 1e6, 10000}, RingCore{1000, 0.1, 0.1, 0.01, 0.1}})
            run(ring, fx.material, suite::WireTable::fromText(text));
    }
}
