/*
 * Checks the ring-core winding helpers against hand-worked numbers and against hostile geometry.
 * layerCapacities turns a ring's dimensions and a wire diameter into a pass count per layer (cap)
 * and a length per pass (len), both ending in a zero entry, with their total and a complete flag.
 * walkLayers fills those layers in order for a pass count and a divisor, giving passes per layer,
 * fractional layers, strand length and area, or ok set false. estimateHeating is compared with a
 * reference loop that feeds the temperature rise back into the resistance.
 */
#include "magnetics/ring_winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

using namespace suite;

TEST(RingWinding, LayerCapacities) {
    // diz = 1 mm: pa = pr = 1.15 mm in a 14.7 mm hole.
    const RingGeometry ring{26.9, 14.7, 11.2};
    // Layer 0 is the bare core: 2 × 11.2 + (26.9 − 14.7) = 34.6 mm round its section.
    LayerCapacities c = layerCapacities(ring, 1.0);
    // This is the asin argument for layer 1, 1.15 / (14.7 − 1.15); π / asin(0.0849) ≈ 36.96,
    // floored to the 36 checked below.
    EXPECT_NEAR(1.15 / 13.55, 0.0849, 1e-4);
    EXPECT_EQ(c.cap[1], 36);
    // Layer 1 takes 2 × 1.15 off the hole: 1.15 / 11.25 gives π / 0.1024 ≈ 30.7, so about 30
    // passes.
    EXPECT_EQ(c.cap[2], static_cast<int>(std::numbers::pi / std::asin(1.15 / (12.4 - 1.15))));  // from a 12.4 mm hole
    EXPECT_DOUBLE_EQ(c.len[0], 2 * 11.2 + 26.9 - 14.7);
    EXPECT_DOUBLE_EQ(c.len[1], c.len[0] + 4 * 1.15);
    EXPECT_DOUBLE_EQ(c.len[2], c.len[1] + 2 * 1.15);
    // The list ends with an empty layer where the hole is used up.
    EXPECT_EQ(c.cap.back(), 0);
    long long sum = 0;
    for (int cap : c.cap) sum += cap;
    EXPECT_EQ(c.total, sum);
}

TEST(RingWinding, ANarrowHoleHoldsOnePass) {
    const RingGeometry ring{10, 3, 4};
    // A 3 mm hole leaves room for a single pass of this wire.
    LayerCapacities c = layerCapacities(ring, 1.5);  // pa = pr = 1.725 mm
    EXPECT_EQ(c.total, 1);
    EXPECT_EQ(c.cap[1], 1);
    // The one-pass layer adds 2 × pa to the path rather than the 4 × pa of a full layer.
    EXPECT_DOUBLE_EQ(c.len[1], c.len[0] + 2 * 1.725);
    LayerWalk w = walkLayers(c, ring, 1.5, 1, 1);
    // The area is that of one circle of diameter pa.
    EXPECT_DOUBLE_EQ(w.area, std::numbers::pi / 4 * 1.725 * 1.725);
}

TEST(RingWinding, WalkFillsLayersInOrder) {
    const RingGeometry ring{26.9, 14.7, 11.2};
    LayerCapacities c = layerCapacities(ring, 1.0);
    // Exactly the 36 passes of layer 1 give one whole layer; the length is in metres, hence the
    // division by 1000.
    LayerWalk full = walkLayers(c, ring, 1.0, 36, 1);
    EXPECT_DOUBLE_EQ(full.layers, 1.0);
    EXPECT_EQ(full.passes, std::vector<long long>{36});
    EXPECT_DOUBLE_EQ(full.strandLength, 36 * c.len[1] / 1000);

    LayerWalk more = walkLayers(c, ring, 1.0, 40, 2);
    EXPECT_EQ(more.passes, (std::vector<long long>{36, 4}));
    // Four passes into layer 2 count as 4 / cap[2] of a layer.
    EXPECT_DOUBLE_EQ(more.layers, 1.0 + 4.0 / c.cap[2]);
    // The last argument divides the summed length: two here halves it.
    EXPECT_DOUBLE_EQ(more.strandLength, (36 * c.len[1] + 4 * c.len[2]) / 2 / 1000);
}

TEST(RingWinding, ThinWireInALargeHoleHasRoomForEveryLayer) {
    const RingGeometry ring{165, 102, 25};
    LayerCapacities c = layerCapacities(ring, 0.05);
    // 102 / 0.115 ≈ 887 layers must fit before the hole closes.
    EXPECT_GT(c.cap.size(), 102 / (2 * 1.15 * 0.05));
    LayerWalk w = walkLayers(c, ring, 0.05, c.total, 1);
    EXPECT_GT(w.layers, 800);
}

