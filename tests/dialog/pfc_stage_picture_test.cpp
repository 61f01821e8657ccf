// The boost PFC stage picture and its dialog: every part named and readable, nothing
// outside the frame, no label run over by a line; the dialog on the headless backend.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/converter_pictures.h"
#include "dialogs/hints_dialog.h"
#include "dialogs/pfc_stage_picture.h"
#include "headless/headless_backend.h"
#include "support/recording_painter.h"

namespace {

using namespace testing_support;

RecordingPainter draw(const dlg::Rect& area) {
    RecordingPainter p;
    suite::drawBoostPfcStage(p, area);
    return p;
}

const std::set<std::string> kComponents = {"Uin", "VDS1", "Cin", "L", "VT", "Контроллер", "VD1", "VD2", "Cout", "Uout", "COM"};

}  // namespace

TEST(BoostPfcPicture, NamesEveryPartOnce) {
    const RecordingPainter p = draw(suite::sorbellePfcLayout().picture);
    std::multiset<std::string> names;
    for (const Text& t : p.texts) names.insert(t.text);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), kComponents);
    EXPECT_EQ(names.size(), kComponents.size());
    // Readable: the labels keep the dialog's own text height (a hair less after scaling).
    for (const Text& t : p.texts) EXPECT_GE(t.height, 7.5) << t.text;
}

TEST(BoostPfcPicture, StaysInItsFrameAndKeepsLabelsClear) {
    for (const suite::PictureDialogLayout& layout : {suite::sorbellePfcLayout(), suite::fenwyraPfcLayout()}) {
        SCOPED_TRACE(layout.picture.w);
        const dlg::Rect& a = layout.picture;
        const RecordingPainter p = draw(a);
        ASSERT_FALSE(p.points.empty());
        for (const PointD& q : p.points) {
            EXPECT_GE(q.x, a.x);
            EXPECT_LE(q.x, a.x + a.w);
            EXPECT_GE(q.y, a.y);
            EXPECT_LE(q.y, a.y + a.h);
        }
        for (size_t i = 0; i < p.texts.size(); ++i) {
            const Text& t = p.texts[i];
            for (size_t j = i + 1; j < p.texts.size(); ++j)
                EXPECT_FALSE(t.box.overlaps(p.texts[j].box)) << t.text << " / " << p.texts[j].text;
            // The block's own name sits inside its frame; every other label is clear of lines.
            if (t.text == "Контроллер") continue;
            for (const auto& [from, to] : p.segments)
                EXPECT_FALSE(crosses(from, to, t.box))
                    << t.text << " crossed by (" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ")";
            for (const Box& shape : p.shapes) EXPECT_FALSE(t.box.overlaps(shape)) << t.text;
        }
    }
}

TEST(BoostPfcPicture, TheControllerNameFitsItsBlock) {
    const RecordingPainter p = draw(suite::sorbellePfcLayout().picture);
    const auto name = std::find_if(p.texts.begin(), p.texts.end(), [](const Text& t) { return t.text == "Контроллер"; });
    ASSERT_NE(name, p.texts.end());
    // The block is the one drawn rectangle; the name lies inside it.
    ASSERT_EQ(p.rectangles.size(), 1u);
    const Box& block = p.rectangles[0];
    EXPECT_LE(block.x0, name->box.x0);
    EXPECT_LE(name->box.x1, block.x1);
    EXPECT_LE(block.y0, name->box.y0);
    EXPECT_LE(name->box.y1, block.y1);
}

TEST(PictureDialog, OpensWithItsCaptionAndClosesOnOk) {
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    backend.setActions(dlg::parseScript("dump\nclick 1\n").actions);
    dlg::setBackend(&backend);
    suite::CHints hints(suite::sorbellePfcLayout(), suite::drawBoostPfcStage);
    const int result = hints.DoModal();
    dlg::setBackend(nullptr);
    EXPECT_EQ(result, dlg::IDOK);
    // The state printed by "dump" (the run prints one more as the dialog ends).
    EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1),
              "{\"dialog\":\"CHints\",\"caption\":\"Типовая схема корректора коэффициента мощности\",\"controls\":{"
              "\"1\":{\"kind\":\"button\",\"text\":\"ОК\",\"enabled\":true,\"visible\":true}},\"hints\":{},"
              "\"messages\":[]}\n");
    EXPECT_EQ(hints.dialogTemplate().width, 358);
    EXPECT_EQ(hints.dialogTemplate().height, 170);

    // The frame is painted first, the drawing over it.
    RecordingPainter p;
    hints.paint(p);
    ASSERT_FALSE(p.ops.empty());
    EXPECT_EQ(p.ops.front(), "rectangle");
    EXPECT_EQ(p.texts.size(), kComponents.size());
}

