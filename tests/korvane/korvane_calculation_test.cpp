// Korvane's flyback design against numbers worked out independently by
// tests/korvane/reference_flyback.py (same fixture; a ferrite whose loss table is an exact
// power law, so every table lookup has a closed form there).
#include "korvane_calculation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"

#include "support/fixture_data.h"
#include "support/fixture_materials.h"

using namespace korvane;

namespace {

// The test core in the order CoreTexts::core builds it: Ae 52, An 87, le 57.5 and µ 1800, then k1
// and k2 of the law AL = k1·g^k2, both 0 here; CoreTexts' default texts give the same core.
const FerriteCore kE25{52, 87, 57.5, 1800, 0, 0};

// The power-law ferrite and the fixture wire table every calculation here uses, unless a test
// spoils a copy or passes another table.
struct Fixture {
    suite::FerriteMaterial material = testing_support::powerLawFerrite();
    suite::WireTable wires = testing_support::fixtureWireTable();
};

// Expected texts of one secondary winding, compared field by field with SecondaryResults in
// MatchesTheIndependentWorking.
struct Secondary {
    const char *turns, *wire, *Uout, *Urev, *Ic, *J, *hint;
};

// One design: its name, a setter that changes the default FlybackFields, the core, and every text
// the calculation must show.
struct Case {
    const char* name;
    void (*set)(FlybackFields&);
    FerriteCore core;
    // AL, µe, required, Bpk, Blim, core loss, fill, L, unit, N1, wire, J1, Ur', spike, Ipk, Rsense, C
    std::array<const char*, 17> main;
    // Three values each of D, k, Iavg and the current hints; a currentHints entry of "" is not
    // checked.
    std::array<const char*, 3> D, k, Iavg, currentHints;
    std::vector<Secondary> secondaries;
    std::array<const char*, 4> hints;  // skin depth, minimum turns, inductance limit, AC flux ("" not checked)
    // Usat is the text the saturation-voltage field holds afterwards; adjusted says whether the
    // calculation raised the gap or lowered AL and told so.
    const char* Usat;
    bool adjusted;
};

// Each case starts from the default FlybackFields, so a setter writes only what differs. In the
// cases with adjusted set, main[2] is also the value written back into gapOrAl: in the AL mode the
// typed 300 becomes the required 298, and the law core's gap 0.25 becomes 0.42.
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
         // With rds at 0 the typed saturation voltage 2 is used and stays "2", while the other
         // cases expect the text the calculation writes into that field.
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
         // Assigned in member order; {} leaves the second winding unused, so one secondary row is
         // expected and the other four must show no turns.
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
         // Windings 3 to 5 join the two of the defaults.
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

// Each case begins from fresh default fields. The pointer array lists the outputs in the order of
// Case::main's comment, so "result i" in a failure names the same column.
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
            // An empty expected text reads as false here, leaving that hint unchecked.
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
        // Windings past the expected ones, up to the fifth, must stay empty.
        for (size_t i = c.secondaries.size(); i < 5; ++i)
            EXPECT_EQ(f.out[i].turns, "") << "winding " << i + 1 << " is not in use";
        const std::string* hints[] = {&f.skinHint, &f.turnsHint, &f.inductanceHint, &f.fluxHint};
        // A hint expected as "" is skipped.
        for (int h = 0; h < 4; ++h)
            if (*c.hints[h]) {
                EXPECT_EQ(*hints[h], c.hints[h]);
            }
        EXPECT_EQ(f.Usat, c.Usat);
        if (f.autoUr) {
            // In the automatic mode the reflected-voltage field receives 125, (600 − 350) / 2 as
            // the case name works it out.
            EXPECT_EQ(f.Ur, "125");
        }
        // The one adjustment message depends on the mode: in the AL mode the typed AL was too
        // large, otherwise the gap too small; without an adjustment no message is expected.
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
            // The field now holds the required value, main[2].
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
    // The design is still calculated; the fill factor only brings a warning, the one message.
    const FlybackOutcome outcome = calculateFlyback(f, kE25, fx.material, fx.wires);
    EXPECT_EQ(f.fill, "0.552");
    EXPECT_EQ(outcome.messages,
              std::vector<std::string>{"Коэффициент заполнения окна больше 0,3.\nПросчитайте размещаемость обмотки или "
                                       "выберите сердечник большего размера."});
}

TEST(KorvaneCalculation, DesiredDiametersAreMadeStandard) {
    Fixture fx;
    FlybackFields f;
    // 0,31 is read with its comma as a point and is not a table diameter, so 0.4 replaces it in
    // the field and in the message.
    f.d1 = "0,31";
    // The 0.2 of the second winding brings no message of its own: only one is expected.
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
        // Set before the setter to show that a refusal empties earlier results instead of leaving
        // them.
        f.N1 = "stale";
        c.set(f);
        EXPECT_EQ(calculateFlyback(f, kE25, fx.material, fx.wires).messages, std::vector<std::string>{c.message});
        EXPECT_EQ(f.N1, "");
    }
    FlybackFields f;
    // Ae of 0 is refused with the core's own message.
    EXPECT_EQ(calculateFlyback(f, FerriteCore{0, 87, 57.5, 1800, 0, 0}, fx.material, fx.wires).messages,
              std::vector<std::string>{"Расчеты прерваны.\nУ выбранного сердечника нет данных Ae, An, le или mu."});
    // A material without loss data at the frequency cannot give the allowed flux density.
    suite::FerriteMaterial empty;
    empty.name = "Пустой";
    // Bmax, Bmmax and mu lie in their ranges, so only the missing loss data can refuse this
    // material.
    empty.Bmax = 0.3, empty.Bmmax = 0.35, empty.mu = 2000;
    const auto messages = calculateFlyback(f, kE25, empty, fx.wires).messages;
    ASSERT_EQ(messages.size(), 1u);
    // rfind from position 0 can only match at the start, so this checks that the message begins
    // with the material's name, whatever follows.
    EXPECT_EQ(messages[0].rfind("Расчеты прерваны.\nДанные материала \"Пустой\"", 0), 0u) << messages[0];
}

