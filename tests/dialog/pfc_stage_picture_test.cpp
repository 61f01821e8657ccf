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

namespace {

using dlg::Color;
using dlg::PointD;

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// A generous width for a text of the dialog font: a Latin capital at most 0.75 of the
// height, anything else 0.6.
double textWidth(const std::string& utf8, double height) {
    double w = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;
        w += (c >= 'A' && c <= 'Z') ? 0.75 : 0.6;
    }
    return w * height;
}

struct Text {
    std::string text;
    Box box;
    double height;
};

class RecordingPainter : public dlg::Painter {
public:
    std::vector<std::pair<PointD, PointD>> segments;  // every stroke, polygon edge included
    std::vector<Box> shapes;                           // bounding boxes of ellipses and polygons
    std::vector<Box> rectangles;
    std::vector<Text> texts;
    std::vector<PointD> points;                        // every point touched
    std::vector<std::string> ops;

    void setPen(Color, double) override {}
    void setBrush(Color) override {}
    void setNoBrush() override {}
    void line(PointD a, PointD b) override {
        ops.push_back("line");
        stroke({a, b}, false);
    }
    void polyline(const std::vector<PointD>& p) override {
        ops.push_back("polyline");
        stroke(p, false);
    }
    void polygon(const std::vector<PointD>& p) override {
        ops.push_back("polygon");
        stroke(p, true);
        shapes.push_back(bounds(p));
    }
    void rectangle(double x, double y, double w, double h) override {
        ops.push_back("rectangle");
        rectangles.push_back({x, y, x + w, y + h});
        stroke({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true);
    }
    void ellipse(double cx, double cy, double rx, double ry) override {
        ops.push_back("ellipse");
        shapes.push_back({cx - rx, cy - ry, cx + rx, cy + ry});
        points.push_back({cx - rx, cy - ry});
        points.push_back({cx + rx, cy + ry});
    }
    void text(double x, double y, const std::string& utf8, double height) override {
        ops.push_back("text");
        const Box b{x, y, x + textWidth(utf8, height), y + height};
        texts.push_back({utf8, b, height});
        points.push_back({b.x0, b.y0});
        points.push_back({b.x1, b.y1});
    }

private:
    static Box bounds(const std::vector<PointD>& p) {
        Box b{p[0].x, p[0].y, p[0].x, p[0].y};
        for (const PointD& q : p) {
            b.x0 = std::min(b.x0, q.x), b.y0 = std::min(b.y0, q.y);
            b.x1 = std::max(b.x1, q.x), b.y1 = std::max(b.y1, q.y);
        }
        return b;
    }
    void stroke(const std::vector<PointD>& p, bool closed) {
        for (size_t i = 0; i + 1 < p.size(); ++i) segments.push_back({p[i], p[i + 1]});
        if (closed && p.size() > 2) segments.push_back({p.back(), p.front()});
        points.insert(points.end(), p.begin(), p.end());
    }
};

// Whether the segment a-b passes through the inside of the box (Liang-Barsky clipping).
bool crosses(PointD a, PointD b, const Box& box) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] <= 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 >= t1) return false;
    }
    return true;
}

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
