#pragma once
// A temporary folder for tests that touch files; removed with everything in it.

#include <filesystem>
#include <string>

#include "core/utf.h"

namespace testing_support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes raw bytes, creating the folders on the way.
    void writeBytes(const std::string& relative, const std::string& bytes) const;
    // Writes UTF-8 text as UTF-16LE with a byte-order mark.
    void writeUtf16(const std::string& relative, const std::string& utf8) const;
    std::string readBytes(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
};

// Changes the current folder for the lifetime of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();

private:
    std::filesystem::path previous_;
};

// UTF-16LE bytes with a BOM, as the suite writes its parameter files.
std::string utf16File(const std::string& utf8);
// The UTF-8 text of a file's UTF-16LE bytes, without the byte-order mark when it has one.
std::string textOfUtf16File(const std::string& bytes);

}  // namespace testing_support
