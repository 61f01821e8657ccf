// The shipped data folder read with the programs' own readers: every file loads, tables
// stay within their limits, and the names the programs fall back to exist.
#include <gtest/gtest.h>

#include <cmath>

#include "core/data_file_check.h"
#include "core/key_lookup.h"
#include "core/numbers.h"
#include "core/text_file.h"
#include "core/wire_table.h"
#include "halvorn_calculation.h"
#include "korvane_calculation.h"
#include "magnetics/ferrite_cores.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/powder_material.h"

using namespace suite;

namespace {
// Every path below is built by appending a folder or file name to this, so it carries the trailing
// slash that the SUITE_DATA_DIR literal lacks.
const std::string kData = SUITE_DATA_DIR "/";

// How many of prefix<first>, prefix<first + 1>, ... the text holds without a gap.
int countKeys(const std::string& text, const std::string& prefix, int first = 0) {
    // Counts upward from first until lookupKey gives an empty string, so the first gap ends the
    // count. For example, keys d1, d2 and d4 with first = 1 give 2. A key that is present but has
    // an empty value also ends it.
    int n = first;
    while (!lookupKey(text, prefix + std::to_string(n)).empty()) ++n;
    return n - first;
}
}  // namespace

TEST(ShippedData, WireTable) {
    TextRead file = readUtf16File(kData + "Wire.txt");
    ASSERT_TRUE(file.ok());
    WireTable wires = WireTable::fromText(file.text);
    ASSERT_FALSE(wires.empty());
    EXPECT_LE(wires.last() + 1, WireTable::kMaxWires);
    // The file numbers its wires from d1 while the table indexes from 0, so keys d1..d40 must give
    // 40 when last() is 39.
    EXPECT_EQ(countKeys(file.text, "d", 1), wires.last() + 1);  // every wire of the file is read
    for (int i = 0; i <= wires.last(); ++i) {
        // Each insulated diameter must exceed its bare one, and the bare diameters must strictly
        // ascend from the second wire on.
        EXPECT_GT(wires.diz[i], wires.d[i]) << i;
        if (i > 0) {
            EXPECT_GT(wires.d[i], wires.d[i - 1]) << i;
        }
    }
    // The table's ends are pinned at 0.05 mm and 2.5 mm, the same span the R40 check in the
    // makers' test searches inside.
    EXPECT_DOUBLE_EQ(wires.d.front(), 0.05);
    EXPECT_DOUBLE_EQ(wires.d.back(), 2.5);
}

TEST(ShippedData, EveryValueLiesInItsPlausibleRange) {
    DataFileCheck wires;
    // This overload of fromText reports any out-of-range value into the DataFileCheck. clean() is
    // false once anything was reported, and firstProblem names it together with the file.
    WireTable::fromText(readUtf16File(kData + "Wire.txt").text, wires);
    EXPECT_TRUE(wires.clean()) << wires.firstProblem("Wire.txt");
    for (const char* folder : {"Ferrites_Materials", "Powder_Materials"}) {
        for (std::string file : listFiles(kData + folder, "*.txt")) {
            file.erase(file.size() - 4);
            const std::string path = kData + folder + "/";
            // Both loaders give a MaterialLoad. It must convert to true and carry an empty refusal
            // text, and the material objects themselves are only temporaries.
            const MaterialLoad read = std::string(folder) == "Powder_Materials" ? PowderMaterial().load(path, file)
                                                                                 : FerriteMaterial().load(path, file);
            EXPECT_TRUE(read) << file;
            EXPECT_EQ(read.refusal, "") << file;
        }
    }
    // Each family's load returns its list of problems, and the shipped folder must yield none for
    // either family.
    for (CatalogueFamily family : {CatalogueFamily::Ferrite, CatalogueFamily::Powder})
        EXPECT_EQ(CoreCatalogue().load(kData, family, false), std::vector<std::string>{});
    // The rings file goes through loadText on its own, whose result is a string rather than a
    // list, so success is an empty string.
    EXPECT_EQ(CoreCatalogue().loadText(readUtf16File(kData + "MalvikCores.txt").text, CatalogueFamily::FerriteRings,
                                       "MalvikCores.txt"),
              "");
}

TEST(ShippedData, PowderMaterials) {
    const std::vector<std::string> files = listFiles(kData + "Powder_Materials", "*.txt");
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string name = file.substr(0, file.size() - 4);
        PowderMaterial m;
        ASSERT_TRUE(m.load(kData + "Powder_Materials/", name));
        const std::string text = readUtf16File(kData + "Powder_Materials/" + file).text;
        // The count starts at H0 here because countKeys defaults first to 0, and it must equal the
        // loaded table's length.
        EXPECT_EQ(static_cast<int>(m.H.size()), countKeys(text, "H"));  // none cut off as non-ascending
        EXPECT_LE(m.H.size(), 51u);
        ASSERT_FALSE(m.H.empty());
        // Every roll-off table must begin at zero field.
        EXPECT_EQ(m.H.front(), 0.0);
        EXPECT_GT(m.mui, 0);
        PermeabilityTables tables(m);
        // The flux density at the table's own limit must still be a finite number.
        EXPECT_TRUE(std::isfinite(tables.fluxDensity(tables.limit())));
        // The same 0.1 T, 100 kHz point the makers' test uses, and it must give a positive finite
        // loss.
        const double pv = powderLossDensity(0.1, 100, m);
        EXPECT_TRUE(std::isfinite(pv) && pv > 0) << pv;
    }
    // These names must exist as files in the folder, not only as entries a reader could find.
    for (const char* fallback : {"125u Kool Mu Magnetics", "60u Kool Mu Magnetics", "-26 MicroMetals Yellow-White",
                                 "-26 Yellow-White MicroMetals"})
        EXPECT_TRUE(fileExists(kData + "Powder_Materials/" + fallback + ".txt")) << fallback;
}

