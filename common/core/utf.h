#pragma once
// Conversions between UTF-8 (the suite's strings), UTF-16LE bytes (its files) and UTF-32.

#include <string>
#include <string_view>

namespace suite {

// Invalid sequences become U+FFFD.
std::u32string utf8ToUtf32(std::string_view utf8);
std::string utf32ToUtf8(std::u32string_view text);

// UTF-16 little-endian bytes to UTF-8. Unpaired surrogates become U+FFFD; an odd last
// byte is ignored. Stops at the first NUL unit, as the files are read as C strings.
std::string utf16leToUtf8(std::string_view bytes);
// UTF-8 to UTF-16 little-endian bytes, without BOM or terminating NUL.
std::string utf8ToUtf16le(std::string_view utf8);

}  // namespace suite
