#include "core/input_ranges.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace suite;

TEST(InputRanges, RefusesOutsideTheRangeNamingFieldAndBounds) {
    EXPECT_EQ(rangeRefusal("Частота", 100, Quantity::FrequencyKHz), "");
    EXPECT_EQ(rangeRefusal("Частота", 10000, Quantity::FrequencyKHz), "");  // ends included
    EXPECT_EQ(rangeRefusal("Частота", 1e12, Quantity::FrequencyKHz),
              "Расчеты прерваны.\nЗначение \"Частота\" должно быть от 0.01 до 10000.");
    EXPECT_EQ(rangeRefusal("Плотность тока", 0.01, Quantity::CurrentDensity),
              "Расчеты прерваны.\nЗначение \"Плотность тока\" должно быть от 0.1 до 100.");
    EXPECT_NE(rangeRefusal("Ток", std::nan(""), Quantity::Current), "");
    EXPECT_NE(rangeRefusal("Ток", -1, Quantity::Current), "");
    EXPECT_EQ(rangeRefusal("Число колец в пакете", 101, Quantity::RingCount),
              "Расчеты прерваны.\nЗначение \"Число колец в пакете\" должно быть от 1 до 100.");
    EXPECT_EQ(rangeRefusal("Мощность", 2e6, Quantity::Power),
              "Расчеты прерваны.\nЗначение \"Мощность\" должно быть от 0.001 до 1000000.");
}

TEST(InputRanges, ZeroMeansNoneWhereAllowed) {
    EXPECT_EQ(rangeRefusalOrZero("Ud", 0, Quantity::Voltage), "");
    EXPECT_NE(rangeRefusalOrZero("Ud", 1e-8, Quantity::Voltage), "");
    EXPECT_NE(rangeRefusal("U", 0, Quantity::Voltage), "");
}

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
