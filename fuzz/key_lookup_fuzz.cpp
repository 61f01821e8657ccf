// "key = value" lookups in the texts of the suite's files. The input is the text. The
// single lookup (material files, catalogue records) and the index of all keys (parameter
// files, Wire.txt, powder materials) find the same value for every key of the text, and
// a value never runs past its line nor keeps spaces at its ends.

#include <algorithm>

#include "core/key_lookup.h"
#include "harness.h"

namespace {
constexpr std::size_t kKeys = 64;  // keys compared per input, to keep each run short
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const suite::KeyIndex index(text);

    // Every line's leading word is a key to try, and a few that files use.
    std::vector<std::string> keys{"Bmax", "mu", "d1", "diz1", "core", "H0", "mu_H0", "B1", "F1", "k0"};
    for (std::size_t line = 0; line <= text.size() && keys.size() < kKeys;) {
        const std::size_t end = std::min(text.find_first_of("\r\n", line), text.size());
        const std::size_t word = text.find_first_of(" \t=", line);
        if (word > line && word < end) keys.push_back(text.substr(line, word - line));
        line = end + 1;
    }
    for (const std::string& key : keys) {
        const std::string single = suite::lookupKey(text, key), indexed = index.value(key);
        if (single != indexed) fuzz::fail("the key " + key + " has two values: \"" + single + "\" and", indexed);
        const auto control = [](char c) { return static_cast<unsigned char>(c) < 32; };
        fuzz::require(std::none_of(single.begin(), single.end(), control), "a value runs past its line", single);
        fuzz::require(single.empty() || (single.front() != ' ' && single.back() != ' '),
                      "a value keeps spaces at its ends", single);
    }
    fuzz::require(suite::lookupKey(text, "").empty(), "the empty key has a value");
    return 0;
}
