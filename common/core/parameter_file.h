#pragma once
// Parameter files: the settings file of each program and the saved-inputs files. UTF-16LE
// with a byte-order mark, one "key\t= value\r\n" line per key in the program's order, and
// last the line "program\t= <name>" naming the program that wrote the file.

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

// The bytes of a parameter file of `program` holding the members' current values.
std::string formatParameterFile(const KeyTable& keys, const std::string& program);

// Sets every member from `text`: a missing key gives "" or 0; the old value is never kept.
void applyParameterText(const std::string& text, const KeyTable& keys);

// Whose inputs a parameter text holds, judged for one program and its key table.
struct ParameterOwner {
    enum class Kind { ThisProgram, OtherProgram, NoInputs };
    Kind kind = Kind::ThisProgram;
    std::string otherProgram;  // OtherProgram: the name the program line gives
};

// A text whose program line names a program belongs to that program. A text without one
// (written before the line was, or by hand) is taken as this program's unless it lacks
// more than a quarter of the keys that are read back (result keys do not count): the few
// keys that programs share (core, mater, F) do not make another program's file, or any
// other text, one of this program's.
ParameterOwner ownerOfParameterText(const std::string& text, const KeyTable& keys, const std::string& program);

struct ParameterRead {
    ReadStatus status = ReadStatus::CannotOpen;
    ParameterOwner owner;  // when the status is Ok
    bool applied() const { return status == ReadStatus::Ok && owner.kind == ParameterOwner::Kind::ThisProgram; }
};

// Reads a parameter file of `program` into the members. Nothing changes unless the file
// could be read and holds that program's inputs.
ParameterRead readParameterFile(const std::string& path, const KeyTable& keys, const std::string& program);

// Writes the members into a parameter file of `program`, atomically; false when it cannot
// be written.
bool writeParameterFile(const std::string& path, const KeyTable& keys, const std::string& program);

}  // namespace suite
