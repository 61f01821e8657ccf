/*
 * Finds the list entry for a named core through chooseCoreEntry and words the notice of a
 * substitute; findCoreEntry only decides whether that notice is due.
 */
#include "magnetics/missing_names.h"

#include "magnetics/core_catalogue.h"

namespace suite {

CoreChoice chooseNamedCore(const std::vector<std::string>& entries, std::string_view named,
                           std::string_view defaultCore) {
    CoreChoice choice;
    choice.entry = chooseCoreEntry(entries, named, defaultCore);
    // An empty list leaves the name and the message empty.
    if (choice.entry < 0) return choice;
    choice.name = entries[choice.entry];
    // Only a name given but not found draws a message, so an empty name falls back silently.
    if (!named.empty() && findCoreEntry(entries, named) < 0)
        choice.message = "Сердечник \"" + std::string(named) + "\" не найден в каталоге.\nВыбран сердечник \"" +
                         choice.name + "\".";
    return choice;
}

std::string materialNotFoundMessage(std::string_view named, std::string_view chosen) {
    std::string message = "Материал \"" + std::string(named) + "\" не найден.";
    if (!chosen.empty()) message += "\nВыбран материал \"" + std::string(chosen) + "\".";
    return message;
}

}  // namespace suite
