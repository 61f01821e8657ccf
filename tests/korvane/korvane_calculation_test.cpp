// Korvane's flyback design against numbers worked out independently by
// tests/korvane/reference_flyback.py (same fixture; a ferrite whose loss table is an exact
// power law, so every table lookup has a closed form there).
#include "korvane_calculation.h"

#include <gtest/gtest.h>

#include "support/fixture_data.h"

using namespace korvane;

namespace {

const FerriteCore kE25{52, 87, 57.5, 1800, 0, 0};

struct Fixture {
    suite::FerriteMaterial material;
    suite::WireTable wires = suite::WireTable::fromText(testing_support::kFixtureWires);
    Fixture() {
        material.name = "Power law";
        material.loadText(testing_support::kPowerLawFerrite);
    }
};

struct Secondary {
    const char *turns, *wire, *Uout, *Urev, *Ic, *J, *hint;
};

struct Case {
    const char* name;
    void (*set)(FlybackFields&);
    FerriteCore core;
    // AL, µe, required, Bpk, Blim, core loss, fill, L, unit, N1, wire, J1, Ur', spike, Ipk, Rsense, C
    std::array<const char*, 17> main;
    std::array<const char*, 3> D, k, Iavg, currentHints;
    std::vector<Secondary> secondaries;
    std::array<const char*, 4> hints;  // skin depth, minimum turns, inductance limit, AC flux ("" not checked)
    const char* Usat;
    bool adjusted;
};

const Case kCases[] = {
    {"defaults: E 25/13/7, gap 0,25 mm, 200…350 V DC, 12 V 2 A and 14 V 0,02 A",
     [](FlybackFields&) {}, kE25,
     {"263", "231.5", "0.22", "0.238", "(не более 0.261 T)", "0.471", "0.091", "884.979", "мкГн", "58",
      "витков, провод 0.3 x 1", "3.977", "123.7", "126.3", "0.811", "0.815", "63"},
     {"0.361", "0.247", "0.205"}, {"0.00", "0.00", "0.00"}, {"0.146", "0.100", "0.083"},
     {"Действующий ток 0.281 A", "Действующий ток 0.233 A", "Действующий ток 0.212 A"},
     {{"6", "0.4 x 5", "12.00 В", "48 В", "2.084 А", "4.598", "Действующий ток 2.889 A"},
       {"7", "0.1 x 1", "14.13 В", "56 В", "0.021 А", "3.678", "Действующий ток 0.029 A"}},
     {"Диаметр провода по скин-эффекту 0.417 мм", "Минимальное число витков первичной обмотки 57",
      "Индуктивность первичной обмотки должна быть не более 1.003мГн",
      "Амплитуда переменной составляющей индукции 0.119 T"},
     "1.216", false},
    {"AL mode: 300 nH is above the required 298 and is lowered", [](FlybackFields& f) { f.alMode = 1, f.gapOrAl = "300"; },
     kE25,
     {"298", "262.2", "298", "0.253", "(не более 0.261 T)", "0.553", "0.091", "1.002", "мГн", "58",
      "витков, провод 0.3 x 1", "3.854", "123.7", "126.3", "0.762", "0.923", "63"},
     {"0.384", "0.263", "0.218"}, {"0.10", "0.00", "0.00"}, {"0.146", "0.100", "0.083"},
     {"Действующий ток 0.272 A", "Действующий ток 0.226 A", "Действующий ток 0.205 A"},
     {{"6", "0.4 x 5", "12.00 В", "48 В", "2.155 А", "4.679", "Действующий ток 2.940 A"},
       {"7", "0.1 x 1", "14.13 В", "56 В", "0.022 А", "3.743", "Действующий ток 0.029 A"}},
     {"Диаметр провода по скин-эффекту 0.417 мм", "Минимальное число витков первичной обмотки 57",
      "Индуктивность первичной обмотки должна быть не более 1.003мГн",
      "Амплитуда переменной составляющей индукции 0.126 T"},
     "1.144", true},
    {"continuity 30 % with a 0,5 mm gap", [](FlybackFields& f) { f.continuity = "30", f.gapOrAl = "0,5"; }, kE25,
     {"152", "133.8", "0.14", "0.187", "(не более 0.304 T)", "0.115", "0.187", "1.709", "мГн", "106",
      "витков, провод 0.3 x 1", "3.527", "123.3", "126.7", "0.605", "0.861", "63"},
     {"0.383", "0.298", "0.261"}, {"26.32", "14.04", "8.86"}, {"0.146", "0.100", "0.083"},
     {"Действующий ток 0.249 A", "Действующий ток 0.200 A", "Действующий ток 0.181 A"},
     {{"11", "0.5 x 4", "12.00 В", "48 В", "1.793 А", "3.516", "Действующий ток 2.686 A"},
       {"13", "0.1 x 1", "14.33 В", "57 В", "0.018 А", "3.420", "Действующий ток 0.027 A"}},
     {"Диаметр провода по скин-эффекту 0.417 мм", "Минимальное число витков первичной обмотки 66",
      "Индуктивность первичной обмотки должна быть не более 1.863мГн",
      "Амплитуда переменной составляющей индукции 0.069 T"},
     "1.146", false},
    {"mains supply 207…253 V and a bipolar switch of 2 V",
     [](FlybackFields& f) {
         f.ac = 1, f.Umin = "207", f.Unom = "230", f.Umax = "253", f.rds = 0, f.Usat = "2";
     },
     kE25,
     {"263", "231.5", "0.23", "0.238", "(не более 0.261 T)", "0.471", "0.106", "1.181", "мГн", "67",
      "витков, провод 0.3 x 1", "3.132", "122.5", "135.9", "0.702", "0.942", "32"},
     {"0.299", "0.267", "0.243"}, {"0.00", "0.00", "0.00"}, {"0.105", "0.094", "0.085"},
     {"Действующий ток 0.221 A", "Действующий ток 0.209 A", "Действующий ток 0.200 A"},
     {{"7", "0.4 x 5", "12.00 В", "48 В", "1.899 А", "4.389", "Действующий ток 2.758 A"},
       {"9", "0.1 x 1", "15.66 В", "62 В", "0.019 А", "3.511", "Действующий ток 0.028 A"}},
     {"Диаметр провода по скин-эффекту 0.417 мм", "Минимальное число витков первичной обмотки 64",
      "Индуктивность первичной обмотки должна быть не более 1.263мГн",
      "Амплитуда переменной составляющей индукции 0.119 T"},
     "2", false},
    {"a core with the law AL = 160·g^-0.7: the gap is raised to 0.42 mm", [](FlybackFields&) {},
     FerriteCore{52, 87, 57.5, 1800, 160, -0.7},
     {"293", "258.4", "0.42", "0.251", "(не более 0.261 T)", "0.544", "0.091", "987.874", "мкГн", "58",
      "витков, провод 0.3 x 1", "3.869", "123.7", "126.3", "0.767", "0.910", "63"},
     {"0.381", "0.261", "0.217"}, {"0.00", "0.00", "0.00"}, {"0.146", "0.100", "0.083"},
     {"Действующий ток 0.273 A", "Действующий ток 0.226 A", "Действующий ток 0.206 A"},
     {{"6", "0.4 x 5", "12.00 В", "48 В", "2.149 А", "4.672", "Действующий ток 2.936 A"},
       {"7", "0.1 x 1", "14.13 В", "56 В", "0.021 А", "3.738", "Действующий ток 0.029 A"}},
     {"Диаметр провода по скин-эффекту 0.417 мм", "Минимальное число витков первичной обмотки 57",
      "Индуктивность первичной обмотки должна быть не более 1.003мГн",
      "Амплитуда переменной составляющей индукции 0.126 T"},
     "1.151", true},
    {"automatic reflected voltage: 0.9·Umin leaves too little for the switch, so (600 − 350)/2",
     [](FlybackFields& f) { f.autoUr = 1; }, kE25,
     {"263", "231.5", "0.21", "0.238", "(не более 0.261 T)", "0.471", "0.091", "884.979", "мкГн", "58",
      "витков, провод 0.3 x 1", "3.977", "123.7", "126.3", "0.811", "0.815", "63"},
     {"0.361", "0.247", "0.205"}, {"0.00", "0.00", "0.00"}, {"0.146", "0.100", "0.083"},
     {"Действующий ток 0.281 A", "Действующий ток 0.233 A", "Действующий ток 0.212 A"},
     {{"6", "0.4 x 5", "12.00 В", "48 В", "2.084 А", "4.598", "Действующий ток 2.889 A"},
      {"7", "0.1 x 1", "14.13 В", "56 В", "0.021 А", "3.678", "Действующий ток 0.029 A"}},
     {"", "", "", ""}, "1.216", false},
    {"the desired diameters in use",
     [](FlybackFields& f) { f.useDiameters = 1, f.d1 = "0.5", f.secondaries[0].d = "0,8"; }, kE25,
     {"263", "231.5", "0.22", "0.238", "(не более 0.261 T)", "0.471", "0.203", "884.979", "мкГн", "58",
      "витков, провод 0.5 x 1", "1.472", "123.7", "126.3", "0.811", "0.815", "63"},
     {"0.361", "0.247", "0.205"}, {"0.00", "0.00", "0.00"}, {"0.146", "0.100", "0.083"},
     {"Действующий ток 0.281 A", "Действующий ток 0.233 A", "Действующий ток 0.212 A"},
     {{"6", "0.8 x 2", "12.00 В", "48 В", "2.084 А", "3.725", "Действующий ток 2.889 A"},
      {"7", "0.2 x 1", "14.13 В", "56 В", "0.021 А", "0.920", "Действующий ток 0.029 A"}},
     {"", "", "", ""}, "1.216", false},
    {"one secondary, 5 V 4 A",
     [](FlybackFields& f) {
         f.secondaries[0] = {"5", "4", "0.5", "0.5"};
         f.secondaries[1] = {};
     },
     kE25,
     {"255", "224.5", "0.26", "0.219", "(не более 0.262 T)", "0.376", "0.115", "1.145", "мГн", "67",
      "витков, провод 0.3 x 1", "3.375", "122.8", "127.2", "0.667", "0.913", "55"},
     {"0.382", "0.263", "0.218"}, {"0.57", "0.00", "0.00"}, {"0.128", "0.088", "0.073"},
     {"", "", ""},
     {{"3", "0.5 x 9", "5.00 В", "21 В", "4.279 А", "3.408", "Действующий ток 5.857 A"}},
     {"", "", "", ""}, "1.006", true},
    {"five secondaries",
     [](FlybackFields& f) {
         f.secondaries[2] = {"5", "1", "0.5", "0.5"};
         f.secondaries[3] = {"24", "0.5", "1", "0.3"};
         f.secondaries[4] = {"3.3", "1.5", "0.4", "0.5"};
     },
     kE25,
     {"154", "136.0", "0.49", "0.252", "(не более 0.261 T)", "0.549", "0.187", "519.826", "мкГн", "58",
      "витков, провод 0.4 x 1", "4.170", "123.7", "126.3", "1.464", "0.479", "121"},
     {"0.385", "0.262", "0.217"}, {"0.00", "0.00", "0.00"}, {"0.281", "0.192", "0.159"},
     {"", "", ""},
     {{"6", "0.4 x 5", "12.00 В", "48 В", "2.160 А", "4.685", "Действующий ток 2.944 A"},
      {"7", "0.1 x 1", "14.13 В", "56 В", "0.022 А", "3.748", "Действующий ток 0.029 A"},
      {"3", "0.4 x 3", "5.90 В", "24 В", "1.080 А", "3.904", "Действующий ток 1.472 A"},
      {"12", "0.4 x 2", "24.60 В", "97 В", "0.540 А", "2.928", "Действующий ток 0.736 A"},
      {"2", "0.4 x 4", "3.87 В", "16 В", "1.620 А", "4.393", "Действующий ток 2.208 A"}},
     {"", "", "", ""}, "2.195", true},
};

}  // namespace

