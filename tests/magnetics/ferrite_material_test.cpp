#include "magnetics/ferrite_material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/key_lookup.h"
#include "core/text_file.h"
#include "support/temp_folder.h"

using namespace suite;

namespace {
// Three flux densities and three frequencies; the loss rises with both.
//          50 mT  100 mT  200 mT
//  25 kHz     2      8      40
//  50 kHz     5     20     100
// 100 kHz    12     50     260
std::string gridText(const std::string& cells25, const std::string& cells50, const std::string& cells100) {
    return "mu = 2000\r\nBmax = 0.30\r\nBmmax = 0.35\r\n\r\n"
           "[Flux density]\r\nB1 = 50\r\nB2 = 100\r\nB3 = 200\r\n\r\n"
           "[Frequencies]\r\nF1 = 25\r\nF2 = 50\r\nF3 = 100\r\n\r\n"
           "[F_25]\r\n" + cells25 + "\r\n[F_50]\r\n" + cells50 + "\r\n[F_100]\r\n" + cells100;
}
const std::string kGrid = gridText("B_50 = 2\r\nB_100 = 8\r\nB_200 = 40\r\n", "B_50 = 5\r\nB_100 = 20\r\nB_200 = 100\r\n",
                                   "B_50 = 12\r\nB_100 = 50\r\nB_200 = 260\r\n");
// The same without data at 100 kHz and 200 mT (empty value).
const std::string kNoTopCorner = gridText("B_50 = 2\r\nB_100 = 8\r\nB_200 = 40\r\n",
                                          "B_50 = 5\r\nB_100 = 20\r\nB_200 = 100\r\n",
                                          "B_50 = 12\r\nB_100 = 50\r\nB_200 =\r\n");

FerriteMaterial material(const std::string& text, const std::string& name = "test") {
    FerriteMaterial m;
    m.name = name;
    m.loadText(text);
    return m;
}

// Relative comparison for values of any size.
void expectClose(std::optional<double> actual, double expected, const std::string& what) {
    ASSERT_TRUE(actual.has_value()) << what;
    EXPECT_NEAR(*actual, expected, 1e-9 * std::fabs(expected)) << what;
}

// Keys prefix<1>, prefix<2>, ... the text holds without a gap.
int countKeys(std::string_view text, const std::string& prefix) {
    int n = 0;
    while (!lookupKey(text, prefix + std::to_string(n + 1)).empty()) ++n;
    return n;
}
}  // namespace

TEST(FerriteMaterial, LoadsTheTable) {
    const FerriteMaterial m = material(kGrid);
    EXPECT_EQ(m.fluxDensities, (std::vector<double>{0.05, 0.1, 0.2}));  // mT in the file, T here
    EXPECT_EQ(m.frequencies, (std::vector<double>{25, 50, 100}));
    ASSERT_EQ(m.loss.size(), 3u);
    EXPECT_EQ(m.loss[0], (std::vector<double>{2, 8, 40}));
    EXPECT_EQ(m.loss[2], (std::vector<double>{12, 50, 260}));
    EXPECT_DOUBLE_EQ(m.Bmax, 0.30);
    EXPECT_DOUBLE_EQ(m.Bmmax, 0.35);
    EXPECT_DOUBLE_EQ(m.mu, 2000);
    // An empty value is "no data".
    EXPECT_EQ(material(kNoTopCorner).loss[2], (std::vector<double>{12, 50, 0}));
}

TEST(FerriteMaterial, ListsOfFluxDensitiesAndFrequencies) {
    struct Case {
        const char* what;
        std::string fluxLines;
        int nB;
    };
    std::string ten;
    for (int j = 1; j <= 10; ++j) ten += "B" + std::to_string(j) + " = " + std::to_string(10 * j) + "\r\n";
    const std::vector<Case> cases = {
        {"stops at the first missing key", "B1 = 50\r\nB2 = 100\r\nB4 = 200\r\n", 2},
        {"stops at an empty value", "B1 = 50\r\nB2 =\r\nB3 = 200\r\n", 1},
        {"stops at a value not above the one before", "B1 = 50\r\nB2 = 100\r\nB3 = 100\r\nB4 = 200\r\n", 2},
        {"stops at a value that is not a positive number", "B1 = 0\r\nB2 = 100\r\n", 0},
        {"takes at most nine", ten, 9},
        {"keys only at a line start", "B1 = 50\r\n B2 = 100\r\nxB2 = 100\r\n", 1},
    };
    for (const Case& c : cases) {
        const FerriteMaterial m =
            material("Bmax = 0.3\r\nBmmax = 0.3\r\n[Flux density]\r\n" + c.fluxLines + "[Frequencies]\r\nF1 = 25\r\n");
        EXPECT_EQ(m.nB(), c.nB) << c.what;
    }
    std::string twenty = "[Frequencies]\r\n";
    for (int i = 1; i <= 20; ++i) twenty += "F" + std::to_string(i) + " = " + std::to_string(10 * i) + "\r\n";
    const FerriteMaterial m = material("[Flux density]\r\nB1 = 100\r\n" + twenty);
    EXPECT_EQ(m.nF(), 19);
    EXPECT_DOUBLE_EQ(m.frequencies.back(), 190);
    EXPECT_EQ(m.loss.size(), 19u);
}

