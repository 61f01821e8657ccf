/*
 * Tests how DataFileCheck records values from a data file that fall outside a quantity's range,
 * and how it words the message about them. The first test feeds good and bad values into one check
 * and expects the message to name only the first bad value and count the rest. The second test
 * checks, case by case, how a bad number is written and when zero is offered as allowed.
 */
#include "core/data_file_check.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace suite;

TEST(DataFileCheck, TellsTheFirstBadValueOfAFileAndCountsTheOthers) {
    DataFileCheck check;
    EXPECT_TRUE(check.inRange("у провода № 1", "d1", 0.05, Quantity::WireDiameter));
    // A zero given to inRangeOrZero counts as no value given and passes.
    EXPECT_TRUE(check.inRangeOrZero("у провода № 1", "m1", 0, Quantity::WireMass));  // none given
    EXPECT_TRUE(check.clean());
    // With no bad value the message is empty, trailing text included.
    EXPECT_EQ(check.message("/data/Wire.txt", "Провода не включены."), "");

    EXPECT_FALSE(check.inRange("у провода № 5", "d5", 1e308, Quantity::WireDiameter));
    EXPECT_EQ(check.message("/data/Wire.txt", "Провода не включены."),
              "В файле \"/data/Wire.txt\" неверное значение у провода № 5: d5 = 1e+308, а должно быть от 0.01 до 10.\n"
              "Провода не включены.");
    // Later failures do not replace the first one in the message; after three failures the text
    // reports 2 more.
    EXPECT_FALSE(check.inRangeOrZero("у провода № 6", "m6", -2, Quantity::WireMass));
    EXPECT_FALSE(check.inRange("", "mu", std::nan(""), Quantity::Permeability));
    EXPECT_EQ(check.count(), 3);
    EXPECT_EQ(check.message("/data/Wire.txt", "Провода не включены."),
              "В файле \"/data/Wire.txt\" неверное значение у провода № 5: d5 = 1e+308, а должно быть от 0.01 до 10.\n"
              "Еще неверных значений в этом файле: 2.\nПровода не включены.");
}

TEST(DataFileCheck, NumbersStayShortAndZeroIsNamedWhereItMeansNone) {
    const struct {
        double value;
        Quantity quantity;
        bool zeroAllowed;
        const char* told;
    } cases[] = {
        // A value far below its range is not shown as 0, one far above not with 300 digits.
        {1e-300, Quantity::CoreArea, false, "Ae = 1e-300, а должно быть от 0.01 до 1000000."},
        {116.9e9, Quantity::CoreArea, false, "Ae = 116900000000, а должно быть от 0.01 до 1000000."},
        {-0.5, Quantity::LossDensity, true, "Ae = -0.5, а должно быть 0 или от 0.0001 до 10000000."},
        {1e15, Quantity::LossCoefficient, true, "Ae = 1e+15, а должно быть 0 или от 1e-20 до 1e+14."},
        {INFINITY, Quantity::FieldStrength, false, "Ae = (не число), а должно быть от 0 до 1000000."},
    };
    // A fresh check for each case, so firstProblem shows only that case's value, without the
    // trailing text that message appends.
    for (const auto& c : cases) {
        DataFileCheck check;
        if (c.zeroAllowed)
            EXPECT_FALSE(check.inRangeOrZero("", "Ae", c.value, c.quantity));
        else
            EXPECT_FALSE(check.inRange("", "Ae", c.value, c.quantity));
        // The expected text follows the quantity's range and, for inRangeOrZero, adds the zero
        // option; 1e-300 stays in exponent form, 116.9e9 is written in full, and infinity appears
        // as (не число).
        EXPECT_EQ(check.firstProblem("f.txt"), std::string("В файле \"f.txt\" неверное значение: ") + c.told) << c.value;
    }
}
