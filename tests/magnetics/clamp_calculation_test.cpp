/*
 * Checks the clamp calculation and the leakage calculation it draws on, first as plain numbers and
 * then through the field texts a form fills in. calculateClamp runs in two modes: one finds the
 * clamp capacitor for a wanted spike, the other finds the spike for a given capacitor. Both modes
 * then give a resistor and its power for a slow and a fast diode, plus a slow diode type.
 * runClampCalculation and runLeakageCalculation read the texts, accepting a decimal comma, and
 * write back formatted results. On a refusal they clear those results. The later tests feed
 * extreme and malformed texts and require that any shown result stays readable.
 */
#include "magnetics/clamp_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace suite;

namespace {
// Every refusal starts with this prefix. mustBePositive adds the quoted field name and the
// positive-value clause, so each case below names only its field.
const std::string kRefused = "Расчеты прерваны.\nЗначение \"";
std::string mustBePositive(const std::string& field) { return kRefused + field + "\" должно быть больше нуля."; }

// Ur = 110 V, ΔU = 100 V, Ipk = 0.5 A, Ls = 19 µH, Ceq = 49 pF, F = 100 kHz, Ures = 30 V.
ClampInputs workedExample() {
    // The expected values use these units: Ls in µH, Ceq in pF, F in kHz. Results come back with
    // Ct in µF, the capacitor in nF and resistances in kOhm. The mode is left at its default,
    // which is the capacitor-from-spike mode, because the tests switch to SpikeFromCapacitor
    // explicitly.
    ClampInputs in;
    in.Ur = 110;
    in.dU = 100;
    in.Ipk = 0.5;
    in.Ls = 19;
    in.Ceq = 49;
    in.F = 100;
    in.Ures = 30;
    return in;
}
}  // namespace

TEST(ClampCalculation, CapacitorFromSpikeWorkedExample) {
    const ClampResults r = calculateClamp(workedExample());
    // An empty refusal means the calculation ran. ASSERT stops the test here, because every number
    // below would be zero after a refusal.
    ASSERT_EQ(r.refusal, "");
    // Ct = 19 · 0.5² / 100² = 0.000475 µF; C = 0.475 − 0.049 = 0.426 nF.
    EXPECT_NEAR(r.Ct, 0.000475, 1e-15);
    EXPECT_NEAR(r.capacitor, 0.426, 1e-12);
    // In this mode the spike is the input ΔU, passed through unchanged.
    EXPECT_EQ(r.spike, 100);
    // F·Ct = 0.0475. Slow diode: ln(140/110) = 0.2411621, R1 = 1 / (0.2411621 · 0.0475) = 87.2966 kOhm;
    // P1 = 0.0015 · 0.0475 · (30²/2 + 30·110) = 0.0015 · 0.0475 · 3750 = 0.26719 W.
    EXPECT_NEAR(r.R1, 87.2966, 1e-4);
    // The slow-diode power follows 0.0015 · F·Ct · (Ures²/2 + Ures·Ur), with Ures setting the
    // ratio (Ur + Ures)/Ur = 140/110 for R1.
    EXPECT_NEAR(r.P1, 0.2671875, 1e-12);
    // Fast diode: ln(210/110) = 0.6466272, R2 = 32.5576 kOhm; P2 = 0.001 · 0.0475 · (5000 + 11000) = 0.76 W.
    EXPECT_NEAR(r.R2, 32.5576, 1e-4);
    // The fast diode uses the spike ΔU in place of Ures: the ratio is (110 + 100)/110, and the
    // power is 0.001 · F·Ct · (100²/2 + 100·110).
    EXPECT_NEAR(r.P2, 0.76, 1e-12);
    // 0.5 A falls in the lowest band of SlowDiodeByPeakCurrent, up to 1.5 A.
    EXPECT_EQ(r.slowDiode, "FR107");
}

