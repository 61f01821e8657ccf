#include "core/key_lookup.h"

#include <gtest/gtest.h>

using namespace suite;

TEST(KeyLookup, FindsKeysOnlyWhereTheyStandAsKeys) {
    const std::string file = "core\t= L 20/10/5\r\nmater\t= Fj material\r\nL\t= 47\r\nF\t= 100\r\nj\t= 5,5\r\n";
    EXPECT_EQ(lookupKey(file, "core"), "L 20/10/5");
    EXPECT_EQ(lookupKey(file, "L"), "47");  // not "20/10/5" from the core line
    EXPECT_EQ(lookupKey(file, "F"), "100");
    EXPECT_EQ(lookupKey(file, "j"), "5,5");
    EXPECT_EQ(lookupKey(file, "mater"), "Fj material");
}

TEST(KeyLookup, ValueRules) {
    const struct {
        const char* text;
        const char* key;
        const char* value;
    } cases[] = {
        {"a\t= 1\r\n", "a", "1"},
        {"a = 1", "a", "1"},                 // spaces before "=" and no line end
        {"a=1", "a", "1"},
        {"a\t=   x y  \r\n", "a", "x y"},    // spaces trimmed, inner ones kept
        {"a\t= x\ty\r\n", "a", "x"},         // a TAB ends the value
        {"a\t= \r\n", "a", ""},
        {"ab\t= 1\r\na\t= 2\r\n", "a", "2"}, // "ab" is another key
        {"Umin\t= 1\r\nUmirror\t= 2\r\n", "Umirror", "2"},
        {"xa\t= 1\r\n", "a", ""},            // not at a line start
        {"a\r\n= 1\r\n", "a", ""},           // no "=" on its line
        {"a\t= 1\r\na\t= 2\r\n", "a", "1"},  // the first line wins
        {"x\t= 1\na\t= 3\n", "a", "3"},      // LF alone
        {"", "a", ""},
        {"a\t= 1", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lookupKey(c.text, c.key), c.value) << c.text;
        EXPECT_EQ(KeyIndex(c.text).value(c.key), c.value) << c.text;  // the index answers alike
    }
}
