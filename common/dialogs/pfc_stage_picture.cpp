#include "dialogs/pfc_stage_picture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace suite {

namespace {

using dlg::Color;
using dlg::PointD;

// The diagram is laid out on a 330 x 130 grid (Sorbelle's picture frame) and scaled
// uniformly into the area it is given, centred there.
constexpr double kGridW = 330, kGridH = 130;
// A dialog unit is a little narrower on screen than it is tall, so a circle is this much
// lower than wide in units to look round.
constexpr double kRound = 0.93;
constexpr double kPi = 3.14159265358979323846;
constexpr double kLabelHeight = 8;  // the dialog's own text height

const Color kInk{0, 0, 0};
const Color kPaper{255, 255, 255};
const Color kBlockFill{232, 240, 252};
const Color kLabelInk{20, 40, 150};

// The width of a text in grid units, as the dialog font draws it: a Latin capital about
// 0.72 of the height, anything else as an average small letter.
double textWidth(const std::string& utf8, double height) {
    double w = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        w += (c >= 'A' && c <= 'Z') ? 0.72 : 0.56;
    }
    return w * height;
}

// The painter seen through the grid.
class Sheet {
public:
    Sheet(dlg::Painter& painter, const dlg::Rect& area) : p_(painter) {
        scale_ = std::max(0.0, std::min(area.w / kGridW, area.h / kGridH));
        ox_ = area.x + (area.w - kGridW * scale_) / 2;
        oy_ = area.y + (area.h - kGridH * scale_) / 2;
    }

    void pen(double width = 1) { p_.setPen(kInk, width); }
    void wire(const std::vector<PointD>& points) {
        std::vector<PointD> out;
        out.reserve(points.size());
        for (const PointD& q : points) out.push_back(at(q));
        p_.polyline(out);
    }
    void line(PointD a, PointD b) { p_.line(at(a), at(b)); }
    void filled(const std::vector<PointD>& points, Color fill) {
        p_.setBrush(fill);
        std::vector<PointD> out;
        out.reserve(points.size());
        for (const PointD& q : points) out.push_back(at(q));
        p_.polygon(out);
    }
    void box(double x, double y, double w, double h, Color fill) {
        p_.setBrush(fill);
        const PointD a = at({x, y});
        p_.rectangle(a.x, a.y, w * scale_, h * scale_);
    }
    // A circle of horizontal radius r, drawn round on screen.
    void circle(PointD c, double r, Color fill) {
        p_.setBrush(fill);
        const PointD m = at(c);
        p_.ellipse(m.x, m.y, r * scale_, r * kRound * scale_);
    }
    void dot(PointD c) { circle(c, 1.6, kInk); }
    // A label whose top-left corner is at (x, y).
    void label(double x, double y, const std::string& s) {
        p_.setPen(kLabelInk, 1);
        const PointD a = at({x, y});
        p_.text(a.x, a.y, s, kLabelHeight * scale_);
        pen();
    }
    void labelCentred(double cx, double y, const std::string& s) { label(cx - textWidth(s, kLabelHeight) / 2, y, s); }

private:
    PointD at(PointD q) const { return {ox_ + q.x * scale_, oy_ + q.y * scale_}; }

    dlg::Painter& p_;
    double scale_ = 1, ox_ = 0, oy_ = 0;
};

