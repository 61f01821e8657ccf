#pragma once
// Names of the files the programs save in their folder: proposed from field texts or typed
// by the user, always a name in the current folder that common file systems can hold.

#include <cstddef>
#include <string>

namespace suite {

// The longest name, in UTF-8 bytes with its extension, that a saved file may have: common
// file systems hold 255, and the file is first written under its name with a temporary
// ending.
constexpr std::size_t kLongestFileName = 229;

// Every character that a file name may not hold on Windows or Linux (path separators above
// all: "../x" or "/etc/x" would lead into another folder) becomes "_", so the file stays in
// the current folder.
std::string fileNameFromFields(std::string name);

// `name` cut to kLongestFileName bytes: its ending `extension` stays (a name without it keeps
// room for it), and no UTF-8 character is cut in half.
std::string fittedFileName(const std::string& name, const std::string& extension);

}  // namespace suite
