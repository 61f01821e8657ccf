#pragma once
// Parameter files: the settings file of each program and the saved-inputs files. UTF-16LE
// with a byte-order mark, one "key\t= value\r\n" line per key in the program's order.

#include <string>
#include <vector>

#include "core/text_file.h"

namespace suite {

// One line of a program's key table, bound to the member that holds its value.
struct ParameterKey {
    std::string key;
    std::string format;        // "core\t= %s\r\n" or "another\t= %i\r\n": the line with one %s or %i
    std::string* text = nullptr;  // a text key's member
    int* integer = nullptr;       // an integer key's member
    bool writeOnly = false;       // a result saved for the reader of the file, never read back
    std::string* readInto = nullptr;  // a text key read into another member than the one written
};

using KeyTable = std::vector<ParameterKey>;

// Helpers that build the usual lines: "key\t= %s\r\n" and "key\t= %i\r\n".
ParameterKey textKey(const std::string& key, std::string& member);
ParameterKey integerKey(const std::string& key, int& member);
ParameterKey resultKey(const std::string& key, std::string& member);
// A text key written from one member and read into another (a result label saved as the
// input field it came from).
ParameterKey splitTextKey(const std::string& key, std::string& writtenFrom, std::string& readInto);

// The bytes of a parameter file holding the members' current values.
std::string formatParameterFile(const KeyTable& keys);

// Sets every member from `text`: a missing key gives "" or 0; the old value is never kept.
void applyParameterText(const std::string& text, const KeyTable& keys);

// True when `text` has the line of at least one key that is read back (result keys do not
// count). A text without any is not a parameter file of this key table: another program's
// file, or any other text.
bool holdsInputKeys(const std::string& text, const KeyTable& keys);

// Reads a parameter file into the members. Nothing changes unless the status is Ok.
ReadStatus readParameterFile(const std::string& path, const KeyTable& keys);

// Writes the members into a parameter file, atomically; false when it cannot be written.
bool writeParameterFile(const std::string& path, const KeyTable& keys);

}  // namespace suite
