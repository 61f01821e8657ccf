#include "core/numbers.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>
#include <system_error>

namespace suite {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of the first significant digit of a decimal number's text ("123" is 2,
// "0.00012" is -4, "5e-3" is -3), saturated far beyond any double, so that a number out of
// the double range can be told too large from too small. The text has at least one digit.
long long decimalMagnitude(std::string_view number) {
    constexpr long long kFar = 1000000;
    size_t i = 0;
    while (i < number.size() && isDigit(number[i])) ++i;
    const long long position = static_cast<long long>(i) - 1;  // power of ten of the first digit
    long long magnitude = LLONG_MIN;
    for (size_t k = 0; k < i; ++k)
        if (number[k] != '0') {
            magnitude = position - static_cast<long long>(k);
            break;
        }
    if (i < number.size() && number[i] == '.') {
        ++i;
        for (long long digit = -1; i < number.size() && isDigit(number[i]); ++i, --digit)
            if (magnitude == LLONG_MIN && number[i] != '0') magnitude = std::max(digit, -kFar);
    }
    if (magnitude == LLONG_MIN) return -kFar;  // all zeros
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        long long exponent = 0;
        for (; i < number.size() && isDigit(number[i]); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kFar);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}
}  // namespace

double parseDecimal(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const size_t start = i;
    size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + i, value, std::chars_format::general);
    (void)end;
    if (ec == std::errc::result_out_of_range) value = decimalMagnitude(s.substr(start, i - start)) >= 0 ? DBL_MAX : 0.0;
    if (value == 0.0) return 0.0;  // "-0" is plain zero
    return negative ? -value : value;
}

double parseNumber(std::string& field) {
    for (char& c : field)
        if (c == ',') c = '.';
    return parseDecimal(field);
}

int parseInteger(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        value = value * 10 + (s[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) break;
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return {};
    // The exact decimal expansion of a double ends after as many fractional digits as its
    // lowest set bit lies below the point, so printing that many digits rounds nothing;
    // the rounding to `decimals` is then done here, halves away from zero.
    int exponent = 0;
    std::frexp(value, &exponent);
    int exact = std::max(0, 53 - exponent);  // fractional digits that hold the whole value
    exact = std::max(exact, decimals + 1);
    std::string digits(exact + 330, '\0');
    auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                                   std::chars_format::fixed, exact);
    if (ec != std::errc()) return {};
    digits.resize(end - digits.data());
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point + 1 + decimals);
    const bool roundUp = digits[point + 1 + decimals] >= '5';
    if (decimals == 0) kept.pop_back();  // no point for "%.0f"
    if (roundUp) {
        int k = static_cast<int>(kept.size()) - 1;
        for (; k >= 0; --k) {
            if (kept[k] == '.') continue;
            if (kept[k] == '9') {
                kept[k] = '0';
            } else {
                ++kept[k];
                break;
            }
        }
        if (k < 0) kept.insert(kept.begin(), '1');
    }
    // A value that rounds to zero shows no sign: "-0.000" is never a result.
    const bool allZero = kept.find_first_not_of("0.") == std::string::npos;
    if (std::signbit(value) && !allZero) kept.insert(kept.begin(), '-');
    return kept;
}

std::optional<long long> countFromDouble(double value) {
    if (!(value >= 0) || !(value <= static_cast<double>(kMaxCount))) return std::nullopt;  // also NaN
    return static_cast<long long>(value);
}

std::string formatInt(long long value) { return std::to_string(value); }

std::string tidyNumberText(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

std::string formatSignificant(double value, int digits) {
    if (!std::isfinite(value)) return "(не число)";
    char text[40];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
    if (ec != std::errc()) return "(не число)";
    return std::string(text, end);
}

std::string tidyDiameter(double millimetres) { return tidyNumberText(formatFixed(millimetres, 3)); }

ValueWithUnit formatInductance(double uH) {
    if (uH >= 1000.0) return {formatFixed(uH / 1000.0, 3), "мГн"};
    return {formatFixed(uH, 3), "мкГн"};
}

ValueWithUnit formatResistance(double ohms) {
    if (ohms > 1.0) return {formatFixed(ohms, 3), "Ом"};
    if (ohms > 0.001) return {formatFixed(ohms * 1000.0, 3), "мОм"};
    return {formatFixed(ohms * 1000000.0, 3), "мкОм"};
}

}  // namespace suite
