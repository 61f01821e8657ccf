#include "halvorn_calculation.h"

#include <cmath>
#include <numbers>

#include "core/numbers.h"
#include "magnetics/ring_winding.h"

namespace halvorn {

using suite::formatFixed;

namespace {
constexpr double kMu0Scaled = 1.2566370614359172;  // 4π/10
constexpr double kPitch = 1.15;

const char* const kFieldTooLarge =
    "Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
    "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.";
const char* const kWireDoesNotFit =
    "Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
    "   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.";
const char* const kDiscontinuous =
    "При заданном номинальном выходном токе получился разрывной ток в дросселе.\n"
    "Номинальный выходной ток будет установлен в граничный режим.";
const char* const kFillAbove =
    "Коэффициент заполнения окна больше 0,4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

void clearResults(ChokeFields& f) {
    for (std::string* s : {&f.Lr, &f.LrUnit, &f.L0, &f.L0Unit, &f.Ldesign, &f.LdesignUnit, &f.LdesignLabel, &f.AL,
                           &f.mu, &f.Bpk, &f.Bac, &f.N, &f.wire, &f.strands, &f.layers, &f.fill, &f.Jmax, &f.length,
                           &f.R, &f.RUnit, &f.coreLoss, &f.copperLoss, &f.totalLoss, &f.rise, &f.Ipk, &f.ripple})
        s->clear();
}

// The message for the first input that leaves a result undefined; "" when all are usable.
std::string refusal(const ChokeFields& f, double L, double Uon, double Uoff, double Irated, double Imin, double F,
                    double J, int n, const RingCore& c, const suite::PowderMaterial& m) {
    if (!f.useMinCurrent && !(L > 0)) return mustBePositive("Индуктивность  дросселя");
    if (!(Irated > 0)) return mustBePositive("Номинальный выходной ток");
    if (f.useMinCurrent && !(Imin > 0)) return mustBePositive("Минимальный выходной ток");
    if (!(Uon > 0))
        return mustBePositive(f.use == 0 ? "Амплитуда импульса перед дросселем" : "Напряжение на дросселе, ключ включен");
    if (!(Uoff > 0))
        return mustBePositive(f.use == 0 ? "Постоянное напряжение после дросселя"
                                         : "Напряжение на дросселе, ключ выключен");
    if (f.use == 0 && !(Uoff < Uon))
        return "Расчеты прерваны.\nПостоянное напряжение после дросселя должно быть меньше амплитуды импульса перед "
               "дросселем.";
    if (!(F > 0)) return mustBePositive("Частота");
    if (!(J > 0)) return mustBePositive("Плотность тока");
    if (n < 0) return mustBePositive("Число колец в пакете");
    if (!(c.OD > 0)) return mustBePositive("Наружный диаметр, мм");
    if (!(c.ID > 0) || !(c.ID < c.OD))
        return "Расчеты прерваны.\nЗначение \"Внутрнний диаметр, мм\" должно быть больше нуля и меньше наружного "
               "диаметра.";
    if (!(c.H > 0)) return mustBePositive("Высота кольца, мм");
    if (!(c.Ae > 0)) return mustBePositive("Площадь сечения сердечника, Ae");
    if (!(c.le > 0)) return mustBePositive("Длина средней линии сердечника, le");
    if (!(m.mui > 0)) return "Расчеты прерваны.\nУ материала \"" + m.name + "\" не задана начальная проницаемость (mu_0).";
    return {};
}
}  // namespace

std::vector<std::string> calculateChoke(ChokeFields& f, const RingCore& core, const suite::PowderMaterial& material,
                                        const suite::WireTable& wires) {
    std::vector<std::string> messages;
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
        f.Imin = formatFixed(Imin, 3);
    }
    // 3. No result stays from the previous run.
    clearResults(f);
    if (std::string why = refusal(f, L, Uon, Uoff, Irated, Imin, F, J, n, core, material); !why.empty()) {
        messages.push_back(why);
        return messages;
    }

    // 4. The stack.
    const double Ae = n * core.Ae;
    const double Hs = n * core.H;
    const double An = std::numbers::pi / 4 * core.ID * core.ID;
    const double Ve = Ae * core.le / 1000.0;
    f.Ae = formatFixed(Ae, 2);
    f.An = formatFixed(An, 1);
    f.Ve = formatFixed(Ve, 2);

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

