/*
 * Produces UTF-8 folder paths that end in a separator: from the current directory, from the
 * running executable's location, or as a given folder's parent. isSeparator accepts '/' besides
 * the preferred separator, so both slash styles are treated alike.
 */
#include "frame/folders.h"

#include "core/text_file.h"

#include <filesystem>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace suite {

namespace {
bool isSeparator(char c) { return c == '/' || c == pathSeparator(); }
}  // namespace

char pathSeparator() { return static_cast<char>(fs::path::preferred_separator); }

std::string currentFolder() {
    std::error_code ec;
    std::string folder = utf8FromPath(fs::current_path(ec));
    // On failure this returns "" rather than a partial path.
    if (ec) return {};
    if (folder.empty() || !isSeparator(folder.back())) folder += pathSeparator();
    return folder;
}

std::string parentFolder(const std::string& folder) {
    std::string f = folder;
    while (!f.empty() && isSeparator(f.back())) f.pop_back();
    // Trailing separators are stripped first, so "C:\a\b\" gives "C:\a\". For "/" or "C:\" no
    // separator is left after stripping, and the input is returned unchanged.
    size_t at = f.find_last_of(std::string("/") + pathSeparator());
    if (at == std::string::npos) return folder;  // a root has no parent
    return f.substr(0, at + 1);
}

std::string executableFolder() {
    fs::path exe;
#ifdef _WIN32
    // Long paths too: the buffer grows until the whole name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    // Doubling from MAX_PATH over 8 tries reaches 128 × MAX_PATH characters. A name still cut off
    // after that leaves exe empty, and the function returns "".
    for (int tries = 0; tries < 8; ++tries) {
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0) return {};
        // A result equal to the buffer size means the name was truncated, so only a smaller count
        // is accepted as the complete name.
        if (n < buffer.size()) {
            exe = fs::path(std::wstring(buffer.data(), n));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    // Uses the /proc/self/exe link. Where that link is absent, the call fails and the function
    // returns "".
    exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
#endif
    if (exe.empty() || !exe.has_parent_path()) return {};
    std::string folder = utf8FromPath(exe.parent_path());
    if (folder.empty() || !isSeparator(folder.back())) folder += pathSeparator();
    return folder;
}

std::string defaultProgramFolder() {
#ifdef _WIN32
    return executableFolder();
#else
    return {};
#endif
}

}  // namespace suite
