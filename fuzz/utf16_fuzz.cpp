// The conversions between the files' UTF-16LE, the suite's UTF-8 and UTF-32, and the case
// folding of names. The input is any bytes. Decoded text is valid UTF-8 that encodes back
// to the units it came from (the replaced ones as U+FFFD), and every conversion is stable
// once made.

#include "core/text_fold.h"
#include "core/utf.h"
#include "harness.h"

namespace {
// The text up to its first NUL unit, with unpaired surrogates replaced, as UTF-16LE.
std::string expectedUnits(const std::string& bytes) {
    std::string out;
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t k) {
        return static_cast<unsigned>(static_cast<unsigned char>(bytes[2 * k])) |
               static_cast<unsigned>(static_cast<unsigned char>(bytes[2 * k + 1])) << 8;
    };
    for (std::size_t k = 0; k < units; ++k) {
        unsigned u = unit(k);
        if (u == 0) break;
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units && unit(k + 1) >= 0xDC00 && unit(k + 1) <= 0xDFFF) {
            out += bytes.substr(2 * k, 4);
            ++k;
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // As a file's UTF-16LE bytes.
    const std::string utf8 = suite::utf16leToUtf8(bytes);
    fuzz::require(suite::utf32ToUtf8(suite::utf8ToUtf32(utf8)) == utf8, "decoded UTF-16 is no valid UTF-8");
    fuzz::require(suite::utf8ToUtf16le(utf8) == expectedUnits(bytes), "decoded UTF-16 encodes back to other units");

    // As UTF-8 typed or read from anywhere.
    const std::u32string chars = suite::utf8ToUtf32(bytes);
    const std::string clean = suite::utf32ToUtf8(chars);
    fuzz::require(suite::utf8ToUtf32(clean) == chars, "UTF-8 made valid does not keep its characters");
    fuzz::require(suite::utf16leToUtf8(suite::utf8ToUtf16le(clean)) == clean.substr(0, clean.find('\0')),
                  "valid UTF-8 does not come back from UTF-16");

    const std::string folded = suite::foldCase(bytes);
    fuzz::require(suite::foldCase(folded) == folded, "case folding folds its own result again");
    fuzz::require(!suite::lessIgnoringCase(bytes, bytes), "a name sorts before itself");
    const std::u32string foldedChars = suite::utf8ToUtf32(folded);
    const std::string start = suite::utf32ToUtf8(foldedChars.substr(0, foldedChars.size() / 2));
    fuzz::require(suite::startsWithIgnoringCase(bytes, start), "a name does not start with its own folded start");
    return 0;
}