TEST(ClampCalculation, SpikeFromCapacitor) {
    ClampInputs in;
    in.mode = ClampMode::SpikeFromCapacitor;
    in.Ur = 100;
    in.dU = 7;  // not used in this mode
    in.C = 0.9;
    in.Ceq = 100;
    in.Ipk = 0.5;
    in.Ls = 40;
    in.F = 100;
    in.Ures = 20;
    const ClampResults r = calculateClamp(in);
    ASSERT_EQ(r.refusal, "");
    // Ct = 100/10⁶ + 0.9/1000 = 0.001 µF; V = 0.5 · √(40 / 0.001) = 0.5 · 200 = 100 V.
    EXPECT_NEAR(r.Ct, 0.001, 1e-15);
    EXPECT_NEAR(r.spike, 100, 1e-9);
    // The capacitor is only echoed in this mode, so an exact comparison holds.
    EXPECT_EQ(r.capacitor, 0.9);
    // F·Ct = 0.1: R1 = 1 / (ln 1.2 · 0.1) = 54.8481, P1 = 0.0015 · 0.1 · (200 + 2000) = 0.33;
    // R2 = 1 / (ln 2 · 0.1) = 14.4270, P2 = 0.001 · 0.1 · (5000 + 10000) = 1.5.
    EXPECT_NEAR(r.R1, 54.8481, 1e-4);
    EXPECT_NEAR(r.P1, 0.33, 1e-12);
    // Since F·Ct = 0.1, R2 = 1/(ln 2 · 0.1), written here as 10 / ln 2.
    EXPECT_NEAR(r.R2, 10 / std::log(2.0), 1e-9);
    EXPECT_NEAR(r.P2, 1.5, 1e-9);
}

TEST(ClampCalculation, TheTwoModesAreInverse) {
    // The capacitor found for a spike gives that spike back.
    ClampInputs in = workedExample();
    const ClampResults forward = calculateClamp(in);
    in.mode = ClampMode::SpikeFromCapacitor;
    // Feeding 0.426 nF back gives Ct = 0.000049 + 0.000426 = 0.000475 µF again. The spike is then
    // 0.5 · √(19 / 0.000475) = 0.5 · 200 = 100 V.
    in.C = forward.capacitor;
    // A zero ΔU must not refuse here, since the second mode never reads it.
    in.dU = 0;
    const ClampResults back = calculateClamp(in);
    ASSERT_EQ(back.refusal, "");
    EXPECT_NEAR(back.spike, 100, 1e-9);
    // R2 depends only on Ur, the spike, F and Ct, and all of these are recovered, so the
    // fast-diode resistor matches.
    EXPECT_NEAR(back.R2, forward.R2, 1e-9);
}

TEST(ClampCalculation, DrainCapacitanceAboveTheNeededOneGivesNoClampCapacitor) {
    // Ls = 1 µH, Ipk = 1 A, ΔU = 100 V: Ct = 0.0001 µF = 0.1 nF, less than Ceq = 200 pF, so
    // 1000·Ct − Ceq/1000 = −0.1 nF: the drain capacitance alone holds the energy and no
    // capacitor is added (never a negative one).
    ClampInputs in = workedExample();
    in.Ls = 1;
    in.Ipk = 1;
    in.Ceq = 200;
    const ClampResults r = calculateClamp(in);
    ASSERT_EQ(r.refusal, "");
    // The negative difference is clamped to exactly zero.
    EXPECT_EQ(r.capacitor, 0);
    EXPECT_TRUE(r.drainCapacitanceSuffices);
    // The resistors still discharge Ct: R2 = 1 / (ln(210/110) · 100 · 0.0001) = 154.6 kOhm.
    EXPECT_NEAR(r.R2, 1 / (std::log(210.0 / 110.0) * 100 * 0.0001), 1e-9);
    // Exactly enough: Ceq = 100 pF gives 0 as well; the worked example needs 0.426 nF.
    in.Ceq = 100;
    // The boundary, where the need equals Ceq and the difference is zero, also counts as
    // sufficient.
    EXPECT_TRUE(calculateClamp(in).drainCapacitanceSuffices);
    EXPECT_FALSE(calculateClamp(workedExample()).drainCapacitanceSuffices);
}

