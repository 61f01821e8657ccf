// Every reader of the suite's files takes whatever a file holds: random bytes, truncated
// UTF-16, texts in another encoding. No crash, no endless loop, no NaN in what it keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/key_lookup.h"
#include "core/parameter_file.h"
#include "core/utf.h"
#include "core/wire_table.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/powder_material.h"

using namespace suite;

namespace {
// Random texts made of the characters the readers look for, plus anything else.
std::vector<std::string> garbageTexts() {
    std::mt19937 random(12345);
    const std::string alphabet = "[]=\r\n\t ,.-+eE0123456789Hmu_kBFdizODIAlnxyz\xD0\x90\xFF";
    std::vector<std::string> texts;
    for (int n = 0; n < 300; ++n) {
        std::string text;
        const int length = random() % 400;
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        texts.push_back(utf16leToUtf8(utf8ToUtf16le(text)));  // as a file read back would give it
    }
    for (int n = 0; n < 50; ++n) {  // raw bytes taken as UTF-16
        std::string bytes;
        const int length = random() % 300;
        for (int i = 0; i < length; ++i) bytes += static_cast<char>(random() % 256);
        texts.push_back(utf16leToUtf8(bytes));
    }
    return texts;
}
}  // namespace

TEST(GarbageFiles, EveryReaderSurvives) {
    for (const std::string& text : garbageTexts()) {
        WireTable wires = WireTable::fromText(text);
        EXPECT_LE(wires.last(), WireTable::kMaxWires - 1);
        for (double d : wires.d) EXPECT_TRUE(std::isfinite(d));

        PowderMaterial powder;
        powder.loadText(text);
        PermeabilityTables tables(powder);
        for (double v : tables.B()) EXPECT_FALSE(std::isnan(v));

        FerriteMaterial ferrite;
        ferrite.loadText(text);
        for (double F : {10.0, 100.0, 1000.0})
            for (double B : {0.05, 0.2}) {
                const auto p = ferrite.lossDensity(F, B);
                EXPECT_TRUE(!p || std::isfinite(*p));
                const auto b = ferrite.allowedFluxDensity(F, 200);
                EXPECT_TRUE(!b || std::isfinite(*b));
            }

        CoreCatalogue catalogue;
        catalogue.setText(text);
        for (const std::string& name : catalogue.names()) catalogue.value(name, "Ae");

        std::string s1, s2;
        int i1 = 0;
        applyParameterText(text, {textKey("core", s1), textKey("F", s2), integerKey("another", i1)});
    }
}
