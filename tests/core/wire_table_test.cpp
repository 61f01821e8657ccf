#include "core/wire_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace suite;

namespace {
std::string wireText(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) {
        text += "d" + std::to_string(n) + "\t= " + std::to_string(0.1 * n).substr(0, 4) + "\r\n";
        text += "diz" + std::to_string(n) + "\t= " + std::to_string(0.1 * n + 0.02).substr(0, 4) + "\r\n";
        text += "m" + std::to_string(n) + "\t= 1\r\n";
    }
    return text;
}
const std::string kSmall = "d1\t= 0,50\r\ndiz1\t= 0,55\r\nd2\t= 0.53\r\ndiz2\t= 0.58\r\nd3\t= 0.63\r\ndiz3\t= 0.69\r\n";
}  // namespace

TEST(WireTable, BuildsFromTheText) {
    WireTable t = WireTable::fromText(kSmall);
    ASSERT_EQ(t.last(), 2);
    EXPECT_DOUBLE_EQ(t.d[0], 0.5);
    EXPECT_DOUBLE_EQ(t.diz[2], 0.69);
    EXPECT_DOUBLE_EQ(t.S[0], std::numbers::pi * 0.25 * 0.25);
}

TEST(WireTable, StopsAtAGapOrAMissingInsulatedDiameter) {
    EXPECT_EQ(WireTable::fromText("d1\t= 1\r\ndiz1\t= 1.1\r\nd3\t= 2\r\ndiz3\t= 2.1\r\n").last(), 0);
    EXPECT_EQ(WireTable::fromText("d1\t= 1\r\ndiz1\t= 1.1\r\nd2\t= 2\r\n").last(), 0);
    EXPECT_TRUE(WireTable::fromText("garbage").empty());
    // d1 among d10..d19 and diz1 among diz10..diz19 are still told apart.
    EXPECT_EQ(WireTable::fromText(wireText(12)).last(), 11);
}

TEST(WireTable, TakesAtMost101Wires) { EXPECT_EQ(WireTable::fromText(wireText(120)).last(), 100); }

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