// The cases mark the band edges. Up to 1.5 A gives FR107, above that and below 3 A gives FR207, 3
// A to 5 A gives FR307, and above 5 A gives FR607.
TEST(ClampCalculation, SlowDiodeByPeakCurrent) {
    const struct {
        double Ipk;
        const char* diode;
    } cases[] = {{0.1, "FR107"}, {1.5, "FR107"}, {1.51, "FR207"}, {2, "FR207"}, {2.99, "FR207"},
                 {3, "FR307"},   {4, "FR307"},   {5, "FR307"},    {5.01, "FR607"}, {6, "FR607"}};
    for (const auto& c : cases) {
        // The type is checked both directly and through calculateClamp, so the two paths must
        // agree.
        EXPECT_EQ(slowDiodeType(c.Ipk), c.diode) << c.Ipk;
        ClampInputs in = workedExample();
        in.Ipk = c.Ipk;
        EXPECT_EQ(calculateClamp(in).slowDiode, c.diode) << c.Ipk;
    }
}

// The number of decimals is chosen from the unrounded value, so 0.9996 keeps three decimals and
// shows "1.000". The capacitor format uses three decimals below 10, one from 10 up to and
// including 100, and none above. The resistance format uses three below 1, two below 10, one below
// 100, and none from 100 on.
TEST(ClampCalculation, ResultFormats) {
    const struct {
        double value;
        const char* capacitor;
        const char* resistance;
    } cases[] = {
        {0.4264, "0.426", "0.426"},     {0.9996, "1.000", "1.000"},  {1, "1.000", "1.00"},
        {9.994, "9.994", "9.99"},       {10, "10.0", "10.0"},        {99.94, "99.9", "99.9"},
        {99.96, "100.0", "100.0"},      {100, "100.0", "100"},       {100.5, "101", "101"},
        {4000, "4000", "4000"},         {-0.1, "-0.100", "-0.100"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatClampCapacitor(c.value), c.capacitor) << c.value;
        EXPECT_EQ(formatClampResistance(c.value), c.resistance) << c.value;
    }
}

