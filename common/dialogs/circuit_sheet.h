#pragma once
// Circuit diagrams drawn through the dialog painter: a sheet that lays a diagram out on its
// own grid and scales it uniformly into a rectangle of the dialog, and the symbols the
// suite's pictures share (diodes, capacitors, windings, labels).

#include <string>
#include <vector>

#include "dialog/dialog_template.h"
#include "dialog/painter.h"

namespace suite::circuit {

// A dialog unit is a little narrower on screen than it is tall, so a circle is this much
// lower than wide in units to look round.
constexpr double kRound = 0.93;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLabelHeight = 8;  // the dialog's own text height

inline constexpr dlg::Color kInk{0, 0, 0};
inline constexpr dlg::Color kPaper{255, 255, 255};
inline constexpr dlg::Color kBlockFill{232, 240, 252};
inline constexpr dlg::Color kLabelInk{20, 40, 150};

// The width of a text in grid units, as the dialog font draws it: a Latin capital about
// 0.72 of the height, anything else as an average small letter.
double textWidth(const std::string& utf8, double height);

// The painter seen through a grid of gridW × gridH, scaled uniformly into `area` and
// centred there.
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
    void labelCentred(double cx, double y, const std::string& s, double height = kLabelHeight);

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

// A winding of `humps` half turns on the vertical line x from y0 downwards, each 2r long,
// bulging to the right (`right`) or to the left.
void verticalCoil(Sheet& s, double x, double y0, int humps, double r, bool right);

}  // namespace suite::circuit
