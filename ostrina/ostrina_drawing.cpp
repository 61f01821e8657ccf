#include "ostrina_drawing.h"

#include <algorithm>
#include <string>

namespace ostrina {

namespace {

using dlg::Color;
using dlg::PointD;

const Color kSteel{176, 182, 196};
const Color kOutline{60, 60, 70};
const Color kStrip{140, 146, 162};  // the turns of a strip-wound core
const Color kBackground{240, 240, 240};
const Color kDimension{20, 40, 150};
const Color kWhite{255, 255, 255};

constexpr double kLetter = 7;     // dimension letters, dialog units high
constexpr double kDiagramText = 8;  // the diagram's labels, as high as the dialog's own text

// The width of a text as the dialog font draws it, roughly: letters and digits average half
// their height, points and spaces less.
double textWidth(const std::string& utf8, double height) {
    double w = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;
        w += (c == '.' || c == ' ' || c == '!' || c == ',') ? 0.28 : (c >= 0x80 ? 0.58 : 0.52);
    }
    return w * height;
}

class Drawing {
public:
    Drawing(dlg::Painter& p, const dlg::Rect& a) : p_(p), x0_(a.x), y0_(a.y) {}

    void steelRect(double x, double y, double w, double h) {
        p_.setPen(kOutline, 1);
        p_.setBrush(kSteel);
        p_.rectangle(x0_ + x, y0_ + y, w, h);
    }
    void hole(double x, double y, double w, double h) {
        p_.setPen(kOutline, 1);
        p_.setBrush(kBackground);
        p_.rectangle(x0_ + x, y0_ + y, w, h);
    }
    void thin(double x1, double y1, double x2, double y2, Color c = kStrip) {
        p_.setPen(c, 0.5);
        p_.line({x0_ + x1, y0_ + y1}, {x0_ + x2, y0_ + y2});
    }
    void frame(double x, double y, double w, double h, Color c = kStrip) {
        p_.setPen(c, 0.5);
        p_.setNoBrush();
        p_.rectangle(x0_ + x, y0_ + y, w, h);
    }
    // A horizontal dimension from x1 to x2 at y, its letter above the line.
    void dimH(double x1, double x2, double y, const std::string& letter) {
        p_.setPen(kDimension, 0.6);
        p_.line({x0_ + x1, y0_ + y}, {x0_ + x2, y0_ + y});
        arrow(x1, y, 1, 0);
        arrow(x2, y, -1, 0);
        label((x1 + x2) / 2 - textWidth(letter, kLetter) / 2, y - kLetter - 0.5, letter);
    }
    // A vertical dimension from y1 to y2 at x, its letter to the right of the line.
    void dimV(double x, double y1, double y2, const std::string& letter) {
        p_.setPen(kDimension, 0.6);
        p_.line({x0_ + x, y0_ + y1}, {x0_ + x, y0_ + y2});
        arrow(x, y1, 0, 1);
        arrow(x, y2, 0, -1);
        label(x + 1.5, (y1 + y2) / 2 - kLetter / 2, letter);
    }
    void extension(double x1, double y1, double x2, double y2) { thin(x1, y1, x2, y2, kDimension); }
    void ellipse(double cx, double cy, double rx, double ry, Color fill) {
        p_.setPen(kOutline, 1);
        p_.setBrush(fill);
        p_.ellipse(x0_ + cx, y0_ + cy, rx, ry);
    }

private:
    void arrow(double x, double y, double dx, double dy) {
        const double l = 2.2, h = 0.9;
        p_.setPen(kDimension, 0.5);
        p_.setBrush(kDimension);
        p_.polygon({{x0_ + x, y0_ + y},
                    {x0_ + x + dx * l - dy * h, y0_ + y + dy * l - dx * h},
                    {x0_ + x + dx * l + dy * h, y0_ + y + dy * l + dx * h}});
    }
    void label(double x, double y, const std::string& text) {
        p_.setPen(kDimension, 1);
        p_.text(x0_ + x, y0_ + y, text, kLetter);
    }

