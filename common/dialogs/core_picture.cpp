#include "dialogs/core_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace suite {

namespace {

using dlg::Color;
using dlg::PointD;

// Every picture is laid out on a 100 x 72 grid (Korvane's picture box) and scaled
// uniformly into the area it is given, centred there.
constexpr double kGridW = 100, kGridH = 72;
// A dialog unit is a little narrower on screen than it is tall (about 1.75 px against
// 1.9 px), so a circle is this much lower than wide in units to look round.
constexpr double kRound = 0.93;
constexpr double kPi = 3.14159265358979323846;

const Color kOutline{150, 150, 150};
const Color kFerrite{200, 200, 200};
const Color kFloor{176, 176, 176};  // surfaces further back: the window floor of a half
const Color kHole{236, 236, 236};
const Color kDimension{20, 40, 150};
const Color kCaption{60, 60, 60};

constexpr double kLetterHeight = 8;  // the dialog's own text height
constexpr double kArrowLength = 2.4, kArrowHalfWidth = 0.9;
constexpr double kExtensionGap = 1.0, kExtensionOvershoot = 1.5;

// The width of a text in grid units, as the dialog font draws it: the letters of the
// dimensions one by one, any other character as an average small letter.
double textWidth(const std::string& utf8, double height) {
    double w = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        switch (c) {
            case 'I': w += 0.3; break;
            case 'A': case 'B': case 'C': w += 0.65; break;
            case 'D': case 'H': w += 0.72; break;
            case ' ': w += 0.3; break;
            default: w += (c >= 'A' && c <= 'Z') ? 0.72 : 0.56;
        }
    }
    return w * height;
}

// The painter seen through the grid: coordinates, sizes and text heights are grid units.
class Sketch {
public:
    Sketch(dlg::Painter& painter, const dlg::Rect& area) : p_(painter) {
        scale_ = std::max(0.0, std::min(area.w / kGridW, area.h / kGridH));
        ox_ = area.x + (area.w - kGridW * scale_) / 2;
        oy_ = area.y + (area.h - kGridH * scale_) / 2;
    }

    void ferrite(Color fill) {
        p_.setPen(kOutline, 1);
        p_.setBrush(fill);
    }
    void dimension() {
        p_.setPen(kDimension, 1);
        p_.setBrush(kDimension);
    }

    void polygon(const std::vector<PointD>& points) {
        std::vector<PointD> out;
        out.reserve(points.size());
        for (const PointD& q : points) out.push_back(at(q));
        p_.polygon(out);
    }
    void rectangle(double x, double y, double w, double h) {
        const PointD a = at({x, y});
        p_.rectangle(a.x, a.y, w * scale_, h * scale_);
    }
    // A circle of horizontal radius r, drawn round on screen.
    void circle(double cx, double cy, double r) {
        const PointD c = at({cx, cy});
        p_.ellipse(c.x, c.y, r * scale_, r * kRound * scale_);
    }
    void line(PointD a, PointD b) { p_.line(at(a), at(b)); }

    // An arrowhead whose tip is at `tip`, pointing along (dx, dy).
    void head(PointD tip, double dx, double dy) {
        const double len = std::hypot(dx, dy);
        if (len <= 0) return;
        dx /= len;
        dy /= len;
        const PointD base{tip.x - dx * kArrowLength, tip.y - dy * kArrowLength};
        polygon({tip,
                 {base.x - dy * kArrowHalfWidth, base.y + dx * kArrowHalfWidth},
                 {base.x + dy * kArrowHalfWidth, base.y - dx * kArrowHalfWidth}});
    }
    // A dimension line between two edges, its arrowheads touching them.
    void arrow(PointD a, PointD b) {
        line(a, b);
        head(a, a.x - b.x, a.y - b.y);
        head(b, b.x - a.x, b.y - a.y);
    }
    // A letter centred on (cx, cy).
    void letter(double cx, double cy, const std::string& s) {
        text(cx - textWidth(s, kLetterHeight) / 2, cy - kLetterHeight / 2, s, kLetterHeight);
    }
    // A letter right of a vertical line at x, centred on cy; the letters beside one line
    // share a column, a narrow one keeping clear of the line.
    void letterRightOf(double x, double cy, const std::string& s) {
        letter(x + 1.6 + 0.36 * kLetterHeight, cy, s);
    }
    void text(double x, double y, const std::string& s, double height) {
        const PointD a = at({x, y});
        p_.text(a.x, a.y, s, height * scale_);
    }
    void textColour(Color c) { p_.setPen(c, 1); }

