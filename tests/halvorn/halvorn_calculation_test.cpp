// The choke calculation against numbers worked out independently by
// tests/halvorn/reference_choke.py (same fixture, SI units, rounding half up).
#include "halvorn_calculation.h"

#include <gtest/gtest.h>

#include "support/halvorn_session.h"

using namespace halvorn;
using testing_support::kFixtureKoolMu125;
using testing_support::kFixtureWires;

namespace {

const RingCore kRing26{26.9, 14.7, 11.2, 65.4, 63.5};
const RingCore kRing10{10.2, 5.1, 4, 9.5, 23};

struct Fixture {
    suite::PowderMaterial material;
    suite::WireTable wires = suite::WireTable::fromText(kFixtureWires);
    Fixture() {
        material.name = "125u Kool Mu Magnetics";
        material.loadText(kFixtureKoolMu125);
    }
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
    f.Uoff = "30";
    EXPECT_NE(calculateChoke(f, kRing26, fx.material, fx.wires)[0].find("должно быть меньше амплитуды"), std::string::npos);
}
