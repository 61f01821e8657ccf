#pragma once
// How this run of a program was started: the desktop program, or one of the headless
// modes, which may name the data folder and must not write files (--calc).

#include <string>

namespace suite {

struct Session {
    bool writeFiles = true;
    std::string dataFolder;  // empty: the parent of the program folder
};

Session& session();

}  // namespace suite
