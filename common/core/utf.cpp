/*
 * Converts text between UTF-8, UTF-32 and little-endian UTF-16 byte strings. All UTF-8 decoding
 * goes through utf8ToUtf32, which turns each bad byte into U+FFFD and resumes at the next byte;
 * utf8ToUtf16le reuses it, so bad UTF-8 also reaches UTF-16 output as U+FFFD. All UTF-8 encoding
 * goes through appendUtf8, which expects a code point no higher than 0x10FFFF and outside the
 * surrogate range, so each caller filters or builds its values to fit that first.
 */
#include "core/utf.h"

namespace suite {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Picks one to four bytes by the size of the code point. For example, U+00E9 is below 0x800, so it
// becomes 0xC0|(0xE9>>6) = 0xC3 followed by 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Writes the low byte and then the high byte, and keeps only 16 bits, so callers pass a value no
// higher than 0xFFFF.
void appendUtf16(std::string& out, char32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>((unit >> 8) & 0xFF);
}
}  // namespace

std::u32string utf8ToUtf32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx
        // gives 3 and 11110xxx gives 4. Continuation bytes (10xxxxxx) and 0xF8–0xFF give 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the input consumes only its lead byte, so each byte
        // that follows is decoded on its own.
        if (len == 0 || i + len > s.size()) {
            out += kReplacement;
            ++i;
            continue;
        }
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        // kMin is indexed by length and rejects overlong forms. For example, C0 80 decodes to 0,
        // which is below 0x80, so it becomes U+FFFD.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += kReplacement;
            // Advancing by one byte, not by len, lets a valid lead byte inside a broken sequence
            // still be decoded.
            ++i;
            continue;
        }
        out += c;
        i += len;
    }
    return out;
}

std::string utf32ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) appendUtf8(out, c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? kReplacement : c);
    return out;
}

std::string utf16leToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const size_t units = bytes.size() / 2;
    auto unitAt = [&](size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * k]) |
                                     (static_cast<unsigned char>(bytes[2 * k + 1]) << 8));
    };
    for (size_t k = 0; k < units; ++k) {
        char32_t u = unitAt(k);
        // A NUL unit ends the output. An odd trailing byte is never read, because units rounds
        // down.
        if (u == 0) break;
        // A high surrogate followed by a low one becomes one code point. For example, D83D DE00
        // gives 0x10000 + (0x3D<<10) + 0x200 = 0x1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units) {
            char32_t low = unitAt(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A lone or reversed surrogate becomes U+FFFD, and the next unit is examined on its own.
        appendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u);
    }
    return out;
}

std::string utf8ToUtf16le(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (char32_t c : utf8ToUtf32(utf8)) {
        // Supplementary code points are split into a surrogate pair. For example, 0x1F600 -
        // 0x10000 = 0xF600; 0xF600>>10 = 0x3D gives D83D, and 0xF600&0x3FF = 0x200 gives DE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            appendUtf16(out, 0xD800 + (c >> 10));
            appendUtf16(out, 0xDC00 + (c & 0x3FF));
        } else {
            appendUtf16(out, c);
        }
    }
    return out;
}

}  // namespace suite
