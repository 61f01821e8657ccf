#include "dervola_calculation.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/overlaid_windings.h"
#include "magnetics/powder_choke_messages.h"

namespace dervola {

using suite::formatFixed;
using suite::Quantity;

namespace {

constexpr double kMu0Scaled = 1.2566370614359172;  // 4π/10
constexpr int kTurnRounds = 10;
constexpr double kAngularPitch = 1.15;
constexpr double kRadialPitch = 1.05;
constexpr double kStrandMargin = 1.1;
constexpr double kFillLimit = 0.4;
// No result of a real choke comes near this; a larger one means inputs that make no part.
constexpr double kAbsurd = 1e9;

const char* const kTooManyTurns =
    "Расчеты прерваны.\nЧисло витков получается слишком большим.\nПроверьте исходные данные.";
const char* const kOutOfBounds =
    "Расчеты прерваны.\nРезультаты расчета выходят за разумные пределы.\n"
    "Проверьте исходные данные, данные сердечника и материала.";

// Labels of the per-output rows, as the window shows them.
const char* const kVoltageLabel = "Выходное напряжение, В";
const char* const kCurrentLabel = "Номинальный выходной ток, А";
const char* const kMinCurrentLabel = "Минимальный выходной ток, А";
const char* const kDiodeLabel = "Прямое падение на диодах, В";
const char* const kDiameterLabel = "Диаметр провода, желаемый, мм";

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

std::string ofOutput(const char* label, int k) { return std::string(label) + " (выход " + std::to_string(k + 1) + ")"; }

std::string windingDoesNotFit(int k) {
    return "Расчеты прерваны.\nНевозможно разместить обмотку выхода " + std::to_string(k + 1) +
           " в окне магнитопровода.\n   1. Выберите сердечник большего размера.\n"
           "   2. Увеличьте число магнитопроводов в пакете.";
}

std::string noTurns(int k) {
    return "Расчеты прерваны.\nЧисло витков обмотки выхода " + std::to_string(k + 1) +
           " получается равным нулю.\nПроверьте выходное напряжение и прямое падение на диодах этого выхода.";
}

// "" for a positive value within the quantity's range; the refusal otherwise.
std::string positiveInRange(const std::string& field, double value, Quantity q) {
    if (!(value > 0)) return mustBePositive(field);
    return suite::rangeRefusal(field, value, q);
}

void clearResults(GroupChokeFields& f) {
    for (std::string* s : {&f.Lr, &f.LrUnit, &f.L0, &f.L0Unit, &f.AL, &f.mu, &f.fill, &f.Bpk, &f.Ipk, &f.ripple,
                           &f.coreLoss, &f.copperLoss, &f.totalLoss, &f.rise})
        s->clear();
    for (OutputResults& r : f.res) r = OutputResults{};
}

// The numbers of the inputs, parsed from the fields.
struct Inputs {
    double U[kOutputs], I[kOutputs], Imin[kOutputs], Ud[kOutputs], wanted[kOutputs];
    double Uimp = 0, F = 0, J = 0;
    int rings = 1;
    bool present(int k) const { return k == 0 || U[k] != 0; }
};

// The message for the first input, in the window's reading order, that leaves a result
// undefined or lies outside what any real part has; "" when all are usable.
std::string refusal(const Inputs& in, const RingCore& c, const suite::PowderMaterial& m,
                    const suite::WireTable& wires) {
    for (int k = 0; k < kOutputs; ++k) {
        const std::string why = k == 0 ? positiveInRange(ofOutput(kVoltageLabel, k), in.U[k], Quantity::Voltage)
                                       : suite::rangeRefusalOrZero(ofOutput(kVoltageLabel, k), in.U[k], Quantity::Voltage);
        if (!why.empty()) return why;
    }
    const struct {
        const char* label;
        const double* values;
        bool zeroAllowed;
        Quantity q;
    } rows[] = {
        {kCurrentLabel, in.I, false, Quantity::Current},
        {kMinCurrentLabel, in.Imin, true, Quantity::Current},
        {kDiodeLabel, in.Ud, true, Quantity::Voltage},
        {kDiameterLabel, in.wanted, false, Quantity::WireDiameter},
    };
    for (const auto& row : rows) {
        for (int k = 0; k < kOutputs; ++k) {
            if (!in.present(k)) continue;
            const std::string field = ofOutput(row.label, k);
            const std::string why = row.zeroAllowed ? suite::rangeRefusalOrZero(field, row.values[k], row.q)
                                                    : positiveInRange(field, row.values[k], row.q);
            if (!why.empty()) return why;
        }
    }
    if (std::string why = positiveInRange("Амплитуда импульса на вторичной обмотке трансформатора первого выхода, В",
                                          in.Uimp, Quantity::Voltage);
        !why.empty())
        return why;
    if (std::string why = positiveInRange("Частота, кГц", in.F, Quantity::FrequencyKHz); !why.empty()) return why;
    if (std::string why = positiveInRange("Плотность тока, А/мм2", in.J, Quantity::CurrentDensity); !why.empty())
        return why;
    if (!(in.U[0] < in.Uimp))
        return "Расчеты прерваны.\nВыходное напряжение первого выхода должно быть меньше амплитуды импульса на "
               "вторичной обмотке трансформатора первого выхода.";
    bool anyMinimum = false;
    for (int k = 0; k < kOutputs; ++k) anyMinimum = anyMinimum || (in.present(k) && in.Imin[k] > 0);
    if (!anyMinimum)
        return "Расчеты прерваны.\nЗначение \"" + std::string(kMinCurrentLabel) +
               "\" должно быть больше нуля хотя бы у одного выхода.";
    if (in.rings < 1) return mustBePositive("Число колец в пакете");
    if (in.rings > kMaxRings)
        return "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть от 1 до " + std::to_string(kMaxRings) +
               ".";
    if (!c.refusal.empty()) return c.refusal;
    if (std::string why = positiveInRange("Наружный диаметр, мм", c.OD, Quantity::CoreSize); !why.empty()) return why;
    if (!(c.ID > 0) || !(c.ID < c.OD))
        return "Расчеты прерваны.\nЗначение \"Внутрнний диамтр, мм\" должно быть больше нуля и меньше наружного "
               "диаметра.";
    if (std::string why = positiveInRange("Высота кольца, мм", c.H, Quantity::CoreSize); !why.empty()) return why;
    if (std::string why = positiveInRange("Площадь сечения сердечника, Ae", c.Ae, Quantity::CoreArea); !why.empty())
        return why;
    if (std::string why = positiveInRange("Длина средней линии сердечника, le", c.le, Quantity::CoreLength);
        !why.empty())
        return why;
    if (m.name.empty()) return "Расчеты прерваны.\nМатериал кольца не загружен.";
    if (!(m.mui > 0)) return "Расчеты прерваны.\nУ материала \"" + m.name + "\" не задана начальная проницаемость (mu_0).";
    if (std::string why = suite::rangeRefusal("Начальная проницаемость материала, mu_0", m.mui, Quantity::Permeability);
        !why.empty())
        return why;
    if (wires.empty()) return "Расчеты прерваны.\nВ файле Wire.txt нет ни одного провода.";
    const suite::InputRange dRange = suite::inputRange(Quantity::WireDiameter);
    for (int i = 0; i <= wires.last(); ++i) {
        const double d = wires.d[i], diz = wires.diz[i];
        if (!(d >= dRange.low && d <= dRange.high && diz >= d && diz <= dRange.high))
            return "Расчеты прерваны.\nВ файле Wire.txt неверные диаметры провода номер " + std::to_string(i + 1) + ".";
    }
    return {};
}

// One run of the calculation over the fields; every stop returns the messages so far.
class Run {
public:
    Run(GroupChokeFields& f, const RingCore& core, const suite::PowderMaterial& material, const suite::WireTable& wires)
        : f_(f), core_(core), material_(material), wires_(wires) {}

