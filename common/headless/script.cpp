#include "headless/script.h"

#include <sstream>

namespace dlg {

namespace {
// Splits a line into words; false on an unterminated quote or a bad escape.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') { closed = true; break; }
                if (q == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) return false;
                    word += line[i++];
                } else {
                    word += q;
                }
            }
            if (!closed) return false;
            words.push_back(word);
        } else {
            std::string word;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
            words.push_back(word);
        }
    }
    return true;
}
}  // namespace

ParsedScript parseScript(const std::string& utf8) {
    ParsedScript result;
    std::istringstream in(utf8);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> words;
        const bool split = splitWords(line, words);
        if (split && words.empty()) continue;
        if (!split || words.front().empty()) {
            // An action without a verb (a quote left open, a bad escape, a quoted empty
            // word first): running it stops the script at this line.
            result.actions.push_back({number, "", {}});
            result.errorLine = number;
            return result;
        }
        ScriptAction action{number, words.front(), {words.begin() + 1, words.end()}};
        result.actions.push_back(std::move(action));
    }
    return result;
}

}  // namespace dlg
