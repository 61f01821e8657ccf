/*
 * Tests how ferrite core names are sorted into shapes and prefixed, and how a core's Ae, An and le
 * come from its dimensions. They also cover how an entered core becomes a catalogue record or is
 * refused. Every test builds its catalogue from text with setText, so no files are read. The ring
 * cases check that the chooser's Ring shape takes only "R " names and writes records without mu.
 */
#include "magnetics/ferrite_cores.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace suite;

// Only header lines count: "E 99 in a remark" is no record. RM, P, EP, EQ and EFD names fall under
// Other, and R 16/10/7 is in none of these lists.
TEST(FerriteCores, EveryCoreIsListedUnderItsShape) {
    CoreCatalogue c;
    c.setText("[E 25/13/7]\r\n\r\n[EI 30/10]\r\n\r\n[ER 28/14]\r\n\r\n[ETD 29/16/10]\r\n\r\n[EFD 20/10/7]\r\n\r\n"
              "[EQ 20/6]\r\n\r\n[EP 13]\r\n\r\n[RM 10]\r\n\r\n[R 16/10/7]\r\n\r\n[P 18/11]\r\n\r\nE 99 in a remark\r\n");
    EXPECT_EQ(coresOfShape(c, CoreShape::E), std::vector<std::string>{"E 25/13/7"});
    EXPECT_EQ(coresOfShape(c, CoreShape::EI), std::vector<std::string>{"EI 30/10"});
    EXPECT_EQ(coresOfShape(c, CoreShape::ER), std::vector<std::string>{"ER 28/14"});
    EXPECT_EQ(coresOfShape(c, CoreShape::ETD), std::vector<std::string>{"ETD 29/16/10"});
    EXPECT_EQ(coresOfShape(c, CoreShape::Other),
              (std::vector<std::string>{"EFD 20/10/7", "EQ 20/6", "EP 13", "RM 10", "P 18/11"}));
    EXPECT_EQ(shapeOfCoreName("EFD 20/10/7"), CoreShape::Other);
    EXPECT_EQ(shapeOfCoreName("ETD 29/16/10"), CoreShape::ETD);
}

// The prefix is added only when the name does not already begin with it; Other never adds one.
TEST(FerriteCores, ShapePrefix) {
    EXPECT_EQ(withShapePrefix("25/13/7", CoreShape::E), "E 25/13/7");
    EXPECT_EQ(withShapePrefix("E 42/21/15", CoreShape::E), "E 42/21/15");
    EXPECT_EQ(withShapePrefix("30/10", CoreShape::EI), "EI 30/10");
    EXPECT_EQ(withShapePrefix("ETD 34", CoreShape::ETD), "ETD 34");
    EXPECT_EQ(withShapePrefix("RM 10", CoreShape::Other), "RM 10");
}

// Expected values traced: Ae = C·D = 7.5·7.5. The window is (B−C)·h = 10·8.7, with 0.8 of it
// counted for E and 0.4 for EI. In le, 34.8 is 4·h and 3.8 is H−h.
TEST(FerriteCores, DataFromDimensions) {
    // E 25/13/7 roughly: A 25, B 17.5, C 7.5, D 7.5, H 12.5, h 8.7.
    const CoreDimensions d{25, 17.5, 7.5, 7.5, 12.5, 8.7, 0};
    FerriteCoreData e = coreDataFromDimensions(CoreShape::E, d);
    EXPECT_DOUBLE_EQ(e.Ae, 56.25);
    EXPECT_DOUBLE_EQ(e.An, 0.8 * 10 * 8.7);
    EXPECT_DOUBLE_EQ(e.le, 10 + 3.75 + 3.75 + 34.8 + 3.8);
    CoreDimensions withI = d;
    withI.I = 3;
    // With I = 3 the E-part's 4·h drops to 2·h, and half of (H−h+I) is added instead.
    FerriteCoreData ei = coreDataFromDimensions(CoreShape::EI, withI);
    EXPECT_DOUBLE_EQ(ei.An, 0.4 * 10 * 8.7);
    EXPECT_DOUBLE_EQ(ei.le, 10 + 3.75 + 3.75 + 17.4 + (12.5 - 8.7 + 3) / 2);
    // ETD's round centre leg gives Ae = π·D²/4; le is the same as for E.
    FerriteCoreData etd = coreDataFromDimensions(CoreShape::ETD, d);
    EXPECT_DOUBLE_EQ(etd.Ae, std::numbers::pi * 7.5 * 7.5 / 4);
    EXPECT_DOUBLE_EQ(etd.le, e.le);
}

TEST(FerriteCores, Record) {
    EXPECT_EQ(ferriteRecord("E 25/13/7", "52.00", "87.00", "57.5", "1800"),
              "[E 25/13/7]\r\nAe = 52.00\r\nAn = 87.00\r\nle = 57.5\r\nmu = 1800\r\n\r\n");
}

