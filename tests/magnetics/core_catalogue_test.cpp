#include "magnetics/core_catalogue.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

using namespace suite;
using testing_support::TempFolder;

TEST(CoreCatalogue, LooksUpWholeNamesInsideTheirRecord) {
    CoreCatalogue c;
    c.setText(
        "[E 25/13/7]\r\nAe = 52\r\nle = 57,5\r\n\r\n"
        "[E 25]\r\nAe = 40\r\n\r\n"
        "[HF 40/24/15]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n"
        "[X]\r\nle = 1\r\n\r\n");
    EXPECT_EQ(c.value("E 25", "Ae"), "40");        // not the earlier E 25/13/7
    EXPECT_EQ(c.value("E 25/13/7", "le"), "57,5");
    EXPECT_EQ(c.value("E 25", "le"), "");          // no le in its own record
    EXPECT_EQ(c.value("HF 40/24/15", "H"), "15");  // "H" of the name is not a key
    EXPECT_EQ(c.value("HF 40/24/15", "ID"), "24");
    EXPECT_EQ(c.value("X", "Ae"), "");
    EXPECT_EQ(c.value("Y", "le"), "");
    EXPECT_EQ(c.names(), (std::vector<std::string>{"E 25/13/7", "E 25", "HF 40/24/15", "X"}));
}

TEST(CoreCatalogue, LoadsShippedAndUserFilesAndAppends) {
    TempFolder dir;
    const std::string data = dir.str() + "/";
    dir.writeUtf16("Bases_Cores/PowderCores.txt", "[D 1]\r\nOD = 1\r\n\r\n");
    CoreCatalogue c;
    EXPECT_TRUE(c.load(data, CatalogueFamily::Powder, true).empty());
    EXPECT_TRUE(dir.exists("Bases_Cores/UserPowderCores.txt"));  // created empty
    EXPECT_EQ(dir.readBytes("Bases_Cores/UserPowderCores.txt"), "");
    const std::string record = powderRecord("My 40", "40", "24", "15", "107", "98");
    EXPECT_EQ(record, "[My 40]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n");
    ASSERT_TRUE(c.append(record));
    EXPECT_EQ(c.value("My 40", "le"), "98");
    // Appended as UTF-16LE without a byte-order mark.
    EXPECT_EQ(dir.readBytes("Bases_Cores/UserPowderCores.txt"), suite::utf8ToUtf16le(record));
    CoreCatalogue again;
    again.load(data, CatalogueFamily::Powder, true);
    EXPECT_EQ(again.names(), (std::vector<std::string>{"D 1", "My 40"}));
}

TEST(CoreCatalogue, MissingShippedFile) {
    TempFolder dir;
    CoreCatalogue c;
    EXPECT_EQ(c.load(dir.str() + "/", CatalogueFamily::Powder, true),
              std::vector<std::string>{"В папке \"Bases_Cores\" отсутствует файл \"PowderCores.txt\""});
    EXPECT_EQ(c.load(dir.str() + "/", CatalogueFamily::Ferrite, true),
              std::vector<std::string>{"В папке \"Bases_Cores\" отсутствует файл \"FerritesCores.txt\""});
    EXPECT_TRUE(c.names().empty());
}