TEST(FerriteMaterial, SectionsAreFoundByTheirWholeHeader) {
    // Every name below also occurs earlier in the text as part of other text: a search for
    // the first "F_100" would land in [F_1000], one for "Flux density" in the first line.
    const std::string text =
        "Flux density in mT, frequencies in kHz; F_100 is measured\r\n"
        "B1 = 999\r\n"
        "Bmax = 0.3\r\nBmmax = 0.35\r\n"
        "[Frequencies]\r\nF1 = 100\r\nF2 = 1000\r\n"
        "[Flux density]\r\nB1 = 10\r\nB2 = 100\r\n"
        "[F_1000]\r\nB_100 = 700\r\nB_10 = 70\r\n"
        "see [F_100]\r\n"
        "[F_100] old\r\nB_100 = 31\r\nB_10 = 4\r\n"
        "[F_100] \r\nB_100 = 30\r\nB_10 = 3\r\n"
        "[end]\r\nB_100 = 5\r\n";
    const FerriteMaterial m = material(text);
    EXPECT_EQ(m.fluxDensities, (std::vector<double>{0.01, 0.1}));
    EXPECT_EQ(m.frequencies, (std::vector<double>{100, 1000}));
    ASSERT_EQ(m.loss.size(), 2u);
    EXPECT_EQ(m.loss[0], (std::vector<double>{3, 30}));  // B_10 is not B_100
    EXPECT_EQ(m.loss[1], (std::vector<double>{70, 700}));

    // A section ends at the next header line: a key of a later section is not taken.
    const FerriteMaterial cut = material(
        "[Flux density]\r\nB1 = 10\r\nB2 = 100\r\n[Frequencies]\r\nF1 = 25\r\n[F_25]\r\nB_10 = 1\r\n[F_50]\r\nB_100 = 9\r\n");
    EXPECT_EQ(cut.loss[0], (std::vector<double>{1, 0}));
}

TEST(FerriteMaterial, DecimalCommas) {
    // The frequency section is named with a point; the flux-density keys as written.
    const FerriteMaterial m = material(
        "Bmax = 0,3\r\nBmmax = 0,35\r\nmu = 1500,5\r\n"
        "[Flux density]\r\nB1 = 12,5\r\nB2 = 100\r\n[Frequencies]\r\nF1 = 25\r\nF2 = 62,5\r\n"
        "[F_25]\r\nB_12,5 = 0,5\r\nB_100 = 10\r\n[F_62.5]\r\nB_12,5 = 1,5\r\nB_100 = 30\r\n");
    EXPECT_EQ(m.fluxDensities, (std::vector<double>{0.0125, 0.1}));
    EXPECT_EQ(m.frequencies, (std::vector<double>{25, 62.5}));
    ASSERT_EQ(m.loss.size(), 2u);
    EXPECT_EQ(m.loss[0], (std::vector<double>{0.5, 10}));
    EXPECT_EQ(m.loss[1], (std::vector<double>{1.5, 30}));
    EXPECT_DOUBLE_EQ(m.Bmax, 0.3);
    EXPECT_DOUBLE_EQ(m.Bmmax, 0.35);
    EXPECT_DOUBLE_EQ(m.mu, 1500.5);
}

TEST(FerriteMaterial, MissingLimitsKeepThePreviousValues) {
    FerriteMaterial m = material(kGrid);
    const std::string table = "[Flux density]\r\nB1 = 100\r\nB2 = 200\r\n[Frequencies]\r\nF1 = 10\r\n";
    // Without Bmax: the table is replaced, Bmax, Bmmax and mu stay.
    EXPECT_FALSE(m.loadText("mu = 99\r\nBmmax = 0.5\r\n" + table));
    EXPECT_EQ(m.nF(), 1);
    EXPECT_EQ(m.nB(), 2);
    EXPECT_DOUBLE_EQ(m.Bmax, 0.30);
    EXPECT_DOUBLE_EQ(m.Bmmax, 0.35);
    EXPECT_DOUBLE_EQ(m.mu, 2000);
    // Without Bmmax: Bmax is taken, Bmmax and mu stay.
    EXPECT_FALSE(m.loadText("mu = 99\r\nBmax = 0.2\r\n" + table));
    EXPECT_DOUBLE_EQ(m.Bmax, 0.2);
    EXPECT_DOUBLE_EQ(m.Bmmax, 0.35);
    EXPECT_DOUBLE_EQ(m.mu, 2000);
    // Without mu the file is still complete; mu stays.
    EXPECT_TRUE(m.loadText("Bmax = 0.25\r\nBmmax = 0.28\r\n" + table));
    EXPECT_DOUBLE_EQ(m.Bmax, 0.25);
    EXPECT_DOUBLE_EQ(m.Bmmax, 0.28);
    EXPECT_DOUBLE_EQ(m.mu, 2000);
    // "Bmax" is not read from the Bmmax line, nor "mu" from another word.
    EXPECT_FALSE(m.loadText("Bmmax = 0.4\r\nmuch = 1\r\n"));
    EXPECT_DOUBLE_EQ(m.Bmax, 0.25);
}

