/*
 * calculateZcs runs a flyback design from the text fields of a ZcsFields. It parses every input,
 * empties every result, and refuses with one message on the first input that would leave a result
 * undefined. It then walks fifteen numbered steps from skin depth to window fill, writing each
 * result back as formatted text once it is known to be finite and below 1e12. The returned
 * ZcsOutcome collects the refusal or the wire and warning messages, and the inductance factor.
 */
#include "quendra_calculation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/flyback_messages.h"

namespace quendra {

using suite::formatFixed;
using suite::Quantity;
using namespace suite::flyback;  // the messages and tool tips the flyback calculations share

namespace {

// Used in step 6, where mue = le · AL / (Ae · kMu0).
constexpr double kMu0 = suite::kMu0NanohenryPerMm;
// With f.ac the typed supply values are scaled by it: Umin 200 becomes 270.
constexpr double kMainsToBus = 1.35;
// In AC mode the lowest point is U1 = 1.35 · Umin − 0.05 · Umin, so Umin 200 gives 270 − 10 = 260.
constexpr double kRipple = 0.05;           // bus ripple as a fraction of the typed Umin
constexpr double kDrainCapacitance = 6e-05;  // µF, rings a quarter period before the next turn-on
// With Rds the drop depends on Ipk, and Ipk on the drop, so each supply point runs three passes.
constexpr int kSwitchDropRounds = 3;
// A fill above this only adds a warning after the results.
constexpr double kFillLimit = 0.3;
// No result of a wound part comes near twelve digits before the point; a result that
// does is no design, and showing it would only fill the label with digits.
constexpr double kLargestShown = 1e12;

const char* const kSwitchDropTooLarge =
    "Расчеты прерваны.\nПадение напряжения на ключе больше напряжения питания.";
const char* const kFirstSecondaryEmpty = "Расчеты прерваны.\nЗадайте напряжение и ток первой вторичной обмотки.";

const char* const kSupplyField = "Питание (мин., ном., макс.), В";
const char* const kFrequencyField = "Частота преобразования, кГц";
const char* const kTurnsField = "Число витков";
const char* const kStrandsField = "Число проводов";
const char* const kDiameterField = "Диаметр провода";

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

// A range refusal whose field belongs to something (a winding, the material): the owner
// follows the quoted field name.
std::string ownedBy(std::string refusal, const std::string& field, const std::string& owner) {
    const std::string quoted = "\"" + field + "\"";
    const size_t at = refusal.find(quoted);
    if (at != std::string::npos) refusal.insert(at + quoted.size(), " " + owner);
    return refusal;
}

// Turns and parallel wires: a count from 1 to suite::kMaxCount.
std::string countRefusal(const std::string& field, double value, const std::string& owner) {
    // NaN fails both comparisons and is refused; the counts arrive truncated, so 0.7 becomes 0 and
    // is refused too.
    if (value >= 1 && value <= static_cast<double>(suite::kMaxCount)) return {};
    return "Расчеты прерваны.\nЗначение \"" + field + "\" " + owner + " должно быть от 1 до " +
           suite::formatInt(suite::kMaxCount) + ".";
}

// i counts from zero, so i = 1 names winding 2.
std::string windingName(int i) { return "вторичной обмотки " + std::to_string(i + 1); }

// NaN and infinities fail isfinite, so this also screens every undefined result.
bool showable(double value) { return std::isfinite(value) && std::fabs(value) < kLargestShown; }
bool allShowable(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), showable);
}
// An inductance in µH as formatInductance shows it.
double shownInductance(double uH) { return uH >= 1000.0 ? uH / 1000.0 : uH; }


// A field's number without touching the field (its commas stay until it is read for use).
double valueOf(std::string text) { return suite::parseNumber(text); }

// A winding's wire: the field made a table diameter, its copper and its area under the
// skin effect.
struct Wire {
    // d is the wire table's diameter, Acu its full copper area π·d²/4, and Aeff the area left
    // under the skin effect.
    double d = 0, Acu = 0, Aeff = 0;
};

}  // namespace

