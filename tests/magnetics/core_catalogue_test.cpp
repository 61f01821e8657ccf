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
    EXPECT_EQ(c.load(data, CatalogueFamily::Powder), "");
    EXPECT_TRUE(dir.exists("Bases_Cores/UserPowderCores.txt"));  // created empty
    EXPECT_EQ(dir.readBytes("Bases_Cores/UserPowderCores.txt"), "");
    const std::string record = powderRecord("My 40", "40", "24", "15", "107", "98");
    EXPECT_EQ(record, "[My 40]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n");
    ASSERT_TRUE(c.append(record));
    EXPECT_EQ(c.value("My 40", "le"), "98");
    // Appended as UTF-16LE without a byte-order mark.
    EXPECT_EQ(dir.readBytes("Bases_Cores/UserPowderCores.txt"), suite::utf8ToUtf16le(record));
    CoreCatalogue again;
    again.load(data, CatalogueFamily::Powder);
    EXPECT_EQ(again.names(), (std::vector<std::string>{"D 1", "My 40"}));
}

TEST(CoreCatalogue, MissingShippedFile) {
    TempFolder dir;
    CoreCatalogue c;
    EXPECT_EQ(c.load(dir.str() + "/", CatalogueFamily::Powder), "В папке \"Bases_Cores\" отсутствует файл \"PowderCores.txt\"");
    EXPECT_EQ(c.load(dir.str() + "/", CatalogueFamily::Ferrite),
              "В папке \"Bases_Cores\" отсутствует файл \"FerritesCores.txt\"");
    EXPECT_TRUE(c.names().empty());
}