TEST(FerriteMaterial, LoadsFiles) {
    testing_support::TempFolder dir;
    dir.writeUtf16("N00 Test.txt", kGrid);
    FerriteMaterial m = material(kGrid, "before");
    EXPECT_FALSE(m.load(dir.str() + "/", "missing"));  // nothing changes
    EXPECT_EQ(m.name, "before");
    EXPECT_EQ(m.nF(), 3);
    FerriteMaterial loaded;
    EXPECT_TRUE(loaded.load(dir.str() + "/", "N00 Test"));
    EXPECT_EQ(loaded.name, "N00 Test");
    EXPECT_DOUBLE_EQ(loaded.mu, 2000);  // the first line, after the byte-order mark
    EXPECT_EQ(loaded.loss, m.loss);
}

TEST(FerriteMaterial, AFileWithAnImpossibleValueIsNotLoaded) {
    const auto replaced = [](std::string text, const std::string& line, const std::string& with) {
        return text.replace(text.find(line), line.size(), with);
    };
    const struct {
        std::string text;
        const char* told;  // the key and its value as the message names them
    } files[] = {
        {replaced(kGrid, "mu = 2000", "mu = 1e300"), ": mu = 1e+300, а должно быть от 1 до 1000000."},
        {replaced(kGrid, "Bmmax = 0.35", "Bmmax = 350"), ": Bmmax = 350, а должно быть от 0.01 до 5."},
        // Flux densities are held in the file's mT.
        {replaced(kGrid, "B3 = 200", "B3 = 2e9"), " в разделе [Flux density]: B3 = 2000000000"},
        {replaced(kGrid, "F2 = 50", "F2 = 5e7"), " в разделе [Frequencies]: F2 = 50000000"},
        // A cell of no data (0, empty) is allowed, a negative or absurd loss is not.
        {replaced(kGrid, "B_100 = 50", "B_100 = 1e300"), " в разделе [F_100]: B_100 = 1e+300, а должно быть 0 или от"},
        {replaced(kGrid, "B_50 = 5", "B_50 = -5"), " в разделе [F_50]: B_50 = -5,"},
    };
    testing_support::TempFolder dir;
    const std::string folder = dir.str() + "/";
    dir.writeUtf16("Good.txt", kGrid);
    for (const auto& f : files) {
        SCOPED_TRACE(f.told);
        dir.writeUtf16("Bad.txt", f.text);
        FerriteMaterial m;
        ASSERT_TRUE(m.load(folder, "Good"));
        const MaterialLoad bad = m.load(folder, "Bad");
        EXPECT_FALSE(bad);
        EXPECT_EQ(bad.refusal.rfind("В файле \"" + folder + "Bad.txt\" неверное значение" + f.told, 0), 0u) << bad.refusal;
        EXPECT_EQ(bad.refusal.substr(bad.refusal.rfind('\n') + 1), "Материал \"Bad\" не загружен.");
        // The material loaded before stays whole.
        EXPECT_EQ(m.name, "Good");
        EXPECT_DOUBLE_EQ(m.mu, 2000);
        EXPECT_DOUBLE_EQ(m.Bmmax, 0.35);
        EXPECT_EQ(m.loss, material(kGrid).loss);
        // With nothing loaded before, the material only takes the name its refusals give.
        FerriteMaterial first;
        EXPECT_FALSE(first.load(folder, "Bad"));
        EXPECT_EQ(first.name, "Bad");
        EXPECT_EQ(first.nF(), 0);
        EXPECT_EQ(first.mu, 0);
    }
    // A table with empty cells and a file without mu load as before.
    dir.writeUtf16("Holes.txt", replaced(kNoTopCorner, "mu = 2000\r\n", ""));
    const MaterialLoad holes = FerriteMaterial().load(folder, "Holes");
    EXPECT_TRUE(holes);
    EXPECT_EQ(holes.refusal, "");
}

