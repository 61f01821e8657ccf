/*
 * Tests the parameter file. A KeyTable binds each key to a member, and formatParameterFile writes
 * "key\t= value" lines plus a closing program line as UTF-16. readParameterFile reads the file,
 * decides with the owner check whose inputs it holds, and only then applies the text to the
 * members. The tests cover exact bytes, round trips, refusal of unreadable or foreign files
 * without touching members, writes that leave either the old file or nothing behind, and split,
 * result and twice-written keys.
 */
#include "core/parameter_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "support/temp_folder.h"

using namespace suite;
using testing_support::TempFolder;
using testing_support::utf16File;

namespace {
// The defaults differ from the empty text and zero that a missing key leaves, so a test can tell a
// loaded member from an untouched one. The two spaces in note show that inner spaces survive.
struct Inputs {
    std::string core = "L 20/10/5", material = "Fj 60", frequency = "0,47", note = "a  b";
    int mode = 3, flag = 1;
    // The last entry is built by hand. Its format "us_Imin= %i\r\n" has no TAB, and the expected
    // bytes show it is written exactly as given. It has nullptr for a text member and &flag as its
    // integer member.
    KeyTable keys() {
        return {textKey("core", core),     textKey("mater", material), integerKey("another", mode),
                textKey("F", frequency),    textKey("j", note),         {"us_Imin", "us_Imin= %i\r\n", nullptr, &flag}};
    }
};
}  // namespace

// The keys come in table order, and the program line comes last with the name passed in.
TEST(ParameterFile, WritesTheExactBytes) {
    Inputs in;
    const std::string expected = utf16File(
        "core\t= L 20/10/5\r\nmater\t= Fj 60\r\nanother\t= 3\r\nF\t= 0,47\r\nj\t= a  b\r\nus_Imin= 1\r\n"
        "program\t= Halvorn\r\n");
    EXPECT_EQ(formatParameterFile(in.keys(), "Halvorn"), expected);
}

// The members are first set to values unlike the saved ones, so every comparison proves a value
// was read back. The write goes through "x.sav.tmp", which must be gone after success.
TEST(ParameterFile, ReadsBackEveryText) {
    TempFolder dir;
    Inputs saved;
    const std::string path = (dir.path() / "x.sav").string();
    ASSERT_TRUE(writeParameterFile(path, saved.keys(), "Halvorn"));
    Inputs loaded;
    loaded.core = loaded.material = loaded.frequency = loaded.note = "?";
    loaded.mode = loaded.flag = 9;
    ASSERT_TRUE(readParameterFile(path, loaded.keys(), "Halvorn").applied());
    EXPECT_EQ(loaded.core, "L 20/10/5");
    EXPECT_EQ(loaded.material, "Fj 60");
    EXPECT_EQ(loaded.frequency, "0,47");
    EXPECT_EQ(loaded.note, "a  b");
    EXPECT_EQ(loaded.mode, 3);
    EXPECT_EQ(loaded.flag, 1);
    EXPECT_FALSE(dir.exists("x.sav.tmp"));
}

// What a text lacks empties the members; whether a text is taken at all is the owner
// check's (below).
TEST(ParameterFile, MissingKeysEmptyTheMembers) {
    // None of these texts holds a key line that can be read; the 8-bit file is decoded as UTF-16
    // like the rest. Applying the text still empties every member: text keys to "", integer keys
    // to 0.
    TempFolder dir;
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"bom only", std::string("\xFF\xFE", 2)},
        {"empty", ""},
        {"8-bit text", "core\t= E 25\r\nanother\t= 2\r\n"},
        {"truncated", std::string("\xFF\xFE" "c\x00o\x00r", 7)},
    };
    for (const auto& f : files) {
        dir.writeBytes("f.sav", f.bytes);
        Inputs in;
        const TextRead file = readUtf16File((dir.path() / "f.sav").string());
        ASSERT_TRUE(file.ok()) << f.name;
        applyParameterText(file.text, in.keys());
        EXPECT_EQ(in.core, "") << f.name;
        EXPECT_EQ(in.frequency, "") << f.name;
        EXPECT_EQ(in.mode, 0) << f.name;
        EXPECT_EQ(in.flag, 0) << f.name;
    }
}

