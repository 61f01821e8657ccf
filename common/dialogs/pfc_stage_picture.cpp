#include "dialogs/pfc_stage_picture.h"

#include "dialogs/circuit_sheet.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace suite {

namespace {

using dlg::PointD;
using namespace circuit;

// The diagram is laid out on a 330 x 130 grid (Sorbelle's picture frame) and scaled
// uniformly into the area it is given, centred there.
constexpr double kGridW = 330, kGridH = 130;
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
    Sheet s(painter, area, kGridW, kGridH);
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