TEST(ClampCalculation, Refusals) {
    // This builds a valid second-mode input. C = 0.5 nF, so its capacitance check passes and only
    // the field under test fails.
    const auto spikeMode = [] {
        ClampInputs in = workedExample();
        in.mode = ClampMode::SpikeFromCapacitor;
        in.C = 0.5;
        return in;
    };
    // Fields are checked in a fixed order and only the first failure is reported. The last two
    // cases pass the positive checks but fail in the arithmetic. Ls·Ipk² = 1e300 · 1e20 overflows,
    // and with Ures = 1e-300 the sum 110 + 1e-300 equals 110 in double, so ln((Ur + Ures)/Ur) is 0
    // and R1 cannot be formed.
    const struct {
        const char* what;
        ClampInputs in;
        std::string message;
    } cases[] = {
        {"Ur = 0", [] { auto in = workedExample(); in.Ur = 0; return in; }(), mustBePositive("Отраженное напряжение")},
        {"Ur < 0", [] { auto in = workedExample(); in.Ur = -5; return in; }(), mustBePositive("Отраженное напряжение")},
        {"ΔU = 0", [] { auto in = workedExample(); in.dU = 0; return in; }(), mustBePositive("Амплитуда выброса")},
        {"ΔU < 0", [] { auto in = workedExample(); in.dU = -50; return in; }(), mustBePositive("Амплитуда выброса")},
        {"Ipk = 0", [] { auto in = workedExample(); in.Ipk = 0; return in; }(), mustBePositive("Амплитуда тока")},
        {"Ipk = 0, second mode", [&] { auto in = spikeMode(); in.Ipk = 0; return in; }(),
         mustBePositive("Амплитуда тока")},
        {"F = 0", [] { auto in = workedExample(); in.F = 0; return in; }(), mustBePositive("Частота преобразования")},
        {"Ls = 0", [] { auto in = workedExample(); in.Ls = 0; return in; }(),
         mustBePositive("Индуктивность рассеяния (Ls)")},
        {"Ls < 0, second mode", [&] { auto in = spikeMode(); in.Ls = -1; return in; }(),
         mustBePositive("Индуктивность рассеяния (Ls)")},
        {"Ures = 0", [] { auto in = workedExample(); in.Ures = 0; return in; }(),
         mustBePositive("Остаток напряжения после выброса")},
        {"Ures < 0", [] { auto in = workedExample(); in.Ures = -200; return in; }(),
         mustBePositive("Остаток напряжения после выброса")},
        {"C = Ceq = 0, second mode", [&] { auto in = spikeMode(); in.C = 0; in.Ceq = 0; return in; }(),
         "Расчеты прерваны.\nСумма значений \"Емкость конденсатора\" и \"Эквивалентная емкость\" должна быть "
         "больше нуля."},
        {"C + Ceq < 0, second mode", [&] { auto in = spikeMode(); in.C = 0.01; in.Ceq = -20; return in; }(),
         "Расчеты прерваны.\nСумма значений \"Емкость конденсатора\" и \"Эквивалентная емкость\" должна быть "
         "больше нуля."},
        {"first field first", [] { auto in = workedExample(); in.Ur = 0; in.F = 0; in.Ures = 0; return in; }(),
         mustBePositive("Отраженное напряжение")},
        {"Ct overflows", [] { auto in = workedExample(); in.Ls = 1e300; in.Ipk = 1e10; return in; }(),
         "Расчеты прерваны.\nПри заданных значениях результат не может быть вычислен.\nПроверьте порядок введенных "
         "чисел."},
        {"ln of a ratio rounds to 0", [] { auto in = workedExample(); in.Ures = 1e-300; return in; }(),
         "Расчеты прерваны.\nПри заданных значениях результат не может быть вычислен.\nПроверьте порядок введенных "
         "чисел."},
    };
    for (const auto& c : cases) {
        const ClampResults r = calculateClamp(c.in);
        EXPECT_EQ(r.refusal, c.message) << c.what;
        // A refusal zeroes every numeric result and empties the diode name, not only the result
        // that failed.
        for (double v : {r.Ct, r.capacitor, r.spike, r.R1, r.P1, r.R2, r.P2}) EXPECT_EQ(v, 0) << c.what;
        EXPECT_EQ(r.slowDiode, "") << c.what;
    }
    // ΔU is not read in the second mode, C and Ceq only there.
    ClampInputs second = spikeMode();
    second.dU = 0;
    EXPECT_EQ(calculateClamp(second).refusal, "");
    ClampInputs first = workedExample();
    // In the first mode a negative C with a zero Ceq is accepted, because neither field is read
    // there.
    first.C = -3;
    first.Ceq = 0;
    EXPECT_EQ(calculateClamp(first).refusal, "");
    // Without a clamp capacitor the drain capacitance alone takes the energy:
    // Ct = 100 pF = 0.0001 µF, V = 1 · √(1 / 0.0001) = 100 V.
    second.C = 0;
    second.Ceq = 100;
    second.Ls = 1;
    second.Ipk = 1;
    const ClampResults drainOnly = calculateClamp(second);
    EXPECT_EQ(drainOnly.refusal, "");
    EXPECT_NEAR(drainOnly.spike, 100, 1e-9);
}