TEST(KorvaneCalculation, MatchesTheIndependentWorking) {
    Fixture fx;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        FlybackFields f;
        c.set(f);
        const FlybackOutcome outcome = calculateFlyback(f, c.core, fx.material, fx.wires);
        const std::array<std::string*, 17> shown{&f.AL,   &f.mue,    &f.required, &f.Bpk, &f.Blim,  &f.coreLoss,
                                                  &f.fill, &f.L,      &f.LUnit,    &f.N1,  &f.wire1, &f.J1,
                                                  &f.UrOut, &f.spike, &f.Ipk,      &f.Rsense, &f.C};
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(*shown[i], c.main[i]) << "result " << i;
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(f.D[p], c.D[p]) << p;
            EXPECT_EQ(f.k[p], c.k[p]) << p;
            EXPECT_EQ(f.Iavg[p], c.Iavg[p]) << p;
            if (*c.currentHints[p]) {
                EXPECT_EQ(f.currentHints[p], c.currentHints[p]) << p;
            }
        }
        for (size_t i = 0; i < c.secondaries.size(); ++i) {
            const Secondary& e = c.secondaries[i];
            const SecondaryResults& r = f.out[i];
            EXPECT_EQ(r.turns, e.turns) << i;
            EXPECT_EQ(r.wire, e.wire) << i;
            EXPECT_EQ(r.Uout, e.Uout) << i;
            EXPECT_EQ(r.Urev, e.Urev) << i;
            EXPECT_EQ(r.Ic, e.Ic) << i;
            EXPECT_EQ(r.J, e.J) << i;
            EXPECT_EQ(r.currentHint, e.hint) << i;
        }
        for (size_t i = c.secondaries.size(); i < 5; ++i)
            EXPECT_EQ(f.out[i].turns, "") << "winding " << i + 1 << " is not in use";
        const std::string* hints[] = {&f.skinHint, &f.turnsHint, &f.inductanceHint, &f.fluxHint};
        for (int h = 0; h < 4; ++h)
            if (*c.hints[h]) {
                EXPECT_EQ(*hints[h], c.hints[h]);
            }
        EXPECT_EQ(f.Usat, c.Usat);
        if (f.autoUr) {
            EXPECT_EQ(f.Ur, "125");
        }
        const std::vector<std::string> expected =
            c.adjusted ? std::vector<std::string>{f.alMode ? "Заданная величина индуктивности сердечника велика.\n"
                                                             "Величина индуктивности сердечника установлена равной "
                                                             "максимальному требуемому значению."
                                                           : "Заданная величина зазора не достаточна.\n"
                                                             "Величина зазора установлена равной минимальному "
                                                             "требуемому значению."}
                       : std::vector<std::string>{};
        EXPECT_EQ(outcome.messages, expected);
        if (c.adjusted) {
            EXPECT_EQ(f.gapOrAl, c.main[2]);  // the field holds the new value
        }
    }
}