    std::vector<std::string> go();

private:
    // Writes a result that must be a finite, non-negative number of sensible size; false
    // (the label left empty) when it is not.
    bool put(std::string& label, double value, int decimals) {
        if (!(value >= 0 && value < kAbsurd)) return false;
        label = formatFixed(value, decimals);
        return true;
    }
    bool putInductance(std::string& label, std::string& unit, double microhenries) {
        if (!(microhenries >= 0 && microhenries < kAbsurd)) return false;
        const suite::ValueWithUnit v = suite::formatInductance(microhenries);
        label = v.value, unit = v.unit;
        return true;
    }
    std::vector<std::string> stop(const std::string& message) {
        messages_.push_back(message);
        return messages_;
    }
    std::string turnsText(long long turns, int k) const {
        return suite::formatInt(turns) + (f_.out[k].bipolar ? "x2" : "");
    }
    // Wire and strands of output k for the copper cross-section Sreq; false when the
    // strand count is no sensible count.
    bool chooseWire(int k, double Sreq, int& wire, long long& strands);

    GroupChokeFields& f_;
    const RingCore& core_;
    const suite::PowderMaterial& material_;
    const suite::WireTable& wires_;
    std::vector<std::string> messages_;
};

bool Run::chooseWire(int k, double Sreq, int& wire, long long& strands) {
    // The desired diameter becomes a table diameter on every run, whether or not it is used.
    const suite::StandardisedDiameter standard = suite::standardiseDiameterField(f_.out[k].diameter, wires_);
    if (!standard.message.empty()) messages_.push_back(standard.message);
    if (f_.useDiameters) {
        wire = standard.index;
        const std::optional<long long> whole = suite::countFromDouble(std::max(1.0, Sreq / wires_.S[wire]));
        if (!whole) return false;
        const double ratio = std::max(1.0, Sreq / wires_.S[wire]);
        strands = ratio / static_cast<double>(*whole) > kStrandMargin ? *whole + 1 : *whole;
    } else {
        const double Smax = wires_.S.back();
        const std::optional<long long> count = suite::countFromDouble(std::ceil(Sreq > Smax ? Sreq / Smax : 1.0));
        if (!count) return false;
        strands = *count;
        const double needed = std::sqrt(4 / std::numbers::pi * Sreq / static_cast<double>(strands));
        // The first table wire not thinner than needed; the thickest one when rounding
        // leaves the need a hair above it.
        wire = 0;
        while (wire < wires_.last() && wires_.d[wire] < needed) ++wire;
    }
    return strands <= suite::kMaxCount;
}

std::vector<std::string> Run::go() {
    GroupChokeFields& f = f_;
    // 1. Inputs; every parsed field shows points for commas.
    Inputs in;
    for (int k = 0; k < kOutputs; ++k) {
        in.U[k] = suite::parseNumber(f.out[k].U);
        in.I[k] = suite::parseNumber(f.out[k].I);
        in.Imin[k] = suite::parseNumber(f.out[k].Imin);
        in.Ud[k] = suite::parseNumber(f.out[k].Ud);
        in.wanted[k] = suite::parseNumber(f.out[k].diameter);
    }
    in.Uimp = suite::parseNumber(f.Uimp);
    in.F = suite::parseNumber(f.F);
    in.J = suite::parseNumber(f.J);
    in.rings = suite::parseInteger(f.ringCount);
    if (in.rings == 0) {
        in.rings = 1;
        f.ringCount = "1";
    }

    // 2. No result stays from an earlier run.
    clearResults(f);

    // 3. The core fields show the loaded ring's stack, also when the inputs are refused.
    const int shownRings = in.rings >= 1 && in.rings <= kMaxRings ? in.rings : 1;
    const double Ae = shownRings * core_.Ae;
    const double Hs = shownRings * core_.H;
    const double An = std::numbers::pi / 4 * core_.ID * core_.ID;
    const double Ve = Ae * core_.le / 1000.0;
    // A ring whose data lie outside what a ring can have shows none.
    if (suite::rangeRefusal("", core_.ID, Quantity::CoreSize).empty() &&
        suite::rangeRefusal("", core_.Ae, Quantity::CoreArea).empty() &&
        suite::rangeRefusal("", core_.le, Quantity::CoreLength).empty()) {
        f.Ae = formatFixed(Ae, 2);
        f.An = formatFixed(An, 1);
        f.Ve = formatFixed(Ve, 2);
    } else {
        f.Ae.clear(), f.An.clear(), f.Ve.clear();
    }

    if (std::string why = refusal(in, core_, material_, wires_); !why.empty()) return stop(why);

    // 4-8. Tables, turn ratios, currents referred to the main winding, volt-seconds and the
    // inductance at which the ripple reaches zero at the equivalent minimum current.
    const suite::PermeabilityTables tables(material_);
    const double mui = material_.mui;
    double ratio[kOutputs], windings[kOutputs];
    double Ieq = 0, IminEq = 0;
    for (int k = 0; k < kOutputs; ++k) {
        ratio[k] = k == 0 ? 1.0 : (in.U[k] + in.Ud[k]) / (in.U[0] + in.Ud[0]);
        windings[k] = f.out[k].bipolar ? 2.0 : 1.0;
        if (!in.present(k)) continue;
        Ieq += ratio[k] * windings[k] * in.I[k];
        IminEq += ratio[k] * windings[k] * in.Imin[k];
    }
    const double D = in.U[0] / in.Uimp;
    const double tOn = D / in.F * 1000.0;
    const double Vt = (in.Uimp - in.U[0]) * tOn;
    const double L = Vt / (2 * IminEq);

    // 9. Turns under bias at the equivalent minimum current.
    const double AL0 = mui * kMu0Scaled * Ae / core_.le / 1000.0;
    double AL = AL0;
    long long N = 0;
    for (int round = 0; round < kTurnRounds; ++round) {
        const std::optional<long long> turns = suite::countFromDouble(std::ceil(std::sqrt(L / AL)));
        if (!turns || *turns < 1) return stop(kTooManyTurns);
        N = *turns;
        const double H = static_cast<double>(N) * IminEq / core_.le * 1000.0;
        if (H > tables.limit()) return stop(suite::kFieldTooLargeMessage);
        AL = tables.rollOff(H) * mui * kMu0Scaled * Ae / core_.le / 1000.0;
    }
    const double Nd = static_cast<double>(N);

    // 10-11. The operating point at the equivalent rated current.
    const double Hr = Ieq * Nd / core_.le * 1000.0;
    if (Hr > tables.limit()) return stop(suite::kFieldTooLargeMessage);
    const double muRated = tables.rollOff(Hr) * mui;
    const double ALr = muRated * kMu0Scaled * Ae / core_.le / 1000.0;
    const double Lr = ALr * Nd * Nd;
    const double L0 = AL0 * Nd * Nd;
    if (!put(f.AL, ALr * 1000.0, 1) || !put(f.mu, muRated, 1) || !putInductance(f.Lr, f.LrUnit, Lr) ||
        !putInductance(f.L0, f.L0Unit, L0))
        return stop(kOutOfBounds);
    f.res[0].turns = turnsText(N, 0);

    // 12. Ripple, peak current and the peak flux density at the grid point at or below the
    // peak field; beyond the material's last point the table says nothing.
    const double ripple = Vt / Lr;
    const double Ipk = in.I[0] + ripple / 2;
    if (!put(f.Ipk, Ipk, 3) || !put(f.ripple, ripple, 3)) return stop(kOutOfBounds);
    const double Hpk = Nd * Ipk / core_.le * 1000.0;
    if (Hpk > tables.limit()) return stop(suite::kFieldTooLargeMessage);
    const std::optional<long long> gridPoint = suite::countFromDouble(Hpk / suite::PermeabilityTables::kGrid);
    if (!gridPoint || *gridPoint > suite::PermeabilityTables::kSteps) return stop(suite::kFieldTooLargeMessage);
    const double Bpk = tables.B()[static_cast<size_t>(*gridPoint)];
    if (!put(f.Bpk, Bpk, 3)) return stop(kOutOfBounds);

    // 13. Core loss.
    const double Bac = 0.5 * Vt / (Ae * Nd);
    const double Pv = suite::powderLossDensity(Bac, in.F, material_);
    const double coreLoss = Pv * Ve / 1000.0;
    if (!put(f.coreLoss, coreLoss, 3)) return stop(kOutOfBounds);

    // 14-16. Turns, wire and strands of every present output; the window they fill.
    std::vector<suite::OverlaidWinding> laid;
    std::vector<int> laidOutput;
    double copperArea = 0;
    for (int k = 0; k < kOutputs; ++k) {
        if (!in.present(k)) continue;
        long long turns = N;
        if (k > 0) {
            // A fraction of a half or more rounds up.
            const std::optional<long long> rounded = suite::countFromDouble(std::round(Nd * ratio[k]));
            if (!rounded) return stop(kTooManyTurns);
            if (*rounded < 1) return stop(noTurns(k));
            turns = *rounded;
            f.res[k].turns = turnsText(turns, k);
        }
        int wire = 0;
        long long strands = 1;
        if (!chooseWire(k, in.I[k] / in.J, wire, strands)) return stop(kOutOfBounds);
        f.res[k].wire = suite::tidyDiameter(wires_.d[wire]);
        f.res[k].strands = suite::formatInt(strands);
        const long long pair = f.out[k].bipolar ? 2 : 1;
        copperArea += static_cast<double>(turns) * wires_.S[wire] * static_cast<double>(strands) * pair;
        laid.push_back({wires_.diz[wire], wires_.S[wire], turns * strands * pair, static_cast<int>(strands)});
        laidOutput.push_back(k);
    }
    const double fill = copperArea / An;
    if (!put(f.fill, fill, 3)) return stop(kOutOfBounds);

    // 17. The windings, each over the one before, and the heating of the whole.
    const suite::OverlaidWindings wound =
        suite::layWindingsOverEachOther({core_.OD, core_.ID, Hs}, laid, kAngularPitch, kRadialPitch);
    if (wound.notFitting >= 0) {
        messages_.push_back(windingDoesNotFit(laidOutput[wound.notFitting]));
    } else {
        std::vector<suite::WindingLoad> loads;
        for (size_t w = 0; w < wound.laid.size(); ++w)
            loads.push_back({wound.laid[w].resistance20, in.I[laidOutput[w]]});
        const suite::WindingsHeating heat = suite::estimateHeatingOfWindings(loads, coreLoss, wound.coolingSurface);
        if (!put(f.copperLoss, heat.copperLoss, 3) || !put(f.totalLoss, heat.totalLoss, 3) ||
            !put(f.rise, heat.temperatureRise, 1))
            return stop(kOutOfBounds);
    }

    // 19.
    if (fill > kFillLimit) messages_.push_back(suite::kFillAboveMessage);
    return messages_;
}

}  // namespace

std::vector<std::string> calculateGroupChoke(GroupChokeFields& f, const RingCore& core,
                                             const suite::PowderMaterial& material, const suite::WireTable& wires) {
    return Run(f, core, material, wires).go();
}

}  // namespace dervola
