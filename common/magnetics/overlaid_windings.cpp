#include "magnetics/overlaid_windings.h"

#include <cmath>
#include <numbers>

namespace suite {

namespace {
constexpr int kHeatingRounds = 5;
}  // namespace

OverlaidWindings layWindingsOverEachOther(const RingGeometry& ring, const std::vector<OverlaidWinding>& windings,
                                          double angularFactor, double radialFactor, int layerLimit) {
    OverlaidWindings result;
    const double quarterPi = std::numbers::pi / 4;
    double hole = ring.ID;
    double turnLength = 2 * ring.Hs + ring.OD - ring.ID;
    for (size_t w = 0; w < windings.size(); ++w) {
        const OverlaidWinding& winding = windings[w];
        const double pr = radialFactor * winding.diz;
        // More layers than kMaxLayers in one hole means a wire far thinner than any wound part
        // uses; such a winding is taken as not fitting rather than walked layer by layer.
        const bool walkable = pr > 0 && std::isfinite(hole) && hole / (2 * pr) <= kMaxLayers;
        // A winding over another sees the same layers as a bare ring whose hole is the hole
        // left for it and whose cross-section has the turn length left for it as perimeter.
        const RingGeometry below{hole + turnLength, hole, 0};
        const LayerCapacities capacities = walkable ? layerCapacities(below, winding.diz, angularFactor, radialFactor, layerLimit)
                                                    : LayerCapacities{};
        const LayerWalk walk = walkable ? walkLayers(capacities, below, winding.diz, winding.passes, winding.strands,
                                                     radialFactor)
                                        : LayerWalk{};
        if (!walk.ok || winding.passes < 1) {
            result.notFitting = static_cast<int>(w);
            break;
        }

        LaidWinding laid;
        laid.startHole = hole;
        laid.startTurnLength = turnLength;
        laid.layers = walk.layers;
        laid.passesPerLayer = walk.passes;
        laid.strandLength = walk.strandLength;
        laid.resistance20 = 0.0175 * walk.strandLength / (winding.Sw * winding.strands);
        result.laid.push_back(laid);

        // The walk's area lies inside the hole this winding started in; the windings below
        // fill the ring between ID and that hole.
        result.area = quarterPi * (ring.ID * ring.ID - hole * hole) + walk.area;
        const size_t lastLayer = walk.passes.size();
        turnLength = capacities.len[lastLayer] + 4 * pr;
        hole -= walk.layers * 2 * pr;
    }
    if (!result.laid.empty()) {
        result.outerDiameter = std::sqrt(ring.OD * ring.OD + 4 * result.area / std::numbers::pi);
        // The windings spread over the hole's circumference, so the height grows by the
        // area over the hole's half perimeter.
        result.height = ring.Hs + 2 * result.area / (std::numbers::pi * ring.ID);
        result.coolingSurface = std::numbers::pi *
                                (result.outerDiameter * result.height + result.outerDiameter * result.outerDiameter / 2) /
                                100.0;
    }
    return result;
}

WindingsHeating estimateHeatingOfWindings(const std::vector<WindingLoad>& windings, double coreLoss,
                                          double coolingSurface, HeatingLaw law) {
    WindingsHeating h;
    h.losses.assign(windings.size(), 0.0);
    double rise = 0;
    for (int round = 0; round < kHeatingRounds; ++round) {
        const double warm = 1 + 0.00428 * (rise + law.ambient - 20);
        h.copperLoss = 0;
        for (size_t i = 0; i < windings.size(); ++i) {
            const WindingLoad& w = windings[i];
            h.losses[i] = w.current * w.current * w.resistance20 * warm;
            h.copperLoss += h.losses[i];
        }
        h.totalLoss = coreLoss + h.copperLoss;
        rise = std::pow(1000.0 * h.totalLoss / coolingSurface, law.exponent);
    }
    h.temperatureRise = rise;
    return h;
}

}  // namespace suite
