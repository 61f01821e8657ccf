#include "magnetics/ring_winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace suite;

TEST(RingWinding, LayerCapacities) {
    // diz = 1 mm: pa = pr = 1.15 mm in a 14.7 mm hole.
    const RingGeometry ring{26.9, 14.7, 11.2};
    LayerCapacities c = layerCapacities(ring, 1.0);
    EXPECT_NEAR(1.15 / 13.55, 0.0849, 1e-4);
    EXPECT_EQ(c.cap[1], 36);
    EXPECT_EQ(c.cap[2], static_cast<int>(std::numbers::pi / std::asin(1.15 / (12.4 - 1.15))));  // from a 12.4 mm hole
    EXPECT_DOUBLE_EQ(c.len[0], 2 * 11.2 + 26.9 - 14.7);
    EXPECT_DOUBLE_EQ(c.len[1], c.len[0] + 4 * 1.15);
    EXPECT_DOUBLE_EQ(c.len[2], c.len[1] + 2 * 1.15);
    EXPECT_EQ(c.cap.back(), 0);
    long long sum = 0;
    for (int cap : c.cap) sum += cap;
    EXPECT_EQ(c.total, sum);
}

TEST(RingWinding, ANarrowHoleHoldsOnePass) {
    const RingGeometry ring{10, 3, 4};
    LayerCapacities c = layerCapacities(ring, 1.5);  // pa = pr = 1.725 mm
    EXPECT_EQ(c.total, 1);
    EXPECT_EQ(c.cap[1], 1);
    EXPECT_DOUBLE_EQ(c.len[1], c.len[0] + 2 * 1.725);
    LayerWalk w = walkLayers(c, ring, 1.5, 1, 1);
    EXPECT_DOUBLE_EQ(w.area, std::numbers::pi / 4 * 1.725 * 1.725);
}

TEST(RingWinding, WalkFillsLayersInOrder) {
    const RingGeometry ring{26.9, 14.7, 11.2};
    LayerCapacities c = layerCapacities(ring, 1.0);
    LayerWalk full = walkLayers(c, ring, 1.0, 36, 1);
    EXPECT_DOUBLE_EQ(full.layers, 1.0);
    EXPECT_EQ(full.passes, std::vector<long long>{36});
    EXPECT_DOUBLE_EQ(full.strandLength, 36 * c.len[1] / 1000);

    LayerWalk more = walkLayers(c, ring, 1.0, 40, 2);
    EXPECT_EQ(more.passes, (std::vector<long long>{36, 4}));
    EXPECT_DOUBLE_EQ(more.layers, 1.0 + 4.0 / c.cap[2]);
    EXPECT_DOUBLE_EQ(more.strandLength, (36 * c.len[1] + 4 * c.len[2]) / 2 / 1000);
}

TEST(RingWinding, ThinWireInALargeHoleHasRoomForEveryLayer) {
    const RingGeometry ring{165, 102, 25};
    LayerCapacities c = layerCapacities(ring, 0.05);
    EXPECT_GT(c.cap.size(), 102 / (2 * 1.15 * 0.05));
    LayerWalk w = walkLayers(c, ring, 0.05, c.total, 1);
    EXPECT_GT(w.layers, 800);
}

TEST(RingWinding, Heating) {
    Heating none = estimateHeating(1.0, 1.0, 1, 0, 0, 1, 10);
    EXPECT_EQ(none.temperatureRise, 0.0);
    // Five passes: R and the copper loss use the rise of the fourth pass.
    const double length = 2, Sw = 0.5, I = 3, Pv = 100, Ve = 5, A = 20;
    double rise = 0, R = 0, Pcu = 0, total = 0;
    for (int pass = 0; pass < 5; ++pass) {
        R = 0.0175 * length * (1 + 0.00428 * (rise + 5)) / Sw;
        Pcu = R * I * I;
        total = Ve * Pv / 1000 + Pcu;
        rise = std::pow(1000 * total / A, 0.833);
    }
    Heating h = estimateHeating(length, Sw, 1, I, Pv, Ve, A);
    EXPECT_DOUBLE_EQ(h.resistance, R);
    EXPECT_DOUBLE_EQ(h.coreLoss, 0.5);
    EXPECT_DOUBLE_EQ(h.copperLoss, Pcu);
    EXPECT_DOUBLE_EQ(h.totalLoss, total);
    EXPECT_DOUBLE_EQ(h.temperatureRise, rise);
}