TEST(FerriteMaterial, LossDensity) {
    const FerriteMaterial m = material(kGrid);
    // Every table point exactly, also at the last frequency and flux density (reached from
    // the bracket below them).
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            expectClose(m.lossDensity(m.frequencies[i], m.fluxDensities[j]), m.loss[i][j],
                        "point " + std::to_string(i) + "," + std::to_string(j));

    struct Case {
        double F, B, p;
        const char* why;
    };
    const std::vector<Case> cases = {
        // At the geometric middle of both brackets the power law gives the geometric mean
        // of the four corners: (2·8·5·20)^(1/4) = √40.
        {std::sqrt(25.0 * 50.0), std::sqrt(0.05 * 0.1), std::sqrt(40.0), "middle of the first cells"},
        // Python, with the formulas written out:
        //   P = lambda F, a, b: a*(F/50)**(log(b/a)/log(2))   # rows 50 and 100 kHz
        //   P1, P2 = P(70, 20, 50), P(70, 100, 260)           # 31.2033, 159.0154
        //   P1*(0.13/0.1)**(log(P2/P1)/log(2))                # 57.796125177468156
        {70, 0.13, 57.796125177468156, "inside the table"},
        // Below the first frequency from rows 25 and 50: 8·(1/2)^(log2 2.5) = 8/2.5.
        {12.5, 0.1, 3.2, "below the frequencies"},
        // Above the last one from rows 50 and 100: 20·4^(log2 2.5) = 20·2.5².
        {200, 0.1, 125, "above the frequencies"},
        // Below the first flux density from columns 50 and 100 mT: 5·(1/2)^(log2 4) = 5/4.
        {50, 0.025, 1.25, "below the flux densities"},
        // Above the last one from columns 100 and 200 mT: 50·4^(log2 5.2) = 50·5.2².
        {100, 0.4, 1352, "above the flux densities"},
        // Both beyond: P(200, 0.1) = 125, P(200, 0.2) = 100·2.6² = 676, p = 676²/125.
        {200, 0.4, 3655.808, "beyond both"},
        {50, 0, 0, "no flux, no loss"},
    };
    for (const Case& c : cases) expectClose(m.lossDensity(c.F, c.B), c.p, c.why);
}

TEST(FerriteMaterial, AllowedFluxDensity) {
    const FerriteMaterial m = material(kGrid);
    struct Case {
        double F, p, B;
        const char* why;
    };
    const std::vector<Case> cases = {
        {50, 20, 0.1, "a table point"},
        {25, 8, 0.1, "a point at the lowest frequency"},
        {100, 260, 0.2, "a point at the highest frequency and flux density"},
        // 0.1·(50/20)^(ln 2/ln 5) (Python: 0.14838275600972198)
        {50, 50, 0.14838275600972198, "between flux densities"},
        // Below the loss at the first flux density, from columns 50 and 100 mT: 0.05·(1/5)^(1/2).
        {50, 1, 0.05 * std::sqrt(0.2), "below the table"},
        // 0.1·(1000/20)^(ln 2/ln 5) = 0.539 lies above Bmmax.
        {50, 1000, 0.35, "capped at Bmmax"},
        // At 70 kHz the pair picked on the 50 kHz row (100 and 200 mT) gives 0.091 T, below
        // 100 mT, so the lookup moves down to 50 and 100 mT. Python:
        //   P = lambda a, b: a*(70/50)**(log(b/a)/log(2))
        //   Q1, P1 = P(5, 12), P(20, 50)                  # 7.6478, 31.2033
        //   0.05*(25/Q1)**(log(2)/log(P1/Q1))             # 0.08964951043526524
        {70, 25, 0.08964951043526524, "moves down a column"},
        //   P2 = P(100, 260); 0.1*(40/P1)**(log(2)/log(P2/P1))   # 0.11114997338951499
        {70, 40, 0.11114997338951499, "between the rows"},
    };
    for (const Case& c : cases) expectClose(m.allowedFluxDensity(c.F, c.p), c.B, c.why);

    // The inverse of the forward lookup wherever that stays below Bmmax.
    for (double F : {30.0, 50.0, 70.0, 100.0})
        for (double B : {0.06, 0.1, 0.15, 0.2, 0.3}) {
            const std::optional<double> p = m.lossDensity(F, B);
            ASSERT_TRUE(p.has_value());
            expectClose(m.allowedFluxDensity(F, *p), B, "round trip at " + std::to_string(F) + " kHz");
        }
}

