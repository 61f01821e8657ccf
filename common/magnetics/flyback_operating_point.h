#pragma once
// The flyback transformer's primary at one supply voltage, shared by the flyback programs:
// duty cycle, current ripple, continuity and the switch currents, falling back to
// discontinuous conduction when the current stops before the next cycle.

#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "magnetics/flyback_messages.h"

namespace suite {

struct FlybackOperatingPoint {
    double D = 0, dI = 0, k = 0, Ipk = 0, Iavg = 0, Irms = 0;
};

// U: the supply after the switch drop (V); UrOut: the reflected voltage (V); F: kHz;
// L: the primary inductance (µH); W: the energy handed over each cycle (µJ).
inline FlybackOperatingPoint flybackOperatingPoint(double U, double UrOut, double F, double L, double W) {
    FlybackOperatingPoint p;
    p.D = UrOut / (U + UrOut);
    p.dI = 1000 * p.D * U / (F * L);
    p.k = (2 * W - L * p.dI * p.dI) / (2 * W + L * p.dI * p.dI);
    if (p.k < 0) {  // the current stops before the next cycle
        p.k = 0;
        p.dI = std::sqrt(2 * W / L);
        p.D = p.dI * L * F / (1000 * U);
    }
    p.Ipk = p.dI / (1 - p.k);
    p.Iavg = 0.5 * (1 + p.k) * p.Ipk * p.D;
    p.Irms = std::sqrt(p.D) * p.Ipk * std::sqrt(p.k * p.k + p.k * (1 - p.k) + (1 - p.k) * (1 - p.k) / 3);
    return p;
}

// The operating point at the lowest supply U less the switch's drop. With Rds(on) (rds) the
// drop is that of the point's own current, 0.5·Ipk·(1 + k)·Rds, found again from none over
// `rounds` rounds; otherwise it is Usat as typed. Usat is left at the drop used; nullopt
// when the drop reaches the supply.
inline std::optional<FlybackOperatingPoint> flybackOperatingPointAfterSwitchDrop(double U, bool rds, double Rds,
                                                                               double& Usat, double UrOut, double F,
                                                                               double L, double W, int rounds) {
    if (rds) Usat = 0;
    FlybackOperatingPoint p;
    for (int round = 0; round < rounds; ++round) {
        if (!(U - Usat > 0)) return std::nullopt;
        p = flybackOperatingPoint(U - Usat, UrOut, F, L, W);
        if (rds) Usat = 0.5 * p.Ipk * (1 + p.k) * Rds;
    }
    return p;
}

// A secondary's currents at an operating point (duty cycle D, continuity k) for its mean
// load current I (A): the winding's RMS current and the RMS current of its output capacitor.
struct FlybackSecondaryCurrents {
    double Irms = 0, Ic = 0;
};

inline FlybackSecondaryCurrents flybackSecondaryCurrents(double I, double D, double k) {
    FlybackSecondaryCurrents c;
    const double Ipk2 = 2 * I / ((1 + k) * (1 - D));
    c.Irms = std::sqrt(1 - D) * Ipk2 * std::sqrt(k * k + k * (1 - k) + (1 - k) * (1 - k) / 3);
    const double m = k * Ipk2, wave = (1 - k) * Ipk2;
    double S = 0;
    if (m > I) {
        const double e = m - I;
        S = (e * e + e * wave + wave * wave / 3) * (1 - D);
    } else {
        const double a = I - m, b = Ipk2 - I;
        S = (a * a * a + b * b * b) * (1 - D) / (3 * (1 - k) * Ipk2);
    }
    c.Ic = std::sqrt(S + I * I * D);
    return c;
}

// Shows an operating point in the results of supply point `point` (0 min, 1 nom, 2 max):
// the duty cycle, the continuity in %, the mean supply current and its RMS tool tip.
template <class Fields>
void showOperatingPoint(Fields& f, int point, const FlybackOperatingPoint& p) {
    f.D[point] = formatFixed(p.D, 3);
    f.k[point] = formatFixed(100 * p.k, 2);
    f.Iavg[point] = formatFixed(p.Iavg, 3);
    f.currentHints[point] = flyback::currentHint(p.Irms);
}

}  // namespace suite
