// The core outline pictures, drawn on a painter that records every call.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/core_picture.h"

namespace {

using dlg::Color;
using dlg::PointD;
using suite::CoreShape;

// One recorded painter call; equality compares op, text, size and every point coordinate exactly,
// and the color only by its r, g and b members, so two drawings match only when they produce
// bit-identical doubles in the same order.
struct Call {
    std::string op;            // "pen", "brush", "nobrush", "line", "polyline", ...
    std::vector<PointD> pts;   // the points, or the two corners of a bounding box
    std::string text;
    double size = 0;           // pen width or text height
    Color color;

    bool operator==(const Call& o) const {
        if (op != o.op || text != o.text || size != o.size || pts.size() != o.pts.size()) return false;
        if (color.r != o.color.r || color.g != o.color.g || color.b != o.color.b) return false;
        for (size_t i = 0; i < pts.size(); ++i)
            if (pts[i].x != o.pts[i].x || pts[i].y != o.pts[i].y) return false;
        return true;
    }
};

// A generous width for a text of the dialog font: a Latin capital at most 0.75 of the
// height, anything else 0.6.
double textWidth(const std::string& utf8, double height) {
    // Adds a per-character factor and scales it by the height; for example "Ab" at height 10 gives
    // (0.75 + 0.6) * 10 = 13.5.
    double w = 0;
    for (unsigned char c : utf8) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte Cyrillic letter counts
        // once, at 0.6.
        if ((c & 0xC0) == 0x80) continue;
        w += (c >= 'A' && c <= 'Z') ? 0.75 : 0.6;
    }
    return w * height;
}

// Appends each painter call to calls in drawing order, turning every shape into points: two
// corners for rectangles, the bounding box for ellipses, and for text a box from (x, y) down and
// right by textWidth and the height.
class RecordingPainter : public dlg::Painter {
public:
    std::vector<Call> calls;

    void setPen(Color color, double width) override { calls.push_back({"pen", {}, "", width, color}); }
    void setBrush(Color color) override { calls.push_back({"brush", {}, "", 0, color}); }
    void setNoBrush() override { calls.push_back({"nobrush", {}, "", 0, {}}); }
    void line(PointD from, PointD to) override { calls.push_back({"line", {from, to}, "", 0, {}}); }
    void polyline(const std::vector<PointD>& points) override { calls.push_back({"polyline", points, "", 0, {}}); }
    void polygon(const std::vector<PointD>& points) override { calls.push_back({"polygon", points, "", 0, {}}); }
    void rectangle(double x, double y, double w, double h) override {
        calls.push_back({"rectangle", {{x, y}, {x + w, y + h}}, "", 0, {}});
    }
    void ellipse(double cx, double cy, double rx, double ry) override {
        calls.push_back({"ellipse", {{cx - rx, cy - ry}, {cx + rx, cy + ry}}, "", 0, {}});
    }
    void text(double x, double y, const std::string& utf8, double height) override {
        // The point (x, y) is treated as the top-left corner of the text box, so the bounds and
        // overlap checks cover the whole label.
        calls.push_back({"text", {{x, y}, {x + textWidth(utf8, height), y + height}}, utf8, height, {}});
    }

    // Texts of all text calls, in drawing order.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            if (c.op == "text") out.push_back(c.text);
        return out;
    }
};

// Each call gets a fresh painter, so calls from separate drawings never mix.
RecordingPainter draw(const dlg::Rect& area, CoreShape shape, bool letters) {
    RecordingPainter p;
    suite::drawCorePicture(p, area, shape, letters);
    return p;
}

const dlg::Rect kKorvane{510, 51, 100, 72};
const CoreShape kShapes[] = {CoreShape::E, CoreShape::EI, CoreShape::ER, CoreShape::ETD, CoreShape::Other,
                             CoreShape::Ring};

// Labels each shape must show; Other shows none.
std::vector<std::string> expectedLetters(CoreShape shape) {
    switch (shape) {
        case CoreShape::E:
        case CoreShape::ER:
        case CoreShape::ETD: return {"A", "B", "C", "D", "H", "h"};
        case CoreShape::EI: return {"A", "B", "C", "D", "H", "I", "h"};
        case CoreShape::Other: return {};
        case CoreShape::Ring: return {"A", "B", "C"};
    }
    return {};
}

// Only single-byte texts count as letters; a Cyrillic letter takes two bytes, so any Cyrillic text
// is never taken for a dimension letter.
bool isLetter(const std::string& text) { return text.size() == 1; }

