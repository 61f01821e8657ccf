#pragma once
// The --calc and --script modes of every program, on the headless backend.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frame/program_dialog.h"
#include "headless/script_runner.h"

namespace suite {

using DialogFactory = std::function<std::unique_ptr<ProgramDialog>()>;

struct HeadlessOptions {
    enum class Mode { Calc, Script } mode = Mode::Script;
    std::string file;           // the saved-inputs file or the script
    std::string programFolder;  // empty: the current folder
    std::string dataFolder;     // empty: the parent of the program folder
    bool windowed = false;      // --script acted out on the real windows
    int paceMs = 0;             // windowed: the least time between two actions
};

// Parses the command line of a headless mode; false with `error` set for a bad one.
// `headless` is false when the program should open its window.
bool parseCommandLine(const std::vector<std::string>& args, bool& headless, HeadlessOptions& options,
                      std::string& error);

// Runs a headless mode; returns the process exit status: 0 done, 2 the file cannot be read
// or the start-up ended, 64 a bad option, 65 a malformed script line. JSON goes to `out`,
// diagnostics to `err`.
int runHeadless(const HeadlessOptions& options, const DialogFactory& make, std::ostream& out, std::ostream& err);

// A script that drives the real windows, and what the run tells of it.
struct WindowScript {
    dlg::ScriptRunner& runner;
    int paceMs = 0;
    bool startFailed = false;  // the main dialog ended while it was starting
};

// The whole entry point of a program: a window (driven by a script's actions when `script`
// is given), or a headless mode by its options.
using WindowRunner = std::function<int(const DialogFactory&, WindowScript* script)>;
int runProgram(int argc, char** argv, const DialogFactory& make, const WindowRunner& runWindow);

}  // namespace suite