    // 8-9. Turns under bias.
    const double AL0 = mui * kMu0Scaled * Ae / core.le / 1000.0;
    double AL = AL0;
    double N = 0;
    for (int iteration = 0; iteration < 10; ++iteration) {
        N = std::ceil(std::sqrt(L / AL));
        const double H = N * Idesign / core.le * 1000.0;
        if (H > tables.limit()) {
            messages.push_back(kFieldTooLarge);
            return messages;
        }
        AL = tables.rollOff(H) * mui * kMu0Scaled * Ae / core.le / 1000.0;
    }
    const double Ldesign = AL * N * N;

    // 10. Operating point at rated current.
    const double Hr = Irated * N / core.le * 1000.0;
    if (Hr > tables.limit()) {
        messages.push_back(kFieldTooLarge);
        return messages;
    }
    const double muRated = tables.rollOff(Hr) * mui;
    const double ALr = muRated * kMu0Scaled * Ae / core.le / 1000.0;
    const double Lr = ALr * N * N;
    const double L0 = AL0 * N * N;
    const double ripple = Vt / Lr;
    const double Ipk = Irated + ripple / 2;
    const double Hpk = Ipk * N / core.le * 1000.0;
    if (Hpk > tables.limit()) {
        messages.push_back(kFieldTooLarge);
        return messages;
    }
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
    const double Sw = wires.S[wire];
    const double Scu = m * Sw;
    const double Jmax = Irms / Scu;
    const double fill = N * Scu / An;
    f.wire = suite::tidyDiameter(wires.d[wire]);
    f.strands = formatFixed(m, 0);
    f.Jmax = formatFixed(Jmax, 3);
    f.fill = formatFixed(fill, 3);

    // 15. Does the winding fit?
    const suite::RingGeometry ring{core.OD, core.ID, Hs};
    const suite::LayerCapacities capacities = suite::layerCapacities(ring, wires.diz[wire], kPitch, kPitch);
    const long long passes = static_cast<long long>(N) * static_cast<long long>(m);
    f.N = suite::formatInt(static_cast<long long>(N));
    if (passes > capacities.total) {
        messages.push_back(kWireDoesNotFit);
        return messages;
    }

    // 16. Layers, length, resistance, losses, temperature rise.
    const suite::LayerWalk walk =
        suite::walkLayers(capacities, ring, wires.diz[wire], passes, static_cast<int>(m), kPitch);
    const suite::Heating heat =
        suite::estimateHeating(walk.strandLength, Sw, static_cast<int>(m), Irms, Pv, Ve, walk.coolingSurface);
    f.layers = formatFixed(walk.layers, 3);
    f.layersHint = "Число витков по слоям:";
    for (size_t layer = 0; layer < walk.passes.size(); ++layer)
        f.layersHint += "\n" + std::to_string(layer + 1) + ". " + std::to_string(walk.passes[layer]);

    // 17-18. Inductances and the rest.
    const suite::ValueWithUnit lr = suite::formatInductance(Lr), l0 = suite::formatInductance(L0);
    f.Lr = lr.value, f.LrUnit = lr.unit;
    f.L0 = l0.value, f.L0Unit = l0.unit;
    if (f.useMinCurrent) {
        const suite::ValueWithUnit ld = suite::formatInductance(Ldesign);
        f.LdesignLabel = "Индуктивность дросселя на минимальном токе";
        f.Ldesign = ld.value, f.LdesignUnit = ld.unit;
    }
    f.mu = formatFixed(muRated, 1);
    f.AL = formatFixed(ALr * 1000.0, 1);
    f.Bpk = formatFixed(Bpk, 3);
    f.Bac = formatFixed(Bac, 3);
    f.Ipk = formatFixed(Ipk, 3);
    f.ripple = formatFixed(ripple, 3);
    f.coreLoss = formatFixed(heat.coreLoss, 3);
    f.copperLoss = formatFixed(heat.copperLoss, 3);
    f.totalLoss = formatFixed(heat.totalLoss, 3);
    f.rise = formatFixed(heat.temperatureRise, 0);
    f.length = formatFixed(walk.strandLength, 3);
    const suite::ValueWithUnit r = suite::formatResistance(heat.resistance);
    f.R = r.value, f.RUnit = r.unit;

    // 19-20. The boundary of continuous conduction.
    const std::string boundary = formatFixed(ripple / 2 + 0.0005, 3);
    if (!f.useMinCurrent) f.Imin = boundary;
    if (2 * Irated < ripple) {
        f.Irated = boundary;
        messages.push_back(kDiscontinuous);
    }
    // 22.
    if (fill > 0.4) messages.push_back(kFillAbove);
    return messages;
}

}  // namespace halvorn