// Every recorded point, text box corners included, must lie within the area, edges inclusive, for
// three areas, six shapes and both flag values.
TEST(CorePicture, EverythingLiesInsideTheArea) {
    // Korvane's box, a wider and a smaller one: the drawing scales into each.
    for (const dlg::Rect area : {kKorvane, dlg::Rect{7, 20, 160, 80}, dlg::Rect{0, 0, 60, 50}})
        for (CoreShape shape : kShapes)
            for (bool letters : {false, true}) {
                const RecordingPainter p = draw(area, shape, letters);
                int points = 0;
                for (const Call& c : p.calls)
                    for (const PointD& q : c.pts) {
                        ++points;
                        EXPECT_GE(q.x, area.x) << c.op << " " << c.text;
                        EXPECT_LE(q.x, area.x + area.w) << c.op << " " << c.text;
                        EXPECT_GE(q.y, area.y) << c.op << " " << c.text;
                        EXPECT_LE(q.y, area.y + area.h) << c.op << " " << c.text;
                    }
                // More than ten points rules out a picture that drew almost nothing.
                EXPECT_GT(points, 10) << static_cast<int>(shape);
            }
}

TEST(CorePicture, LettersAreExactlyTheDimensionsOfTheShapeAndDoNotOverlap) {
    for (CoreShape shape : kShapes) {
        const RecordingPainter p = draw(kKorvane, shape, true);
        std::vector<std::string> letters;
        std::vector<Call> boxes;
        for (const Call& c : p.calls)
            if (c.op == "text" && isLetter(c.text)) {
                letters.push_back(c.text);
                boxes.push_back(c);
            }
        // Both lists are sorted, so the letters are compared as a multiset and drawing order does
        // not matter.
        std::sort(letters.begin(), letters.end());
        std::vector<std::string> expected = expectedLetters(shape);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(letters, expected) << static_cast<int>(shape);
        // Letters must stay readable at Korvane's size: none smaller than 6 units, no two
        // touching each other.
        for (size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_GE(boxes[i].size, 6.0) << boxes[i].text;
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const auto& a = boxes[i].pts;
                const auto& b = boxes[j].pts;
                // Two boxes pass when one lies wholly left of, right of, above or below the other;
                // equal edges count as apart.
                const bool apart = a[1].x <= b[0].x || b[1].x <= a[0].x || a[1].y <= b[0].y || b[1].y <= a[0].y;
                EXPECT_TRUE(apart) << boxes[i].text << " and " << boxes[j].text;
            }
        }
    }
}

TEST(CorePicture, WithoutTheFlagTheSameOutlineAndNoLetters) {
    for (CoreShape shape : kShapes) {
        const RecordingPainter plain = draw(kKorvane, shape, false);
        const RecordingPainter lettered = draw(kKorvane, shape, true);
        // Other may draw texts of its own, but never a single-byte one.
        for (const std::string& t : plain.texts()) EXPECT_FALSE(isLetter(t)) << t;
        if (shape != CoreShape::Other) {
            EXPECT_TRUE(plain.texts().empty()) << static_cast<int>(shape);
        }
        // The letters are drawn over the very same outline: every call of the plain picture
        // comes in the lettered one, in the same order.
        size_t next = 0;
        // Greedy subsequence match: plain [pen, line, line] against lettered [pen, line, text,
        // line] advances next to 3, which equals plain's size.
        for (const Call& c : lettered.calls)
            if (next < plain.calls.size() && c == plain.calls[next]) ++next;
        EXPECT_EQ(next, plain.calls.size()) << static_cast<int>(shape);
    }
    // The other shapes have no letters to show: the flag changes nothing there.
    EXPECT_TRUE(draw(kKorvane, CoreShape::Other, true).calls == draw(kKorvane, CoreShape::Other, false).calls);
}

// ER and ETD must record identical call lists; ER draws exactly one ellipse, E and EI none.
TEST(CorePicture, RoundLegShapesShareAPictureWithTheLegAsACircle) {
    for (bool letters : {false, true}) {
        EXPECT_TRUE(draw(kKorvane, CoreShape::ER, letters).calls == draw(kKorvane, CoreShape::ETD, letters).calls);
        // Counts the ellipse calls of one drawing.
        auto circles = [&](CoreShape shape) {
            const RecordingPainter p = draw(kKorvane, shape, letters);
            return std::count_if(p.calls.begin(), p.calls.end(), [](const Call& c) { return c.op == "ellipse"; });
        };
        EXPECT_EQ(circles(CoreShape::ER), 1);
        EXPECT_EQ(circles(CoreShape::E), 0);
        EXPECT_EQ(circles(CoreShape::EI), 0);
    }
}

}  // namespace
