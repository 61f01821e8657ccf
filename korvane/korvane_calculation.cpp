#include "korvane_calculation.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "core/numbers.h"

namespace korvane {

using suite::formatFixed;

namespace {

constexpr double kMu0 = 1.2566370614359172;  // nH/mm
constexpr int kRounds = 10;
constexpr int kMaxDesignPasses = 50;

const char* const kGapRaised =
    "Заданная величина зазора не достаточна.\nВеличина зазора установлена равной минимальному требуемому значению.";
const char* const kAlLowered =
    "Заданная величина индуктивности сердечника велика.\n"
    "Величина индуктивности сердечника установлена равной максимальному требуемому значению.";
const char* const kFluxTooHigh =
    "Амплитуда индукции получилась больше допустимой.\n"
    "Выберите другое значение зазора или выберите сердечник большего размера.";
const char* const kFillTooHigh =
    "Коэффициент заполнения окна больше 0,3.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";
const char* const kNoConvergence =
    "Расчеты прерваны.\nПодбор зазора не сходится: проверьте исходные данные, выберите другой сердечник или "
    "материал.";

// ceil as the design rules define it: the whole part, plus one when something is left.
double roundUp(double x) {
    const double whole = std::trunc(x);
    return whole < x ? whole + 1 : whole;
}

std::string mustBePositive(const std::string& field) {
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть больше нуля.";
}

std::string tidy(double d) { return suite::tidyDiameter(d); }

std::string voltageText(double u) { return formatFixed(u, u >= 1000 ? 1 : 2) + " В"; }

// The wire of a winding carrying `current` (RMS).
struct Wire {
    double d = 0, Acu = 0, Aeff = 0, strands = 1;
};

Wire chooseWire(double current, double J, double delta, double Sdelta, bool useDesired, double desired,
                const suite::WireTable& wires) {
    Wire w;
    const double A = current / J;
    if (useDesired) {
        w.d = desired;
    } else {
        w.strands = roundUp(A > Sdelta ? A / Sdelta : 1.0);
        const double dc = std::sqrt(4 * A / (std::numbers::pi * w.strands));
        // The first table wire not thinner than needed; the thickest one when none is.
        int i = 0;
        while (i < wires.last() && wires.d[i] < dc) ++i;
        w.d = wires.d[i];
    }
    w.Acu = std::numbers::pi * w.d * w.d / 4;
    w.Aeff = w.Acu > Sdelta ? std::numbers::pi * (w.d * delta - delta * delta) : w.Acu;
    if (useDesired) {
        const double s = A > w.Aeff ? A / w.Aeff : 1.0;
        const double whole = std::trunc(s);
        w.strands = s / whole > 1.1 ? whole + 1 : whole;
    }
    return w;
}

struct OperatingPoint {
    double D = 0, dI = 0, k = 0, Ipk = 0, Iavg = 0, Irms = 0;
};

// One supply voltage U (after the switch drop): duty cycle, ripple, continuity, currents.
OperatingPoint operatingPoint(double U, double UrOut, double F, double L, double W) {
    OperatingPoint p;
    p.D = UrOut / (U + UrOut);
    p.dI = 1000 * p.D * U / (F * L);
    p.k = (2 * W - L * p.dI * p.dI) / (2 * W + L * p.dI * p.dI);
    if (p.k < 0) {  // the current stops before the next cycle
        p.k = 0;
        p.dI = std::sqrt(2 * W / L);
        p.D = p.dI * L * F / (1000 * U);
    }
    p.Ipk = p.dI / (1 - p.k);
    return p;
}

void finishPoint(OperatingPoint& p) {
    p.Iavg = 0.5 * (1 + p.k) * p.Ipk * p.D;
    p.Irms = std::sqrt(p.D) * p.Ipk * std::sqrt(p.k * p.k + p.k * (1 - p.k) + (1 - p.k) * (1 - p.k) / 3);
}

std::string currentHint(double Irms) { return "Действующий ток " + formatFixed(Irms, 3) + " A"; }

void clearResults(FlybackFields& f) {
    for (std::string* s : {&f.required, &f.AL, &f.mue, &f.Bpk, &f.Blim, &f.coreLoss, &f.fill, &f.L, &f.LUnit, &f.N1,
                           &f.wire1, &f.J1, &f.UrOut, &f.spike, &f.Ipk, &f.Rsense, &f.C, &f.strands1})
        s->clear();
    for (int p = 0; p < 3; ++p) f.Iavg[p].clear(), f.D[p].clear(), f.k[p].clear();
    for (SecondaryResults& r : f.out) r = SecondaryResults{};
}

}  // namespace

double gapForInductanceFactor(double AL, const FerriteCore& core, const suite::FerriteMaterial& material) {
    if (core.k1 != 0 && core.k2 != 0) return std::pow(AL / core.k1, 1 / core.k2);
    const double g0 = core.le / core.mu - core.le / material.mu;
    double Ffr = 1, g = 0;
    for (int round = 0; round < kRounds; ++round) {
        g = (core.Ae * kMu0 / AL - core.le / material.mu - g0) * Ffr;
        if (g < 0) g = 0;
        Ffr = g > 0 ? 1 + (g / std::sqrt(core.Ae)) * std::log(core.le / (3 * g)) : 1;
    }
    return g;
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
    const double kc = suite::parseNumber(f.continuity) / 100;
    const double Uth = suite::parseNumber(f.Uth);
    double U2[5], I2[5], Ud[5];
    bool inUse[5];
    for (int i = 0; i < 5; ++i) {
        U2[i] = suite::parseNumber(f.secondaries[i].U);
        I2[i] = suite::parseNumber(f.secondaries[i].I);
        Ud[i] = suite::parseNumber(f.secondaries[i].Ud);
        inUse[i] = U2[i] != 0;
    }
    double gapOrAl = suite::parseNumber(f.gapOrAl);
    clearResults(f);

    // Inputs that would leave a result undefined are refused before anything is computed.
    auto refuse = [&](const std::string& why) {
        messages.push_back(why);
        return outcome;
    };
    if (!(F > 0)) return refuse(mustBePositive("Частота преобразования, кГц"));
    if (!(Umin > 0)) return refuse(mustBePositive("Питание (мин., ном., макс.), В"));
    if (!(J > 0)) return refuse(mustBePositive("Плотность тока, А/мм2"));
    if (!(kc >= 0 && kc <= 0.7))
        return refuse("Расчеты прерваны.\nЗначение \"Неразрывность тока, %\" должно быть от 0 до 70.");
    if (!inUse[0] || !(U2[0] + Ud[0] > 0))
        return refuse("Расчеты прерваны.\nЗадайте напряжение и ток первой вторичной обмотки.");
    for (int i = 0; i < 5; ++i)
        if (inUse[i] && !(I2[i] > 0))
            return refuse("Расчеты прерваны.\nУ вторичной обмотки " + std::to_string(i + 1) +
                          " задано напряжение, но не задан ток.");
    if (!(core.Ae > 0) || !(core.le > 0) || !(core.An > 0) || core.mu <= 0)
        return refuse("Расчеты прерваны.\nУ выбранного сердечника нет данных Ae, An, le или mu.");
    if (!(material.mu > 0) || !(material.Bmax > 0) || !(material.Bmmax > 0))
        return refuse("Расчеты прерваны.\nУ материала \"" + material.name + "\" нет данных mu, Bmax или Bmmax.");

    // 2. Residual gap, skin depth, supply.
    const double g0 = core.le / core.mu - core.le / material.mu;
    const double delta = 2.0871 / std::sqrt(F);
    const double Sdelta = std::numbers::pi * delta * delta;
    f.skinHint = "Диаметр провода по скин-эффекту " + formatFixed(2 * delta, 3) + " мм";
    if (f.ac) Umin *= 1.35, Unom *= 1.35, Umax *= 1.35;
    const double dU = 0.05 * Umin;
    if (f.rds) Usat = 0;

    // 3. Power and energy per period.
    double P2 = 0, Pout = 0;
    for (int i = 0; i < 5; ++i)
        if (inUse[i]) P2 += (U2[i] + Ud[i]) * I2[i], Pout += U2[i] * I2[i];
    if (!(P2 > 0) || !(Pout > 0)) return refuse("Расчеты прерваны.\nВыходная мощность должна быть больше нуля.");
    const double efficiency = 0.95 * Pout / P2;
    const double W = 1000 * P2 / (F * efficiency);

    // 4. Allowed AC flux amplitude.
    const std::optional<double> allowed = material.allowedFluxDensity(F, kAllowedLoss);
    if (!allowed) return refuse(suite::fluxNoAnswerMessage(material.name, kAllowedLoss, F));
    double BacLim = std::min(*allowed, material.Bmmax);
    BacLim = std::min(BacLim, 0.5 * (1 - kc) * material.Bmax);

    // 5. Reflected voltage limit.
    if (f.autoUr) {
        Ur = 0.9 * Umin;
        if (Usw - 2 * Ur - Umax < 0) Ur = 0.5 * (Usw - Umax);
        f.Ur = formatFixed(Ur, 0);
    }
    if (!(Ur > 0)) return refuse(mustBePositive("Отраженное напряжение, не более, В"));

    // 6-7. Design passes until the gap (or AL) suffices.
    const double Uout1 = U2[0] + Ud[0];
    double AL = 0, Lmax = 0, Nmin = 0;
    bool adjusted = false, settled = false;
    for (int pass = 0; pass < kMaxDesignPasses && !settled; ++pass) {
        double Ffr = 1;
        if (f.alMode) {
            AL = gapOrAl;
        } else if (gapOrAl > 0 && core.k1 != 0 && core.k2 != 0) {
            AL = core.k1 * std::pow(gapOrAl, core.k2);
        } else if (gapOrAl > 0) {
            Ffr = 1 + (gapOrAl / std::sqrt(core.Ae)) * std::log(core.le / (3 * gapOrAl));
            const double t = (gapOrAl + g0) / Ffr;
            const double p = t + (core.le - t) / material.mu;
            AL = core.Ae * kMu0 / p;
        } else {
            AL = material.mu * kMu0 * core.Ae / core.le;
        }
        if (!(AL > 0) || !std::isfinite(AL)) return refuse(mustBePositive("Индуктивность сердечника (AL), нГн/виток^2"));
        f.mue = formatFixed(core.le * AL / (core.Ae * kMu0), 1);
        f.AL = suite::formatInt(static_cast<long long>(std::trunc(AL)));

        const double n = Ur / Uout1;
        double D = 0, Ipk = 0;
        for (int round = 0; round < kRounds; ++round) {
            D = Ur / (Umin - Usat + Ur);
            Nmin = 500 * D * (Umin - Usat) / (F * core.Ae * BacLim);
            Lmax = 500000 * (1 + kc) * D * D * (Umin - Usat) * (Umin - Usat) / ((1 - kc) * F * F * W);
            Ipk = 1000 * D * (Umin - Usat) / ((1 - kc) * F * Lmax);
            if (f.rds) Usat = 0.5 * Ipk * (1 + kc) * Rds;
        }
        if (!(Umin - Usat > 0) || !std::isfinite(Nmin))
            return refuse("Расчеты прерваны.\nПадение напряжения на ключе больше минимального напряжения питания.");
        Nmin = roundUp(Nmin);
        f.turnsHint = "Минимальное число витков первичной обмотки " + formatFixed(Nmin, 0);
        double N1 = Nmin;
        const double N2 = roundUp(N1 / n);
        while (Uout1 * N1 / N2 < Ur) N1 += 1;
        N1 -= 1;
        if (!(N1 > 0)) N1 = 1;
        const double ALreq = 1000 * Lmax / (N1 * N1);

        if (f.alMode) {
            const double ALr = std::trunc(ALreq);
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
                greq = std::pow(ALreq / core.k1, 1 / core.k2);
            } else {
                for (int round = 0; round < kRounds; ++round) {
                    greq = (core.Ae * kMu0 / ALreq - core.le / material.mu - g0) * Ffr;
                    if (greq < 0) greq = 0, Ffr = 1;
                    if (greq > 0) Ffr = 1 + (greq / std::sqrt(core.Ae)) * std::log(core.le / (3 * greq));
                    if (greq == 0) Ffr = 1;
                }
            }
            f.required = formatFixed(greq + 0.005, 2);
            if (greq <= gapOrAl) {
                settled = true;
            } else {
                f.gapOrAl = f.required;
                gapOrAl = suite::parseDecimal(f.gapOrAl);
                adjusted = true;
            }
        }
    }
    if (!settled) return refuse(kNoConvergence);
    outcome.AL = AL;

