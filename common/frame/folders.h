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

// The folder the running executable is in, ending in a separator ("" when it cannot be told).
std::string executableFolder();
// The program folder when none is given: on Windows the executable's own folder (a program
// started from a shortcut or another folder still finds its settings and data); elsewhere ""
// for the current folder, from which a program is started.
std::string defaultProgramFolder();

}  // namespace suite
