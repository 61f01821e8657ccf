#include "core/data_file_check.h"

#include "core/numbers.h"

namespace suite {

namespace {
// A number as the message shows it: plain where a file's values lie, with its power of ten
// far from them (so that 1e-300 is not shown as 0, nor 1e300 as 301 digits).
std::string shown(double value) { return formatSignificant(value, 12); }
}  // namespace

bool DataFileCheck::inRange(const std::string& owner, const std::string& key, double value, Quantity quantity) {
    return check(owner, key, value, quantity, false);
}

bool DataFileCheck::inRangeOrZero(const std::string& owner, const std::string& key, double value, Quantity quantity) {
    return value == 0 || check(owner, key, value, quantity, true);
}

bool DataFileCheck::check(const std::string& owner, const std::string& key, double value, Quantity quantity,
                          bool zeroAllowed) {
    const InputRange r = inputRange(quantity);
    if (value >= r.low && value <= r.high) return true;
    if (count_++ == 0)
        first_ = (owner.empty() ? "" : " " + owner) + ": " + key + " = " + shown(value) + ", а должно быть " +
                 (zeroAllowed ? "0 или " : "") + "от " + shown(r.low) + " до " + shown(r.high) + ".";
    return false;
}

std::string DataFileCheck::firstProblem(const std::string& path) const {
    if (clean()) return {};
    return "В файле \"" + path + "\" неверное значение" + first_;
}

std::string DataFileCheck::message(const std::string& path, const std::string& consequence) const {
    if (clean()) return {};
    std::string text = firstProblem(path);
    if (count_ > 1) text += "\nЕще неверных значений в этом файле: " + std::to_string(count_ - 1) + ".";
    return text + "\n" + consequence;
}

}  // namespace suite