TEST(LeakageCalculation, FromRingingPeriods) {
    // L1 = 1.010 mH = 1010 µH, T1 = 2 µs, Ts = 0.2 µs:
    // Ceq = 2² / (4π² · 1010) · 10⁶ = 10⁶ / (π² · 1010) = 100.318 pF; Ls = 1010 · 0.1² = 10.1 µH.
    EXPECT_EQ(primaryInductanceMicrohenries(1.010, "мГн"), 1010);
    EXPECT_EQ(primaryInductanceMicrohenries(1.010, "мкГн"), 1.010);
    // The braces hold L1 in µH, T1 and Ts in µs. Ceq = T1² / (4π² · L1) · 10⁶ pF and Ls = L1 ·
    // (Ts/T1)².
    const LeakageResults r = calculateLeakage({1010, 2, 0.2});
    ASSERT_EQ(r.refusal, "");
    EXPECT_NEAR(r.Ceq, 100.318, 1e-3);
    EXPECT_NEAR(r.Ls, 10.1, 1e-12);
    // A ringing period of 2π µs on 1000 µH means 1000 pF.
    EXPECT_NEAR(calculateLeakage({1000, 2 * std::numbers::pi, 1}).Ceq, 1000, 1e-9);
}

// Only L1 and T1 must be positive; Ts may be zero. The last case passes those checks, but Ls =
// 1000 · (1e300 / 1e-300)² overflows and is refused.
TEST(LeakageCalculation, Refusals) {
    const struct {
        LeakageInputs in;
        std::string message;
    } cases[] = {
        {{0, 2, 0.2}, mustBePositive("Индуктивность L1")},
        {{-1, 2, 0.2}, mustBePositive("Индуктивность L1")},
        {{1000, 0, 0.2}, mustBePositive("Период колебаний по L1")},
        {{1000, -2, 0.2}, mustBePositive("Период колебаний по L1")},
        {{1000, 1e-300, 1e300},
         "Расчеты прерваны.\nПри заданных значениях результат не может быть вычислен.\nПроверьте порядок введенных "
         "чисел."},
    };
    for (const auto& c : cases) {
        const LeakageResults r = calculateLeakage(c.in);
        EXPECT_EQ(r.refusal, c.message) << c.in.L1 << " " << c.in.T1;
        // As with the clamp, a refusal zeroes both results.
        EXPECT_EQ(r.Ceq, 0);
        EXPECT_EQ(r.Ls, 0);
    }
    // A zero Ts leaves every result defined: no leakage.
    const LeakageResults none = calculateLeakage({1000, 2, 0});
    EXPECT_EQ(none.refusal, "");
    EXPECT_EQ(none.Ls, 0);
}

// ---- On the field texts ----------------------------------------------------------------------

namespace {
// Ipk uses a decimal comma to test its conversion. Ures and the capacitor are left empty, so the
// runner derives the first and writes the second.
ClampFields workedExampleFields() {
    ClampFields f;
    f.Ur = "110";
    f.spike = "100";
    f.Ipk = "0,5";
    f.Ls = "19";
    f.F = "100";
    f.Ceq = "49";
    return f;
}
}  // namespace

TEST(ClampFieldsCalculation, WorkedExampleOnTexts) {
    ClampFields f = workedExampleFields();
    f.capacitor = "7,5";  // read but replaced in the first mode
    EXPECT_EQ(runClampCalculation(f), "");
    EXPECT_EQ(f.Ures, "30");  // empty: 0.3 · ΔU
    // A text read with a comma is written back with a point.
    EXPECT_EQ(f.Ipk, "0.5");
    EXPECT_EQ(f.result, "0.426");
    // In the first mode the capacitor field is overwritten with the computed value, so the typed
    // 7,5 is discarded.
    EXPECT_EQ(f.capacitor, "0.426");
    // 87.2966 kOhm falls in the one-decimal band. The powers 0.267 and 0.760 use three decimals
    // because they are below 1.
    EXPECT_EQ(f.R1, "87.3");
    EXPECT_EQ(f.P1, "0.267");
    EXPECT_EQ(f.R2, "32.6");
    EXPECT_EQ(f.P2, "0.760");
    EXPECT_EQ(f.diode, "FR107");
    // Inputs other than Ures and the capacitor keep their texts.
    EXPECT_EQ(f.Ur, "110");
    EXPECT_EQ(f.spike, "100");
    EXPECT_EQ(f.Ls, "19");
    EXPECT_EQ(f.Ceq, "49");
}