TEST(FerriteMaterial, AllowedFluxDensityStepsOverAMissingUpperCell) {
    // At 50 kHz and 50 mW/cm³ the pair would be 100 and 200 mT, but 100 kHz has no data at
    // 200 mT: the lookup takes 50 and 100 mT and extrapolates, 0.05·(50/5)^(ln 2/ln 4) = 0.05·√10.
    const FerriteMaterial m = material(kNoTopCorner);
    expectClose(m.allowedFluxDensity(50, 50), 0.05 * std::sqrt(10.0), "plain");
    expectClose(m.allowedFluxDensityForRings(50, 50), 0.05 * std::sqrt(10.0), "rings");
}

TEST(FerriteMaterial, AllowedFluxDensityForRingsStartsOnTheUpperRow) {
    const FerriteMaterial m = material(kGrid);
    // At 70 kHz and 40 mW/cm³ the 100 kHz row puts 40 below its 50 at 100 mT, so the pair is
    // 50 and 100 mT and the result is extrapolated above 100 mT (the plain lookup gives
    // 0.11115 from 100 and 200 mT). Python, with P, Q1, P1 as above:
    //   0.05*(40/Q1)**(log(2)/log(P1/Q1))              # 0.11302372026863604
    expectClose(m.allowedFluxDensityForRings(70, 40), 0.11302372026863604, "extrapolated from the lower pair");
    // Where both rows pick the same pair the results agree.
    expectClose(m.allowedFluxDensityForRings(70, 25), 0.08964951043526524, "same pair");
    expectClose(m.allowedFluxDensityForRings(50, 1000), 0.35, "capped at Bmmax");
    expectClose(m.allowedFluxDensityForRings(100, 50), 0.1, "a table point");
}

TEST(FerriteMaterial, LossCheckForRings) {
    const FerriteMaterial m = material(kGrid);
    struct Case {
        double F, B;
        double returned;
        std::optional<double> p;
        const char* why;
    };
    const std::vector<Case> cases = {
        {70, 0.13, 0.13, 57.796125177468156, "computed (same value as the plain lookup)"},
        // 100·1.4^(log2 2.6) (Python: 159.01540352960845)
        {70, 0.2, 0.2, 159.01540352960845, "at the largest flux density"},
        {200, 0.1, 0.1, 125, "beyond the last frequency"},
        {70, 0.21, 1, std::nullopt, "above the largest flux density"},
    };
    for (const Case& c : cases) {
        const std::optional<RingLossCheck> check = m.lossCheckForRings(c.F, c.B);
        ASSERT_TRUE(check.has_value()) << c.why;
        EXPECT_NEAR(check->fluxDensity, c.returned, 1e-12) << c.why;
        ASSERT_EQ(check->lossDensity.has_value(), c.p.has_value()) << c.why;
        if (c.p) {
            EXPECT_NEAR(*check->lossDensity, *c.p, 1e-9 * *c.p) << c.why;
        }
    }
    // No data at the upper corner of the bracket: the lower flux density of the bracket.
    const FerriteMaterial holey = material(kNoTopCorner);
    const std::optional<RingLossCheck> corner = holey.lossCheckForRings(70, 0.15);
    ASSERT_TRUE(corner.has_value());
    EXPECT_DOUBLE_EQ(corner->fluxDensity, 0.1);
    EXPECT_FALSE(corner->lossDensity.has_value());
    // Below it the data are complete.
    ASSERT_TRUE(holey.lossCheckForRings(70, 0.08).has_value());
    EXPECT_EQ(holey.lossCheckForRings(70, 0.08)->lossDensity, m.lossDensity(70, 0.08));
}

TEST(FerriteMaterial, CellsWithoutDataGiveNoAnswer) {
    const FerriteMaterial holey = material(kNoTopCorner);
    EXPECT_FALSE(holey.lossDensity(70, 0.15).has_value());  // the bracket holds the empty cell
    EXPECT_EQ(holey.lossDensity(70, 0.08), material(kGrid).lossDensity(70, 0.08));  // it does not

    // 50 kHz has no data at 100 mT; 25 kHz a negative value at 50 mT.
    const FerriteMaterial broken = material(gridText("B_50 = -2\r\nB_100 = 8\r\nB_200 = 40\r\n",
                                                     "B_50 = 5\r\nB_200 = 100\r\n",
                                                     "B_50 = 12\r\nB_100 = 50\r\nB_200 = 260\r\n"));
    EXPECT_FALSE(broken.lossDensity(70, 0.08).has_value());
    EXPECT_FALSE(broken.lossDensity(20, 0.06).has_value());
    EXPECT_FALSE(broken.allowedFluxDensity(50, 30).has_value());
    EXPECT_FALSE(broken.allowedFluxDensityForRings(50, 30).has_value());
    EXPECT_FALSE(broken.lossCheckForRings(70, 0.08).has_value());  // upper corner has data, another cell not

    // Equal losses in neighbouring columns: the forward lookup is flat, the inverse undefined.
    const FerriteMaterial flat = material(gridText("B_50 = 2\r\nB_100 = 8\r\nB_200 = 40\r\n",
                                                   "B_50 = 5\r\nB_100 = 5\r\nB_200 = 100\r\n",
                                                   "B_50 = 12\r\nB_100 = 50\r\nB_200 = 260\r\n"));
    expectClose(flat.lossDensity(50, 0.07), 5, "flat");
    EXPECT_FALSE(flat.allowedFluxDensity(50, 4).has_value());
}

