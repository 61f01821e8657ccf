#include "core/numbers.h"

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
    if (ec == std::errc::result_out_of_range) {
        // Too large gives the largest double; too small is zero.
        bool huge = false;
        size_t e = s.find_first_of("eE", start);
        if (e != std::string_view::npos && e < i) huge = s[e + 1] != '-';
        else huge = true;
        value = huge ? DBL_MAX : 0.0;
    }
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
    if (std::signbit(value)) kept.insert(kept.begin(), '-');
    return kept;
}

std::string formatInt(long long value) { return std::to_string(value); }

std::string tidyNumberText(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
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
