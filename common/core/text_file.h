#pragma once
// Reading and writing the suite's files: UTF-16LE texts read whole, written atomically.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// Files larger than this are refused rather than read in part.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

enum class ReadStatus { Ok, CannotOpen, TooLarge };

struct TextRead {
    ReadStatus status = ReadStatus::CannotOpen;
    std::string text;  // UTF-8, up to the first NUL, without a leading byte-order mark
    bool ok() const { return status == ReadStatus::Ok; }
};

// File names are UTF-8 in the suite; these turn them into paths and back on every platform.
std::filesystem::path pathFromUtf8(const std::string& utf8);
std::string utf8FromPath(const std::filesystem::path& path);

// Reads a whole file as UTF-16 little-endian text (any byte-order mark at its start
// is dropped; a file in another encoding yields whatever those bytes mean as UTF-16).
TextRead readUtf16File(const std::string& path);
// The text of a UTF-16LE file's bytes, as readUtf16File reads it.
std::string textOfUtf16Bytes(std::string_view bytes);

// Reads a whole file's bytes; false when it cannot be opened or exceeds kMaxFileBytes.
ReadStatus readFileBytes(const std::string& path, std::string& bytes);

// Writes bytes to a temporary file in the same folder and renames it over `path`, so
// that the old file stays whole when anything fails. Every write has a temporary name of
// its own, so two copies of a program writing one file at once do not trip over each
// other: the last rename wins, whole. False when the file cannot be written.
bool writeFileAtomically(const std::string& path, const std::string& bytes);

// Appends bytes at the end of a file, creating it when missing.
bool appendToFile(const std::string& path, const std::string& bytes);

// The message for a file that could not be written, naming it.
std::string cannotWriteMessage(const std::string& path);
// The message for a file refused for its size, naming it.
std::string tooLargeMessage(const std::string& path);

// Ordinary files of `folder` whose names match `pattern` ("*.txt", "*.sav"; '*' and '?'),
// sorted alphabetically ignoring case.
std::vector<std::string> listFiles(const std::string& folder, const std::string& pattern);

bool fileExists(const std::string& path);

// True when anything is at `path` (a file, a folder, a device), and also when that cannot
// be told: a caller that must not replace what is there treats both alike.
bool pathTaken(const std::string& path);

}  // namespace suite
