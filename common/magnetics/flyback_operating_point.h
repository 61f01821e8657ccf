#pragma once
// The flyback transformer's primary at one supply voltage, shared by the flyback programs:
// duty cycle, current ripple, continuity and the switch currents, falling back to
// discontinuous conduction when the current stops before the next cycle.

#include <cmath>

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

}  // namespace suite
