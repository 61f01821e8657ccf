#include "magnetics/core_catalogue.h"

#include "core/key_lookup.h"
#include "core/text_file.h"
#include "core/utf.h"

namespace suite {

namespace {
// Position just after the end of the line that starts at `from` (or the text's end).
size_t nextLine(const std::string& text, size_t from) {
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string::npos) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}
}  // namespace

std::string CoreCatalogue::shippedFile(CatalogueFamily f) {
    return f == CatalogueFamily::Ferrite ? "FerritesCores.txt" : "PowderCores.txt";
}

std::string CoreCatalogue::userFile(CatalogueFamily f) {
    return f == CatalogueFamily::Ferrite ? "UserFerritesCores.txt" : "UserPowderCores.txt";
}

std::string CoreCatalogue::load(const std::string& dataFolder, CatalogueFamily family) {
    const std::string folder = dataFolder + "Bases_Cores/";
    std::string message;
    TextRead shipped = readUtf16File(folder + shippedFile(family));
    if (shipped.status == ReadStatus::TooLarge) message = tooLargeMessage(folder + shippedFile(family));
    else if (!shipped.ok()) message = "В папке \"Bases_Cores\" отсутствует файл \"" + shippedFile(family) + "\"";
    userPath_ = folder + userFile(family);
    TextRead user = readUtf16File(userPath_);
    if (user.status == ReadStatus::CannotOpen && !fileExists(userPath_)) appendToFile(userPath_, "");
    text_ = shipped.text + user.text;
    return message;
}

std::vector<std::string> CoreCatalogue::names() const {
    std::vector<std::string> result;
    for (size_t line = 0; line < text_.size(); line = nextLine(text_, line)) {
        if (text_[line] != '[') continue;
        size_t close = text_.find(']', line);
        size_t end = text_.find_first_of("\r\n", line);
        if (close == std::string::npos || (end != std::string::npos && close > end)) continue;
        result.push_back(text_.substr(line + 1, close - line - 1));
    }
    return result;
}

std::string CoreCatalogue::value(const std::string& name, const std::string& key) const {
    const std::string header = "[" + name + "]";
    for (size_t line = 0; line < text_.size(); line = nextLine(text_, line)) {
        if (text_.compare(line, header.size(), header) != 0) continue;
        const size_t after = header.size() + line;
        if (after < text_.size() && text_[after] != '\r' && text_[after] != '\n') continue;
        // The record runs up to the next header line.
        size_t start = nextLine(text_, line), end = start;
        while (end < text_.size() && text_[end] != '[') end = nextLine(text_, end);
        return lookupKey(std::string_view(text_).substr(start, end - start), key);
    }
    return {};
}

bool CoreCatalogue::append(const std::string& record) {
    if (!appendToFile(userPath_, utf8ToUtf16le(record))) return false;
    text_ += record;
    return true;
}

std::string powderRecord(const std::string& name, const std::string& od, const std::string& id, const std::string& h,
                         const std::string& ae, const std::string& le) {
    return "[" + name + "]\r\nOD = " + od + "\r\nID = " + id + "\r\nH = " + h + "\r\nAe = " + ae + "\r\nle = " + le +
           "\r\n\r\n";
}

}  // namespace suite
