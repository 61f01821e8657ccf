/*
 * Pins the number helpers that read user and file text and format results. parseDecimal takes the
 * leading decimal number and never fails, and parseInteger behaves like the standard integer
 * conversion. countFromDouble admits only finite counts in range, and formatFixed rounds exact
 * halves away from zero. The tidy and unit helpers pick a display form and unit. parseNumber
 * rewrites commas to points in the string it is handed, so the caller's field holds the normalised
 * text afterwards.
 */
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

using namespace suite;

// Hexadecimal, "inf" and "nan" read as 0, and a dangling exponent is dropped, so "1e+" gives 1.
// Overflow saturates at DBL_MAX and underflow goes to 0. Every zero result must be positive zero,
// so "-0" and "-1e-999" may not yield -0.0.
TEST(ParseDecimal, TakesTheLeadingNumberAndNeverFails) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12 V", 12},      {"1e3", 1000},     {"abc", 0},        {"", 0},          {"  -2.5x", -2.5},
        {"+.5", 0.5},      {"5.", 5},         {"1e", 1},         {"1e+", 1},       {"2E-3", 0.002},
        {"0.47", 0.47},    {"1.2.3", 1.2},    {"inf", 0},        {"nan", 0},       {"0x10", 0},
        {".", 0},          {"-", 0},          {"\t\n 7", 7},     {"1e999", DBL_MAX}, {"1e-999", 0},
        {"-1e-999", 0},    {"-0", 0},         {"-0.000", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
        EXPECT_FALSE(std::signbit(parseDecimal(c.text)) && c.value == 0) << '"' << c.text << "\" is a negative zero";
    }
}

// The value must come from the digits and the exponent taken together. A 1 with 400 zeros and
// e-390 is 1e10. A 1 after 300 zeros past the point is 1e-301, still representable, while after
// 330 zeros it lies below the smallest double and becomes 0.
TEST(ParseDecimal, NumbersBeyondTheDoubleRangeGoToTheNearestEnd) {
    // Long texts without an exponent: hundreds of zeros before or after the first digit.
    const std::string zeros(400, '0');
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0." + zeros + "1", 0},          {"1" + zeros, DBL_MAX},          {"-1" + zeros, -DBL_MAX},
        {"0." + zeros + "1e500", 1e99},   {zeros + "1e-500", 0},           {"0.000" + zeros + "5e+9999", DBL_MAX},
        {"1" + zeros + "e-390", 1e10},    {"0." + std::string(300, '0') + "1", 1e-301}, {"0." + std::string(330, '0') + "1", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseDecimal(c.text), c.value) << c.text.substr(0, 20) << "…";
}

// The upper bound 1e9 is included. Fractions are cut toward zero, so 12.9 gives 12, while every
// negative value, -0.5 included, is refused.
TEST(CountFromDouble, OnlyFiniteCountsInRange) {
    EXPECT_EQ(countFromDouble(0), 0);
    EXPECT_EQ(countFromDouble(12.9), 12);
    EXPECT_EQ(countFromDouble(1e9), 1000000000);
    for (double bad : {-1.0, -0.5, 1e9 + 1, 1e19, 1e300, std::nan(""), 1.0 / 0.0, -1.0 / 0.0})
        EXPECT_FALSE(countFromDouble(bad).has_value()) << bad;
}

// Only the commas change, so "1,5,0" becomes "1.5.0". It reads as 1.5 because parsing stops at the
// second point.
TEST(ParseNumber, TurnsCommasIntoPointsInTheField) {
    std::string field = "0,47";
    EXPECT_DOUBLE_EQ(parseNumber(field), 0.47);
    EXPECT_EQ(field, "0.47");
    std::string two = "1,5,0";
    EXPECT_DOUBLE_EQ(parseNumber(two), 1.5);
    EXPECT_EQ(two, "1.5.0");
}

// "2.9" stops at the point and gives 2. Texts beyond the int range clamp to INT_MAX or INT_MIN.
TEST(ParseInteger, LikeTheStandardConversion) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12}, {" -3x", -3}, {"+4", 4}, {"abc", 0}, {"", 0}, {"2.9", 2}, {"99999999999", INT_MAX},
                 {"-99999999999", INT_MIN}};
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << '"' << c.text << '"';
}

// Only exact halves round away from zero; 2.675 is stored just below the half and gives 2.67. A
// result that rounds to zero, such as -1e-7 or -0.00049 at three decimals, shows without a minus
// sign. -0.0005 is an exact-enough half and becomes -0.001.
TEST(FormatFixed, RoundsExactHalvesAwayFromZero) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {230 * 1.35, 0, "311"},  // 310.5 exactly: glibc's printf would give 310
        {0.5, 0, "1"},        {1.5, 0, "2"},         {2.5, 0, "3"},       {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},   {0.375, 2, "0.38"},    {2.675, 2, "2.67"},  // 2.675 is 2.67499999... in binary
        {1.0005, 3, "1.000"}, {999.9, 3, "999.900"}, {9.9996, 3, "10.000"}, {0, 3, "0.000"},
        {21.9374, 1, "21.9"}, {1e-7, 3, "0.000"},    {123456789.0, 0, "123456789"}, {0.05, 1, "0.1"},
        {-1e-7, 3, "0.000"},  {-0.0, 3, "0.000"},    {-0.4, 0, "0"},      {-0.0005, 3, "-0.001"},
        {-0.00049, 3, "0.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " %." << c.decimals;
}

// Infinity and NaN give an empty string, so a label fed a non-finite result shows nothing.
TEST(FormatFixed, NonFiniteValuesShowNothing) {
    EXPECT_EQ(formatFixed(1.0 / 0.0, 3), "");
    EXPECT_EQ(formatFixed(std::nan(""), 3), "");
}

// The diameter is rounded to three decimals (0.0625 becomes 0.063 under the half-away rule), then
// trailing zeros and a bare point are stripped. Zeros before the point, as in "100", stay.
TEST(TidyDiameter, DropsTrailingZerosAndPoint) {
    EXPECT_EQ(tidyDiameter(1.5), "1.5");
    EXPECT_EQ(tidyDiameter(1.0), "1");
    EXPECT_EQ(tidyDiameter(10), "10");
    EXPECT_EQ(tidyDiameter(0.63), "0.63");
    EXPECT_EQ(tidyDiameter(0.0625), "0.063");
    EXPECT_EQ(tidyNumberText("100"), "100");
    EXPECT_EQ(tidyNumberText("0.620"), "0.62");
}

// Inductance switches from мкГн to мГн at 1000 µH. Resistance moves down a unit unless the value
// is strictly above the step: 1 Ω shows as 1000.000 мОм and 0.001 Ω as 1000.000 мкОм. Values
// always keep three decimals.
TEST(UnitRules, InductanceAndResistance) {
    EXPECT_EQ(formatInductance(999.9).value, "999.900");
    EXPECT_EQ(formatInductance(999.9).unit, "мкГн");
    EXPECT_EQ(formatInductance(1000).value, "1.000");
    EXPECT_EQ(formatInductance(1000).unit, "мГн");
    const struct {
        double ohms;
        const char* value;
        const char* unit;
    } cases[] = {{2.5, "2.500", "Ом"}, {1.0, "1000.000", "мОм"}, {0.0015, "1.500", "мОм"}, {0.001, "1000.000", "мкОм"},
                 {0.0000123, "12.300", "мкОм"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatResistance(c.ohms).value, c.value) << c.ohms;
        EXPECT_EQ(formatResistance(c.ohms).unit, c.unit) << c.ohms;
    }
}
