/*
 * Gives each test its own folder under the system temp directory, writes and reads files there by
 * relative path, and deletes the folder with everything in it on destruction. CurrentFolder
 * switches the process's current folder for one scope and restores it afterwards. The two free
 * functions convert between UTF-8 text and UTF-16LE file bytes with a byte-order mark.
 */
#include "support/temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

TempFolder::TempFolder() {
    std::random_device rd;
    // Two random numbers joined into the name make a clash with another test's folder unlikely.
    path_ = fs::temp_directory_path() / ("suite-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Owner permissions are added first so that remove_all can also delete anything a test made
    // read-only. The error_code overloads keep the destructor from throwing when either step
    // fails.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void TempFolder::writeBytes(const std::string& relative, const std::string& bytes) const {
    fs::path p = path_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void TempFolder::writeUtf16(const std::string& relative, const std::string& utf8) const {
    writeBytes(relative, utf16File(utf8));
}

std::string TempFolder::readBytes(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempFolder::exists(const std::string& relative) const { return fs::exists(path_ / relative); }

CurrentFolder::CurrentFolder(const fs::path& folder) : previous_(fs::current_path()) { fs::current_path(folder); }
CurrentFolder::~CurrentFolder() { fs::current_path(previous_); }

std::string utf16File(const std::string& utf8) { return std::string("\xFF\xFE", 2) + suite::utf8ToUtf16le(utf8); }

std::string textOfUtf16File(const std::string& bytes) {
    std::string text = suite::utf16leToUtf8(bytes);
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text;
}

}  // namespace testing_support
