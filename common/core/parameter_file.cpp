/*
 * Builds, reads and writes parameter files through a key table whose entries point at the members
 * holding each value. Writing formats each entry's line from its member, appends the program line
 * and encodes the whole as UTF-16LE behind a byte-order mark. Reading decodes the file and
 * decides, from the program line or from how many keys are present, whose inputs it holds. Only
 * then does it copy every read-back key into its member.
 */
#include "core/parameter_file.h"

#include <set>

#include "core/key_lookup.h"
#include "core/numbers.h"
#include "core/utf.h"

namespace suite {

namespace {
// Readers that do not know this key pass its line over; as the last line it stays clear of
// every key that an older reader looks up.
const char* const kProgramKey = "program";
}  // namespace

ParameterKey textKey(const std::string& key, std::string& member) { return {key, key + "\t= %s\r\n", &member, nullptr}; }

ParameterKey integerKey(const std::string& key, int& member) { return {key, key + "\t= %i\r\n", nullptr, &member}; }

ParameterKey resultKey(const std::string& key, std::string& member) {
    return {key, key + "\t= %s\r\n", &member, nullptr, true};
}

ParameterKey splitTextKey(const std::string& key, std::string& writtenFrom, std::string& readInto) {
    ParameterKey k{key, key + "\t= %s\r\n", &writtenFrom, nullptr};
    k.readInto = &readInto;
    return k;
}

std::string formatParameterFile(const KeyTable& keys, const std::string& program) {
    std::string utf8;
    for (const ParameterKey& k : keys) {
        // A text key writes its member as it stands, and an integer key writes it in decimal.
        const std::string value = k.text ? *k.text : formatInt(*k.integer);
        const size_t at = k.format.find('%');
        // Two characters are skipped at the '%', so "core\t= %s\r\n" with "E25" becomes "core\t=
        // E25\r\n".
        utf8 += k.format.substr(0, at) + value + k.format.substr(at + 2);
    }
    utf8 += std::string(kProgramKey) + "\t= " + program + "\r\n";
    // "\xFF\xFE" is the UTF-16LE byte-order mark that readUtf16File drops again.
    return std::string("\xFF\xFE", 2) + utf8ToUtf16le(utf8);
}

void applyParameterText(const std::string& text, const KeyTable& keys) {
    const KeyIndex index(text);
    for (const ParameterKey& k : keys) {
        if (k.writeOnly) continue;
        const std::string value = index.value(k.key);
        // A split key is read into readInto, never into the member it was written from.
        if (k.readInto) *k.readInto = value;
        else if (k.text) *k.text = value;
        else *k.integer = parseInteger(value);
    }
}

ParameterOwner ownerOfParameterText(const std::string& text, const KeyTable& keys, const std::string& program) {
    const KeyIndex index(text);
    const std::string named = index.value(kProgramKey);
    // A non-empty program line decides alone; only without one are the keys counted.
    if (!named.empty())
        return named == program ? ParameterOwner{} : ParameterOwner{ParameterOwner::Kind::OtherProgram, named};
    std::set<std::string> readBack, missing;
    for (const ParameterKey& k : keys) {
        if (k.writeOnly) continue;
        readBack.insert(k.key);
        if (!index.has(k.key)) missing.insert(k.key);
    }
    // With 12 keys read back, 3 missing gives 12 > 12, false, so the text is this program's; 4
    // missing gives 16 > 12, so it is NoInputs.
    if (4 * missing.size() > readBack.size()) return {ParameterOwner::Kind::NoInputs, {}};
    return {};
}

ParameterRead readParameterFile(const std::string& path, const KeyTable& keys, const std::string& program) {
    const TextRead file = readUtf16File(path);
    ParameterRead read{file.status, {}};
    if (!file.ok()) return read;
    read.owner = ownerOfParameterText(file.text, keys, program);
    // Members change only for a readable file that holds this program's inputs.
    if (read.applied()) applyParameterText(file.text, keys);
    return read;
}

bool writeParameterFile(const std::string& path, const KeyTable& keys, const std::string& program) {
    return writeFileAtomically(path, formatParameterFile(keys, program));
}

}  // namespace suite
