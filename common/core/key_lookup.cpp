/*
 * Finds values of "key = value" lines in two ways: lookupKey scans the text line by line for one
 * key on each call, while KeyIndex walks the text once and maps each line's key to its trimmed
 * value. Both end a value at the first character below code 32, so a TAB inside a value cuts it
 * off. When a key appears on two lines, both keep the first.
 */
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
    // The test is "<=" so that a text ending in a line break still gets its empty last line
    // checked; a comparison at the very end matches nothing.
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

KeyIndex::KeyIndex(std::string_view text) {
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // A key line: the key, optional spaces or TABs, "=", the value.
        const size_t keyEnd = line.find_first_of(" \t=");
        // A line that starts with a space, TAB or "=" has an empty key and is passed over.
        if (keyEnd != std::string_view::npos && keyEnd > 0) {
            size_t i = keyEnd;
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
            if (i < line.size() && line[i] == '=') {
                size_t end = ++i;
                while (end < line.size() && static_cast<unsigned char>(line[end]) >= 32) ++end;
                // emplace never replaces an entry, so "core = A\r\ncore = B" keeps "A", as
                // lookupKey does.
                values_.emplace(std::string(line.substr(0, keyEnd)), trimSpaces(line.substr(i, end - i)));
            }
        }
        // After "\r\n" the next line starts empty and is skipped on the next pass.
        lineStart = lineEnd + 1;
    }
}

std::string KeyIndex::value(std::string_view key) const {
    auto it = values_.find(std::string(key));
    // A missing key and an empty value both give ""; has() tells them apart.
    return it == values_.end() ? std::string() : it->second;
}

}  // namespace suite
