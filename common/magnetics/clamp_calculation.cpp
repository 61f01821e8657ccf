/*
 * Checks, calculates and formats an RCD clamp and a leakage inductance with its drain capacitance.
 * calculateClamp and calculateLeakage take plain numbers. Non-positive inputs, or results that are
 * not finite or too large to show, come back as a refusal text with every number zeroed.
 * runClampCalculation and runLeakageCalculation parse the dialog's field texts, call those two
 * functions, and write the formatted results back into the fields, or clear them when the inputs
 * are refused.
 */
#include "magnetics/clamp_calculation.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "core/numbers.h"

namespace suite {

namespace {

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

const char* const kCapacitanceSum =
    "Расчеты прерваны.\nСумма значений \"Емкость конденсатора\" и \"Эквивалентная емкость\" должна быть больше нуля.";
// Numbers so far apart that a result overflows or a logarithm of a ratio rounds to zero.
const char* const kOutOfRange =
    "Расчеты прерваны.\nПри заданных значениях результат не может быть вычислен.\n"
    "Проверьте порядок введенных чисел.";

// No clamp part comes near twelve digits before the point in the units shown (nF, V, kOhm,
// W, pF, µH); a result that does is no clamp, and its label would only fill with digits.
constexpr double kLargestShown = 1e12;

// NaN fails the second test as well as the first, and negative values pass when their magnitude is
// below 1e12.
bool allShowable(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v) || !(std::fabs(v) < kLargestShown)) return false;
    return true;
}

}  // namespace

const char* const kNoClampCapacitorNeeded =
    "Эквивалентная емкость стоковой цепи сама поглощает энергию индуктивности рассеяния при заданной амплитуде "
    "выброса.\nДополнительный конденсатор клампера не нужен.";

// ---- Clamp ----------------------------------------------------------------------------------

std::string slowDiodeType(double Ipk) {
    // The boundaries follow the comparisons: 1.5 A gives FR107, 3 A gives FR307, 5 A still gives
    // FR307.
    if (Ipk <= 1.5) return "FR107";
    if (Ipk < 3) return "FR207";
    if (Ipk <= 5) return "FR307";
    return "FR607";
}

std::string formatClampCapacitor(double nF) {
    // Exactly 100 shows one decimal ("100.0"); exactly 10 also shows one decimal, and 9.99 shows
    // three.
    if (nF > 100) return formatFixed(nF, 0);
    if (nF >= 10) return formatFixed(nF, 1);
    return formatFixed(nF, 3);
}

std::string formatClampResistance(double kOhm) {
    if (kOhm >= 100) return formatFixed(kOhm, 0);
    if (kOhm >= 10) return formatFixed(kOhm, 1);
    if (kOhm >= 1) return formatFixed(kOhm, 2);
    return formatFixed(kOhm, 3);
}

ClampResults calculateClamp(const ClampInputs& in) {
    ClampResults r;
    const bool fromSpike = in.mode == ClampMode::CapacitorFromSpike;
    // Every divisor and every logarithm below stays defined once these hold.
    auto refuse = [&](std::string why) {
        // Resetting the whole struct keeps the rule that a refusal leaves every number 0 and
        // drainCapacitanceSuffices false.
        r = ClampResults{};
        r.refusal = std::move(why);
        return r;
    };
    if (!(in.Ur > 0)) return refuse(mustBePositive("Отраженное напряжение"));
    if (fromSpike && !(in.dU > 0)) return refuse(mustBePositive("Амплитуда выброса"));
    if (!(in.Ipk > 0)) return refuse(mustBePositive("Амплитуда тока"));
    if (!(in.F > 0)) return refuse(mustBePositive("Частота преобразования"));
    if (!(in.Ls > 0)) return refuse(mustBePositive("Индуктивность рассеяния (Ls)"));
    // Ceq is in pF and C in nF, so both are brought to µF before they are summed.
    if (!fromSpike && !(in.Ceq / 1000000.0 + in.C / 1000.0 > 0)) return refuse(kCapacitanceSum);
    if (!(in.Ures > 0)) return refuse(mustBePositive("Остаток напряжения после выброса"));

    if (fromSpike) {
        // Uses the energy balance ½·Ls·Ipk² = ½·Ct·ΔU², with µH, A and V giving µF. For example,
        // Ls=10, Ipk=2 and ΔU=100 give Ct=0.004 µF, or 4 nF. With Ceq=500 pF (0.5 nF) the added
        // capacitor is 3.5 nF.
        r.Ct = in.Ls * in.Ipk * in.Ipk / (in.dU * in.dU);
        r.capacitor = 1000.0 * r.Ct - in.Ceq / 1000.0;
        // The drain capacitance alone takes the leakage energy: no capacitor is added (the
        // resistors below still discharge the whole Ct).
        if (r.capacitor <= 0) {
            r.capacitor = 0;
            r.drainCapacitanceSuffices = true;
        }
        r.spike = in.dU;
    } else {
        r.Ct = in.Ceq / 1000000.0 + in.C / 1000.0;
        r.capacitor = in.C;
        // Uses the same energy balance solved for the spike. The ratio of µH to µF needs no
        // scaling.
        r.spike = in.Ipk * std::sqrt(in.Ls / r.Ct);
    }
    // F in kHz times Ct in µF is 1e-3 of SI units, so the reciprocals below come out in kOhm. Both
    // logarithms are positive because Ur, Ures and the spike are all positive. If one rounds to 0,
    // R becomes infinite and is refused below.
    const double FCt = in.F * r.Ct;
    r.R1 = 1.0 / (std::log((in.Ures + in.Ur) / in.Ur) * FCt);
    r.P1 = 0.0015 * FCt * (in.Ures * in.Ures / 2.0 + in.Ures * in.Ur);
    r.R2 = 1.0 / (std::log((in.Ur + r.spike) / in.Ur) * FCt);
    r.P2 = 0.001 * FCt * (r.spike * r.spike / 2.0 + in.Ur * r.spike);
    // Ct is checked apart from the rest because it is not in the shown list and may exceed 1e12
    // without being refused.
    if (!std::isfinite(r.Ct) || !allShowable({r.capacitor, r.spike, r.R1, r.P1, r.R2, r.P2}))
        return refuse(kOutOfRange);
    r.slowDiode = slowDiodeType(in.Ipk);
    return r;
}

