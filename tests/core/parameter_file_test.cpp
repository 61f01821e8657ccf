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
struct Inputs {
    std::string core = "L 20/10/5", material = "Fj 60", frequency = "0,47", note = "a  b";
    int mode = 3, flag = 1;
    KeyTable keys() {
        return {textKey("core", core),     textKey("mater", material), integerKey("another", mode),
                textKey("F", frequency),    textKey("j", note),         {"us_Imin", "us_Imin= %i\r\n", nullptr, &flag}};
    }
};
}  // namespace

TEST(ParameterFile, WritesTheExactBytes) {
    Inputs in;
    const std::string expected = utf16File(
        "core\t= L 20/10/5\r\nmater\t= Fj 60\r\nanother\t= 3\r\nF\t= 0,47\r\nj\t= a  b\r\nus_Imin= 1\r\n");
    EXPECT_EQ(formatParameterFile(in.keys()), expected);
}

TEST(ParameterFile, ReadsBackEveryText) {
    TempFolder dir;
    Inputs saved;
    const std::string path = (dir.path() / "x.sav").string();
    ASSERT_TRUE(writeParameterFile(path, saved.keys()));
    Inputs loaded;
    loaded.core = loaded.material = loaded.frequency = loaded.note = "?";
    loaded.mode = loaded.flag = 9;
    ASSERT_EQ(readParameterFile(path, loaded.keys()), ReadStatus::Ok);
    EXPECT_EQ(loaded.core, "L 20/10/5");
    EXPECT_EQ(loaded.material, "Fj 60");
    EXPECT_EQ(loaded.frequency, "0,47");
    EXPECT_EQ(loaded.note, "a  b");
    EXPECT_EQ(loaded.mode, 3);
    EXPECT_EQ(loaded.flag, 1);
    EXPECT_FALSE(dir.exists("x.sav.tmp"));
}

TEST(ParameterFile, MissingKeysEmptyTheMembers) {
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
        ASSERT_EQ(readParameterFile((dir.path() / "f.sav").string(), in.keys()), ReadStatus::Ok) << f.name;
        EXPECT_EQ(in.core, "") << f.name;
        EXPECT_EQ(in.frequency, "") << f.name;
        EXPECT_EQ(in.mode, 0) << f.name;
        EXPECT_EQ(in.flag, 0) << f.name;
    }
}

TEST(ParameterFile, RefusesWhatItCannotReadAndChangesNothing) {
    TempFolder dir;
    Inputs in;
    EXPECT_EQ(readParameterFile((dir.path() / "none.sav").string(), in.keys()), ReadStatus::CannotOpen);
    std::filesystem::create_directory(dir.path() / "folder.sav");
    EXPECT_EQ(readParameterFile((dir.path() / "folder.sav").string(), in.keys()), ReadStatus::CannotOpen);
    dir.writeBytes("big.sav", std::string(kMaxFileBytes + 2, 'a'));
    EXPECT_EQ(readParameterFile((dir.path() / "big.sav").string(), in.keys()), ReadStatus::TooLarge);
    EXPECT_EQ(in.core, "L 20/10/5");
    EXPECT_EQ(in.mode, 3);
}

TEST(ParameterFile, LongFilesAreReadWhole) {
    // A user catalogue or a hand-edited file may grow far beyond a few hundred bytes.
    TempFolder dir;
    std::string text(40000, 'x');
    text += "\r\ncore\t= at the end\r\n";
    dir.writeUtf16("long.sav", text);
    Inputs in;
    ASSERT_EQ(readParameterFile((dir.path() / "long.sav").string(), in.keys()), ReadStatus::Ok);
    EXPECT_EQ(in.core, "at the end");
}

TEST(ParameterFile, AFailedWriteKeepsTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << "folder permissions work differently on Windows";
#else
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
#endif
    TempFolder dir;
    Inputs in;
    const std::string path = (dir.path() / "keep.sav").string();
    ASSERT_TRUE(writeParameterFile(path, in.keys()));
    const std::string before = dir.readBytes("keep.sav");
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    in.core = "changed";
    EXPECT_FALSE(writeParameterFile(path, in.keys()));
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(dir.readBytes("keep.sav"), before);
}

TEST(ParameterFile, AFailedWriteLeavesNothingBehind) {
    TempFolder dir;
    Inputs in;
    EXPECT_FALSE(writeParameterFile((dir.path() / "no folder" / "x.sav").string(), in.keys()));
    // A folder in the way cannot be replaced by the file; the temporary file goes away.
    dir.writeBytes("busy.sav/inside", "keep");
    EXPECT_FALSE(writeParameterFile((dir.path() / "busy.sav").string(), in.keys()));
    EXPECT_EQ(dir.readBytes("busy.sav/inside"), "keep");
    EXPECT_FALSE(dir.exists("busy.sav.tmp"));
}

TEST(ParameterFile, ResultKeysAreWrittenButNeverRead) {
    std::string turns = "58", core = "E 25/13/7";
    KeyTable keys{textKey("core", core), resultKey("w1", turns)};
    EXPECT_EQ(formatParameterFile(keys), utf16File("core\t= E 25/13/7\r\nw1\t= 58\r\n"));
    applyParameterText("core\t= E 20\r\nw1\t= 99\r\n", keys);
    EXPECT_EQ(core, "E 20");
    EXPECT_EQ(turns, "58");
}

// A key written from one member (a result label) and read into another (the field it came
// from); a key written twice is read from its first line.
TEST(ParameterFile, SplitKeysAndKeysWrittenTwice) {
    std::string label = "4", field = "7", duty = "0,45";
    const KeyTable keys = {textKey("ki", duty), splitTextKey("n21", label, field), textKey("ki", duty)};
    EXPECT_EQ(formatParameterFile(keys), utf16File("ki\t= 0,45\r\nn21\t= 4\r\nki\t= 0,45\r\n"));
    label = "x";
    applyParameterText("ki\t= 0.3\r\nn21\t= 6\r\nki\t= 0.5\r\n", keys);
    EXPECT_EQ(field, "6");
    EXPECT_EQ(label, "x");
    EXPECT_EQ(duty, "0.3");
}