// Called before any refusal, so a refused run never shows figures from the run before.
void clearResults(ZcsFields& f) {
    for (std::string* s : {&f.AL, &f.mue, &f.Bpk, &f.Blim, &f.coreLoss, &f.fill, &f.UrOut, &f.spike, &f.Ipk,
                           &f.Rsense, &f.L, &f.LUnit, &f.J1, &f.fluxHint})
        s->clear();
    for (std::array<std::string, 3>* a : {&f.Iavg, &f.f, &f.D, &f.currentHints}) a->fill({});
    for (SecondaryResults& r : f.out) r = SecondaryResults{};
}

ZcsOutcome calculateZcs(ZcsFields& f, const FerriteCore& core, const suite::FerriteMaterial& material,
                        const suite::WireTable& wires) {
    ZcsOutcome outcome;
    auto& messages = outcome.messages;

    // 1. Inputs; every result emptied.
    double Umin = suite::parseNumber(f.Umin), Unom = suite::parseNumber(f.Unom), Umax = suite::parseNumber(f.Umax);
    const double F = suite::parseNumber(f.F);
    const double Usw = suite::parseNumber(f.Usw);
    const double Rds = suite::parseNumber(f.Rds);
    double Usat = suite::parseNumber(f.Usat);
    const double Uth = suite::parseNumber(f.Uth);
    const double N1 = suite::parseNumber(f.N1);
    // Strand and turn counts are truncated, so 2.7 strands count as 2.
    const double s1 = std::trunc(suite::parseNumber(f.s1));
    double U2[3], I2[3], Ud[3], N2[3], s2[3];
    bool inUse[3];
    for (int i = 0; i < 3; ++i) {
        SecondaryInputs& in = f.secondaries[i];
        U2[i] = suite::parseNumber(in.U);
        I2[i] = suite::parseNumber(in.I);
        Ud[i] = suite::parseNumber(in.Ud);
        N2[i] = std::trunc(suite::parseNumber(in.N));
        s2[i] = std::trunc(suite::parseNumber(in.s));
        // Only a nonzero voltage marks a secondary as in use, and its other fields are checked and
        // used only then.
        inUse[i] = U2[i] != 0;
    }
    const double gapOrAl = suite::parseNumber(f.gapOrAl);
    clearResults(f);

    // Inputs that would leave a result undefined are refused before anything is computed.
    auto refuse = [&](const std::string& why) {
        messages.push_back(why);
        return outcome;
    };
    // Written as !(x > 0) so that NaN is refused as well as zero and negatives.
    if (!(F > 0)) return refuse(mustBePositive(kFrequencyField));
    for (double U : {Umin, Unom, Umax})
        if (!(U > 0)) return refuse(mustBePositive(kSupplyField));
    // The first secondary must be in use: Ur and the other outputs' voltages are scaled from its
    // turns and voltage.
    if (!inUse[0]) return refuse(kFirstSecondaryEmpty);
    for (int i = 0; i < 3; ++i)
        if (inUse[i] && !(I2[i] > 0))
            return refuse(suite::flyback::secondaryWithoutCurrent(i));
    // The wire table is checked before any diameter is looked up in it.
    if (const std::string why = suite::flyback::wireTableRefusal(wires); !why.empty()) return refuse(why);
    {
        using suite::rangeRefusal, suite::rangeRefusalOrZero;
        // All range checks are collected in this order, and only the first nonempty one is shown.
        std::vector<std::string> ranges;
        for (double U : {Umin, Unom, Umax}) ranges.push_back(rangeRefusal(kSupplyField, U, Quantity::Voltage));
        ranges.push_back(rangeRefusal(kFrequencyField, F, Quantity::FrequencyKHz));
        ranges.push_back(rangeRefusal("Макс. допуст. напряжение на ключе, В", Usw, Quantity::Voltage));
        // With Rds(on) given, the saturation drop is not checked, because step 9 computes it.
        if (f.rds)
            ranges.push_back(rangeRefusal("Сопротивление канала Rds(on), Ом", Rds, Quantity::Resistance));
        else
            ranges.push_back(rangeRefusalOrZero("Напряжение насыщения Uнас., В", Usat, Quantity::Voltage));
        ranges.push_back(rangeRefusal("Пороговое напряжение датчика тока, В", Uth, Quantity::Voltage));
        const std::string primary = "первичной обмотки";
        ranges.push_back(countRefusal(kTurnsField, N1, primary));
        ranges.push_back(ownedBy(rangeRefusalOrZero(kDiameterField, valueOf(f.d1), Quantity::WireDiameter),
                                 kDiameterField, primary));
        ranges.push_back(countRefusal(kStrandsField, s1, primary));
        for (int i = 0; i < 3; ++i) {
            if (!inUse[i]) continue;
            const std::string owner = windingName(i);
            ranges.push_back(ownedBy(rangeRefusal("Uном, В", U2[i], Quantity::Voltage), "Uном, В", owner));
            ranges.push_back(ownedBy(rangeRefusal("I ном, А", I2[i], Quantity::Current), "I ном, А", owner));
            ranges.push_back(ownedBy(rangeRefusalOrZero("UdF, В", Ud[i], Quantity::Voltage), "UdF, В", owner));
            ranges.push_back(countRefusal(kTurnsField, N2[i], owner));
            ranges.push_back(ownedBy(
                rangeRefusalOrZero(kDiameterField, valueOf(f.secondaries[i].d), Quantity::WireDiameter),
                kDiameterField, owner));
            ranges.push_back(countRefusal(kStrandsField, s2[i], owner));
        }
        // gapOrAl is an AL factor in AL mode and must be in range; otherwise it is a gap in mm,
        // where zero is allowed.
        if (!f.alMode)
            ranges.push_back(rangeRefusalOrZero("Величина немагнитного зазора, мм", gapOrAl, Quantity::Gap));
        else
            ranges.push_back(
                rangeRefusal("Индуктивность сердечника (AL), нГн/виток^2", gapOrAl, Quantity::InductanceFactor));
        ranges.push_back(core.refusal);
        ranges.push_back(rangeRefusal("Площадь сечения сердечника, Ae", core.Ae, Quantity::CoreArea));
        ranges.push_back(rangeRefusal("Площадь окна, An", core.An, Quantity::CoreArea));
        ranges.push_back(rangeRefusal("Длина средней линии, le", core.le, Quantity::CoreLength));
        ranges.push_back(rangeRefusal("Магнитная проницаемость, µ", core.mu, Quantity::Permeability));
        ranges.push_back(rangeRefusalOrZero("k1", core.k1, Quantity::InductanceFactor));
        // k2 is checked only when nonzero.
        if (core.k2 != 0) ranges.push_back(rangeRefusal("k2", core.k2, Quantity::GapExponent));
        const std::string ofMaterial = "материала \"" + material.name + "\"";
        ranges.push_back(ownedBy(rangeRefusal("mu", material.mu, Quantity::Permeability), "mu", ofMaterial));
        ranges.push_back(ownedBy(rangeRefusal("Bmax", material.Bmax, Quantity::FluxDensity), "Bmax", ofMaterial));
        ranges.push_back(ownedBy(rangeRefusal("Bmmax", material.Bmmax, Quantity::FluxDensity), "Bmmax", ofMaterial));
        for (const std::string& why : ranges)
            if (!why.empty()) return refuse(why);
    }

    // 2. Skin depth.
    const double delta = 2.0871 / std::sqrt(F);
    const double Sdelta = std::numbers::pi * delta * delta;

    // 3. Bus: the minimum point sits on the valley of the rectified mains.
    const double dU = kRipple * Umin;
    double U1 = Umin;
    if (f.ac) {
        U1 = kMainsToBus * Umin - dU;
        Umin *= kMainsToBus, Unom *= kMainsToBus, Umax *= kMainsToBus;
    }

    // 4. Power.
    double P2 = 0, Pout = 0;
    // P2 includes each diode drop and Pout does not. For 12 V, 1 A and Ud 0.6: P2 = 12.6, Pout =
    // 12, and efficiency = 0.95 · 12 / 12.6 = 0.905.
    for (int i = 0; i < 3; ++i)
        if (inUse[i]) P2 += (U2[i] + Ud[i]) * I2[i], Pout += U2[i] * I2[i];
    const double efficiency = 0.95 * Pout / P2;

    // 5. Reflected voltage and the margin left for the spike.
    const double Ur = N1 / N2[0] * (U2[0] + Ud[0]);
    const double spike = Usw - Ur - Umax;
    if (!allShowable({Ur, spike, efficiency})) return refuse(kBeyondReason);
    f.UrOut = formatFixed(Ur, 1);
    f.spike = formatFixed(spike, 1);

    // 6. Core inductance factor.
    const double AL = f.alMode ? gapOrAl : suite::inductanceFactorOfGap(gapOrAl, core, material);
    if (!(AL >= 1)) return refuse(kInductanceFactorBelowOne);  // NaN too: "%i" would show 0
    // A missing count refuses the run like any result too large to show.
    const std::optional<long long> shownAL = suite::countFromDouble(AL);
    const double mue = core.le * AL / (core.Ae * kMu0);
    if (!shownAL || !showable(mue)) return refuse(kBeyondReason);
    f.AL = suite::formatInt(*shownAL);
    f.mue = formatFixed(mue, 1);
    outcome.AL = AL;

    // 7-8. Primary inductance (µH) and the ringing quarter period (µs).
    const double L = N1 * N1 * AL / 1000;
    // The check is on the figure as displayed, so 2500 µH is checked as 2.5 (mH).
    if (!showable(shownInductance(L))) return refuse(kBeyondReason);
    const suite::ValueWithUnit shownL = suite::formatInductance(L);
    f.L = shownL.value, f.LUnit = shownL.unit;
    const double tq = std::numbers::pi / 2 * std::sqrt(L * kDrainCapacitance);

    // 9. Operating points at Umax, Unom and U1; the switch drop carries over between them.
    // A drop typed for a field effect transistor (its field is then off) only starts the
    // rounds, and only when it is a drop the supply can have.
    if (f.rds && !(Usat >= 0 && Usat < Umax)) Usat = 0;
    const double supply[3] = {U1, Unom, Umax};
    double D = 0, Ipk = 0, Irms = 0;
    // The order Umax, Unom, U1 lets each point start from the drop left by the one before. Ipk and
    // D left after the loop belong to U1, the lowest supply, and feed the flux, sense and
    // secondary steps.
    for (int point : {2, 1, 0}) {
        const double U = supply[point];
        for (int round = 0; round < kSwitchDropRounds; ++round) {
            if (!(U - Usat > 0)) return refuse(kSwitchDropTooLarge);
            // Continuing the example at U = 260, Usat = 0: 2 · 12.6 · 354.5 / (260 · 94.5 · 0.905)
            // = 0.402 A.
            Ipk = 2 * P2 * (Ur + U - Usat) / ((U - Usat) * Ur * efficiency);
            if (f.rds) Usat = 0.5 * Ipk * Rds;
        }
        if (!(U - Usat > 0)) return refuse(kSwitchDropTooLarge);
        // µH · A / V gives µs: ton = 144.7/260 = 0.556 and toff = 144.7/94.5 = 1.531. With tq this
        // makes T = 2.318 µs, 431 kHz, D = 0.24.
        const double ton = Ipk * L / (U - Usat);
        const double toff = Ipk * L / Ur;
        const double T = ton + toff + tq;
        const double frequency = 1000 / T;
        D = ton / T;
        const double Iavg = 0.5 * D * Ipk;
        // This is the RMS of a triangular pulse of height Ipk over the fraction D.
        Irms = std::sqrt(D / 3) * Ipk;
        if (!allShowable({frequency, D, Iavg, Irms, Ipk})) return refuse(kBeyondReason);
        f.f[point] = formatFixed(frequency, 1);
        f.D[point] = formatFixed(D, 3);
        f.Iavg[point] = formatFixed(Iavg, 3);
        f.currentHints[point] = currentHint(Irms);
    }
    f.Ipk = formatFixed(Ipk, 3);

    // 10. Flux limit.
    const std::optional<double> allowed = material.allowedFluxDensity(F, kAllowedLoss);
    if (!allowed) return refuse(suite::fluxNoAnswerMessage(material.name, kAllowedLoss, F));
    // The material's allowed figure is doubled but capped at Bmax: 0.1 with Bmax 0.35 gives 0.2.
    const double Blim = std::min(2 * *allowed, material.Bmax);

    // 11. Flux density, core loss, current-sense resistor.
    const double Bac = Ipk * L / (2 * N1 * core.Ae);
    const double Bpk = Ipk * L / (N1 * core.Ae);
    if (!allShowable({Bac, Bpk})) return refuse(kBeyondReason);
    f.fluxHint = "Амплитуда переменной составляющей индукции " + formatFixed(Bac, 3) + " T";
    f.Bpk = formatFixed(Bpk, 3);
    f.Blim = "(не более " + formatFixed(Blim, 3) + " T)";
    const std::optional<double> Pv = material.lossDensity(F, Bac);
    if (!Pv) return refuse(suite::lossNoAnswerMessage(material.name, Bac, F));
    const double coreLoss = suite::coreLossWatts(*Pv, core.le * core.Ae / 1000);
    // Uth / Rsense = Ipk · Bmmax / Bpk, so the sense threshold is reached at the current that
    // would drive the flux to Bmmax.
    const double Rsense = Uth * Bpk / (Ipk * material.Bmmax);
    if (!allShowable({coreLoss, Rsense})) return refuse(kBeyondReason);
    f.coreLoss = formatFixed(coreLoss, 3);
    f.Rsense = formatFixed(Rsense, 3);

    // 12-13. The windings: each wire field becomes a table diameter (with its message).
    const auto wire = [&](std::string& field) {
        const suite::StandardisedDiameter wanted = suite::standardiseDiameterField(field, wires);
        if (!wanted.message.empty()) messages.push_back(wanted.message);
        Wire w;
        w.d = wires.d[wanted.index];
        w.Acu = std::numbers::pi * w.d * w.d / 4;
        // Above πδ² only a ring of depth δ carries current, with area π(dδ − δ²). For d = 0.5 and
        // δ = 0.2087 that is 0.191 instead of 0.196.
        w.Aeff = w.Acu > Sdelta ? std::numbers::pi * (w.d * delta - delta * delta) : w.Acu;
        return w;
    };
    const Wire primary = wire(f.d1);
    const double J1 = Irms / (primary.Aeff * s1);
    // copper sums strands · area · turns over every winding, for the fill in step 14.
    double copper = s1 * primary.Acu * N1;
    if (!allShowable({J1, copper})) return refuse(kBeyondReason);
    f.J1 = formatFixed(J1, 3);

    for (int i = 0; i < 3; ++i) {
        if (!inUse[i]) continue;
        // The winding's current flows only during 1 − D, so the triangle peak is 2·I2/(1 − D): 1 A
        // at D = 0.24 gives 2.63 A.
        const double Ipk2 = 2 * I2[i] / (1 - D);
        const double I2rms = std::sqrt((1 - D) / 3) * Ipk2;
        const Wire w = wire(f.secondaries[i].d);
        const double J2 = I2rms / (w.Aeff * s2[i]);
        copper += s2[i] * w.Acu * N2[i];
        const double rest = Ipk2 - I2[i];
        const double Ic = std::sqrt((I2[i] * I2[i] * I2[i] + rest * rest * rest) * (1 - D) / (3 * Ipk2) +
                                    I2[i] * I2[i] * D);
        // Only the first output is held at its typed voltage. Others follow by turns ratio less
        // their own drop: 12.6 · 4/8 − 0.6 = 5.7 V.
        const double Uout = i == 0 ? U2[0] : (U2[0] + Ud[0]) * N2[i] / N2[0] - Ud[i];
        // Umax here is the bus value, already scaled in AC mode.
        const double Urev = N2[i] * Umax / N1 + Uout;
        if (!allShowable({I2rms, J2, copper, Ic, Uout, Urev})) return refuse(kBeyondReason);
        SecondaryResults& out = f.out[i];
        out.Uout = formatFixed(Uout, 2) + " В";
        out.Urev = formatFixed(Urev, 0) + " В";
        out.Ic = formatFixed(Ic, 3) + " А";
        out.J = formatFixed(J2, 3) + " А/мм2";
        out.currentHint = currentHint(I2rms);
    }

    // 14. Window fill.
    const double fill = copper / core.An;
    if (!showable(fill)) return refuse(kBeyondReason);
    f.fill = formatFixed(fill, 3);

    // 15. The warnings after the results.
    if (Blim + 0.0005 < Bpk) messages.push_back(kFluxTooHigh);
    if (fill > kFillLimit) messages.push_back(kFillTooHigh);
    return outcome;
}

}  // namespace quendra
