// Names of saved files: what a name made of field texts becomes, and how a proposed name too
// long for common file systems is cut.
#include "core/file_names.h"

#include <gtest/gtest.h>

using namespace suite;

namespace {
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int k = 0; k < times; ++k) text += piece;
    return text;
}
}  // namespace

TEST(FileNames, FieldTextsStayInTheFolder) {
    EXPECT_EQ(fileNameFromFields("../x.sav"), ".._x.sav");
    EXPECT_EQ(fileNameFromFields("/etc/passwd"), "_etc_passwd");
    EXPECT_EQ(fileNameFromFields("C:\\Windows\\x"), "C__Windows_x");
    EXPECT_EQ(fileNameFromFields("a*b?c\"d<e>f|g\th\x7F"), "a_b_c_d_e_f_g_h_");
    EXPECT_EQ(fileNameFromFields("E 36x18x11, N87, 100кГц.sav"), "E 36x18x11, N87, 100кГц.sav");
}

// 229 bytes is the longest name; "Ж" takes 2 bytes, "€" 3.
TEST(FileNames, ALongNameIsCutToFit) {
    const struct {
        std::string name, extension, fitted;
    } cases[] = {
        {"short.sav", ".sav", "short.sav"},
        {repeated("a", 225) + ".sav", ".sav", repeated("a", 225) + ".sav"},
        {repeated("a", 226) + ".sav", ".sav", repeated("a", 225) + ".sav"},
        {repeated("a", 300) + ".sav-inv", ".sav-inv", repeated("a", 221) + ".sav-inv"},
        // The cut would fall into the 113th "Ж" (bytes 224 and 225): it goes before it.
        {repeated("Ж", 150) + ".sav", ".sav", repeated("Ж", 112) + ".sav"},
        {"a" + repeated("Ж", 150) + ".sav", ".sav", "a" + repeated("Ж", 112) + ".sav"},
        {repeated("€", 100) + ".txt", ".txt", repeated("€", 75) + ".txt"},
        {"ab" + repeated("€", 100) + ".txt", ".txt", "ab" + repeated("€", 74) + ".txt"},
        // A name without the extension keeps room for it.
        {repeated("a", 300), ".sav", repeated("a", 225)},
        {repeated("a", 300), "", repeated("a", 229)},
    };
    for (const auto& c : cases) {
        const std::string fitted = fittedFileName(c.name, c.extension);
        EXPECT_EQ(fitted, c.fitted) << c.name;
        EXPECT_LE(fitted.size(), kLongestFileName) << c.name;
    }
}
