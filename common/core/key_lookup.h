#pragma once
// Values of "key = value" lines in the suite's parameter and data files.

#include <string>
#include <string_view>
#include <unordered_map>

namespace suite {

// The value of `key` in `text`: the key counts only where it stands at the start of a
// line (or of the text), followed by optional spaces or TABs and "=". The value runs from
// after the "=" up to the first character below code 32 or the end of the text, with
// leading and trailing spaces removed. The first such line wins; no line gives "".
std::string lookupKey(std::string_view text, std::string_view key);

// The same lookups for many keys of one text (a wire table, a material file): the text
// is indexed once, so each lookup no longer walks the whole text.
class KeyIndex {
public:
    explicit KeyIndex(std::string_view text);
    std::string value(std::string_view key) const;
    bool has(std::string_view key) const { return values_.count(std::string(key)) != 0; }

private:
    std::unordered_map<std::string, std::string> values_;
};

}  // namespace suite
