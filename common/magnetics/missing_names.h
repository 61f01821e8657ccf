#pragma once
// A core or material that a settings or saved file names but that no entry of its list
// begins with (ignoring case): what is taken in its place, and what the user is told at
// the moment of the choice, so that no design is computed on another core or material
// unseen. An empty name takes the default without a word.

#include <string>
#include <string_view>
#include <vector>

namespace suite {

struct CoreChoice {
    int entry = -1;       // the entry to show; -1 only for an empty list
    std::string name;     // that entry's text ("" for an empty list)
    std::string message;  // "" when the named core was found, or no core was named
};

// The entry of a core list for the core `named`: that core, else the program's default
// core `defaultCore`, else the first entry (chooseCoreEntry); with the message that tells
// which core was taken when `named` is not in the list.
CoreChoice chooseNamedCore(const std::vector<std::string>& entries, std::string_view named,
                           std::string_view defaultCore);

// The message for a material `named` that no entry begins with: the program took its
// fallback `chosen` in its place ("" when the fallback is missing too: the first line only).
std::string materialNotFoundMessage(std::string_view named, std::string_view chosen);

}  // namespace suite