// ---- Turn searches -------------------------------------------------------------------------

namespace {
// The searches exactly as the design rules state them: one turn at a time.
double countedTrialTurns(double Nmin, double N2, double Uout1, double Ur) {
    double N1 = Nmin;
    while (Uout1 * N1 / N2 < Ur) N1 += 1;
    N1 -= 1;
    return N1 > 0 ? N1 : 1;
}

// While the reflected voltage is above Ur, N2 grows; then, while it is below Ur, N1 grows; the
// result is one primary turn less than where it stopped. With N1 10, N2 1, Uout1 1, Ur 5: 10 > 5
// makes N2 2 and UrOut 5, the second loop does not run, giving {9, 2}.
Turns countedFinalTurns(double N1, double N2, double Uout1, double Ur) {
    double UrOut = N1 / N2 * Uout1;
    if (UrOut > Ur)
        while (UrOut > Ur) N2 += 1, UrOut = N1 / N2 * Uout1;
    if (UrOut < Ur)
        while (UrOut < Ur) N1 += 1, UrOut = N1 / N2 * Uout1;
    return {N1 - 1, N2};
}

// For any finite x this equals std::ceil: above zero a fraction adds one to the truncation, below
// zero truncation already rounds up; 5.7 gives 6 and −1.5 gives −1.
double ceilAsRules(double x) { return std::trunc(x) < x ? std::trunc(x) + 1 : std::trunc(x); }
}  // namespace

TEST(KorvaneTurnSearches, AgreeWithCountingOneTurnAtATime) {
    // Output voltages (U2 + Ud of the first secondary) and reflected voltages, among them
    // every small ratio p/q of the two, where the product or quotient lands on Ur exactly or
    // one rounding beside it.
    const std::vector<double> outputs = {0.3, 0.7, 1.0, 3.7, 5.5, 12.8, 13.3, 15.8, 24.7, 48.9, 100.6};
    // Ur grows by Uout1·p/q for every output, so each ratio p/q with p up to 12 and q up to 5
    // appears exactly as floating point computes it.
    std::vector<double> reflected = {50, 60, 77.7, 100, 123.4, 124, 150, 200, 333.3, 500, 650};
    for (double Uout1 : outputs)
        for (int p = 1; p <= 12; ++p)
            for (int q = 1; q <= 5; ++q) reflected.push_back(Uout1 * p / q);
    // 11 outputs, 11 + 11·60 = 671 reflected voltages, 10 minimums and 7 values of r give
    // 11·671·10·7 = 516670 designs, well above the 200000 checked at the end.
    int designs = 0;
    for (double Uout1 : outputs)
        for (double Ur : reflected) {
            // n is the turns ratio the reflected voltage asks for; N2 = ceil(Nmin / n), so Nmin 57
            // and n 10 give 6.
            const double n = Ur / Uout1;
            for (double Nmin : {1.0, 2.0, 3.0, 7.0, 13.0, 30.0, 57.0, 58.0, 100.0, 250.0}) {
                const double N2 = ceilAsRules(Nmin / n);
                const std::optional<double> trial = trialPrimaryTurns(Nmin, N2, Uout1, Ur);
                ASSERT_TRUE(trial.has_value());
                ASSERT_EQ(*trial, countedTrialTurns(Nmin, N2, Uout1, Ur)) << Uout1 << " " << Ur << " " << Nmin;
                for (double r : {1.5, 5.0, 17.3, 40.0, 58.9, 100.0, 333.0}) {
                    // The starting turns of the final search, as the design rules set them.
                    double N1 = 0, N2start = 0;
                    // For n ≥ 1, r counts secondary turns: n 10 and r 58.9 give N2start 5 and N1
                    // 50, raised afterwards to Nmin if that is larger; below 1, r counts primary
                    // turns and N2start follows from them.
                    if (n >= 1) {
                        N2start = std::max(std::trunc(r / n), 1.0);
                        N1 = std::trunc(N2start * n);
                    } else {
                        N1 = std::max(std::trunc(r), 1.0);
                        N2start = std::trunc(N1 / n);
                    }
                    N1 = std::max(N1, Nmin);
                    const std::optional<Turns> found = finalTurns(N1, N2start, Uout1, Ur);
                    const Turns counted = countedFinalTurns(N1, N2start, Uout1, Ur);
                    ASSERT_TRUE(found.has_value());
                    // ASSERT stops at the first design that differs; the streamed numbers name it.
                    ASSERT_EQ(found->N1, counted.N1) << Uout1 << " " << Ur << " " << N1 << "/" << N2start;
                    ASSERT_EQ(found->N2, counted.N2) << Uout1 << " " << Ur << " " << N1 << "/" << N2start;
                    ++designs;
                }
            }
        }
    EXPECT_GT(designs, 200000);
}

