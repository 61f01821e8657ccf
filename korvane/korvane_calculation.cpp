/*
 * Computes a flyback transformer on a ferrite core from the window's field texts, writes its
 * result texts into the fields and returns the messages to show. calculateFlyback works in
 * numbered steps. It parses and range-checks the inputs, derives skin depth and energy per period,
 * then repeats design passes that raise the gap or lower AL until the core's value suffices. After
 * that it fixes the turns, the operating points at the three supplies, the core figures, the
 * windings and the window fill. Any refusal stops the run at once with its message added.
 * trialPrimaryTurns and finalTurns choose whole turn counts through firstCount, a bisection that
 * stops where counting up one at a time would.
 */
#include "korvane_calculation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/flyback_messages.h"
#include "magnetics/flyback_operating_point.h"

namespace korvane {

using suite::formatFixed;
using suite::Quantity;
using namespace suite::flyback;  // the messages and tool tips the flyback calculations share

namespace {

// With Ae in mm² and le in mm, µ·kMu0·Ae/le gives AL in nH per turn squared, matching the AL
// field's unit.
constexpr double kMu0 = 1.2566370614359172;  // nH/mm
// The fixed-point loops (switch drop, fringing gap) always run all ten rounds; they do not stop
// when the values settle.
constexpr int kRounds = 10;
// Reaching this many passes without settling refuses the run with kNoConvergence.
constexpr int kMaxDesignPasses = 50;
// No result of a wound part comes near twelve digits before the point; a result that
// does is no design, and showing it would only fill the label with digits.
constexpr double kLargestShown = 1e12;

// Added after the results when a pass had to raise the entered gap.
const char* const kGapRaised =
    "Заданная величина зазора не достаточна.\nВеличина зазора установлена равной минимальному требуемому значению.";
// The AL-mode counterpart, added when the entered AL had to be lowered to the required one.
const char* const kAlLowered =
    "Заданная величина индуктивности сердечника велика.\n"
    "Величина индуктивности сердечника установлена равной максимальному требуемому значению.";
const char* const kNoConvergence =
    "Расчеты прерваны.\nПодбор зазора не сходится: проверьте исходные данные, выберите другой сердечник или "
    "материал.";
const char* const kSwitchDropTooLarge =
    "Расчеты прерваны.\nПадение напряжения на ключе больше минимального напряжения питания.";

// The limit quoted here is the same suite::kMaxCount that countFromDouble enforces, so the message
// and the check agree.
std::string tooManyTurns() {
    return "Расчеты прерваны.\nЧисло витков получается больше " + suite::formatInt(suite::kMaxCount) +
           ".\nПроверьте исходные данные, выберите другой сердечник или материал.";
}

std::string tooManyStrands() {
    return "Расчеты прерваны.\nЧисло жил провода получается больше " + suite::formatInt(suite::kMaxCount) +
           ".\nПроверьте плотность тока и диаметры проводов.";
}

// Quotes the top of the Gap input range, the same bound that the design passes compare the
// required gap against.
std::string gapTooLarge() {
    return "Расчеты прерваны.\nТребуемый немагнитный зазор получается больше " +
           boundText(suite::inputRange(Quantity::Gap).high) +
           " мм.\nВыберите сердечник большего размера или другой материал.";
}

// A range refusal whose field belongs to something (a secondary winding, the material):
// the owner follows the quoted field name.
std::string ownedBy(std::string refusal, const std::string& field, const std::string& owner) {
    // Example: a refusal naming "mu" with owner материала "X" becomes …"mu" материала "X"…. Only
    // the first quoted occurrence gets the owner, and a refusal without the quote, including an
    // empty one, comes back unchanged.
    const std::string quoted = "\"" + field + "\"";
    const size_t at = refusal.find(quoted);
    if (at != std::string::npos) refusal.insert(at + quoted.size(), " " + owner);
    return refusal;
}

// The same refusal as suite::rangeRefusal for a range of this calculation's own.
// A field's number without touching the field (its commas stay until it is read for use).
double valueOf(std::string text) { return suite::parseNumber(text); }

// NaN and infinities fail isfinite. Magnitudes of 1e12 or more fail the bound, while negative
// values inside it pass.
bool showable(double value) { return std::isfinite(value) && std::fabs(value) < kLargestShown; }
bool allShowable(std::initializer_list<double> values) {
    // all_of on an empty list is true.
    return std::all_of(values.begin(), values.end(), showable);
}
// An inductance in µH as formatInductance shows it.
double shownInductance(double uH) { return uH >= 1000.0 ? uH / 1000.0 : uH; }

// A count held in a double (turns, strands), truncated; nullopt beyond suite::kMaxCount.
std::optional<double> wholeCount(double value) {
    // countFromDouble rejects values beyond suite::kMaxCount; its whole number is handed back as a
    // double for the arithmetic that follows.
    const std::optional<long long> count = suite::countFromDouble(value);
    if (!count) return std::nullopt;
    return static_cast<double>(*count);
}

// The first whole number from `from` on at which `reached` holds, where `reached` fails up
// to some number and holds from there on (the comparisons of the turn searches do: a
// rounded product or quotient never decreases when its operand grows). `guess` is the
// closed-form answer; the bisection around it gives exactly the count that counting up
// one at a time from `from` stops at, in at most a few dozen comparisons. nullopt when
// that count lies beyond suite::kMaxCount.
template <class Reached>
std::optional<double> firstCount(double from, double guess, Reached reached) {
    // A start that already satisfies reached is returned as it is, before the cap is looked at.
    if (reached(from)) return from;
    const double top = static_cast<double>(suite::kMaxCount);
    // A start at or past the cap, or a NaN one, leaves no room to search.
    if (!(from < top)) return std::nullopt;
    double below = from;  // reached fails here
    double at = top;      // and holds here
    // The guess is rounded up, pushed strictly above below and capped at top. Example: from 3 and
    // guess 7.2 gives 8.
    guess = std::ceil(guess);
    if (!(guess > below)) guess = below + 1;  // NaN too
    guess = std::min(guess, top);
    // If the guess holds and the count just before it fails, the guess is the answer. Otherwise
    // the answer is at or below guess − 1, which becomes the upper end.
    if (reached(guess)) {
        if (!reached(guess - 1)) return guess;
        at = guess - 1;
    } else {
        // A failing guess moves the lower end up. If even top fails, no count up to kMaxCount
        // satisfies reached.
        below = guess;
        if (!reached(top)) return std::nullopt;
    }
    // The loop keeps reached false at below and true at at, and stops when the two are adjacent,
    // so at is the first count. Example: below 3, at 10 tests 6, then narrows to 3..6 or 6..10.
    while (at - below > 1) {
        const double middle = std::floor((below + at) / 2);
        (reached(middle) ? at : below) = middle;
    }
    return at;
}

// ceil as the design rules define it: the whole part, plus one when something is left.
double roundUp(double x) {
    // Example: 4.2 gives 5, 4.0 gives 4, and −1.5 gives −1, because trunc rounds toward zero.
    const double whole = std::trunc(x);
    return whole < x ? whole + 1 : whole;
}

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

std::string tidy(double d) { return suite::tidyDiameter(d); }

// Voltages of 1000 or more get one decimal and smaller ones get two, so large values keep the
// label short.
std::string voltageText(double u) { return formatFixed(u, u >= 1000 ? 1 : 2) + " В"; }

// The wire of a winding carrying `current` (RMS).
struct Wire {
    double d = 0, Acu = 0, Aeff = 0, strands = 1;
};

Wire chooseWire(double current, double J, double delta, double Sdelta, bool useDesired, double desired,
                const suite::WireTable& wires) {
    Wire w;
    // A is the copper area the RMS current needs at density J.
    const double A = current / J;
    if (useDesired) {
        w.d = desired;
    } else {
        // Without a wanted diameter, there are as many strands as needed to keep each within the
        // skin-depth area Sdelta. Example: A 2.5 and Sdelta 1 give 3 strands; an A below Sdelta
        // gives 1.
        w.strands = roundUp(A > Sdelta ? A / Sdelta : 1.0);
        // dc is the diameter of one strand whose area is A divided by the strand count.
        const double dc = std::sqrt(4 * A / (std::numbers::pi * w.strands));
        // The first table wire not thinner than needed; the thickest one when none is.
        int i = 0;
        while (i < wires.last() && wires.d[i] < dc) ++i;
        w.d = wires.d[i];
    }
    w.Acu = std::numbers::pi * w.d * w.d / 4;
    // A wire thicker than the skin area carries current only in an outer ring δ deep: π(d/2)² −
    // π(d/2 − δ)² = π(dδ − δ²).
    w.Aeff = w.Acu > Sdelta ? std::numbers::pi * (w.d * delta - delta * delta) : w.Acu;
    if (useDesired) {
        // With a wanted diameter, the strand count comes from the effective area and rounds up
        // only past a 10% excess. Example: s 2.05 gives 2 and s 2.3 gives 3. An A within one
        // wire's Aeff gives 1.
        const double s = A > w.Aeff ? A / w.Aeff : 1.0;
        const double whole = std::trunc(s);
        w.strands = s / whole > 1.1 ? whole + 1 : whole;
    }
    return w;
}



void clearResults(FlybackFields& f) {
    // Empties these results, the three operating points and every secondary's results, so a
    // refused run does not show numbers from an earlier run.
    for (std::string* s : {&f.required, &f.AL, &f.mue, &f.Bpk, &f.Blim, &f.coreLoss, &f.fill, &f.L, &f.LUnit, &f.N1,
                           &f.wire1, &f.J1, &f.UrOut, &f.spike, &f.Ipk, &f.Rsense, &f.C, &f.strands1})
        s->clear();
    for (int p = 0; p < 3; ++p) f.Iavg[p].clear(), f.D[p].clear(), f.k[p].clear();
    for (SecondaryResults& r : f.out) r = SecondaryResults{};
}

}  // namespace

// Returns one less than the first primary count, from trunc(Nmin) on, whose reflected voltage
// Uout1·N1/N2 reaches Ur, and never less than 1. Example: Nmin 10, N2 2, Uout1 13, Ur 100. N1 16
// gives 104, which reaches 100, while 15 gives 97.5, so the result is 15.
std::optional<double> trialPrimaryTurns(double Nmin, double N2, double Uout1, double Ur) {
    if (!suite::countFromDouble(Nmin) || !suite::countFromDouble(N2) || !(Uout1 > 0) || !std::isfinite(Uout1) ||
        !std::isfinite(Ur))
        return std::nullopt;
    const auto reached = [&](double N1) { return !(Uout1 * N1 / N2 < Ur); };
    const std::optional<double> first = firstCount(std::trunc(Nmin), Ur * N2 / Uout1, reached);
    if (!first) return std::nullopt;
    return *first - 1 > 0 ? *first - 1 : 1;
}

// Raises N2 until N1/N2·Uout1 no longer exceeds Ur, then raises N1 until it no longer falls below
// Ur, and returns that N1 less one turn. Example: N1 20, N2 2, Uout1 13, Ur 100. The ratio gives
// 130, so N2 becomes 3 (86.7); N1 then becomes 24 (104), and the result is {23, 3}.
std::optional<Turns> finalTurns(double N1, double N2, double Uout1, double Ur) {
    if (!suite::countFromDouble(N1) || !suite::countFromDouble(N2) || !(N2 >= 1) || !(Uout1 > 0) ||
        !std::isfinite(Uout1) || !std::isfinite(Ur))
        return std::nullopt;
    // Truncated only after validation, so both searches start from whole counts.
    N1 = std::trunc(N1), N2 = std::trunc(N2);
    if (N1 / N2 * Uout1 > Ur) {
        const auto notAbove = [&](double n2) { return !(N1 / n2 * Uout1 > Ur); };
        const std::optional<double> found = firstCount(N2, N1 * Uout1 / Ur, notAbove);
        if (!found) return std::nullopt;
        N2 = *found;
    }
    // This step uses the N2 the first step may have raised. A ratio that already gives exactly Ur
    // skips both searches.
    if (N1 / N2 * Uout1 < Ur) {
        const auto notBelow = [&](double n1) { return !(n1 / N2 * Uout1 < Ur); };
        const std::optional<double> found = firstCount(N1, Ur * N2 / Uout1, notBelow);
        if (!found) return std::nullopt;
        N1 = *found;
    }
    return Turns{N1 - 1, N2};
}

FlybackOutcome calculateFlyback(FlybackFields& f, const FerriteCore& core, const suite::FerriteMaterial& material,
                                const suite::WireTable& wires) {
    FlybackOutcome outcome;
    auto& messages = outcome.messages;

    // 1. Inputs.
    double Umin = suite::parseNumber(f.Umin), Unom = suite::parseNumber(f.Unom), Umax = suite::parseNumber(f.Umax);
    const double F = suite::parseNumber(f.F);
    double Ur = suite::parseNumber(f.Ur);
    const double Usw = suite::parseNumber(f.Usw);
    const double Rds = suite::parseNumber(f.Rds);
    double Usat = suite::parseNumber(f.Usat);
    const double J = suite::parseNumber(f.J);
    // The continuity percentage becomes a fraction: 30 gives 0.3.
    const double kc = suite::parseNumber(f.continuity) / 100;
    const double Uth = suite::parseNumber(f.Uth);
    double U2[5], I2[5], Ud[5];
    bool inUse[5];
    for (int i = 0; i < 5; ++i) {
        U2[i] = suite::parseNumber(f.secondaries[i].U);
        I2[i] = suite::parseNumber(f.secondaries[i].I);
        Ud[i] = suite::parseNumber(f.secondaries[i].Ud);
        // A secondary counts as in use only when its voltage is non-zero; a current or diode drop
        // alone does not enable it.
        inUse[i] = U2[i] != 0;
    }
    // Holds a gap or an AL depending on f.alMode. The design passes may change it and write the
    // new value back into f.gapOrAl.
    double gapOrAl = suite::parseNumber(f.gapOrAl);
    // Clearing follows parsing but comes before every refusal, so a refused run shows none of the
    // listed results from before.
    clearResults(f);

    // Inputs that would leave a result undefined are refused before anything is computed.
    auto refuse = [&](const std::string& why) {
        messages.push_back(why);
        return outcome;
    };
    const std::string supplyField = "Питание (мин., ном., макс.), В";
    const std::string frequencyField = "Частота преобразования, кГц";
    const std::string reflectedField = "Отраженное напряжение, не более, В";
    const std::string currentDensityField = "Плотность тока, А/мм2";
    const std::string inductanceFactorField = "Индуктивность сердечника (AL), нГн/виток^2";
    if (!(F > 0)) return refuse(mustBePositive(frequencyField));
    if (!(Umin > 0)) return refuse(mustBePositive(supplyField));
    if (!(J > 0)) return refuse(mustBePositive(currentDensityField));
    // Limiting kc to 0.7 keeps the (1 − kc) divisor in Lmax and Ipk at 0.3 or more.
    if (!(kc >= 0 && kc <= 0.7))
        return refuse("Расчеты прерваны.\nЗначение \"Неразрывность тока, %\" должно быть от 0 до 70.");
    if (!inUse[0] || !(U2[0] + Ud[0] > 0))
        return refuse("Расчеты прерваны.\nЗадайте напряжение и ток первой вторичной обмотки.");
    for (int i = 0; i < 5; ++i)
        if (inUse[i] && !(I2[i] > 0))
            return refuse(suite::flyback::secondaryWithoutCurrent(i));
    // A core the catalogue could not read carries its own refusal text, which is shown as it is.
    if (!core.refusal.empty()) return refuse(core.refusal);
    if (!(core.Ae > 0) || !(core.le > 0) || !(core.An > 0) || core.mu <= 0)
        return refuse("Расчеты прерваны.\nУ выбранного сердечника нет данных Ae, An, le или mu.");
    if (!(material.mu > 0) || !(material.Bmax > 0) || !(material.Bmmax > 0))
        return refuse("Расчеты прерваны.\nУ материала \"" + material.name + "\" нет данных mu, Bmax или Bmmax.");
    if (const std::string why = suite::flyback::wireTableRefusal(wires); !why.empty()) return refuse(why);

    // Beyond "positive", every value must lie where real designs lie, so that no count or
    // result below runs away. A value that has a refusal of its own when it is not positive
    // (the reflected voltage, the two upper supply voltages, AL) keeps it and passes here.
    {
        using suite::rangeRefusal, suite::rangeRefusalOrZero;
        // Every check below is collected, and the first non-empty refusal in push order is the one
        // shown.
        std::vector<std::string> ranges;
        ranges.push_back(rangeRefusal(supplyField, Umin, Quantity::Voltage));
        for (double U : {Unom, Umax})
            if (U > 0) ranges.push_back(rangeRefusal(supplyField, U, Quantity::Voltage));
        ranges.push_back(rangeRefusal(frequencyField, F, Quantity::FrequencyKHz));
        // The reflected voltage is range-checked only when it is typed in and positive; in auto
        // mode step 5 computes it.
        if (!f.autoUr && Ur > 0) ranges.push_back(rangeRefusal(reflectedField, Ur, Quantity::Voltage));
        ranges.push_back(rangeRefusal("Макс. допуст. напряжение на ключе, В", Usw, Quantity::Voltage));
        // In Rds mode the saturation voltage is computed later from the peak current, so only the
        // channel resistance is checked here.
        if (f.rds)
            ranges.push_back(rangeRefusal("Сопротивление канала Rds(on), Ом", Rds, Quantity::Resistance));
        else
            ranges.push_back(rangeRefusalOrZero("Напряжение насыщения Uнас., В", Usat, Quantity::Voltage));
        ranges.push_back(rangeRefusal(currentDensityField, J, Quantity::CurrentDensity));
        ranges.push_back(rangeRefusal("Пороговое напряжение датчика тока, В", Uth, Quantity::Voltage));
        // A diameter of zero means no wanted diameter, so the check that lets zero pass is used.
        ranges.push_back(rangeRefusalOrZero("Диаметр провода первичной обмотки", valueOf(f.d1), Quantity::WireDiameter));
        for (int i = 0; i < 5; ++i) {
            if (!inUse[i]) continue;
            const std::string owner = "вторичной обмотки " + std::to_string(i + 1);
            const struct {
                const char* field;
                double value;
                Quantity quantity;
                bool zeroIsNone;
            } secondary[] = {{"U ном., В", U2[i], Quantity::Voltage, false},
                             {"I ном., А", I2[i], Quantity::Current, false},
                             {"Ud f, В", Ud[i], Quantity::Voltage, true},
                             {"Диаметр", valueOf(f.secondaries[i].d), Quantity::WireDiameter, true}};
            // ownedBy adds the winding's owner text, such as вторичной обмотки 2, right after the
            // quoted field name.
            for (const auto& s : secondary)
                ranges.push_back(ownedBy(s.zeroIsNone ? rangeRefusalOrZero(s.field, s.value, s.quantity)
                                                      : rangeRefusal(s.field, s.value, s.quantity),
                                         s.field, owner));
        }
        if (!f.alMode)
            ranges.push_back(rangeRefusalOrZero("Величина немагнитного зазора, мм", gapOrAl, Quantity::Gap));
        else if (gapOrAl > 0)
            ranges.push_back(rangeRefusal(inductanceFactorField, gapOrAl, Quantity::InductanceFactor));
        ranges.push_back(rangeRefusal("Площадь сечения сердечника, Ae", core.Ae, Quantity::CoreArea));
        ranges.push_back(rangeRefusal("Площадь окна, An", core.An, Quantity::CoreArea));
        ranges.push_back(rangeRefusal("Длина средней линии, le", core.le, Quantity::CoreLength));
        ranges.push_back(rangeRefusal("Магнитная проницаемость, µ", core.mu, Quantity::Permeability));
        ranges.push_back(rangeRefusalOrZero("k1", core.k1, Quantity::InductanceFactor));
        // k2 is checked only when it is given; a zero k2 sends the passes to the fringing formula
        // instead of the k1·gap^k2 fit.
        if (core.k2 != 0) ranges.push_back(suite::rangeRefusal("k2", core.k2, Quantity::GapExponent));
        const std::string ofMaterial = "материала \"" + material.name + "\"";
        ranges.push_back(ownedBy(rangeRefusal("mu", material.mu, Quantity::Permeability), "mu", ofMaterial));
        ranges.push_back(
            ownedBy(suite::rangeRefusal("Bmax", material.Bmax, Quantity::FluxDensity), "Bmax", ofMaterial));
        ranges.push_back(ownedBy(suite::rangeRefusal("Bmmax", material.Bmmax, Quantity::FluxDensity), "Bmmax",
                                 ofMaterial));
        for (const std::string& why : ranges)
            if (!why.empty()) return refuse(why);
    }

    // 2. Residual gap, skin depth, supply.
    const double g0 = core.le / core.mu - core.le / material.mu;
    // The skin-depth hint shows the diameter 2δ, and Sdelta is the area of a circle of radius δ.
    const double delta = 2.0871 / std::sqrt(F);
    const double Sdelta = std::numbers::pi * delta * delta;
    f.skinHint = "Диаметр провода по скин-эффекту " + formatFixed(2 * delta, 3) + " мм";
    // The factor scales all three supplies together, so dU and every operating point use the
    // scaled values.
    if (f.ac) Umin *= 1.35, Unom *= 1.35, Umax *= 1.35;
    // dU, 5% of Umin, is used only for the capacitance C in step 11.
    const double dU = 0.05 * Umin;
    // In Rds mode Usat starts at zero and is recomputed from Ipk in the first design loop.
    if (f.rds) Usat = 0;

    // 3. Power and energy per period.
    double P2 = 0, Pout = 0;
    // P2 includes the diode drops and Pout does not. Example: one winding of 12 V, 1 A with Ud 0.5
    // gives P2 12.5, Pout 12 and an efficiency of 0.95·12/12.5 = 0.912.
    for (int i = 0; i < 5; ++i)
        if (inUse[i]) P2 += (U2[i] + Ud[i]) * I2[i], Pout += U2[i] * I2[i];
    if (!(P2 > 0) || !(Pout > 0)) return refuse("Расчеты прерваны.\nВыходная мощность должна быть больше нуля.");
    const double efficiency = 0.95 * Pout / P2;
    // With the numbers above and F 100: W = 12500/(100·0.912) ≈ 137.
    const double W = 1000 * P2 / (F * efficiency);

    // 4. Allowed AC flux amplitude.
    const std::optional<double> allowed = material.allowedFluxDensity(F, kAllowedLoss);
    if (!allowed) return refuse(suite::fluxNoAnswerMessage(material.name, kAllowedLoss, F));
    // BacLim is the least of three limits: the flux allowed by the loss limit, Bmmax, and half of
    // Bmax reduced by continuity. Example: kc 0.3 and Bmax 0.4 give 0.14.
    double BacLim = std::min(*allowed, material.Bmmax);
    BacLim = std::min(BacLim, 0.5 * (1 - kc) * material.Bmax);

    // 5. Reflected voltage limit.
    if (f.autoUr) {
        // Auto Ur starts at 0.9·Umin and drops to half of Usw − Umax when the switch could not
        // bear Umax + 2·Ur. Example: Umin 200, Umax 370, Usw 600 gives 180 first, then 600 − 360 −
        // 370 < 0, so Ur becomes 115.
        Ur = 0.9 * Umin;
        if (Usw - 2 * Ur - Umax < 0) Ur = 0.5 * (Usw - Umax);
        // The field shows Ur as a whole number, while the calculation goes on with the unrounded
        // value.
        f.Ur = formatFixed(Ur, 0);
    }
    if (!(Ur > 0)) return refuse(mustBePositive(reflectedField));

    // 6-7. Design passes until the gap (or AL) suffices.
    const double Uout1 = U2[0] + Ud[0];
    const double gapHighest = suite::inputRange(Quantity::Gap).high;
    double AL = 0, Lmax = 0, Nmin = 0;
    bool adjusted = false, settled = false;
    // Each pass recomputes AL from the current gapOrAl. A pass that must change gapOrAl marks
    // adjusted and runs again; settled ends the loop.
    for (int pass = 0; pass < kMaxDesignPasses && !settled; ++pass) {
        double Ffr = 1;
        if (f.alMode) {
            AL = gapOrAl;
        } else if (gapOrAl > 0 && core.k1 != 0 && core.k2 != 0) {
            AL = core.k1 * std::pow(gapOrAl, core.k2);
        } else if (gapOrAl > 0) {
            // A fringing factor Ffr above 1 shortens the effective gap t, which raises AL above
            // the gap-only value.
            Ffr = 1 + (gapOrAl / std::sqrt(core.Ae)) * std::log(core.le / (3 * gapOrAl));
            const double t = (gapOrAl + g0) / Ffr;
            const double p = t + (core.le - t) / material.mu;
            AL = core.Ae * kMu0 / p;
        } else {
            // With no gap, AL comes from the material µ alone.
            AL = material.mu * kMu0 * core.Ae / core.le;
        }
        if (!(AL > 0) || !std::isfinite(AL)) return refuse(mustBePositive(inductanceFactorField));
        // "%i" of a factor below 1 would show 0.
        if (AL < 1) return refuse(kInductanceFactorBelowOne);
        const std::optional<long long> shownAL = suite::countFromDouble(AL);
        const double mue = core.le * AL / (core.Ae * kMu0);
        if (!shownAL || !showable(mue)) return refuse(kBeyondReason);
        f.mue = formatFixed(mue, 1);
        f.AL = suite::formatInt(*shownAL);

        const double n = Ur / Uout1;
        double D = 0, Ipk = 0;
        // The rounds matter in Rds mode, where Usat depends on Ipk; otherwise every round gives
        // the same values.
        for (int round = 0; round < kRounds; ++round) {
            D = Ur / (Umin - Usat + Ur);
            Nmin = 500 * D * (Umin - Usat) / (F * core.Ae * BacLim);
            Lmax = 500000 * (1 + kc) * D * D * (Umin - Usat) * (Umin - Usat) / ((1 - kc) * F * F * W);
            Ipk = 1000 * D * (Umin - Usat) / ((1 - kc) * F * Lmax);
            if (f.rds) Usat = 0.5 * Ipk * (1 + kc) * Rds;
        }
        // Checked after the loop, since a switch drop reaching Umin leaves D and Nmin meaningless.
        if (!(Umin - Usat > 0) || !std::isfinite(Nmin)) return refuse(kSwitchDropTooLarge);
        Nmin = roundUp(Nmin);
        if (!suite::countFromDouble(Nmin)) return refuse(tooManyTurns());
        f.turnsHint = "Минимальное число витков первичной обмотки " + formatFixed(Nmin, 0);
        // The secondary gets the minimum primary divided by the ratio n, rounded up.
        // trialPrimaryTurns then picks a primary that stays just short of reaching Ur.
        const std::optional<double> N2 = wholeCount(roundUp(Nmin / n));
        const std::optional<double> N1 = N2 ? trialPrimaryTurns(Nmin, *N2, Uout1, Ur) : std::nullopt;
        if (!N1) return refuse(tooManyTurns());
        // This is the AL that gives Lmax with N1 turns. Example: Lmax 500 and N1 20 give 1250.
        const double ALreq = 1000 * Lmax / (*N1 * *N1);

        if (f.alMode) {
            // In AL mode the pass settles when the required AL, truncated, is at least the entered
            // one. Otherwise the entered AL is lowered to it and another pass runs.
            const double ALr = std::trunc(ALreq);
            if (!(ALr >= 1)) return refuse(kInductanceFactorBelowOne);
            if (!showable(ALr)) return refuse(kBeyondReason);
            f.required = formatFixed(ALr, 0);
            if (ALr >= gapOrAl) {
                settled = true;
            } else {
                f.gapOrAl = f.required;
                gapOrAl = ALr;
                adjusted = true;
            }
        } else {
            double greq = 0;
            if (core.k1 != 0 && core.k2 != 0) {
                // Inverts AL = k1·gap^k2 for the gap.
                greq = std::pow(ALreq / core.k1, 1 / core.k2);
            } else {
                for (int round = 0; round < kRounds; ++round) {
                    // Fixed point between the gap and its fringing factor; a negative gap is
                    // clamped to zero with no fringing.
                    greq = (core.Ae * kMu0 / ALreq - core.le / material.mu - g0) * Ffr;
                    if (greq < 0) greq = 0, Ffr = 1;
                    if (greq > 0) Ffr = 1 + (greq / std::sqrt(core.Ae)) * std::log(core.le / (3 * greq));
                    if (greq == 0) Ffr = 1;
                }
            }
            if (!(greq <= gapHighest)) return refuse(gapTooLarge());  // NaN too
            // 0.005 is added before the gap is formatted to two places.
            f.required = formatFixed(greq + 0.005, 2);
            if (greq <= gapOrAl) {
                settled = true;
            } else {
                f.gapOrAl = f.required;
                // The gap is re-read from its shown text, so the next pass uses exactly the value
                // displayed.
                gapOrAl = suite::parseDecimal(f.gapOrAl);
                adjusted = true;
            }
        }
    }
    if (!settled) return refuse(kNoConvergence);
    outcome.AL = AL;

    // 8. Final turns with the core's own AL.
    const double n = Ur / Uout1;
    // r is the primary turn count that gives Lmax with the settled AL.
    const double r = std::sqrt(1000 * Lmax / AL);
    std::optional<double> N1, N2;
    // The smaller winding comes from r first and is at least 1; the larger follows from it through
    // n.
    if (n >= 1) {
        N2 = wholeCount(r / n);
        if (N2 && *N2 == 0) N2 = 1;
        if (N2) N1 = wholeCount(*N2 * n);
    } else {
        N1 = wholeCount(r);
        if (N1 && *N1 == 0) N1 = 1;
        if (N1) N2 = wholeCount(*N1 / n);
    }
    if (!N1 || !N2) return refuse(tooManyTurns());
    // The primary never has fewer turns than the flux limit's Nmin.
    if (Nmin > *N1) N1 = Nmin;
    const std::optional<Turns> turns = finalTurns(*N1, *N2, Uout1, Ur);
    if (!turns) return refuse(tooManyTurns());
    const double primaryTurns = turns->N1, secondaryTurns = turns->N2;
    // finalTurns takes one turn off, so a primary of zero turns is possible and is refused here.
    if (!(primaryTurns > 0))
        return refuse("Расчеты прерваны.\nПри заданном отраженном напряжении не получается ни одного витка.");
    const double UrOut = primaryTurns / secondaryTurns * Uout1;
    const double L = primaryTurns * primaryTurns * AL / 1000;
    if (!allShowable({UrOut, Usw - UrOut - Umax, shownInductance(L), shownInductance(Lmax)}))
        return refuse(kBeyondReason);
    f.UrOut = formatFixed(UrOut, 1);
    // The margin left under the switch's limit once the reflected voltage sits on top of Umax.
    f.spike = formatFixed(Usw - UrOut - Umax, 1);
    const suite::ValueWithUnit shownL = suite::formatInductance(L);
    f.L = shownL.value, f.LUnit = shownL.unit;
    const suite::ValueWithUnit shownLmax = suite::formatInductance(Lmax);
    f.inductanceHint = "Индуктивность первичной обмотки должна быть не более " + shownLmax.value + shownLmax.unit;

    // 9. Operating points at Umax and Unom.
    const double supply[3] = {Umin, Unom, Umax};
    // Umax and Unom come first; Umin follows separately because its switch drop depends on its own
    // peak current.
    for (int point : {2, 1}) {
        // Unom and Umax were range-checked only when positive, so a missing one stops the run
        // here.
        if (!(supply[point] > 0)) return refuse(mustBePositive(supplyField));
        suite::FlybackOperatingPoint p = suite::flybackOperatingPoint(supply[point], UrOut, F, L, W);
        if (!allShowable({p.D, 100 * p.k, p.Iavg, p.Irms})) return refuse(kBeyondReason);
        suite::showOperatingPoint(f, point, p);
    }

    // 10. Operating point at Umin, with the switch drop of its own peak current.
    const std::optional<suite::FlybackOperatingPoint> lowest =
        suite::flybackOperatingPointAfterSwitchDrop(Umin, f.rds != 0, Rds, Usat, UrOut, F, L, W, kRounds);
    if (!lowest) return refuse(kSwitchDropTooLarge);
    const suite::FlybackOperatingPoint& low = *lowest;
    if (!allShowable({Usat, low.D, low.Ipk, 100 * low.k, low.Iavg, low.Irms})) return refuse(kBeyondReason);
    if (f.rds) f.Usat = formatFixed(Usat, 3);
    suite::showOperatingPoint(f, 0, low);
    f.Ipk = formatFixed(low.Ipk, 3);

    // 11. Core.
    const double Bac = L * low.dI / (2 * primaryTurns * core.Ae);
    if (!showable(Bac)) return refuse(kBeyondReason);
    f.fluxHint = "Амплитуда переменной составляющей индукции " + formatFixed(Bac, 3) + " T";
    const std::optional<double> Pv = material.lossDensity(F, Bac);
    if (!Pv) return refuse(suite::lossNoAnswerMessage(material.name, Bac, F));
    const double Ve = core.le * core.Ae / 1000;
    const double coreLoss = suite::coreLossWatts(*Pv, Ve);
    // Blim is twice BacLim scaled by 1/(1 − k) at Umin, never above Bmax.
    const double Blim = std::min(2 * BacLim / (1 - low.k), material.Bmax);
    const double Bpk = L * low.Ipk / (primaryTurns * core.Ae);
    const double Rsense = Uth * Bpk / (low.Ipk * material.Bmmax);
    const double C = low.Iavg * 4282 / dU;
    if (!allShowable({coreLoss, Blim, Bpk, Rsense, C})) return refuse(kBeyondReason);
    f.coreLoss = formatFixed(coreLoss, 3);
    f.Blim = "(не более " + formatFixed(Blim, 3) + " T)";
    f.Bpk = formatFixed(Bpk, 3);
    f.Rsense = formatFixed(Rsense, 3);
    f.C = formatFixed(C, 0);

    // 12-14. The windings and the window fill: every number is checked before the first of
    // their texts is written, so that a table of windings is shown whole or not at all.
    struct Winding {
        double turns = 0;
        Wire wire;
        double J = 0, Irms = 0, Ic = 0, Uout = 0, Urev = 0;
    };
    // Turns the wanted-diameter text into a table index; a message from that step is kept even if
    // the run is refused later. It then chooses the wire and returns a refusal text, or an empty
    // one.
    const auto wind = [&](Winding& w, std::string& desired) -> std::string {
        const suite::StandardisedDiameter wanted = suite::standardiseDiameterField(desired, wires);
        if (!wanted.message.empty()) messages.push_back(wanted.message);
        w.wire = chooseWire(w.Irms, J, delta, Sdelta, f.useDiameters != 0, wires.d[wanted.index], wires);
        if (!suite::countFromDouble(w.wire.strands)) return tooManyStrands();
        // J is the current per strand over each strand's effective area.
        w.J = w.Irms / w.wire.Aeff / w.wire.strands;
        if (!showable(w.J)) return kBeyondReason;
        return {};
    };

    // 12. Primary winding.
    Winding primary;
    primary.turns = primaryTurns;
    primary.Irms = low.Irms;
    if (const std::string why = wind(primary, f.d1); !why.empty()) return refuse(why);
    // copper adds up area·strands·turns for every winding, to compare with the window area.
    double copper = primary.wire.Acu * primary.wire.strands * primary.turns;

    // 13. Secondary windings.
    Winding secondary[5];
    for (int i = 0; i < 5; ++i) {
        if (!inUse[i]) continue;
        Winding& w = secondary[i];
        const std::optional<double> Ni =
            i == 0 ? std::optional<double>(secondaryTurns) : wholeCount(roundUp((U2[i] + Ud[i]) / Uout1 * secondaryTurns));
        if (!Ni) return refuse(tooManyTurns());
        w.turns = *Ni;
        const suite::FlybackSecondaryCurrents currents = suite::flybackSecondaryCurrents(I2[i], low.D, low.k);
        w.Irms = currents.Irms, w.Ic = currents.Ic;
        // Output voltage from the rounded turns: 12.5·3/6 − 0.5 = 5.75 in the example above.
        w.Uout = i == 0 ? U2[0] : Uout1 * w.turns / secondaryTurns - Ud[i];
        // The reverse voltage adds Umax seen through the turns ratio to the winding's own output.
        w.Urev = w.turns * Umax / primaryTurns + w.Uout;
        if (!allShowable({w.Irms, w.Ic, w.Uout, w.Urev})) return refuse(kBeyondReason);
        if (const std::string why = wind(w, f.secondaries[i].d); !why.empty()) return refuse(why);
        copper += w.wire.Acu * w.wire.strands * w.turns;
    }

    // 14. Window fill.
    const double fill = copper / core.An;
    if (!showable(fill)) return refuse(kBeyondReason);

    // The winding texts are written only now, after every winding's numbers have passed.
    f.N1 = formatFixed(primary.turns, 0);
    f.strands1 = formatFixed(primary.wire.strands, 0);
    f.wire1 = "витков, провод " + tidy(primary.wire.d) + " x " + f.strands1;
    f.J1 = formatFixed(primary.J, 3);
    for (int i = 0; i < 5; ++i) {
        if (!inUse[i]) continue;
        const Winding& w = secondary[i];
        SecondaryResults& out = f.out[i];
        out.currentHint = currentHint(w.Irms);
        out.Ic = formatFixed(w.Ic, 3) + " А";
        out.turns = formatFixed(w.turns, 0);
        out.strands = formatFixed(w.wire.strands, 0);
        out.wire = tidy(w.wire.d) + " x " + out.strands;
        out.J = formatFixed(w.J, 3);
        out.Uout = voltageText(w.Uout);
        out.Urev = formatFixed(w.Urev, 0) + " В";
    }
    f.fill = formatFixed(fill, 3);

    // The messages after the results.
    if (adjusted) messages.push_back(f.alMode ? kAlLowered : kGapRaised);
    // The 0.0005 tolerance is half the last shown digit of both flux texts.
    if (Blim + 0.0005 < Bpk) messages.push_back(kFluxTooHigh);
    if (fill > 0.3) messages.push_back(kFillTooHigh);
    return outcome;
}

}  // namespace korvane