    // A horizontal dimension between x1 and x2 on the line y, the letter in a break in its
    // middle; the extension lines come from the edges at y1 (over x1) and y2 (over x2).
    void horizontal(double x1, double x2, double y, double y1, double y2, const std::string& s) {
        dimension();
        extension({x1, y1}, {x1, y});
        extension({x2, y2}, {x2, y});
        const double mid = (x1 + x2) / 2, gap = textWidth(s, kLetterHeight) / 2 + 1.2;
        line({x1, y}, {mid - gap, y});
        line({mid + gap, y}, {x2, y});
        head({x1, y}, -1, 0);
        head({x2, y}, 1, 0);
        letter(mid, y, s);
    }
    // A vertical dimension between y1 and y2 on the line x, the letter to its right; the
    // extension lines come from the edges ending at x1 (at y1) and x2 (at y2).
    void vertical(double y1, double y2, double x, double x1, double x2, const std::string& s) {
        dimension();
        extension({x1, y1}, {x, y1});
        extension({x2, y2}, {x, y2});
        arrow({x, y1}, {x, y2});
        letterRightOf(x, (y1 + y2) / 2, s);
    }

private:
    PointD at(PointD q) const { return {ox_ + q.x * scale_, oy_ + q.y * scale_}; }

    // From an edge at `from` to just beyond the dimension line at `to`, leaving a small gap
    // at the edge.
    void extension(PointD from, PointD to) {
        const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
        if (len <= 0) return;
        const double ux = dx / len, uy = dy / len;
        line({from.x + ux * kExtensionGap, from.y + uy * kExtensionGap},
             {to.x + ux * kExtensionOvershoot, to.y + uy * kExtensionOvershoot});
    }

    dlg::Painter& p_;
    double scale_ = 1, ox_ = 0, oy_ = 0;
};

// The proportions drawn (grid units); they follow a typical core, slightly opened up so that
// the letters find room.
struct Layout {
    double left = 15, width = 58;     // A; H, h and C go to the right of it
    double window = 44;               // B
    double leg = 14;                  // D
    double top = 10;                  // back of the upper half, A above it
    double faceTop = 53, depth = 10;  // C: the mating-face view below the front view, B under it
    double centre() const { return left + width / 2; }
    double right() const { return left + width; }
};

// One E half seen from the front: its back at y `back`, the yoke's inner face at `floor`,
// the leg tips at `tips` (above or below the back).
void eHalf(Sketch& s, const Layout& l, double legWidth, double back, double floor, double tips) {
    const double x0 = l.left, x1 = l.right(), cx = l.centre();
    const double b = l.window / 2, d = legWidth / 2;
    s.ferrite(kFerrite);
    s.polygon({{x0, back}, {x1, back}, {x1, tips}, {cx + b, tips}, {cx + b, floor}, {cx + d, floor},
               {cx + d, tips}, {cx - d, tips}, {cx - d, floor}, {cx - b, floor}, {cx - b, tips},
               {x0, tips}});
}

// One E half seen from its mating face: the three leg faces and the window floor between.
void eFace(Sketch& s, const Layout& l, double legWidth) {
    const double cx = l.centre(), b = l.window / 2, d = legWidth / 2;
    s.ferrite(kFerrite);
    s.rectangle(l.left, l.faceTop, l.width, l.depth);
    s.ferrite(kFloor);
    s.rectangle(cx - b, l.faceTop, b - d, l.depth);
    s.rectangle(cx + d, l.faceTop, b - d, l.depth);
}

