#include "halvorn_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/powder_choke_messages.h"
#include "magnetics/ring_winding.h"

namespace halvorn {

using suite::formatFixed;

namespace {
constexpr double kMu0Scaled = 1.2566370614359172;  // 4π/10
constexpr double kPitch = 1.15;

const char* const kDiscontinuous =
    "При заданном номинальном выходном токе получился разрывной ток в дросселе.\n"
    "Номинальный выходной ток будет установлен в граничный режим.";
const char* const kTooManyTurns =
    "Число витков дросселя получается слишком велико.\nРасчеты прерваны.\n"
    "Уменьшите индуктивность или выберите сердечник большего размера.";
const char* const kTooManyStrands =
    "Число проводов в обмотке получается слишком велико.\nРасчеты прерваны.\n"
    "Увеличьте плотность тока или выберите провод большего диаметра.";
const char* const kTooManyPasses =
    "Число проходов провода через окно магнитопровода получается слишком велико.\nРасчеты прерваны.\n"
    "Увеличьте плотность тока или выберите сердечник большего размера.";
const char* const kOutOfRange =
    "Расчеты прерваны.\nРезультаты расчета выходят за разумные пределы.\n"
    "Проверьте исходные данные, данные сердечника и файл материала.";
const char* const kNoWires = "Расчеты прерваны.\nВ файле \"Wire.txt\" нет ни одного провода.";

// The stack of rings the window lets the user type.
constexpr int kMaxRings = 9;
// A result with more digits before the point than this is no result of a wound part.
constexpr size_t kMaxShownDigits = 12;

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

// A value that is not positive keeps the message that says so; a positive one is held to
// the plausible range of its quantity.
std::string positiveInRange(const std::string& field, double value, suite::Quantity quantity) {
    if (!(value > 0)) return mustBePositive(field);
    return suite::rangeRefusal(field, value, quantity);
}

// A bound of the range table as the refusals show it (0.01, 10000).
std::string bound(double value) { return suite::tidyNumberText(formatFixed(value, 6)); }

// The texts of the results, each checked to be fit to show: a number (not nan or inf,
// which format as "") of no absurd length. One unfit text refuses the whole result.
class ResultTexts {
public:
    std::string fixed(double value, int decimals) { return checked(formatFixed(value, decimals)); }
    suite::ValueWithUnit inductance(double microhenries) {
        suite::ValueWithUnit shown = suite::formatInductance(microhenries);
        checked(shown.value);
        return shown;
    }
    suite::ValueWithUnit resistance(double ohms) {
        suite::ValueWithUnit shown = suite::formatResistance(ohms);
        checked(shown.value);
        return shown;
    }
    bool ok() const { return ok_; }

private:
    std::string checked(std::string text) {
        const size_t start = text.starts_with('-') ? 1 : 0;
        const size_t point = std::min(text.find('.'), text.size());
        if (text.empty() || point - start > kMaxShownDigits) ok_ = false;
        return text;
    }
    bool ok_ = true;
};

void clearResults(ChokeFields& f) {
    for (std::string* s : {&f.Lr, &f.LrUnit, &f.L0, &f.L0Unit, &f.Ldesign, &f.LdesignUnit, &f.LdesignLabel, &f.AL,
                           &f.mu, &f.Bpk, &f.Bac, &f.N, &f.wire, &f.strands, &f.layers, &f.fill, &f.Jmax, &f.length,
                           &f.R, &f.RUnit, &f.coreLoss, &f.copperLoss, &f.totalLoss, &f.rise, &f.Ipk, &f.ripple})
        s->clear();
}

// The stack's cross-section, window and volume from the ring that is loaded, shown also when
// the calculation is refused (a ring count that is refused shows one ring); a ring whose
// data lie outside what a ring can have shows none.
void showStack(ChokeFields& f, const RingCore& c, int n) {
    using suite::Quantity;
    const bool usable = suite::rangeRefusal("", c.ID, Quantity::CoreSize).empty() &&
                        suite::rangeRefusal("", c.Ae, Quantity::CoreArea).empty() &&
                        suite::rangeRefusal("", c.le, Quantity::CoreLength).empty();
    if (!usable) {
        f.Ae.clear(), f.An.clear(), f.Ve.clear();
        return;
    }
    const int rings = n >= 1 && n <= kMaxRings ? n : 1;
    f.Ae = formatFixed(rings * c.Ae, 2);
    f.An = formatFixed(std::numbers::pi / 4 * c.ID * c.ID, 1);
    f.Ve = formatFixed(rings * c.Ae * c.le / 1000.0, 2);
}

// The message for the first input that leaves a result undefined or lies outside what a
// real choke has; "" when all are usable.
std::string refusal(const ChokeFields& f, double L, double Uon, double Uoff, double Irated, double Imin, double F,
                    double J, int n, const RingCore& c, const suite::PowderMaterial& m, const suite::WireTable& wires) {
    using suite::Quantity;
    std::string why;
    if (!f.useMinCurrent && !(why = positiveInRange("Индуктивность  дросселя", L, Quantity::InductanceMicrohenry)).empty())
        return why;
    if (!(why = positiveInRange("Номинальный выходной ток", Irated, Quantity::Current)).empty()) return why;
    if (f.useMinCurrent && !(why = positiveInRange("Минимальный выходной ток", Imin, Quantity::Current)).empty())
        return why;
    const char* const onField = f.use == 0 ? "Амплитуда импульса перед дросселем" : "Напряжение на дросселе, ключ включен";
    if (!(why = positiveInRange(onField, Uon, Quantity::Voltage)).empty()) return why;
    const char* const offField =
        f.use == 0 ? "Постоянное напряжение после дросселя" : "Напряжение на дросселе, ключ выключен";
    if (!(why = positiveInRange(offField, Uoff, Quantity::Voltage)).empty()) return why;
    // An output voltage equal to the pulse amplitude is a choke carrying pure DC (duty cycle 1,
    // no ripple): a design of its own, unless the inductance is to come from that zero ripple.
    if (f.use == 0 && (Uoff > Uon || (Uoff == Uon && f.useMinCurrent)))
        return "Расчеты прерваны.\nПостоянное напряжение после дросселя должно быть меньше амплитуды импульса перед "
               "дросселем.";
    if (!(why = positiveInRange("Частота", F, Quantity::FrequencyKHz)).empty()) return why;
    if (!(why = positiveInRange("Плотность тока", J, Quantity::CurrentDensity)).empty()) return why;
    if (n < 0) return mustBePositive("Число колец в пакете");
    if (n > kMaxRings)
        return "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть от 1 до " + std::to_string(kMaxRings) +
               ".";
    if (!c.refusal.empty()) return c.refusal;
    if (!(why = positiveInRange("Наружный диаметр, мм", c.OD, Quantity::CoreSize)).empty()) return why;
    if (!(c.ID > 0) || !(c.ID < c.OD))
        return "Расчеты прерваны.\nЗначение \"Внутрнний диаметр, мм\" должно быть больше нуля и меньше наружного "
               "диаметра.";
    if (!(why = suite::rangeRefusal("Внутрнний диаметр, мм", c.ID, Quantity::CoreSize)).empty()) return why;
    if (!(why = positiveInRange("Высота кольца, мм", c.H, Quantity::CoreSize)).empty()) return why;
    if (!(why = positiveInRange("Площадь сечения сердечника, Ae", c.Ae, Quantity::CoreArea)).empty()) return why;
    if (!(why = positiveInRange("Длина средней линии сердечника, le", c.le, Quantity::CoreLength)).empty()) return why;
    if (!(m.mui > 0)) return "Расчеты прерваны.\nУ материала \"" + m.name + "\" не задана начальная проницаемость (mu_0).";
    const suite::InputRange permeability = suite::inputRange(Quantity::Permeability);
    if (!(m.mui >= permeability.low && m.mui <= permeability.high))
        return "Расчеты прерваны.\nНачальная проницаемость материала \"" + m.name + "\" (mu_0) должна быть от " +
               bound(permeability.low) + " до " + bound(permeability.high) + ".";
    if (wires.empty() || wires.diz.size() != wires.d.size() || wires.S.size() != wires.d.size()) return kNoWires;
    const suite::InputRange diameter = suite::inputRange(Quantity::WireDiameter);
    for (int i = 0; i <= wires.last(); ++i)
        for (double d : {wires.d[i], wires.diz[i]})
            if (!(d >= diameter.low && d <= diameter.high))
                return "Расчеты прерваны.\nДиаметры проводов в файле \"Wire.txt\" должны быть от " + bound(diameter.low) +
                       " до " + bound(diameter.high) + " мм.";
    return {};
}
}  // namespace

std::vector<std::string> calculateChoke(ChokeFields& f, const RingCore& core, const suite::PowderMaterial& material,
                                        const suite::WireTable& wires) {
    std::vector<std::string> messages;
    const auto stop = [&](const std::string& why) {
        messages.push_back(why);
        return messages;
    };
    // 1-2. Inputs.
    double L = suite::parseNumber(f.L);
    const double Uon = suite::parseNumber(f.Uon);
    const double Uoff = suite::parseNumber(f.Uoff);
    const double Irated = suite::parseNumber(f.Irated);
    double Imin = suite::parseNumber(f.Imin);
    const double F = suite::parseNumber(f.F);
    const double J = suite::parseNumber(f.J);
    int n = suite::parseInteger(f.ringCount);
    if (n == 0) {
        n = 1;
        f.ringCount = "1";
    }
    if (Imin == 0) {
        Imin = 0.1 * Irated;
        // The tenth of a rated current that is refused below is no text for the field.
        const suite::InputRange current = suite::inputRange(suite::Quantity::Current);
        if (Irated >= current.low && Irated <= current.high) f.Imin = formatFixed(Imin, 3);
    }
    // 3. No result stays from the previous run; the core fields show the ring that is loaded.
    clearResults(f);
    showStack(f, core, n);
    if (std::string why = refusal(f, L, Uon, Uoff, Irated, Imin, F, J, n, core, material, wires); !why.empty())
        return stop(why);

    // 4. The stack.
    const double Ae = n * core.Ae;
    const double Hs = n * core.H;
    const double An = std::numbers::pi / 4 * core.ID * core.ID;
    const double Ve = Ae * core.le / 1000.0;

    // 5-7. Material tables, duty cycle and volt-seconds, design current.
    const suite::PermeabilityTables tables(material);
    const double D = f.use == 0 ? Uoff / Uon : Uoff / (Uoff + Uon);
    const double tOn = D / F * 1000.0;
    const double Vt = f.use == 0 ? (Uon - Uoff) * tOn : Uon * tOn;
    double Idesign = Irated;
    if (f.useMinCurrent) {
        L = Vt / (2 * Imin);
        Idesign = Imin;
    }
    const double mui = material.mui;

    // 8-9. Turns under bias. A field that is no number counts as too large.
    const double AL0 = mui * kMu0Scaled * Ae / core.le / 1000.0;
    double AL = AL0;
    double N = 0;
    for (int iteration = 0; iteration < 10; ++iteration) {
        N = std::ceil(std::sqrt(L / AL));
        const double H = N * Idesign / core.le * 1000.0;
        if (!(H <= tables.limit())) return stop(suite::kFieldTooLargeMessage);
        AL = tables.rollOff(H) * mui * kMu0Scaled * Ae / core.le / 1000.0;
    }
    const std::optional<long long> turns = suite::countFromDouble(N);
    if (!turns) return stop(kTooManyTurns);
    // No turn at all only when a material's absurd roll-off makes AL infinite.
    if (*turns < 1) return stop(kOutOfRange);
    const double Ldesign = AL * N * N;

    // 10. Operating point at rated current.
    const double Hr = Irated * N / core.le * 1000.0;
    if (!(Hr <= tables.limit())) return stop(suite::kFieldTooLargeMessage);
    const double muRated = tables.rollOff(Hr) * mui;
    const double ALr = muRated * kMu0Scaled * Ae / core.le / 1000.0;
    const double Lr = ALr * N * N;
    const double L0 = AL0 * N * N;
    const double ripple = Vt / Lr;
    const double Ipk = Irated + ripple / 2;
    const double Hpk = Ipk * N / core.le * 1000.0;
    if (!(Hpk <= tables.limit())) return stop(suite::kFieldTooLargeMessage);
    const double Bpk = tables.fluxDensity(Hpk);
    const double Bac = 0.5 * Vt / (N * Ae);

    // 11-12. Core-loss density, RMS current, copper needed.
    const double Pv = suite::powderLossDensity(Bac, F, material);
    const double Iv = Irated - ripple / 2;
    const double Irms = std::sqrt(Iv * Iv + Iv * ripple + ripple * ripple / 3);
    const double Sreq = Irms / J;

    // 13. The desired diameter becomes a standard one, whether or not it is used.
    const suite::StandardisedDiameter standard = suite::standardiseDiameterField(f.diameter, wires);
    if (!standard.message.empty()) messages.push_back(standard.message);

    // 14. Wire and strands.
    int wire = 0;
    double m = 1;
    if (f.useDiameter) {
        wire = standard.index;
        m = std::max(1.0, Sreq / wires.S[wire]);
        const double k = std::floor(m);
        m = m / k > 1.1 ? k + 1 : k;
    } else {
        const double Smax = wires.S.back();
        m = std::ceil(Sreq > Smax ? Sreq / Smax : 1.0);
        const double perStrand = Sreq / m;
        while (wire < wires.last() && wires.S[wire] < perStrand) ++wire;
    }
    const std::optional<long long> strands = suite::countFromDouble(m);
    if (!strands || *strands < 1) return stop(kTooManyStrands);
    const double Sw = wires.S[wire];
    const double Scu = m * Sw;
    const double Jmax = Irms / Scu;
    const double fill = N * Scu / An;
    ResultTexts shown;
    const std::string JmaxText = shown.fixed(Jmax, 3), fillText = shown.fixed(fill, 3);
    if (!shown.ok()) return stop(kOutOfRange);
    f.wire = suite::tidyDiameter(wires.d[wire]);
    f.strands = suite::formatInt(*strands);
    f.Jmax = JmaxText;
    f.fill = fillText;

    // 15. Does the winding fit? Both counts are at most kMaxCount, so their product is held.
    const long long passes = *turns * *strands;
    f.N = suite::formatInt(*turns);
    if (passes > suite::kMaxCount) return stop(kTooManyPasses);
    const suite::RingGeometry ring{core.OD, core.ID, Hs};
    const suite::LayerCapacities capacities = suite::layerCapacities(ring, wires.diz[wire], kPitch, kPitch);
    if (passes > capacities.total) return stop(capacities.complete ? suite::kWireDoesNotFitMessage : kOutOfRange);

    // 16. Layers, length, resistance, losses, temperature rise.
    const int strandCount = static_cast<int>(*strands);  // at most kMaxCount
    const suite::LayerWalk walk = suite::walkLayers(capacities, ring, wires.diz[wire], passes, strandCount, kPitch);
    if (!walk.ok) return stop(kOutOfRange);
    const suite::Heating heat =
        suite::estimateHeating(walk.strandLength, Sw, strandCount, Irms, Pv, Ve, walk.coolingSurface);

    // 17-19. Every result text, shown only when all of them are numbers of a wound part.
    const suite::ValueWithUnit lr = shown.inductance(Lr), l0 = shown.inductance(L0);
    const suite::ValueWithUnit ld = f.useMinCurrent ? shown.inductance(Ldesign) : suite::ValueWithUnit{};
    const suite::ValueWithUnit r = shown.resistance(heat.resistance);
    const std::string layers = shown.fixed(walk.layers, 3), mu = shown.fixed(muRated, 1),
                      al = shown.fixed(ALr * 1000.0, 1), bpk = shown.fixed(Bpk, 3), bac = shown.fixed(Bac, 3),
                      ipk = shown.fixed(Ipk, 3), rippleText = shown.fixed(ripple, 3),
                      coreLoss = shown.fixed(heat.coreLoss, 3), copperLoss = shown.fixed(heat.copperLoss, 3),
                      totalLoss = shown.fixed(heat.totalLoss, 3), rise = shown.fixed(heat.temperatureRise, 0),
                      length = shown.fixed(walk.strandLength, 3), boundary = shown.fixed(ripple / 2 + 0.0005, 3);
    if (!shown.ok()) {
        clearResults(f);
        return stop(kOutOfRange);
    }
    f.layers = layers;
    f.layersHint = "Число витков по слоям:";
    for (size_t layer = 0; layer < walk.passes.size(); ++layer)
        f.layersHint += "\n" + std::to_string(layer + 1) + ". " + std::to_string(walk.passes[layer]);
    f.Lr = lr.value, f.LrUnit = lr.unit;
    f.L0 = l0.value, f.L0Unit = l0.unit;
    if (f.useMinCurrent) {
        f.LdesignLabel = "Индуктивность дросселя на минимальном токе";
        f.Ldesign = ld.value, f.LdesignUnit = ld.unit;
    }
    f.mu = mu;
    f.AL = al;
    f.Bpk = bpk;
    f.Bac = bac;
    f.Ipk = ipk;
    f.ripple = rippleText;
    f.coreLoss = coreLoss;
    f.copperLoss = copperLoss;
    f.totalLoss = totalLoss;
    f.rise = rise;
    f.length = length;
    f.R = r.value, f.RUnit = r.unit;

    // 19-20. The boundary of continuous conduction.
    if (!f.useMinCurrent) f.Imin = boundary;
    if (2 * Irated < ripple) {
        f.Irated = boundary;
        messages.push_back(kDiscontinuous);
    }
    // 22.
    if (fill > 0.4) messages.push_back(suite::kFillAboveMessage);
    return messages;
}

}  // namespace halvorn
