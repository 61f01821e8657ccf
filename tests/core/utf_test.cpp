/*
 * Checks that text converts between UTF-8 and UTF-16LE both ways, including a character outside
 * the Basic Multilingual Plane, and how broken UTF-16 or UTF-8 decodes. It also checks case
 * folding for Latin and Cyrillic in prefix and order comparisons.
 */
#include "core/utf.h"

#include <gtest/gtest.h>

#include "core/text_fold.h"

using namespace suite;

TEST(Utf16, RoundTripsRussianAndSymbols) {
    const std::string text = "Внимание! µH °C Ёж 𝄞";
    EXPECT_EQ(utf16leToUtf8(utf8ToUtf16le(text)), text);
    EXPECT_EQ(utf8ToUtf16le("A"), std::string("A\0", 2));
}

TEST(Utf16, SurvivesGarbage) {
    // A lone surrogate becomes U+FFFD, an odd last byte is dropped, and decoding ends at the first
    // NUL code unit.
    EXPECT_EQ(utf16leToUtf8(std::string("\x00\xD8" "A\x00", 4)), "\xEF\xBF\xBD" "A");  // lone surrogate
    EXPECT_EQ(utf16leToUtf8(std::string("A\x00" "B", 3)), "A");                         // odd last byte
    EXPECT_EQ(utf16leToUtf8(std::string("A\x00\x00\x00" "B\x00", 6)), "A");             // stops at NUL
    EXPECT_EQ(utf8ToUtf32("\xFF\xC3"), U"\xFFFD\xFFFD");
}

TEST(FoldCase, LatinAndCyrillic) {
    EXPECT_TRUE(startsWithIgnoringCase("125u Kool Mu Magnetics", "125U KOOL"));
    EXPECT_TRUE(startsWithIgnoringCase("Сердечник Ё", "сердечник ё"));
    // The trailing space of the prefix is compared too, so "-2 " does not match "-26".
    EXPECT_FALSE(startsWithIgnoringCase("-26 MicroMetals", "-2 "));
    EXPECT_TRUE(lessIgnoringCase("apple", "Banana"));
    EXPECT_TRUE(lessIgnoringCase("а", "Б"));
}