// An ER or ETD half seen from its mating face: outer legs whose inner faces follow a circle
// of diameter B, the round centre leg of diameter D.
void roundFace(Sketch& s, const Layout& l, double legDiameter) {
    const double cx = l.centre(), cy = l.faceTop + l.depth / 2;
    const double r = l.window / 2, ry = r * kRound, half = l.depth / 2;
    s.ferrite(kFerrite);
    s.rectangle(l.left, l.faceTop, l.width, l.depth);
    // The window floor: the circle of B cut by the face's upper and lower edges.
    const double cut = std::asin(std::min(1.0, half / ry));
    std::vector<PointD> floor;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) {  // right arc, downwards
        const double a = -cut + 2 * cut * i / kSteps;
        floor.push_back({cx + r * std::cos(a), cy + ry * std::sin(a)});
    }
    for (int i = 0; i <= kSteps; ++i) {  // left arc, upwards
        const double a = cut - 2 * cut * i / kSteps;
        floor.push_back({cx - r * std::cos(a), cy + ry * std::sin(a)});
    }
    s.ferrite(kFloor);
    s.polygon(floor);
    s.ferrite(kFerrite);
    s.circle(cx, cy, legDiameter / 2);
}

// The letters every E-like picture carries: A over the front view, H beside its upper half
// (back at l.top, leg tips at `joint`), h in its right window, C beside the face view and
// B under it, the extension lines of B rising from `bEdge`.
void outerLetters(Sketch& s, const Layout& l, double joint, double h, double bEdge) {
    const double cx = l.centre(), x1 = l.right(), dimX = x1 + 5;
    const double faceBottom = l.faceTop + l.depth;
    s.horizontal(l.left, x1, 4.5, l.top, l.top, "A");
    s.horizontal(cx - l.window / 2, cx + l.window / 2, 67.5, bEdge, bEdge, "B");
    s.vertical(l.faceTop, faceBottom, dimX, x1, x1, "C");
    s.vertical(l.top, joint, dimX, x1, x1, "H");
    const double hx = cx + (l.leg + l.window) / 4 - 2;
    s.dimension();
    s.arrow({hx, joint - h}, {hx, joint});
    s.letterRightOf(hx, joint - h / 2, "h");
}

// D across the centre leg of the front view at height y, the letter just above.
void legLetter(Sketch& s, const Layout& l, double y) {
    const double cx = l.centre();
    s.dimension();
    s.arrow({cx - l.leg / 2, y}, {cx + l.leg / 2, y});
    s.letter(cx, y - 1.2 - kLetterHeight / 2, "D");
}

void drawE(Sketch& s, bool letters) {
    const Layout l;
    const double H = 20, h = 13, joint = l.top + H;
    eHalf(s, l, l.leg, l.top, joint - h, joint);
    eHalf(s, l, l.leg, joint + H, joint + h, joint);
    eFace(s, l, l.leg);
    if (!letters) return;
    outerLetters(s, l, joint, h, l.faceTop + l.depth);
    legLetter(s, l, joint + h - 2.5);  // in the lower half, clear of h
}

void drawEI(Sketch& s, bool letters) {
    const Layout l;
    const double H = 31, h = 23, plate = 8, joint = l.top + H;
    eHalf(s, l, l.leg, l.top, joint - h, joint);
    s.ferrite(kFerrite);
    s.rectangle(l.left, joint, l.width, plate);
    eFace(s, l, l.leg);
    if (!letters) return;
    outerLetters(s, l, joint, h, l.faceTop + l.depth);
    s.vertical(joint, joint + plate, l.right() + 5, l.right(), l.right(), "I");
    legLetter(s, l, joint - 3);
}

void drawRound(Sketch& s, bool letters) {
    Layout l;
    l.leg = 11;
    l.faceTop = 51.5;
    l.depth = 12;
    const double H = 20, h = 13, joint = l.top + H;
    eHalf(s, l, l.leg, l.top, joint - h, joint);
    eHalf(s, l, l.leg, joint + H, joint + h, joint);
    roundFace(s, l, l.leg);
    if (!letters) return;
    // The window is widest across the face's middle line: B's extension lines start there.
    const double cx = l.centre(), cy = l.faceTop + l.depth / 2, r = l.leg / 2;
    outerLetters(s, l, joint, h, cy);
    // D across the round leg, its line led out to the letter on the window floor.
    s.dimension();
    s.arrow({cx - r, cy}, {cx + r, cy});
    s.line({cx + r, cy}, {cx + r + 2.5, cy});
    s.letterRightOf(cx + r + 1, cy, "D");
}