TEST(KorvaneTurnSearches, StopAtTheLargestCount) {
    // 10⁹ turns (suite::kMaxCount) are still counted; one more is not, and neither is a
    // search that could never end (a reflected voltage that is not positive).
    EXPECT_EQ(trialPrimaryTurns(1, 1, 1, 1e9), 1e9 - 1);
    EXPECT_EQ(trialPrimaryTurns(1, 1, 1, 1e9 + 0.5), std::nullopt);
    // Ur / Uout1 overflows to infinity, a count no search could reach.
    EXPECT_EQ(trialPrimaryTurns(1, 1, 1e-300, 1e308), std::nullopt);
    const std::optional<Turns> largest = finalTurns(1, 1, 1, 1e9);
    ASSERT_TRUE(largest.has_value());
    // The final search gives the same 1e9 − 1 with N2 left at 1.
    EXPECT_EQ(largest->N1, 1e9 - 1);
    EXPECT_EQ(largest->N2, 1);
    EXPECT_EQ(finalTurns(1, 1, 1, 1e9 + 0.5), std::nullopt);
    EXPECT_EQ(finalTurns(1e9, 1, 1, 0.5), std::nullopt);  // N2 would pass 2·10⁹
    // With Ur at 0 or below, a positive reflected voltage stays above it however large N2 grows,
    // so the counted search would never stop.
    EXPECT_EQ(finalTurns(5, 1, 1, 0), std::nullopt);
    EXPECT_EQ(finalTurns(5, 1, 1, -3), std::nullopt);
    // Counts that are none.
    EXPECT_EQ(trialPrimaryTurns(-1, 1, 1, 10), std::nullopt);
    EXPECT_EQ(trialPrimaryTurns(1, 1, 0, 10), std::nullopt);
    EXPECT_EQ(finalTurns(5, 0, 1, 10), std::nullopt);
    EXPECT_EQ(finalTurns(NAN, 1, 1, 10), std::nullopt);
}

// ---- Plausible inputs ------------------------------------------------------------------------

namespace {
// The core as the window reads it from the catalogue texts (µ as an integer).
struct CoreTexts {
    // Texts as the window holds them; core() parses all six, the four measures and k1, k2 with
    // parseNumber and µ with parseInteger, so a test can set any text and see how it is read.
    std::string Ae = "52", An = "87", le = "57.5", mu = "1800", k1 = "", k2 = "";
    FerriteCore core() const {
        auto number = [](std::string t) { return suite::parseNumber(t); };
        return FerriteCore{number(Ae), number(An), number(le), suite::parseInteger(mu), number(k1), number(k2)};
    }
};

// Every refusal message begins with the same line.
std::string refused(const std::string& rest) { return "Расчеты прерваны.\n" + rest; }
}  // namespace

