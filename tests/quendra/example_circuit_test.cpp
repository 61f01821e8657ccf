// Quendra's example circuit: every part of a complete mains flyback supply named once and
// readable, nothing outside the frame, no label run over by a line or by another label, and
// the dialog that shows it on the headless backend.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "example_circuit.h"
#include "headless/headless_backend.h"
#include "support/recording_painter.h"

using namespace testing_support;

namespace {

RecordingPainter draw() {
    RecordingPainter p;
    quendra::drawExampleCircuit(p, quendra::exampleLayout().picture);
    return p;
}

// Mains input and fuse, bridge, bulk capacitor, clamp (R1, C2, VD1), transformer, switch and
// its sense resistor, controller, output rectifier and LC filter, feedback (R3, DA2, R4, R5,
// U1), and the output with its rating.
const std::set<std::string> kParts = {"~230 В", "F1", "VDS1", "C1", "47мкФ", "R1", "C2", "VD1", "T1", "VT1",
                                      "R2", "DA1", "Контроллер", "VD2", "L1", "C3", "C4", "R3", "DA2", "R4",
                                      "R5", "U1", "+12,25 В  0,6 А", "Общий"};

bool inBlock(const Text& t) { return t.text == "DA1" || t.text == "Контроллер"; }

}  // namespace

TEST(ExampleCircuit, NamesEveryPartOnceAndReadably) {
    const RecordingPainter p = draw();
    std::multiset<std::string> names;
    for (const Text& t : p.texts) names.insert(t.text);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), kParts);
    EXPECT_EQ(names.size(), kParts.size());
    for (const Text& t : p.texts) EXPECT_GE(t.height, 7.5) << t.text;
}

TEST(ExampleCircuit, StaysInItsFrameAndKeepsLabelsClear) {
    const dlg::Rect a = quendra::exampleLayout().picture;
    const RecordingPainter p = draw();
    for (const PointD& q : p.points) {
        EXPECT_GE(q.x, a.x);
        EXPECT_LE(q.x, a.x + a.w);
        EXPECT_GE(q.y, a.y);
        EXPECT_LE(q.y, a.y + a.h);
    }
    // The controller block is the only box wide enough to hold a name; its two names stay
    // inside it and everything else keeps clear of lines, symbols and other names.
    const auto block = std::max_element(p.rectangles.begin(), p.rectangles.end(), [](const Box& l, const Box& r) {
        return l.x1 - l.x0 < r.x1 - r.x0;
    });
    ASSERT_NE(block, p.rectangles.end());
    for (size_t i = 0; i < p.texts.size(); ++i) {
        const Text& t = p.texts[i];
        for (size_t j = i + 1; j < p.texts.size(); ++j)
            EXPECT_FALSE(t.box.overlaps(p.texts[j].box)) << t.text << " / " << p.texts[j].text;
        if (inBlock(t)) {
            EXPECT_TRUE(block->x0 <= t.box.x0 && t.box.x1 <= block->x1 && block->y0 <= t.box.y0 &&
                        t.box.y1 <= block->y1)
                << t.text;
            continue;
        }
        for (const auto& [from, to] : p.segments)
            EXPECT_FALSE(crosses(from, to, t.box))
                << t.text << " crossed by (" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ")";
        for (const Box& shape : p.shapes) EXPECT_FALSE(t.box.overlaps(shape)) << t.text;
    }
}

TEST(ExampleCircuit, TheDialogPaintsTheFrameAndTheCircuitAndClosesOnOk) {
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    backend.setActions(dlg::parseScript("dump\nclick 1\n").actions);
    dlg::setBackend(&backend);
    suite::CHints example(quendra::exampleLayout(), quendra::drawExampleCircuit, "CExample");
    const int result = example.DoModal();
    dlg::setBackend(nullptr);
    EXPECT_EQ(result, dlg::IDOK);
    EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
              "{\"dialog\":\"CExample\",\"caption\":\"Пример схемы\",\"controls\":{"
              "\"1\":{\"kind\":\"button\",\"text\":\"ОК\",\"enabled\":true,\"visible\":true}},\"hints\":{},"
              "\"messages\":[]}\n");
    EXPECT_EQ(example.dialogTemplate().width, 652);
    EXPECT_EQ(example.dialogTemplate().height, 300);
    RecordingPainter p;
    example.paint(p);
    ASSERT_FALSE(p.ops.empty());
    EXPECT_EQ(p.ops.front(), "rectangle");
    EXPECT_EQ(p.texts.size(), kParts.size());
}
