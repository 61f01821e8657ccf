/*
 * Shared helpers for the fuzz targets. FieldInput splits the fuzz bytes into one line of choices
 * and the lines of field texts, and hands them out in order. The checks on result texts call fail,
 * which reports and aborts the run. Loaders read the shipped wire table, materials and catalogues
 * from FUZZ_DATA_DIR. Files written for the readers go into one scratch folder per process, which
 * is made on first use and removed at exit.
 */
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/numbers.h"
#include "core/text_file.h"

namespace fuzz {

namespace fs = std::filesystem;

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters change; other bytes, such as UTF-8 Cyrillic, pass through unchanged.
std::string lowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A '-' that starts a number whose digits are all zeros.
bool hasNegativeZero(const std::string& text) {
    // Each '-' is checked: "-0.00" is a negative zero, while "-0.01" is not, and neither is "-" on
    // its own, because it has no digit after it.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '-') continue;
        std::size_t j = i + 1;
        bool digits = false, nonZero = false;
        for (; j < text.size() && (isDigit(text[j]) || text[j] == '.'); ++j) {
            if (!isDigit(text[j])) continue;
            digits = true;
            nonZero = nonZero || text[j] != '0';
        }
        if (digits && !nonZero) return true;
    }
    return false;
}

// The longest run of digits that is not the fraction of a number.
std::size_t longestWholePart(const std::string& text) {
    // In "1234.5678" the run 5678 follows a point that follows a digit, so it is a fraction and
    // only 4 counts. In ".5678" there is no digit before the point, so 4 counts as a whole part.
    std::size_t longest = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (!isDigit(text[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < text.size() && isDigit(text[j])) ++j;
        const bool fraction = i > 0 && text[i - 1] == '.' && i > 1 && isDigit(text[i - 2]);
        if (!fraction && j - i > longest) longest = j - i;
        i = j;
    }
    return longest;
}
}  // namespace

// ---- Breaking a guarantee -----------------------------------------------------------------

void fail(const std::string& what, const std::string& text) {
    // The buffer of 8 holds "\xNN" and its NUL. Bytes from 128 up are kept, so UTF-8 text stays
    // readable.
    std::string shown;  // control characters and NULs made visible
    for (char c : text) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        shown += static_cast<unsigned char>(c) < 32 ? escaped : std::string(1, c);
    }
    std::fprintf(stderr, "\n==fuzz== guarantee broken: %s", what.c_str());
    if (!text.empty()) std::fprintf(stderr, ": \"%s\"", shown.c_str());
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    // Aborting makes the fuzzer keep the input as a crash.
    std::abort();
}

// ---- Fields from fuzz bytes ---------------------------------------------------------------

FieldInput::FieldInput(const std::uint8_t* data, std::size_t size) {
    // With no '\n' the whole input becomes the choices and no field line exists.
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    std::size_t end = text.find('\n');
    states_ = text.substr(0, end);
    // '\n' ends a line, so a last line may end with one or not.
    while (end != std::string::npos && end + 1 < text.size()) {
        start = end + 1;
        end = text.find('\n', start);
        lines_.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
}

// Each call uses one choice character: a digit gives its value and any other byte its code, taken
// modulo count. So '7' with count 2 gives 1 and 'a' (97) gives 1. Once the choices run out, or
// count is not positive, the call gives 0 and uses nothing.
int FieldInput::choice(int count) {
    if (count <= 0 || nextState_ >= states_.size()) return 0;
    const char c = states_[nextState_++];
    const int value = isDigit(c) ? c - '0' : static_cast<unsigned char>(c);
    return value % count;
}

void FieldInput::text(std::string& field) {
    // When the lines run out, the field keeps its earlier text, such as a catalogue value in
    // typedRing.
    if (nextLine_ < lines_.size()) field = lines_[nextLine_++];
}

double number(std::string text) { return suite::parseNumber(text); }

// ---- Result texts -------------------------------------------------------------------------

void checkShown(const char* name, const std::string& text) {
    // "nan" or "inf" anywhere in the text, in any ASCII case, counts as not a number.
    const std::string lower = lowerAscii(text);
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos)
        fail(std::string(name) + " shows a value that is not a number", text);
    if (hasNegativeZero(text)) fail(std::string(name) + " shows a negative zero", text);
    if (longestWholePart(text) > static_cast<std::size_t>(kMaxWholeDigits))
        fail(std::string(name) + " shows more than 15 digits before the point", text);
}

void checkShown(std::initializer_list<Named> texts) {
    for (const auto& [name, text] : texts) checkShown(name, *text);
}

// A count is digits with an optional point and fraction and nothing else. "12" and "12.5" pass.
// "-3", ".5" and "12x2" fail. An empty text passes.
void checkCount(const char* name, const std::string& text) {
    checkShown(name, text);
    if (text.empty()) return;
    if (text[0] == '-') fail(std::string(name) + " shows a negative count", text);
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]);) ++i;
    if (i != text.size() || !isDigit(text[0])) fail(std::string(name) + " shows a count that is no number", text);
}

void checkCounts(std::initializer_list<Named> texts) {
    for (const auto& [name, text] : texts) checkCount(name, *text);
}

void checkFilled(std::initializer_list<Named> texts) {
    for (const auto& [name, text] : texts) {
        bool digit = false;
        // Any ASCII digit anywhere in the text makes it filled.
        for (char c : *text) digit = digit || isDigit(c);
        if (!digit) fail(std::string(name) + " is missing from a finished calculation", *text);
    }
}

// typed_ keeps the text as it was before the calculation, for checkAfter to compare with field_.
TypedField::TypedField(const char* name, const std::string& field) : name_(name), field_(field), typed_(field) {}

