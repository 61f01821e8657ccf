// Windings laid one over another on a ring, against numbers worked out by hand (layer by
// layer, radial pitch 1.05 × diz, angular pitch 1.15 × diz).
#include "magnetics/overlaid_windings.h"

#include <gtest/gtest.h>

using namespace suite;

namespace {
// A ring of 20/10 mm, 5 mm high: the bare cross-section's perimeter is 20 mm.
const RingGeometry kRing{20, 10, 5};
}  // namespace

TEST(OverlaidWindings, EachWindingStartsWhereTheOneBelowEnded) {
    // A: 30 passes of 1 mm (insulated) wire. Layer 1 of the 10 mm hole takes
    //    trunc(π / asin(1.15 / 8.85)) = 24 passes at 20 + 4.2 = 24.2 mm a turn, layer 2
    //    (hole 7.9 mm) 18 at 26.3 mm; 6 passes lie there: 1 + 6/18 layers,
    //    (24 × 24.2 + 6 × 26.3) mm of wire.
    // B: 20 passes of 0.5 mm wire in the hole 10 − 1.3333 × 2.1 = 7.2 mm, starting from the
    //    turn 26.3 + 4 × 1.05 = 30.5 mm: its first layer takes trunc(π / asin(0.575 / 6.625))
    //    = 36 passes at 30.5 + 4 × 0.525 = 32.6 mm.
    const OverlaidWindings w = layWindingsOverEachOther(kRing, {{1.0, 0.6, 30, 1}, {0.5, 0.15, 20, 2}}, 1.15, 1.05);
    ASSERT_EQ(w.notFitting, -1);
    ASSERT_EQ(w.laid.size(), 2u);
    EXPECT_DOUBLE_EQ(w.laid[0].startHole, 10);
    EXPECT_DOUBLE_EQ(w.laid[0].startTurnLength, 20);
    EXPECT_NEAR(w.laid[0].layers, 4.0 / 3, 1e-12);
    EXPECT_EQ(w.laid[0].passesPerLayer, (std::vector<long long>{24, 6}));
    EXPECT_NEAR(w.laid[0].strandLength, 0.7386, 1e-12);
    EXPECT_NEAR(w.laid[0].resistance20, 0.0175 * 0.7386 / 0.6, 1e-12);

    EXPECT_NEAR(w.laid[1].startHole, 7.2, 1e-12);
    EXPECT_NEAR(w.laid[1].startTurnLength, 30.5, 1e-12);
    EXPECT_NEAR(w.laid[1].layers, 20.0 / 36, 1e-12);
    EXPECT_EQ(w.laid[1].passesPerLayer, (std::vector<long long>{20}));
    EXPECT_NEAR(w.laid[1].strandLength, 20 * 32.6 / 2 / 1000, 1e-12);  // one of the two strands

    // Both windings together: the ring between 10 and 7.2 mm and 20/36 of the next
    // 0.525 mm layer; the height grows by the area over half the hole's perimeter.
    EXPECT_NEAR(w.area, 43.941063746678736, 1e-9);
    EXPECT_NEAR(w.outerDiameter, 21.352927199800966, 1e-9);
    EXPECT_NEAR(w.height, 7.797375, 1e-9);
    EXPECT_NEAR(w.coolingSurface, 12.392657213819069, 1e-9);
}

