#pragma once
// The values of one data file (the wire table, a material, a core catalogue) held to the
// plausible ranges of core/input_ranges.h as they are read. A value no real wire, material
// or core can have (a damaged file, a slip of the hand) is never computed with: the reader
// leaves out what it belongs to, and the user is told once per file, by its first bad
// value and the number of the others.

#include <string>

#include "core/input_ranges.h"

namespace suite {

class DataFileCheck {
public:
    // True when `value` lies in the range of `quantity` (ends included). Otherwise false,
    // and the value is counted; the first one is kept for the message. `owner` says whose
    // value it is in the file ("у провода № 5", "в разделе [F_100]"; "" for the file as a
    // whole), `key` is its key there.
    bool inRange(const std::string& owner, const std::string& key, double value, Quantity quantity);
    // The same for a value where 0 means "none" (a cell without data, an optional key):
    // 0 passes too.
    bool inRangeOrZero(const std::string& owner, const std::string& key, double value, Quantity quantity);

    bool clean() const { return count_ == 0; }
    int count() const { return count_; }

    // The first bad value of the file at `path`: "В файле \"<path>\" неверное значение
    // у провода № 5: d5 = 1e+308, а должно быть от 0.01 до 10."; "" when the file is clean.
    std::string firstProblem(const std::string& path) const;
    // firstProblem, then "\nЕще неверных значений в этом файле: <n>." when there are more,
    // then "\n" and what became of the bad data (`consequence`); "" when the file is clean.
    std::string message(const std::string& path, const std::string& consequence) const;

private:
    bool check(const std::string& owner, const std::string& key, double value, Quantity quantity, bool zeroAllowed);

    std::string first_;  // the first bad value, after the file's name
    int count_ = 0;
};

}  // namespace suite
