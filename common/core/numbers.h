#pragma once
// Numbers typed into fields and numbers shown as results. Fields hold texts; numbers are
// parsed at the start of every calculation and never fail to parse.

#include <optional>
#include <string>
#include <string_view>

namespace suite {

// The leading decimal number of a text, whatever the regional settings: white space
// skipped, optional sign, digits with one optional point, optional exponent. A text
// without a leading number gives 0 ("12 V" is 12, "1e3" is 1000, "abc" is 0). The result
// is the nearest double: a number too large for a double gives the largest double, one too
// small gives 0, and a negative zero is plain 0.
double parseDecimal(std::string_view text);

// A field's number: every "," of the field's text becomes "." in place (the field then
// shows points), then parseDecimal.
double parseNumber(std::string& field);

// The leading decimal integer of a text (optional sign, digits); none gives 0. Values
// beyond the int range are clamped to it.
int parseInteger(std::string_view text);

// The largest count a calculation works with (turns, strands, wire passes, layers): far
// beyond any wound part, far below where a double stops holding whole numbers exactly.
constexpr long long kMaxCount = 1000000000;

// A whole or fractional count held in a double, truncated, when it is finite and lies in
// [0, kMaxCount]; nullopt otherwise. Every double that becomes an integer goes through here.
std::optional<long long> countFromDouble(double value);

// printf-style "%.Nf", except that an exact half always rounds away from zero
// (310.5 with N = 0 is "311"), on every platform. Non-finite values give ""; a value that
// rounds to zero never shows a minus sign.
std::string formatFixed(double value, int decimals);

// "%i"
std::string formatInt(long long value);

// A number for a message about what a damaged file or a hostile input holds: `digits`
// significant digits, with the power of ten when it is far from 1 (printf's "%.*g": with 6
// digits "1e+300", "1.5e+15", "1e-09", "116.9"); "(не число)" when it is not finite.
std::string formatSignificant(double value, int digits);

// A wire diameter: "%.3f" with trailing zeros and a trailing point removed
// (1.500 -> "1.5", 1.000 -> "1", 10 -> "10").
std::string tidyDiameter(double millimetres);
// Removes trailing zeros of the fraction and then a trailing point from a number's text.
std::string tidyNumberText(std::string text);

struct ValueWithUnit {
    std::string value;
    std::string unit;
};

// Inductance given in µH: 1000 µH and more are shown in мГн, less in мкГн ("%.3f").
ValueWithUnit formatInductance(double microhenries);
// Resistance given in Ohm: above 1 in Ом, above 0.001 in мОм, otherwise in мкОм ("%.3f").
ValueWithUnit formatResistance(double ohms);

}  // namespace suite
