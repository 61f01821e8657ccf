#pragma once
// Several windings on one ring, each laid over the one before: a winding starts in the hole
// and with the turn length that the winding below it left, fills its layers as a single
// winding does (ring_winding.h), and hands on a smaller hole and a longer turn. The wound
// part's size and cooling surface follow the area all windings take together; the heating
// estimate sums the copper loss of every winding.

#include <vector>

#include "magnetics/ring_winding.h"

namespace suite {

// One winding to lay: its wire and how many passes it puts through the hole.
struct OverlaidWinding {
    double diz = 0;        // diameter over the insulation, mm
    double Sw = 0;         // bare cross-section of one strand, mm²
    long long passes = 0;  // turns × strands (both windings of a pair counted)
    int strands = 1;
};

// What one laid winding came to.
struct LaidWinding {
    double startHole = 0, startTurnLength = 0;  // mm: what the winding below left
    double layers = 0;                          // fractional count
    std::vector<long long> passesPerLayer;
    double strandLength = 0;  // m, one of the parallel strands
    double resistance20 = 0;  // Ohm at 20 °C, the strands in parallel
};

struct OverlaidWindings {
    std::vector<LaidWinding> laid;  // in the order given, up to the first that does not fit
    int notFitting = -1;            // index of the winding that does not fit; -1 when all fit
    // The wound part after the last laid winding.
    double area = 0;                       // window area all laid windings take, mm²
    double outerDiameter = 0, height = 0;  // mm
    double coolingSurface = 0;             // cm²
};

// Lays the windings in order, the first one on the bare ring (hole ID, turn length
// 2 × Hs + OD − ID). pr = radialFactor × diz is the thickness of a layer and
// pa = angularFactor × diz the room of one pass along the hole. The next winding starts in
// the hole less the fractional layer count × 2 × pr, with the turn of this winding's last
// layer plus 4 × pr. The laying stops at a winding whose passes exceed the capacity of
// the hole left for it. `layerLimit` bounds each winding's layers as layerCapacities does.
OverlaidWindings layWindingsOverEachOther(const RingGeometry& ring, const std::vector<OverlaidWinding>& windings,
                                          double angularFactor, double radialFactor, int layerLimit = -1);

// One winding's share of the heating: its resistance at 20 °C and its current.
struct WindingLoad {
    double resistance20 = 0;  // Ohm
    double current = 0;       // A
};

struct WindingsHeating {
    double copperLoss = 0, totalLoss = 0;  // W
    double temperatureRise = 0;            // °C
    std::vector<double> losses;            // W, each winding's share of the copper loss, in order
};

// The surroundings the heating is estimated in: the ambient temperature (°C) the rise adds
// to, and the exponent of the rise over the loss per cooling surface.
struct HeatingLaw {
    double ambient = 25;
    double exponent = 0.833;
};

// Five rounds from a rise of 0: every resistance warmed to the ambient temperature plus the
// rise, the copper loss Σ I² × R, the total with the core loss (W), and the rise
// (1000 × total / A)^exponent over the cooling surface A in cm².
WindingsHeating estimateHeatingOfWindings(const std::vector<WindingLoad>& windings, double coreLoss,
                                          double coolingSurface, HeatingLaw law = {});

}  // namespace suite
