// Tamvelo's calculation on the fixture's power-law ferrite and wire table: the strand rule
// of the desired diameters, and the duty cycle of the IR2153 kind as the magnetising
// current shows it. The whole designs are checked through --calc (headless_modes_test.py).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/fixture_data.h"
#include "support/fixture_materials.h"
#include "tamvelo_calculation.h"

using namespace tamvelo;

namespace {

struct Fixture {
    suite::FerriteMaterial material = testing_support::powerLawFerrite();
    suite::WireTable wires = testing_support::fixtureWireTable();
    PushPullCore core{95.89, 415.48, 89.65, 2200, 95.89 * 89.65 / 1000, 4};
};

}  // namespace

// One bridge-rectified output without stabilisation: RMS current √(2·0.45)·I. A 0.5 mm wire
// (0.19635 mm², below the skin-effect limit at 50 kHz) carrying 1.15 times its cross-section
// at 5 A/mm² takes two strands; 1.08 times, one; 2.3 times (2 and 15 %), three.
TEST(TamveloCalculation, DesiredDiameterStrands) {
    Fixture x;
    const double S = std::numbers::pi * 0.25 * 0.25;
    for (const auto& [ratio, strands] : {std::pair{1.15, "2"}, std::pair{1.08, "1"}, std::pair{2.3, "3"},
                                         std::pair{2.15, "2"}, std::pair{0.5, "1"}}) {
        PushPullFields f;
        f.stab = 0;
        f.outputs[0] = {"10", "", "0,5", 2};
        const double I = ratio * S * 5 / std::sqrt(0.9);
        char power[64];
        std::snprintf(power, sizeof power, "%.12f", 10 * I);
        f.outputs[0].P = power;
        const std::vector<std::string> messages = calculatePushPull(f, x.core, x.material, x.wires);
        EXPECT_EQ(f.out[0].wire, std::string("0.5x") + strands) << ratio;
        EXPECT_EQ(f.outputs[0].d, "0.5");
    }
}

// The magnetising current D·Up_nom/(L1·F)/2 at 100 kHz: D = 0.38 for the IR2153 kind, 0.45
// for the TL494 kind; N1 and L1 do not depend on D.
TEST(TamveloCalculation, DutyCycleOfTheControllerKinds) {
    Fixture x;
    PushPullFields tl, ir;
    tl.F = ir.F = "100";
    tl.stab = ir.stab = 0;
    ir.controller = 1;
    calculatePushPull(tl, x.core, x.material, x.wires);
    calculatePushPull(ir, x.core, x.material, x.wires);
    ASSERT_EQ(tl.N1, ir.N1);
    ASSERT_FALSE(tl.Imag.empty());
    EXPECT_NEAR(std::stod(ir.Imag) / std::stod(tl.Imag), 0.38 / 0.45, 0.002);
}
