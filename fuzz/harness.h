#pragma once
// What every fuzz target shares: breaking a guarantee loudly, field texts and button
// states taken from the fuzz bytes, the checks every shown result text must pass, the
// shipped data loaded once, and a private folder for the files handed to the readers.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/gapped_core.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace fuzz {

// ---- Breaking a guarantee -----------------------------------------------------------------

// Prints what broke (and the text that shows it) and aborts, so that libFuzzer keeps the input.
[[noreturn]] void fail(const std::string& what, const std::string& text = {});
inline void require(bool holds, const std::string& what, const std::string& text = {}) {
    if (!holds) fail(what, text);
}

// ---- Fields from fuzz bytes ---------------------------------------------------------------

// The input is read as a text. Its first line holds one character per radio group, check
// box or list choice; every later line ('\n' ends a line, anything else stays in the
// field, and the last line needs no '\n') is the text of one field, in the order the target
// asks for them. A field with no line left keeps its text, so a short input varies only
// the first fields, and a reproducer reads as what was typed:
//     101
//     20
//     24,5
class FieldInput {
public:
    FieldInput(const std::uint8_t* data, std::size_t size);

    // The next character of the first line as 0 .. count-1 (digits count as their value);
    // 0 when the line is used up or count is not positive.
    int choice(int count);
    int choice(std::size_t count) { return choice(static_cast<int>(count)); }
    void choose(int& state, int count) { state = choice(count); }

    // The next line replaces the field's text, when there is one.
    void text(std::string& field);
    void texts(std::initializer_list<std::string*> fields) {
        for (std::string* field : fields) text(*field);
    }

private:
    std::string states_;
    std::size_t nextState_ = 0;
    std::vector<std::string> lines_;
    std::size_t nextLine_ = 0;
};

// A field's text as the calculation reads it (parsed from a copy: the field keeps its text).
double number(std::string text);

// ---- Result texts -------------------------------------------------------------------------

using Named = std::pair<const char*, const std::string*>;

// A shown text with numbers in it (a label, a tool tip): no "nan" or "inf", no negative
// zero ("-0", "-0.000"), no number with more than kMaxWholeDigits digits before the point.
constexpr int kMaxWholeDigits = 15;
void checkShown(const char* name, const std::string& text);
void checkShown(std::initializer_list<Named> texts);

// A count (turns, strands, layers): empty, or an unsigned number, and a shown text.
void checkCount(const char* name, const std::string& text);
void checkCounts(std::initializer_list<Named> texts);

// A result that a finished calculation must show: it holds at least one digit (a result
// formatted from a value that is not finite comes out empty).
void checkFilled(std::initializer_list<Named> texts);

// What the user typed into an input field and what the field shows after the
// calculation: when the calculation wrote a value of its own there (not the typed text as
// it was, nor with its commas made points, nor that tidied of trailing zeros), that value
// is a shown text.
class TypedField {
public:
    TypedField(const char* name, const std::string& field);
    void checkAfter() const;

private:
    const char* name_;
    const std::string& field_;
    std::string typed_;
};

// The part of a text after the last occurrence of `marker` ("0.5 x 3" after " x " is "3");
// "" when the marker is absent.
std::string after(const std::string& text, const std::string& marker);

// ---- Shipped data -------------------------------------------------------------------------

// The data folder of the source tree, ending in a separator. Targets only read it.
const std::string& dataFolder();
suite::WireTable shippedWires();
std::vector<suite::PowderMaterial> shippedPowderMaterials();
std::vector<suite::FerriteMaterial> shippedFerriteMaterials();
// The shipped catalogue of a family, read without creating the user file beside it.
suite::CoreCatalogue shippedCatalogue(suite::CatalogueFamily family);

// What the target of every program on powder rings reads: loaded once per target.
struct ShippedPowder {
    suite::WireTable wires = shippedWires();
    std::vector<suite::PowderMaterial> materials = shippedPowderMaterials();
    suite::CoreCatalogue rings = shippedCatalogue(suite::CatalogueFamily::Powder);
    std::vector<std::string> ringNames = rings.names();
};
// The catalogue's ring `name`, each of its texts (OD, ID, H, Ae, le) replaced by the next
// field line where the input gives one: a user may add any ring.
suite::PowderRing typedRing(FieldInput& in, const suite::CoreCatalogue& rings, const std::string& name);

// What the target of every program on ferrite cores reads: loaded once per target.
struct ShippedFerrite {
    suite::WireTable wires = shippedWires();
    std::vector<suite::FerriteMaterial> materials = shippedFerriteMaterials();
    suite::CoreCatalogue cores = shippedCatalogue(suite::CatalogueFamily::Ferrite);
    std::vector<std::string> coreNames = cores.names();
};
// The catalogue's core `name` as a gapped core, each of its texts (Ae, An, le, mu, k1, k2)
// replaced by the next field line where the input gives one: a user may add any core.
suite::GappedFerriteCore typedGappedCore(FieldInput& in, const suite::CoreCatalogue& cores, const std::string& name);

// ---- Files for the readers ----------------------------------------------------------------

// A folder of this process for the files handed to readers, ending in a separator;
// removed when the process exits normally.
const std::string& scratchFolder();
// Writes the bytes to `relativePath` in the scratch folder (creating its folders) and
// returns the full path.
std::string writeScratchFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size);
std::string writeScratchFile(const std::string& relativePath, const std::string& bytes);

}  // namespace fuzz
