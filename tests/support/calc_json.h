#pragma once
// `--calc` of a saved-inputs file run in-process on a program's suite folder, and the
// pieces of the state it prints that the tests look for.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "frame/headless_run.h"
#include "support/program_suite.h"

namespace testing_support {

// Writes `saved` to <root>/in.sav and runs --calc of it with the suite's program folder;
// the JSON it prints. `status`, when given, receives the exit status.
template <class Dialog>
std::string calcJson(const ProgramSuite& suite, const std::string& saved, int* status = nullptr) {
    suite.root.writeUtf16("in.sav", saved);
    CurrentFolder keep(std::filesystem::current_path());
    suite::HeadlessOptions options;
    options.mode = suite::HeadlessOptions::Mode::Calc;
    options.file = (suite.root.path() / "in.sav").string();
    options.programFolder = suite.program();
    std::ostringstream out, err;
    const int code = suite::runHeadless(options, [] { return std::make_unique<Dialog>(); }, out, err);
    if (status) *status = code;
    return out.str();
}

// How a state begins the entry of static control `id` showing `text`.
inline std::string staticControlJson(int id, const std::string& text) {
    return "\"" + std::to_string(id) + "\":{\"kind\":\"static\",\"text\":\"" + text + "\"";
}

}  // namespace testing_support