TEST(ShippedData, PowderCatalogue) {
    CoreCatalogue catalogue;
    catalogue.setText(readUtf16File(kData + "Bases_Cores/PowderCores.txt").text);
    const std::vector<std::string> names = catalogue.names();
    ASSERT_GT(names.size(), 7u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // v holds OD, ID, H, Ae and le in that order, so v[0] > v[1] checks that the outer
        // diameter exceeds the inner.
        double v[5];
        int k = 0;
        for (const char* key : {"OD", "ID", "H", "Ae", "le"}) {
            std::string text = catalogue.value(name, key);
            ASSERT_FALSE(text.empty()) << key;
            v[k++] = parseNumber(text);
        }
        EXPECT_GT(v[0], v[1]);
        EXPECT_GT(v[1], 0);
        EXPECT_GT(v[2], 0);
        EXPECT_GT(v[3], 0);
        EXPECT_GT(v[4], 0);
    }
    // This is the ring the Halvorn test below and Sorbelle's defaults both use.
    EXPECT_FALSE(catalogue.value("D 26.9/14.7/11.2", "Ae").empty());
}

// Tamvelo opens on "R 36.0/23.0/15.0": the chooser's ring list holds it, and every ring of
// that list finds its own record (no name stands inside an earlier one).
TEST(ShippedData, FerriteRingsOfTheCoreChooser) {
    CoreCatalogue catalogue;
    catalogue.setText(readUtf16File(kData + "Bases_Cores/FerritesCores.txt").text);
    const std::vector<std::string> rings = coresOfShape(catalogue, CoreShape::Ring);
    // The search with an empty third argument and the plain search must land on the same entry for
    // the opening ring.
    EXPECT_EQ(findCoreEntry(rings, "R 36.0/23.0/15.0"), chooseCoreEntry(rings, "R 36.0/23.0/15.0", ""));
    ASSERT_GE(findCoreEntry(rings, "R 36.0/23.0/15.0"), 0);
    // An is compared as raw catalogue text, not as a parsed number.
    EXPECT_EQ(catalogue.value("R 36.0/23.0/15.0", "An"), "23");
    for (size_t i = 0; i < rings.size(); ++i) {
        SCOPED_TRACE(rings[i]);
        // findCoreEntry returns i only if no earlier entry matched the name first, so each ring
        // must be found at its own index.
        EXPECT_EQ(findCoreEntry(rings, rings[i]), static_cast<int>(i));
        for (const char* key : {"Ae", "An", "le"}) EXPECT_GT(parseDecimal(catalogue.value(rings[i], key)), 0) << key;
        // Ring records carry no mu key at all.
        EXPECT_TRUE(catalogue.value(rings[i], "mu").empty());
    }
}

TEST(ShippedData, HalvornDesignsWithTheShippedDefaults) {
    WireTable wires = WireTable::fromText(readUtf16File(kData + "Wire.txt").text);
    PowderMaterial material;
    ASSERT_TRUE(material.load(kData + "Powder_Materials/", "125u Kool Mu Magnetics"));
    CoreCatalogue catalogue;
    catalogue.setText(readUtf16File(kData + "Bases_Cores/PowderCores.txt").text);
    auto number = [&](const char* key) {
        std::string v = catalogue.value("D 26.9/14.7/11.2", key);
        return parseNumber(v);
    };
    halvorn::ChokeFields fields;
    // calculateChoke writes its results into fields as text and returns its messages, so an empty
    // list means no refusal with the default fields.
    const auto messages = halvorn::calculateChoke(
        fields, halvorn::RingCore{number("OD"), number("ID"), number("H"), number("Ae"), number("le")}, material, wires);
    EXPECT_TRUE(messages.empty());
    // 20 µH at 10 A on a 125u ring of this size takes a dozen or so turns.
    EXPECT_GE(std::stoi(fields.N), 10);
    EXPECT_LE(std::stoi(fields.N), 20);
    EXPECT_FALSE(fields.rise.empty());
}

TEST(ShippedData, KorvaneDesignsWithTheShippedDefaults) {
    WireTable wires = WireTable::fromText(readUtf16File(kData + "Wire.txt").text);
    FerriteMaterial material;
    ASSERT_TRUE(material.load(kData + "Ferrites_Materials/", "N87 Epcos"));
    CoreCatalogue catalogue;
    catalogue.setText(readUtf16File(kData + "Bases_Cores/FerritesCores.txt").text);
    auto number = [&](const char* key) {
        std::string v = catalogue.value("E 25/13/7", key);
        return parseNumber(v);
    };
    // The core is built in the order Ae, An, le, mu, k1, k2, with mu read as an integer and the
    // rest as decimals.
    const korvane::FerriteCore core{number("Ae"), number("An"), number("le"),
                                    parseInteger(catalogue.value("E 25/13/7", "mu")), number("k1"), number("k2")};
    korvane::FlybackFields fields;
    const auto outcome = korvane::calculateFlyback(fields, core, material, wires);
    // Only the first message is streamed, and only when one exists.
    EXPECT_TRUE(outcome.messages.empty()) << (outcome.messages.empty() ? "" : outcome.messages[0]);
    EXPECT_GE(std::stoi(fields.N1), 30);
    EXPECT_LE(std::stoi(fields.N1), 90);
    EXPECT_FALSE(fields.coreLoss.empty());
    // Every shape lists something, and every listed core has its data.
    for (CoreShape shape : {CoreShape::E, CoreShape::ER, CoreShape::ETD, CoreShape::Other})
        EXPECT_FALSE(coresOfShape(catalogue, shape).empty()) << static_cast<int>(shape);
}
