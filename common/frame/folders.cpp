#include "frame/folders.h"

#include "core/text_file.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace suite {

namespace {
bool isSeparator(char c) { return c == '/' || c == pathSeparator(); }
}  // namespace

char pathSeparator() { return static_cast<char>(fs::path::preferred_separator); }

std::string currentFolder() {
    std::error_code ec;
    std::string folder = utf8FromPath(fs::current_path(ec));
    if (ec) return {};
    if (folder.empty() || !isSeparator(folder.back())) folder += pathSeparator();
    return folder;
}

std::string parentFolder(const std::string& folder) {
    std::string f = folder;
    while (!f.empty() && isSeparator(f.back())) f.pop_back();
    size_t at = f.find_last_of(std::string("/") + pathSeparator());
    if (at == std::string::npos) return folder;  // a root has no parent
    return f.substr(0, at + 1);
}

}  // namespace suite
