#pragma once
// A winding laid into a ring core layer by layer: how many wire passes each layer holds,
// how a number of passes spreads over the layers, the wire length, the window the winding
// fills, the size of the wound part and its temperature rise.

#include <vector>

namespace suite {

struct RingGeometry {
    double OD = 0, ID = 0, Hs = 0;  // mm; Hs is the height of the wound body
};

// More layers than any wound part has. Past it the layers are not listed: a hole that deep
// for its wire (a thread in a hole of metres) is out of range, not a design.
constexpr int kMaxLayers = 100000;

struct LayerCapacities {
    std::vector<int> cap;     // cap[l] for layers l = 1.., cap[0] unused; ends with a layer of 0
    std::vector<double> len;  // mean turn length of layer l, mm; len[0] is the bare core's
    long long total = 0;      // passes that fit in the layers listed
    // False when the listing stopped at a bound (more than kMaxLayers layers, or a layer
    // that would hold more than kMaxCount passes): the hole holds more than `total`, and a
    // winding that needs more is out of range rather than "does not fit".
    bool complete = true;
};

// Layers of a wire of insulated diameter `diz` with the angular and radial pitch factors.
// `layerLimit` below 0 leaves the count of layers to the hole; otherwise there are at most
// min(layerLimit, whole part of ID / (2 × pr)) layers (Zentora's rule: a last layer of one
// pass that only half fits the hole's depth is not wound).
LayerCapacities layerCapacities(const RingGeometry& ring, double diz, double angularFactor = 1.15,
                                double radialFactor = 1.15, int layerLimit = -1);

struct LayerWalk {
    bool ok = false;                // false when P does not fit the layers listed or m < 1
    double layers = 0;              // fractional count
    std::vector<long long> passes;  // passes of each layer, from layer 1
    double strandLength = 0;        // m, one of the parallel wires
    double area = 0;                // occupied window area, mm²
    double outerDiameter = 0, height = 0;  // of the wound part, mm
    double coolingSurface = 0;      // cm²
};

// Lays P passes (m strands) into the layers. P above the total capacity, a negative P or
// m < 1 give a walk that is not ok and holds nothing else.
LayerWalk walkLayers(const LayerCapacities& layers, const RingGeometry& ring, double diz, long long P, int m,
                     double radialFactor = 1.15);

struct Heating {
    double resistance = 0;  // Ohm, warm
    double coreLoss = 0, copperLoss = 0, totalLoss = 0;  // W
    double temperatureRise = 0;  // °C
};

// Pv in mW/cm³, Ve in cm³, Sw the bare cross-section of one strand in mm².
Heating estimateHeating(double strandLength, double Sw, int m, double Irms, double Pv, double Ve, double coolingSurface);

}  // namespace suite
