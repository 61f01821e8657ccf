/*
 * Checks the input of a boost power-factor stage, works out its mains side and writes the results
 * into text labels. The input texts are parsed first. pfcInputRefusal and pfcVoltageRefusal then
 * give the first message that stops the calculation, or "". pfcMainsSide derives the currents,
 * duty cycles, volt-seconds and capacitors from the numbers. showPfcMainsSide passes each result
 * through a CheckedResults, which halts at the first value out of bounds and adds its message to
 * the vector it shares with the caller.
 */
#include "magnetics/pfc_stage.h"

#include <cmath>
#include <numbers>

#include "core/numbers.h"

namespace suite {

std::string pfcMustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

std::string pfcPositiveInRange(const std::string& field, double value, Quantity quantity) {
    // The negated comparison also catches NaN, so a text that is no number is reported as not
    // positive before any range check sees it.
    if (!(value > 0)) return pfcMustBePositive(field);
    return rangeRefusal(field, value, quantity);
}

std::string pfcInputRefusal(double Umin, double Umax, double F, double J, double U2min, double U2nom, double P2,
                            double desired) {
    const struct {
        const char* field;
        double value;
        Quantity quantity;
    } inputs[] = {
        {"Напряжение питания (мин.), В", Umin, Quantity::Voltage},
        {"Напряжение питания (макс.), В", Umax, Quantity::Voltage},
        {"Частота преобразования, кГц", F, Quantity::FrequencyKHz},
        {"Плотность тока, А/мм2", J, Quantity::CurrentDensity},
        {"Минимальное напряжение, В", U2min, Quantity::Voltage},
        {"Номинальное напряжение, В", U2nom, Quantity::Voltage},
        {"Номинальная мощность, Вт", P2, Quantity::Power},
    };
    // Fields are checked in table order, and only the first refusal is returned, so a calculation
    // shows one message at a time.
    for (const auto& in : inputs)
        if (std::string why = pfcPositiveInRange(in.field, in.value, in.quantity); !why.empty()) return why;
    // The desired diameter is looked up in the wire table at every calculation, used or
    // not: a text that is no diameter at all is named here rather than echoed in a message.
    if (!(desired > 0)) return pfcMustBePositive("Диаметр провода (желаемый), мм");
    return "";
}

namespace {
// No result shows more than ten whole digits: beyond that the inputs describe no real choke.
constexpr double kLargestShown = 1e9;

// Efficiency and power factor both divide the output power to give the power drawn from the mains.
constexpr double kEfficiency = 0.92;
constexpr double kPowerFactor = 0.99;
constexpr double kHoldUp = 0.02;       // s: a mains period the output capacitor carries alone
// Divides the output capacitor, raising it by 1 / 0.8 = 1.25.
constexpr double kOutputMargin = 0.8;
constexpr double kInputRipple = 0.06;  // of the mains voltage across Cin
constexpr double kRippleLow = 1, kRippleHigh = 200;  // %
}  // namespace

PfcStageInputs parsePfcStageInputs(PfcStageTexts& t) {
    PfcStageInputs in{};
    in.Umin = parseNumber(t.Umin);
    in.Umax = parseNumber(t.Umax);
    in.F = parseNumber(t.F);
    in.ripple = parseNumber(t.ripple);
    in.J = parseNumber(t.J);
    in.U2min = parseNumber(t.U2min);
    in.U2nom = parseNumber(t.U2nom);
    parseNumber(t.U2max);  // kept for the file name only
    in.P2 = parseNumber(t.P2);
    in.desired = parseNumber(t.diameter);
    return in;
}

// A NaN ripple fails both comparisons and comes back unchanged, with its field left as typed.
double clampPfcRipple(PfcStageTexts& t, double ripple, int decimals) {
    if (ripple < kRippleLow) {
        ripple = kRippleLow;
        t.ripple = formatFixed(ripple, decimals);
    } else if (ripple > kRippleHigh) {
        ripple = kRippleHigh;
        t.ripple = formatFixed(ripple, decimals);
    }
    return ripple;
}

PfcMainsSide pfcMainsSide(const PfcStageInputs& in, double r) {
    const double sqrt2 = std::numbers::sqrt2;
    PfcMainsSide m{};
    // Load current, e.g. 100 W / 400 V = 0.25 A.
    m.Io = in.P2 / in.U2nom;
    // Input power, e.g. 100 / 0.92 / 0.99 ≈ 109.8 W.
    const double Pin = in.P2 / kEfficiency / kPowerFactor;
    // With 109.8 W this gives 1.29 A at 85 V and 0.414 A at 265 V.
    m.I1 = Pin / in.Umin, m.I2 = Pin / in.Umax;
    // Duty cycle at the mains crest: at 85 V the crest is 120.2 V, so D1 = (400 − 120.2) / 400 ≈
    // 0.70; at 265 V, D2 ≈ 0.063.
    m.D1 = (in.U2nom - sqrt2 * in.Umin) / in.U2nom, m.D2 = (in.U2nom - sqrt2 * in.Umax) / in.U2nom;
    // F is in kHz, so 1 / F is in ms, and × 1000 gives V·µs: 120.2 × 0.70 / 100 × 1000 ≈ 841.
    m.V1 = sqrt2 * in.Umin * m.D1 / in.F * 1000, m.V2 = sqrt2 * in.Umax * m.D2 / in.F * 1000;
    // Example with r = 0.4 and I1 = 1.29 A at 100 kHz and 85 V: 0.4 × 1.29 × 0.5 / π / 100 / 85 /
    // 0.06 × 1e6 ≈ 161.
    m.Cin = r * m.I1 * 0.5 / std::numbers::pi / in.F / in.Umin / kInputRipple * 1e6;
    // The energy released between U2nom and U2min carries P2 for kHoldUp: 100 × 2 × 0.02 / (400² −
    // 320²) / 0.8 × 1e6 ≈ 86.8 µF.
    m.Cout = in.P2 * 2 * kHoldUp / (in.U2nom * in.U2nom - in.U2min * in.U2min) / kOutputMargin * 1e6;
    return m;
}

bool showPfcMainsSide(CheckedResults& results, PfcStageTexts& t, const PfcMainsSide& mains, double Lreq,
                      const PfcMainsFormat& format) {
    const int outputDecimals =
        mains.Cout < 1000 ? format.outputCapacitorDecimals : format.outputCapacitorDecimalsFrom1000;
    // The && chain stops at the first failing result, so every later label keeps its previous
    // text.
    return results.show(t.I1, mains.I1, 3, "Ток потребления") && results.show(t.I2, mains.I2, 3, "Ток потребления") &&
           results.show(t.D1, mains.D1, 3, format.dutyCaption) && results.show(t.D2, mains.D2, 3, format.dutyCaption) &&
           results.showInductance(t.Lreq, t.LreqUnit, Lreq, "Расчетная индуктивность дросселя") &&
           results.showCapacitance(t.Cin, t.CinUnit, mains.Cin, format.inputCapacitorDecimals,
                                   "Емкость входного конденсатора, не менее") &&
           results.show(t.Cout, mains.Cout, outputDecimals, "Емкость выходного конденсатора, не менее");
}

std::string pfcVoltageRefusal(double Umin, double Umax, double U2min, double U2nom) {
    // A boost stage lifts the rectified mains: its output stays above the crest of the
    // highest mains voltage, and the output voltage may only fall to a lower value.
    if (Umin > Umax) return "Расчеты прерваны.\nМинимальное напряжение питания больше максимального.";
    // Refuses an equal pair as well as a NaN.
    if (!(U2min < U2nom)) return "Расчеты прерваны.\nМинимальное выходное напряжение должно быть меньше номинального.";
    // At 265 V the crest is 374.8 V, so a nominal 400 V passes and 370 V is refused.
    if (!(std::numbers::sqrt2 * Umax < U2nom))
        return "Расчеты прерваны.\nНоминальное выходное напряжение должно быть больше амплитуды максимального "
               "напряжения питания (" +
               formatFixed(std::numbers::sqrt2 * Umax, 1) + " В).";
    return {};
}

// During the off time (1 − D) the capacitor carries the choke current minus Io. While the current
// stays above Io, the first branch takes the mean square of a ramp from a to a + dI. Otherwise the
// ramp crosses zero and the second branch sums its two triangles. The on time adds Io² · D.
double pfcCapacitorRms(double Ip, double dI, double D, double Io) {
    double S = 0;
    if (Ip - dI - Io > 0) {
        const double a = Ip - dI - Io;
        S = (dI * a + a * a + dI * dI / 3) * (1 - D);
    } else {
        const double b = dI + Io - Ip;
        S = (std::pow(Ip - Io, 3) + b * b * b) * (1 - D) / dI / 3;
    }
    return std::sqrt(S + Io * Io * D);
}

// Mean square of a ramp from Ip − dI up to Ip.
double pfcWindingRms(double Ip, double dI) {
    const double valley = Ip - dI;
    return std::sqrt(dI * valley + valley * valley + dI * dI / 3);
}

bool CheckedResults::show(std::string& label, double value, int decimals, const char* caption) {
    // On failure the label is left untouched and sane has already added the message.
    if (!sane(value, caption)) return false;
    label = formatFixed(value, decimals);
    return true;
}

bool CheckedResults::showCount(std::string& label, long long value, const char* caption) {
    if (!sane(static_cast<double>(value), caption)) return false;
    label = formatInt(value);
    return true;
}

bool CheckedResults::showInductance(std::string& label, std::string& unit, double microhenries, const char* caption) {
    // The value checked is the one shown: 2500 µH is checked as 2.5.
    if (!sane(microhenries >= 1000 ? microhenries / 1000 : microhenries, caption)) return false;
    const ValueWithUnit v = formatInductance(microhenries);
    label = v.value, unit = v.unit;
    return true;
}

bool CheckedResults::showResistance(std::string& label, std::string& unit, double ohms, const char* caption) {
    // Checked after scaling: above 1 Ω as is, above 0.001 Ω × 1000, below that × 1e6. For example,
    // 0.05 Ω is checked as 50.
    if (!sane(ohms > 1 ? ohms : ohms > 0.001 ? ohms * 1000 : ohms * 1e6, caption)) return false;
    const ValueWithUnit v = formatResistance(ohms);
    label = v.value, unit = v.unit;
    return true;
}

bool CheckedResults::showCapacitance(std::string& label, std::string& unit, double nanofarads, int decimals,
                                     const char* caption) {
    // For example, 1500 nF is shown as 1.5 мкФ.
    const bool micro = nanofarads >= 1000;
    const double shown = micro ? nanofarads / 1000 : nanofarads;
    if (!sane(shown, caption)) return false;
    label = formatFixed(shown, decimals);
    unit = micro ? "мкФ" : "нФ";
    return true;
}

bool CheckedResults::sane(double value, const char* caption) {
    // NaN and infinities fail isfinite; 0 and exactly 1e9 are accepted.
    if (std::isfinite(value) && value >= 0 && value <= kLargestShown) return true;
    messages_.push_back(std::string("Расчеты прерваны.\nВеличина \"") + caption +
                        "\" получается вне разумных пределов.\nПроверьте исходные данные.");
    return false;
}

}  // namespace suite
