#include "core/key_lookup.h"

namespace suite {

namespace {
std::string_view trimSpaces(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}
}  // namespace

std::string lookupKey(std::string_view text, std::string_view key) {
    if (key.empty()) return {};
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        if (text.compare(lineStart, key.size(), key) == 0) {
            size_t i = lineStart + key.size();
            while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
            if (i < text.size() && text[i] == '=') {
                size_t end = ++i;
                while (end < text.size() && static_cast<unsigned char>(text[end]) >= 32) ++end;
                return std::string(trimSpaces(text.substr(i, end - i)));
            }
        }
        size_t next = text.find_first_of("\r\n", lineStart);
        if (next == std::string_view::npos) break;
        lineStart = next + 1;
    }
    return {};
}

}  // namespace suite
