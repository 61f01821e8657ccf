#include "magnetics/powder_material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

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

TEST(PowderMaterial, AFileWithAnImpossibleValueIsNotLoaded) {
    const std::string loss = "k0 = 80\r\nk1 = 2\r\nk2 = 1.4\r\n";
    // The maker's Micrometals factors for B in gauss: real, far from the power law's.
    const std::string micrometals = "k0 = 1e9\r\nk1 = 1.1e8\r\nk2 = 1.9e6\r\nk3 = 1.9e-13\r\n";
    const struct {
        const char* name;
        std::string text;
        const char* told;  // "" for a file that loads
    } files[] = {
        {"Kool Mu", kThreePoints + loss, ""},
        {"MicroMetals", kThreePoints + micrometals, ""},
        {"Kool Mu", "mu_0 = 1e300\r\nH0 = 0\r\nmu_H0 = 1\r\n" + loss, ": mu_0 = 1e+300, а должно быть от 1 до 1000000."},
        {"Kool Mu", "mu_0 = 60\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 1e300\r\nmu_H1 = 0.5\r\n" + loss, ": H1 = 1e+300"},
        {"Kool Mu", "mu_0 = 60\r\nH0 = 0\r\nmu_H0 = -1\r\n" + loss, ": mu_H0 = -1, а должно быть 0 или от 0.0001 до 10."},
        // A power law's exponents cannot be a Micrometals factor.
        {"Kool Mu", kThreePoints + micrometals, ": k1 = 110000000, а должно быть от 0.5 до 5."},
        {"MicroMetals", kThreePoints + "k0 = 1e300\r\n", ": k0 = 1e+300, а должно быть 0 или от 1e-20 до 1e+14."},
    };
    testing_support::TempFolder dir;
    const std::string folder = dir.str() + "/";
    dir.writeUtf16("60u Good.txt", kThreePoints + loss);
    for (const auto& f : files) {
        SCOPED_TRACE(f.text);
        const std::string name = std::string("Test ") + f.name;
        dir.writeUtf16(name + ".txt", f.text);
        PowderMaterial m;
        ASSERT_TRUE(m.load(folder, "60u Good"));
        const MaterialLoad read = m.load(folder, name);
        if (*f.told == '\0') {
            EXPECT_TRUE(read);
            EXPECT_EQ(read.refusal, "");
            EXPECT_EQ(m.name, name);
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(read.refusal.rfind("В файле \"" + folder + name + ".txt\" неверное значение" + f.told, 0), 0u)
            << read.refusal;
        EXPECT_EQ(read.refusal.substr(read.refusal.rfind('\n') + 1), "Материал \"" + name + "\" не загружен.");
        // The material loaded before stays whole.
        EXPECT_EQ(m.name, "60u Good");
        EXPECT_EQ(m.H, (std::vector<double>{0, 1000, 10000}));
        EXPECT_DOUBLE_EQ(m.mui, 125);
        EXPECT_DOUBLE_EQ(m.k[0], 80);
    }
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

TEST(PowderMaterial, PowerLawHoldsBetweenFractionsFarApart) {
    // From 1e-300 at 1000 A/m to 1e300 at 10000 A/m the curve is r = 10^(−300 + 600·log10(H/1000)).
    PermeabilityTables t(material("mu_0 = 125\r\nH0 = 0\r\nmu_H0 = 1e-300\r\nH1 = 1000\r\nmu_H1 = 1e-300\r\n"
                                  "H2 = 10000\r\nmu_H2 = 1e300\r\n"));
    EXPECT_NEAR(t.r()[50] / 2.4099198651030054e+119, 1.0, 1e-9);  // 5000 A/m
    EXPECT_NEAR(t.r()[20] / 4.149515568881056e-120, 1.0, 1e-9);   // 2000 A/m
    EXPECT_DOUBLE_EQ(t.r()[100], 1e300);
}

TEST(PowderMaterial, TablesStayFiniteForAbsurdFiles) {
    const char* const files[] = {
        // An initial permeability whose flux density passes the largest double.
        "mu_0 = 1e308\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 80000\r\nmu_H1 = 1\r\n",
        "mu_0 = 1e308\r\nH0 = 0\r\nmu_H0 = 1e308\r\nH1 = 80000\r\nmu_H1 = 1e308\r\n",
        "mu_0 = 125\r\nH0 = 0\r\nmu_H0 = 1e-300\r\nH1 = 1000\r\nmu_H1 = 1e-300\r\nH2 = 10000\r\nmu_H2 = 1e300\r\n",
        // A point below the smallest normal double: the ratios of the fields overflow.
        "mu_0 = 125\r\nH0 = 1e-320\r\nmu_H0 = 1\r\nH1 = 1000\r\nmu_H1 = 0.5\r\nH2 = 80000\r\nmu_H2 = 1e-300\r\n",
        "mu_0 = -5\r\nH0 = 0\r\nmu_H0 = 1\r\nH1 = 1e308\r\nmu_H1 = 0.1\r\n",
        "mu_0 = 5e-324\r\nH0 = 0\r\nmu_H0 = 5e-324\r\nH1 = 5e-324\r\nmu_H1 = 1e308\r\n",
        "mu_0 = 1e999\r\nH0 = 0\r\nmu_H0 = 1e999\r\nH1 = 1e999\r\nmu_H1 = 1e-999\r\nH2 = 2e308\r\nmu_H2 = 1\r\n",
    };
    const double probes[] = {0, 50, 5000, 79999.9, 80000, 1e308, -1, std::nan(""), std::numeric_limits<double>::infinity()};
    for (const char* text : files) {
        SCOPED_TRACE(text);
        const PermeabilityTables t(material(text));
        for (int k = 0; k <= PermeabilityTables::kSteps; ++k) {
            ASSERT_TRUE(std::isfinite(t.r()[k]) && t.r()[k] >= 0) << k << " " << t.r()[k];
            ASSERT_TRUE(std::isfinite(t.B()[k]) && t.B()[k] >= 0) << k << " " << t.B()[k];
        }
        for (double H : probes) {
            EXPECT_TRUE(std::isfinite(t.rollOff(H))) << H;
            EXPECT_TRUE(std::isfinite(t.fluxDensity(H))) << H;
        }
    }
}

TEST(PowderMaterial, TablesReadOnlyTheUsablePointsOfAMaterialBuiltInCode) {
    PowderMaterial m;
    m.mui = 100;
    m.H = {0, 1000, 500, 2000};  // the third point falls back in field
    m.muH = {1, 0.5};            // and only two fractions are given
    const PermeabilityTables t(m);
    EXPECT_DOUBLE_EQ(t.limit(), 1000);
    EXPECT_DOUBLE_EQ(t.r()[10], 0.5);
    EXPECT_EQ(t.r()[11], 0.0);
    m.muH = {1, std::nan(""), 1};
    EXPECT_DOUBLE_EQ(PermeabilityTables(m).limit(), 0);  // a fraction that is no number ends the curve
}

TEST(PowderMaterial, LossDensityOfAbsurdCoefficientsIsAFiniteNonNegativeNumber) {
    const double kLargest = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        const char* coefficients;
        double Bac, F;
        double expected;
    } cases[] = {
        // -100 × 0.1² × 100^1.5 is a negative loss: none.
        {"Kool Mu", "k0 = -100\r\nk1 = 2\r\nk2 = 1.5\r\n", 0.1, 100, 0.0},
        // 0.1^(−1e300) is beyond the doubles.
        {"Kool Mu", "k0 = 100\r\nk1 = -1e300\r\nk2 = 1.5\r\n", 0.1, 100, kLargest},
        {"Kool Mu", "k0 = 1e308\r\nk1 = 2\r\nk2 = 3\r\n", 0.5, 10000, kLargest},
        // 0 × 0^(−2): no number at all.
        {"Kool Mu", "k0 = 0\r\nk1 = -2\r\nk2 = 1\r\n", 0, 100, 0.0},
        // 1e5 Hz / (1e-320 / 0.1³) overflows.
        {"MicroMetals", "k0 = 1e-320\r\nk1 = 0\r\nk2 = 0\r\nk3 = 0\r\n", 0.1, 100, kLargest},
        // A negative denominator gives no first term, and k3 makes the whole negative.
        {"MicroMetals", "k0 = -1\r\nk1 = -1\r\nk2 = -1\r\nk3 = -1\r\n", 0.1, 100, 0.0},
        // ∞ − ∞ in the denominator, and an infinite last term.
        {"MicroMetals", "k0 = 1e308\r\nk1 = -1e308\r\nk2 = 1\r\nk3 = 1e308\r\n", 1e-3, 10000, kLargest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coefficients);
        const PowderMaterial m = material(std::string("mu_0 = 60\r\n") + c.coefficients, c.name);
        EXPECT_EQ(powderLossDensity(c.Bac, c.F, m), c.expected);
    }
}