    // 8. Final turns with the core's own AL.
    const double n = Ur / Uout1;
    const double r = std::sqrt(1000 * Lmax / AL);
    double N1 = 0, N2 = 0;
    if (n >= 1) {
        N2 = std::trunc(r / n);
        if (N2 == 0) N2 = 1;
        N1 = std::trunc(N2 * n);
    } else {
        N1 = std::trunc(r);
        if (N1 == 0) N1 = 1;
        N2 = std::trunc(N1 / n);
    }
    if (Nmin > N1) N1 = Nmin;
    double UrOut = N1 / N2 * Uout1;
    if (UrOut > Ur)
        while (UrOut > Ur) N2 += 1, UrOut = N1 / N2 * Uout1;
    if (UrOut < Ur)
        while (UrOut < Ur) N1 += 1, UrOut = N1 / N2 * Uout1;
    N1 -= 1;
    if (!(N1 > 0)) return refuse("Расчеты прерваны.\nПри заданном отраженном напряжении не получается ни одного витка.");
    UrOut = N1 / N2 * Uout1;
    f.UrOut = formatFixed(UrOut, 1);
    f.spike = formatFixed(Usw - UrOut - Umax, 1);
    const double L = N1 * N1 * AL / 1000;
    const suite::ValueWithUnit shownL = suite::formatInductance(L);
    f.L = shownL.value, f.LUnit = shownL.unit;
    const suite::ValueWithUnit shownLmax = suite::formatInductance(Lmax);
    f.inductanceHint = "Индуктивность первичной обмотки должна быть не более " + shownLmax.value + shownLmax.unit;