TEST(CoreCatalogue, TellsEachFileOnceOfItsImpossibleValuesAndRefusesTheirRecords) {
    TempFolder dir;
    const std::string data = dir.str() + "/";
    // Shipped: E 1 has an absurd Ae, E 2 every value ×1e9; E 3 is whole, with 0 and a missing
    // key (the calculations' own to refuse); the ring R 1 keeps its inner diameter in An.
    dir.writeUtf16("Bases_Cores/FerritesCores.txt",
                   "[E 1]\r\nAe = 1e300\r\nAn = 80\r\nle = 50\r\nmu = 2000\r\n\r\n"
                   "[E 2]\r\nAe = 5.2e10\r\nAn = 8.7e10\r\nle = 5.75e10\r\nmu = 1.8e12\r\nk1 = 1e11\r\n"
                   "k2 = -7e8\r\n\r\n"
                   "[E 3]\r\nAe = 52\r\nAn = 0\r\nmu = 1800\r\nk1 = 150\r\nk2 = -0,75\r\n\r\n"
                   "[R 1]\r\nAe = 20\r\nAn = 9.6\r\nle = 38.5\r\n\r\n"
                   "[R 2]\r\nAe = 20\r\nAn = 5000\r\nle = 38.5\r\n\r\n");
    dir.writeBytes("Bases_Cores/UserFerritesCores.txt",
                   suite::utf8ToUtf16le("[My E]\r\nAe = 52\r\nAn = 87\r\nle = -57\r\nmu = 1800\r\n\r\n"));
    CoreCatalogue c;
    const std::string shipped = data + "Bases_Cores/FerritesCores.txt", user = data + "Bases_Cores/UserFerritesCores.txt";
    EXPECT_EQ(c.load(data, CatalogueFamily::Ferrite, false),
              (std::vector<std::string>{
                  "В файле \"" + shipped + "\" неверное значение у сердечника \"E 1\": Ae = 1e+300, а должно быть от "
                  "0.01 до 1000000.\nЕще неверных значений в этом файле: 7.\n"
                  "Расчет на сердечниках с неверными значениями не выполняется.",
                  "В файле \"" + user + "\" неверное значение у сердечника \"My E\": le = -57, а должно быть от 0.1 до "
                  "10000.\nРасчет на сердечниках с неверными значениями не выполняется."}));
    // Every record stays in the list: a remembered core is never replaced by another.
    EXPECT_EQ(c.names(), (std::vector<std::string>{"E 1", "E 2", "E 3", "R 1", "R 2", "My E"}));
    EXPECT_EQ(c.recordRefusal("E 2"), "Расчеты прерваны.\nВ файле \"" + shipped +
                                          "\" неверное значение у сердечника \"E 2\": Ae = 52000000000, а должно быть от "
                                          "0.01 до 1000000.\nВыберите другой сердечник или исправьте его данные в файле.");
    EXPECT_NE(c.recordRefusal("My E").find("В файле \"" + user + "\""), std::string::npos);
    EXPECT_NE(c.recordRefusal("R 2").find("An = 5000, а должно быть от 0.1 до 1000."), std::string::npos);
    for (const char* usable : {"E 3", "R 1", "E 4"}) EXPECT_EQ(c.recordRefusal(usable), "") << usable;
}

TEST(CoreCatalogue, KnowsItsNamesIgnoringCaseInBothFiles) {
    TempFolder dir;
    dir.writeUtf16("Bases_Cores/PowderCores.txt", "[D 10.2/5.1/4]\r\nOD = 10.2\r\n\r\n");
    dir.writeBytes("Bases_Cores/UserPowderCores.txt", suite::utf8ToUtf16le("[Мое Кольцо]\r\nOD = 9\r\n\r\n"));
    CoreCatalogue c;
    c.load(dir.str() + "/", CatalogueFamily::Powder, true);
    EXPECT_EQ(c.heldName("d 10.2/5.1/4"), "D 10.2/5.1/4");
    EXPECT_EQ(c.heldName("МОЕ кольцо"), "Мое Кольцо");  // Cyrillic folds too
    EXPECT_EQ(c.heldName("D 10.2"), "");                 // a shorter name is another core
    EXPECT_EQ(c.heldName("D 10.2/5.1/4 x"), "");
}