// Any other shape: a pot core, its half seen from the mating face and the pair cut through
// its axis, with a note that the data come from the maker's documentation.
void drawOther(Sketch& s) {
    // The face: base plate, the wall with two slots, the centre post with its hole.
    const double cx = 27, cy = 29, ro = 19, ri = 14, rp = 6.5, rh = 2.2, slot = 3.2;
    s.ferrite(kFloor);
    s.circle(cx, cy, ro);
    for (int side = 0; side < 2; ++side) {  // the upper and the lower piece of the wall
        const double so = std::asin(slot / (ro * kRound)), si = std::asin(slot / (ri * kRound));
        const double sign = side == 0 ? -1 : 1;
        std::vector<PointD> wall;
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i) {
            const double a = so + (kPi - 2 * so) * i / kSteps;
            wall.push_back({cx + ro * std::cos(a), cy + sign * ro * kRound * std::sin(a)});
        }
        for (int i = kSteps; i >= 0; --i) {
            const double a = si + (kPi - 2 * si) * i / kSteps;
            wall.push_back({cx + ri * std::cos(a), cy + sign * ri * kRound * std::sin(a)});
        }
        s.ferrite(kFerrite);
        s.polygon(wall);
    }
    s.ferrite(kFerrite);
    s.circle(cx, cy, rp);
    s.ferrite(kHole);
    s.circle(cx, cy, rh);

    // The pair cut through the axis: in section each half is an E with the post between
    // the walls, and the hole runs through both.
    Layout cut;
    cut.left = 55;
    cut.width = 2 * ro;
    cut.window = 2 * ri;
    const double H = 17, h = 11, joint = cy;
    eHalf(s, cut, 2 * rp, joint - H, joint - h, joint);
    eHalf(s, cut, 2 * rp, joint + H, joint + h, joint);
    s.ferrite(kHole);
    s.rectangle(cut.centre() - rh, joint - H, 2 * rh, 2 * H);

    const std::string note = "Данные из документации";
    const double height = 6.5;
    s.textColour(kCaption);
    s.text((kGridW - textWidth(note, height)) / 2, 56, note, height);
}

// A ring: seen along its axis on the left, cut through its axis on the right (the two
// cross-sections of the wall, height C). With letters: A the outer and B the inner
// diameter across the front view, C the height beside the cut.
void drawRing(Sketch& s, bool letters) {
    const double cx = 26, cy = 34, ro = 20, ri = 12;
    s.ferrite(kFerrite);
    s.circle(cx, cy, ro);
    s.ferrite(kHole);
    s.circle(cx, cy, ri);
    // The cut: two rectangles of the wall, as high as the ring is tall.
    // The cut is drawn narrower than the ring, so that C finds room beside it.
    const double top = cy - 9, height = 18, x0 = 56, wall = ro - ri, gap = 16;
    s.ferrite(kFerrite);
    s.rectangle(x0, top, wall, height);
    s.rectangle(x0 + wall + gap, top, wall, height);
    s.ferrite(kFloor);
    s.rectangle(x0 + wall, top, gap, height * 0.12);
    s.rectangle(x0 + wall, top + height * 0.88, gap, height * 0.12);
    if (!letters) return;
    const double yA = cy - ro * kRound - 4, yB = cy + 3.5;
    s.horizontal(cx - ro, cx + ro, yA, cy, cy, "A");
    s.dimension();
    s.arrow({cx - ri, yB}, {cx + ri, yB});
    s.letter(cx, yB + 5.5, "B");
    const double xC = x0 + 2 * wall + gap + 4;
    s.vertical(top, top + height, xC, x0 + 2 * wall + gap, x0 + 2 * wall + gap, "C");
}

}  // namespace

void drawCorePicture(dlg::Painter& painter, const dlg::Rect& area, CoreShape shape,
                     bool dimensionLetters) {
    if (area.w <= 0 || area.h <= 0) return;
    Sketch s(painter, area);
    switch (shape) {
        case CoreShape::E: drawE(s, dimensionLetters); break;
        case CoreShape::EI: drawEI(s, dimensionLetters); break;
        case CoreShape::ER:
        case CoreShape::ETD: drawRound(s, dimensionLetters); break;
        case CoreShape::Other: drawOther(s); break;
        case CoreShape::Ring: drawRing(s, dimensionLetters); break;
    }
}

}  // namespace suite