void TypedField::checkAfter() const {
    std::string points = typed_;
    for (char& c : points)
        if (c == ',') c = '.';
    // A field left as typed, with commas turned to points, or in the tidied form of that is not
    // checked. For example, "1,50" may come back as "1,50", "1.50" or the tidy text of "1.50". Any
    // other text must pass checkShown.
    for (const std::string& typed : {typed_, points, suite::tidyNumberText(points)})
        if (field_ == typed) return;
    checkShown(name_, field_);
}

std::string after(const std::string& text, const std::string& marker) {
    // The last marker counts, so "0.5 x 3" gives "3". Without a marker the result is empty, which
    // checkCount lets pass.
    const std::size_t at = text.rfind(marker);
    return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

// ---- Shipped data -------------------------------------------------------------------------

const std::string& dataFolder() {
    static const std::string folder = std::string(FUZZ_DATA_DIR) + "/";
    return folder;
}

suite::WireTable shippedWires() {
    // Wire.txt is read as UTF-16, and a failed read aborts.
    const suite::TextRead file = suite::readUtf16File(dataFolder() + "Wire.txt");
    require(file.ok(), "the shipped Wire.txt cannot be read", dataFolder());
    suite::WireTable wires = suite::WireTable::fromText(file.text);
    require(!wires.empty(), "the shipped Wire.txt holds no wire");
    return wires;
}

namespace {
template <class Material>
std::vector<Material> shippedMaterials(const std::string& subfolder) {
    const std::string folder = dataFolder() + subfolder + "/";
    std::vector<Material> materials;
    for (std::string file : suite::listFiles(folder, "*.txt")) {
        // Drops ".txt", since load takes the folder and the bare name. Files that fail to load are
        // skipped, but at least one must load.
        file.erase(file.size() - 4);
        Material m;
        if (m.load(folder, file)) materials.push_back(std::move(m));
    }
    require(!materials.empty(), "no shipped material file can be read", folder);
    return materials;
}
}  // namespace

std::vector<suite::PowderMaterial> shippedPowderMaterials() {
    return shippedMaterials<suite::PowderMaterial>("Powder_Materials");
}

std::vector<suite::FerriteMaterial> shippedFerriteMaterials() {
    return shippedMaterials<suite::FerriteMaterial>("Ferrites_Materials");
}

suite::PowderRing typedRing(FieldInput& in, const suite::CoreCatalogue& rings, const std::string& name) {
    // The catalogue's texts of the named ring are the defaults. Each one is replaced by the next
    // field line while lines remain.
    std::string od = rings.value(name, "OD"), id = rings.value(name, "ID"), h = rings.value(name, "H"),
                ae = rings.value(name, "Ae"), le = rings.value(name, "le");
    in.texts({&od, &id, &h, &ae, &le});
    return {suite::parseNumber(od), suite::parseNumber(id), suite::parseNumber(h), suite::parseNumber(ae),
            suite::parseNumber(le)};
}

suite::GappedFerriteCore typedGappedCore(FieldInput& in, const suite::CoreCatalogue& cores, const std::string& name) {
    std::string ae = cores.value(name, "Ae"), an = cores.value(name, "An"), le = cores.value(name, "le"),
                mu = cores.value(name, "mu"), k1 = cores.value(name, "k1"), k2 = cores.value(name, "k2");
    in.texts({&ae, &an, &le, &mu, &k1, &k2});
    // mu is read as an integer, the other values as numbers.
    return {number(ae), number(an), number(le), suite::parseInteger(mu), number(k1), number(k2)};
}

suite::CoreCatalogue shippedCatalogue(suite::CatalogueFamily family) {
    const std::string path = dataFolder() + "Bases_Cores/" + suite::CoreCatalogue::shippedFile(family);
    const suite::TextRead file = suite::readUtf16File(path);
    require(file.ok(), "the shipped catalogue cannot be read", path);
    suite::CoreCatalogue catalogue;
    // The catalogue is parsed from the text read here, so it does not need a folder.
    catalogue.setText(file.text);
    require(!catalogue.names().empty(), "the shipped catalogue holds no core", path);
    return catalogue;
}

// ---- Files for the readers ----------------------------------------------------------------

namespace {
std::string makeScratchFolder() {
    // $TMPDIR when set (fuzz/run-fuzz points it at a folder it removes), else in memory
    // where the system offers it: the readers' files are written on every run.
    std::error_code ec;
    // The folder is taken from TMPDIR when it is set and not empty, else /dev/shm when it is
    // writable, else /tmp.
    fs::path base = "/tmp";
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) base = tmp;
    else if (access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string pattern = (base / "suite-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX of the buffer it is given, hence pattern.data().
    require(mkdtemp(pattern.data()) != nullptr, "cannot make a scratch folder", pattern);
    // A static copy lets the lambda without captures that atexit needs reach the path.
    static const std::string made = pattern;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(made, ignored);
    });
    return pattern + "/";
}
}  // namespace

const std::string& scratchFolder() {
    static const std::string folder = makeScratchFolder();
    return folder;
}

std::string writeScratchFile(const std::string& relativePath, const std::string& bytes) {
    const fs::path path = fs::path(scratchFolder()) / relativePath;
    std::error_code ec;
    // Errors in making the folders are ignored here; a failed write shows up in the stream check
    // after close.
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checking after close also covers errors from the final flush.
    require(static_cast<bool>(out), "cannot write a scratch file", path.string());
    return path.string();
}

std::string writeScratchFile(const std::string& relativePath, const std::uint8_t* data, std::size_t size) {
    return writeScratchFile(relativePath, std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzz
