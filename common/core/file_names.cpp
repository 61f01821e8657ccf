/*
 * Turns proposed names into file names: characters a name may not hold become "_", then the name
 * is cut to the longest length, keeping its extension.
 */
#include "core/file_names.h"

#include <algorithm>
#include <string_view>

namespace suite {

std::string fileNameFromFields(std::string name) {
    for (char& c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    }
    return name;
}

std::string fittedFileName(const std::string& name, const std::string& extension) {
    if (name.size() <= kLongestFileName) return name;
    const bool hasExtension = std::string_view(name).ends_with(extension);
    // With extension ".sav" the room is 225, so a 300-byte name ending in ".sav" keeps 225 bytes
    // plus ".sav", 229 in all.
    const std::size_t room = kLongestFileName > extension.size() ? kLongestFileName - extension.size() : 0;
    std::size_t cut = std::min(room, name.size() - (hasExtension ? extension.size() : 0));
    // Back off over continuation bytes (10xxxxxx) to the start of the character cut into.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return name.substr(0, cut) + (hasExtension ? extension : std::string());
}

}  // namespace suite
