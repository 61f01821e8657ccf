/*
 * Points the dialog layer at a headless backend fed with a parsed script, runs one dialog modally
 * with the program folder as current folder, then collects what the backend recorded. The session
 * is reset first, so each run starts from fresh state.
 */
#pragma once
// Runs a program's main window headless from its program folder and plays a script.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/session.h"
#include "headless/headless_backend.h"
#include "support/temp_folder.h"

namespace testing_support {

template <class Dialog>
struct ProgramRun {
    std::unique_ptr<Dialog> dialog;
    std::vector<dlg::RecordedMessage> messages;
    std::string output;  // what `dump` printed
    int scriptError = 0;
    bool startFailed = false;
    // Reads the control of the dialog kept after the run, so it shows the state the script left.
    std::string text(int id) const { return dialog->control(id).text; }
    bool enabled(int id) const { return dialog->control(id).enabled; }
};

template <class Dialog>
ProgramRun<Dialog> runProgramDialog(const std::filesystem::path& programFolder, const std::string& script) {
    CurrentFolder here(programFolder);
    // Clears session state left by an earlier run in the same test process.
    suite::session() = suite::Session{};
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    backend.setActions(dlg::parseScript(script).actions);
    dlg::setBackend(&backend);
    ProgramRun<Dialog> run;
    run.dialog = std::make_unique<Dialog>();
    run.dialog->DoModal();
    // The backend is a local, so the global pointer is cleared before it goes out of scope.
    dlg::setBackend(nullptr);
    run.messages = backend.allMessages();
    run.output = out.str();
    run.scriptError = backend.scriptError();
    run.startFailed = backend.startFailed();
    return run;
}

}  // namespace testing_support
