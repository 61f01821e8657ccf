// Core catalogues (Bases_Cores/*.txt). The input is the shipped file of both families. Every
// listed core can be looked up and sorted by shape, and a core the program's own checks let
// the user add is written to the user file and reads back, at once and after loading the
// catalogue again.

#include <filesystem>

#include "core/utf.h"
#include "harness.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_cores.h"

namespace {
constexpr std::size_t kLookedUp = 32;  // names looked up per input, to keep each run short

// The core the user adds, through the program's own checks; when they take it, it is
// written to the user file and must read back, at once and after loading again.
void addCore(suite::CoreCatalogue& catalogue, suite::CatalogueFamily family, const std::string& typed) {
    const bool ferrite = family == suite::CatalogueFamily::Ferrite;
    suite::CoreAddition addition;
    std::string key, data;
    if (ferrite) {
        suite::FerriteCoreEntry entry;
        entry.name = typed;
        entry.Ae = "12.5", entry.An = "20.25", entry.le = "30", entry.mu = "2000";
        const suite::FerriteAddition ferriteAddition = suite::prepareFerriteCore(
            catalogue, suite::shapeOfCoreName(typed), suite::FerriteEntryMode::ByData, entry);
        key = "An", data = ferriteAddition.An;
        addition = static_cast<const suite::CoreAddition&>(ferriteAddition);
    } else {
        addition = suite::preparePowderCore(catalogue, {typed, "10", "6", "4", "7.5", "24.1"});
        key = "Ae", data = "7.5";
    }
    if (!addition.ok()) return;
    fuzz::require(!addition.name.empty() && addition.record.find("[" + addition.name + "]") == 0,
                  "an added core's record is not headed by its name", addition.record);
    fuzz::require(catalogue.append(addition.record), "a user core cannot be written");
    fuzz::require(catalogue.heldName(addition.name) == addition.name, "an added core is missing from the list",
                  addition.name);
    fuzz::require(catalogue.value(addition.name, key) == data, "an added core reads back with other data",
                  addition.name);
    suite::CoreCatalogue reloaded;
    reloaded.load(fuzz::scratchFolder(), family, true);
    if (reloaded.text() != catalogue.text()) {
        const std::string& a = catalogue.text();
        const std::string& b = reloaded.text();
        std::size_t at = 0;
        while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
        fuzz::fail("the catalogue reads back other than it was written, from byte " + std::to_string(at) + " of " +
                       std::to_string(a.size()) + " on (written | read back)",
                   a.substr(at, 40) + " | " + b.substr(at, 40));
    }
    fuzz::require(reloaded.heldName(addition.name) == addition.name, "an added core is missing after a restart",
                  addition.name);
    fuzz::require(reloaded.value(addition.name, key) == data,
                  "an added core reads back with other data after a restart", addition.name);
}

void checkFamily(suite::CatalogueFamily family, const std::uint8_t* data, std::size_t size) {
    const std::string folder = fuzz::scratchFolder();
    fuzz::writeScratchFile("Bases_Cores/" + suite::CoreCatalogue::shippedFile(family), data, size);
    std::error_code ec;
    std::filesystem::remove(folder + "Bases_Cores/" + suite::CoreCatalogue::userFile(family), ec);

    suite::CoreCatalogue catalogue;
    for (const std::string& message : catalogue.load(folder, family, true))
        fuzz::require(message.find("отсутствует") == std::string::npos, "a catalogue that is there is reported missing");
    const std::vector<std::string> names = catalogue.names();
    const bool ferrite = family == suite::CatalogueFamily::Ferrite;
    for (std::size_t i = 0; i < names.size() && i < kLookedUp; ++i) {
        for (const char* key : {"Ae", "An", "le", "mu", "k1", "k2", "OD", "ID", "H"}) {
            const std::string value = catalogue.value(names[i], key);
            fuzz::require(value.find_first_of("\r\n") == std::string::npos, "a catalogue value runs over its line",
                          value);
        }
        fuzz::require(names[i].empty() || !catalogue.heldName(names[i]).empty(), "a listed core is not held", names[i]);
        const suite::CoreShape shape = suite::shapeOfCoreName(names[i]);
        fuzz::require(suite::shapeOfCoreName(suite::withShapePrefix(names[i], shape)) == shape,
                      "the shape prefix moves a core to another shape", names[i]);
    }
    if (ferrite) {
        std::size_t listed = 0;
        using suite::CoreShape;
        for (CoreShape shape : {CoreShape::E, CoreShape::EI, CoreShape::ER, CoreShape::ETD, CoreShape::Other})
            listed += suite::coresOfShape(catalogue, shape).size();
        fuzz::require(listed <= names.size(), "a core listed under two shapes");
    }

    // Names a user may type: one beside a listed core, and the start of the file's last
    // line as it is (whole characters: a typed text is always valid).
    const std::string& text = catalogue.text();
    const std::size_t lastLine = text.find_last_of("\r\n", text.size() > 2 ? text.size() - 3 : 0);
    const std::u32string last = suite::utf8ToUtf32(text.substr(lastLine == std::string::npos ? 0 : lastLine + 1));
    for (const std::string& typed : {(names.empty() ? std::string("R 10/6/4") : names.front()) + " 2",
                                     suite::utf32ToUtf8(last.substr(0, 30))})
        addCore(catalogue, family, typed);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkFamily(suite::CatalogueFamily::Ferrite, data, size);
    checkFamily(suite::CatalogueFamily::Powder, data, size);
    return 0;
}
