#pragma once
// The program folder (where the settings file lives) and the data folder (its parent,
// shared by every program of the suite). Both are full paths ending in a separator.

#include <string>

namespace suite {

char pathSeparator();
// Full path of `bareName` in the current directory, or "" when it cannot be resolved.
std::string fullPathInCurrentFolder(const std::string& bareName);
std::string currentFolder();
// The folder of a full file path, up to and including its last separator.
std::string folderOf(const std::string& fullPath);
// The parent of a folder that ends in a separator, ending in a separator itself.
std::string parentFolder(const std::string& folder);

}  // namespace suite
