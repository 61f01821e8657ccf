#include "frame/headless_run.h"

#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

#include "core/text_file.h"
#include "frame/session.h"
#include "headless/headless_backend.h"

namespace fs = std::filesystem;

namespace suite {

namespace {
std::string absolute(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(pathFromUtf8(path), ec);
    return ec ? path : utf8FromPath(p);
}
}  // namespace

bool parseCommandLine(const std::vector<std::string>& args, bool& headless, HeadlessOptions& o, std::string& error) {
    headless = !args.empty();
    bool haveMode = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& a = args[k];
        const bool takesValue = a == "--calc" || a == "--script" || a == "--data-folder" || a == "--program-folder";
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
    return true;
}

int runHeadless(const HeadlessOptions& o, const DialogFactory& make, std::ostream& out, std::ostream& err) {
    const std::string file = absolute(o.file);
    std::string bytes;
    if (readFileBytes(file, bytes) != ReadStatus::Ok) {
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
        const auto& messages = backend.allMessages();
        err << "start-up ended: " << (messages.empty() ? std::string("no reason given") : messages.back().text) << "\n";
        if (o.mode == HeadlessOptions::Mode::Script) backend.printState(*dialog);
        return 2;
    }
    return 0;
}

int runProgram(int argc, char** argv, const DialogFactory& make, const WindowRunner& runWindow) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool headless = false;
    HeadlessOptions options;
    std::string error;
    if (!parseCommandLine(args, headless, options, error)) {
        std::cerr << error << "\nusage: " << (argc > 0 ? argv[0] : "program")
                  << " [--calc FILE | --script FILE] [--program-folder DIR] [--data-folder DIR]\n";
        return 64;
    }
    if (!headless) return runWindow(make);
    return runHeadless(options, make, std::cout, std::cerr);
}

}  // namespace suite
