/*
 * Checks the range guard that takes a field's name, a value and its quantity kind, and returns
 * either an empty string (accepted) or a refusal message that names the field and the bounds. The
 * first tests pin the message text, the inclusive ends, and how NaN, negatives and zero are
 * treated. The last two tests sweep low and high values from typical designs and from the shipped
 * data files. Narrowing any range then fails a test here instead of refusing a real part.
 */
#include "core/input_ranges.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace suite;

// Both ends count as inside: 10000 kHz passes and 1e12 is refused. The bounds in the message are
// printed without trailing zeros, as "0.01" and "1000000".
TEST(InputRanges, RefusesOutsideTheRangeNamingFieldAndBounds) {
    EXPECT_EQ(rangeRefusal("Частота", 100, Quantity::FrequencyKHz), "");
    EXPECT_EQ(rangeRefusal("Частота", 10000, Quantity::FrequencyKHz), "");  // ends included
    EXPECT_EQ(rangeRefusal("Частота", 1e12, Quantity::FrequencyKHz),
              "Расчеты прерваны.\nЗначение \"Частота\" должно быть от 0.01 до 10000.");
    EXPECT_EQ(rangeRefusal("Плотность тока", 0.01, Quantity::CurrentDensity),
              "Расчеты прерваны.\nЗначение \"Плотность тока\" должно быть от 0.1 до 100.");
    // NaN fails every comparison, so it has to come out refused rather than slip through as in
    // range. Only the presence of some message is checked.
    EXPECT_NE(rangeRefusal("Ток", std::nan(""), Quantity::Current), "");
    EXPECT_NE(rangeRefusal("Ток", -1, Quantity::Current), "");
    EXPECT_EQ(rangeRefusal("Число колец в пакете", 101, Quantity::RingCount),
              "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть от 1 до 100.");
    EXPECT_EQ(rangeRefusal("Мощность", 2e6, Quantity::Power),
              "Расчеты прерваны.\nЗначение \"Мощность\" должно быть от 0.001 до 1000000.");
}

// With rangeRefusalOrZero, exactly zero stands for "none" and passes, but a tiny positive value
// under the lower bound is still refused. Plain rangeRefusal refuses zero.
TEST(InputRanges, ZeroMeansNoneWhereAllowed) {
    EXPECT_EQ(rangeRefusalOrZero("Ud", 0, Quantity::Voltage), "");
    EXPECT_NE(rangeRefusalOrZero("Ud", 1e-8, Quantity::Voltage), "");
    EXPECT_NE(rangeRefusal("U", 0, Quantity::Voltage), "");
}

// Each quantity appears with a low and a high value from real designs. The streamed quantity
// number and value identify a failing entry.
TEST(InputRanges, EveryRangeHoldsRealDesigns) {
    // A typical design's values, one per quantity: none may be refused.
    const struct {
        Quantity q;
        double value;
    } real[] = {{Quantity::FrequencyKHz, 0.05},      {Quantity::FrequencyKHz, 2000}, {Quantity::Voltage, 0.8},
                {Quantity::Voltage, 40000},          {Quantity::Current, 0.001},     {Quantity::Current, 2000},
                {Quantity::CurrentDensity, 0.5},     {Quantity::CurrentDensity, 30}, {Quantity::InductanceMicrohenry, 0.05},
                {Quantity::InductanceMicrohenry, 5e6}, {Quantity::CoreSize, 2.5},   {Quantity::CoreSize, 600},
                {Quantity::CoreLength, 3000},        {Quantity::CoreArea, 0.5},     {Quantity::CoreArea, 200000},
                {Quantity::Gap, 0.01},               {Quantity::Gap, 20},           {Quantity::InductanceFactor, 25},
                {Quantity::InductanceFactor, 50000}, {Quantity::GapExponent, -0.7},  {Quantity::FluxDensity, 0.39},
                {Quantity::FluxDensity, 1.6}, {Quantity::Permeability, 15},  {Quantity::Permeability, 15000},
                {Quantity::Resistance, 0},           {Quantity::Resistance, 50},    {Quantity::Percent, 70},
                {Quantity::WireDiameter, 0.05},      {Quantity::WireDiameter, 5},   {Quantity::Power, 0.5},
                {Quantity::Power, 50000},            {Quantity::RingCount, 1},      {Quantity::RingCount, 12}};
    for (const auto& r : real) EXPECT_EQ(rangeRefusal("x", r.value, r.q), "") << static_cast<int>(r.q) << " " << r.value;
}

// The values are in the units the files use. So the loss coefficients run from 4.4e-16 to 5.04e10,
// depending on whether flux density is in gauss or tesla. A field strength of 0 and a permeability
// fraction above 1 must pass as well.
TEST(InputRanges, EveryRangeHoldsTheDataFilesOfRealParts) {
    // The extremes of the shipped data folder and of the makers' data it was made from, in
    // the units of the files: none may be refused.
    const struct {
        Quantity q;
        double value;
    } real[] = {
        {Quantity::WireDiameter, 0.05}, {Quantity::WireDiameter, 2.618}, {Quantity::WireMass, 0.0175},
        {Quantity::WireMass, 43.64},  // copper of 0.05 and 2.5 mm
        {Quantity::LossTableFluxDensity, 5}, {Quantity::LossTableFluxDensity, 400}, {Quantity::FrequencyKHz, 3000},
        {Quantity::LossDensity, 0.036}, {Quantity::LossDensity, 287600}, {Quantity::FluxDensity, 0.27},
        {Quantity::Permeability, 4}, {Quantity::Permeability, 6005},  // Micrometals mix -8, the highest ferrite µi
        {Quantity::FieldStrength, 0}, {Quantity::FieldStrength, 80000}, {Quantity::PermeabilityFraction, 0.0496},
        {Quantity::PermeabilityFraction, 1.05},  // Micrometals' roll-off may start above its µi
        // Micrometals' factors as the maker gives them (B in gauss) and converted to tesla,
        // Magnetics' power law.
        {Quantity::LossCoefficient, 4.4e-16}, {Quantity::LossCoefficient, 5.04e10}, {Quantity::LossCoefficient, 1e-6},
        {Quantity::LossCoefficient, 1707.09}, {Quantity::LossExponent, 1.06}, {Quantity::LossExponent, 2.28},
        {Quantity::CoreArea, 0.8338}, {Quantity::CoreSize, 0.89}, {Quantity::CoreLength, 256.5},
        {Quantity::InductanceFactor, 17.53}, {Quantity::GapExponent, -0.8532},
    };
    for (const auto& r : real) EXPECT_EQ(rangeRefusal("x", r.value, r.q), "") << static_cast<int>(r.q) << " " << r.value;
}
