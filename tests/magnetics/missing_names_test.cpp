#include "magnetics/missing_names.h"

#include <gtest/gtest.h>

using namespace suite;

TEST(MissingNames, ACoreNoEntryBeginsWithGivesTheDefaultCoreAndIsTold) {
    const std::vector<std::string> rings = {"D 26.9/14.7/11.2", "D 46.7/24.1/18", "T106 26.9/14.5/11.1"};
    const struct {
        const char* named;
        const char* defaultCore;
        int entry;
        const char* message;
    } cases[] = {
        {"d 46.7/24.1/18", "T106", 1, ""},  // found ignoring case: nothing to tell
        {"T106", "D 46.7", 2, ""},           // a shortened name is found too
        {"", "T106", 2, ""},                 // no name: the default core without a word
        {"XYZ", "T106", 2,
         "Сердечник \"XYZ\" не найден в каталоге.\nВыбран сердечник \"T106 26.9/14.5/11.1\"."},
        {"XYZ", "R 36", 0,  // the default core missing too: the first entry
         "Сердечник \"XYZ\" не найден в каталоге.\nВыбран сердечник \"D 26.9/14.7/11.2\"."},
    };
    for (const auto& c : cases) {
        const CoreChoice choice = chooseNamedCore(rings, c.named, c.defaultCore);
        EXPECT_EQ(choice.entry, c.entry) << c.named;
        EXPECT_EQ(choice.name, rings[c.entry]) << c.named;
        EXPECT_EQ(choice.message, c.message) << c.named;
    }
    // Nothing to choose from: no core, and no word of one taken.
    const CoreChoice none = chooseNamedCore({}, "XYZ", "T106");
    EXPECT_EQ(none.entry, -1);
    EXPECT_EQ(none.name, "");
    EXPECT_EQ(none.message, "");
}

TEST(MissingNames, AMaterialNoEntryBeginsWithNamesTheFallbackWhenOneWasTaken) {
    EXPECT_EQ(materialNotFoundMessage("N99 Nowhere", "N87 Epcos"),
              "Материал \"N99 Nowhere\" не найден.\nВыбран материал \"N87 Epcos\".");
    EXPECT_EQ(materialNotFoundMessage("N99 Nowhere", ""), "Материал \"N99 Nowhere\" не найден.");
}
