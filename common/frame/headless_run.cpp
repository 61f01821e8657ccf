#include "frame/headless_run.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

#include "core/numbers.h"
#include "core/text_file.h"
#include "frame/folders.h"
#include "frame/session.h"
#include "headless/headless_backend.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#include <cstdio>
#include <cstdlib>
#endif

namespace fs = std::filesystem;

namespace suite {

namespace {
std::string absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(pathFromUtf8(path), ec);
    return ec ? path : utf8FromPath(p);
}
#ifdef _WIN32
// The arguments as the user typed them: Windows hands `main` the ANSI code page's rendering,
// which loses every letter outside it (a Cyrillic file name on an English system, say).
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> args;
    for (int k = 1; k < count; ++k) args.push_back(utf8FromPath(fs::path(std::wstring(wide[k]))));
    LocalFree(wide);
    return args;
}

// A desktop program has no console of its own: a headless mode writes to the console it was
// started from, or to wherever its output was sent. Bytes go out as they are (UTF-8 and "\n"
// line ends, as on every other system), never translated to CR LF.
void useStartingConsole() {
    auto missing = [](DWORD which) {
        HANDLE h = GetStdHandle(which);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    const bool noOut = missing(STD_OUTPUT_HANDLE), noErr = missing(STD_ERROR_HANDLE);
    if ((noOut || noErr) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (noOut) std::freopen("CONOUT$", "w", stdout);
        if (noErr) std::freopen("CONOUT$", "w", stderr);
    }
    // On a console the UTF-8 text needs the UTF-8 code page, for this run only: the console
    // goes back to its own at exit.
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) || GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
        static const UINT previous = GetConsoleOutputCP();
        SetConsoleOutputCP(CP_UTF8);
        std::atexit([] {
            std::fflush(stdout);
            std::fflush(stderr);
            SetConsoleOutputCP(previous);
        });
    }
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}
#else
std::vector<std::string> commandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}
void useStartingConsole() {}
#endif

}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, bool& headless, HeadlessOptions& o, std::string& error) {
    headless = !args.empty();
    bool haveMode = false;
    bool havePace = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        if (a == "--windowed") {
            o.windowed = true;
            continue;
        }
        const bool takesValue = a == "--calc" || a == "--script" || a == "--data-folder" || a == "--program-folder" ||
                                a == "--pace";
        if (!takesValue) {
            error = "unknown option: " + a;
            return false;
        }
        if (k + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        const std::string& value = args[++k];
        if (a == "--calc" || a == "--script") {
            if (haveMode) {
                error = "give one of --calc and --script";
                return false;
            }
            haveMode = true;
            o.mode = a == "--calc" ? HeadlessOptions::Mode::Calc : HeadlessOptions::Mode::Script;
            o.file = value;
        } else if (a == "--pace") {
            havePace = true;
            o.paceMs = parseInteger(value);
            if (o.paceMs < 0 || o.paceMs > 60000 || std::to_string(o.paceMs) != value) {
                error = "--pace takes milliseconds from 0 to 60000";
                return false;
            }
        } else if (a == "--data-folder") {
            o.dataFolder = value;
        } else {
            o.programFolder = value;
        }
    }
    if (headless && !haveMode) {
        error = "--data-folder and --program-folder need --calc or --script";
        return false;
    }
    if ((o.windowed || havePace) && o.mode != HeadlessOptions::Mode::Script) {
        error = "--windowed goes with --script";
        return false;
    }
    if (havePace && !o.windowed) {
        error = "--pace goes with --windowed";
        return false;
    }
    return true;
}

