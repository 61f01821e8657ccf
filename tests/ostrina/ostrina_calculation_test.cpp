// Ostrina's calculation on its own: the rules a designer checks by hand, the resistance of
// one section of a centre-tapped winding on every shape, hostile inputs, and the window
// diagram painted from the shares.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ostrina_calculation.h"
#include "ostrina_drawing.h"
#include "support/fixture_data.h"

using namespace ostrina;

namespace {

// Parsed once on first use and shared by every test here.
const suite::WireTable& wires() {
    static const suite::WireTable table = suite::WireTable::fromText(testing_support::kFixtureWires);
    return table;
}

// std::stod throws on an empty or non-numeric field, which fails the test rather than reading
// zero.
double number(const std::string& text) { return std::stod(text); }

// Every field the calculation writes a result into, including each secondary's, so one scan covers
// them all.
std::vector<const std::string*> allResults(const TransformerFields& f) {
    std::vector<const std::string*> all = {&f.power, &f.steelArea, &f.overallPower, &f.turnsPerVolt, &f.efficiency,
                                           &f.fill,  &f.N1,        &f.wire1,        &f.I1,           &f.R1,
                                           &f.drop1, &f.length1,   &f.layers1,      &f.comment,      &f.wire1Hint,
                                           &f.length1Hint};
    for (int k = 0; k < kSecondaries; ++k)
        for (const std::string* s : {&f.N2[k], &f.wire2[k], &f.R2[k], &f.length2[k], &f.noLoad[k], &f.loaded[k],
                                     &f.layers2[k], &f.wire2Hint[k], &f.length2Hint[k]})
            all.push_back(s);
    return all;
}

TEST(OstrinaCalculation, DefaultsGiveTheSteelSectionAndPowerWorkedByHand) {
    TransformerFields f;
    // The default fields form a complete design that runs without any messages.
    const TransformerRun run = calculateTransformer(f, wires());
    EXPECT_TRUE(run.completed);
    EXPECT_TRUE(run.messages.empty());
    EXPECT_EQ(f.steelArea, "7.20");  // 25 x 32 x 0.9 = 720 mm²
    EXPECT_EQ(f.power, "100.00");    // 20 V x 5 A
    // The bobbin sizes written back: 25 + 2, 32 + 2, 40 - 2.
    EXPECT_EQ(f.hkar, "27.0");
    EXPECT_EQ(f.hkar1, "34.0");
    EXPECT_EQ(f.lkar, "38.0");
    // E = 2π·50·1.5·720e-6/√2 = 0.23990 V per turn; 253 V / E = 1054.6 → 1055.
    EXPECT_EQ(f.N1, "1055");
}

TEST(OstrinaCalculation, CentreTapCountsBothSectionsInThePower) {
    TransformerFields f;
    f.U2[0] = "12", f.I2[0] = "2", f.centreTap[0] = 1;
    calculateTransformer(f, wires());
    // The centre tap doubles 12 V × 2 A, giving 48 VA.
    EXPECT_EQ(f.power, "48.00");
}

TEST(OstrinaCalculation, TwoCoilShapesHaveEvenTurns) {
    // ПЛ and Г split every winding between two coils: odd counts are raised by one. The
    // same core as ШЛ gives 1055 primary turns there.
    for (int shape : {kPL, kG}) {
        TransformerFields f;
        f.core = shape;
        f.lst = "25", f.hst = "32", f.lok = "40", f.hok = "60";
        f.Bm = "1.2";
        calculateTransformer(f, wires());
        ASSERT_FALSE(f.N1.empty()) << shape;
        // Both the primary and the first secondary must come out even on these shapes.
        EXPECT_EQ(std::stoi(f.N1) % 2, 0) << shape;
        EXPECT_EQ(std::stoi(f.N2[0]) % 2, 0) << shape;
    }
}

TEST(OstrinaCalculation, CentreTappedResistanceIsThatOfOneSectionOnEveryShape) {
    // The length shown is that of both sections; one section has half of it. A resistance
    // halved once more (a quarter of the whole winding) is the fault this guards.
    struct Case {
        int shape;
        const char *lst, *hst, *lok, *hok;
    };
    for (const Case& c : {Case{kRing, "100", "60", "40", "0"}, Case{kPL, "20", "40", "32", "80"},
                          Case{kShL, "32", "40", "32", "56"}, Case{kSh, "32", "40", "32", "56"},
                          Case{kG, "25", "32", "40", "64"}}) {
        TransformerFields f;
        f.core = c.shape;
        f.lst = c.lst, f.hst = c.hst, f.lok = c.lok, f.hok = c.hok;
        f.Bm = "1.2";
        f.U2[0] = "12", f.I2[0] = "1", f.centreTap[0] = 1;
        const TransformerRun run = calculateTransformer(f, wires());
        ASSERT_TRUE(run.completed) << c.shape;
        // A count like "2x0.5" would mean parallel strands; this formula needs one diameter.
        ASSERT_EQ(f.wire2[0].find('x'), std::string::npos);  // one strand
        const double d = number(f.wire2[0]);
        // Half the shown length, times copper's 0.0175 Ω·mm²/m, over the cross-section πd²/4.
        const double section = number(f.length2[0]) / 2 * 0.0175 / (std::numbers::pi * d * d / 4);
        // The 1% and 0.001 allow for the rounding of the displayed length, diameter and
        // resistance.
        EXPECT_NEAR(number(f.R2[0]), section, section * 0.01 + 0.001) << c.shape;
    }
}

TEST(OstrinaCalculation, HostileInputsAreRefusedOrShowOnlyNumbers) {
    struct Case {
        // A member pointer lets one table poke a different input field in each case.
        std::string TransformerFields::*field;
        const char* text;
    };
    const Case cases[] = {
        {&TransformerFields::F, "1e400"},      {&TransformerFields::F, "-50"},      {&TransformerFields::Bm, "nan"},
        {&TransformerFields::Bm, "1e-300"},    {&TransformerFields::j, "-0"},       {&TransformerFields::U1nom, "1e9"},
        {&TransformerFields::U1max, "0.5"},    {&TransformerFields::lst, "1e6"},    {&TransformerFields::hst, "0.1"},
        {&TransformerFields::lok, "inf"},      {&TransformerFields::megsl, "-1"},   {&TransformerFields::megob, "20"},
        {&TransformerFields::hok, "2"},        {&TransformerFields::U1nom, "0.02"},
    };
    // Every case runs on each of the five core values 0 to 4.
    for (int shape = 0; shape < 5; ++shape)
        for (const Case& c : cases) {
            TransformerFields f;
            f.core = shape;
            // Only this one field differs from the defaults.
            f.*c.field = c.text;
            const TransformerRun run = calculateTransformer(f, wires());
            for (const std::string* s : allResults(f)) {
                EXPECT_EQ(s->find("nan"), std::string::npos) << shape << " " << c.text << ": " << *s;
                EXPECT_EQ(s->find("inf"), std::string::npos) << shape << " " << c.text << ": " << *s;
                // A negative zero printed as "-0.0" would show as a sign with no meaning.
                EXPECT_EQ(s->find("-0.0"), std::string::npos) << shape << " " << c.text << ": " << *s;
            }
            // A stopped run must say why and must not show a partial efficiency.
            if (!run.completed) {
                EXPECT_FALSE(run.messages.empty()) << shape << " " << c.text;
                EXPECT_TRUE(f.efficiency.empty()) << shape << " " << c.text;
            }
        }
}

TEST(OstrinaCalculation, BobbinSizesFollowTypedDimensions) {
    TransformerFields f;
    f.lst = "30";
    // Field 0 is lst; the bobbin size written is lst + 2.
    EXPECT_TRUE(followBobbinSize(f, 0));
    EXPECT_EQ(f.hkar, "32.0");
    EXPECT_FALSE(followBobbinSize(f, 2));  // the window width changes no bobbin size
    // A decimal comma is accepted and written back with a point.
    f.hok = "50,5";
    EXPECT_TRUE(followBobbinSize(f, 3));
    EXPECT_EQ(f.hok, "50.5");
    // 50.5 − 2 = 48.5.
    EXPECT_EQ(f.lkar, "48.5");
    f.core = kRing, f.lst = "40", f.hst = "20", f.lok = "15";
    // On a ring, field 0 changes no bobbin size.
    EXPECT_FALSE(followBobbinSize(f, 0));
    EXPECT_TRUE(followBobbinSize(f, 1));
    EXPECT_EQ(f.hkar, "11.0");
    EXPECT_TRUE(followBobbinSize(f, 2));
    EXPECT_EQ(f.hkar1, "16.0");
    // A dimension no core can have is not echoed: the bobbin field is emptied.
    f.lok = "1e20";
    EXPECT_TRUE(followBobbinSize(f, 2));
    EXPECT_EQ(f.hkar1, "");
    f.hst = "-5";
    EXPECT_TRUE(followBobbinSize(f, 1));
    EXPECT_EQ(f.hkar, "");
    // Each absurd dimension clears only its own bobbin size; hst = 20 still gives 22.0.
    f.core = kPL, f.lst = "1e20", f.hst = "20", f.hok = "1e20";
    for (int field : {0, 1, 3}) EXPECT_TRUE(followBobbinSize(f, field));
    EXPECT_EQ(f.hkar, "");
    EXPECT_EQ(f.hkar1, "22.0");
    EXPECT_EQ(f.lkar, "");
}

// ---- The window diagram ------------------------------------------------------------------

struct Bar {
    // The left and right edges of a filled rectangle; its height is not kept.
    double x1, x2;
    // Whatever brush was set when the rectangle was drawn.
    dlg::Color colour;
};

// Keeps only filled rectangles and texts, the two things the diagram tests check.
class RecordingPainter : public dlg::Painter {
public:
    std::vector<Bar> bars;
    std::vector<std::pair<std::string, double>> texts;  // text, left edge
    void setPen(dlg::Color, double) override {}
    void setBrush(dlg::Color c) override { brush_ = c; }
    void setNoBrush() override {}
    void line(dlg::PointD, dlg::PointD) override {}
    void polyline(const std::vector<dlg::PointD>&) override {}
    void polygon(const std::vector<dlg::PointD>&) override {}
    // The brush is read at draw time, so each bar keeps the colour current at that moment.
    void rectangle(double x, double, double w, double) override { bars.push_back({x, x + w, brush_}); }
    void ellipse(double, double, double, double) override {}
    void text(double x, double, const std::string& utf8, double) override { texts.push_back({utf8, x}); }

private:
    dlg::Color brush_;
};

// Compares only the r, g and b members.
bool same(dlg::Color a, dlg::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST(OstrinaDiagram, SecondariesFollowEachOtherAndTheRingKeepsAQuarterFree) {
    // Secondaries 1 and 3 laid out, 2 empty: "2.3" starts where "2.1" ends.
    const dlg::Rect strip{0, 283, 600, 12};
    RecordingPainter p;
    // The shares are cumulative ends in 900ths of the strip: 180 → 120 px, 360 → 240 px, the 0 of
    // secondary 2 is skipped, and 540 → 360 px.
    drawWindowDiagram(p, strip, kShL, {180, 360, 0, 540, 0, 0}, 900);
    ASSERT_EQ(p.bars.size(), 4u);
    // The first bar is the whole strip, drawn as background.
    EXPECT_TRUE(same(p.bars[0].colour, {0, 255, 0}));
    EXPECT_DOUBLE_EQ(p.bars[0].x2, 600);
    EXPECT_TRUE(same(p.bars[1].colour, {160, 0, 64}));
    EXPECT_DOUBLE_EQ(p.bars[1].x1, 0);
    EXPECT_DOUBLE_EQ(p.bars[1].x2, 120);
    EXPECT_TRUE(same(p.bars[2].colour, {160, 0, 96}));
    EXPECT_DOUBLE_EQ(p.bars[2].x1, 120);
    EXPECT_DOUBLE_EQ(p.bars[2].x2, 240);
    EXPECT_DOUBLE_EQ(p.bars[3].x1, 240);
    EXPECT_DOUBLE_EQ(p.bars[3].x2, 360);
    ASSERT_EQ(p.texts.size(), 3u);
    EXPECT_EQ(p.texts[0].first, "1");
    EXPECT_EQ(p.texts[1].first, "2.1");
    EXPECT_EQ(p.texts[2].first, "2.3");
    // The label lies inside its own bar, from 240 to 360.
    EXPECT_GT(p.texts[2].second, 240);  // centred in its own bar
    EXPECT_LT(p.texts[2].second, 300);

    RecordingPainter ring;
    drawWindowDiagram(ring, strip, kRing, {90, 0, 0, 0, 0, 0}, 900);
    ASSERT_EQ(ring.bars.size(), 3u);
    EXPECT_TRUE(same(ring.bars[2].colour, {255, 0, 0}));
    // The ring keeps the last quarter free: 675 of 900 units × 600 / 900 px = 450 px.
    EXPECT_DOUBLE_EQ(ring.bars[2].x1, 450);  // 900 - 225 pixels of 900
    EXPECT_DOUBLE_EQ(ring.bars[2].x2, 600);
    EXPECT_EQ(ring.texts.back().first, "Полностью дырку от бублика нельзя занимать!");
}

TEST(OstrinaDiagram, SharesOfAStoppedCalculationStayWithinTheStrip) {
    // Overfull at the secondary: the primary's bar stays, nothing past the strip.
    TransformerFields f;
    // 60 A on the first secondary overfills the window.
    f.I2[0] = "60";
    const TransformerRun run = calculateTransformer(f, wires());
    EXPECT_FALSE(run.completed);
    EXPECT_GT(run.shares[0], 0);
    // A stopped run leaves every secondary's share at zero, so only the primary's bar is drawn.
    for (int k = 1; k < 6; ++k) EXPECT_EQ(run.shares[k], 0);
    EXPECT_EQ(f.comment, kOverfullComment);
    EXPECT_NE(f.comment.find("сишком"), std::string::npos);
    EXPECT_TRUE(f.efficiency.empty() && f.overallPower.empty() && f.N2[0].empty());
    EXPECT_FALSE(f.wire2[0].empty());  // chosen before the layout stopped
}

}  // namespace
