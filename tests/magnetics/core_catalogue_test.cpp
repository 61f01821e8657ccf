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
