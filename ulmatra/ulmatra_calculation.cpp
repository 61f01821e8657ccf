#include "ulmatra_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <tuple>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/powder_choke_messages.h"
#include "magnetics/ring_winding.h"

namespace ulmatra {

using suite::formatFixed;
using suite::Quantity;

namespace {

constexpr double kMu0Scaled = 1.2566370614359172;  // 4π/10: µ0 in µH per turn² with areas in mm² and lengths in mm
constexpr double kPitch = 1.15;
constexpr int kCornerPasses = 20;  // the transistor drop depends on the current it carries
constexpr int kTurnsPasses = 10;   // the permeability depends on the field the turns make
constexpr double kLargestDropShare = 0.05;  // of Umin
constexpr double kShortestOnTime = 0.1;     // µs
constexpr double kFillLimit = 0.4;

const char* const kOutputTooLow =
    "Выходное напряжение слишком мало по сравнению с максимальным входным напряжением.\nИсправьте исходные данные.";
const char* const kOutputTooHigh =
    "Выходное напряжение слишком велико по сравнению с минимальным входным напряжением.\nИсправьте исходные данные.";
const char* const kDropTooLarge =
    "Падение на транзисторе слишком велико.\nНеправильно выбран транзистор.\nВелико сопротивление канала\n"
    "или напряжение насыщения.";
const char* const kTooManyTurns =
    "Расчеты прерваны.\nЧисло витков получается слишком большим.\nИсправьте исходные данные или выберите другой "
    "сердечник.";
const char* const kTooManyStrands =
    "Расчеты прерваны.\nЧисло проводов в обмотке получается слишком большим.\nИсправьте исходные данные.";

// Field names as the window labels them.
const char* const kFieldUmin = "Напряжение питания (мин.), В";
const char* const kFieldUmax = "Напряжение питания (макс.), В";
const char* const kFieldUout = "Номинальное выходное напряжение, В";
const char* const kFieldIout = "Номинальный выходной ток, А";
const char* const kFieldF = "Частота преобразования, кГц";
const char* const kFieldDmax = "Коэффициент заполнения импульса, макс.";
const char* const kFieldRds = "Сопротивление канала Rds(on), Ом";
const char* const kFieldUsat = "Напряжение насыщения Uнас., В";
const char* const kFieldUd = "Падение на диоде, В";
const char* const kFieldJ = "Плотность тока, А/мм2";
const char* const kFieldUth = "Пороговое напряжение датчика тока, В";
const char* const kFieldDiameter = "Диаметр провода, мм";
const char* const kFieldRings = "Число колец в пакете";
const char* const kFieldOD = "Наружный диаметр, мм";
const char* const kFieldID = "Внутрнний диаметр, мм";
const char* const kFieldH = "Высота кольца, мм";
const char* const kFieldAe = "Площадь сечения сердечника, Ae";
const char* const kFieldLe = "Длина средней линии сердечника, le";

std::string stopped(const std::string& why) { return "Расчеты прерваны.\n" + why; }

std::string mustBePositive(const std::string& field) {
    return stopped("Значение \"" + field + "\" должно быть больше нуля.");
}

// "" when the value is positive and in its plausible range.
std::string positiveInRange(const std::string& field, double value, Quantity quantity) {
    if (!(value > 0)) return mustBePositive(field);
    return suite::rangeRefusal(field, value, quantity);
}

void clearResults(ConverterFields& f) {
    for (std::string* s : {&f.An, &f.Ve, &f.Lreq, &f.LreqUnit, &f.L, &f.LUnit, &f.L0, &f.L0Unit, &f.AL, &f.mu, &f.N,
                           &f.strands, &f.wire, &f.wireUnit, &f.fill, &f.length, &f.R, &f.RUnit, &f.Jmax, &f.Bpk,
                           &f.coreLoss, &f.copperLoss, &f.totalLoss, &f.rise, &f.Rs, &f.RsUnit, &f.Icap})
        s->clear();
    for (auto* pair : {&f.Iin, &f.Ipk, &f.Irms, &f.Itransistor, &f.ripplePercent, &f.D}) pair->fill({});
    f.layersHint = ConverterFields::kLayersHint;
    f.bacHint = ConverterFields::kBacHint;
}

bool ringCountUsable(int n) { return n >= 1 && n <= kMaxRings; }

// The window area and the stack volume follow the loaded ring, whatever the calculation
// decides about the other inputs.
void showCoreData(ConverterFields& f, const RingCore& c, int n) {
    if (suite::rangeRefusal(kFieldID, c.ID, Quantity::CoreSize).empty())
        f.An = formatFixed(std::numbers::pi / 4 * c.ID * c.ID, 1);
    if (ringCountUsable(n) && suite::rangeRefusal(kFieldAe, c.Ae, Quantity::CoreArea).empty() &&
        suite::rangeRefusal(kFieldLe, c.le, Quantity::CoreLength).empty())
        f.Ve = formatFixed(n * c.Ae * c.le / 1000.0, 2);
}

struct Inputs {
    double Umin = 0, Umax = 0, Uout = 0, Iout = 0, r = 0, F = 0, Dmax = 0, Rds = 0, Usat = 0, Ud = 0, J = 0, Uth = 0;
    double diameter = 0;
    int rings = 0;
    bool fieldEffect = false;
};

// The message for the first input that leaves a result undefined or lies outside what a
// real converter can have; "" when all are usable.
std::string refusal(const ConverterFields& f, const Inputs& in, const RingCore& c, const suite::PowderMaterial& m) {
    if (f.topology != kBoost && f.topology != kBuck && f.topology != kInverting)
        return stopped("Не выбрана схема преобразователя.");
    for (const auto& [field, value, quantity] :
         {std::tuple{kFieldUmin, in.Umin, Quantity::Voltage}, std::tuple{kFieldUmax, in.Umax, Quantity::Voltage}})
        if (std::string why = positiveInRange(field, value, quantity); !why.empty()) return why;
    if (in.Umin > in.Umax)
        return stopped("Минимальное напряжение питания должно быть не больше максимального.");
    for (const auto& [field, value, quantity] :
         {std::tuple{kFieldUout, in.Uout, Quantity::Voltage}, std::tuple{kFieldIout, in.Iout, Quantity::Current},
          std::tuple{kFieldF, in.F, Quantity::FrequencyKHz}})
        if (std::string why = positiveInRange(field, value, quantity); !why.empty()) return why;
    if (!(in.Dmax > 0)) return mustBePositive(kFieldDmax);
    if (in.Dmax > 1) return stopped(std::string("Значение \"") + kFieldDmax + "\" должно быть не больше 1.");
    if (in.fieldEffect) {
        if (std::string why = suite::rangeRefusal(kFieldRds, in.Rds, Quantity::Resistance); !why.empty()) return why;
    } else {
        if (std::string why = suite::rangeRefusalOrZero(kFieldUsat, in.Usat, Quantity::Voltage); !why.empty())
            return why;
    }
    if (std::string why = suite::rangeRefusalOrZero(kFieldUd, in.Ud, Quantity::Voltage); !why.empty()) return why;
    if (std::string why = positiveInRange(kFieldJ, in.J, Quantity::CurrentDensity); !why.empty()) return why;
    if (std::string why = positiveInRange(kFieldUth, in.Uth, Quantity::Voltage); !why.empty()) return why;
    // Above the largest wire a desired diameter becomes the largest one: only its sign matters.
    if (f.useDiameter && !(in.diameter > 0)) return mustBePositive(kFieldDiameter);
    if (in.rings < 1) return mustBePositive(kFieldRings);
    if (in.rings > kMaxRings)
        return stopped(std::string("Значение \"") + kFieldRings + "\" должно быть от 1 до " +
                       std::to_string(kMaxRings) + ".");
    if (!c.refusal.empty()) return c.refusal;
    if (std::string why = positiveInRange(kFieldOD, c.OD, Quantity::CoreSize); !why.empty()) return why;
    if (std::string why = positiveInRange(kFieldID, c.ID, Quantity::CoreSize); !why.empty()) return why;
    if (!(c.ID < c.OD))
        return stopped(std::string("Значение \"") + kFieldID + "\" должно быть меньше наружного диаметра.");
    if (std::string why = positiveInRange(kFieldH, c.H, Quantity::CoreSize); !why.empty()) return why;
    if (std::string why = positiveInRange(kFieldAe, c.Ae, Quantity::CoreArea); !why.empty()) return why;
    if (std::string why = positiveInRange(kFieldLe, c.le, Quantity::CoreLength); !why.empty()) return why;
    if (!(m.mui > 0)) return stopped("У материала \"" + m.name + "\" не задана начальная проницаемость (mu_0).");
    if (!suite::rangeRefusal("mu_0", m.mui, Quantity::Permeability).empty())
        return stopped("Начальная проницаемость материала \"" + m.name + "\" должна быть от 1 до 1000000.");
    return {};
}

// ---- The two ends of the supply range ------------------------------------------------------

enum class CornerStop { None, OutputTooLow, OutputTooHigh, DropTooLarge };

struct Corners {
    std::array<double, 2> U{}, Usw{}, D{}, IL{}, Vt{};  // V, V, -, A, V·µs
    double drop = 0;  // the larger transistor drop, V
    CornerStop stop = CornerStop::None;
};

// Duty cycle, choke DC current and volt-seconds of one topology; U0 = Uout + Ud.
double dutyCycle(int topology, double U, double Usw, double U0, double Ud) {
    switch (topology) {
        case kBuck: return U0 / (U + Ud - Usw);
        case kInverting: return U0 / (U - Usw + U0);
        default: return (U0 - U) / (U0 - Usw);
    }
}

double chokeCurrent(int topology, double D, double Iout) { return topology == kBuck ? Iout : Iout / (1 - D); }

double voltSeconds(int topology, double U, double Usw, double D, double Uout, double F) {
    const double across = topology == kBuck ? U - Usw - Uout : U - Usw;
    return across * D * 1000.0 / F;
}

// The operating point at both corners. With a field-effect transistor the drop follows the
// current of the pass before, so the passes settle the two together.
Corners solveCorners(int topology, const Inputs& in) {
    Corners c;
    c.U = {in.Umin, in.Umax};
    const double U0 = in.Uout + in.Ud;
    for (int pass = 0; pass < kCornerPasses; ++pass) {
        for (int k : {kAtUmin, kAtUmax}) c.Usw[k] = in.fieldEffect ? c.IL[k] * in.Rds : in.Usat;
        c.drop = std::max(c.Usw[kAtUmin], c.Usw[kAtUmax]);
        if (c.drop > kLargestDropShare * in.Umin) {
            c.stop = CornerStop::DropTooLarge;
            return c;
        }
        for (int k : {kAtUmin, kAtUmax}) c.D[k] = dutyCycle(topology, c.U[k], c.Usw[k], U0, in.Ud);
        // Also catches a duty cycle of zero or below: the output lies below what the
        // topology can give at the largest supply.
        if (!(c.D[kAtUmax] / in.F * 1000.0 >= kShortestOnTime)) {
            c.stop = CornerStop::OutputTooLow;
            return c;
        }
        if (!(c.D[kAtUmin] <= in.Dmax)) {
            c.stop = CornerStop::OutputTooHigh;
            return c;
        }
        for (int k : {kAtUmin, kAtUmax}) c.IL[k] = chokeCurrent(topology, c.D[k], in.Iout);
    }
    for (int k : {kAtUmin, kAtUmax}) c.Vt[k] = voltSeconds(topology, c.U[k], c.Usw[k], c.D[k], in.Uout, in.F);
    return c;
}

// ---- Turns under DC bias ------------------------------------------------------------------------

struct Turns {
    enum class Stop { None, FieldTooLarge, TooMany } stop = Stop::None;
    long long N = 0;
    double AL = 0, AL0 = 0, mu = 0;  // µH per turn², relative
};

Turns designTurns(double Lreq, double I, double Ae, double le, const suite::PowderMaterial& m,
                  const suite::PermeabilityTables& tables) {
    Turns t;
    t.AL0 = m.mui * kMu0Scaled * Ae / le / 1000.0;
    t.AL = t.AL0;
    for (int pass = 0; pass < kTurnsPasses; ++pass) {
        const std::optional<long long> N = suite::countFromDouble(std::ceil(std::sqrt(Lreq / t.AL)));
        if (!N) {
            t.stop = Turns::Stop::TooMany;
            return t;
        }
        t.N = *N;
        const double H = static_cast<double>(t.N) * I / le * 1000.0;
        if (!(H <= tables.limit())) {
            t.stop = Turns::Stop::FieldTooLarge;
            return t;
        }
        t.mu = tables.rollOff(H) * m.mui;
        t.AL = t.mu * kMu0Scaled * Ae / le / 1000.0;
    }
    return t;
}

// The strands of a wire for the copper area Sreq: the desired table wire, or the thinnest
// wire that carries Sreq in as few strands of the thickest wire as needed.
struct Winding {
    int wire = 0;
    std::optional<long long> strands;
};

Winding chooseWire(double Sreq, bool useDesired, int desired, const suite::WireTable& wires) {
    Winding w;
    if (useDesired) {
        w.wire = desired;
        const double x = std::max(1.0, Sreq / wires.S[desired]);
        const std::optional<long long> whole = suite::countFromDouble(x);
        if (whole) w.strands = x / static_cast<double>(*whole) > 1.1 ? *whole + 1 : *whole;
        return w;
    }
    const double Smax = wires.S.back();
    w.strands = Sreq > Smax ? suite::countFromDouble(std::ceil(Sreq / Smax)) : std::optional<long long>(1);
    if (!w.strands) return w;
    const double perStrand = Sreq / static_cast<double>(*w.strands);
    while (w.wire < wires.last() && wires.S[w.wire] < perStrand) ++w.wire;
    return w;
}

void showPair(std::array<std::string, 2>& labels, const std::array<double, 2>& values, int decimals) {
    for (int k : {kAtUmin, kAtUmax}) labels[k] = formatFixed(values[k], decimals);
}

}  // namespace

std::vector<std::string> calculateConverterChoke(ConverterFields& f, const RingCore& core,
                                                 const suite::PowderMaterial& material,
                                                 const suite::WireTable& wires) {
    std::vector<std::string> messages;
    auto stop = [&](const std::string& why) {
        messages.push_back(why);
        return messages;
    };

    // 1. Inputs.
    Inputs in;
    in.Umin = suite::parseNumber(f.Umin);
    in.Umax = suite::parseNumber(f.Umax);
    in.Uout = suite::parseNumber(f.Uout);
    in.Iout = suite::parseNumber(f.Iout);
    double ripple = suite::parseNumber(f.ripple);
    in.F = suite::parseNumber(f.F);
    in.Dmax = suite::parseNumber(f.Dmax);
    in.Rds = suite::parseNumber(f.Rds);
    in.Usat = suite::parseNumber(f.Usat);
    in.Ud = suite::parseNumber(f.Ud);
    in.J = suite::parseNumber(f.J);
    in.Uth = suite::parseNumber(f.Uth);
    in.diameter = suite::parseNumber(f.diameter);
    in.rings = suite::parseInteger(f.ringCount);
    in.fieldEffect = f.rds == 1;

    // 2. No result stays from the previous run; the core data follow the loaded ring.
    clearResults(f);
    showCoreData(f, core, in.rings);

    // 3. The ripple is kept within 1 to 200 %.
    if (!(ripple >= 1)) {
        ripple = 1;
        f.ripple = formatFixed(ripple, 0);
    } else if (ripple > 200) {
        ripple = 200;
        f.ripple = formatFixed(ripple, 0);
    }
    in.r = ripple / 100.0;

    if (std::string why = refusal(f, in, core, material); !why.empty()) {
        // A field-effect transistor's drop is a result: none was worked out.
        if (in.fieldEffect) f.Usat.clear();
        return stop(why);
    }

    // 4-5. Both corners.
    const int topology = f.topology;
    const bool buck = topology == kBuck;
    const Corners c = solveCorners(topology, in);
    if (in.fieldEffect) f.Usat = c.stop == CornerStop::DropTooLarge ? formatFixed(c.drop, 3) : std::string();
    switch (c.stop) {
        case CornerStop::DropTooLarge: return stop(kDropTooLarge);
        case CornerStop::OutputTooLow: return stop(kOutputTooLow);
        case CornerStop::OutputTooHigh: return stop(kOutputTooHigh);
        case CornerStop::None: break;
    }
    // The drop the design works with.
    if (in.fieldEffect) f.Usat = formatFixed(c.drop, 3);

    // The inductance that keeps the ripple within r at both corners.
    const double VtMax = std::max(c.Vt[kAtUmin], c.Vt[kAtUmax]);
    double Lreq = 0;
    if (buck) {
        Lreq = VtMax / (in.r * in.Iout);
    } else {
        const double atMin = c.Vt[kAtUmin] / (in.r * c.IL[kAtUmin]);
        const double atMax = c.Vt[kAtUmax] / (in.r * c.IL[kAtUmax]);
        Lreq = atMin > atMax ? atMin : atMax;
    }
    // A buck whose supply only just reaches the output at both ends puts no voltage on the
    // choke: no inductance can be designed for it.
    if (!(Lreq > 0) || !std::isfinite(Lreq)) return stop(kOutputTooHigh);
    for (int k : {kAtUmin, kAtUmax})
        f.ripplePercent[k] = formatFixed(c.Vt[k] / Lreq / c.IL[k] * 100.0, 1);

    // Turns under the DC current of the design corner.
    const double Ae = in.rings * core.Ae;
    const double An = std::numbers::pi / 4 * core.ID * core.ID;
    const double Ve = Ae * core.le / 1000.0;
    const suite::PermeabilityTables tables(material);
    const Turns turns = designTurns(Lreq, buck ? in.Iout : c.IL[kAtUmin], Ae, core.le, material, tables);
    if (turns.stop == Turns::Stop::TooMany) return stop(kTooManyTurns);
    if (turns.stop == Turns::Stop::FieldTooLarge) return stop(suite::kFieldTooLargeMessage);
    const double N = static_cast<double>(turns.N);
    const double L = turns.AL * N * N;
    const double L0 = turns.AL0 * N * N;

    // Currents with the inductance reached.
    std::array<double, 2> dI{}, Ipk{}, Irms{}, Itr{}, Iin{};
    double Icap = 0;
    for (int k : {kAtUmin, kAtUmax}) {
        dI[k] = c.Vt[k] / L;
        Ipk[k] = c.IL[k] + dI[k] / 2;
        const double Iv = Ipk[k] - dI[k];
        Irms[k] = std::sqrt(Iv * Iv + Iv * dI[k] + dI[k] * dI[k] / 3);
        Itr[k] = std::sqrt(c.D[k]) * Irms[k];
        switch (topology) {
            case kBuck: Iin[k] = c.D[k] * in.Iout; break;
            case kInverting: Iin[k] = in.Iout * c.D[k] / (1 - c.D[k]); break;
            default: Iin[k] = c.IL[k]; break;
        }
        if (!buck) {
            // The diode's current less the load's, during the off time.
            const double X = Iv - in.Iout;
            Icap = std::max(Icap, std::sqrt((1 - c.D[k]) * (X * X + X * dI[k] + dI[k] * dI[k] / 3) +
                                            c.D[k] * in.Iout * in.Iout));
        }
        f.ripplePercent[k] = formatFixed(dI[k] / c.IL[k] * 100.0, 1);
    }
    if (buck) Icap = std::max(dI[kAtUmin], dI[kAtUmax]) / 2 / std::sqrt(3.0);
    const double IpkMax = std::max(Ipk[kAtUmin], Ipk[kAtUmax]);
    const double IrmsMax = std::max(Irms[kAtUmin], Irms[kAtUmax]);

    // 6. Peak field and flux density.
    const double Hpk = N * IpkMax / core.le * 1000.0;
    if (!(Hpk <= tables.limit())) return stop(suite::kFieldTooLargeMessage);
    const double Bpk = tables.fluxDensity(Hpk);
    const double Bac = 0.5 * VtMax / (Ae * N);

    // 7-9. Core-loss density, current sensor, copper needed.
    const double Pv = suite::powderLossDensity(Bac, in.F, material);
    const double Rs = in.Uth / IpkMax / 1.5;
    const double Sreq = IrmsMax / in.J;

    // 10. The desired diameter becomes a standard one, whether or not it is used; a field
    // that holds no diameter at all is left alone while it is not used.
    suite::StandardisedDiameter standard;
    if (in.diameter > 0) standard = suite::standardiseDiameterField(f.diameter, wires);
    if (!standard.message.empty()) messages.push_back(standard.message);
    const Winding winding = chooseWire(Sreq, f.useDiameter != 0, standard.index, wires);
    if (!winding.strands) return stop(kTooManyStrands);
    const long long strands = *winding.strands;

    // 11. Copper, current density, window fill.
    const double Sw = wires.S[winding.wire];
    const double Scu = static_cast<double>(strands) * Sw;
    const double Jmax = IrmsMax / Scu;
    const double fill = N * Scu / An;
    f.wire = suite::tidyDiameter(wires.d[winding.wire]);
    f.wireUnit = "мм";

    // 12. Does the winding fit? The wound body is as high as the whole stack.
    const suite::RingGeometry ring{core.OD, core.ID, in.rings * core.H};
    const double diz = wires.diz[winding.wire];
    const suite::LayerCapacities capacities = suite::layerCapacities(ring, diz, kPitch, kPitch);
    const long long passes = turns.N * strands;
    if (passes > capacities.total) return stop(suite::kWireDoesNotFitMessage);

    // 13. Layers, length, resistance, losses, temperature rise.
    const int m = static_cast<int>(strands);  // at most the passes that fit, far below the int range
    const suite::LayerWalk walk = suite::walkLayers(capacities, ring, diz, passes, m, kPitch);
    const suite::Heating heat =
        suite::estimateHeating(walk.strandLength, Sw, m, IrmsMax, Pv, Ve, walk.coolingSurface);

    // 14. Everything else.
    const suite::ValueWithUnit lreq = suite::formatInductance(Lreq), l = suite::formatInductance(L),
                               l0 = suite::formatInductance(L0), r = suite::formatResistance(heat.resistance);
    f.Lreq = lreq.value, f.LreqUnit = lreq.unit;
    f.L = l.value, f.LUnit = l.unit;
    f.L0 = l0.value, f.L0Unit = l0.unit;
    f.N = suite::formatInt(turns.N);
    f.strands = suite::formatInt(strands);
    f.mu = formatFixed(turns.mu, 1);
    f.AL = formatFixed(turns.AL * 1000.0, 1);
    f.Bpk = formatFixed(Bpk, 3);
    showPair(f.Iin, Iin, 3);
    showPair(f.Ipk, Ipk, 3);
    showPair(f.Irms, Irms, 3);
    showPair(f.Itransistor, Itr, 3);
    showPair(f.D, c.D, 3);
    f.Rs = formatFixed(Rs, 3), f.RsUnit = "Ом";
    f.Icap = formatFixed(Icap, 3);
    f.fill = formatFixed(fill, 3);
    f.Jmax = formatFixed(Jmax, 3);
    f.coreLoss = formatFixed(heat.coreLoss, 3);
    f.copperLoss = formatFixed(heat.copperLoss, 3);
    f.totalLoss = formatFixed(heat.totalLoss, 3);
    f.rise = formatFixed(heat.temperatureRise, 0);
    f.length = formatFixed(walk.strandLength, 3);
    f.R = r.value, f.RUnit = r.unit;
    f.layersHint = std::string(ConverterFields::kLayersHint) + formatFixed(walk.layers, 3);
    f.bacHint = std::string(ConverterFields::kBacHint) + " " + formatFixed(Bac, 3) + " T";

    // 16.
    if (fill > kFillLimit) messages.push_back(suite::kFillAboveMessage);
    return messages;
}

}  // namespace ulmatra