    // 9. Operating points at Umax and Unom.
    const double supply[3] = {Umin, Unom, Umax};
    for (int point : {2, 1}) {
        if (!(supply[point] > 0)) return refuse(mustBePositive("Питание (мин., ном., макс.), В"));
        OperatingPoint p = operatingPoint(supply[point], UrOut, F, L, W);
        finishPoint(p);
        f.D[point] = formatFixed(p.D, 3);
        f.k[point] = formatFixed(100 * p.k, 2);
        f.Iavg[point] = formatFixed(p.Iavg, 3);
        f.currentHints[point] = currentHint(p.Irms);
    }

    // 10. Operating point at Umin, with the switch drop of its own peak current.
    if (f.rds) Usat = 0;
    OperatingPoint low;
    for (int round = 0; round < kRounds; ++round) {
        if (!(Umin - Usat > 0))
            return refuse("Расчеты прерваны.\nПадение напряжения на ключе больше минимального напряжения питания.");
        low = operatingPoint(Umin - Usat, UrOut, F, L, W);
        if (f.rds) Usat = 0.5 * low.Ipk * (1 + low.k) * Rds;
    }
    if (f.rds) f.Usat = formatFixed(Usat, 3);
    finishPoint(low);
    f.D[0] = formatFixed(low.D, 3);
    f.Ipk = formatFixed(low.Ipk, 3);
    f.k[0] = formatFixed(100 * low.k, 2);
    f.Iavg[0] = formatFixed(low.Iavg, 3);
    f.currentHints[0] = currentHint(low.Irms);