TEST(OverlaidWindings, StopsAtTheFirstWindingThatDoesNotFit) {
    // The 1 mm wire's hole takes 61 passes in all (24, 18, 12, 6 and 1).
    const OverlaidWindings all = layWindingsOverEachOther(kRing, {{1.0, 0.6, 61, 1}}, 1.15, 1.05);
    EXPECT_EQ(all.notFitting, -1);
    EXPECT_EQ(all.laid[0].passesPerLayer, (std::vector<long long>{24, 18, 12, 6, 1}));

    const OverlaidWindings over = layWindingsOverEachOther(kRing, {{1.0, 0.6, 62, 1}}, 1.15, 1.05);
    EXPECT_EQ(over.notFitting, 0);
    EXPECT_TRUE(over.laid.empty());
    EXPECT_EQ(over.coolingSurface, 0);

    // The second winding fits, the third finds the hole nearly closed.
    const OverlaidWindings third =
        layWindingsOverEachOther(kRing, {{1.0, 0.6, 50, 1}, {0.5, 0.15, 10, 1}, {1.0, 0.6, 40, 1}}, 1.15, 1.05);
    EXPECT_EQ(third.notFitting, 2);
    EXPECT_EQ(third.laid.size(), 2u);
    EXPECT_GT(third.coolingSurface, 0);

    // A wire without thickness or without passes is never laid, and no hole is walked
    // layer by layer beyond reason.
    EXPECT_EQ(layWindingsOverEachOther(kRing, {{0.0, 0.6, 1, 1}}, 1.15, 1.05).notFitting, 0);
    EXPECT_EQ(layWindingsOverEachOther(kRing, {{1.0, 0.6, 0, 1}}, 1.15, 1.05).notFitting, 0);
    EXPECT_EQ(layWindingsOverEachOther({2000, 1000, 5}, {{1e-6, 1e-12, 1, 1}}, 1.15, 1.05).notFitting, 0);
}

TEST(OverlaidWindings, HeatingSumsTheCopperLossOfEveryWinding) {
    // 0.1 Ohm at 2 A and 0.2 Ohm at 1 A, 0.5 W in the core, 50 cm² to cool: five rounds
    // of warming the copper to 25 °C plus the rise.
    const WindingsHeating h = estimateHeatingOfWindings({{0.1, 2}, {0.2, 1}}, 0.5, 50);
    EXPECT_NEAR(h.copperLoss, 0.6477711017449947, 1e-12);
    EXPECT_NEAR(h.totalLoss, 1.1477711017449947, 1e-12);
    EXPECT_NEAR(h.temperatureRise, 13.602459441126298, 1e-9);

    const WindingsHeating cold = estimateHeatingOfWindings({{0.1, 0}}, 0, 50);
    EXPECT_EQ(cold.temperatureRise, 0);
}

TEST(OverlaidWindings, HeatingInItsOwnSurroundings) {
    // The same windings at 40 °C ambient and the rise's exponent 0.9 (Zentora's law), worked
    // out round by round: the copper is warmed to 40 °C plus the rise of the round before.
    const WindingsHeating h = estimateHeatingOfWindings({{0.1, 2}, {0.2, 1}}, 0.5, 50, {40, 0.9});
    EXPECT_NEAR(h.copperLoss, 0.6960804141984958, 1e-12);
    EXPECT_NEAR(h.totalLoss, 1.1960804141984958, 1e-12);
    EXPECT_NEAR(h.temperatureRise, 17.414513130056065, 1e-9);
    ASSERT_EQ(h.losses.size(), 2u);
    EXPECT_NEAR(h.losses[0], 0.4640536094656638, 1e-12);
    EXPECT_NEAR(h.losses[1], 0.2320268047328319, 1e-12);
}

TEST(OverlaidWindings, ALayerLimitLeavesTheShallowLastLayer) {
    // In the 10 mm hole a 1 mm wire has five layers (24, 18, 12, 6 and one pass in the
    // 1.6 mm left); at most ⌊10 / (2 × 1.05)⌋ = 4 of them are wound under a layer limit.
    EXPECT_EQ(layWindingsOverEachOther(kRing, {{1.0, 0.6, 61, 1}}, 1.15, 1.05).notFitting, -1);
    EXPECT_EQ(layWindingsOverEachOther(kRing, {{1.0, 0.6, 61, 1}}, 1.15, 1.05, 99).notFitting, 0);
    const OverlaidWindings four = layWindingsOverEachOther(kRing, {{1.0, 0.6, 60, 1}}, 1.15, 1.05, 99);
    ASSERT_EQ(four.notFitting, -1);
    EXPECT_EQ(four.laid[0].passesPerLayer, (std::vector<long long>{24, 18, 12, 6}));
    EXPECT_EQ(layWindingsOverEachOther(kRing, {{1.0, 0.6, 43, 1}}, 1.15, 1.05, 2).notFitting, 0);
    EXPECT_EQ(layWindingsOverEachOther(kRing, {{1.0, 0.6, 42, 1}}, 1.15, 1.05, 2).notFitting, -1);
}