// Each failure leaves the defaults in place. A missing file and a folder both report CannotOpen,
// and a file two bytes over kMaxFileBytes reports TooLarge.
TEST(ParameterFile, RefusesWhatItCannotReadAndChangesNothing) {
    TempFolder dir;
    Inputs in;
    const auto status = [&in, &dir](const char* name) {
        return readParameterFile((dir.path() / name).string(), in.keys(), "Halvorn").status;
    };
    EXPECT_EQ(status("none.sav"), ReadStatus::CannotOpen);
    std::filesystem::create_directory(dir.path() / "folder.sav");
    EXPECT_EQ(status("folder.sav"), ReadStatus::CannotOpen);
    dir.writeBytes("big.sav", std::string(kMaxFileBytes + 2, 'a'));
    EXPECT_EQ(status("big.sav"), ReadStatus::TooLarge);
    EXPECT_EQ(in.core, "L 20/10/5");
    EXPECT_EQ(in.mode, 3);
}

// The keys sit after 40000 bytes of filler, so a reader that stopped early would leave core at its
// default.
TEST(ParameterFile, LongFilesAreReadWhole) {
    // A user catalogue or a hand-edited file may grow far beyond a few hundred bytes.
    TempFolder dir;
    std::string text(40000, 'x');
    text += "\r\ncore\t= at the end\r\nmater\t= m\r\nanother\t= 1\r\nF\t= 2\r\nj\t= 3\r\nus_Imin= 1\r\n";
    dir.writeUtf16("long.sav", text);
    Inputs in;
    ASSERT_TRUE(readParameterFile((dir.path() / "long.sav").string(), in.keys(), "Halvorn").applied());
    EXPECT_EQ(in.core, "at the end");
}

TEST(ParameterFile, AFailedWriteKeepsTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << "folder permissions work differently on Windows";
#else
    // A root user can write into the read-only folder, so the failure this test needs cannot
    // happen.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
#endif
    TempFolder dir;
    Inputs in;
    const std::string path = (dir.path() / "keep.sav").string();
    ASSERT_TRUE(writeParameterFile(path, in.keys(), "Halvorn"));
    const std::string before = dir.readBytes("keep.sav");
    // With only read and execute on the folder, the old file stays readable but no temporary file
    // can be created beside it, so the second write fails. Full permissions are restored before
    // reading back, so the comparison and TempFolder's clean-up can work.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    in.core = "changed";
    EXPECT_FALSE(writeParameterFile(path, in.keys(), "Halvorn"));
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dir.readBytes("keep.sav"), before);
}

// Both writes fail: one because the folder does not exist, one because a non-empty folder occupies
// the target name.
TEST(ParameterFile, AFailedWriteLeavesNothingBehind) {
    TempFolder dir;
    Inputs in;
    EXPECT_FALSE(writeParameterFile((dir.path() / "no folder" / "x.sav").string(), in.keys(), "Halvorn"));
    // A folder in the way cannot be replaced by the file; the temporary file goes away.
    dir.writeBytes("busy.sav/inside", "keep");
    EXPECT_FALSE(writeParameterFile((dir.path() / "busy.sav").string(), in.keys(), "Halvorn"));
    EXPECT_EQ(dir.readBytes("busy.sav/inside"), "keep");
    EXPECT_FALSE(dir.exists("busy.sav.tmp"));
}

// Result keys go into the file but applyParameterText leaves their members as they were, here "58"
// against the file's 99.
TEST(ParameterFile, ResultKeysAreWrittenButNeverRead) {
    std::string turns = "58", core = "E 25/13/7";
    KeyTable keys{textKey("core", core), resultKey("w1", turns)};
    EXPECT_EQ(formatParameterFile(keys, "Korvane"), utf16File("core\t= E 25/13/7\r\nw1\t= 58\r\nprogram\t= Korvane\r\n"));
    applyParameterText("core\t= E 20\r\nw1\t= 99\r\n", keys);
    EXPECT_EQ(core, "E 20");
    EXPECT_EQ(turns, "58");
}

