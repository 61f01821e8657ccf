// Headless scripts (--script FILE). The input is the script. Actions come in line order,
// only a malformed line ends them (verbless, with its number), and the actions written
// back with every word quoted parse to the same actions.

#include "harness.h"
#include "headless/script.h"

namespace {
std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    const dlg::ParsedScript parsed = dlg::parseScript(script);

    int line = 0;
    std::string rewritten;
    for (std::size_t i = 0; i < parsed.actions.size(); ++i) {
        const dlg::ScriptAction& a = parsed.actions[i];
        fuzz::require(a.line > line, "script actions out of line order");
        line = a.line;
        const bool last = i + 1 == parsed.actions.size();
        if (a.verb.empty()) {
            fuzz::require(last && parsed.errorLine == a.line, "a verbless action that is no malformed last line");
            continue;
        }
        rewritten += quoted(a.verb);
        for (const std::string& arg : a.args) rewritten += " " + quoted(arg);
        rewritten += "\n";
    }
    fuzz::require(parsed.errorLine == 0 || (!parsed.actions.empty() && parsed.actions.back().verb.empty()),
                  "a malformed line that leaves no verbless action");

    const dlg::ParsedScript again = dlg::parseScript(rewritten);
    fuzz::require(again.errorLine == 0, "actions written back do not parse", rewritten);
    std::size_t k = 0;
    for (const dlg::ScriptAction& a : parsed.actions) {
        if (a.verb.empty()) continue;
        fuzz::require(k < again.actions.size() && again.actions[k].verb == a.verb && again.actions[k].args == a.args,
                      "actions written back parse to other actions", rewritten);
        ++k;
    }
    fuzz::require(k == again.actions.size(), "actions written back parse to more actions", rewritten);
    return 0;
}
