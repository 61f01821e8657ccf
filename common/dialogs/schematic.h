#pragma once
// Circuit diagrams drawn through the dialog layer's painter: a sheet with its own grid,
// scaled uniformly into the area it is given and centred there, and the usual symbols on it
// (diode, capacitor, winding, dots, terminals, labels). The typical circuits of the picture
// dialogs are drawn with these.

#include <string>
#include <vector>

#include "dialog/dialog_template.h"
#include "dialog/painter.h"

namespace suite::schematic {

// A dialog unit is a little narrower on screen than it is tall, so a circle is this much
// lower than wide in units to look round.
constexpr double kRound = 0.93;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLabelHeight = 8;  // the dialog's own text height

inline const dlg::Color kInk{0, 0, 0};
inline const dlg::Color kPaper{255, 255, 255};
inline const dlg::Color kBlockFill{232, 240, 252};
inline const dlg::Color kLabelInk{20, 40, 150};

// The width of a text in grid units, as the dialog font draws it: a Latin capital about
// 0.72 of the height, anything else as an average small letter.
double textWidth(const std::string& utf8, double height = kLabelHeight);

// The painter seen through a grid of gridW × gridH units.
class Sheet {
public:
    Sheet(dlg::Painter& painter, const dlg::Rect& area, double gridW, double gridH);

    void pen(double width = 1);
    void wire(const std::vector<dlg::PointD>& points);
    void line(dlg::PointD a, dlg::PointD b);
    void filled(const std::vector<dlg::PointD>& points, dlg::Color fill);
    void box(double x, double y, double w, double h, dlg::Color fill);
    // A circle of horizontal radius r, drawn round on screen.
    void circle(dlg::PointD c, double r, dlg::Color fill);
    void dot(dlg::PointD c) { circle(c, 1.6, kInk); }
    // A label whose top-left corner is at (x, y), `height` grid units high.
    void label(double x, double y, const std::string& s, double height = kLabelHeight);
    void labelCentred(double cx, double y, const std::string& s, double height = kLabelHeight) {
        label(cx - textWidth(s, height) / 2, y, s, height);
    }

private:
    dlg::PointD at(dlg::PointD q) const { return {ox_ + q.x * scale_, oy_ + q.y * scale_}; }

    dlg::Painter& p_;
    double scale_ = 1, ox_ = 0, oy_ = 0;
};

// A diode between two points, conducting from `anode` to `cathode`: leads, a filled
// triangle and the cathode bar in the middle.
void diode(Sheet& s, dlg::PointD anode, dlg::PointD cathode, double length = 8, double halfWidth = 4.5);
// A capacitor on a vertical line at x from `top` to `bottom`, its plates around yc.
void capacitor(Sheet& s, double x, double top, double bottom, double yc);
// A winding of `humps` half turns on the horizontal line y from x0, each 2r long.
void coil(Sheet& s, double x0, double y, int humps, double r);

// A winding of `humps` half turns on the vertical line x from y0 down, each 2r long,
// bulging to the right (+1) or to the left (-1).
void coilDown(Sheet& s, double x, double y0, int humps, double r, int side);
// A resistor on an axis-parallel line from a to b: leads and a box of 16 × 6 units.
void resistor(Sheet& s, dlg::PointD a, dlg::PointD b);
// The ground sign hanging from the point.
void ground(Sheet& s, dlg::PointD at);
// An output or input terminal: a small open circle.
void terminal(Sheet& s, dlg::PointD at);

}  // namespace suite::schematic
