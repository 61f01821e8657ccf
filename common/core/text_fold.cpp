/*
 * Case folding works on code points: a UTF-8 text is decoded to UTF-32, each ASCII or Cyrillic
 * capital is mapped to its lower-case letter, and the result is re-encoded.
 */
#include "core/text_fold.h"

#include "core/utf.h"

namespace suite {

namespace {
char32_t foldChar(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0x0410 && c <= 0x042F) return c + 32;   // А..Я
    // For example, Ё (0x0401) plus 80 gives ё (0x0451).
    if (c >= 0x0400 && c <= 0x040F) return c + 80;   // Ѐ..Џ (Ё among them)
    return c;
}
}  // namespace

std::string foldCase(std::string_view utf8) {
    std::u32string wide = utf8ToUtf32(utf8);
    for (char32_t& c : wide) c = foldChar(c);
    return utf32ToUtf8(wide);
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    std::string t = foldCase(text), p = foldCase(prefix);
    return t.compare(0, p.size(), p) == 0;
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    std::u32string fa = utf8ToUtf32(a), fb = utf8ToUtf32(b);
    for (char32_t& c : fa) c = foldChar(c);
    for (char32_t& c : fb) c = foldChar(c);
    if (fa != fb) return fa < fb;
    // Ties such as "Abc" and "abc" fall back to the raw bytes, so the order stays strict and
    // repeatable.
    return a < b;
}

}  // namespace suite