TEST(FerriteMaterial, InputsWithoutAnAnswer) {
    const FerriteMaterial m = material(kGrid);
    const double inf = INFINITY, nan = NAN;
    for (double F : {nan, inf, -1.0}) {
        EXPECT_FALSE(m.lossDensity(F, 0.1).has_value()) << F;
        EXPECT_FALSE(m.allowedFluxDensity(F, 10).has_value()) << F;
        EXPECT_FALSE(m.allowedFluxDensityForRings(F, 10).has_value()) << F;
        EXPECT_FALSE(m.lossCheckForRings(F, 0.1).has_value()) << F;
    }
    EXPECT_FALSE(m.allowedFluxDensity(0, 10).has_value());
    for (double B : {nan, inf, -0.1}) EXPECT_FALSE(m.lossDensity(50, B).has_value()) << B;
    for (double p : {nan, inf, -1.0, 0.0}) EXPECT_FALSE(m.allowedFluxDensity(50, p).has_value()) << p;
    // Beyond what a double holds.
    EXPECT_FALSE(m.lossDensity(50, 1e300).has_value());
    // A table of one frequency or one flux density, or none at all.
    EXPECT_FALSE(material("[Flux density]\r\nB1 = 100\r\nB2 = 200\r\n[Frequencies]\r\nF1 = 10\r\n[F_10]\r\n"
                          "B_100 = 1\r\nB_200 = 5\r\n")
                     .lossDensity(10, 0.1)
                     .has_value());
    const FerriteMaterial empty;
    EXPECT_FALSE(empty.lossDensity(50, 0.1).has_value());
    EXPECT_FALSE(empty.allowedFluxDensity(50, 10).has_value());
    EXPECT_FALSE(empty.lossCheckForRings(50, 0.1).has_value());
    // No Bmmax ever loaded caps every flux density at 0, which is no answer.
    FerriteMaterial noLimit;
    noLimit.loadText(kGrid.substr(kGrid.find("[Flux")));
    EXPECT_DOUBLE_EQ(noLimit.Bmmax, 0);
    EXPECT_TRUE(noLimit.lossDensity(50, 0.1).has_value());
    EXPECT_FALSE(noLimit.allowedFluxDensity(50, 20).has_value());
}

TEST(FerriteMaterial, Messages) {
    EXPECT_EQ(lossNoAnswerMessage("N87 Epcos", 0.25, 100),
              "Расчеты прерваны.\nДанные материала \"N87 Epcos\" не позволяют найти удельные потери в сердечнике "
              "при индукции 0.250 Тл и частоте 100 кГц.\nВ таблице потерь материала нет данных вокруг этой точки.");
    EXPECT_EQ(fluxNoAnswerMessage("3C90 Ferroxcube", 120.5, 62.5),
              "Расчеты прерваны.\nДанные материала \"3C90 Ferroxcube\" не позволяют найти индукцию, при которой "
              "удельные потери в сердечнике равны 120.5 мВт/см3 на частоте 62.5 кГц.\nВ таблице потерь материала "
              "нет данных вокруг этой точки.");
}

