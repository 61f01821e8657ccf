/*
 * Moves the suite's files between disk and memory using std::filesystem paths built from UTF-8
 * names. A read takes a whole regular file of at most kMaxFileBytes, decodes UTF-16LE to UTF-8 and
 * drops a leading byte-order mark. A write goes to a uniquely named temporary file beside the
 * target, which is then renamed over it; the temporary file is removed when the write fails.
 * Listing filters a folder's regular files with a case-folding glob match and sorts them with the
 * same folding.
 */
#include "core/text_file.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include "core/text_fold.h"
#include "core/utf.h"

namespace fs = std::filesystem;

namespace suite {

// Going through std::u8string makes the path read the bytes as UTF-8 rather than in the system's
// narrow encoding.
fs::path pathFromUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string utf8FromPath(const fs::path& p) {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

namespace {

long processId() {
#ifdef _WIN32
    return _getpid();
#else
    return static_cast<long>(getpid());
#endif
}

bool matches(std::string_view name, std::string_view pattern) {
    // Glob match of '*' and '?', ignoring case as the Windows listing does.
    std::string n = foldCase(name), p = foldCase(pattern);
    // star is the position of the last '*' seen, and mark is the first name character it does not
    // yet cover.
    size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
            ++ni, ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = ni;
        } else if (star != std::string::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

// "<process>-<random>-<count>": unique among the writes of this process (the count) and
// among the processes of this machine (the process number and a random start).
std::u8string uniqueWriteTag() {
    // The salt is drawn once per process from two random_device values.
    static const unsigned long long salt = [] {
        std::random_device device;
        return (static_cast<unsigned long long>(device()) << 32) ^ device();
    }();
    static std::atomic<unsigned long long> count{0};
    char tag[64];
    // The tag holds only the salt's low 40 bits, and the atomic counter gives each call, from any
    // thread, its own number.
    const int length = std::snprintf(tag, sizeof tag, "%lx-%llx-%llu", static_cast<unsigned long>(processId()),
                                     salt & 0xffffffffffull, ++count);
    return std::u8string(tag, tag + std::max(length, 0));
}
}  // namespace

ReadStatus readFileBytes(const std::string& path, std::string& bytes) {
    std::error_code ec;
    fs::path p = pathFromUtf8(path);
    // Folders and devices are refused here, as is a path whose status cannot be read.
    if (!fs::is_regular_file(p, ec)) return ReadStatus::CannotOpen;
    std::ifstream in(p, std::ios::binary);
    if (!in) return ReadStatus::CannotOpen;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return ReadStatus::CannotOpen;
    // The size is checked before anything is allocated, so a huge file costs no memory.
    if (static_cast<std::uintmax_t>(size) > kMaxFileBytes) return ReadStatus::TooLarge;
    in.seekg(0, std::ios::beg);
    bytes.assign(static_cast<size_t>(size), '\0');
    // A read that ends short also counts as CannotOpen, and bytes then holds only part of the
    // file.
    if (size > 0 && !in.read(bytes.data(), size)) return ReadStatus::CannotOpen;
    return ReadStatus::Ok;
}

TextRead readUtf16File(const std::string& path) {
    TextRead result;
    std::string bytes;
    result.status = readFileBytes(path, bytes);
    if (!result.ok()) return result;
    result.text = textOfUtf16Bytes(bytes);
    return result;
}

std::string textOfUtf16Bytes(std::string_view bytes) {
    std::string text = utf16leToUtf8(bytes);
    static const std::string kBom = "\xEF\xBB\xBF";
    // The UTF-16 byte-order mark, once decoded, is these three UTF-8 bytes.
    if (text.compare(0, kBom.size(), kBom) == 0) text.erase(0, kBom.size());
    return text;
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    const fs::path target = pathFromUtf8(path);
    const fs::path folder = target.parent_path();
    fs::path temp;
    {
        // A name no other write uses, in the same folder so that the rename stays a rename.
        std::error_code ec;
        // symlink_status also counts a dangling link as taken, so a fresh name is drawn while
        // anything is at the candidate.
        do temp = folder / (target.filename().u8string() + u8"." + uniqueWriteTag() + u8".tmp");
        while (fs::exists(fs::symlink_status(temp, ec)));
    }
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The write is flushed and checked before the rename, so a failed write never replaces the
        // target.
        out.flush();
        if (!out) {
            // The stream is closed first, so the file is no longer open when it is removed.
            out.close();
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    // rename replaces an existing target in one step.
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool appendToFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(pathFromUtf8(path), std::ios::binary | std::ios::app);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    return static_cast<bool>(out);
}

std::string cannotWriteMessage(const std::string& path) {
    return "Не удалось записать файл \"" + path + "\".\nПроверьте, что папка доступна для записи и на диске есть место.";
}

std::string tooLargeMessage(const std::string& path) {
    return "Файл \"" + path + "\" слишком велик (больше 16 МБ) и не прочитан.";
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    // An empty folder name means the current directory; a folder that cannot be opened gives an
    // empty list.
    fs::directory_iterator it(pathFromUtf8(folder.empty() ? "." : folder), ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code e2;
        // Entries that are not regular files, or whose type cannot be told, are skipped.
        if (!entry.is_regular_file(e2)) continue;
        std::string name = utf8FromPath(entry.path().filename());
        if (matches(name, pattern)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return lessIgnoringCase(a, b); });
    return names;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(pathFromUtf8(path), ec);
}

bool pathTaken(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(pathFromUtf8(path), ec);
    // An error leaves a status other than not_found, so an unreadable path counts as taken.
    if (status.type() == fs::file_type::not_found) return false;
    return true;  // something is there, or the folder cannot be looked into
}

}  // namespace suite