// Whose inputs a text holds: its program line decides; a text without one is this
// program's unless it lacks more than a quarter of the keys read back (here 8: at most 2
// may be missing). A key written twice counts once, a result key not at all.
TEST(ParameterFile, TheOwnerOfAText) {
    std::string v[8], result;
    // The table has eight distinct readable keys. k1 is listed twice and r is a result key, so the
    // missing-key count is taken over eight.
    const KeyTable keys = {textKey("k1", v[0]), textKey("k2", v[1]), textKey("k3", v[2]), textKey("k4", v[3]),
                           textKey("k5", v[4]), textKey("k6", v[5]), textKey("k7", v[6]), textKey("k8", v[7]),
                           resultKey("r", result), textKey("k1", v[0])};
    // lines(a, b) yields "kN\t= N" lines for keys a to b. lines(1, 6) lacks two keys, the most
    // allowed, and lines(1, 5) lacks three.
    const auto lines = [](int from, int to) {
        std::string text;
        for (int k = from; k <= to; ++k) text += "k" + std::to_string(k) + "\t= " + std::to_string(k) + "\r\n";
        return text;
    };
    using Kind = ParameterOwner::Kind;
    const struct {
        const char* name;
        std::string text;
        Kind kind;
        const char* other;
    } cases[] = {
        {"named this program", lines(1, 8) + "program\t= Halvorn\r\n", Kind::ThisProgram, ""},
        {"named this program, keys missing", lines(1, 2) + "program\t= Halvorn\r\n", Kind::ThisProgram, ""},
        {"named another program", lines(1, 8) + "program\t= Korvane\r\n", Kind::OtherProgram, "Korvane"},
        {"named another program first", "program = Brisolt\r\n" + lines(1, 8), Kind::OtherProgram, "Brisolt"},
        {"named in another case", lines(1, 8) + "program\t= halvorn\r\n", Kind::OtherProgram, "halvorn"},
        {"no name, all keys", lines(1, 8), Kind::ThisProgram, ""},
        {"no name, two keys missing", lines(1, 6), Kind::ThisProgram, ""},
        {"no name, three keys missing", lines(1, 5), Kind::NoInputs, ""},
        {"a result key counts for nothing", lines(1, 5) + "r\t= 1\r\n", Kind::NoInputs, ""},
        {"an empty name names no program", lines(1, 7) + "program\t= \r\n", Kind::ThisProgram, ""},
        {"empty name, keys missing", lines(1, 5) + "program\t=\r\n", Kind::NoInputs, ""},
        {"the key only at a line start", lines(1, 8) + "xprogram\t= Korvane\r\nk9\t= program\t= Korvane\r\n",
         Kind::ThisProgram, ""},
        {"empty", "", Kind::NoInputs, ""},
    };
    for (const auto& c : cases) {
        // The program name is compared case-sensitively, so "halvorn" is another program. An empty
        // name falls back to the key count, and "program" is taken only where it starts a line.
        const ParameterOwner owner = ownerOfParameterText(c.text, keys, "Halvorn");
        EXPECT_EQ(owner.kind, c.kind) << c.name;
        EXPECT_EQ(owner.otherProgram, c.other) << c.name;
    }
}

// A refused file changes no member; a file of the program's own loads.
TEST(ParameterFile, AnotherProgramsFileChangesNothing) {
    // Written under one program's name and read under another's, the read succeeds as a file
    // (status Ok) but is not applied. Reading it under its own name then applies it.
    TempFolder dir;
    Inputs other;
    other.core = "E 42/21/15";
    const std::string path = (dir.path() / "other.sav").string();
    ASSERT_TRUE(writeParameterFile(path, other.keys(), "Korvane"));
    Inputs in;
    const ParameterRead read = readParameterFile(path, in.keys(), "Halvorn");
    EXPECT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.owner.kind, ParameterOwner::Kind::OtherProgram);
    EXPECT_FALSE(read.applied());
    EXPECT_EQ(in.core, "L 20/10/5");
    EXPECT_TRUE(readParameterFile(path, in.keys(), "Korvane").applied());
    EXPECT_EQ(in.core, "E 42/21/15");
}

// A key written from one member (a result label) and read into another (the field it came
// from); a key written twice is read from its first line.
TEST(ParameterFile, SplitKeysAndKeysWrittenTwice) {
    // splitTextKey writes from label and reads into field. "ki" is written on both of its lines,
    // but reading takes the first, so duty gets 0.3 and not 0.5.
    std::string label = "4", field = "7", duty = "0,45";
    const KeyTable keys = {textKey("ki", duty), splitTextKey("n21", label, field), textKey("ki", duty)};
    EXPECT_EQ(formatParameterFile(keys, "Quendra"),
              utf16File("ki\t= 0,45\r\nn21\t= 4\r\nki\t= 0,45\r\nprogram\t= Quendra\r\n"));
    // Changing label before applying shows that reading never touches the member a split key is
    // written from.
    label = "x";
    applyParameterText("ki\t= 0.3\r\nn21\t= 6\r\nki\t= 0.5\r\n", keys);
    EXPECT_EQ(field, "6");
    EXPECT_EQ(label, "x");
    EXPECT_EQ(duty, "0.3");
}