TEST(ClampFieldsCalculation, EmptyRemainingVoltage) {
    const struct {
        const char* spike;
        const char* Ures;
    } cases[] = {{"100", "30"}, {"5", "2"} /* 1.5 rounds away from zero */, {"15", "5"} /* 4.5 */, {"abc", "0"}};
    for (const auto& c : cases) {
        ClampFields f = workedExampleFields();
        f.spike = c.spike;
        // The return value is ignored because Ures is filled in even when the run is then refused,
        // as for "abc".
        runClampCalculation(f);
        EXPECT_EQ(f.Ures, c.Ures) << c.spike;
    }
    // A typed value stays, even zero.
    ClampFields typed = workedExampleFields();
    typed.Ures = "0";
    // A typed zero is not replaced by the derived value, so the positive check on Ures refuses it.
    EXPECT_EQ(runClampCalculation(typed), mustBePositive("Остаток напряжения после выброса"));
    EXPECT_EQ(typed.Ures, "0");
}

TEST(ClampFieldsCalculation, SecondModeShowsTheSpike) {
    ClampFields f = workedExampleFields();
    // Mode 1 is the spike-from-capacitor mode; the capacitor is typed with a comma.
    f.mode = 1;
    f.capacitor = "0,426";
    f.Ures = "30";
    EXPECT_EQ(runClampCalculation(f), "");
    // Ct = 0.000426 + 0.000049 = 0.000475 µF: the worked example backwards, V = 0.5 · √(19 / 0.000475) = 100.
    EXPECT_EQ(f.result, "100.0");
    EXPECT_EQ(f.capacitor, "0.426");  // the typed capacitor is kept (with its point)
    // The spike field is not read in this mode and keeps its typed text.
    EXPECT_EQ(f.spike, "100");
    EXPECT_EQ(f.R1, "87.3");
    EXPECT_EQ(f.R2, "32.6");
}

TEST(ClampFieldsCalculation, NoClampCapacitorShowsZeroAndSaysWhy) {
    ClampFields f = workedExampleFields();
    f.Ls = "1";
    f.Ipk = "1";
    f.Ceq = "200";
    EXPECT_EQ(runClampCalculation(f), "");
    EXPECT_EQ(f.result, "0.000");
    EXPECT_EQ(f.capacitor, "0.000");
    // The hint is set only when the drain capacitance suffices, and the next run clears it.
    EXPECT_EQ(f.resultHint, kNoClampCapacitorNeeded);
    // 154.6 kOhm is at or above 100, so it is shown with no decimals.
    EXPECT_EQ(f.R2, "155");
    f.Ceq = "49";  // 0.1 − 0.049 = 0.051 nF is needed again
    EXPECT_EQ(runClampCalculation(f), "");
    EXPECT_EQ(f.result, "0.051");
    EXPECT_EQ(f.resultHint, "");
}

TEST(ClampFieldsCalculation, ARefusalClearsTheResultsOnly) {
    ClampFields f = workedExampleFields();
    ASSERT_EQ(runClampCalculation(f), "");
    // An empty text reads as zero, so the frequency check refuses.
    f.F = "";
    EXPECT_EQ(runClampCalculation(f), mustBePositive("Частота преобразования"));
    for (const std::string* s : {&f.result, &f.R1, &f.P1, &f.R2, &f.P2, &f.diode}) EXPECT_EQ(*s, "");
    // The capacitor and Ures texts written by the earlier successful run survive the refusal; only
    // the computed results are emptied.
    EXPECT_EQ(f.capacitor, "0.426");
    EXPECT_EQ(f.Ures, "30");
}

