/*
 * Designs a flyback transformer wound on a stack of one to three powder rings. calculateFlyback
 * parses the text fields and refuses any input out of range, naming the field. It then derives the
 * largest primary inductance, the turns through the permeability roll-off, the operating points at
 * the three supply voltages, the flux and core loss, the sense resistor and bulk capacitor, and
 * finally each winding's wire and the window fill. Results are written back as text into the same
 * FlybackFields, which clearResults empties first. A refusal returns at once through `stop`,
 * leaving the later results empty, while warnings such as the fill limit travel in the returned
 * vector without stopping the design.
 */
#include "brisolt_calculation.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/flyback_messages.h"
#include "magnetics/flyback_operating_point.h"
#include "magnetics/powder_choke_messages.h"

namespace brisolt {

using suite::formatFixed;
using suite::Quantity;
using namespace suite::flyback;  // the messages and tool tips the flyback calculations share

namespace {

// 4π×10⁻⁷ H/m is 1.2566 nH/mm. With Ae in mm² and le in mm, AL = mue·kMu0·Ae/(1000·le) comes out
// in µH per turn².
constexpr double kMu0 = 1.2566370614359172;  // nH/mm
// At F = 100 kHz, δ = 2.0871/10 = 0.2087 mm, so skinHint shows 0.417 mm.
constexpr double kSkin = 2.0871;             // δ = kSkin / √F mm, F in kHz
constexpr double kMainsToBus = 1.35;
// Taken from Umin as typed, before any mains scaling. It serves both as the bus drop in AC mode
// and as the allowed ripple when sizing the bulk capacitor.
constexpr double kBusRipple = 0.05;  // of the typed Umin
constexpr double kEfficiency = 0.95;
constexpr double kAutoReflected = 0.9;  // of Umin, and the usable share of the switch voltage
// Both loops below run a fixed number of rounds with no convergence test.
constexpr int kInductanceRounds = 5;
constexpr int kRounds = 10;
constexpr double kSenseMargin = 1.5;
constexpr double kBulkCapacitor = 4000;  // µF·V/A
// A fill above this only adds a warning; the results are still shown.
constexpr double kFillLimit = 0.3005;
// With a desired diameter, one strand is added when the needed area exceeds the counted strands by
// more than 10%. If countFromDouble gives 2 for s = 2.3, the ratio 1.15 is above 1.1, so 3 strands
// are used.
constexpr double kStrandThreshold = 1.1;
// No result of a wound part comes near twelve digits before the point; one that does is
// no design, and its label would only fill with digits.
constexpr double kLargestShown = 1e12;

const char* const kSwitchDropTooLarge =
    "Расчеты прерваны.\nПадение напряжения на ключе больше минимального напряжения питания.";
const char* const kNoTurns =
    "Расчеты прерваны.\nЧисло витков обмотки получается равным нулю.\n"
    "Проверьте отраженное напряжение и выходные напряжения или выберите сердечник меньшего размера.";

const std::string kSupplyField = "Питание (мин., ном., макс.), В";
const std::string kFrequencyField = "Частота преобразования, кГц";
const std::string kReflectedField = "Отраженное напряжение, не более, В";

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

// A field that must be positive and lie where real designs lie.
std::string positiveInRange(const std::string& field, double value, Quantity quantity) {
    // The negated test also catches NaN, which no comparison with 0 passes, so a non-numeric value
    // still gets the must-be-positive refusal.
    if (!(value > 0)) return mustBePositive(field);
    return suite::rangeRefusal(field, value, quantity);
}

// A refusal whose field belongs to something (a secondary winding): the owner follows the
// quoted field name.
std::string ownedBy(std::string refusal, const std::string& field, const std::string& owner) {
    // The owner goes after the first quoted occurrence of the field, so "\"U ном, В\"" becomes
    // "\"U ном, В\" вторичной обмотки 2". A refusal that does not quote the field is returned
    // unchanged.
    const std::string quoted = "\"" + field + "\"";
    const size_t at = refusal.find(quoted);
    if (at != std::string::npos) refusal.insert(at + quoted.size(), " " + owner);
    return refusal;
}

// Every computed value passes through this check before its text is written, so no field ever
// shows inf, NaN or a number of twelve or more digits.
bool showable(double value) { return std::isfinite(value) && std::fabs(value) < kLargestShown; }
bool allShowable(std::initializer_list<double> values) { return std::all_of(values.begin(), values.end(), showable); }
// The field name passed is empty because only whether a refusal exists matters here.
bool inRange(double value, Quantity quantity) { return value > 0 && suite::rangeRefusal("", value, quantity).empty(); }

// ceil as the design rules define it: the whole part, plus one when something is left.
double roundUp(double x) {
    // For example, 2.0 gives 2 and 2.01 gives 3. For negatives, trunc moves toward zero, so -1.5
    // gives -1, which is still the ceiling.
    const double whole = std::trunc(x);
    return whole < x ? whole + 1 : whole;
}

std::string voltageText(double u) { return formatFixed(u, u >= 1000 ? 1 : 2) + " В"; }

void clearResults(FlybackFields& f) {
    // Empties every result text before any refusal can return, so a refused run never shows
    // numbers from an earlier one. The input fields are left as typed.
    for (std::string* s : {&f.AL, &f.mue, &f.Bpk, &f.coreLoss, &f.fill, &f.L, &f.LUnit, &f.N1, &f.wire1, &f.J1,
                           &f.UrOut, &f.spike, &f.Ipk, &f.Rsense, &f.C, &f.skinHint, &f.inductanceHint, &f.fluxHint})
        s->clear();
    for (std::array<std::string, 3>* a : {&f.Iavg, &f.D, &f.k, &f.currentHints}) a->fill({});
    for (SecondaryResults& r : f.out) r = {};
}

// The wire of a winding carrying `current` (RMS).
struct Wire {
    // d is the strand diameter in mm. Acu is one strand's copper area and Aeff the part of it that
    // carries current once skin depth is counted.
    double d = 0, Acu = 0, Aeff = 0, strands = 1;
};

// nullopt when the strands run beyond any count.
std::optional<Wire> chooseWire(double current, double J, double delta, double Sdelta, bool useDesired,
                               double desired, const suite::WireTable& wires) {
    Wire w;
    // The copper area the current needs in mm², e.g. 2 A at 4 A/mm² needs 0.5 mm².
    const double A = current / J;
    if (useDesired) {
        w.d = desired;
        w.Acu = std::numbers::pi * w.d * w.d / 4;
        // With a desired diameter, the strand count is the needed area over one strand's area, and
        // never below one.
        const double s = A > w.Acu ? A / w.Acu : 1.0;
        const std::optional<long long> whole = suite::countFromDouble(s);
        if (!whole || *whole < 1) return std::nullopt;
        w.strands = static_cast<double>(*whole);
        if (s / w.strands > kStrandThreshold) w.strands += 1;
    } else {
        // From the table, the area is split into strands no larger than the skin area πδ². For
        // example, A = 1 mm² at δ = 0.2087 (Sdelta 0.137) gives s = 7.31, so 8 strands of at least
        // 0.399 mm.
        const double s = A > Sdelta ? A / Sdelta : 1.0;
        // The count is checked with one added because roundUp may add one.
        if (!suite::countFromDouble(s + 1)) return std::nullopt;
        w.strands = roundUp(s);
        const double dc = std::sqrt(4 * A / (std::numbers::pi * w.strands));
        // The first table wire not thinner than needed; the thickest one when none is.
        int i = 0;
        while (i < wires.last() && wires.d[i] < dc) ++i;
        w.d = wires.d[i];
        w.Acu = std::numbers::pi * w.d * w.d / 4;
    }
    // A strand wider than 2δ counts only a ring of depth δ: for d = 0.8 and δ = 0.2087, Aeff =
    // π(0.167 − 0.0436) = 0.388 mm² instead of 0.503 mm².
    w.Aeff = w.Acu > Sdelta ? std::numbers::pi * (w.d * delta - delta * delta) : w.Acu;
    return w;
}


}  // namespace

std::vector<std::string> calculateFlyback(FlybackFields& f, const suite::PowderRing& ring,
                                          const suite::PowderMaterial& material, const suite::WireTable& wires) {
    std::vector<std::string> messages;
    // `stop` appends the reason and returns the whole vector, so a refusal arrives as the last
    // entry after any warnings gathered so far.
    const auto stop = [&](const std::string& why) {
        messages.push_back(why);
        return messages;
    };

    // 1. Inputs (every parsed field shows points for commas).
    double Umin = suite::parseNumber(f.Umin), Unom = suite::parseNumber(f.Unom), Umax = suite::parseNumber(f.Umax);
    const double F = suite::parseNumber(f.F);
    double Ur = suite::parseNumber(f.Ur);
    const double Usw = suite::parseNumber(f.Usw);
    const double Rds = suite::parseNumber(f.Rds);
    double Usat = suite::parseNumber(f.Usat);
    const double J = suite::parseNumber(f.J);
    const double continuity = suite::parseNumber(f.continuity);
    // The continuity percent as a fraction; 30 gives 0.3.
    const double kc = continuity / 100;
    const double Uth = suite::parseNumber(f.Uth);
    const int rings = suite::parseInteger(f.ringCount);  // the field takes digits only
    double U2[5], I2[5], Ud[5];
    bool inUse[5];
    for (int i = 0; i < 5; ++i) {
        U2[i] = suite::parseNumber(f.secondaries[i].U);
        I2[i] = suite::parseNumber(f.secondaries[i].I);
        Ud[i] = suite::parseNumber(f.secondaries[i].Ud);
        // A secondary is in use exactly when its voltage is nonzero.
        inUse[i] = U2[i] != 0;
    }
    clearResults(f);

    // 2. The stack, shown from the ring's usable data whatever else the inputs hold (one
    // ring while the count is unusable).
    const int stack = rings >= 1 && rings <= kMostRings ? rings : 1;
    const bool aeOk = inRange(ring.Ae, Quantity::CoreArea), leOk = inRange(ring.le, Quantity::CoreLength);
    // Ae is the whole stack's area. Ve is mm³/1000, so it is in cm³. An is the ring's hole, the
    // same for any stack.
    const double Ae = stack * ring.Ae;
    const double An = std::numbers::pi * ring.ID * ring.ID / 4;
    const double Ve = ring.le * Ae / 1000;
    f.Ae = aeOk ? formatFixed(Ae, 2) : "";
    f.An = inRange(ring.ID, Quantity::CoreSize) ? formatFixed(An, 1) : "";
    f.Ve = aeOk && leOk ? formatFixed(Ve, 2) : "";

    // Inputs that would leave a result undefined, or that lie outside any real design, are
    // refused before anything is computed, naming the field.
    {
        const struct {
            const std::string field;
            double value;
            Quantity quantity;
        } positive[] = {
            {kSupplyField, Umin, Quantity::Voltage},
            {kSupplyField, Unom, Quantity::Voltage},
            {kSupplyField, Umax, Quantity::Voltage},
            {kFrequencyField, F, Quantity::FrequencyKHz},
            {"Макс. допуст. напряжение на ключе, В", Usw, Quantity::Voltage},
            {"Плотность тока, А/мм2", J, Quantity::CurrentDensity},
            {"Пороговое напряжение датчика тока, В", Uth, Quantity::Voltage},
        };
        // The checks run in this order and the first failing field is the one named.
        for (const auto& in : positive)
            if (std::string why = positiveInRange(in.field, in.value, in.quantity); !why.empty()) return stop(why);
        // A typed reflected voltage is checked here; the automatic one is computed and checked in
        // step 5.
        if (!f.autoUr)
            if (std::string why = positiveInRange(kReflectedField, Ur, Quantity::Voltage); !why.empty())
                return stop(why);
        // In Rds mode only the resistance is range-checked and Usat is ignored. Otherwise Usat may
        // be zero.
        if (f.rds) {
            if (std::string why = suite::rangeRefusal("Сопротивление канала Rds(on), Ом", Rds, Quantity::Resistance);
                !why.empty())
                return stop(why);
        } else if (std::string why = suite::rangeRefusalOrZero("Напряжение насыщения Uнас., В", Usat, Quantity::Voltage);
                   !why.empty()) {
            return stop(why);
        }
        // The lower bound tests the fraction and the upper bound the percent; NaN fails both.
        if (!(kc >= 0 && continuity <= kHighestContinuity))
            return stop("Расчеты прерваны.\nЗначение \"Неразрывность тока, %\" должно быть от 0 до 70.");
        if (!(rings >= 1 && rings <= kMostRings))
            return stop("Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть от 1 до 3.");
        // A zero diameter passes this check, since the OrZero form lets it through.
        if (std::string why = suite::rangeRefusalOrZero("Диаметр провода первичной обмотки", suite::parseDecimal(f.d1),
                                                        Quantity::WireDiameter);
            !why.empty())
            return stop(why);
        // Secondary 1 must be in use because its voltage plus diode drop, Uout1, sets the ratio n
        // and the turns of every other secondary.
        if (!inUse[0]) return stop(ownedBy(mustBePositive("U ном, В"), "U ном, В", "вторичной обмотки 1"));
        for (int i = 0; i < 5; ++i) {
            if (!inUse[i]) continue;
            const std::string owner = "вторичной обмотки " + std::to_string(i + 1);
            const struct {
                const char* field;
                double value;
                Quantity quantity;
                bool zeroIsNone;
            } secondary[] = {{"U ном, В", U2[i], Quantity::Voltage, false},
                             {"I ном, А", I2[i], Quantity::Current, false},
                             {"Ud f, В", Ud[i], Quantity::Voltage, true},
                             {"Диаметр", suite::parseDecimal(f.secondaries[i].d), Quantity::WireDiameter, true}};
            for (const auto& s : secondary) {
                // For the diode drop and the diameter, zero is accepted and only negatives are
                // refused. Voltage and current must be positive and within range.
                std::string why = s.zeroIsNone ? (s.value < 0 ? mustBePositive(s.field)
                                                              : suite::rangeRefusalOrZero(s.field, s.value, s.quantity))
                                               : positiveInRange(s.field, s.value, s.quantity);
                if (!why.empty()) return stop(ownedBy(why, s.field, owner));
            }
        }
        // The ring's own refusal text takes precedence over checking its dimensions.
        if (!ring.refusal.empty()) return stop(ring.refusal);
        const struct {
            const char* field;
            double value;
            Quantity quantity;
        } core[] = {
            {"Наружный диаметр, мм", ring.OD, Quantity::CoreSize},
            {"Внутрнний диаметр, мм", ring.ID, Quantity::CoreSize},
            {"Высота кольца, мм", ring.H, Quantity::CoreSize},
            {"Площадь сечения сердечника, Ae", ring.Ae, Quantity::CoreArea},
            {"Длина средней линии сердечника, le", ring.le, Quantity::CoreLength},
        };
        for (const auto& in : core)
            if (std::string why = positiveInRange(in.field, in.value, in.quantity); !why.empty()) return stop(why);
        // Besides the order of the diameters, this also refuses NaN.
        if (!(ring.ID < ring.OD))
            return stop("Расчеты прерваны.\nЗначение \"Внутрнний диаметр, мм\" должно быть больше нуля и меньше "
                        "наружного диаметра.");
        // A material with no initial permeability gets its own message before the range check.
        if (!(material.mui > 0))
            return stop("Расчеты прерваны.\nУ материала \"" + material.name +
                        "\" не задана начальная проницаемость (mu_0).");
        if (std::string why = suite::rangeRefusal("Начальная проницаемость материала \"" + material.name + "\"",
                                                  material.mui, Quantity::Permeability);
            !why.empty())
            return stop(why);
        // Later code indexes wires.d, so an empty table has to stop here.
        if (wires.empty()) return stop("Расчеты прерваны.\nВ таблице проводов (Wire.txt) нет ни одного провода.");
    }

    // 2. Skin depth and the material's tables.
    const double delta = kSkin / std::sqrt(F);
    const double Sdelta = std::numbers::pi * delta * delta;
    f.skinHint = "Диаметр провода по скин-эффекту " + formatFixed(2 * delta, 3) + " мм";
    // Built once from the material. limit, rollOff and fluxDensity all read from these tables.
    const suite::PermeabilityTables tables(material);

    // 3. Ripple and the minimum bus voltage.
    const double dU = kBusRipple * Umin;
    double U1 = Umin;
    if (f.ac) {
        Umin *= kMainsToBus, Unom *= kMainsToBus, Umax *= kMainsToBus;
        U1 = Umin - dU;
    }

    // 4. Power and the energy of a period.
    double P2 = 0, Pout = 0;
    for (int i = 0; i < 5; ++i)
        if (inUse[i]) P2 += (U2[i] + Ud[i]) * I2[i], Pout += U2[i] * I2[i];
    // Diode drops count in P2 but not in Pout. For 12 V at 1 A with Ud = 0.6, efficiency =
    // 0.95·12/12.6 = 0.905, and at 100 kHz W = 1000·12.6/(100·0.905) = 139 µJ.
    const double efficiency = kEfficiency * Pout / P2;
    const double W = 1000 * P2 / (F * efficiency);  // µJ
    // In Rds mode the drop starts at zero and is re-estimated from the peak current inside the
    // loop below.
    if (f.rds) Usat = 0;

    // 5. The reflected-voltage limit.
    if (f.autoUr) {
        // For example, with Umin 135, Umax 340 and Usw 600, Ur = 121.5. But 540 − 243 − 340 < 0,
        // so Ur is lowered to 0.5·(540 − 340) = 100.
        Ur = kAutoReflected * Umin;
        if (kAutoReflected * Usw - 2 * Ur - Umax < 0) Ur = 0.5 * (kAutoReflected * Usw - Umax);
        if (!showable(Ur)) return stop(kBeyondReason);
        // The automatic value is written back to the Ur field so that it is shown.
        f.Ur = formatFixed(Ur, 0);
        if (!(Ur > 0))
            return stop("Расчеты прерваны.\nОтраженное напряжение получается не больше нуля: напряжение на ключе "
                        "\"Макс. допуст. напряжение на ключе, В\" мало для максимального напряжения питания.");
    }

    // 6. The largest inductance at the minimum point, with the input continuity.
    const double Uout1 = U2[0] + Ud[0];
    const double n = Ur / Uout1;
    double D = 0, Lmax = 0, dI = 0, Ipk = 0;
    // With Rds, the switch drop depends on Ipk, which depends on Lmax, so five rounds refine it.
    // Without Rds, every round gives the same values.
    for (int round = 0; round < kInductanceRounds; ++round) {
        if (!(U1 - Usat > 0)) return stop(kSwitchDropTooLarge);
        D = Ur / (U1 - Usat + Ur);
        Lmax = 500000 * (U1 - Usat) * (U1 - Usat) * D * D * (1 + kc) / ((1 - kc) * F * F * W);
        dI = 1000 * (U1 - Usat) * D / (F * Lmax);
        // Ipk = dI/(1−kc) leaves a valley current of kc·Ipk; with kc = 0, the current starts each
        // period from zero.
        Ipk = dI / (1 - kc);
        if (f.rds) Usat = 0.5 * Ipk * Rds;
    }
    if (!allShowable({Lmax, dI, Ipk, Lmax / 1000}) || !(Lmax > 0)) return stop(kBeyondReason);
    // Values under 1000 µH are shown in µH; 1500 µH shows as "1.500мГн".
    const suite::ValueWithUnit shownLmax =
        Lmax < 1000 ? suite::ValueWithUnit{formatFixed(Lmax, 1), "мкГн"} : suite::ValueWithUnit{formatFixed(Lmax / 1000, 3), "мГн"};
    f.inductanceHint = "Индуктивность первичной обмотки должна быть не более " + shownLmax.value + shownLmax.unit;

    // 7. Turns through the roll-off of the permeability.
    const double limit = tables.limit();
    double mue = material.mui;
    double AL = mue * kMu0 * Ae / (1000 * ring.le);  // µH per turn²
    double N = 0;
    // Each round counts the turns from the current AL, takes the DC field at the mid current Ipk −
    // dI/2 (in A/m, with le in mm), and lowers the permeability by the roll-off at that field.
    for (int round = 0; round < kRounds; ++round) {
        const std::optional<long long> turns = suite::countFromDouble(std::sqrt(Lmax / AL));
        if (!turns) return stop(kBeyondReason);
        N = static_cast<double>(*turns);
        const double Hdc = 1000 * (Ipk - dI / 2) * N / ring.le;
        // The negated test refuses both fields beyond the table and NaN.
        if (!(Hdc <= limit)) return stop(suite::kFieldTooLargeMessage);
        mue = material.mui * tables.rollOff(Hdc);
        AL = mue * kMu0 * Ae / (1000 * ring.le);
    }
    if (!allShowable({mue, AL * 1000}) || !(AL > 0)) return stop(kBeyondReason);
    f.N1 = formatFixed(N, 0);
    f.mue = formatFixed(mue, 1);

    // 8. The final turns and the inductance.
    const std::optional<long long> secondaryTurns = suite::countFromDouble(std::sqrt(Lmax / AL) / n);
    const std::optional<long long> primaryTurns =
        secondaryTurns ? suite::countFromDouble(static_cast<double>(*secondaryTurns) * n) : std::nullopt;
    if (!secondaryTurns || !primaryTurns) return stop(kBeyondReason);
    // N1 is cleared because step 7 already wrote it.
    if (*secondaryTurns < 1 || *primaryTurns < 1) {
        f.N1.clear();
        return stop(kNoTurns);
    }
    const double N2 = static_cast<double>(*secondaryTurns), N1 = static_cast<double>(*primaryTurns);
    const double UrOut = N1 / N2 * Uout1;
    const double L = N1 * N1 * AL;
    if (!allShowable({UrOut, Usw - UrOut - Umax, L, L / 1000})) return stop(kBeyondReason);
    f.UrOut = formatFixed(UrOut, 1);
    // The spike margin is whatever is left of the switch rating above the reflected voltage and
    // Umax.
    f.spike = formatFixed(Usw - UrOut - Umax, 1);
    f.N1 = formatFixed(N1, 0);
    const suite::ValueWithUnit shownL = suite::formatInductance(L);
    f.L = shownL.value, f.LUnit = shownL.unit;
    f.AL = formatFixed(AL * 1000, 1);

    // 9. The operating points at Umax, then Unom.
    const double supply[3] = {U1, Unom, Umax};
    for (int point : {2, 1}) {
        const suite::FlybackOperatingPoint p = suite::flybackOperatingPoint(supply[point], UrOut, F, L, W);
        if (!allShowable({p.D, 100 * p.k, p.Iavg, p.Irms})) return stop(kBeyondReason);
        suite::showOperatingPoint(f, point, p);
    }

    // 10. The minimum point, with the switch drop of its own peak current.
    const std::optional<suite::FlybackOperatingPoint> lowest =
        suite::flybackOperatingPointAfterSwitchDrop(U1, f.rds != 0, Rds, Usat, UrOut, F, L, W, kRounds);
    if (!lowest) return stop(kSwitchDropTooLarge);
    const suite::FlybackOperatingPoint& low = *lowest;
    if (!allShowable({Usat, low.D, low.Ipk, 100 * low.k, low.Iavg, low.Irms})) return stop(kBeyondReason);
    if (f.rds) f.Usat = formatFixed(Usat, 3);
    suite::showOperatingPoint(f, 0, low);
    f.Ipk = formatFixed(low.Ipk, 3);

    // 11. Flux density and core loss.
    const double Bac = L * low.dI / (2 * N1 * Ae);
    if (!showable(Bac)) return stop(kBeyondReason);
    f.fluxHint = "Амплитуда переменной составляющей индукции " + formatFixed(Bac, 3) + " T";
    const double Hpk = 1000 * N1 * low.Ipk / ring.le;
    if (!(Hpk <= limit)) return stop(suite::kFieldTooLargeMessage);
    const double Bpk = tables.fluxDensity(Hpk);
    const double coreLoss = suite::powderLossDensity(Bac, F, material) * Ve / 1000;
    if (!allShowable({Bpk, coreLoss})) return stop(kBeyondReason);
    f.Bpk = formatFixed(Bpk, 3);
    f.coreLoss = formatFixed(coreLoss, 3);

    // 12. Current-sense resistor and bulk capacitor.
    const double Rsense = Uth / (kSenseMargin * low.Ipk);
    // C is in µF: Iavg 0.5 A with dU = 5 V gives 400 µF.
    const double C = low.Iavg * kBulkCapacitor / dU;
    if (!allShowable({Rsense, C})) return stop(kBeyondReason);
    f.Rsense = formatFixed(Rsense, 3);
    f.C = formatFixed(C, 0);

    // 13-15. The windings and the window fill: every number is checked before the first
    // of their texts is written, so that the table of windings is shown whole or not at all.
    struct Winding {
        double turns = 0;
        Wire wire;
        double J = 0, Irms = 0, Ic = 0, Uout = 0, Urev = 0;
    };
    // Standardises the desired-diameter field against the table. Its message is kept as a warning
    // and does not stop the design. The lambda then picks the wire and derives the current density
    // from the effective area of all strands.
    const auto wind = [&](Winding& w, std::string& desired) -> std::string {
        const suite::StandardisedDiameter wanted = suite::standardiseDiameterField(desired, wires);
        if (!wanted.message.empty()) messages.push_back(wanted.message);
        const std::optional<Wire> wire =
            chooseWire(w.Irms, J, delta, Sdelta, f.useDiameters != 0, wires.d[wanted.index], wires);
        if (!wire) return kBeyondReason;
        w.wire = *wire;
        w.J = w.Irms / (w.wire.Aeff * w.wire.strands);
        if (!showable(w.J)) return kBeyondReason;
        return {};
    };

    Winding primary;
    primary.turns = N1;
    primary.Irms = low.Irms;
    if (const std::string why = wind(primary, f.d1); !why.empty()) return stop(why);
    // The window copper sums Acu·strands·turns in mm² over the primary and every secondary in use.
    double copper = primary.wire.Acu * primary.wire.strands * primary.turns;

    Winding secondary[5];
    for (int i = 0; i < 5; ++i) {
        if (!inUse[i]) continue;
        Winding& w = secondary[i];
        // For example, with N2 = 10 and Uout1 = 12.6, a 5 V output with Ud 0.4 gets 5.4/12.6·10 =
        // 4.29, rounded up to 5 turns.
        w.turns = i == 0 ? N2 : roundUp((U2[i] + Ud[i]) / Uout1 * N2);
        if (!suite::countFromDouble(w.turns)) return stop(kBeyondReason);
        const suite::FlybackSecondaryCurrents currents = suite::flybackSecondaryCurrents(I2[i], low.D, low.k);
        w.Irms = currents.Irms, w.Ic = currents.Ic;
        // The output after rounding the turns: 12.6·5/10 − 0.4 = 5.9 V. Secondary 1 keeps its
        // typed voltage.
        w.Uout = i == 0 ? U2[0] : Uout1 * w.turns / N2 - Ud[i];
        // The winding's reverse voltage at Umax: the supply reflected through its turns, plus its
        // own output.
        w.Urev = w.turns * Umax / N1 + w.Uout;
        if (!allShowable({w.Irms, w.Ic, w.Uout, w.Urev})) return stop(kBeyondReason);
        if (const std::string why = wind(w, f.secondaries[i].d); !why.empty()) return stop(why);
        copper += w.wire.Acu * w.wire.strands * w.turns;
    }
    // The copper area over the ring's hole.
    const double fill = copper / An;
    if (!showable(fill)) return stop(kBeyondReason);

    f.wire1 = "витков, провод " + suite::tidyDiameter(primary.wire.d) + " x " + formatFixed(primary.wire.strands, 0);
    f.J1 = formatFixed(primary.J, 3);
    for (int i = 0; i < 5; ++i) {
        if (!inUse[i]) continue;
        const Winding& w = secondary[i];
        SecondaryResults& out = f.out[i];
        out.turns = formatFixed(w.turns, 0);
        out.wire = suite::tidyDiameter(w.wire.d) + " x " + formatFixed(w.wire.strands, 0);
        out.Uout = voltageText(w.Uout);
        out.Urev = formatFixed(w.Urev, 0) + " В";
        out.Ic = formatFixed(w.Ic, 3) + " А";
        out.J = formatFixed(w.J, 3);
        out.currentHint = currentHint(w.Irms);
    }
    f.fill = formatFixed(fill, 3);
    // An overfilled window adds a warning but keeps every result.
    if (fill > kFillLimit) messages.push_back(kFillTooHigh);
    return messages;
}

}  // namespace brisolt