TEST(KorvaneCalculation, FillFactorAboveTheLimit) {
    // A current density of 1 A/mm² needs five times the copper: 0.552 of the window
    // (the same independent working, J = 1).
    Fixture fx;
    FlybackFields f;
    f.J = "1";
    const FlybackOutcome outcome = calculateFlyback(f, kE25, fx.material, fx.wires);
    EXPECT_EQ(f.fill, "0.552");
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{"Коэффициент заполнения окна больше 0,3.\nПросчитайте размещаемость обмотки или "
                                       "выберите сердечник большего размера."});
}

TEST(KorvaneCalculation, DesiredDiametersAreMadeStandard) {
    Fixture fx;
    FlybackFields f;
    f.d1 = "0,31";
    f.secondaries[1].d = "0.2";
    const FlybackOutcome outcome = calculateFlyback(f, kE25, fx.material, fx.wires);
    EXPECT_EQ(f.d1, "0.4");
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0], "Указанный желаемый диаметр 0.31 мм заменен на ближайший стандартный диаметр 0.4 мм");
}

TEST(KorvaneCalculation, RefusesWhatWouldLeaveResultsUndefined) {
    Fixture fx;
    const struct {
        void (*set)(FlybackFields&);
        const char* message;
    } cases[] = {
        {[](FlybackFields& f) { f.F = "0"; },
         "Расчеты прерваны.\nЗначение \"Частота преобразования, кГц\" должно быть больше нуля."},
        {[](FlybackFields& f) { f.J = "-5"; }, "Расчеты прерваны.\nЗначение \"Плотность тока, А/мм2\" должно быть больше нуля."},
        {[](FlybackFields& f) { f.secondaries[0].U = ""; },
         "Расчеты прерваны.\nЗадайте напряжение и ток первой вторичной обмотки."},
        {[](FlybackFields& f) { f.secondaries[2].U = "5"; },
         "Расчеты прерваны.\nУ вторичной обмотки 3 задано напряжение, но не задан ток."},
        {[](FlybackFields& f) { f.continuity = "100"; },
         "Расчеты прерваны.\nЗначение \"Неразрывность тока, %\" должно быть от 0 до 70."},
    };
    for (const auto& c : cases) {
        FlybackFields f;
        f.N1 = "stale";
        c.set(f);
        EXPECT_EQ(calculateFlyback(f, kE25, fx.material, fx.wires).messages, std::vector<std::string>{c.message});
        EXPECT_EQ(f.N1, "");
    }
    FlybackFields f;
    EXPECT_EQ(calculateFlyback(f, FerriteCore{0, 87, 57.5, 1800, 0, 0}, fx.material, fx.wires).messages,
              std::vector<std::string>{"Расчеты прерваны.\nУ выбранного сердечника нет данных Ae, An, le или mu."});
    // A material without loss data at the frequency cannot give the allowed flux density.
    suite::FerriteMaterial empty;
    empty.name = "Пустой";
    empty.Bmax = 0.3, empty.Bmmax = 0.35, empty.mu = 2000;
    const auto messages = calculateFlyback(f, kE25, empty, fx.wires).messages;
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Расчеты прерваны.\nДанные материала \"Пустой\"", 0), 0u) << messages[0];
}
