// Atomic writes when more than one writer replaces the same file, and what counts as
// something being in the way of a file.
#include "core/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "support/temp_folder.h"

using namespace suite;
using testing_support::TempFolder;
namespace fs = std::filesystem;

TEST(AtomicWrite, TwoWritersAtOnceNeitherFailsAndTheLastOneWinsWhole) {
    // Two copies of a program remembering their settings into one folder.
    TempFolder dir;
    const std::string path = (dir.path() / "Korvane.ini").string();
    const std::string first(3000, 'a'), second(5000, 'b');
    int failures[2] = {0, 0};
    auto writer = [&](int who, const std::string& bytes) {
        for (int k = 0; k < 500; ++k)
            if (!writeFileAtomically(path, bytes)) ++failures[who];
    };
    std::thread one(writer, 0, std::cref(first)), two(writer, 1, std::cref(second));
    one.join();
    two.join();
    EXPECT_EQ(failures[0], 0);
    EXPECT_EQ(failures[1], 0);
    const std::string last = dir.readBytes("Korvane.ini");
    EXPECT_TRUE(last == first || last == second) << last.size() << " bytes";
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "Korvane.ini") << "left behind";
}

TEST(PathTaken, AnythingAtThePathCounts) {
    TempFolder dir;
    dir.writeBytes("file.ini", "x");
    dir.writeBytes("folder.ini/inside", "x");
    EXPECT_TRUE(pathTaken((dir.path() / "file.ini").string()));
    EXPECT_TRUE(pathTaken((dir.path() / "folder.ini").string()));
    EXPECT_FALSE(pathTaken((dir.path() / "none.ini").string()));
    EXPECT_FALSE(fileExists((dir.path() / "folder.ini").string()));  // unlike fileExists
#ifndef _WIN32
    fs::create_symlink(dir.path() / "gone", dir.path() / "dangling.ini");
    EXPECT_TRUE(pathTaken((dir.path() / "dangling.ini").string()));
#endif
}