// ---- Leakage ----------------------------------------------------------------------------------

double primaryInductanceMicrohenries(double value, const std::string& unit) {
    // Any unit text other than "мГн" is taken as µH unchanged.
    return unit == "мГн" ? value * 1000.0 : value;
}

LeakageResults calculateLeakage(const LeakageInputs& in) {
    LeakageResults r;
    if (!(in.L1 > 0)) {
        r.refusal = mustBePositive("Индуктивность L1");
        return r;
    }
    if (!(in.T1 > 0)) {
        r.refusal = mustBePositive("Период колебаний по L1");
        return r;
    }
    const double ratio = in.Ts / in.T1;
    // Uses T = 2π√(LC). Here µs² over µH gives µF, and ×1e6 turns that into pF. Both rings share
    // the drain capacitance, so Ls scales as the square of the period ratio. Ts needs no check of
    // its own because only its square is used.
    r.Ceq = in.T1 * in.T1 / (4.0 * std::numbers::pi * std::numbers::pi * in.L1) * 1000000.0;
    r.Ls = in.L1 * ratio * ratio;
    if (!allShowable({r.Ceq, r.Ls})) {
        r = LeakageResults{};
        r.refusal = kOutOfRange;
    }
    return r;
}

// ---- Texts -----------------------------------------------------------------------------------------

std::string runClampCalculation(ClampFields& f) {
    ClampInputs in;
    // Any radio index other than 1 selects CapacitorFromSpike.
    in.mode = f.mode == 1 ? ClampMode::SpikeFromCapacitor : ClampMode::CapacitorFromSpike;
    in.Ur = parseNumber(f.Ur);
    in.dU = parseNumber(f.spike);
    in.Ipk = parseNumber(f.Ipk);
    in.Ls = parseNumber(f.Ls);
    in.F = parseNumber(f.F);
    in.C = parseNumber(f.capacitor);
    in.Ceq = parseNumber(f.Ceq);
    if (f.Ures.empty() && !allShowable({0.3 * in.dU})) {
        // A spike beyond any clamp would fill the field with its digits: the field stays
        // empty and the calculation, which cannot hold such numbers, refuses them.
        in.Ures = 0.3 * in.dU;
    } else {
        // The default is written back rounded to whole volts, and that rounded text, not the raw
        // 0.3 × ΔU, is parsed and calculated.
        if (f.Ures.empty()) f.Ures = formatFixed(0.3 * in.dU, 0);
        in.Ures = parseNumber(f.Ures);
    }

    const ClampResults r = calculateClamp(in);
    // Set before the refusal check: a refused result has drainCapacitanceSuffices false, so the
    // tool tip is cleared too.
    f.resultHint = r.drainCapacitanceSuffices ? kNoClampCapacitorNeeded : "";
    if (!r.refusal.empty()) {
        for (std::string* s : {&f.result, &f.R1, &f.P1, &f.R2, &f.P2, &f.diode}) s->clear();
        return r.refusal;
    }
    if (in.mode == ClampMode::CapacitorFromSpike) {
        f.result = formatClampCapacitor(r.capacitor);
        // Copying the result into the capacitor field carries the computed capacitor over if the
        // dialog switches to the second mode.
        f.capacitor = f.result;
    } else {
        f.result = formatFixed(r.spike, 1);
    }
    f.R1 = formatClampResistance(r.R1);
    f.P1 = formatFixed(r.P1, 3);
    f.R2 = formatClampResistance(r.R2);
    f.P2 = formatFixed(r.P2, 3);
    f.diode = r.slowDiode;
    return {};
}

std::string runLeakageCalculation(LeakageFields& f) {
    LeakageInputs in;
    // The unit is applied after parsing, so an mH value is scaled ×1000 to µH.
    in.L1 = primaryInductanceMicrohenries(parseNumber(f.L1), f.L1Unit);
    in.T1 = parseNumber(f.T1);
    in.Ts = parseNumber(f.Ts);
    const LeakageResults r = calculateLeakage(in);
    if (!r.refusal.empty()) {
        f.Ceq.clear();
        f.Ls.clear();
        return r.refusal;
    }
    f.Ceq = formatFixed(r.Ceq, 2);
    f.Ls = formatFixed(r.Ls, 2);
    return {};
}

}  // namespace suite