TEST(FerriteMaterial, ShippedMaterials) {
    const std::string folder = SUITE_DATA_DIR "/Ferrites_Materials/";
    const std::vector<std::string> files = listFiles(folder, "*.txt");
    ASSERT_EQ(files.size(), 50u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        FerriteMaterial m;
        ASSERT_TRUE(m.load(folder, file.substr(0, file.size() - 4)));
        const std::string text = readUtf16File(folder + file).text;
        EXPECT_EQ(m.nB(), countKeys(text, "B"));  // nothing cut off
        EXPECT_EQ(m.nF(), countKeys(text, "F"));
        ASSERT_GE(m.nB(), 2);
        ASSERT_GE(m.nF(), 2);
        // Tables read from the makers' curves leave a cell empty (0) where the curves have no
        // data; every other table is complete.
        bool complete = true;
        for (const std::vector<double>& row : m.loss)
            for (double cell : row) {
                EXPECT_TRUE(std::isfinite(cell) && cell >= 0) << cell;
                complete = complete && cell > 0;
            }
        EXPECT_GT(m.Bmax, 0);
        EXPECT_GE(m.Bmmax, m.Bmax);
        EXPECT_GT(m.mu, 0);

        // Lookups across the table and around it answer with finite values, and the
        // inverse undoes the forward lookup within the table.
        std::vector<double> frequencies = {m.frequencies.front() / 2, m.frequencies.back() * 1.5};
        for (int i = 0; i < m.nF(); ++i) {
            frequencies.push_back(m.frequencies[i]);
            if (i + 1 < m.nF()) frequencies.push_back(std::sqrt(m.frequencies[i] * m.frequencies[i + 1]));
        }
        for (double F : frequencies) {
            const bool inside = F >= m.frequencies.front() && F <= m.frequencies.back();
            for (double B = 0.01; B < 0.5; B += 0.01) {
                const std::optional<double> p = m.lossDensity(F, B);
                if (!complete && !p) continue;  // next to an empty cell: no answer, never a guess
                ASSERT_TRUE(p && std::isfinite(*p) && *p > 0) << F << " kHz, " << B << " T";
                const std::optional<RingLossCheck> ring = m.lossCheckForRings(F, B);
                ASSERT_TRUE(ring.has_value()) << F << " kHz, " << B << " T";
                const std::optional<double> plain = m.allowedFluxDensity(F, *p);
                const std::optional<double> rings = m.allowedFluxDensityForRings(F, *p);
                if (!complete && !(plain && rings)) {
                    // The inverse may start from a column pair with an empty cell: no answer,
                    // or a flux density within the limits.
                    EXPECT_TRUE(!plain || (*plain > 0 && *plain <= m.Bmmax)) << F << " kHz, " << B << " T";
                    EXPECT_TRUE(!rings || (*rings > 0 && *rings <= m.Bmmax)) << F << " kHz, " << B << " T";
                    continue;
                }
                ASSERT_TRUE(plain && rings) << F << " kHz, " << B << " T";
                EXPECT_TRUE(*plain > 0 && *plain <= m.Bmmax && *rings > 0 && *rings <= m.Bmmax);
                if (inside && B < m.Bmmax) {
                    EXPECT_NEAR(*plain, B, 1e-9) << F << " kHz";
                }
            }
        }
    }
}

namespace {
// Every lookup of a material at a frequency, flux density or loss gives no answer or a
// finite one: a loss not below 0, a flux density above 0 and not above Bmmax.
void expectFiniteOrNoAnswer(const FerriteMaterial& m, double F, double B, const std::string& what) {
    const std::optional<double> p = m.lossDensity(F, B);
    EXPECT_TRUE(!p || (std::isfinite(*p) && *p >= 0)) << what << ": loss " << *p;
    for (const std::optional<double> allowed : {m.allowedFluxDensity(F, B), m.allowedFluxDensityForRings(F, B)})
        EXPECT_TRUE(!allowed || (std::isfinite(*allowed) && *allowed > 0 && *allowed <= m.Bmmax))
            << what << ": flux density " << *allowed << " for the loss " << B;
    const std::optional<RingLossCheck> ring = m.lossCheckForRings(F, B);
    if (ring) {
        EXPECT_TRUE(std::isfinite(ring->fluxDensity)) << what;
        EXPECT_TRUE(!ring->lossDensity || std::isfinite(*ring->lossDensity)) << what;
    }
}

const std::vector<double> kHostileProbes = {0,     -1,    1e-300, 1e300, NAN,   INFINITY, -INFINITY,
                                            0.025, 0.05,  0.1,    0.2,   12.5,  25,       50,
                                            100,   200,   260,    1e6};
}  // namespace

