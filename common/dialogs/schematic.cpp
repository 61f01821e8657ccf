/*
 * Turns a fixed drawing grid into painter calls: Sheet keeps the painter, a scale and an origin,
 * and converts each grid point through at(). The free functions build circuit symbols from its
 * calls, and those that thicken the pen call pen() afterwards so later strokes return to kInk at
 * the default width.
 */
#include "dialogs/schematic.h"

#include <algorithm>
#include <cmath>

namespace suite::schematic {

using dlg::PointD;

// Counts characters, not bytes, since UTF-8 continuation bytes are skipped: ASCII capitals take
// 0.72 of the height and everything else 0.56, so "Uin" at height 10 gives 18.4.
double textWidth(const std::string& utf8, double height) {
    double w = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        w += (c >= 'A' && c <= 'Z') ? 0.72 : 0.56;
    }
    return w * height;
}

Sheet::Sheet(dlg::Painter& painter, const dlg::Rect& area, double gridW, double gridH) : p_(painter) {
    // The smaller ratio lets the whole grid fit and the spare space is split evenly: a 330 × 130
    // grid in 344 × 138 gets scale about 1.042, uses about 135.5 units of height and starts about
    // 1.24 lower.
    scale_ = std::max(0.0, std::min(area.w / gridW, area.h / gridH));
    ox_ = area.x + (area.w - gridW * scale_) / 2;
    oy_ = area.y + (area.h - gridH * scale_) / 2;
}

void Sheet::pen(double width) { p_.setPen(kInk, width); }

void Sheet::wire(const std::vector<PointD>& points) {
    std::vector<PointD> out;
    out.reserve(points.size());
    for (const PointD& q : points) out.push_back(at(q));
    p_.polyline(out);
}

void Sheet::line(PointD a, PointD b) { p_.line(at(a), at(b)); }

void Sheet::filled(const std::vector<PointD>& points, dlg::Color fill) {
    p_.setBrush(fill);
    std::vector<PointD> out;
    out.reserve(points.size());
    for (const PointD& q : points) out.push_back(at(q));
    p_.polygon(out);
}

void Sheet::box(double x, double y, double w, double h, dlg::Color fill) {
    p_.setBrush(fill);
    const PointD a = at({x, y});
    p_.rectangle(a.x, a.y, w * scale_, h * scale_);
}

void Sheet::circle(PointD c, double r, dlg::Color fill) {
    p_.setBrush(fill);
    const PointD m = at(c);
    p_.ellipse(m.x, m.y, r * scale_, r * kRound * scale_);
}

void Sheet::label(double x, double y, const std::string& s, double height) {
    // The closing pen() restores kInk at the default width, so a thicker pen set before a label is
    // lost.
    p_.setPen(kLabelInk, 1);
    const PointD a = at({x, y});
    p_.text(a.x, a.y, s, height * scale_);
    pen();
}

// The body, a filled triangle pointing at the cathode with a bar across its tip, is centred
// between the ends, with leads to each end.
void diode(Sheet& s, PointD anode, PointD cathode, double length, double halfWidth) {
    const double dx = cathode.x - anode.x, dy = cathode.y - anode.y, d = std::hypot(dx, dy);
    // Ends no farther apart than the body length draw nothing, which also avoids dividing by a
    // zero distance.
    if (d <= length) return;
    const double ux = dx / d, uy = dy / d;
    // A dialog unit is narrower than high: the perpendicular is squeezed like a circle.
    const double nx = -uy, ny = ux * kRound;
    const PointD mid{(anode.x + cathode.x) / 2, (anode.y + cathode.y) / 2};
    const PointD base{mid.x - ux * length / 2, mid.y - uy * length / 2};
    const PointD tip{mid.x + ux * length / 2, mid.y + uy * length / 2};
    s.line(anode, base);
    s.line(tip, cathode);
    s.filled({tip, {base.x + nx * halfWidth, base.y + ny * halfWidth}, {base.x - nx * halfWidth, base.y - ny * halfWidth}},
             kInk);
    s.pen(2);
    s.line({tip.x + nx * halfWidth, tip.y + ny * halfWidth}, {tip.x - nx * halfWidth, tip.y - ny * halfWidth});
    s.pen();
}

// The lead is broken by a 4-unit gap around yc and the plates are 14 wide: for yc 78 they lie at
// 76 and 80.
void capacitor(Sheet& s, double x, double top, double bottom, double yc) {
    constexpr double gap = 4, half = 7;
    s.line({x, top}, {x, yc - gap / 2});
    s.line({x, yc + gap / 2}, {x, bottom});
    s.pen(2.5);
    s.line({x - half, yc - gap / 2}, {x + half, yc - gap / 2});
    s.line({x - half, yc + gap / 2}, {x + half, yc + gap / 2});
    s.pen();
}

// Each hump is a half-circle of radius r bulging upward, 2r wide and drawn left to right, so 4
// humps of radius 5 span 40 units from x0.
void coil(Sheet& s, double x0, double y, int humps, double r) {
    std::vector<PointD> points;
    for (int h = 0; h < humps; ++h) {
        const double cx = x0 + r * (2 * h + 1);
        for (int k = 0; k <= 12; ++k) {
            const double a = kPi - kPi * k / 12;
            points.push_back({cx + r * std::cos(a), y - r * kRound * std::sin(a)});
        }
    }
    s.pen(1.5);
    s.wire(points);
    s.pen();
}

// The same humps stacked downward, each 2·r·kRound high; side +1 bulges them right, −1 left.
void coilDown(Sheet& s, double x, double y0, int humps, double r, int side) {
    std::vector<PointD> points;
    const double ry = r * kRound;  // the humps are round on screen
    for (int h = 0; h < humps; ++h) {
        const double cy = y0 + ry * (2 * h + 1);
        for (int k = 0; k <= 12; ++k) {
            const double a = kPi * k / 12;
            points.push_back({x + side * r * std::sin(a), cy - ry * std::cos(a)});
        }
    }
    s.pen(1.5);
    s.wire(points);
    s.pen();
}

void resistor(Sheet& s, PointD a, PointD b) {
    constexpr double length = 16, half = 3;
    // The longer span picks the orientation; the 16-unit body, filled with kPaper, is centred on
    // the midpoint.
    const bool vertical = std::fabs(b.x - a.x) < std::fabs(b.y - a.y);
    const PointD mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    if (vertical) {
        const double dir = b.y > a.y ? 1 : -1;
        s.line(a, {a.x, mid.y - dir * length / 2});
        s.line({a.x, mid.y + dir * length / 2}, b);
        s.box(mid.x - half, mid.y - length / 2, 2 * half, length, kPaper);
    } else {
        const double dir = b.x > a.x ? 1 : -1;
        s.line(a, {mid.x - dir * length / 2, a.y});
        s.line({mid.x + dir * length / 2, a.y}, b);
        s.box(mid.x - length / 2, mid.y - half, length, 2 * half, kPaper);
    }
}

void ground(Sheet& s, PointD at) {
    s.line(at, {at.x, at.y + 5});
    s.pen(1.5);
    // Three bars 12, 8 and 4 units wide, 2.5 apart, under a 5-unit stem.
    for (int k = 0; k < 3; ++k) s.line({at.x - 6 + 2 * k, at.y + 5 + 2.5 * k}, {at.x + 6 - 2 * k, at.y + 5 + 2.5 * k});
    s.pen();
}

void terminal(Sheet& s, PointD at) { s.circle(at, 2.5, kPaper); }

}  // namespace suite::schematic