TEST(KorvaneCalculation, InputsOutsideTheirPlausibleRangeAreRefused) {
    Fixture fx;
    // A 1 in the 401st decimal place is 10^-401, below the smallest positive double, so it parses
    // as 0.
    const std::string zeros400 = "0." + std::string(400, '0') + "1";
    const struct {
        const char* what;
        std::function<void(FlybackFields&, CoreTexts&)> set;
        std::string message;  // "" when the design is calculated
    } cases[] = {
        // Inputs that kept the turn searches counting for ever.
        {"reflected voltage 1e12", [](auto& f, auto&) { f.Ur = "1e12"; },
         refused("Значение \"Отраженное напряжение, не более, В\" должно быть от 0.01 до 100000.")},
        {"reflected voltage 1e308 from a saved file", [](auto& f, auto&) { f.Ur = "1e308"; },
         refused("Значение \"Отраженное напряжение, не более, В\" должно быть от 0.01 до 100000.")},
        {"reflected voltage 0.000000000001", [](auto& f, auto&) { f.Ur = "0.000000000001"; },
         refused("Значение \"Отраженное напряжение, не более, В\" должно быть от 0.01 до 100000.")},
        {"a secondary of 1e16 V", [](auto& f, auto&) { f.secondaries[1].U = "1e16"; },
         refused("Значение \"U ном., В\" вторичной обмотки 2 должно быть от 0.01 до 100000.")},
        {"a first secondary of 0.00000001 V without a diode drop",
         [](auto& f, auto&) { f.secondaries[0].U = "0.00000001", f.secondaries[0].Ud = "0"; },
         refused("Значение \"U ном., В\" вторичной обмотки 1 должно быть от 0.01 до 100000.")},
        // Every field by its name.
        {"supply", [](auto& f, auto&) { f.Umax = "1e6"; },
         refused("Значение \"Питание (мин., ном., макс.), В\" должно быть от 0.01 до 100000.")},
        {"frequency", [](auto& f, auto&) { f.F = "20000"; },
         refused("Значение \"Частота преобразования, кГц\" должно быть от 0.01 до 10000.")},
        {"switch voltage", [](auto& f, auto&) { f.Usw = "0"; },
         refused("Значение \"Макс. допуст. напряжение на ключе, В\" должно быть от 0.01 до 100000.")},
        {"Rds(on)", [](auto& f, auto&) { f.Rds = "5000"; },
         refused("Значение \"Сопротивление канала Rds(on), Ом\" должно быть от 0 до 1000.")},
        {"saturation voltage", [](auto& f, auto&) { f.rds = 0, f.Usat = "-1"; },
         refused("Значение \"Напряжение насыщения Uнас., В\" должно быть от 0.01 до 100000.")},
        {"current density", [](auto& f, auto&) { f.J = "1000"; },
         refused("Значение \"Плотность тока, А/мм2\" должно быть от 0.1 до 100.")},
        {"threshold", [](auto& f, auto&) { f.Uth = ""; },
         refused("Значение \"Пороговое напряжение датчика тока, В\" должно быть от 0.01 до 100000.")},
        {"primary diameter", [](auto& f, auto&) { f.d1 = "20"; },
         refused("Значение \"Диаметр провода первичной обмотки\" должно быть от 0.01 до 10.")},
        {"secondary current", [](auto& f, auto&) { f.secondaries[1].I = "20000"; },
         refused("Значение \"I ном., А\" вторичной обмотки 2 должно быть от 0.0001 до 10000.")},
        {"secondary diode drop", [](auto& f, auto&) { f.secondaries[0].Ud = "-0,5"; },
         refused("Значение \"Ud f, В\" вторичной обмотки 1 должно быть от 0.01 до 100000.")},
        {"secondary diameter", [](auto& f, auto&) { f.secondaries[1].d = "11"; },
         refused("Значение \"Диаметр\" вторичной обмотки 2 должно быть от 0.01 до 10.")},
        {"gap", [](auto& f, auto&) { f.gapOrAl = "1e300"; },
         refused("Значение \"Величина немагнитного зазора, мм\" должно быть от 0.0001 до 100.")},
        {"negative gap", [](auto& f, auto&) { f.gapOrAl = "-0.1"; },
         refused("Значение \"Величина немагнитного зазора, мм\" должно быть от 0.0001 до 100.")},
        {"AL", [](auto& f, auto&) { f.alMode = 1, f.gapOrAl = "2e6"; },
         refused("Значение \"Индуктивность сердечника (AL), нГн/виток^2\" должно быть от 1 до 1000000.")},
        {"core area", [](auto&, auto& c) { c.Ae = "1e7"; },
         refused("Значение \"Площадь сечения сердечника, Ae\" должно быть от 0.01 до 1000000.")},
        {"window area", [](auto&, auto& c) { c.An = "0.001"; },
         refused("Значение \"Площадь окна, An\" должно быть от 0.01 до 1000000.")},
        {"path length", [](auto&, auto& c) { c.le = "1e5"; },
         refused("Значение \"Длина средней линии, le\" должно быть от 0.1 до 10000.")},
        {"core permeability", [](auto&, auto& c) { c.mu = "99999999999"; },
         refused("Значение \"Магнитная проницаемость, µ\" должно быть от 1 до 1000000.")},
        {"k1", [](auto&, auto& c) { c.k1 = "-160", c.k2 = "-0.7"; },
         refused("Значение \"k1\" должно быть от 1 до 1000000.")},
        {"k2", [](auto&, auto& c) { c.k1 = "160", c.k2 = "0.7"; },
         refused("Значение \"k2\" должно быть от -5 до -0.01.")},
        // The refusals of values that are not positive keep their messages and their order.
        {"frequency 0 before a wrong reflected voltage", [](auto& f, auto&) { f.F = "0", f.Ur = "1e12"; },
         refused("Значение \"Частота преобразования, кГц\" должно быть больше нуля.")},
        {"a reflected voltage that reads as 0", [zeros400](auto& f, auto&) { f.Ur = zeros400; },
         refused("Значение \"Отраженное напряжение, не более, В\" должно быть больше нуля.")},
        {"nominal supply -0", [](auto& f, auto&) { f.Unom = "-0"; },
         refused("Значение \"Питание (мин., ном., макс.), В\" должно быть больше нуля.")},
        {"AL 0", [](auto& f, auto&) { f.alMode = 1, f.gapOrAl = "0"; },
         refused("Значение \"Индуктивность сердечника (AL), нГн/виток^2\" должно быть больше нуля.")},
        {"current density 0", [](auto& f, auto&) { f.J = "0", f.Usw = "0"; },
         refused("Значение \"Плотность тока, А/мм2\" должно быть больше нуля.")},
        // 0 where it means "none", and fields the design does not read.
        {"ungapped", [](auto& f, auto&) { f.gapOrAl = "0"; }, ""},
        {"no diode drop", [](auto& f, auto&) { f.secondaries[1].Ud = ""; }, ""},
        {"no saturation voltage", [](auto& f, auto&) { f.rds = 0, f.Usat = "0"; }, ""},
        {"Rds(on) 0", [](auto& f, auto&) { f.Rds = "0"; }, ""},
        {"Rds(on) is not read with a saturation voltage", [](auto& f, auto&) { f.rds = 0, f.Rds = "5000"; }, ""},
        {"the reflected voltage is not read in Авто", [](auto& f, auto&) { f.autoUr = 1, f.Ur = "1e308"; }, ""},
        {"an unused secondary is not read", [](auto& f, auto&) { f.secondaries[3] = {"", "1e300", "-5", "99"}; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlybackFields f;
        CoreTexts core;
        c.set(f, core);
        // Set after the setter so that no setter can clear it; a calculated design must replace
        // it.
        f.N1 = "stale";
        const FlybackOutcome outcome = calculateFlyback(f, core.core(), fx.material, fx.wires);
        // A calculated design fills N1 and has no refusal among its messages.
        if (c.message.empty()) {
            EXPECT_NE(f.N1, "");
            for (const std::string& m : outcome.messages) EXPECT_EQ(m.find("прерваны"), std::string::npos) << m;
        } else {
            EXPECT_EQ(outcome.messages, std::vector<std::string>{c.message});
            // Range refusals come before any result, so N1 and AL are both empty; refusals of
            // values that are not positive are checked by their message only.
            if (c.message.find("больше нуля") == std::string::npos) {
                EXPECT_EQ(f.N1, "");
                EXPECT_EQ(f.AL, "");  // refused before anything is computed
            }
        }
    }
}

TEST(KorvaneCalculation, MaterialDataOutsideTheirRangeAreRefused) {
    Fixture fx;
    const struct {
        void (*spoil)(suite::FerriteMaterial&);
        const char* message;
    } cases[] = {
        {[](suite::FerriteMaterial& m) { m.mu = 1e-300; },
         "Значение \"mu\" материала \"Power law\" должно быть от 1 до 1000000."},
        {[](suite::FerriteMaterial& m) { m.Bmax = 50; },
         "Значение \"Bmax\" материала \"Power law\" должно быть от 0.01 до 5."},
        {[](suite::FerriteMaterial& m) { m.Bmmax = 1e-9; },
         "Значение \"Bmmax\" материала \"Power law\" должно быть от 0.01 до 5."},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy, so the fixture material stays intact for the next.
        suite::FerriteMaterial material = fx.material;
        c.spoil(material);
        FlybackFields f;
        EXPECT_EQ(calculateFlyback(f, kE25, material, fx.wires).messages, std::vector<std::string>{refused(c.message)});
    }
    FlybackFields f;
    // An empty wire table is refused before any design.
    EXPECT_EQ(calculateFlyback(f, kE25, fx.material, suite::WireTable{}).messages,
              std::vector<std::string>{refused("В таблице проводов (Wire.txt) нет ни одного провода.")});
    // The first table's first wire is in range: one diameter of 1e300 is enough to refuse the
    // whole table, as are diameters of 0.
    for (const char* table : {"d1 = 0.1\r\ndiz1 = 0.15\r\nd2 = 1e300\r\ndiz2 = 1e300\r\n", "d1 = 0\r\ndiz1 = 0\r\n"})
        EXPECT_EQ(calculateFlyback(f, kE25, fx.material, suite::WireTable::fromText(table)).messages,
                  std::vector<std::string>{
                      refused("Диаметры проводов в таблице проводов (Wire.txt) должны быть от 0.01 до 10 мм.")});
}

TEST(KorvaneCalculation, DesignsBeyondAWoundPartAreRefused) {
    // Each input lies in its range, together they ask for more than a part can be; the
    // numbers that pass the limits are those of reference_flyback.py (first_pass, design).
    Fixture fx;
    // An Ae of 0.01 mm², the smallest area the range allows.
    const FerriteCore tiny{0.01, 87, 57.5, 1800, 0, 0};
    // The refusal for counts beyond 10^9 turns.
    const std::string turns = refused(
        "Число витков получается больше 1000000000.\nПроверьте исходные данные, выберите другой сердечник или "
        "материал.");
    const struct {
        const char* what;
        void (*set)(FlybackFields&);
        FerriteCore core;
        const char* wires;
        std::string message;
    } cases[] = {
        // AL = 0.263 nH per turn²: "%i" would show 0.
        {"a core of 0.01 mm²", [](FlybackFields&) {}, tiny, nullptr,
         refused("Индуктивность сердечника (AL) получается меньше 1 нГн/виток^2.\n"
                 "Проверьте исходные данные и данные сердечника.")},
        // Nmin = 3870200951.
        {"10 Hz, 100 kV on 0.01 mm²",
         [](FlybackFields& f) { f.F = "0.01", f.Umin = "1e5", f.rds = 0, f.Usat = "0", f.alMode = 1, f.gapOrAl = "100"; },
         tiny, nullptr, turns},
        // The law AL = 10⁶/g asks for a gap of 3353 mm.
        {"a gap beyond 100 mm", [](FlybackFields&) {}, FerriteCore{52, 87, 57.5, 1800, 1e6, -1}, nullptr,
         refused("Требуемый немагнитный зазор получается больше 100 мм.\n"
                 "Выберите сердечник большего размера или другой материал.")},
        // 12 V 10 kA on wires of 0.01 mm at 0.1 A/mm²: the primary takes 1.49·10⁸ strands, the
        // secondary 1.62·10⁹.
        {"a secondary of 10 kA on wires of 0.01 mm",
         [](FlybackFields& f) {
             f.J = "0.1", f.useDiameters = 1, f.rds = 0, f.d1 = "0.01";
             f.secondaries[0] = {"12", "10000", "0.8", "0.01"};
             f.secondaries[1] = {};
         },
         kE25, "d1 = 0.01\r\ndiz1 = 0.02\r\n",
         refused("Число жил провода получается больше 1000000000.\nПроверьте плотность тока и диаметры проводов.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FlybackFields f;
        c.set(f);
        // nullptr keeps the fixture table; otherwise the case's text is parsed into a table.
        const suite::WireTable wires = c.wires ? suite::WireTable::fromText(c.wires) : fx.wires;
        const FlybackOutcome outcome = calculateFlyback(f, c.core, fx.material, wires);
        // Warnings may come first; the refusal is the last message.
        ASSERT_FALSE(outcome.messages.empty());
        EXPECT_EQ(outcome.messages.back(), c.message);
        EXPECT_EQ(f.N1, "");
        EXPECT_EQ(f.wire1, "");
        // The default gap text is 0.25, and in the AL mode the setter typed 100.
        EXPECT_EQ(f.gapOrAl, f.alMode ? "100" : "0.25");  // not raised to a value that is refused
    }
}

// ---- Hostile texts -----------------------------------------------------------------------------

namespace {
// Whatever the inputs, a result text or tool tip shows numbers a person can read: no nan
// or inf, no negative zero, no number of more than twelve digits before the point.
void expectReadable(const std::string& what, const std::string& text) {
    // Lowercased so that NaN, INF and nan all match.
    std::string lower = text;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(lower.find("nan"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(lower.find("inf"), std::string::npos) << what << ": " << text;
    // Each run of digits is read once; a run right after a point is a fraction and is passed over,
    // so only integer parts are counted.
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        const bool fraction = start > 0 && text[start - 1] == '.';
        if (!fraction) {
            // More than twelve integer digits fail, as 1234567890123 would.
            EXPECT_LE(i - start, 12u) << what << ": " << text;
            size_t end = i;
            // The fraction after the point joins the number only to tell whether the whole is
            // zero.
            if (end < text.size() && text[end] == '.')
                for (++end; end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]));) ++end;
            const std::string number = text.substr(start, end - start);
            // Only zeros and points, as in "0" or "0.000"; with a minus before them, as in -0.000,
            // it is a negative zero.
            const bool zero = number.find_first_not_of("0.") == std::string::npos;
            EXPECT_FALSE(zero && start > 0 && text[start - 1] == '-') << what << " shows a negative zero: " << text;
        }
    }
}

// A count: empty or digits only.
void expectCount(const std::string& what, const std::string& text) {
    // An empty text passes both checks.
    expectReadable(what, text);
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << what << ": " << text;
}

// "витков, провод 0.3 x 1" with " x " gives "1"; a text without the marker gives "", which
// expectCount accepts.
std::string afterLast(const std::string& text, const std::string& marker) {
    const size_t at = text.rfind(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

// Checks every result text, count and hint number of f; typed is the copy taken before the
// calculation, so the input fields it wrote can be told apart.
void expectReadableResults(const FlybackFields& f, const FlybackFields& typed) {
    const std::pair<const char*, const std::string*> shown[] = {
        {"required", &f.required}, {"mue", &f.mue},       {"Bpk", &f.Bpk},         {"Blim", &f.Blim},
        {"core loss", &f.coreLoss}, {"fill", &f.fill},    {"L", &f.L},             {"J1", &f.J1},
        {"Ur'", &f.UrOut},         {"spike", &f.spike},   {"Ipk", &f.Ipk},         {"Rsense", &f.Rsense},
        {"C", &f.C},               {"wire1", &f.wire1},   {"skin hint", &f.skinHint}, {"turns hint", &f.turnsHint},
        {"inductance hint", &f.inductanceHint},           {"flux hint", &f.fluxHint}};
    for (const auto& [name, text] : shown) expectReadable(name, *text);
    // AL, N1 and strands1 are whole counts.
    for (const auto& [name, text] : {std::pair{"AL", &f.AL}, {"N1", &f.N1}, {"strands1", &f.strands1}})
        expectCount(name, *text);
    expectCount("strands of wire1", afterLast(f.wire1, " x "));
    // The minimum number of turns ends the turns hint, after "обмотки ".
    expectCount("minimum turns", afterLast(f.turnsHint, "обмотки "));
    for (int p = 0; p < 3; ++p)
        for (const std::string* text : {&f.Iavg[p], &f.D[p], &f.k[p], &f.currentHints[p]}) expectReadable("point", *text);
    // All five windings are checked, used or not.
    for (const SecondaryResults& out : f.out) {
        for (const std::string* text : {&out.Uout, &out.Urev, &out.Ic, &out.J, &out.currentHint, &out.wire})
            expectReadable("secondary", *text);
        expectCount("secondary turns", out.turns);
        expectCount("secondary strands", out.strands);
        expectCount("secondary wire strands", afterLast(out.wire, " x "));
    }
    // The input fields the calculation may write.
    const auto written = [](std::string typedText, const std::string& now) {
        for (char& ch : typedText)
            if (ch == ',') ch = '.';
        return now != typedText && now != suite::tidyNumberText(typedText);
    };
    const std::pair<const std::string*, const std::string*> fields[] = {
        {&typed.Ur, &f.Ur}, {&typed.Usat, &f.Usat}, {&typed.gapOrAl, &f.gapOrAl}, {&typed.d1, &f.d1},
        {&typed.secondaries[0].d, &f.secondaries[0].d}, {&typed.secondaries[1].d, &f.secondaries[1].d},
        {&typed.secondaries[2].d, &f.secondaries[2].d}, {&typed.secondaries[3].d, &f.secondaries[3].d},
        {&typed.secondaries[4].d, &f.secondaries[4].d}};
    for (const auto& [before, now] : fields)
        if (written(*before, *now)) expectReadable("a field the calculation wrote", *now);
    // A finished design shows every winding in use whole.
    if (!f.wire1.empty()) {
        for (const std::string* text : {&f.N1, &f.J1, &f.fill, &f.Ipk, &f.L, &f.UrOut}) EXPECT_NE(*text, "");
    }
}
}  // namespace

TEST(KorvaneCalculation, HostileTextsNeverShowUnreadableResults) {
    Fixture fx;
    // Overflowing and huge numbers, a value that reads as 0, negative, zero and empty texts, a
    // word, nan and inf spelled out, a hexadecimal float, two commas, and a unit after spaces.
    const std::vector<std::string> hostile = {
        "1e308", "-1e308", "1e16", "1e12", "99999999999999999999999", "0." + std::string(400, '0') + "1",
        "1e-9", "-0", "0", "-5", "", "мусор", "nan", "inf", "0x1p10", "1,5e3,7", "  7e-2 В"};
    using Field = std::function<std::string&(FlybackFields&, CoreTexts&)>;
    // Each field is reached through a lambda returning a reference, so the same loop can write
    // into FlybackFields or CoreTexts.
    std::vector<std::pair<std::string, Field>> fields = {
        {"Umin", [](auto& f, auto&) -> std::string& { return f.Umin; }},
        {"Unom", [](auto& f, auto&) -> std::string& { return f.Unom; }},
        {"Umax", [](auto& f, auto&) -> std::string& { return f.Umax; }},
        {"F", [](auto& f, auto&) -> std::string& { return f.F; }},
        {"Ur", [](auto& f, auto&) -> std::string& { return f.Ur; }},
        {"Usw", [](auto& f, auto&) -> std::string& { return f.Usw; }},
        {"Rds", [](auto& f, auto&) -> std::string& { return f.Rds; }},
        {"Usat", [](auto& f, auto&) -> std::string& { return f.Usat; }},
        {"J", [](auto& f, auto&) -> std::string& { return f.J; }},
        {"continuity", [](auto& f, auto&) -> std::string& { return f.continuity; }},
        {"Uth", [](auto& f, auto&) -> std::string& { return f.Uth; }},
        {"d1", [](auto& f, auto&) -> std::string& { return f.d1; }},
        {"gap or AL", [](auto& f, auto&) -> std::string& { return f.gapOrAl; }},
        {"Ae", [](auto&, auto& c) -> std::string& { return c.Ae; }},
        {"An", [](auto&, auto& c) -> std::string& { return c.An; }},
        {"le", [](auto&, auto& c) -> std::string& { return c.le; }},
        {"mu", [](auto&, auto& c) -> std::string& { return c.mu; }},
        {"k1", [](auto&, auto& c) -> std::string& { return c.k1; }},
        {"k2", [](auto&, auto& c) -> std::string& { return c.k2; }},
    };
    // Four fields for each of the five secondaries: 19 + 20 = 39 fields in all.
    for (int i = 0; i < 5; ++i) {
        const std::string winding = "secondary " + std::to_string(i + 1) + " ";
        fields.emplace_back(winding + "U", [i](auto& f, auto&) -> std::string& { return f.secondaries[i].U; });
        fields.emplace_back(winding + "I", [i](auto& f, auto&) -> std::string& { return f.secondaries[i].I; });
        fields.emplace_back(winding + "Ud", [i](auto& f, auto&) -> std::string& { return f.secondaries[i].Ud; });
        fields.emplace_back(winding + "d", [i](auto& f, auto&) -> std::string& { return f.secondaries[i].d; });
    }
    // Four designs, 39 fields and 17 texts: 4·39·17 = 2652 calculations.
    const std::vector<std::pair<const char*, std::function<void(FlybackFields&, CoreTexts&)>>> designs = {
        {"defaults", [](auto&, auto&) {}},
        {"AL mode", [](auto& f, auto&) { f.alMode = 1, f.gapOrAl = "300"; }},
        {"Авто, Uнас., AC, desired diameters, a power-law core",
         [](auto& f, auto& c) { f.autoUr = 1, f.rds = 0, f.ac = 1, f.useDiameters = 1, c.k1 = "160", c.k2 = "-0.7"; }},
        {"five secondaries, continuity 30 %",
         [](auto& f, auto&) {
             f.continuity = "30";
             f.secondaries[2] = {"5", "1", "0.5", "0.5"};
             f.secondaries[3] = {"24", "0.5", "1", "0.3"};
             f.secondaries[4] = {"3.3", "1.5", "0.4", "0.5"};
         }},
    };
    for (const auto& [design, setDesign] : designs)
        for (const auto& [field, text] : fields)
            for (const std::string& value : hostile) {
                // The value is cut to 40 characters in the trace, so the 400-zero text stays
                // short.
                SCOPED_TRACE(std::string(design) + ", " + field + " = \"" + value.substr(0, 40) + "\"");
                FlybackFields f;
                CoreTexts core;
                setDesign(f, core);
                text(f, core) = value;
                // The copy is taken after the hostile text is written, so written() compares
                // against it.
                const FlybackFields typed = f;
                const FlybackOutcome outcome = calculateFlyback(f, core.core(), fx.material, fx.wires);
                expectReadableResults(f, typed);
                // A design without results must say why.
                if (f.N1.empty()) {
                    EXPECT_FALSE(outcome.messages.empty());
                }
                // Returns at the first failing combination; its trace names the design, field and
                // value.
                if (::testing::Test::HasFailure()) return;
            }
}

TEST(KorvaneCalculation, HostileDataNeverShowUnreadableResults) {
    // Material files and wire tables are data: a damaged one may hold anything.
    Fixture fx;
    // Seven spoiled materials, five tables and both diameter modes make 70 calculations; the loop
    // after them runs each table once more with the intact material.
    std::vector<std::pair<std::string, suite::FerriteMaterial>> materials;
    // Each spoiled material is a copy of the fixture's with one change applied.
    const auto spoilt = [&](const std::string& name, void (*spoil)(suite::FerriteMaterial&)) {
        suite::FerriteMaterial m = fx.material;
        spoil(m);
        materials.emplace_back(name, m);
    };
    // Every loss cell is scaled, so lookups meet numbers near the limits of a double.
    spoilt("losses of 1e300", [](suite::FerriteMaterial& m) {
        for (auto& row : m.loss)
            for (double& cell : row) cell *= 1e300;
    });
    spoilt("losses of 1e-300", [](suite::FerriteMaterial& m) {
        for (auto& row : m.loss)
            for (double& cell : row) cell *= 1e-300;
    });
    spoilt("no losses", [](suite::FerriteMaterial& m) {
        for (auto& row : m.loss)
            for (double& cell : row) cell = 0;
    });
    spoilt("flux densities of 1e300 T", [](suite::FerriteMaterial& m) {
        for (double& B : m.fluxDensities) B *= 1e300;
    });
    spoilt("frequencies of 1e-300 kHz", [](suite::FerriteMaterial& m) {
        for (double& F : m.frequencies) F *= 1e-300;
    });
    spoilt("mu 1e308", [](suite::FerriteMaterial& m) { m.mu = 1e308; });
    spoilt("Bmax 1e-300", [](suite::FerriteMaterial& m) { m.Bmax = 1e-300; });
    const std::vector<std::pair<std::string, suite::WireTable>> wires = {
        {"fixture", fx.wires},
        {"one huge wire", suite::WireTable::fromText("d1 = 1e300\r\ndiz1 = 1e300\r\n")},
        {"wires of 0 mm", suite::WireTable::fromText("d1 = 0\r\ndiz1 = 0\r\nd2 = 0\r\ndiz2 = 0\r\n")},
        {"negative wires", suite::WireTable::fromText("d1 = -1\r\ndiz1 = 1\r\n")},
        {"none", suite::WireTable{}},
    };
    for (const auto& [materialName, material] : materials)
        for (const auto& [wireName, table] : wires)
            for (int useDiameters : {0, 1}) {
                SCOPED_TRACE(materialName + ", " + wireName + (useDiameters ? ", desired diameters" : ""));
                FlybackFields f;
                f.useDiameters = useDiameters;
                const FlybackFields typed = f;
                calculateFlyback(f, kE25, material, table);
                expectReadableResults(f, typed);
            }
    // The intact material with each table, in the default diameter mode.
    for (const auto& [wireName, table] : wires) {
        SCOPED_TRACE(wireName);
        FlybackFields f;
        const FlybackFields typed = f;
        calculateFlyback(f, kE25, fx.material, table);
        expectReadableResults(f, typed);
    }
}

TEST(KorvaneCalculation, GapForAnInductanceFactorStaysAGap) {
    Fixture fx;
    const FerriteCore law{52, 87, 57.5, 1800, 160, -0.7};
    // The law both ways: 160·g^-0.7 = 293 for g = (293/160)^(1/-0.7) = 0.42134 mm.
    EXPECT_NEAR(gapForInductanceFactor(293, law, fx.material), std::pow(293.0 / 160, 1 / -0.7), 1e-12);
    // AL values include 0, negatives, NaN and infinity; for every core, with or without a law, the
    // gap must stay within 0 to 100, and a NaN gap fails because every comparison with NaN is
    // false.
    for (double AL : {1e-300, 1e-9, 0.0, -5.0, 1e300, double(NAN), double(INFINITY)})
        for (const FerriteCore& core : {kE25, law, FerriteCore{52, 87, 57.5, 1800, 1e6, -0.01}}) {
            const double g = gapForInductanceFactor(AL, core, fx.material);
            EXPECT_TRUE(g >= 0 && g <= 100) << AL << " gives " << g;
        }
}

TEST(KorvaneCalculation, EveryMixOfRangeEndsStaysReadable) {
    // Each input may lie anywhere in its range; the mixes of range ends are the designs
    // that push the counts and results furthest. A fixed seed keeps the designs the same
    // on every run and platform (std::mt19937 yields the same numbers everywhere).
    Fixture fx;
    using Field = std::function<std::string&(FlybackFields&, CoreTexts&)>;
    // The range ends of one field; always keeps the default text out of its choices.
    struct Ends {
        Field field;
        std::vector<std::string> values;  // besides the default text
        bool always = false;              // never the default text
    };
    // Both ends of the voltage range.
    const std::vector<std::string> volts = {"0.01", "100000"};
    std::vector<Ends> ends = {
        {[](auto& f, auto&) -> std::string& { return f.Umin; }, volts},
        {[](auto& f, auto&) -> std::string& { return f.Unom; }, volts},
        {[](auto& f, auto&) -> std::string& { return f.Umax; }, volts},
        {[](auto& f, auto&) -> std::string& { return f.F; }, {"0.01", "10000"}},
        {[](auto& f, auto&) -> std::string& { return f.Ur; }, volts},
        {[](auto& f, auto&) -> std::string& { return f.Usw; }, volts},
        {[](auto& f, auto&) -> std::string& { return f.Rds; }, {"0", "1000"}},
        {[](auto& f, auto&) -> std::string& { return f.Usat; }, {"0", "0.01", "100000"}},
        {[](auto& f, auto&) -> std::string& { return f.J; }, {"0.1", "100"}},
        {[](auto& f, auto&) -> std::string& { return f.continuity; }, {"0", "70"}},
        {[](auto& f, auto&) -> std::string& { return f.Uth; }, volts},
        {[](auto& f, auto&) -> std::string& { return f.d1; }, {"0.01", "10"}},
        {[](auto&, auto& c) -> std::string& { return c.Ae; }, {"0.01", "1000000"}},
        {[](auto&, auto& c) -> std::string& { return c.An; }, {"0.01", "1000000"}},
        {[](auto&, auto& c) -> std::string& { return c.le; }, {"0.1", "10000"}},
        {[](auto&, auto& c) -> std::string& { return c.mu; }, {"1", "1000000"}},
        {[](auto&, auto& c) -> std::string& { return c.k1; }, {"0.01", "1000000"}},
        {[](auto&, auto& c) -> std::string& { return c.k2; }, {"-5", "-0.01"}},
    };
    for (int i = 0; i < 5; ++i) {
        // A winding in use has its current: only "" leaves it out (not the first one).
        ends.push_back({[i](auto& f, auto&) -> std::string& { return f.secondaries[i].U; },
                        i == 0 ? std::vector<std::string>{"0.01", "100000"} : std::vector<std::string>{"", "0.01", "100000"}});
        // The currents always take one of their values, so whether a winding is in use turns on
        // its voltage alone.
        ends.push_back({[i](auto& f, auto&) -> std::string& { return f.secondaries[i].I; }, {"0.0001", "1", "10000"}, true});
        ends.push_back({[i](auto& f, auto&) -> std::string& { return f.secondaries[i].Ud; }, {"0", "0.01", "100000"}});
        ends.push_back({[i](auto& f, auto&) -> std::string& { return f.secondaries[i].d; }, {"0.01", "10"}});
    }
    std::mt19937 random(20240607);
    // random() % count picks an index below count.
    const auto pick = [&](size_t count) { return static_cast<size_t>(random() % count); };
    int calculated = 0;
    for (int design = 0; design < 20000; ++design) {
        FlybackFields f;
        CoreTexts core;
        // Each mode flag is 0 or 1.
        f.ac = static_cast<int>(pick(2)), f.autoUr = static_cast<int>(pick(2)), f.rds = static_cast<int>(pick(2));
        f.useDiameters = static_cast<int>(pick(2)), f.alMode = static_cast<int>(pick(2));
        // In the gap mode 0 is an ungapped core and 100 mm the top of the range; in the AL mode
        // 1000000 is its top.
        const std::vector<std::string> gaps = f.alMode ? std::vector<std::string>{"0.01", "1", "1000000"}
                                                       : std::vector<std::string>{"0", "0.0001", "100"};
        // Two draws in three take one of these gaps; the rest keep the default text.
        if (pick(3) != 0) f.gapOrAl = gaps[pick(gaps.size())];
        for (const Ends& e : ends) {
            const size_t choice = pick(e.values.size() + (e.always ? 0 : 2));  // the default text twice as often
            // A field with two ends has four choices, two of which leave the default text.
            if (choice < e.values.size()) e.field(f, core) = e.values[choice];
        }
        const FlybackFields typed = f;
        const FlybackOutcome outcome = calculateFlyback(f, core.core(), fx.material, fx.wires);
        SCOPED_TRACE("design " + std::to_string(design));
        expectReadableResults(f, typed);
        // Messages must carry readable numbers too.
        for (const std::string& message : outcome.messages) expectReadable("message", message);
        // A refused design must say why; a calculated one is counted.
        if (f.N1.empty()) {
            EXPECT_FALSE(outcome.messages.empty());
        } else {
            ++calculated;
        }
        // Stops at the first failing design; its trace names the design number.
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(calculated, 100);  // not everything is refused
}
