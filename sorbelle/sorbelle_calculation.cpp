#include "sorbelle_calculation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "magnetics/pfc_stage.h"
#include "magnetics/powder_choke_messages.h"
#include "magnetics/ring_winding.h"

namespace sorbelle {

using suite::formatFixed;
using suite::Quantity;

namespace {

constexpr double kMu0Scaled = 1.2566370614359172;  // 4π/10: AL in nH from µ, Ae in mm², le in mm
constexpr int kTurnsRounds = 10;
constexpr double kStrandThreshold = 1.1;
constexpr double kPitch = 1.15;
constexpr double kResistivity25 = 0.0175 * 1.0214;  // copper at 25 °C, Ohm·mm²/m
constexpr double kCurrentLimitFactor = 1.2;

const double kSqrt2 = std::numbers::sqrt2;

const char* const kWireDoesNotFit =
    "Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
    "1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.";

bool inRange(double value, Quantity quantity) { return value > 0 && suite::rangeRefusal("", value, quantity).empty(); }

void clearResults(PfcFields& f) {
    for (std::string* s :
         {&f.Lreq, &f.LreqUnit, &f.L, &f.LUnit, &f.L0, &f.L0Unit, &f.N, &f.wire, &f.strands, &f.Jmax, &f.length, &f.R,
          &f.RUnit, &f.AL, &f.mu, &f.Bpk, &f.Bac, &f.coreLoss, &f.fill, &f.copperLoss, &f.totalLoss, &f.rise,
          &f.currentLimit, &f.Cin, &f.CinUnit, &f.Cout, &f.I1, &f.I2, &f.Ip1, &f.Ip2, &f.dI1, &f.dI2, &f.Iw1, &f.Iw2,
          &f.Isw1, &f.Isw2, &f.D1, &f.D2, &f.capacitorRms})
        s->clear();
}

// The first input that leaves a result undefined or lies outside any real design; "" when
// every input is usable.
std::string refusal(double Umin, double Umax, double F, double J, double U2min, double U2nom, double P2,
                    double desired, int rings, const RingCore& c, const suite::PowderMaterial& m) {
    if (std::string why = suite::pfcInputRefusal(Umin, Umax, F, J, U2min, U2nom, P2, desired); !why.empty())
        return why;
    if (std::string why = suite::pfcPositiveInRange("Число колец в пакете", rings, Quantity::RingCount); !why.empty())
        return why;

    if (!c.refusal.empty()) return c.refusal;
    const struct {
        const char* field;
        double value;
        Quantity quantity;
    } ring[] = {
        {"Наружный диаметр, мм", c.OD, Quantity::CoreSize},
        {"Внутрнний диаметр, мм", c.ID, Quantity::CoreSize},
        {"Высота кольца, мм", c.H, Quantity::CoreSize},
        {"Площадь сечения сердечника, Ae", c.Ae, Quantity::CoreArea},
        {"Длина средней линии сердечника, le", c.le, Quantity::CoreLength},
    };
    for (const auto& in : ring)
        if (std::string why = suite::pfcPositiveInRange(in.field, in.value, in.quantity); !why.empty()) return why;
    if (!(c.ID < c.OD))
        return "Расчеты прерваны.\nЗначение \"Внутрнний диаметр, мм\" должно быть больше нуля и меньше наружного "
               "диаметра.";
    if (!(m.mui > 0)) return "Расчеты прерваны.\nУ материала \"" + m.name + "\" не задана начальная проницаемость (mu_0).";
    if (std::string why = suite::rangeRefusal("Начальная проницаемость материала \"" + m.name + "\"", m.mui,
                                              Quantity::Permeability);
        !why.empty())
        return why;

    return suite::pfcVoltageRefusal(Umin, Umax, U2min, U2nom);
}

using Results = suite::CheckedResults;
using suite::pfcWindingRms;

}  // namespace

std::vector<std::string> calculatePfcChoke(PfcFields& f, const RingCore& core, const suite::PowderMaterial& material,
                                           const suite::WireTable& wires) {
    std::vector<std::string> messages;
    Results results(messages);

    // 1. Inputs (every parsed field shows points for commas).
    const suite::PfcStageInputs in = suite::parsePfcStageInputs(f);
    const double Umin = in.Umin, Umax = in.Umax, F = in.F, J = in.J, U2min = in.U2min, U2nom = in.U2nom, P2 = in.P2;
    double desired = in.desired;
    const int rings = suite::parseInteger(f.ringCount);

    // 2. The ripple stays within 1 to 200 %.
    const double r = suite::clampPfcRipple(f, in.ripple, 0) / 100;

    // 3. Nothing stays from the previous calculation.
    clearResults(f);

    // 4. The stack: shown whatever else the inputs hold, from the ring's usable data
    // (one ring while the count is unusable).
    const int stack = inRange(rings, Quantity::RingCount) ? rings : 1;
    const bool aeOk = inRange(core.Ae, Quantity::CoreArea), leOk = inRange(core.le, Quantity::CoreLength);
    const double Ae = stack * core.Ae;
    const double Hs = stack * core.H;
    const double An = std::numbers::pi / 4 * core.ID * core.ID;
    const double Ve = Ae * core.le / 1000.0;
    f.Ae = aeOk ? formatFixed(Ae, 2) : "";
    f.An = inRange(core.ID, Quantity::CoreSize) ? formatFixed(An, 1) : "";
    f.Ve = aeOk && leOk ? formatFixed(Ve, 2) : "";

    if (std::string why = refusal(Umin, Umax, F, J, U2min, U2nom, P2, desired, rings, core, material);
        !why.empty()) {
        messages.push_back(why);
        return messages;
    }

    // 5. The roll-off and flux density tables of the material.
    const suite::PermeabilityTables tables(material);
    const double mui = material.mui;

    // 6. The mains side.
    const suite::PfcMainsSide mains = suite::pfcMainsSide(in, r);
    const double Io = mains.Io, I1 = mains.I1, I2 = mains.I2, D1 = mains.D1, D2 = mains.D2, V1 = mains.V1,
                 V2 = mains.V2;
    const double Ic = kSqrt2 * I1;
    const double dI = r * Ic;
    const double Lreq = V1 / dI;
    if (!suite::showPfcMainsSide(results, f, mains, Lreq, {"Коэффициент заполнения импульса", 1, 1, 1}))
        return messages;

    // 7. Turns under bias: the crest line current sets the field, the field the permeability.
    const double AL0 = mui * kMu0Scaled * Ae / core.le / 1000.0;  // µH per turn²
    double AL = AL0, mu = mui;
    long long N = 0;
    for (int round = 0; round < kTurnsRounds; ++round) {
        const std::optional<long long> turns = suite::countFromDouble(std::ceil(std::sqrt(Lreq / AL)));
        if (!turns) {
            messages.push_back("Расчеты прерваны.\nЧисло витков дросселя получается слишком большим.");
            return messages;
        }
        N = *turns;
        const double H = N * Ic / core.le * 1000.0;
        if (H > tables.limit()) {
            messages.push_back(suite::kFieldTooLargeMessage);
            return messages;
        }
        mu = tables.rollOff(H) * mui;
        AL = mu * kMu0Scaled * Ae / core.le / 1000.0;
    }
    if (!results.show(f.mu, mu, 1, "Эффективная магнитная проницаемость") ||
        !results.show(f.AL, AL * 1000, 1, "Индуктивность сердечника, нГн/виток^2") ||
        !results.showCount(f.N, N, "Число витков дросселя"))
        return messages;

    // 8. Inductances, ripples and peak currents at both ends of the mains range.
    const double turns2 = static_cast<double>(N) * static_cast<double>(N);
    const double L = turns2 * AL, L0 = turns2 * AL0;
    const double dI1 = V1 / L, dI2 = V2 / L;
    const double Ip1 = kSqrt2 * I1 + dI1 / 2, Ip2 = kSqrt2 * I2 + dI2 / 2;
    if (!results.showInductance(f.L, f.LUnit, L, "Индуктивность дросселя") ||
        !results.showInductance(f.L0, f.L0Unit, L0, "Индуктивность дросселя без тока") ||
        !results.show(f.dI1, dI1, 3, "Размах пульсации тока в дросселе") ||
        !results.show(f.dI2, dI2, 3, "Размах пульсации тока в дросселе") ||
        !results.show(f.Ip1, Ip1, 3, "Амплитуда тока дросселя (транзистора)") ||
        !results.show(f.Ip2, Ip2, 3, "Амплитуда тока дросселя (транзистора)"))
        return messages;

    // 9. Flux densities. The peak current may drive the ring past the material's data even
    // where the crest current did not: that is the same stop as in the turns search.
    const double Hpk = Ip1 * N / core.le * 1000.0;
    if (!(Hpk <= tables.limit())) {
        messages.push_back(suite::kFieldTooLargeMessage);
        return messages;
    }
    const long long grid = suite::countFromDouble(Hpk / suite::PermeabilityTables::kGrid).value_or(0);
    const double Bpk = tables.B()[std::min<long long>(grid, suite::PermeabilityTables::kSteps)];
    const double Bac = V1 / Ae / static_cast<double>(N) * 0.5;
    if (!results.show(f.Bpk, Bpk, 3, "Максимальная индукция") ||
        !results.show(f.Bac, Bac, 3, "Амплитуда переменной составляющей индукции"))
        return messages;

    // 10. Core-loss density, mW/cm³.
    const double Pv = suite::powderLossDensity(Bac, F, material);

    // 11. The output capacitor's RMS current, the larger of the two ends.
    const double Icap = std::max(suite::pfcCapacitorRms(Ip1, dI1, D1, Io), suite::pfcCapacitorRms(Ip2, dI2, D2, Io));
    if (!results.show(f.capacitorRms, Icap, 3, "Действующий ток (RMS) в выходной емкости (макс.)")) return messages;

    // 12. Winding and switch currents; the copper the winding needs.
    const double Iw1 = pfcWindingRms(Ip1, dI1), Iw2 = pfcWindingRms(Ip2, dI2);
    if (!results.show(f.Iw1, Iw1, 3, "Действующий ток в обмотке") ||
        !results.show(f.Iw2, Iw2, 3, "Действующий ток в обмотке") ||
        !results.show(f.Isw1, std::sqrt(D1) * Iw1, 3, "Действующий ток в ключе") ||
        !results.show(f.Isw2, std::sqrt(D2) * Iw2, 3, "Действующий ток в ключе"))
        return messages;
    const double Areq = Iw1 / J;  // mm²

    // 13. The desired diameter is looked up in the table whether or not it is used. The
    // field keeps what the user typed (tidied), so the message returns until a table
    // diameter is typed.
    if (desired > wires.d.back()) {
        desired = wires.d.back();
        f.diameter = formatFixed(desired, 3);
    }
    f.diameter = suite::tidyNumberText(f.diameter);
    const suite::WireTable::Standard standard = wires.standardDiameter(desired);
    if (standard.diameter != desired)
        messages.push_back(suite::diameterReplacedMessage(f.diameter, suite::tidyDiameter(standard.diameter)));

    // 14. Wire and strands: the whole part of the copper ratio, one more when the rest is
    // above a tenth.
    const int last = wires.last();
    const double x = f.useDiameter ? std::max(Areq / wires.S[standard.index], 1.0)
                                   : (wires.S[last] < Areq ? Areq / wires.S[last] : 1.0);
    const std::optional<long long> whole = suite::countFromDouble(x);
    if (!whole || *whole < 1) {
        messages.push_back("Расчеты прерваны.\nЧисло жил в обмотке получается слишком большим.");
        return messages;
    }
    long long n = *whole;
    if (x / static_cast<double>(n) > kStrandThreshold) ++n;
    int wire = standard.index;
    if (!f.useDiameter) {
        // The first wire whose copper carries a strand's share; when the share is a little
        // above even the largest wire (the count rule keeps up to a tenth more), the largest.
        const double share = Areq / static_cast<double>(n);
        wire = 0;
        while (wire < last && wires.S[wire] < share) ++wire;
    }
    const double Sw = wires.S[wire], diz = wires.diz[wire];
    if (!inRange(wires.d[wire], Quantity::WireDiameter) || !inRange(diz, Quantity::WireDiameter) || !(Sw > 0)) {
        messages.push_back("Расчеты прерваны.\nУ провода " + suite::formatInt(wire + 1) +
                           " в файле Wire.txt недопустимые диаметры.");
        return messages;
    }
    const double Acu = static_cast<double>(n) * Sw;
    f.wire = suite::tidyDiameter(wires.d[wire]);
    if (!results.showCount(f.strands, n, "Число жил в обмотке") ||
        !results.show(f.Jmax, Iw1 / Acu, 3, "Плотность тока, максимальная") ||
        !results.show(f.fill, Acu * static_cast<double>(N) / An, 3, "Коэффициент заполнения окна"))
        return messages;

    // 15. Does the wire fit on the ring (the stack's height)?
    const suite::RingGeometry ring{core.OD, core.ID, Hs};
    const suite::LayerCapacities capacities = suite::layerCapacities(ring, diz, kPitch, kPitch);
    const long long passes = N * n;
    if (capacities.total < passes) {
        messages.push_back(kWireDoesNotFit);
        return messages;
    }

    // 16. Winding length, resistance, losses and temperature rise.
    const suite::LayerWalk walk = suite::walkLayers(capacities, ring, diz, passes, static_cast<int>(n), kPitch);
    const suite::Heating heat =
        suite::estimateHeating(walk.strandLength, Sw, static_cast<int>(n), Iw1, Pv, Ve, walk.coolingSurface);
    const double R25 = walk.strandLength * kResistivity25 / Sw / static_cast<double>(n);
    if (!results.show(f.length, walk.strandLength, 3, "Примерная длина обмотки") ||
        !results.show(f.coreLoss, heat.coreLoss, 3, "Мощность потерь в магнитопроводе") ||
        !results.showResistance(f.R, f.RUnit, R25, "Примерное сопротивление обмотки") ||
        !results.show(f.copperLoss, heat.copperLoss, 3, "Мощность потерь в обмотке") ||
        !results.show(f.totalLoss, heat.totalLoss, 3, "Полная мощность потерь") ||
        !results.show(f.rise, heat.temperatureRise, 0, "Ожидаемое превышение температуры"))
        return messages;

    // 17. The controller's current limit.
    results.show(f.currentLimit, kCurrentLimitFactor * Ip1, 3, "Настройка ограничения тока не более");
    return messages;
}

}  // namespace sorbelle
