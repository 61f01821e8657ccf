/*
 * Designs the transformer of calculatePushPull's converter on a ferrite core with up to four
 * outputs, writes every result as text into PushPullFields and returns the messages in order. The
 * function parses the fields, clears all results, and refuses out-of-range inputs and core data.
 * It then computes in a fixed chain: skin depth and wire limit, primary voltages and duty cycle,
 * flux density from the material, primary turns and inductance, core loss, each output's turns,
 * voltages, choke and wire, the primary currents and wire, window fill and the power the core can
 * pass. Each step writes its texts before the next one runs, so a refusal leaves earlier results
 * shown and later ones empty.
 */
#include "tamvelo_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/design_stop_messages.h"

namespace tamvelo {

using suite::formatFixed;
using suite::Quantity;

namespace {

// The permeability of free space in H/m, used for the primary inductance.
constexpr double kMu0 = 1.2566370614359173e-06;
constexpr double kMainsFactor = 1.35;
constexpr double kSkinCoefficient = 2.0871;
constexpr double kLargestUsefulDiameter = 2.86;  // skin depths
// kOverallFill is the window share the overall-power estimate assumes; kFillWarning is the fill
// above which a warning is added.
constexpr double kOverallFill = 0.3;
constexpr double kFillWarning = 0.3;
// The dead time applies only when controller is 1; any other controller uses the fixed duty
// kTl494Duty.
constexpr double kDeadTimeMicroseconds = 1.2;
constexpr double kTl494Duty = 0.45;

const char* const kFewRingTurns =
    "Число витков в первичной обмотке получилось менее четырех!\nУменьшите заданную частоту. Либо решите проблему с "
    "намоткой такого малого числа витков.";
const char* const kFillTooHigh =
    "Коэффициент заполнения окна больше 0,3.\nПросчитайте размещаемость обмоток или выберите сердечник большего "
    "размера.";

const char* const kSupplyField = "Диапазон (мин., ном., макс.), В";
const char* const kFrequencyField = "Частота преобразования";

// Outputs are numbered from 1 in messages, so k 0 gives выхода 1.
std::string outputName(int k) { return "выхода " + std::to_string(k + 1); }

// A range refusal of a field that several windings have: the owner follows the quoted
// field name.
std::string ownedBy(std::string refusal, const std::string& field, const std::string& owner) {
    // Inserts the owner after the first quoted occurrence of the field; a refusal that does not
    // quote the field comes back unchanged. For k 1, the quoted "Номинальная мощность, Вт" is
    // followed by выхода 2.
    const std::string quoted = "\"" + field + "\"";
    const size_t at = refusal.find(quoted);
    if (at != std::string::npos) refusal.insert(at + quoted.size(), " " + owner);
    return refusal;
}
std::string ofOutput(const std::string& refusal, const std::string& field, int k) {
    return ownedBy(refusal, field, outputName(k));
}

// Parses a copy, so whatever parseNumber does to its argument leaves the field text as typed for
// standardiseDiameterField.
double valueOf(std::string text) { return suite::parseNumber(text); }

// ceil, with the count kept within what a wound part can have.
std::optional<double> turnsUp(double x) {
    // Refuses NaN, infinity, negatives and any value countFromDouble cannot hold. Otherwise it
    // rounds up from the whole part it gives: 3.2 becomes 4 and 3.0 stays 3.
    if (!std::isfinite(x) || x < 0) return std::nullopt;
    const std::optional<long long> whole = suite::countFromDouble(x);
    if (!whole) return std::nullopt;
    const double w = static_cast<double>(*whole);
    return w < x ? w + 1 : w;
}

// No result of a wound part comes near twelve digits before the point; a result that does
// is no design, and showing it would only fill the label with digits.
bool showable(std::initializer_list<double> values) {
    // The negated comparison also fails NaN. One bad value fails the whole list, so {1.5, 2e12} is
    // not showable.
    for (double x : values)
        if (!std::isfinite(x) || !(std::fabs(x) < 1e12)) return false;
    return true;
}

std::string voltagesText(double u, bool wide) { return formatFixed(u, wide ? 0 : 1); }

// A chosen wire: its table index, its strand count and the area S read from the table at that
// index.
struct Wire {
    int index = 0;
    double strands = 1, S = 0;
};

// The wire of a winding carrying the RMS current I at current density j.
std::optional<Wire> chooseWire(double I, double j, bool useDesired, int desiredIndex, double delta, double Aeff,
                               const suite::WireTable& wires) {
    Wire w;
    // A is the copper area the current needs: 3 A at a density of 5 gives 0.6.
    const double A = I / j;
    if (useDesired) {
        w.index = desiredIndex;
        w.S = wires.S[w.index];
        const double d = wires.d[w.index];
        // A desired wire whose area exceeds Aeff counts only its outer ring of thickness delta.
        // The strand count is the needed area over that effective area, and it is rounded up only
        // when it exceeds its whole part by more than 10%: n 2.08 gives 2, and n 2.3 gives 3.
        const double effective = w.S > Aeff ? std::numbers::pi * (d * delta - delta * delta) : w.S;
        const double n = A > effective ? A / effective : 1.0;
        const std::optional<long long> whole = suite::countFromDouble(n);
        if (!whole || *whole < 1) return std::nullopt;
        const double floorN = static_cast<double>(*whole);
        w.strands = n / floorN > 1.1 ? floorN + 1 : floorN;
    } else {
        // Without a desired diameter the area is split into the fewest strands no larger than
        // Aeff, and the strand diameter is snapped to the table. A 1.5 with Aeff 0.6 gives 2.5,
        // rounded to 3 strands of 0.5, or about 0.80 mm before snapping.
        const std::optional<double> n = turnsUp(A > Aeff ? A / Aeff : 1.0);
        if (!n || *n < 1) return std::nullopt;
        w.strands = *n;
        const double d = std::sqrt(4 * (A / w.strands) / std::numbers::pi);
        w.index = wires.standardDiameter(d).index;
        w.S = wires.S[w.index];
    }
    return w;
}

std::string wireText(const Wire& w, const suite::WireTable& wires) {
    // The tidied diameter, then x, then the strand count.
    return suite::tidyDiameter(wires.d[w.index]) + "x" + formatFixed(w.strands, 0);
}

void clearResults(PushPullFields& f) {
    // Every result text, including the core hint and the three voltage hints, is emptied, so a
    // refusal leaves nothing from an earlier run.
    for (std::string* s : {&f.maxDiameter, &f.N1, &f.L1, &f.L1Unit, &f.B, &f.coreLoss, &f.Pout, &f.Imag, &f.Ipk,
                           &f.Iin, &f.wire1, &f.fill, &f.overall, &f.coreHint, &f.minHint, &f.nomHint, &f.maxHint})
        s->clear();
    for (OutputResults& r : f.out) r = {};
}

}  // namespace

std::vector<std::string> calculatePushPull(PushPullFields& f, const PushPullCore& core,
                                           const suite::FerriteMaterial& material, const suite::WireTable& wires) {
    std::vector<std::string> messages;
    // refuse appends the reason and returns the whole list, so notes added earlier, such as
    // diameter notes, stay ahead of it.
    auto refuse = [&](const std::string& why) {
        messages.push_back(why);
        return messages;
    };

    // Inputs.
    double Umin = suite::parseNumber(f.Umin), Unom = suite::parseNumber(f.Unom), Umax = suite::parseNumber(f.Umax);
    const double F = suite::parseNumber(f.F);
    double U2[4], P2[4];
    bool exists[4];
    for (int k = 0; k < 4; ++k) {
        U2[k] = suite::parseNumber(f.outputs[k].U);
        P2[k] = suite::parseNumber(f.outputs[k].P);
        // An output exists when its voltage parses to nonzero; its power and diameter are checked
        // only then.
        exists[k] = U2[k] != 0;
    }
    // Clearing comes after parsing, so the inputs are read first and every result then starts
    // empty.
    clearResults(f);

    // The core's data, whatever follows (a hand-edited catalogue may hold anything: data no
    // core can have are refused below, and the hint keeps its first text).
    if (showable({core.Ae, core.An, core.le, core.Ve}))
        f.coreHint = "Данные сердечника:\nСечение: " + formatFixed(core.Ae, 2) + " мм2\nОкно: " + formatFixed(core.An, 2) +
                     " мм2\nДлина средней линии: " + formatFixed(core.le, 2) + " мм\nОбъем: " +
                     formatFixed(core.Ve, 3) + " см3";

    // Inputs that would leave a result undefined are refused before anything is computed.
    {
        using suite::rangeRefusal;
        std::vector<std::string> ranges;
        // All these range refusals are gathered first, and the first non-empty one wins, in the
        // order Umin, Unom, Umax, frequency.
        for (double U : {Umin, Unom, Umax}) ranges.push_back(rangeRefusal(kSupplyField, U, Quantity::Voltage));
        ranges.push_back(rangeRefusal(kFrequencyField, F, Quantity::FrequencyKHz));
        for (const std::string& r : ranges)
            if (!r.empty()) return refuse(r);
    }
    // With controller 1 the duty is 0.5 minus the dead-time share. F 400 gives 0.5 − 0.48 = 0.02,
    // while F 420 gives −0.004 and is refused.
    if (f.controller == 1 && !(0.5 - kDeadTimeMicroseconds * F / 1000 > 0))
        return refuse("Расчеты прерваны.\nПри частоте " + suite::tidyNumberText(formatFixed(F, 3)) +
                      " кГц мертвое время 1,2 мкс занимает весь полупериод.\nУменьшите значение \"" +
                      kFrequencyField + "\".");
    if (!exists[0] && !exists[1] && !exists[2] && !exists[3])
        return refuse("Расчеты прерваны.\nЗадайте напряжение и мощность хотя бы одного выхода.");
    // For each existing output, in turn: the voltage range, then a required power, then the power
    // range, then a desired diameter that may be zero.
    for (int k = 0; k < 4; ++k) {
        if (!exists[k]) continue;
        std::string r = suite::rangeRefusal("Номинальное напряжение, В", U2[k], Quantity::Voltage);
        if (!r.empty()) return refuse(ofOutput(r, "Номинальное напряжение, В", k));
        if (P2[k] == 0)
            return refuse("Расчеты прерваны.\nУ " + outputName(k) +
                          " задано напряжение, но не задана мощность (\"Номинальная мощность, Вт\").");
        r = suite::rangeRefusal("Номинальная мощность, Вт", P2[k], Quantity::Power);
        if (!r.empty()) return refuse(ofOutput(r, "Номинальная мощность, Вт", k));
        r = suite::rangeRefusalOrZero("Диаметр провода (желаемый), мм", valueOf(f.outputs[k].d), Quantity::WireDiameter);
        if (!r.empty()) return refuse(ofOutput(r, "Диаметр провода (желаемый), мм", k));
    }
    {
        const std::string r =
            suite::rangeRefusalOrZero("Диаметр провода (желаемый), мм", valueOf(f.d1), Quantity::WireDiameter);
        if (!r.empty()) return refuse(ownedBy(r, "Диаметр провода (желаемый), мм", "первичной обмотки"));
    }
    // A refusal carried by the core is shown before its values are range-checked.
    if (!core.refusal.empty()) return refuse(core.refusal);
    const struct {
        const char* what;
        double value;
        Quantity quantity;
    } coreValues[] = {{"Площадь сечения сердечника, Ae", core.Ae, Quantity::CoreArea},
                      {"Площадь окна сердечника, An", core.An, Quantity::CoreArea},
                      {"Длина средней линии сердечника, le", core.le, Quantity::CoreLength},
                      {"Эффективная проницаемость", core.mu, Quantity::Permeability}};
    for (const auto& v : coreValues) {
        const std::string r = suite::rangeRefusal(v.what, v.value, v.quantity);
        if (!r.empty()) return refuse(r + "\nВыберите другой сердечник кнопкой \"Выбор сердечника\".");
    }
    // The wire table is needed from here on, for the largest diameter and every winding.
    if (wires.empty()) return refuse(suite::kNoWiresMessage);

    // Skin depth and the largest useful diameter.
    const double delta = kSkinCoefficient / std::sqrt(F);
    // Aeff uses chooseWire's outer-ring formula with d = 2.86·delta; chooseWire splits any larger
    // area into strands.
    const double Aeff = std::numbers::pi * (delta * kLargestUsefulDiameter * delta - delta * delta);
    f.maxDiameter = suite::tidyDiameter(wires.standardDiameter(kLargestUsefulDiameter * delta).diameter);

    // Supply, switch drop, current density, diode drops.
    if (f.mains) Umin *= kMainsFactor, Unom *= kMainsFactor, Umax *= kMainsFactor;
    // The switch drop is 2% of the nominal supply, capped at 2.5: Unom 48 gives 0.96, and Unom 310
    // gives 2.5.
    const double Usat = std::min(0.02 * Unom, 2.5);
    const double j = f.cooler ? 8 : 5;
    double Ud[4], shape[4] = {1, 1, 1, 1};
    // Rectifier 2 takes a 1.2 drop and has a single winding; the other rectifiers take 0.6 and
    // have a centre-tapped pair.
    for (int k = 0; k < 4; ++k) Ud[k] = f.outputs[k].rectifier == 2 ? 1.2 : 0.6;

    // Primary voltages.
    auto primary = [&](double U) {
        // Scheme 1 puts half the supply, less one drop, on the primary; scheme 2 puts the supply
        // less two drops; any other scheme puts the supply less one drop.
        if (f.scheme == 1) return 0.5 * U - Usat;
        if (f.scheme == 2) return U - 2 * Usat;
        return U - Usat;
    };
    const double UpMin = primary(Umin), UpNom = primary(Unom), UpMax = primary(Umax);

    // Duty cycle.
    double D = f.controller == 1 ? 0.5 - kDeadTimeMicroseconds * F / 1000 : kTl494Duty;
    double Dmin = D;

    // Design flux density.
    const std::optional<double> Bm = material.allowedFluxDensity(F, kAllowedLoss);
    // The material gives the flux density allowed at this frequency for kAllowedLoss; without an
    // answer the calculation stops.
    if (!Bm) return refuse(suite::fluxNoAnswerMessage(material.name, kAllowedLoss, F));

    // Primary turns.
    const std::optional<double> turns1 = turnsUp(UpMax * 250 / (F * *Bm * core.Ae));
    if (!turns1 || *turns1 < 1) return refuse(suite::kBeyondReasonMessage);
    const double N1 = *turns1;
    // Scheme 0 has a split primary shown as N1+N1, for example 5+5; its copper counts twice below.
    f.N1 = f.scheme == 0 ? formatFixed(N1, 0) + "+" + formatFixed(N1, 0) : formatFixed(N1, 0);

    // Primary inductance, mH.
    const double L1 = core.mu * kMu0 * N1 * N1 * core.Ae / core.le;
    if (!showable({L1 * 1000}) || !(L1 > 0)) return refuse(suite::kBeyondReasonMessage);
    if (L1 >= 0.1) {
        f.L1 = formatFixed(L1, 3);
        f.L1Unit = "мГн";
    } else {
        f.L1 = formatFixed(L1 * 1000, 1);
        f.L1Unit = "мкГн";
    }

    // Flux density and core loss.
    const double Bmax = UpMax * 250 / (F * N1 * core.Ae);
    if (!showable({Bmax})) return refuse(suite::kBeyondReasonMessage);
    f.B = formatFixed(Bmax, 3);
    const double Bnom = UpNom * 250 / (F * N1 * core.Ae);
    const std::optional<double> loss = material.lossDensity(F, Bnom);
    if (!loss) return refuse(suite::lossNoAnswerMessage(material.name, Bnom, F));
    const double Pcore = suite::coreLossWatts(*loss, core.Ve);
    if (!showable({Pcore})) return refuse(suite::kBeyondReasonMessage);
    f.coreLoss = formatFixed(Pcore, 3);

    // Outputs.
    double copper[5] = {0, 0, 0, 0, 0};
    double I[4] = {0, 0, 0, 0}, N2[4] = {0, 0, 0, 0}, Unominal[4] = {0, 0, 0, 0};
    // Holds each output's secondary amplitude at minimum, nominal and maximum supply; an output
    // that does not exist stays empty in the hints.
    std::string amplitudes[3][4];
    bool regulated = false;
    for (int k = 0; k < 4; ++k) {
        if (!exists[k]) continue;
        OutputInputs& in = f.outputs[k];
        OutputResults& out = f.out[k];
        I[k] = P2[k] / U2[k];
        const double E = U2[k] + Ud[k];
        // With stab set, the secondary is sized at minimum supply and Dmin; otherwise at nominal
        // supply and D. E adds the diode drop to the output voltage.
        const std::optional<double> n2 =
            turnsUp(f.stab ? 0.5 * E * N1 / (Dmin * UpMin) : 0.5 * E * N1 / (D * UpNom));
        if (!n2 || *n2 < 1) return refuse(suite::kBeyondReasonMessage);
        N2[k] = *n2;
        if (f.stab) {
            if (!regulated) {
                // The first output is the regulated one: its duty cycles replace the fixed one.
                Dmin = 0.5 * E * N1 / (UpMin * N2[k]);
                D = 0.5 * E * N1 / (UpNom * N2[k]);
                regulated = true;
            }
            // Stabilised outputs show only a nominal voltage, taken from the duty set by the first
            // output and each output's own rounded turns.
            Unominal[k] = 2 * D * UpNom * N2[k] / N1 - Ud[k];
            out.Unom = formatFixed(Unominal[k], 1);
        } else {
            const double Ulow = 2 * D * UpMin * N2[k] / N1 - Ud[k];
            Unominal[k] = 2 * D * UpNom * N2[k] / N1 - Ud[k];
            const double Uhigh = 2 * D * UpMax * N2[k] / N1 - Ud[k];
            // Voltages of 1000 and above, and NaN, are shown without a decimal.
            const bool wide = !(Uhigh < 1000);
            out.Umin = voltagesText(Ulow, wide);
            out.Unom = voltagesText(Unominal[k], wide);
            out.Umax = voltagesText(Uhigh, wide);
        }
        // With U 12, Ud 0.6, D 0.45, F 100 and I 5, the choke is 12.6·1000·0.05·5/500 = 6.3; as D
        // nears 0.5 it shrinks towards zero.
        const double choke = (Unominal[k] + Ud[k]) * 1000 * (0.5 - D) * 5 / (F * I[k]);
        if (!showable({Unominal[k], 2 * D * UpMax * N2[k] / N1, choke, UpMax * N2[k] / N1})) {
            out = {};  // this output's voltages are no results either
            return refuse(suite::kBeyondReasonMessage);
        }
        const double Up[3] = {UpMin, UpNom, UpMax};
        for (int p = 0; p < 3; ++p) amplitudes[p][k] = formatFixed(Up[p] * N2[k] / N1, 1);

        // The output choke (µH); the minimum load is a tenth of the output current.
        out.L = formatFixed(choke, 2);

        // The desired diameter is snapped to the table; any note about it is kept, and the
        // calculation goes on.
        const suite::StandardisedDiameter desired = suite::standardiseDiameterField(in.d, wires);
        if (!desired.message.empty()) messages.push_back(desired.message);

        const bool centreTapped = in.rectifier != 2;
        out.turns = centreTapped ? formatFixed(N2[k], 0) + "+" + formatFixed(N2[k], 0) : formatFixed(N2[k], 0);
        double Irms = 0;
        // Secondary RMS current by rectifier: 0 gives √(2D+1)·I/2 and a shape factor for the
        // overall estimate, 1 gives √(2D)·I/2, and 2 gives √(2D)·I. With D 0.45 and I 10 these are
        // 6.9, 4.7 and 9.5.
        if (in.rectifier == 0) {
            Irms = std::sqrt(2 * D + 1) * I[k] / 2;
            shape[k] = std::sqrt((2 * D + 1) * 0.5 / D);
        } else if (in.rectifier == 1) {
            Irms = std::sqrt(2 * D) * I[k] / 2;
        } else {
            Irms = std::sqrt(2 * D) * I[k];
        }
        const std::optional<Wire> wire = chooseWire(Irms, j, f.useDiameters != 0, desired.index, delta, Aeff, wires);
        if (!wire) return refuse(suite::kBeyondReasonMessage);
        out.wire = wireText(*wire, wires);
        // Copper per output is strands·S·turns, counted twice for a centre-tapped pair; copper[0]
        // is kept for the primary.
        copper[k + 1] = wire->strands * wire->S * N2[k] * (centreTapped ? 2 : 1);
    }
    const char* const heads[3] = {"Минимальная амплитуда вторичных обмоток, Вольт\n1. ",
                                  "Номинальная амплитуда вторичных обмоток, Вольт\n1. ",
                                  "Максимальная амплитуда вторичных обмоток, Вольт\n1. "};
    std::string* hints[3] = {&f.minHint, &f.nomHint, &f.maxHint};
    // Each hint lists all four outputs in order, with blanks for the missing ones.
    for (int p = 0; p < 3; ++p)
        *hints[p] = heads[p] + amplitudes[p][0] + "\n2. " + amplitudes[p][1] + "\n3. " + amplitudes[p][2] + "\n4. " +
                    amplitudes[p][3];

    // Output power.
    double Pout = 0;
    // Output power uses the computed nominal voltages, not the typed ones.
    for (int k = 0; k < 4; ++k)
        if (exists[k]) Pout += Unominal[k] * I[k];
    if (!showable({Pout})) return refuse(suite::kBeyondReasonMessage);
    f.Pout = formatFixed(Pout, 1);

    // Primary currents.
    double reflected = 0;
    for (int k = 0; k < 4; ++k)
        if (exists[k]) reflected += N2[k] * I[k];
    // The reflected load current plus the core loss drawn as a current at the nominal primary
    // voltage.
    const double Iref = reflected / N1 + Pcore / UpNom;
    // Iin is the reflected current over both on-times (2D), halved for scheme 1.
    const double Iin = 2 * D * Iref * (f.scheme == 1 ? 0.5 : 1);
    // The magnetising current from L1 and F; Ipk adds it to the reflected current.
    const double Imag = D * UpNom / (L1 * F) * 0.5;
    if (!showable({Iref, Iin, Imag, Imag + Iref})) return refuse(suite::kBeyondReasonMessage);
    f.Imag = formatFixed(Imag, 3);
    f.Ipk = formatFixed(Imag + Iref, 3);
    f.Iin = formatFixed(Iin, 3);
    // Pin uses the supply after kMainsFactor when mains is set.
    const double Pin = Iin * Unom;

    // Primary RMS current and wire.
    const double Irms1 = f.scheme == 0 ? std::sqrt(D) * Iref : std::sqrt(2 * D) * Iref;
    const double shapePrimary = f.scheme == 0 ? std::sqrt(2.0) : 1.0;
    const suite::StandardisedDiameter desired1 = suite::standardiseDiameterField(f.d1, wires);
    if (!desired1.message.empty()) messages.push_back(desired1.message);
    const std::optional<Wire> wire1 = chooseWire(Irms1, j, f.useDiameters != 0, desired1.index, delta, Aeff, wires);
    if (!wire1) return refuse(suite::kBeyondReasonMessage);
    f.wire1 = wireText(*wire1, wires);
    // The primary's copper is counted twice for the split primary of scheme 0.
    copper[0] = wire1->strands * wire1->S * N1 * (f.scheme == 0 ? 2 : 1);

    // Window fill.
    double copperSum = 0;
    for (double a : copper) copperSum += a;
    // Fill is all the copper over the window area: 12 of copper in a window of 60 gives 0.2.
    const double fill = copperSum / core.An;
    if (!showable({fill})) return refuse(suite::kBeyondReasonMessage);
    f.fill = formatFixed(fill, 3);

    // Overall power the core can pass.
    if (Pout > 0 && Pin > 0) {
        const double efficiency = Pout / Pin;
        double shares = 0;
        for (int k = 0; k < 4; ++k)
            if (exists[k]) shares += shape[k] * Unominal[k] * I[k] / Pout;
        // The primary's and outputs' shares weight the copper-limited throughput, and the core
        // loss is subtracted at the end.
        const double overall = std::sqrt(2 * D) * (UpNom / N1) * core.An * j * kOverallFill /
                                   (shares + shapePrimary / efficiency) -
                               Pcore;
        if (!showable({overall})) return refuse(suite::kBeyondReasonMessage);
        f.overall = formatFixed(overall, 1);
    }

    // Warnings.
    if (core.shape == 4 && N1 < 4) messages.push_back(kFewRingTurns);
    // Warnings come after any diameter notes and leave all results in place.
    if (fill > kFillWarning) messages.push_back(kFillTooHigh);
    return messages;
}

}  // namespace tamvelo