// A diode between two points, conducting from `anode` to `cathode`: leads, a filled
// triangle and the cathode bar in the middle.
void diode(Sheet& s, PointD anode, PointD cathode, double length = 8, double halfWidth = 4.5) {
    const double dx = cathode.x - anode.x, dy = cathode.y - anode.y, d = std::hypot(dx, dy);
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

// A capacitor on a vertical line at x from `top` to `bottom`, its plates around yc.
void capacitor(Sheet& s, double x, double top, double bottom, double yc) {
    constexpr double gap = 4, half = 7;
    s.line({x, top}, {x, yc - gap / 2});
    s.line({x, yc + gap / 2}, {x, bottom});
    s.pen(2.5);
    s.line({x - half, yc - gap / 2}, {x + half, yc - gap / 2});
    s.line({x - half, yc + gap / 2}, {x + half, yc + gap / 2});
    s.pen();
}

// A winding of `humps` half turns on the horizontal line y from x0, each 2r long.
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

// The grid positions of the diagram.
constexpr double kTop = 42, kGround = 114;           // the positive and the common rail
constexpr double kBypass = 16;                       // the line of VD1 above the choke
constexpr double kSourceX = 28, kMidY = 78;          // the mains source
constexpr double kBridgeX = 80, kBridgeHalf = 20;    // the bridge, a square on its corner
constexpr double kRiseX = 110;                       // where the rectified line rises to the rail
constexpr double kCinX = 122, kChokeX = 140, kSwitchX = 196, kVd2X = 217, kCoutX = 262, kTerminalX = 300;

void source(Sheet& s) {
    const double r = 10, ry = r * kRound;
    s.pen();
    s.circle({kSourceX, kMidY}, r, kPaper);
    std::vector<PointD> wave;
    for (int k = 0; k <= 24; ++k) {
        const double t = k / 24.0;
        wave.push_back({kSourceX - 6 + 12 * t, kMidY - 3.5 * std::sin(2 * kPi * t)});
    }
    s.wire(wave);
    s.wire({{kSourceX, kMidY - ry}, {kSourceX, kTop + 6}, {kBridgeX, kTop + 6}, {kBridgeX, kMidY - kBridgeHalf}});
    s.wire({{kSourceX, kMidY + ry}, {kSourceX, kGround - 8}, {kBridgeX, kGround - 8}, {kBridgeX, kMidY + kBridgeHalf}});
    s.label(kSourceX - r - 2 - textWidth("Uin", kLabelHeight), kMidY - kLabelHeight / 2, "Uin");
}

// The bridge: mains on the upper and lower corners, + on the right, − on the left.
void bridge(Sheet& s) {
    const PointD top{kBridgeX, kMidY - kBridgeHalf}, bottom{kBridgeX, kMidY + kBridgeHalf};
    const PointD minus{kBridgeX - kBridgeHalf, kMidY}, plus{kBridgeX + kBridgeHalf, kMidY};
    diode(s, minus, top, 7, 4);
    diode(s, minus, bottom, 7, 4);
    diode(s, top, plus, 7, 4);
    diode(s, bottom, plus, 7, 4);
    s.wire({minus, {minus.x, kGround}});
    s.wire({plus, {kRiseX, kMidY}, {kRiseX, kTop}});
    s.label(kBridgeX + 12, kMidY + 16, "VDS1");
}

// An n-channel MOSFET whose drain hangs from the switch node; its gate faces left.
void mosfet(Sheet& s) {
    const double channel = kSwitchX - 7, gate = channel - 4;
    const double drain = 66, source = 90;
    s.wire({{kSwitchX, kTop}, {kSwitchX, drain}, {channel, drain}});
    s.wire({{channel, source}, {kSwitchX, source}, {kSwitchX, kGround}});
    s.wire({{channel, kMidY}, {kSwitchX, kMidY}, {kSwitchX, source}});
    s.filled({{channel + 0.5, kMidY}, {channel + 4.5, kMidY - 2.4}, {channel + 4.5, kMidY + 2.4}}, kInk);
    s.pen(2);
    for (double y : {drain - 3, kMidY - 3, source - 3}) s.line({channel, y}, {channel, y + 6});
    s.line({gate, drain}, {gate, source});
    s.pen();
    s.label(kSwitchX + 5, kMidY - kLabelHeight / 2, "VT");
}

void controller(Sheet& s) {
    const double x = 128, y = 92, w = 56, h = 14;
    s.pen();
    s.box(x, y, w, h, kBlockFill);
    s.labelCentred(x + w / 2, y + (h - kLabelHeight) / 2, "Контроллер");
    const double gate = kSwitchX - 11;
    s.wire({{gate, kMidY}, {170, kMidY}, {170, y}});
}

void terminal(Sheet& s, double y, const std::string& name) {
    s.circle({kTerminalX, y}, 2.5, kPaper);
    s.label(kTerminalX + 5, y - kLabelHeight / 2, name);
}

}  // namespace

void drawBoostPfcStage(dlg::Painter& painter, const dlg::Rect& area) {
    Sheet s(painter, area);
    s.pen();
    source(s);
    bridge(s);

    // The rectified line with Cin, the choke, the switch node, VD2 and the output.
    s.wire({{kRiseX, kTop}, {kChokeX, kTop}});
    coil(s, kChokeX, kTop, 4, 5);
    s.wire({{kChokeX + 40, kTop}, {kVd2X - 9, kTop}});
    diode(s, {kVd2X - 9, kTop}, {kVd2X + 9, kTop});
    s.wire({{kVd2X + 9, kTop}, {kTerminalX - 2.5, kTop}});
    capacitor(s, kCinX, kTop, kGround, kMidY);
    capacitor(s, kCoutX, kTop, kGround, kMidY);
    s.wire({{kBridgeX - kBridgeHalf, kGround}, {kTerminalX - 2.5, kGround}});
    mosfet(s);
    controller(s);

    // VD1 carries the inrush from the rectified input straight to the output.
    s.wire({{kCinX, kTop}, {kCinX, kBypass}, {kSwitchX - 12, kBypass}});
    diode(s, {kSwitchX - 12, kBypass}, {kSwitchX + 12, kBypass});
    s.wire({{kSwitchX + 12, kBypass}, {kCoutX, kBypass}, {kCoutX, kTop}});

    for (PointD junction : std::vector<PointD>{{kCinX, kTop}, {kSwitchX, kTop}, {kCoutX, kTop}, {kCinX, kGround},
                                               {kSwitchX, kGround}, {kCoutX, kGround}})
        s.dot(junction);
    terminal(s, kTop, "Uout");
    terminal(s, kGround, "COM");

    s.label(kCinX + 10, kMidY - kLabelHeight / 2, "Cin");
    s.labelCentred(kChokeX + 20, kTop - 17, "L");
    s.labelCentred(kVd2X, kTop - 17, "VD2");
    s.labelCentred(kSwitchX, kBypass - 14, "VD1");
    s.label(kCoutX + 10, kMidY - kLabelHeight / 2, "Cout");
}

}  // namespace suite