TEST(CoreCatalogue, ARecordAppendedAfterAnUnfinishedLineStartsOnItsOwnLine) {
    // Hand edits can leave a file ending inside a line; a header glued to it would be lost.
    TempFolder dir;
    const std::string data = dir.str() + "/";
    dir.writeBytes("Bases_Cores/PowderCores.txt", suite::utf8ToUtf16le("[A]\r\nOD = 1"));
    dir.writeBytes("Bases_Cores/UserPowderCores.txt", suite::utf8ToUtf16le("[B]\r\nOD = 2"));
    CoreCatalogue c;
    c.load(data, CatalogueFamily::Powder, true);
    EXPECT_EQ(c.names(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(c.value("A", "OD"), "1");
    const std::string record = powderRecord("C", "3", "1", "1", "1", "1");
    ASSERT_TRUE(c.append(record));
    EXPECT_EQ(dir.readBytes("Bases_Cores/UserPowderCores.txt"), suite::utf8ToUtf16le("[B]\r\nOD = 2\r\n" + record));
    CoreCatalogue again;
    again.load(data, CatalogueFamily::Powder, true);
    EXPECT_EQ(again.names(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(again.value("B", "OD"), "2");
    EXPECT_EQ(again.value("C", "OD"), "3");

    // With an empty user file only the in-memory joint needs the break; the file gets the record alone.
    dir.writeBytes("Bases_Cores/UserPowderCores.txt", "");
    CoreCatalogue fresh;
    fresh.load(data, CatalogueFamily::Powder, true);
    ASSERT_TRUE(fresh.append(record));
    EXPECT_EQ(dir.readBytes("Bases_Cores/UserPowderCores.txt"), suite::utf8ToUtf16le(record));
}

TEST(CoreCatalogue, ChoosesTheEntryToShow) {
    const std::vector<std::string> e = {"E 25/13/11", "E 25", "E 25/13/7", "Кольцо 10", "P 18/11"};
    const struct {
        const char* remembered;
        const char* fallback;
        int expected;
    } cases[] = {
        {"E 25", "", 1},               // the whole name wins over an earlier entry it begins
        {"e 25/13/7", "", 2},          // ignoring case
        {"кольцо 10", "", 3},          // Cyrillic too
        {"P 18", "", 4},               // a shortened name finds the entry it begins
        {"E 25/1", "", 0},             // … the first of them
        {"", "P 18/11", 4},            // an empty name: the default core, not the first entry it begins
        {"RM 10", "P 18/11", 4},       // an unknown name: the default core
        {"RM 10", "EFD 20/10/7", 0},   // the default core missing too: the first entry
        {"", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseCoreEntry(e, c.remembered, c.fallback), c.expected) << c.remembered << " / " << c.fallback;
    EXPECT_EQ(findCoreEntry(e, ""), -1);
    EXPECT_EQ(findCoreEntry(e, "RM"), -1);
    EXPECT_EQ(chooseCoreEntry({}, "E 25", "E 25"), -1);
    // A catalogue of fewer rings than the index an older fallback used.
    EXPECT_EQ(chooseCoreEntry({"D 1", "D 2"}, "D 9", "D 26.9/14.7/11.2"), 0);
}

namespace {
// A powder catalogue loaded from a folder of its own: the shipped file's text and the user
// file's bytes.
struct LoadedPowderCatalogue {
    TempFolder dir;
    CoreCatalogue catalogue;
    LoadedPowderCatalogue(const std::string& shipped, const std::string& userBytes) {
        dir.writeUtf16("Bases_Cores/PowderCores.txt", shipped);
        dir.writeBytes(kUserFile, userBytes);
        load(catalogue);
    }
    void load(CoreCatalogue& c) const { c.load(dir.str() + "/", CatalogueFamily::Powder, true); }
    std::string userBytes() const { return dir.readBytes(kUserFile); }
    static constexpr const char* kUserFile = "Bases_Cores/UserPowderCores.txt";
};
}  // namespace

// Removing a user's core rewrites the user file without that record's bytes, every other
// byte as it was: a byte-order mark, hand-made line breaks, the text after a U+0000 that
// the catalogue never reads, an odd last byte.
TEST(CoreCatalogue, RemovesAUserCoreAndKeepsEveryOtherByte) {
    const std::string a = "[A]\r\nOD = 1\r\n\r\n", b = "[B]\r\nOD = 2\r\n\r\n", c = "[C]\r\nOD = 3\r\n\r\n";
    const std::string bom = "\xFF\xFE", nul = std::string(2, '\0');
    const auto utf16 = [](const std::string& text) { return suite::utf8ToUtf16le(text); };
    const struct {
        const char* what;
        std::string before;
        const char* name;
        std::string after;
    } cases[] = {
        {"a middle record", utf16(a + b + c), "B", utf16(a + c)},
        {"the first record, after a byte-order mark", bom + utf16(b + c), "B", bom + utf16(c)},
        {"the last record, without a line break at its end", utf16(a + "[B]\r\nOD = 2"), "B", utf16(a)},
        {"line feeds alone", utf16("[A]\nOD = 1\n\n[B]\nOD = 2\n\n[C]\n"), "B", utf16("[A]\nOD = 1\n\n[C]\n")},
        {"a name that begins an earlier one", utf16("[B 2]\r\nOD = 5\r\n\r\n" + b), "B", utf16("[B 2]\r\nOD = 5\r\n\r\n")},
        {"a header with more after its bracket", utf16(a + "[B] x\r\nOD = 2\r\n" + c), "B", utf16(a + c)},
        {"the first of two alike", utf16(b + "[B]\r\nOD = 9\r\n"), "B", utf16("[B]\r\nOD = 9\r\n")},
        {"a Cyrillic name", utf16(a + "[Кольцо 1]\r\nOD = 2\r\n\r\n" + c), "Кольцо 1", utf16(a + c)},
        {"a file with text after a U+0000", utf16(a + b) + nul + utf16(b), "B", utf16(a) + nul + utf16(b)},
        {"an odd last byte", utf16(a + b) + "\x41", "B", utf16(a) + "\x41"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        LoadedPowderCatalogue f("[S]\r\nOD = 9\r\n\r\n", k.before);
        ASSERT_TRUE(f.catalogue.isUserCore(k.name));
        ASSERT_TRUE(f.catalogue.removeUserCore(k.name));
        EXPECT_EQ(f.userBytes(), k.after);
        // The catalogue's text is what a fresh load of the file reads.
        CoreCatalogue reloaded;
        f.load(reloaded);
        EXPECT_EQ(f.catalogue.text(), reloaded.text());
    }
}

TEST(CoreCatalogue, AnAddedCoreRemovedLeavesTheUserFileAsBefore) {
    const std::string before = suite::utf8ToUtf16le("[Мое 1]\r\nOD = 9\r\nID = 5\r\nH = 3\r\nAe = 6\r\nle = 21\r\n\r\n");
    LoadedPowderCatalogue f("[D 1]\r\nOD = 1\r\n\r\n", before);
    CoreCatalogue& c = f.catalogue;
    const std::string textBefore = c.text();
    ASSERT_TRUE(c.append(powderRecord("HF 40/24/15", "40", "24", "15,2", "107", "98")));
    ASSERT_TRUE(c.removeUserCore("HF 40/24/15"));
    EXPECT_EQ(f.userBytes(), before);
    EXPECT_EQ(c.text(), textBefore);
    EXPECT_EQ(c.names(), (std::vector<std::string>{"D 1", "Мое 1"}));
}

TEST(CoreCatalogue, OnlyTheUserFilesCoresAreRemoved) {
    LoadedPowderCatalogue f("[D 1]\r\nOD = 1\r\n\r\n[D 2]\r\nOD = 2\r\n\r\n",
                            suite::utf8ToUtf16le("[U]\r\nOD = 2\r\n\r\n[D 1]\r\nOD = 3\r\n\r\n"));
    CoreCatalogue& c = f.catalogue;
    EXPECT_FALSE(c.isUserCore("D 2"));
    EXPECT_FALSE(c.isUserCore("u"));  // exactly the list's name
    EXPECT_TRUE(c.isUserCore("U"));
    EXPECT_TRUE(c.isUserCore("D 1"));  // a user record of a shipped core's name
    // The user's D 1 goes; the shipped one stays and is the one looked up.
    ASSERT_TRUE(c.removeUserCore("D 1"));
    EXPECT_EQ(f.userBytes(), suite::utf8ToUtf16le("[U]\r\nOD = 2\r\n\r\n"));
    EXPECT_EQ(c.names(), (std::vector<std::string>{"D 1", "D 2", "U"}));
    EXPECT_EQ(c.value("D 1", "OD"), "1");
    // A catalogue given as text alone has no user cores.
    CoreCatalogue text;
    text.setText("[U]\r\nOD = 2\r\n\r\n");
    EXPECT_FALSE(text.isUserCore("U"));
}

TEST(CoreCatalogue, RemovalFollowsTheFileAsItIsNow) {
    LoadedPowderCatalogue f("[D 1]\r\nOD = 1\r\n\r\n", suite::utf8ToUtf16le("[U]\r\nOD = 2\r\n\r\n"));
    CoreCatalogue& c = f.catalogue;

    // Another program added V meanwhile: U goes, V stays and is listed from now on.
    f.dir.writeBytes(f.kUserFile, suite::utf8ToUtf16le("[U]\r\nOD = 2\r\n\r\n[V]\r\nOD = 3\r\n\r\n"));
    ASSERT_TRUE(c.removeUserCore("U"));
    EXPECT_EQ(f.userBytes(), suite::utf8ToUtf16le("[V]\r\nOD = 3\r\n\r\n"));
    EXPECT_EQ(c.names(), (std::vector<std::string>{"D 1", "V"}));

    // Another program took V out already: nothing to write, and the list follows.
    f.dir.writeBytes(f.kUserFile, "");
    ASSERT_TRUE(c.removeUserCore("V"));
    EXPECT_EQ(c.names(), (std::vector<std::string>{"D 1"}));

    // A user file that cannot be read any more: nothing changes, and the caller is told.
    f.dir.writeBytes(f.kUserFile, suite::utf8ToUtf16le("[W]\r\nOD = 4\r\n\r\n"));
    f.load(c);
    const std::filesystem::path user = f.dir.path() / f.kUserFile;
    std::filesystem::remove(user);
    std::filesystem::create_directory(user);
    const std::string text = c.text();
    EXPECT_FALSE(c.removeUserCore("W"));
    EXPECT_EQ(c.text(), text);
    EXPECT_TRUE(std::filesystem::is_empty(user));
}