TEST(LeakageFieldsCalculation, UnitAndTexts) {
    const struct {
        const char* L1;
        const char* unit;
        const char* Ceq;
        const char* Ls;
    } cases[] = {
        {"1.010", "мГн", "100.32", "10.10"},
        {"1,010", "мГн", "100.32", "10.10"},
        {"1010", "мкГн", "100.32", "10.10"},
        // 1.01 µH: 10⁶ / (π² · 1.01) = 100318.0 pF, 1.01 · 0.01 = 0.0101 µH.
        {"1.010", "мкГн", "100318.00", "0.01"},
    };
    for (const auto& c : cases) {
        // The fields are in this order: L1, unit, T1, Ts, then Ceq and Ls as outputs, both shown
        // with two decimals.
        LeakageFields f{c.L1, c.unit, "2", "0,2", "", ""};
        EXPECT_EQ(runLeakageCalculation(f), "") << c.L1 << c.unit;
        EXPECT_EQ(f.Ceq, c.Ceq) << c.L1 << c.unit;
        EXPECT_EQ(f.Ls, c.Ls) << c.L1 << c.unit;
        EXPECT_EQ(f.Ts, "0.2");
        // Input texts with a decimal comma are rewritten with a point.
        EXPECT_EQ(f.L1.find(','), std::string::npos);
    }
    // Ceq and Ls are prefilled so the test can show that a refusal empties them.
    LeakageFields refused{"1", "мГн", "", "0.2", "1", "2"};
    EXPECT_EQ(runLeakageCalculation(refused), mustBePositive("Период колебаний по L1"));
    EXPECT_EQ(refused.Ceq, "");
    EXPECT_EQ(refused.Ls, "");
}

// ---- Inputs beyond any clamp ---------------------------------------------------------------------