    dlg::Painter& p_;
    double x0_, y0_;
};

// The side view of a core of shapes 1 to 4: the stack Hs, as high as the front view.
void sideView(Drawing& d, double top, double height) {
    const double x = 92, w = 20;
    d.steelRect(x, top, w, height);
    for (double k = 4; k < w; k += 4) d.thin(x + k, top, x + k, top + height);  // the plates or strip edge
    d.extension(x, top - 1, x, 8);
    d.extension(x + w, top - 1, x + w, 8);
    d.dimH(x, x + w, 10, "Hs");
}

void ring(Drawing& d) {
    const double cx = 38, cy = 46, R = 30, r = 14, ry = 0.93;
    d.ellipse(cx, cy, R, R * ry, kSteel);
    d.ellipse(cx, cy, r, r * ry, kBackground);
    d.extension(cx - R, cy - 2, cx - R, 8);
    d.extension(cx + R, cy - 2, cx + R, 8);
    d.dimH(cx - R, cx + R, 10, "D");
    d.dimH(cx - r, cx + r, cy + 4, "d");
    // Side view: the ring's height H, hidden lines at the hole.
    const double x = 86, w = 16, top = cy - R * ry;
    d.steelRect(x, top, w, 2 * R * ry);
    d.thin(x, cy - r * ry, x + w, cy - r * ry, {90, 90, 100});
    d.thin(x, cy + r * ry, x + w, cy + r * ry, {90, 90, 100});
    d.extension(x, top - 1, x, 8);
    d.extension(x + w, top - 1, x + w, 8);
    d.dimH(x, x + w, 10, "H");
}

// ПЛ and Г: one window between two legs.
void twoLegs(Drawing& d, bool strip) {
    const double x = 4, top = 16, a = 12, lok = 34, hok = 40, w = 2 * a + lok, h = 2 * a + hok;
    d.steelRect(x, top, w, h);
    d.hole(x + a, top + a, lok, hok);
    if (strip) {
        for (double k = 4; k < a; k += 4) d.frame(x + k, top + k, w - 2 * k, h - 2 * k);
    } else {
        // Two L-shaped plates: the joints in the yokes.
        d.thin(x + a, top, x + a, top + a, kOutline);
        d.thin(x + a + lok, top + a + hok, x + a + lok, top + h, kOutline);
    }
    d.extension(x, top - 1, x, 8);
    d.extension(x + a, top - 1, x + a, 8);
    d.dimH(x, x + a, 10, "Ls");
    d.dimH(x + a, x + a + lok, top + a + hok - 4, "Lok");
    d.dimV(x + a + lok / 2, top + a + 2, top + a + hok - 12, "Hok");
    sideView(d, top, h);
}

// ШЛ and Ш: two windows beside a centre leg of width Ls.
void shell(Drawing& d, bool strip) {
    const double x = 2, top = 16, a = 8, lok = 20, hok = 44, w = 4 * a + 2 * lok, h = 2 * a + hok;
    d.steelRect(x, top, w, h);
    d.hole(x + a, top + a, lok, hok);
    d.hole(x + 3 * a + lok, top + a, lok, hok);
    if (strip) {
        // Two strip cores side by side: their contours and the joint in the centre leg.
        d.thin(x + w / 2, top, x + w / 2, top + h, kOutline);
        for (double k = 3; k < a; k += 3) {
            d.frame(x + k, top + k, w / 2 - 2 * k, h - 2 * k);
            d.frame(x + w / 2 + k, top + k, w / 2 - 2 * k, h - 2 * k);
        }
    } else {
        // E and I plates: the joint along the bottom of the windows.
        d.thin(x, top + a + hok, x + w, top + a + hok, kOutline);
    }
    const double c1 = x + a + lok, c2 = c1 + 2 * a;
    d.extension(c1, top - 1, c1, 8);
    d.extension(c2, top - 1, c2, 8);
    d.dimH(c1, c2, 10, "Ls");
    d.dimH(x + a, x + a + lok, top + a + hok - 4, "Lok");
    const double right = x + 3 * a + lok;  // the second window
    d.dimV(right + lok / 2 - 3, top + a, top + a + hok, "Hok");
    sideView(d, top, h);
}

}  // namespace

void drawCoreDimensions(dlg::Painter& painter, const dlg::Rect& area, int shape) {
    Drawing d(painter, area);
    switch (shape) {
        case 0: ring(d); break;
        case 1: twoLegs(d, true); break;
        case 2: shell(d, true); break;
        case 3: shell(d, false); break;
        case 4: twoLegs(d, false); break;
        default: break;
    }
}

void drawWindowDiagram(dlg::Painter& p, const dlg::Rect& strip, int shape, const std::array<int, 6>& shares,
                       int width) {
    if (width <= 0) return;
    const auto at = [&](int share) {
        return strip.x + static_cast<double>(std::clamp(share, 0, width)) * strip.w / width;
    };
    const auto bar = [&](int from, int to, Color colour, const std::string& text) {
        const double x1 = at(from), x2 = at(to);
        p.setPen(colour, 1);
        p.setBrush(colour);
        if (x2 > x1) p.rectangle(x1, strip.y, x2 - x1, strip.h);
        // A label wider than its bar is drawn smaller, down to a size still readable.
        const double unit = textWidth(text, 1);
        const double height = std::clamp((x2 - x1 - 2) / unit, 6.0, kDiagramText);
        p.setPen(kWhite, 1);
        p.text((x1 + x2 - unit * height) / 2, strip.y + (strip.h - height) / 2, text, height);
    };
    p.setPen({0, 255, 0}, 1);
    p.setBrush({0, 255, 0});
    p.rectangle(strip.x, strip.y, strip.w, strip.h);
    if (shares[0] > 0) bar(0, shares[0], {160, 0, 64}, "1");
    int end = shares[0];
    for (int k = 1; k < 6; ++k) {
        if (shares[k] == 0) continue;
        bar(end, shares[k], {160, 0, 96}, "2." + std::to_string(k));
        end = shares[k];
    }
    if (shape == 0) bar(width - width / 4, width, {255, 0, 0}, "Полностью дырку от бублика нельзя занимать!");
}

}  // namespace ostrina
