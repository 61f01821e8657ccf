/*
 * Lays a wire into a ring's hole layer by layer, then spreads a pass count over those layers and
 * estimates the heating. layerCapacities lists each layer's passes and mean turn length until the
 * hole is used up or a bound is reached. walkLayers fills those layers in order to get the strand
 * length, the occupied area and the size of the wound part. estimateHeating takes that length and
 * cooling surface.
 */
#include "magnetics/ring_winding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/numbers.h"

namespace suite {

static_assert(kMaxCount <= INT_MAX, "a layer's capacity is held in an int");

LayerCapacities layerCapacities(const RingGeometry& ring, double diz, double angularFactor, double radialFactor,
                                int layerLimit) {
    const double pa = angularFactor * diz, pr = radialFactor * diz;
    LayerCapacities c;
    long long lastLayer = LLONG_MAX;
    if (layerLimit >= 0) {
        // Whole layers the hole's depth allows: ID 10 mm with pr 1.15 mm gives floor(4.35) = 4.
        const double byHole = pr > 0 ? std::floor(0.5 * ring.ID / pr) : 0.0;
        lastLayer = byHole < layerLimit ? static_cast<long long>(std::max(byHole, 0.0)) : layerLimit;
    }
    c.cap.push_back(0);
    // Turn length on the bare core, e.g. OD 20, ID 10, Hs 8: 26 mm.
    c.len.push_back(2 * ring.Hs + ring.OD - ring.ID);
    double Dw = ring.ID;
    // Each layer takes 2 × pr of the hole, so the walk ends; a hole that is huge for its
    // wire ends it at the layer bound instead of growing the arrays without end.
    for (int l = 1; pr > 0 && pr <= Dw && l <= lastLayer; ++l) {
        if (l > kMaxLayers) {
            c.complete = false;
            break;
        }
        // Passes around a circle of diameter Dw: with Dw 10 and pa 1.15, f ≈ 0.13 and π / asin(f)
        // ≈ 24.1.
        const double f = pa / (Dw - pa);
        int cap = 0;
        double len = 0;
        if (f > 0 && f <= 1) {
            // A tiny f (a thread in a wide hole) gives a circle of more passes than any
            // count the suite handles: the listing stops before that layer.
            const std::optional<long long> passes = countFromDouble(std::numbers::pi / std::asin(f));
            if (!passes) {
                c.complete = false;
                break;
            }
            cap = static_cast<int>(*passes);
            // Odd layers add 4 × pr to the turn length, even layers 2 × pr.
            len = c.len[l - 1] + (l % 2 == 1 ? 4 * pr : 2 * pr);
        } else if (pr < Dw) {
            cap = 1;
            len = c.len[l - 1] + 2 * pr;
        }
        c.cap.push_back(cap);
        c.len.push_back(len);
        c.total += cap;
        Dw -= 2 * pr;
    }
    // The trailing empty layer is the end marker; walkLayers stops before it.
    c.cap.push_back(0);
    c.len.push_back(0);
    return c;
}

LayerWalk walkLayers(const LayerCapacities& c, const RingGeometry& ring, double diz, long long P, int m,
                     double radialFactor) {
    LayerWalk w;
    if (P < 0 || m < 1 || P > c.total || c.cap.size() < 2 || c.len.size() != c.cap.size()) return w;
    const double pr = radialFactor * diz;
    double lengthSum = 0;
    size_t l = 1;
    double Dw = ring.ID;
    // Fills whole layers while more passes remain than the layer holds; a remainder equal to a
    // layer's capacity stays in that layer.
    while (l + 1 < c.cap.size() && P - c.cap[l] > 0) {
        P -= c.cap[l];
        lengthSum += c.cap[l] * c.len[l];
        w.passes.push_back(c.cap[l]);
        ++l;
        Dw -= 2 * pr;
    }
    w.passes.push_back(P);
    // Passes times turn length, shared by the m strands and converted from mm to m.
    w.strandLength = (lengthSum + static_cast<double>(P) * c.len[l]) / m / 1000.0;
    // A last layer holding 12 of its 24 passes counts as half a layer.
    const double share = c.cap[l] > 0 ? static_cast<double>(P) / c.cap[l] : 0.0;
    w.layers = static_cast<double>(l - 1) + share;
    const double quarterPi = std::numbers::pi / 4;
    // Area of the completed layers' annulus plus the last layer's share of its own ring; a single
    // pass counts as pr².
    if (P > 1)
        w.area = quarterPi * (ring.ID * ring.ID - Dw * Dw + (Dw * Dw - (Dw - 2 * pr) * (Dw - 2 * pr)) * share);
    else
        w.area = quarterPi * (ring.ID * ring.ID - Dw * Dw + pr * pr);
    w.outerDiameter = std::sqrt(ring.OD * ring.OD + 4 * w.area / std::numbers::pi);
    w.height = ring.Hs + 2 * w.area / (std::numbers::pi * ring.OD);
    // Side plus both end faces of the wound part, converted from mm² to cm².
    w.coolingSurface =
        std::numbers::pi * (w.outerDiameter * w.height + w.outerDiameter * w.outerDiameter / 2) / 100.0;
    w.ok = true;
    return w;
}

Heating estimateHeating(double strandLength, double Sw, int m, double Irms, double Pv, double Ve, double A) {
    Heating h;
    // Ve in cm³ times Pv in mW/cm³ gives mW; dividing by 1000 gives W.
    h.coreLoss = Ve * Pv / 1000.0;
    double rise = 0;
    // Five fixed-point passes. Copper at 0.0175 Ω·mm²/m with 0.00428 per °C from 20 °C is taken at
    // 25 °C plus the rise, and the rise follows from the total loss per cooling surface. The first
    // pass uses no rise.
    for (int pass = 0; pass < 5; ++pass) {
        h.resistance = 0.0175 * strandLength * (1 + 0.00428 * (rise + 25 - 20)) / (Sw * m);
        h.copperLoss = h.resistance * Irms * Irms;
        h.totalLoss = h.coreLoss + h.copperLoss;
        rise = std::pow(1000.0 * h.totalLoss / A, 0.833);
    }
    h.temperatureRise = rise;
    return h;
}

}  // namespace suite