TEST(RingWinding, Heating) {
    // No current and no core loss leave nothing to heat the winding.
    Heating none = estimateHeating(1.0, 1.0, 1, 0, 0, 1, 10);
    EXPECT_EQ(none.temperatureRise, 0.0);
    // Five passes: R and the copper loss use the rise of the fourth pass.
    const double length = 2, Sw = 0.5, I = 3, Pv = 100, Ve = 5, A = 20;
    double rise = 0, R = 0, Pcu = 0, total = 0;
    for (int pass = 0; pass < 5; ++pass) {
        // Copper at 0.0175 with 0.00428 per degree, taken at rise + 5 degrees.
        R = 0.0175 * length * (1 + 0.00428 * (rise + 5)) / Sw;
        Pcu = R * I * I;
        total = Ve * Pv / 1000 + Pcu;
        rise = std::pow(1000 * total / A, 0.833);
    }
    Heating h = estimateHeating(length, Sw, 1, I, Pv, Ve, A);
    EXPECT_DOUBLE_EQ(h.resistance, R);
    // Ve × Pv / 1000 = 5 × 100 / 1000.
    EXPECT_DOUBLE_EQ(h.coreLoss, 0.5);
    EXPECT_DOUBLE_EQ(h.copperLoss, Pcu);
    EXPECT_DOUBLE_EQ(h.totalLoss, total);
    EXPECT_DOUBLE_EQ(h.temperatureRise, rise);
}

TEST(RingWinding, AHoleHugeForItsWireStopsAtTheLayerBound) {
    // A 1 µm thread in a 100 mm hole: layer 1 holds ⌊π / asin(1.15e-6 / (100 − 1.15e-6))⌋ =
    // 273181966 passes, and the hole would take some 43 million layers.
    const RingGeometry ring{200, 100, 50};
    const LayerCapacities c = layerCapacities(ring, 1e-6);
    EXPECT_FALSE(c.complete);
    EXPECT_EQ(c.cap[1], 273181966);
    // The list is cut at kMaxLayers, plus layer 0 and the closing zero.
    ASSERT_EQ(c.cap.size(), static_cast<size_t>(kMaxLayers) + 2);
    EXPECT_EQ(c.len.size(), c.cap.size());
    EXPECT_EQ(c.cap.back(), 0);
    long long sum = 0;
    for (int cap : c.cap) sum += cap;
    EXPECT_EQ(c.total, sum);
    // The layers listed are walked as usual.
    const LayerWalk w = walkLayers(c, ring, 1e-6, 273181966 + 5, 1);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.passes, (std::vector<long long>{273181966, 5}));
}

TEST(RingWinding, ALayerOfMorePassesThanAnyCountIsNotListed) {
    // A catalogue record of OD 2e300: the first layer would hold some 1e300 passes.
    const RingGeometry ring{2e300, 1e300, 10};
    // A first layer too large for an int leaves no layer listed, so even one pass cannot be
    // walked.
    const LayerCapacities c = layerCapacities(ring, 1.0);
    EXPECT_FALSE(c.complete);
    EXPECT_EQ(c.total, 0);
    EXPECT_EQ(c.cap, (std::vector<int>{0, 0}));
    EXPECT_FALSE(walkLayers(c, ring, 1.0, 1, 1).ok);
}

TEST(RingWinding, EveryGeometryEndsWithinTheBounds) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        RingGeometry ring;
        double diz;
    } cases[] = {
        {{inf, inf, 1}, 1},        {{nan, nan, nan}, 1}, {{10, 5, 4}, 0},          {{10, 5, 4}, -1},
        {{10, 5, 4}, nan},         {{10, 5, 4}, inf},    {{10, 5, 4}, 1e-300},     {{10, 5, 4}, tiny},
        {{1e308, 1e308, 1e308}, 1e-308}, {{-10, -5, 4}, 1}, {{10, 1e-300, 4}, 1}, {{1000, 999, 10}, 0.001},
    };
    // Infinite, NaN, zero, negative and denormal inputs must all still give a bounded list of
    // non-negative counts that sum to total.
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.ring.OD << " " << k.ring.ID << " " << k.diz);
        const LayerCapacities c = layerCapacities(k.ring, k.diz);
        ASSERT_LE(c.cap.size(), static_cast<size_t>(kMaxLayers) + 2);
        ASSERT_EQ(c.len.size(), c.cap.size());
        EXPECT_EQ(c.cap.back(), 0);
        long long sum = 0;
        for (int cap : c.cap) {
            EXPECT_GE(cap, 0);
            sum += cap;
        }
        EXPECT_EQ(c.total, sum);
    }
}

TEST(RingWinding, AWalkTakesOnlyWhatTheLayersHold) {
    const RingGeometry ring{26.9, 14.7, 11.2};
    const LayerCapacities c = layerCapacities(ring, 1.0);
    EXPECT_TRUE(c.complete);
    EXPECT_TRUE(walkLayers(c, ring, 1.0, c.total, 1).ok);
    // Zero passes is a valid, empty walk.
    EXPECT_TRUE(walkLayers(c, ring, 1.0, 0, 1).ok);
    // One pass too many, a negative count, or a zero or negative divisor is refused with no passes
    // listed.
    for (const auto& [P, m] : {std::pair<long long, int>{c.total + 1, 1}, {-1, 1}, {10, 0}, {10, -3}}) {
        const LayerWalk w = walkLayers(c, ring, 1.0, P, m);
        EXPECT_FALSE(w.ok) << P << " " << m;
        EXPECT_TRUE(w.passes.empty());
    }
}