// The core chooser's ring shape: "R " names only (RM cores stay under Other), the prefix,
// the data from the three dimensions and a record without mu.
TEST(FerriteCores, RingsOfTheCoreChooser) {
    CoreCatalogue c;
    c.setText("[RM 10]\r\nmu = 1\r\n\r\n[R 16/10/7]\r\nAe = 20\r\n\r\n[E 25/13/7]\r\n\r\n[R 36.0/23.0/15.0]\r\n\r\n");
    EXPECT_EQ(coresOfShape(c, CoreShape::Ring), (std::vector<std::string>{"R 16/10/7", "R 36.0/23.0/15.0"}));
    EXPECT_EQ(coresOfShape(c, CoreShape::Other), std::vector<std::string>{"RM 10"});
    EXPECT_EQ(chooserShapeOfCoreName("R 16/10/7"), CoreShape::Ring);
    EXPECT_EQ(chooserShapeOfCoreName("RM 10"), CoreShape::Other);
    EXPECT_EQ(chooserShapeOfCoreName("EP 13"), CoreShape::Other);
    EXPECT_EQ(withShapePrefix("36/23/15", CoreShape::Ring), "R 36/23/15");
    EXPECT_EQ(withShapePrefix("R 36/23/15", CoreShape::Ring), "R 36/23/15");

    // Ring numbers: Ae = (36−23)/2·15 = 97.5, An = inner diameter 23, le = π·(36+23)/2 = π·29.5.
    const FerriteCoreData ring = coreDataFromDimensions(CoreShape::Ring, {36, 23, 15, 0, 0, 0, 0});
    EXPECT_DOUBLE_EQ(ring.Ae, 97.5);
    EXPECT_DOUBLE_EQ(ring.An, 23);
    EXPECT_DOUBLE_EQ(ring.le, std::numbers::pi * 29.5);
    // The chooser counts the whole window of an E core.
    EXPECT_DOUBLE_EQ(coreDataFromDimensions(CoreShape::E, {25, 17.5, 7.5, 7.5, 12.5, 8.7, 0}, 1.0).An, 87);

    // The last four fields are Ae, An, le and mu in that order, and the first field is the name as
    // typed.
    FerriteCoreEntry entry{"36/23/15", "36", "23", "15", "", "", "", "", "", "", "", ""};
    FerriteAddition added = prepareFerriteCore(c, CoreShape::Ring, FerriteEntryMode::ByDimensions, entry);
    ASSERT_TRUE(added.ok()) << added.refusal;
    // By dimensions the name gains its "R " prefix, Ae and An get two decimals, and le = 92.677…
    // gets one decimal.
    EXPECT_EQ(added.record, "[R 36/23/15]\r\nAe = 97.50\r\nAn = 23.00\r\nle = 92.7\r\n\r\n");

    const struct {
        FerriteCoreEntry entry;
        FerriteEntryMode mode;
        std::string refusal;
    } refused[] = {
        {{"36/23/15", "36", "", "15", "", "", "", "", "", "", "", ""}, FerriteEntryMode::ByDimensions, "Вы забыли перед добавлением ввести все размеры."},
        {{"36/23/15", "23", "36", "15", "", "", "", "", "", "", "", ""}, FerriteEntryMode::ByDimensions,
         kCoreNotAdded + "Размер B (внутренний диаметр) должен быть меньше размера A (наружный диаметр)."},
        {{"16/10/7", "16", "10", "7", "", "", "", "", "", "", "", ""}, FerriteEntryMode::ByDimensions,
         duplicateCoreProblem(c, "R 16/10/7")},
        {{"36/23/15", "", "", "", "", "", "", "", "97.5", "", "92.7", ""}, FerriteEntryMode::ByData,
         "Вы забыли перед добавлением ввести все данные."},
    };
    // The refusals are, in order: a missing size, B not below A, a name the catalogue already
    // holds, and An missing in data mode.
    for (const auto& r : refused) {
        EXPECT_EQ(prepareFerriteCore(c, CoreShape::Ring, r.mode, r.entry).refusal, r.refusal);
    }
    // Without this, an empty duplicate message would match a core that was accepted.
    ASSERT_FALSE(refused[2].refusal.empty());
    // By data: no mu asked for, none written.
    entry = {"R 40/24/16", "", "", "", "", "", "", "", "128", "24", "100.5", ""};
    added = prepareFerriteCore(c, CoreShape::Ring, FerriteEntryMode::ByData, entry);
    // In data mode the values are written as typed, not reformatted.
    EXPECT_EQ(added.record, "[R 40/24/16]\r\nAe = 128\r\nAn = 24\r\nle = 100.5\r\n\r\n");
    // The other shapes still ask for mu.
    entry = {"PQ 20/16", "", "", "", "", "", "", "", "62", "30", "37.6", ""};
    EXPECT_EQ(prepareFerriteCore(c, CoreShape::Other, FerriteEntryMode::ByData, entry).refusal,
              "Вы забыли перед добавлением ввести магнитную проницаемость.");
}
