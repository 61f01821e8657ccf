#pragma once
// Case folding for "ignoring case" comparisons of names that may be Latin or Cyrillic.

#include <string>
#include <string_view>

namespace suite {

// Lower-cases ASCII and Cyrillic letters (А-Я, Ё and the Ukrainian/Belarusian ones) of a
// UTF-8 text; every other character is kept as it is.
std::string foldCase(std::string_view utf8);

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);
// Sort order of sorted list boxes: case-folded text, ties by the original bytes.
bool lessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace suite
