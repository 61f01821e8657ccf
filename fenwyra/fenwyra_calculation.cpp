/*
 * Designs the choke of a boost power-factor stage on a gapped ferrite core and writes every result
 * as text into the PfcFields it is given. calculatePfcChoke parses the inputs, empties the old
 * results and stops at the first input that refusal rejects. It then computes the mains side once
 * and repeats design passes: each pass derives AL from the current gap or AL, picks the turns,
 * checks flux and core loss, and finds the gap or AL that the flux limit needs. A gap that is too
 * small is raised, or an AL that is too large is lowered, and the pass repeats until the entered
 * value suffices. The winding and the report follow from the last pass. Messages collect in order
 * in the returned outcome, and any stop returns early.
 */
#include "fenwyra_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/design_stop_messages.h"
#include "magnetics/pfc_stage.h"

namespace fenwyra {

using suite::formatFixed;
using suite::Quantity;

namespace {

constexpr double kMu0 = suite::kMu0NanohenryPerMm;  // AL in nH = kMu0 · µ · Ae / length (mm², mm)
// Scales Ballow in step 11, so the turns and the largest AL are sized for 99.5 % of the allowed
// flux density.
constexpr double kFluxMargin = 0.995;
// With a chosen diameter, one strand is added when x exceeds the count from countFromDouble by
// more than 10 %. For example, a count of 2 for x = 2.3 gives 2.3 / 2 = 1.15, which becomes 3
// strands.
constexpr double kStrandThreshold = 1.1;
// Multiplies the current at which Bpk would reach Bmax to give the controller's current limit in
// step 13.
constexpr double kCurrentLimitFactor = 1.2;
// Above this fill factor kFillTooHigh is appended after the results, and the design still
// completes.
constexpr double kFillWarning = 0.4;
// A fixed number of rounds between the required gap and its fringing factor in step 11, with no
// convergence test.
constexpr int kFringingRounds = 10;

const double kSqrt2 = std::numbers::sqrt2;

const char* const kGapRaised =
    "Заданная величина зазора не достаточна.\nВеличина зазора установлена равной минимальному требуемому значению.";
const char* const kAlLowered =
    "Заданная величина индуктивности сердечника велика.\n"
    "Величина индуктивности сердечника установлена равной максимальному требуемому значению.";
const char* const kFillTooHigh =
    "Коэффициент заполнения окна больше 0.4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";
const char* const kTooManyTurns =
    "Расчеты прерваны.\nЧисло витков дросселя получается слишком большим.\n"
    "Проверьте исходные данные, выберите другой сердечник или материал.";
const char* const kTooManyStrands = "Расчеты прерваны.\nЧисло жил в обмотке получается слишком большим.";

std::string boundText(double bound) { return suite::tidyNumberText(formatFixed(bound, 6)); }

std::string noSettlingMessage(int passes) {
    return "Расчеты прерваны.\nПодбор зазора не закончился за " + suite::formatInt(passes) +
           " проходов расчета: проверьте исходные данные, выберите другой сердечник или материал.";
}

// Names the same upper Gap bound that step 11 compares the required gap against.
std::string gapTooLarge() {
    return "Расчеты прерваны.\nТребуемый немагнитный зазор получается больше " +
           boundText(suite::inputRange(Quantity::Gap).high) +
           " мм.\nВыберите сердечник большего размера или другой материал.";
}

// ceil as the design rules define it: an exact whole number stays.
double roundUp(double x) {
    // The result is still the ceiling for negative x, since trunc rounds toward zero: 3.0 stays 3,
    // 3.2 gives 4, -2.5 gives -2. NaN passes through unchanged.
    const double whole = std::trunc(x);
    return whole < x ? whole + 1 : whole;
}

// A count that is rounded up from a ratio; nullopt beyond suite::kMaxCount (NaN too).
std::optional<long long> countUp(double x) { return suite::countFromDouble(roundUp(x)); }

// The results of one design pass: none of them may outlive a pass that stops early.
void clearPassResults(PfcFields& f) {
    // Holds only the texts a design pass writes. It runs at the start of each pass so that a stop
    // in a later pass leaves nothing from an earlier one. The winding and mains-side texts are
    // cleared once, by clearResults.
    for (std::string* s : {&f.required, &f.Bpk, &f.Blim, &f.coreLoss, &f.L, &f.LUnit, &f.N, &f.Ip1, &f.Ip2, &f.dI1,
                           &f.dI2, &f.capacitorRms, &f.fluxHint, &f.alText, &f.mueText})
        s->clear();
}

// The first input that leaves a result undefined or lies outside any real design; ""
// when every input is usable.
std::string refusal(const PfcFields& f, double Umin, double Umax, double F, double J, double U2min, double U2nom,
                    double P2, double desired, double gapOrAl, const suite::GappedFerriteCore& c,
                    const suite::FerriteMaterial& m, const suite::WireTable& wires) {
    // Checks run in order (stage inputs, gap or AL, core, material, wires, then the voltage
    // relation), and the first non-empty text is returned.
    if (std::string why = suite::pfcInputRefusal(Umin, Umax, F, J, U2min, U2nom, P2, desired); !why.empty())
        return why;
    // AL mode needs a positive AL. Gap mode goes through rangeRefusalOrZero because step 4 designs
    // a zero gap as the ungapped set.
    if (f.alMode) {
        if (std::string why = suite::pfcPositiveInRange("Индуктивность сердечника (AL), нГн/виток^2", gapOrAl,
                                              Quantity::InductanceFactor);
            !why.empty())
            return why;
    } else if (std::string why = suite::rangeRefusalOrZero("Величина немагнитного зазора, мм", gapOrAl, Quantity::Gap);
               !why.empty()) {
        return why;
    }

    // A core that was refused when it was loaded stops here, before its numbers are checked.
    if (!c.refusal.empty()) return c.refusal;
    const struct {
        const char* field;
        double value;
        Quantity quantity;
    } core[] = {
        {"Площадь сечения сердечника, Ae", c.Ae, Quantity::CoreArea},
        {"Площадь окна сердечника, An", c.An, Quantity::CoreArea},
        {"Длина средней линии сердечника, le", c.le, Quantity::CoreLength},
        {"Эффективная проницаемость", static_cast<double>(c.mu), Quantity::Permeability},
    };
    for (const auto& in : core)
        if (std::string why = suite::pfcPositiveInRange(in.field, in.value, in.quantity); !why.empty()) return why;
    // A k1 of zero means no power law, so step 4 uses the fringing model instead. k2 is checked
    // only when it is non-zero.
    if (std::string why = suite::rangeRefusalOrZero("k1", c.k1, Quantity::InductanceFactor); !why.empty()) return why;
    if (c.k2 != 0)
        if (std::string why = suite::rangeRefusal("k2", c.k2, Quantity::GapExponent); !why.empty()) return why;

    const std::string ofMaterial = " материала \"" + m.name + "\"";
    const struct {
        const char* key;
        double value;
        Quantity quantity;
    } material[] = {{"mu", m.mu, Quantity::Permeability},
                    {"Bmax", m.Bmax, Quantity::FluxDensity},
                    {"Bmmax", m.Bmmax, Quantity::FluxDensity}};
    for (const auto& in : material)
        if (std::string why = suite::pfcPositiveInRange(in.key + ofMaterial, in.value, in.quantity); !why.empty()) return why;

    if (wires.empty()) return suite::kNoWiresMessage;
    const suite::InputRange wireRange = suite::inputRange(Quantity::WireDiameter);
    // The negated form also rejects a NaN diameter.
    for (double d : wires.d)
        if (!(d >= wireRange.low && d <= wireRange.high))
            return "Расчеты прерваны.\nДиаметры проводов в таблице проводов (Wire.txt) должны быть от " +
                   boundText(wireRange.low) + " до " + boundText(wireRange.high) + " мм.";

    return suite::pfcVoltageRefusal(Umin, Umax, U2min, U2nom);
}

// The fringing factor of a gap g (mm) on a core of cross-section Ae and path le.
double fringing(double g, double Ae, double le) { return 1 + g / std::sqrt(Ae) * std::log(le / (3 * g)); }

}  // namespace

// A superset of clearPassResults: it also empties the winding, capacitor, mains-side, fill and
// report texts.
void clearResults(PfcFields& f) {
    for (std::string* s : {&f.required, &f.Bpk, &f.Blim, &f.coreLoss, &f.fill, &f.Lreq, &f.LreqUnit, &f.L, &f.LUnit,
                           &f.N, &f.wire, &f.strands, &f.Jmax, &f.Cin, &f.CinUnit, &f.Cout, &f.I1, &f.I2, &f.Ip1,
                           &f.Ip2, &f.dI1, &f.dI2, &f.D1, &f.D2, &f.capacitorRms, &f.report, &f.fluxHint, &f.alText,
                           &f.mueText})
        s->clear();
}

PfcOutcome calculatePfcChoke(PfcFields& f, const suite::GappedFerriteCore& core, const suite::FerriteMaterial& material,
                             const suite::WireTable& wires, int maxPasses) {
    PfcOutcome outcome;
    std::vector<std::string>& messages = outcome.messages;
    // results writes into the fields and is bound to messages. Every one of its calls that returns
    // false ends the calculation at once.
    suite::CheckedResults results(messages);

    // 1. Inputs (every parsed field shows points for commas).
    const suite::PfcStageInputs in = suite::parsePfcStageInputs(f);
    const double Umin = in.Umin, Umax = in.Umax, F = in.F, J = in.J, U2min = in.U2min, U2nom = in.U2nom, P2 = in.P2;
    const double desired = in.desired;
    // Not const, because a design pass replaces it with the required gap or AL.
    double gapOrAl = suite::parseNumber(f.gapOrAl);

    // 2. The ripple stays within 1 to 200 %.
    const double r = suite::clampPfcRipple(f, in.ripple, 1) / 100;

    // Nothing stays from the previous calculation.
    clearResults(f);
    if (std::string why = refusal(f, Umin, Umax, F, J, U2min, U2nom, P2, desired, gapOrAl, core, material, wires);
        !why.empty()) {
        messages.push_back(why);
        return outcome;
    }

    // 3. The gap the ungapped set already has.
    const double mui = material.mu;
    // The gap that explains the set's own permeability against the material's. For example, le =
    // 80 mm, core.mu = 1000 and mui = 2000 give 0.08 − 0.04 = 0.04 mm; equal permeabilities give
    // 0.
    const double g0 = core.le / core.mu - core.le / mui;
    // AL comes from k1 · g^k2 only when both k1 and k2 are non-zero.
    const bool powerLaw = core.k1 != 0 && core.k2 != 0;

    // 5-7. The mains side and the capacitors: the same for every design pass.
    const suite::PfcMainsSide mains = suite::pfcMainsSide(in, r);
    const double Io = mains.Io, I1 = mains.I1, I2 = mains.I2, D1 = mains.D1, D2 = mains.D2, V1 = mains.V1,
                 V2 = mains.V2;
    // The ripple swing is the fraction r of the line current's crest. For example, r = 0.2 and I1
    // = 2 A give dI ≈ 0.566 A.
    const double dI = r * kSqrt2 * I1;
    const double Lreq = V1 / dI;  // µH
    if (!suite::showPfcMainsSide(results, f, mains, Lreq, {"Коэф. заполнения импульса", 2, 2, 0})) return outcome;

    // 9 (first part). The flux amplitude at which the material loses the allowed 200 mW/cm³.
    const std::optional<double> Blimit = material.allowedFluxDensity(F, kAllowedLoss);
    if (!Blimit) {
        messages.push_back(suite::fluxNoAnswerMessage(material.name, kAllowedLoss, F));
        return outcome;
    }

    // 4-11. Design passes until the gap (or AL) suffices.
    const double gapHighest = suite::inputRange(Quantity::Gap).high;
    // These are declared outside the loop because the winding and the current limit use the values
    // of the last, settled pass.
    double AL = 0, N = 0, Lact = 0, dI1 = 0, Ip1 = 0, Bpk = 0;
    bool corrected = false, settled = false;
    for (int pass = 0; pass < maxPasses && !settled; ++pass) {
        clearPassResults(f);
        // 4. The core's inductance factor (µH per turn²) with the current gap or AL.
        double Ff = 1;
        // The entered nH become µH, so that N² · AL gives µH.
        if (f.alMode) {
            AL = gapOrAl / 1000;
        } else if (gapOrAl > 0 && !powerLaw) {
            // The entered gap plus g0 is shrunk by the fringing factor. The path length equivalent
            // in air is then lg + (le − lg) / µi, and µ0 · Ae divided by it gives AL.
            Ff = fringing(gapOrAl, core.Ae, core.le);
            const double lg = (gapOrAl + g0) / Ff;
            const double leq = lg + (core.le - lg) / mui;
            AL = kMu0 * core.Ae / leq / 1000;
        } else if (gapOrAl > 0) {
            AL = core.k1 * std::pow(gapOrAl, core.k2) / 1000;
        } else {
            // A zero gap designs the set as ungapped, with the material's permeability.
            AL = mui * kMu0 * core.Ae / core.le / 1000;
        }
        // "%i" of a factor below 1 nH would show 0, and the turns would divide by it.
        const std::optional<long long> shownAL = suite::countFromDouble(AL * 1000);
        // The negated test also stops a NaN AL.
        if (!(AL * 1000 >= 1) || !shownAL) {
            messages.push_back(suite::kInductanceFactorBelowOneMessage);
            return outcome;
        }
        // The effective permeability follows back from AL: µe = le · AL(nH) / (Ae · µ0).
        const double mue = core.le * AL * 1000 / (core.Ae * kMu0);
        if (!results.sane(mue, "Эффективная магнитная проницаемость")) return outcome;
        f.alText = suite::formatInt(*shownAL);
        f.mueText = formatFixed(mue, 1);
        // Kept in nH so that the dialog can convert it when the gap or AL mode is switched.
        outcome.AL = AL * 1000;

        // 8. Turns, inductance, ripples and peak currents.
        const std::optional<long long> turns = countUp(std::sqrt(Lreq / AL));
        if (!turns || *turns < 1) {
            messages.push_back(kTooManyTurns);
            return outcome;
        }
        N = static_cast<double>(*turns);
        Lact = N * N * AL;
        dI1 = V1 / Lact;
        const double dI2 = V2 / Lact;
        // The peak current is the crest of the line current plus half the ripple swing.
        Ip1 = kSqrt2 * I1 + dI1 / 2;
        const double Ip2 = kSqrt2 * I2 + dI2 / 2;
        if (!results.showCount(f.N, *turns, "Число витков дросселя") ||
            !results.showInductance(f.L, f.LUnit, Lact, "Индуктивность дросселя") ||
            !results.show(f.dI1, dI1, 3, "Размах пульсации тока в дросселе") ||
            !results.show(f.dI2, dI2, 3, "Размах пульсации тока в дросселе") ||
            !results.show(f.Ip1, Ip1, 3, "Амплитуда тока дросселя (транзистора)") ||
            !results.show(f.Ip2, Ip2, 3, "Амплитуда тока дросселя (транзистора)"))
            return outcome;

        // 9. Flux densities and the core loss.
        const double Ballow = std::min(2 * *Blimit * Ip1 / dI1, material.Bmax);
        // µH · A gives µWb, and µWb per mm² is tesla, so no unit factor is needed here or in Bpk.
        const double Bac = Lact * dI1 / N / core.Ae / 2;
        Bpk = Ip1 * Lact / N / core.Ae;
        if (!results.show(f.Blim, Ballow, 3, "Амплитуда индукции") ||
            !results.sane(Bac, "Амплитуда переменной составляющей индукции"))
            return outcome;
        f.fluxHint = "Амплитуда переменной составляющей индукции " + formatFixed(Bac, 3) + " T";
        const std::optional<double> Pv = material.lossDensity(F, Bac);
        if (!Pv) {
            messages.push_back(suite::lossNoAnswerMessage(material.name, Bac, F));
            return outcome;
        }
        // mm³ becomes cm³ to match the loss density per cm³.
        const double Ve = core.le * core.Ae / 1000;
        if (!results.show(f.coreLoss, suite::coreLossWatts(*Pv, Ve), 3, "Мощность потерь в магнитопроводе") ||
            !results.show(f.Bpk, Bpk, 3, "Амплитуда индукции"))
            return outcome;

        // 10. The output capacitor's RMS current, the larger of the two ends.
        const double Icap =
            std::max(suite::pfcCapacitorRms(Ip1, dI1, D1, Io), suite::pfcCapacitorRms(Ip2, dI2, D2, Io));
        if (!results.show(f.capacitorRms, Icap, 3, "Действующий ток (RMS) в выходной емкости (макс.)"))
            return outcome;

        // 11. The gap or AL the flux limit needs.
        const std::optional<long long> N2 = countUp(Ip1 * Lreq / (Ballow * kFluxMargin * core.Ae));
        if (!N2 || *N2 < 1) {
            messages.push_back(kTooManyTurns);
            return outcome;
        }
        const double n2 = static_cast<double>(*N2);
        const double ALmax = n2 * Ballow * kFluxMargin * core.Ae / Ip1 / (n2 * n2);  // µH per turn²
        if (f.alMode) {
            // The required AL is truncated to whole nH. An entered AL at or below it settles the
            // loop; a larger one is replaced, and the loop runs again.
            const double need = std::trunc(ALmax * 1000);
            if (!(need >= 1)) {
                messages.push_back(suite::kInductanceFactorBelowOneMessage);
                return outcome;
            }
            if (!results.show(f.required, need, 0, "Требуемая величина AL, не более")) return outcome;
            if (need >= gapOrAl) {
                settled = true;
            } else {
                // The text goes into the input so the window shows the value that was designed
                // with.
                f.gapOrAl = f.required;
                gapOrAl = need;
                corrected = true;
            }
        } else {
            double need = 0;
            if (powerLaw) {
                need = std::pow(ALmax * 1000 / core.k1, 1 / core.k2);
            } else {
                // This is the gap that ALmax needs before fringing: µ0 · Ae / ALmax less the core
                // path's share and g0. Each round multiplies it by the fringing factor of the
                // previous estimate, starting from this pass's Ff.
                const double g0prime = kMu0 * core.Ae / ALmax / 1000 - core.le / mui - g0;
                for (int round = 0; round < kFringingRounds; ++round) {
                    const double x = g0prime * Ff;
                    if (x > 0) {
                        need = x;
                        Ff = fringing(x, core.Ae, core.le);
                    } else {  // NaN too
                        need = 0;
                        Ff = 1;
                    }
                }
            }
            // The negated test also stops a NaN gap.
            if (!(need <= gapHighest)) {  // NaN too
                messages.push_back(gapTooLarge());
                return outcome;
            }
            // A negative or NaN need means no gap is required.
            if (!(need > 0)) need = 0;
            // Adding 0.005 before printing two decimals rounds up: a need of 0.412 mm shows
            // "0.42". gapOrAl is re-parsed from this text, so the next pass uses exactly the shown
            // gap.
            f.required = formatFixed(need + 0.005, 2);
            if (need <= gapOrAl) {
                settled = true;
            } else {
                f.gapOrAl = f.required;
                gapOrAl = suite::parseDecimal(f.gapOrAl);
                corrected = true;
            }
        }
    }
    if (!settled) {
        messages.push_back(noSettlingMessage(maxPasses));
        return outcome;
    }

    // 12. The winding: its RMS current at the crest of the lowest mains voltage.
    const double Iw = suite::pfcWindingRms(Ip1, dI1);
    // The switch's RMS current is the winding's RMS current scaled by the square root of the duty
    // cycle D1.
    const double Isw = std::sqrt(D1) * Iw;
    const double Areq = Iw / J;  // mm²
    // The desired diameter is made a table diameter whether or not it is used.
    const suite::StandardisedDiameter wanted = suite::standardiseDiameterField(f.diameter, wires);
    if (!wanted.message.empty()) messages.push_back(wanted.message);
    const int last = wires.last();
    // With a chosen diameter, x is Areq over that wire's copper, at least 1. Otherwise one strand
    // is used unless even the largest wire's copper is below Areq.
    const double x = f.useDiameter ? std::max(Areq / wires.S[wanted.index], 1.0)
                                   : (wires.S[last] < Areq ? Areq / wires.S[last] : 1.0);
    std::optional<long long> strands;
    if (f.useDiameter) {
        strands = suite::countFromDouble(x);
        if (strands && static_cast<double>(*strands) > 0 && x / static_cast<double>(*strands) > kStrandThreshold)
            ++*strands;
    } else {
        strands = countUp(x);
    }
    if (!strands || *strands < 1) {
        messages.push_back(kTooManyStrands);
        return outcome;
    }
    const double n = static_cast<double>(*strands);
    int wire = wanted.index;
    if (!f.useDiameter) {
        // The first wire whose copper carries a strand's share (the largest when none does).
        wire = 0;
        while (wire < last && wires.S[wire] < Areq / n) ++wire;
    }
    const double Acu = n * wires.S[wire];
    f.wire = suite::tidyDiameter(wires.d[wire]);
    // The fill factor is all the copper of N turns over the core's window area.
    const double fill = N * Acu / core.An;
    if (!results.showCount(f.strands, *strands, "Число жил в обмотке") ||
        !results.show(f.Jmax, Iw / Acu, 3, "Плотность тока, максимальная") ||
        !results.show(f.fill, fill, 3, "Коэффициент заполнения окна"))
        return outcome;

    // 13. The controller's current limit and the report.
    const double Ilim = material.Bmax / Bpk * Ip1 * kCurrentLimitFactor;
    std::string IwText, IswText, IlimText;
    if (!results.show(IwText, Iw, 3, "Действующий ток в обмотке, максимальный") ||
        !results.show(IswText, Isw, 3, "Действующий ток в ключе, максимальный") ||
        !results.show(IlimText, Ilim, 3, "Настройка ограничения тока не более"))
        return outcome;
    f.report = "Индуктивность сердечника, нГн/виток^2\t" + f.alText + "\r\nЭффективная магнитная проницаемость\t" +
               f.mueText + "\r\n\r\nДействующий ток в обмотке, максимальный\t" + IwText +
               " A\r\nДействующий ток в ключе, максимальный\t" + IswText +
               " A\r\n\r\nНастройка ограничения тока не более\t" + IlimText + " A\r\n";

    // 14. The messages after the results.
    if (corrected) messages.push_back(f.alMode ? kAlLowered : kGapRaised);
    if (fill > kFillWarning) messages.push_back(kFillTooHigh);
    return outcome;
}

}  // namespace fenwyra
