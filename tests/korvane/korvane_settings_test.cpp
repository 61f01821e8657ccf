// Korvane remembers its inputs after every calculation: what becomes of a settings file it
// cannot read or a folder it cannot write, and which loaded files count as its own.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "core/text_file.h"
#include "korvane_dialog.h"
#include "korvane_template.h"
#include "support/fixture_data.h"
#include "support/program_run.h"
#include "support/program_suite.h"

using namespace testing_support;
using namespace korvane;
namespace fs = std::filesystem;

namespace {

struct Suite : ProgramSuite {
    Suite() : ProgramSuite("Korvane") {
        root.writeUtf16("Wire.txt", kFixtureWires);
        root.writeUtf16("Ferrites_Materials/N87 Epcos.txt", kPowerLawFerrite);
        root.writeUtf16("Bases_Cores/FerritesCores.txt", kFixtureFerriteCores);
    }
    std::string settingsPath() const { return (fs::path(program()) / "Korvane.ini").string(); }
};

ProgramRun<CKorvaneDlg> runKorvane(const Suite& s, const std::string& script) {
    return runProgramDialog<CKorvaneDlg>(s.program(), script);
}

bool runningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
}

// Five settings writes: the first start, the first calculation, two more, and the exit.
const char* const kFiveWrites = "click 1\nclick 1\nclick 2\n";

const std::string kNotRemembered =
    "\nПрограмма работает с исходными данными по умолчанию и не будет их запоминать, чтобы не затереть этот файл.";

}  // namespace

TEST(KorvaneSettings, AnUnreadableSettingsFileIsToldOnceAndNeverReplaced) {
    const struct {
        const char* what;
        bool needsNonRoot;  // root reads whatever the permissions say
    } cases[] = {{"no read permission", true}, {"a folder of that name", false}, {"over the size limit", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsNonRoot && runningAsRoot()) continue;  // the other cases still run
        Suite suite;
        const std::string path = suite.settingsPath();
        std::string before;
        if (std::string(c.what) == "a folder of that name") {
            suite.root.writeBytes("Korvane/Korvane.ini/inside", "keep");
        } else if (std::string(c.what) == "over the size limit") {
            before = utf16File("Fconv\t= 77\r\n") + std::string(suite::kMaxFileBytes, ' ');
            suite.root.writeBytes("Korvane/Korvane.ini", before);
        } else {
            before = utf16File("Fconv\t= 77\r\n");
            suite.root.writeBytes("Korvane/Korvane.ini", before);
            fs::permissions(path, fs::perms::none);
        }

        ProgramRun<CKorvaneDlg> run = runKorvane(suite, kFiveWrites);
        EXPECT_FALSE(run.startFailed);
        ASSERT_EQ(run.messages.size(), 1u);
        const std::string reason = std::string(c.what) == "over the size limit"
                                       ? suite::tooLargeMessage(path)
                                       : "Не удалось прочитать файл настроек \"" + path + "\".";
        EXPECT_EQ(run.messages[0].text, reason + kNotRemembered);
        EXPECT_EQ(run.text(kPrimaryTurns), "58");  // the defaults, calculated

        fs::permissions(path, fs::perms::owner_all);
        if (before.empty()) {
            EXPECT_TRUE(fs::is_directory(path));
            EXPECT_EQ(suite.root.readBytes("Korvane/Korvane.ini/inside"), "keep");
        } else {
            EXPECT_EQ(suite.root.readBytes("Korvane/Korvane.ini"), before);
        }
    }
}

#ifndef _WIN32
namespace {
// Every file write of this process fails as on a full disk, for root as well.
class NoRoomToWrite {
public:
    NoRoomToWrite() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~NoRoomToWrite() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};
}  // namespace

TEST(KorvaneSettings, AFolderThatCannotBeWrittenIsToldOnce) {
    for (const char* what : {"a read-only program folder", "no room to write"}) {
        SCOPED_TRACE(what);
        const bool readOnlyFolder = std::string(what) == "a read-only program folder";
        if (readOnlyFolder && runningAsRoot()) continue;  // root writes into read-only folders
        Suite suite;
        ProgramRun<CKorvaneDlg> run;
        if (readOnlyFolder) {
            fs::permissions(suite.program(), fs::perms::owner_read | fs::perms::owner_exec);
            run = runKorvane(suite, kFiveWrites);
            fs::permissions(suite.program(), fs::perms::owner_all);
        } else {
            NoRoomToWrite full;
            run = runKorvane(suite, kFiveWrites);
        }
        EXPECT_FALSE(run.startFailed);
        ASSERT_EQ(run.messages.size(), 1u);
        EXPECT_EQ(run.messages[0].text, suite::cannotWriteMessage(suite.settingsPath()));
        EXPECT_EQ(run.text(kPrimaryTurns), "58");
        EXPECT_FALSE(suite.root.exists("Korvane/Korvane.ini"));
        for (const auto& entry : fs::directory_iterator(suite.program()))
            ADD_FAILURE() << "left behind: " << entry.path();
    }
}
#endif

TEST(KorvaneLoad, OnlyInputKeysMakeAFileKorvanes) {
    Suite suite;
    // The turns and strands written for the reader of the file are not inputs.
    suite.root.writeUtf16("Korvane/results.sav", "w1\t= 58\r\nw21\t= 5\r\nn1\t= 1\r\n");
    ProgramRun<CKorvaneDlg> refused = runKorvane(suite, "type 1005 50\nclick 4\nselect 1000 results.sav\nclick 1\nend");
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_EQ(refused.messages[0].text,
              "Файл \"results.sav\" не содержит исходных данных этой программы.\nЗагрузка отменена.");
    EXPECT_EQ(refused.text(kFrequency), "50");
    EXPECT_EQ(refused.text(kUmin), "200");

    // Without the name of its program, one input key does not make a file Korvane's; with
    // it, the file loads and the keys it lacks empty their fields.
    suite.root.writeUtf16("Korvane/one.sav", "w1\t= 58\r\nFconv\t= 65\r\n");
    ProgramRun<CKorvaneDlg> unnamed = runKorvane(suite, "click 4\nselect 1000 one.sav\nclick 1\nend");
    ASSERT_EQ(unnamed.messages.size(), 1u);
    EXPECT_EQ(unnamed.messages[0].text,
              "Файл \"one.sav\" не содержит исходных данных этой программы.\nЗагрузка отменена.");
    EXPECT_EQ(unnamed.text(kFrequency), "100");
    suite.root.writeUtf16("Korvane/one.sav", "w1\t= 58\r\nFconv\t= 65\r\nprogram\t= Korvane\r\n");
    ProgramRun<CKorvaneDlg> loaded = runKorvane(suite, "click 4\nselect 1000 one.sav\nclick 1\nend");
    EXPECT_EQ(loaded.text(kFrequency), "65");
    EXPECT_EQ(loaded.text(kUmin), "");
}