TEST(FerriteMaterial, HostileFilesAnswerFinitelyOrNotAtAll) {
    const std::string cells = "B_50 = 2\r\nB_100 = 8\r\nB_200 = 40\r\n";
    const struct {
        const char* what;
        std::string text;
    } files[] = {
        {"no data at all", gridText("", "", "")},
        {"zeros", gridText("B_50 = 0\r\nB_100 = 0\r\nB_200 = 0\r\n", cells, "B_50 = 0\r\nB_100 = 0\r\nB_200 = 0\r\n")},
        {"losses of 1e308", gridText("B_50 = 1e308\r\nB_100 = 1e308\r\nB_200 = 1e308\r\n", cells,
                                     "B_50 = 1e308\r\nB_100 = 1e-308\r\nB_200 = 1e308\r\n")},
        {"losses beyond a double", gridText("B_50 = 1e999\r\nB_100 = 2e999\r\nB_200 = 3e999\r\n", cells, cells)},
        {"losses of 1e-320", gridText("B_50 = 1e-320\r\nB_100 = 2e-320\r\nB_200 = 1\r\n", cells, cells)},
        {"flux densities and frequencies far apart",
         "Bmax = 1e308\r\nBmmax = 1e308\r\nmu = 1e-300\r\n[Flux density]\r\nB1 = 1e-300\r\nB2 = 1e300\r\n"
         "[Frequencies]\r\nF1 = 1e-300\r\nF2 = 1e300\r\n[F_1e-300]\r\nB_1e-300 = 1\r\nB_1e300 = 1e300\r\n"
         "[F_1e300]\r\nB_1e-300 = 1e-300\r\nB_1e300 = 1\r\n"},
        {"neighbours one rounding apart",
         "Bmax = 0.3\r\nBmmax = 0.35\r\n[Flux density]\r\nB1 = 100\r\nB2 = 100.00000000000001\r\n"
         "[Frequencies]\r\nF1 = 50\r\nF2 = 50.000000000000007\r\n[F_50]\r\nB_100 = 1\r\nB_100.00000000000001 = 2\r\n"
         "[F_50.000000000000007]\r\nB_100 = 3\r\nB_100.00000000000001 = 4\r\n"},
        {"a negative Bmmax", "Bmax = 0.3\r\nBmmax = -1\r\n" + kGrid.substr(kGrid.find("[Flux"))},
    };
    for (const auto& file : files) {
        const FerriteMaterial m = material(file.text);
        for (double F : kHostileProbes)
            for (double B : kHostileProbes)
                expectFiniteOrNoAnswer(m, F, B, std::string(file.what) + " at " + std::to_string(F) + " kHz, " +
                                                    std::to_string(B));
    }
}

TEST(FerriteMaterial, ATableThatNoFileGivesAnswersNothing) {
    // A material put together in code may break what the reader guarantees; no lookup then
    // reads past a row or returns a flux density above a limit that is not a number.
    const FerriteMaterial good = material(kGrid);
    const struct {
        const char* what;
        void (*spoil)(FerriteMaterial&);
    } cases[] = {
        {"a loss row missing", [](FerriteMaterial& m) { m.loss.pop_back(); }},
        {"a loss row too short", [](FerriteMaterial& m) { m.loss[2].pop_back(); }},
        {"no loss rows", [](FerriteMaterial& m) { m.loss.clear(); }},
        {"frequencies descending", [](FerriteMaterial& m) { std::swap(m.frequencies[0], m.frequencies[2]); }},
        {"a flux density twice", [](FerriteMaterial& m) { m.fluxDensities[1] = m.fluxDensities[0]; }},
        {"a frequency of NaN", [](FerriteMaterial& m) { m.frequencies[1] = NAN; }},
        {"a flux density of infinity", [](FerriteMaterial& m) { m.fluxDensities[2] = INFINITY; }},
    };
    for (const auto& c : cases) {
        FerriteMaterial m = good;
        c.spoil(m);
        for (double F : {25.0, 70.0, 100.0, 200.0}) {
            EXPECT_FALSE(m.lossDensity(F, 0.1).has_value()) << c.what;
            EXPECT_FALSE(m.allowedFluxDensity(F, 20).has_value()) << c.what;
            EXPECT_FALSE(m.allowedFluxDensityForRings(F, 20).has_value()) << c.what;
            EXPECT_FALSE(m.lossCheckForRings(F, 0.1).has_value()) << c.what;
        }
    }
    // Cells that are not numbers, and a limit that is not one.
    FerriteMaterial cells = good;
    cells.loss[1] = {NAN, INFINITY, -INFINITY};
    FerriteMaterial noLimit = good;
    noLimit.Bmmax = NAN;
    for (const FerriteMaterial* m : {&cells, &noLimit})
        for (double F : kHostileProbes)
            for (double B : kHostileProbes) expectFiniteOrNoAnswer(*m, F, B, "hand-made");
    EXPECT_FALSE(noLimit.allowedFluxDensity(50, 20).has_value());
}

TEST(FerriteMaterial, MessagesStayShortForAnyNumber) {
    EXPECT_EQ(lossNoAnswerMessage("X", 1e300, 1.5e15),
              "Расчеты прерваны.\nДанные материала \"X\" не позволяют найти удельные потери в сердечнике при индукции "
              "1e+300 Тл и частоте 1.5e+15 кГц.\nВ таблице потерь материала нет данных вокруг этой точки.");
    EXPECT_EQ(fluxNoAnswerMessage("X", NAN, -1e308),
              "Расчеты прерваны.\nДанные материала \"X\" не позволяют найти индукцию, при которой удельные потери в "
              "сердечнике равны (не число) мВт/см3 на частоте -1e+308 кГц.\nВ таблице потерь материала нет данных "
              "вокруг этой точки.");
    // Below 10¹² the usual formats.
    EXPECT_NE(lossNoAnswerMessage("X", 999999999999.5, 2).find("индукции 999999999999.500 Тл и частоте 2 кГц"),
              std::string::npos);
}