namespace {
// This is the refusal for inputs that pass every range check but whose results overflow or cannot
// be formed.
const std::string kBeyond =
    "Расчеты прерваны.\nПри заданных значениях результат не может быть вычислен.\nПроверьте порядок введенных чисел.";

// A result text a person can read: no nan or inf, no negative zero, at most twelve digits
// before the point.
void expectReadable(const std::string& what, const std::string& text) {
    EXPECT_EQ(text.find("nan"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << what << ": " << text;
    const size_t point = text.find('.');
    const std::string whole = text.substr(text[0] == '-' ? 1 : 0, point == std::string::npos ? text.npos : point);
    EXPECT_LE(whole.size(), 12u) << what << ": " << text;
    // A text starting with a minus must contain some character other than '-', '0' and '.', so
    // "-0" and "-0.000" fail.
    if (!text.empty() && text[0] == '-') {
        EXPECT_NE(text.find_first_not_of("-0."), std::string::npos) << what << " shows a negative zero";
    }
}
}  // namespace

TEST(ClampCalculation, ResultsBeyondAnyClampAreRefused) {
    const struct {
        const char* what;
        ClampInputs in;
    } cases[] = {
        // Ct = 1e300 · 1 / 100² µF: a clamp capacitor of 10²⁹⁹ nF.
        {"leakage 1e300 µH", [] { auto in = workedExample(); in.Ls = 1e300; in.Ipk = 1; return in; }()},
        // Ct = 10¹⁰ µF at 100 kHz: P1 = 0.0015 · 10¹² · 3750 W.
        {"a capacitor of 1e13 nF", [] { auto in = workedExample(); in.mode = ClampMode::SpikeFromCapacitor; in.C = 1e13;
                                        return in; }()},
        // R1 = 1 / (0.2411621 · 1e-300 · 0.000475) kOhm.
        {"a frequency of 1e-300 kHz", [] { auto in = workedExample(); in.F = 1e-300; return in; }()},
        // P1 = 0.0015 · 0.0475 · (1e13²/2 + …) W.
        {"a remaining voltage of 1e13 V", [] { auto in = workedExample(); in.Ures = 1e13; return in; }()},
    };
    // Each case passes the per-field checks and fails only in the arithmetic, with every result
    // zeroed.
    for (const auto& c : cases) {
        const ClampResults r = calculateClamp(c.in);
        EXPECT_EQ(r.refusal, kBeyond) << c.what;
        for (double v : {r.Ct, r.capacitor, r.spike, r.R1, r.P1, r.R2, r.P2}) EXPECT_EQ(v, 0) << c.what;
    }
    // Ceq = 10²⁰ / (4π² · 1) · 10⁶ pF; Ls = 1000 · (10⁸)² µH.
    for (const LeakageInputs in : {LeakageInputs{1, 1e10, 1}, LeakageInputs{1000, 1, 1e8}}) {
        const LeakageResults r = calculateLeakage(in);
        EXPECT_EQ(r.refusal, kBeyond) << in.T1 << " " << in.Ts;
        EXPECT_EQ(r.Ceq, 0);
        EXPECT_EQ(r.Ls, 0);
    }
}

// The test varies one field at a time over every clamp input in both modes, then over every
// leakage input. Whether or not the run refuses, the shown texts must be readable. R1 must be
// empty exactly when there is a refusal.
TEST(ClampFieldsCalculation, HostileTextsNeverShowUnreadableResults) {
    const std::vector<std::string> hostile = {
        "1e308", "-1e308", "1e16", "1e12", "99999999999999999999999", "0." + std::string(400, '0') + "1",
        "1e-300", "-0", "0", "-5", "", "мусор", "nan", "inf", "1,5e3,7"};
    using ClampField = std::string ClampFields::*;
    for (int mode : {0, 1})
        for (ClampField field : {&ClampFields::Ur, &ClampFields::spike, &ClampFields::capacitor, &ClampFields::Ipk,
                                 &ClampFields::F, &ClampFields::Ls, &ClampFields::Ceq, &ClampFields::Ures})
            for (const std::string& value : hostile) {
                ClampFields f = workedExampleFields();
                f.mode = mode;
                // The capacitor is set to "0.5" so the second mode has a valid capacitor except
                // when that field is the one under test.
                f.capacitor = "0.5";
                f.*field = value;
                const std::string refusal = runClampCalculation(f);
                const std::string what = "mode " + std::to_string(mode) + ", \"" + value.substr(0, 30) + "\"";
                for (const std::string* text : {&f.result, &f.R1, &f.P1, &f.R2, &f.P2}) expectReadable(what, *text);
                // A hostile Ures is shown as typed, so it is checked only when the calculation
                // wrote it.
                if (field != &ClampFields::Ures) {
                    expectReadable(what + ", Ures", f.Ures);  // empty before: written by the calculation
                }
                // The capacitor is written only in the first mode; in the second it keeps its
                // typed text.
                if (mode == 0 && field != &ClampFields::capacitor) {
                    expectReadable(what + ", capacitor", f.capacitor);
                }
                EXPECT_EQ(refusal.empty(), !f.R1.empty()) << what;
            }
    using LeakageField = std::string LeakageFields::*;
    for (LeakageField field : {&LeakageFields::L1, &LeakageFields::T1, &LeakageFields::Ts})
        for (const std::string& value : hostile) {
            LeakageFields f{"1.010", "мГн", "2", "0.2", "", ""};
            f.*field = value;
            const std::string refusal = runLeakageCalculation(f);
            expectReadable(value.substr(0, 30), f.Ceq);
            expectReadable(value.substr(0, 30), f.Ls);
            // For the leakage run, Ceq is the text whose presence must match success.
            EXPECT_EQ(refusal.empty(), !f.Ceq.empty()) << value.substr(0, 30);
        }
}

TEST(ClampFieldsCalculation, ASpikeBeyondAnyClampLeavesTheRemainingVoltageEmpty) {
    ClampFields f = workedExampleFields();
    f.spike = "1e308";
    // The spike passes the positive check but the results overflow. Ures is left empty rather than
    // filled with 0.3 · 1e308.
    EXPECT_EQ(runClampCalculation(f), kBeyond);
    EXPECT_EQ(f.Ures, "");
    for (const std::string* s : {&f.result, &f.R1, &f.P1, &f.R2, &f.P2, &f.diode}) EXPECT_EQ(*s, "");
    // A spike that is not positive keeps its own refusal.
    f.spike = "-1e308";
    EXPECT_EQ(runClampCalculation(f), mustBePositive("Амплитуда выброса"));
    // A refused spike that is not positive leaves Ures empty as well.
    EXPECT_EQ(f.Ures, "");
}
