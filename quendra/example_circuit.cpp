#include "example_circuit.h"

#include <string>
#include <vector>

#include "dialogs/schematic.h"

namespace quendra {

using dlg::PointD;
using namespace suite::schematic;

namespace {

// The diagram's grid: the picture frame of the dialog, 975 × 442 pixels of a 6 × 13 pixel
// dialog font (1.5 × 1.625 pixels a unit).
constexpr double kGridW = 650, kGridH = 272;

// Rails and columns.
constexpr double kBus = 50, kGround = 232;    // the rectified bus and the primary ground
constexpr double kOut = 50, kOutGround = 150;  // the output and its common
constexpr double kFeedback = 256;              // the optocoupler's line to the controller
constexpr double kMidY = 140;
constexpr double kBridgeX = 112, kBridgeHalf = 26;
constexpr double kBulkX = 180, kClampRX = 238, kClampCX = 276, kClampDX = 257;
constexpr double kPrimaryX = 340, kSecondaryX = 372, kDrainY = 160, kSourceY = 206;
constexpr double kVd2X = 408, kC3X = 440, kChokeX = 458, kC4X = 502;
constexpr double kDividerX = 526, kR3X = 556, kPhotoX = 590, kTerminalX = 636;

void mains(Sheet& s) {
    const PointD live{18, 96}, neutral{18, 184};
    terminal(s, live);
    terminal(s, neutral);
    s.label(4, kMidY - kLabelHeight / 2, "~230 В");
    // The fuse in the live wire, then both wires to the bridge's mains corners.
    s.wire({{live.x + 2.5, live.y}, {44, live.y}});
    s.box(44, live.y - 3, 18, 6, kPaper);
    s.label(46, live.y - 16, "F1");
    s.wire({{62, live.y}, {kBridgeX, live.y}, {kBridgeX, kMidY - kBridgeHalf}});
    s.wire({{neutral.x + 2.5, neutral.y}, {kBridgeX, neutral.y}, {kBridgeX, kMidY + kBridgeHalf}});
}

void bridge(Sheet& s) {
    const PointD top{kBridgeX, kMidY - kBridgeHalf}, bottom{kBridgeX, kMidY + kBridgeHalf};
    const PointD minus{kBridgeX - kBridgeHalf, kMidY}, plus{kBridgeX + kBridgeHalf, kMidY};
    diode(s, minus, top, 8, 4.5);
    diode(s, minus, bottom, 8, 4.5);
    diode(s, top, plus, 8, 4.5);
    diode(s, bottom, plus, 8, 4.5);
    s.wire({minus, {minus.x, kGround}});
    s.wire({plus, {155, kMidY}, {155, kBus}});
    s.label(kBridgeX + 16, kMidY + 22, "VDS1");
}

// An n-channel MOSFET with its drain up at x; its gate faces left.
void mosfet(Sheet& s, double x, double drain, double source) {
    const double channel = x - 7, gate = channel - 4, mid = (drain + source) / 2;
    const double top = mid - 12, bottom = mid + 12;
    s.wire({{x, drain}, {x, top}, {channel, top}});
    s.wire({{channel, bottom}, {x, bottom}, {x, source}});
    s.wire({{channel, mid}, {x, mid}, {x, bottom}});
    s.filled({{channel + 0.5, mid}, {channel + 4.5, mid - 2.4}, {channel + 4.5, mid + 2.4}}, kInk);
    s.pen(2);
    for (double y : {top - 3, mid - 3, bottom - 3}) s.line({channel, y}, {channel, y + 6});
    s.line({gate, top}, {gate, bottom});
    s.pen();
    s.label(x + 6, mid - kLabelHeight / 2, "VT1");
}

void primarySide(Sheet& s) {
    s.wire({{155, kBus}, {kPrimaryX, kBus}, {kPrimaryX, 62}});
    capacitor(s, kBulkX, kBus, kGround, kMidY);
    s.label(kBulkX + 10, kMidY - 12, "C1");
    s.label(kBulkX + 10, kMidY + 2, "47мкФ");

    // RCD clamp: R1 and C2 from the bus to the clamp node, VD1 from the drain up to it.
    resistor(s, {kClampRX, kBus}, {kClampRX, 104});
    capacitor(s, kClampCX, kBus, 104, 77);
    s.wire({{kClampRX, 104}, {kClampCX, 104}});
    diode(s, {kClampDX, kDrainY}, {kClampDX, 104});
    s.wire({{kClampDX, kDrainY}, {kPrimaryX, kDrainY}});
    s.label(kClampRX - 20, 73, "R1");
    s.label(kClampCX + 10, 73, "C2");
    s.label(kClampDX + 8, 127, "VD1");

    // Primary winding down to the drain; the switch, the sense resistor, the ground.
    coilDown(s, kPrimaryX, 62, 4, 9, 1);
    const double coilEnd = 62 + 8 * 9 * kRound;
    s.wire({{kPrimaryX, coilEnd}, {kPrimaryX, kDrainY}});
    mosfet(s, kPrimaryX, kDrainY, kSourceY);
    resistor(s, {kPrimaryX, kSourceY}, {kPrimaryX, kGround});
    s.label(kPrimaryX + 8, 215, "R2");
    s.wire({{kBridgeX - kBridgeHalf, kGround}, {kPrimaryX, kGround}});

    // The controller drives the gate and reads the current at the top of R2.
    const double x = 206, y = 168, w = 92, h = 40;
    s.box(x, y, w, h, kBlockFill);
    s.labelCentred(x + w / 2, y + 6, "DA1");
    s.labelCentred(x + w / 2, y + 20, "Контроллер");
    const double gate = kPrimaryX - 11, mid = (kDrainY + kSourceY) / 2;
    s.wire({{x + w, mid}, {gate, mid}});
    s.wire({{x + w, y + 34}, {316, y + 34}, {316, kSourceY}, {kPrimaryX, kSourceY}});
    s.wire({{x + 20, y + h}, {x + 20, kGround}});  // the controller's own ground
    s.wire({{x + 70, y + h}, {x + 70, kFeedback}});  // feedback input from below
    for (PointD junction : std::vector<PointD>{{155, kBus}, {kBulkX, kBus}, {kClampRX, kBus}, {kClampCX, kBus},
                                               {kBulkX, kGround}, {x + 20, kGround}, {kPrimaryX, kSourceY},
                                               {(kClampRX + kClampCX) / 2, 104}, {kClampDX, kDrainY},
                                               {kPrimaryX, kDrainY}})
        s.dot(junction);
}

void transformer(Sheet& s) {
    s.pen(1.5);
    s.line({kPrimaryX + 12, 58}, {kPrimaryX + 12, 134});
    s.line({kPrimaryX + 20, 58}, {kPrimaryX + 20, 134});
    s.pen();
    coilDown(s, kSecondaryX, 62, 4, 9, -1);
    s.dot({kPrimaryX - 6, 60});
    s.dot({kSecondaryX + 6, 132});
    s.labelCentred(kPrimaryX + 16, 40, "T1");
}

void secondarySide(Sheet& s) {
    const double coilEnd = 62 + 8 * 9 * kRound;
    // Rectifier, first capacitor, LC filter, output.
    s.wire({{kSecondaryX, 62}, {kSecondaryX, kOut}, {kVd2X - 12, kOut}});
    diode(s, {kVd2X - 12, kOut}, {kVd2X + 12, kOut});
    s.wire({{kVd2X + 12, kOut}, {kChokeX, kOut}});
    coil(s, kChokeX, kOut, 3, 7);
    s.wire({{kChokeX + 42, kOut}, {kTerminalX - 2.5, kOut}});
    s.wire({{kSecondaryX, coilEnd}, {kSecondaryX, kOutGround}, {kTerminalX - 2.5, kOutGround}});
    capacitor(s, kC3X, kOut, kOutGround, 100);
    capacitor(s, kC4X, kOut, kOutGround, 100);
    s.labelCentred(kVd2X, kOut - 17, "VD2");
    s.labelCentred(kChokeX + 21, kOut - 17, "L1");
    s.label(kC3X + 10, 90, "C3");
    s.label(kC4X + 10, 90, "C4");

    // Feedback: R3 feeds the optocoupler's LED, the shunt regulator DA2 below it sinks the
    // current as the divider R4, R5 tells it.
    resistor(s, {kR3X, kOut}, {kR3X, 78});
    diode(s, {kR3X, 78}, {kR3X, 102}, 8, 4.5);
    s.wire({{kR3X, 102}, {kR3X, 108}});
    diode(s, {kR3X, 130}, {kR3X, 108}, 8, 4.5);  // DA2, its cathode up
    s.wire({{kR3X, 130}, {kR3X, kOutGround}});
    s.wire({{kR3X - 4, 119}, {kDividerX, 119}});  // the reference input
    resistor(s, {kDividerX, kOut}, {kDividerX, 119});
    resistor(s, {kDividerX, 119}, {kDividerX, kOutGround});
    s.label(kR3X + 6, 58, "R3");
    s.label(kR3X + 7, 114, "DA2");
    s.label(kDividerX - 20, 74, "R4");
    s.label(kDividerX - 20, 126, "R5");
    for (PointD junction : std::vector<PointD>{{kC3X, kOut}, {kC4X, kOut}, {kR3X, kOut}, {kDividerX, kOut},
                                               {kC3X, kOutGround}, {kC4X, kOutGround}, {kR3X, kOutGround},
                                               {kDividerX, kOutGround}, {kDividerX, 119}})
        s.dot(junction);

    // The optocoupler U1: the LED's light falls on the phototransistor beside it, whose
    // collector pulls the controller's feedback input and whose emitter is the primary ground.
    for (double y : {86.0, 94.0}) {
        s.line({kR3X + 7, y}, {kPhotoX - 6, y});
        s.filled({{kPhotoX - 3, y}, {kPhotoX - 8, y - 2.4}, {kPhotoX - 8, y + 2.4}}, kInk);
    }
    s.pen(2);
    s.line({kPhotoX, 79}, {kPhotoX, 101});
    s.pen();
    s.wire({{kPhotoX, 84}, {kPhotoX + 10, 76}, {kPhotoX + 26, 76}, {kPhotoX + 26, kFeedback}, {276, kFeedback}});
    s.wire({{kPhotoX, 96}, {kPhotoX + 10, 104}, {kPhotoX + 10, 112}});
    s.filled({{kPhotoX + 10, 104}, {kPhotoX + 4, 102.5}, {kPhotoX + 7, 98.5}}, kInk);
    ground(s, {kPhotoX + 10, 112});
    s.label(kPhotoX - 4, 62, "U1");

    // The output.
    terminal(s, {kTerminalX, kOut});
    terminal(s, {kTerminalX, kOutGround});
    const std::string output = "+12,25 В  0,6 А";
    s.label(kTerminalX + 3 - textWidth(output), kOut - 16, output);
    s.label(kTerminalX + 3 - textWidth("Общий"), kOutGround + 6, "Общий");
}

}  // namespace

suite::PictureDialogLayout exampleLayout() { return {"Пример схемы", 652, 300, {1, 1, 650, 272}, {301, 279, 50, 14}}; }

void drawExampleCircuit(dlg::Painter& painter, const dlg::Rect& area) {
    Sheet s(painter, area, kGridW, kGridH);
    s.pen();
    mains(s);
    bridge(s);
    primarySide(s);
    transformer(s);
    secondarySide(s);
}

}  // namespace quendra

void showExampleCircuit() {
    suite::CHints example(quendra::exampleLayout(), quendra::drawExampleCircuit, "CExample");
    example.DoModal();
}
