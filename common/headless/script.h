#pragma once
// The action lines of a headless script: one action a line, '#' starts a comment,
// arguments with spaces in double quotes with \" and \\ escapes.

#include <optional>
#include <string>
#include <vector>

namespace dlg {

struct ScriptAction {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

struct ParsedScript {
    std::vector<ScriptAction> actions;  // up to a malformed line, which ends them verbless
    int errorLine = 0;                  // 0 when every line parsed
};

ParsedScript parseScript(const std::string& utf8);

}  // namespace dlg
