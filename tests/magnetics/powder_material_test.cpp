#include "magnetics/powder_material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/temp_folder.h"

using namespace suite;

namespace {
PowderMaterial material(const std::string& text, const std::string& name = "test") {
    PowderMaterial m;
    m.name = name;
    m.loadText(text);
    return m;
}
const std::string kThreePoints = "mu_0 = 125\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 1000\r\nmu_H1 = 0.9\r\nH2 = 10000\r\nmu_H2 = 0.5\r\n";
}  // namespace

TEST(PowderMaterial, RollOffIsAPowerLawBetweenPoints) {
    PermeabilityTables t(material(kThreePoints));
    for (int k = 1; k <= 9; ++k) EXPECT_DOUBLE_EQ(t.r()[k], 1.0) << k;  // flat up to the second point
    const double a = std::log(0.5 / 0.9) / std::log(10.0);
    EXPECT_NEAR(a, -0.255, 0.001);
    EXPECT_NEAR(t.rollOff(5000), 0.9 * std::pow(5.0, a), 1e-12);
    EXPECT_NEAR(t.rollOff(5000), 0.597, 0.001);
    EXPECT_DOUBLE_EQ(t.r()[100], 0.5);  // the tables stop at the last point
    EXPECT_EQ(t.r()[101], 0.0);
    EXPECT_DOUBLE_EQ(t.limit(), 10000);
    // At exactly the last point only filled entries are read.
    EXPECT_DOUBLE_EQ(t.rollOff(10000), 0.5);
    EXPECT_GT(t.fluxDensity(10000), t.fluxDensity(9999));
}

TEST(PowderMaterial, FluxDensityIsTheIntegralOfThePermeability) {
    PermeabilityTables t(material("mu_0 = 125\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 50000\r\nmu_H1 = 1\r\n"));
    EXPECT_NEAR(t.fluxDensity(1000), 125 * 4e-7 * std::numbers::pi * 1000, 1e-12);  // about 0.157 T
    EXPECT_NEAR(t.fluxDensity(1050), 125 * 4e-7 * std::numbers::pi * 1050, 1e-12);  // interpolated
}

TEST(PowderMaterial, LoadingRules) {
    PowderMaterial m = material(kThreePoints);
    EXPECT_EQ(m.H.size(), 3u);
    EXPECT_DOUBLE_EQ(m.mui, 125);
    // Without mu_0 the points are taken and the permeability stays.
    EXPECT_FALSE(m.loadText("H0 = 0\r\nmu_H0 = 1\r\nk0 = 2,5\r\n"));
    EXPECT_EQ(m.H.size(), 1u);
    EXPECT_DOUBLE_EQ(m.mui, 125);
    EXPECT_DOUBLE_EQ(m.k[0], 2.5);
    // Points that fall in field or have no permeability end the curve.
    EXPECT_EQ(material("mu_0 = 1\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 0\r\nmu_H1 = 1\r\n").H.size(), 1u);
    EXPECT_EQ(material("mu_0 = 1\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 10\r\n").H.size(), 1u);
    // Without point 0 there is no curve: every field is too large.
    PowderMaterial none = material("mu_0 = 60\r\n");
    EXPECT_LT(PermeabilityTables(none).limit(), 0);
    // A file that cannot be read changes nothing.
    testing_support::TempFolder dir;
    EXPECT_FALSE(m.load(dir.str() + "/", "missing"));
    EXPECT_EQ(m.H.size(), 1u);
    EXPECT_EQ(m.name, "test");
}

TEST(PowderMaterial, NoMoreThan51Points) {
    std::string text = "mu_0 = 10\r\n";
    for (int i = 0; i < 60; ++i)
        text += "H" + std::to_string(i) + " = " + std::to_string(i * 100) + "\r\nmu_H" + std::to_string(i) + " = 1\r\n";
    EXPECT_EQ(material(text).H.size(), 51u);
}

TEST(PowderMaterial, LossDensityFormulas) {
    // Power law: k0 × B^k1 × F^k2.
    PowderMaterial koolMu = material("mu_0 = 125\r\nk0 = 100\r\nk1 = 2\r\nk2 = 1.5\r\n", "125u Kool Mu Magnetics");
    EXPECT_NEAR(powderLossDensity(0.1, 100, koolMu), 100 * 0.01 * 1000, 1e-9);
    // Four coefficients when the name holds MicroMetals: f in Hz in the first term, F in kHz in the last.
    PowderMaterial iron =
        material("mu_0 = 75\r\nk0 = 1e9\r\nk1 = 3e8\r\nk2 = 2e6\r\nk3 = 0.001\r\n", "-26 MicroMetals Yellow-White");
    const double B = 0.05, F = 50, f = 50000;
    const double expected = f / (1e9 / std::pow(B, 3) + 3e8 / std::pow(B, 2.3) + 2e6 / std::pow(B, 1.65)) +
                            0.001 * F * F * B * B;
    EXPECT_NEAR(powderLossDensity(B, F, iron), expected, 1e-12);
    EXPECT_EQ(powderLossDensity(0, F, iron), 0.0);
    PowderMaterial lower = iron;
    lower.name = "-26 micrometals";  // the check is case-sensitive
    EXPECT_NE(powderLossDensity(B, F, lower), powderLossDensity(B, F, iron));
}