namespace {
// What both kinds of run do first: FILE read whole (into `bytes`), the folders of the session
// set and the program folder entered. 0, or the exit status of a failure told on `err`.
int startRun(const HeadlessOptions& o, std::string& bytes, std::ostream& err) {
    if (readFileBytes(absolute(o.file), bytes) != ReadStatus::Ok) {
        err << "cannot read " << o.file << "\n";
        return 2;
    }
    session().dataFolder = o.dataFolder.empty() ? std::string() : absolute(o.dataFolder);
    session().writeFiles = o.mode == HeadlessOptions::Mode::Script;
    if (!o.programFolder.empty()) {
        std::error_code ec;
        fs::current_path(pathFromUtf8(o.programFolder), ec);
        if (ec) {
            err << "cannot enter the program folder " << o.programFolder << "\n";
            return 64;
        }
    }
    return 0;
}

void tellStartFailure(const std::vector<dlg::RecordedMessage>& messages, std::ostream& err) {
    err << "start-up ended: " << (messages.empty() ? std::string("no reason given") : messages.back().text) << "\n";
}

// --script --windowed: the same script acted out on the real windows.
int runScriptInWindows(const HeadlessOptions& o, const DialogFactory& make, const WindowRunner& runWindow,
                       std::ostream& out, std::ostream& err) {
    std::string bytes;
    if (const int status = startRun(o, bytes, err)) return status;
    dlg::ScriptRunner runner(out);
    runner.setActions(dlg::parseScript(bytes).actions);
    WindowScript script{runner, o.paceMs};
    if (const int status = runWindow(make, &script)) return status;
    if (runner.scriptError()) {
        err << o.file << ": " << runner.errorText() << "\n";
        return runner.scriptError();
    }
    if (script.startFailed) {
        tellStartFailure(runner.allMessages(), err);
        return 2;
    }
    return 0;
}
}  // namespace

int runHeadless(const HeadlessOptions& o, const DialogFactory& make, std::ostream& out, std::ostream& err) {
    const std::string file = absolute(o.file);
    std::string bytes;
    if (const int status = startRun(o, bytes, err)) return status;

    dlg::HeadlessBackend backend(out);
    dlg::setBackend(&backend);
    std::unique_ptr<ProgramDialog> dialog = make();
    session().settingsFile.clear();
    if (o.mode == HeadlessOptions::Mode::Calc) {
        backend.setEndWithoutShutDown(true);
        // A program without save and load starts on FILE as its settings file.
        const bool settingsOnly = dialog->traits().settingsOnly;
        if (settingsOnly) session().settingsFile = file;
        backend.setAfterStart([&, settingsOnly](dlg::Dialog&) {
            if (!settingsOnly) dialog->loadSavedInputs(file);
            backend.printState(*dialog);
        });
    } else {
        backend.setActions(dlg::parseScript(bytes).actions);
    }
    dialog->DoModal();
    dlg::setBackend(nullptr);

    if (backend.scriptError()) {
        err << o.file << ": " << backend.errorText() << "\n";
        return backend.scriptError();
    }
    if (backend.startFailed()) {
        tellStartFailure(backend.allMessages(), err);
        if (o.mode == HeadlessOptions::Mode::Script) backend.printState(*dialog);
        return 2;
    }
    return 0;
}

int runProgram(int argc, char** argv, const DialogFactory& make, const WindowRunner& runWindow) {
    const std::vector<std::string> args = commandLineArguments(argc, argv);
    if (!args.empty()) useStartingConsole();  // a headless mode or a bad option to report
    bool headless = false;
    HeadlessOptions options;
    std::string error;
    if (!parseCommandLine(args, headless, options, error)) {
        std::cerr << error << "\nusage: " << (argc > 0 ? argv[0] : "program")
                  << " [--calc FILE | --script FILE [--windowed [--pace MS]]] [--program-folder DIR] [--data-folder DIR]\n";
        return 64;
    }
    const std::string ownFolder = defaultProgramFolder();
    if (!headless) {
        if (!ownFolder.empty()) {
            std::error_code ec;
            fs::current_path(pathFromUtf8(ownFolder), ec);  // on failure, the current folder
        }
        return runWindow(make, nullptr);
    }
    if (options.programFolder.empty()) options.programFolder = ownFolder;
    if (options.windowed) return runScriptInWindows(options, make, runWindow, std::cout, std::cerr);
    return runHeadless(options, make, std::cout, std::cerr);
}

}  // namespace suite
