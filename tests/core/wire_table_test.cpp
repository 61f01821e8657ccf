/*
 * Checks WireTable, built from the dN, dizN and mN keys of a wire file, with N counting from 1. d
 * holds bare diameters, diz insulated ones, m masses and S cross-sections, and last() is the
 * highest index kept. The tests cover where reading stops, the optional DataFileCheck that leaves
 * out impossible wires, the 101-wire limit, and choosing and reporting the next standard diameter.
 */
#include "core/wire_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace suite;

namespace {
// Writes count wires with d = 0.1·n cut to four characters (for n = 3, "0.300000" becomes "0.30"),
// diz 0.02 larger and mass 1. Past nine wires, keys like d10 test that d1 is not found inside
// them.
std::string wireText(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += "d" + std::to_string(n) + "\t= " + std::to_string(0.1 * n).substr(0, 4) + "\r\n";
        text += "diz" + std::to_string(n) + "\t= " + std::to_string(0.1 * n + 0.02).substr(0, 4) + "\r\n";
        text += "m" + std::to_string(n) + "\t= 1\r\n";
    }
    return text;
}
// Mixes comma and point decimals and gives no masses.
const std::string kSmall = "d1\t= 0,50\r\ndiz1\t= 0,55\r\nd2\t= 0.53\r\ndiz2\t= 0.58\r\nd3\t= 0.63\r\ndiz3\t= 0.69\r\n";
}  // namespace

TEST(WireTable, BuildsFromTheText) {
    WireTable t = WireTable::fromText(kSmall);
    ASSERT_EQ(t.last(), 2);
    EXPECT_DOUBLE_EQ(t.d[0], 0.5);
    EXPECT_DOUBLE_EQ(t.diz[2], 0.69);
    // S uses the bare diameter: π·(0.5/2)² for d1 = 0.5.
    EXPECT_DOUBLE_EQ(t.S[0], std::numbers::pi * 0.25 * 0.25);
}

TEST(WireTable, StopsAtAGapOrAMissingInsulatedDiameter) {
    // Wire 2 is absent, so wire 3 is never reached. A d without its diz also ends the table.
    EXPECT_EQ(WireTable::fromText("d1\t= 1\r\ndiz1\t= 1.1\r\nd3\t= 2\r\ndiz3\t= 2.1\r\n").last(), 0);
    EXPECT_EQ(WireTable::fromText("d1\t= 1\r\ndiz1\t= 1.1\r\nd2\t= 2\r\n").last(), 0);
    EXPECT_TRUE(WireTable::fromText("garbage").empty());
    // d1 among d10..d19 and diz1 among diz10..diz19 are still told apart.
    EXPECT_EQ(WireTable::fromText(wireText(12)).last(), 11);
}

TEST(WireTable, CheckedReadingLeavesOutWiresWithImpossibleValues) {
    // Wire 2 is 1e308 mm thick, wire 3 weighs less than nothing; wires 1 and 4 are real.
    const std::string text =
        "d1 = 0.5\r\ndiz1 = 0.55\r\nm1 = 1.75\r\nd2 = 1e308\r\ndiz2 = 0.6\r\nd3 = 0.63\r\ndiz3 = 0.69\r\n"
        "m3 = -1\r\nd4 = 0.71\r\ndiz4 = 0.78\r\n";
    DataFileCheck check;
    const WireTable t = WireTable::fromText(text, check);
    // With the check, wires 2 and 3 are left out and the rest close up. Wire 4 has no m line, so
    // its mass is 0. count() counts each left-out wire, and firstProblem names only the first,
    // printing 1e308 as 1e+308.
    EXPECT_EQ(t.d, (std::vector<double>{0.5, 0.71}));
    EXPECT_EQ(t.diz, (std::vector<double>{0.55, 0.78}));
    EXPECT_EQ(t.m, (std::vector<double>{1.75, 0}));
    EXPECT_DOUBLE_EQ(t.S[1], std::numbers::pi * 0.71 * 0.71 / 4);
    EXPECT_EQ(check.count(), 2);
    EXPECT_EQ(check.firstProblem("Wire.txt"),
              "В файле \"Wire.txt\" неверное значение у провода № 2: d2 = 1e+308, а должно быть от 0.01 до 10.");
    // Read without the check (as the calculations' own tests build hostile tables), every
    // wire is taken as written.
    EXPECT_EQ(WireTable::fromText(text).last(), 3);
    // A real table passes whole.
    DataFileCheck none;
    EXPECT_EQ(WireTable::fromText(kSmall, none).last(), 2);
    EXPECT_TRUE(none.clean());
}

// 120 wires are given; indices 0 to 100 are kept.
TEST(WireTable, TakesAtMost101Wires) { EXPECT_EQ(WireTable::fromText(wireText(120)).last(), 100); }

// The choice is the smallest table diameter not below the wanted one, so 0.53 picks itself at
// index 1. Above the largest it gives the last wire, below the smallest the first.
TEST(WireTable, StandardDiameterIsTheNextLargerOne) {
    WireTable t = WireTable::fromText(kSmall);
    const struct {
        double wanted;
        int index;
    } cases[] = {{0.51, 1}, {0.53, 1}, {0.62, 2}, {5.0, 2}, {0.1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(t.standardDiameter(c.wanted).index, c.index) << c.wanted;
        EXPECT_DOUBLE_EQ(t.standardDiameter(c.wanted).diameter, t.d[c.index]) << c.wanted;
    }
}

TEST(WireTable, ReplacementMessage) {
    EXPECT_EQ(diameterReplacedMessage("0.62", "0.63"),
              "Указанный желаемый диаметр 0.62 мм заменен на ближайший стандартный диаметр 0.63 мм");
}

// The field is rewritten to the tidied standard diameter. A message comes only when the tidied
// typed number differs from the chosen one, so "0.530" needs none. Unparseable text reads as 0,
// picks the smallest wire and is quoted as typed.
TEST(WireTable, DesiredDiameterField) {
    WireTable t = WireTable::fromText(kSmall);
    const struct {
        const char* typed;
        const char* shown;
        int index;
        const char* message;
    } cases[] = {
        {"0,510", "0.53", 1, "Указанный желаемый диаметр 0.51 мм заменен на ближайший стандартный диаметр 0.53 мм"},
        {"0.53", "0.53", 1, ""},
        {"0.530", "0.53", 1, ""},
        {"5", "0.63", 2, ""},  // above the table: the largest, and that is a table diameter
        {"abc", "0.5", 0, "Указанный желаемый диаметр abc мм заменен на ближайший стандартный диаметр 0.5 мм"},
    };
    for (const auto& c : cases) {
        std::string field = c.typed;
        StandardisedDiameter s = standardiseDiameterField(field, t);
        EXPECT_EQ(field, c.shown) << c.typed;
        EXPECT_EQ(s.index, c.index) << c.typed;
        EXPECT_EQ(s.message, c.message) << c.typed;
    }
}