// ---- Zentora's converter and rectifier circuits ------------------------------------------

namespace {

RecordingPainter drawCircuits(const dlg::Rect& area) {
    RecordingPainter p;
    suite::drawConverterAndRectifierCircuits(p, area);
    return p;
}

}  // namespace

TEST(ConverterCircuits, HeadingsCaptionsAndParts) {
    const RecordingPainter p = drawCircuits(suite::converterCircuitsLayout().picture);
    std::multiset<std::string> names;
    for (const Text& t : p.texts) names.insert(t.text);
    for (const char* heading : {"Схемы  преобразования:", "Схемы выпрямления:", "Пуш-пул", "Полумостовая",
                                "Однополярная со средней точкой", "Двухполярная со средней точкой"})
        EXPECT_EQ(names.count(heading), 1u) << heading;
    EXPECT_EQ(names.count("Мостовая"), 2u);  // the bridge converter and the bridge rectifier
    // The switches of the three converters, their transformers and the divider's capacitors.
    EXPECT_EQ(names.count("VT1") + names.count("VT2") + names.count("VT3") + names.count("VT4"), 8u);
    EXPECT_EQ(names.count("T1"), 3u);
    EXPECT_EQ(names.count("C1"), 2u);  // the half bridge's divider and the bipolar rectifier
    EXPECT_EQ(names.count("+Uпит"), 3u);
    EXPECT_EQ(names.count("-Uпит"), 3u);
    // The rectifiers: diodes, the filter chokes and capacitors, the outputs.
    for (const char* part : {"VD1", "VD2", "VD3", "VD4", "VD1-VD4", "L", "C", "+U", "-U", "0", "W2"})
        EXPECT_GE(names.count(part), 1u) << part;
    EXPECT_EQ(names.count("VD1"), 2u);
    EXPECT_EQ(names.count("+U"), 3u);
    for (const Text& t : p.texts) EXPECT_GE(t.height, 6.5) << t.text;
}

TEST(ConverterCircuits, StayInTheirFrameWithLabelsApart) {
    const dlg::Rect& a = suite::converterCircuitsLayout().picture;
    const RecordingPainter p = drawCircuits(a);
    ASSERT_FALSE(p.points.empty());
    for (const PointD& q : p.points) {
        EXPECT_GE(q.x, a.x);
        EXPECT_LE(q.x, a.x + a.w) << q.x << "," << q.y;
        EXPECT_GE(q.y, a.y);
        EXPECT_LE(q.y, a.y + a.h);
    }
    for (size_t i = 0; i < p.texts.size(); ++i)
        for (size_t j = i + 1; j < p.texts.size(); ++j)
            EXPECT_FALSE(p.texts[i].box.overlaps(p.texts[j].box)) << p.texts[i].text << " / " << p.texts[j].text;
}

TEST(ConverterCircuits, DialogOpensFromItsLayout) {
    std::ostringstream out;
    dlg::HeadlessBackend backend(out);
    backend.setActions(dlg::parseScript("dump\nclick 1\n").actions);
    dlg::setBackend(&backend);
    suite::CHints hints(suite::converterCircuitsLayout(), suite::drawConverterAndRectifierCircuits);
    EXPECT_EQ(hints.DoModal(), dlg::IDOK);
    dlg::setBackend(nullptr);
    EXPECT_NE(out.str().find("\"caption\":\"Схемы преобразования и выпрямления\""), std::string::npos);
    EXPECT_EQ(hints.dialogTemplate().width, 420);
    EXPECT_EQ(hints.dialogTemplate().height, 250);
}
