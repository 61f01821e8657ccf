#pragma once
// How this run of a program was started: the desktop program, or one of the headless
// modes, which may name the data folder and must not write files (--calc).

#include <string>

namespace suite {

struct Session {
    bool writeFiles = true;
    std::string dataFolder;  // empty: the parent of the program folder
    // Read at start-up in place of the program's settings file (--calc of a program whose
    // only parameter file is its settings file); empty: the settings file.
    std::string settingsFile;
};

Session& session();

}  // namespace suite
