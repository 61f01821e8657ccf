#pragma once
// The program folder (where the settings file lives) and the data folder (its parent,
// shared by every program of the suite). Both are full paths ending in a separator.

#include <string>

namespace suite {

char pathSeparator();
// The current folder as a full path ending in a separator ("" when it cannot be told).
std::string currentFolder();
// The parent of a folder that ends in a separator, ending in a separator itself.
std::string parentFolder(const std::string& folder);

}  // namespace suite