    // 11. Core.
    const double Bac = L * low.dI / (2 * N1 * core.Ae);
    f.fluxHint = "Амплитуда переменной составляющей индукции " + formatFixed(Bac, 3) + " T";
    const std::optional<double> Pv = material.lossDensity(F, Bac);
    if (!Pv) return refuse(suite::lossNoAnswerMessage(material.name, Bac, F));
    const double Ve = core.le * core.Ae / 1000;
    f.coreLoss = formatFixed(suite::coreLossWatts(*Pv, Ve), 3);
    const double Blim = std::min(2 * BacLim / (1 - low.k), material.Bmax);
    f.Blim = "(не более " + formatFixed(Blim, 3) + " T)";
    const double Bpk = L * low.Ipk / (N1 * core.Ae);
    f.Bpk = formatFixed(Bpk, 3);
    f.Rsense = formatFixed(Uth * Bpk / (low.Ipk * material.Bmmax), 3);
    f.C = formatFixed(low.Iavg * 4282 / dU, 0);

    // 12. Primary winding.
    const suite::StandardisedDiameter primaryWanted = suite::standardiseDiameterField(f.d1, wires);
    if (!primaryWanted.message.empty()) messages.push_back(primaryWanted.message);
    const Wire primary = chooseWire(low.Irms, J, delta, Sdelta, f.useDiameters != 0, wires.d[primaryWanted.index], wires);
    double copper = primary.Acu * primary.strands * N1;
    f.N1 = formatFixed(N1, 0);
    f.strands1 = formatFixed(primary.strands, 0);
    f.wire1 = "витков, провод " + tidy(primary.d) + " x " + f.strands1;
    f.J1 = formatFixed(low.Irms / primary.Aeff / primary.strands, 3);

