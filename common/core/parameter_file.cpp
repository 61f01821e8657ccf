#include "core/parameter_file.h"

#include "core/key_lookup.h"
#include "core/numbers.h"
#include "core/utf.h"

namespace suite {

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

std::string formatParameterFile(const KeyTable& keys) {
    std::string utf8;
    for (const ParameterKey& k : keys) {
        const std::string value = k.text ? *k.text : formatInt(*k.integer);
        const size_t at = k.format.find('%');
        utf8 += k.format.substr(0, at) + value + k.format.substr(at + 2);
    }
    return std::string("\xFF\xFE", 2) + utf8ToUtf16le(utf8);
}

void applyParameterText(const std::string& text, const KeyTable& keys) {
    const KeyIndex index(text);
    for (const ParameterKey& k : keys) {
        if (k.writeOnly) continue;
        const std::string value = index.value(k.key);
        if (k.readInto) *k.readInto = value;
        else if (k.text) *k.text = value;
        else *k.integer = parseInteger(value);
    }
}

bool holdsInputKeys(const std::string& text, const KeyTable& keys) {
    const KeyIndex index(text);
    for (const ParameterKey& k : keys)
        if (!k.writeOnly && index.has(k.key)) return true;
    return false;
}

ReadStatus readParameterFile(const std::string& path, const KeyTable& keys) {
    TextRead file = readUtf16File(path);
    if (file.ok()) applyParameterText(file.text, keys);
    return file.status;
}

bool writeParameterFile(const std::string& path, const KeyTable& keys) {
    return writeFileAtomically(path, formatParameterFile(keys));
}

}  // namespace suite