    // 13. Secondary windings.
    for (int i = 0; i < 5; ++i) {
        if (!inUse[i]) continue;
        SecondaryResults& out = f.out[i];
        const double Ni = i == 0 ? N2 : roundUp((U2[i] + Ud[i]) / Uout1 * N2);
        const double Ipk2 = 2 * I2[i] / ((1 + low.k) * (1 - low.D));
        const double k = low.k, D = low.D;
        const double I2rms = std::sqrt(1 - D) * Ipk2 * std::sqrt(k * k + k * (1 - k) + (1 - k) * (1 - k) / 3);
        out.currentHint = currentHint(I2rms);
        const double m = k * Ipk2, w = (1 - k) * Ipk2;
        double S = 0;
        if (m > I2[i]) {
            const double e = m - I2[i];
            S = (e * e + e * w + w * w / 3) * (1 - D);
        } else {
            const double a = I2[i] - m, b = Ipk2 - I2[i];
            S = (a * a * a + b * b * b) * (1 - D) / (3 * (1 - k) * Ipk2);
        }
        out.Ic = formatFixed(std::sqrt(S + I2[i] * I2[i] * D), 3) + " А";
        const suite::StandardisedDiameter wanted = suite::standardiseDiameterField(f.secondaries[i].d, wires);
        if (!wanted.message.empty()) messages.push_back(wanted.message);
        const Wire wire = chooseWire(I2rms, J, delta, Sdelta, f.useDiameters != 0, wires.d[wanted.index], wires);
        copper += wire.Acu * wire.strands * Ni;
        out.turns = formatFixed(Ni, 0);
        out.strands = formatFixed(wire.strands, 0);
        out.wire = tidy(wire.d) + " x " + out.strands;
        out.J = formatFixed(I2rms / wire.Aeff / wire.strands, 3);
        const double Uout = i == 0 ? U2[0] : Uout1 * Ni / N2 - Ud[i];
        out.Uout = voltageText(Uout);
        out.Urev = formatFixed(Ni * Umax / N1 + Uout, 0) + " В";
    }

    // 14. Window fill, then the messages after the results.
    const double fill = copper / core.An;
    f.fill = formatFixed(fill, 3);
    if (adjusted) messages.push_back(f.alMode ? kAlLowered : kGapRaised);
    if (Blim + 0.0005 < Bpk) messages.push_back(kFluxTooHigh);
    if (fill > 0.3) messages.push_back(kFillTooHigh);
    return outcome;
}

}  // namespace korvane
