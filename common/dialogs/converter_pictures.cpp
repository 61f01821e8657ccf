/*
 * Draws six schematics, three converter topologies and three rectifiers, on one 420 × 222 grid
 * that a Sheet scales into the dialog's picture area. Each cell function takes the top-left corner
 * of its 140-wide cell and draws at fixed offsets from it. They share local helpers for switches,
 * terminals, transformers, supply labels and secondary leads, plus the common wire, diode,
 * capacitor and coil symbols. drawConverterAndRectifierCircuits places the cells, headings and
 * captions. converterCircuitsLayout sizes the dialog, and showConverterAndRectifierCircuits opens
 * the two together modally.
 */
#include "dialogs/converter_pictures.h"

#include <string>

#include "dialogs/schematic.h"

namespace suite {

namespace {

using dlg::PointD;
using namespace schematic;

// The six pictures lie on a 420 × 222 grid: two rows of three cells of 140 × 88 with a
// heading over each row and a caption under each cell.
constexpr double kGridW = 420, kGridH = 222;
// Cells start at x = 0, 140 and 280.
constexpr double kCellW = 140;
// Row 1 cells end at 12 + 88 = 100, where their captions go. The second heading sits at 122 - 11 =
// 111, above row 2.
constexpr double kRow1 = 12, kRow2 = 122;
constexpr double kSmall = 7;  // the height of the part names

// An n-channel switch on the vertical line x from `top` (drain) to `bottom` (source), its
// gate facing left.
void mosfet(Sheet& s, double x, double top, double bottom, const std::string& name) {
    // The channel bar is 6 left of the lead and the gate 3 further left. Drain and source taps sit
    // 6 above and below the middle. For top 28 and bottom 82: mid 55, drain 49, source 61.
    const double mid = (top + bottom) / 2, channel = x - 6, gate = channel - 3;
    const double drain = mid - 6, source = mid + 6;
    s.wire({{x, top}, {x, drain}, {channel, drain}});
    s.wire({{channel, source}, {x, source}, {x, bottom}});
    // The body tap joins the source; the filled arrow on it points into the channel.
    s.wire({{channel, mid}, {x, mid}, {x, source}});
    s.filled({{channel + 0.5, mid}, {channel + 3.5, mid - 2}, {channel + 3.5, mid + 2}}, kInk);
    s.pen(2);
    // The channel is drawn as three separate 5-unit bars with a 2-wide pen. The gate line
    // overhangs the drain and source taps by 1 unit.
    for (double y : {drain - 2.5, mid - 2.5, source - 2.5}) s.line({channel, y}, {channel, y + 5});
    s.line({gate, drain - 1}, {gate, source + 1});
    s.pen();
    s.line({gate, source + 1}, {gate - 4, source + 1});
    // The name sits right of the lead, vertically centred on the middle.
    s.label(x + 3, mid - kSmall / 2, name, kSmall);
}

void terminal(Sheet& s, PointD at, const std::string& name, bool labelRight = true) {
    // The paper fill hides any wire end under the ring.
    s.circle(at, 2, kPaper);
    const double w = textWidth(name, kSmall);
    // On the left side, the text's measured width places its right end 4 units before the centre.
    s.label(labelRight ? at.x + 4 : at.x - 4 - w, at.y - kSmall / 2, name, kSmall);
}

// A transformer: the primary on the axis px bulging right, the core, the secondary on the
// axis px + 16 bulging left, both from y0 with `humps` half turns of radius r.
void transformer(Sheet& s, double px, double y0, int humps, double r, const std::string& name) {
    coilDown(s, px, y0, humps, r / kRound, +1);
    s.pen(1.5);
    // The two core lines span the winding's length 2·r·humps. In pushPull that is 2 · 3.5 · 6 =
    // 42, so the winding ends at y0 + 16 + 42 = y0 + 58, the `bottom` used there.
    s.line({px + 7, y0}, {px + 7, y0 + 2 * r * humps});
    s.line({px + 9, y0}, {px + 9, y0 + 2 * r * humps});
    s.pen();
    coilDown(s, px + 16, y0, humps, r / kRound, -1);
    s.labelCentred(px + 8, y0 - kSmall - 2, name, kSmall);
}

// "+Uпит" and "-Uпит" left of the supply rails that start at x.
void supplyLabels(Sheet& s, double x, double plus, double minus) {
    // Both labels use the width of "+Uпит", so their right ends align 1 unit left of the rails.
    const double w = textWidth("+Uпит", kSmall);
    s.label(x - w - 1, plus - kSmall / 2, "+Uпит", kSmall);
    s.label(x - w - 1, minus - kSmall / 2, "-Uпит", kSmall);
}

// The secondary's leads out to two terminals "к выпрямителю".
void secondaryLeads(Sheet& s, double sx, double yTop, double yBottom, double tx) {
    // The wires stop at tx - 2, the edge of the radius-2 terminal rings.
    s.wire({{sx, yTop}, {tx - 2, yTop}});
    s.wire({{sx, yBottom}, {tx - 2, yBottom}});
    s.circle({tx, yTop}, 2, kPaper);
    s.circle({tx, yBottom}, 2, kPaper);
}

void pushPull(Sheet& s, double x0, double y0) {
    // The tap at y0 + 37 is midway between the winding ends at 16 and 58.
    const double px = x0 + 70, top = y0 + 16, bottom = y0 + 58, tap = y0 + 37, rail = y0 + 82;
    transformer(s, px, top, 6, 3.5, "T1");
    // VT1's drain is reached by a wire down 6 units from the primary's top end, while VT2 hangs
    // from the bottom end. Both sources share the rail.
    s.wire({{px, top}, {x0 + 18, top}, {x0 + 18, top + 6}});
    mosfet(s, x0 + 18, top + 6, rail, "VT1");
    s.wire({{px, bottom}, {x0 + 44, bottom}});
    mosfet(s, x0 + 44, bottom, rail, "VT2");
    s.wire({{x0 + 18, rail}, {x0 + 58, rail}});
    s.label(x0 + 60, rail - kSmall / 2, "-Uпит", kSmall);
    s.wire({{px, tap}, {x0 + 58, tap}});
    s.circle({x0 + 56, tap}, 2, kPaper);
    s.label(x0 + 40, tap - kSmall - 3, "+Uпит", kSmall);
    s.dot({x0 + 18, rail});
    secondaryLeads(s, px + 16, top, bottom, x0 + 110);
}

void halfBridge(Sheet& s, double x0, double y0) {
    // For 4 humps of 4.25, the winding runs 34 long from top at 28 to bottom at 62.
    const double plus = y0 + 8, minus = y0 + 82, node = y0 + 45, px = x0 + 58, top = y0 + 28, bottom = y0 + 62;
    const double capX = x0 + 122;
    s.wire({{x0 + 22, plus}, {capX, plus}});
    s.wire({{x0 + 22, minus}, {capX, minus}});
    mosfet(s, x0 + 22, plus, node, "VT1");
    mosfet(s, x0 + 22, node, minus, "VT2");
    capacitor(s, capX, plus, node, (plus + node) / 2);
    capacitor(s, capX, node, minus, (node + minus) / 2);
    s.label(capX - 14, (plus + node) / 2 - 9, "C1", kSmall);
    s.label(capX - 14, (node + minus) / 2 - 9, "C2", kSmall);
    transformer(s, px, top, 4, 4.25, "T1");
    // The primary runs from the switches' midpoint to the capacitor divider's midpoint. Its lower
    // lead loops down to y0 + 72 to get there.
    s.wire({{x0 + 22, node}, {x0 + 40, node}, {x0 + 40, top}, {px, top}});
    s.wire({{px, bottom}, {px, y0 + 72}, {x0 + 106, y0 + 72}, {x0 + 106, node}, {capX, node}});
    for (PointD p : std::vector<PointD>{{x0 + 22, node}, {capX, node}, {capX, plus}, {capX, minus}}) s.dot(p);
    secondaryLeads(s, px + 16, top, bottom, x0 + 92);
    supplyLabels(s, x0 + 22, plus, minus);
}

void fullBridge(Sheet& s, double x0, double y0) {
    const double plus = y0 + 8, minus = y0 + 82, node = y0 + 45, px = x0 + 54, top = y0 + 28, bottom = y0 + 62;
    const double left = x0 + 22, right = x0 + 118;
    s.wire({{left, plus}, {right, plus}});
    s.wire({{left, minus}, {right, minus}});
    mosfet(s, left, plus, node, "VT1");
    mosfet(s, left, node, minus, "VT2");
    mosfet(s, right, plus, node, "VT3");
    mosfet(s, right, node, minus, "VT4");
    transformer(s, px, top, 4, 4.25, "T1");
    // Here the primary joins the midpoints of the two switch legs.
    s.wire({{left, node}, {x0 + 36, node}, {x0 + 36, top}, {px, top}});
    s.wire({{px, bottom}, {px, y0 + 72}, {x0 + 100, y0 + 72}, {x0 + 100, node}, {right, node}});
    for (PointD p : std::vector<PointD>{{left, node}, {right, node}}) s.dot(p);
    secondaryLeads(s, px + 16, top, bottom, x0 + 88);
    supplyLabels(s, left, plus, minus);
}

// A centre-tapped winding on the axis x0 + 16 bulging right, from y0 + 14 to y0 + 74; its
// tap leaves to the left and runs down to the common rail.
void tappedWinding(Sheet& s, double x0, double y0, double rail) {
    // Six humps of 5 make the winding 60 long, from y0 + 14 to y0 + 74. The tap at y0 + 44 is its
    // middle.
    coilDown(s, x0 + 16, y0 + 14, 6, 5 / kRound, +1);
    s.wire({{x0 + 16, y0 + 44}, {x0 + 6, y0 + 44}, {x0 + 6, rail}});
    s.label(x0 + 1, y0 + 2, "W2", kSmall);
}

void singlePolarity(Sheet& s, double x0, double y0) {
    // `plus` equals `a`, so VD1 lies on the output line itself; VD2 joins it through the vertical
    // wire at `node`.
    const double a = y0 + 14, b = y0 + 74, plus = y0 + 14, rail = y0 + 84, node = x0 + 62;
    tappedWinding(s, x0, y0, rail);
    diode(s, {x0 + 16, a}, {node, a}, 8, 4);
    s.wire({{x0 + 16, b}, {x0 + 32, b}});
    diode(s, {x0 + 32, b}, {node, b}, 8, 4);
    s.wire({{node, b}, {node, plus}});
    s.dot({node, plus});
    // The choke spans node + 6 to node + 38, where the output wire resumes.
    coil(s, node + 6, plus, 4, 4);
    s.wire({{node, plus}, {node + 6, plus}});
    s.wire({{node + 38, plus}, {x0 + 118, plus}});
    capacitor(s, x0 + 108, plus, rail, (plus + rail) / 2);
    s.wire({{x0 + 6, rail}, {x0 + 118, rail}});
    s.dot({x0 + 108, plus});
    s.dot({x0 + 108, rail});
    terminal(s, {x0 + 120, plus}, "+U");
    terminal(s, {x0 + 120, rail}, "0");
    s.labelCentred(x0 + 46, a - kSmall - 4, "VD1", kSmall);
    s.labelCentred(x0 + 47, b - kSmall - 4, "VD2", kSmall);
    s.labelCentred(node + 22, plus - kSmall - 6, "L", kSmall);
    s.label(x0 + 112, (plus + rail) / 2 + 3, "C", kSmall);
}

void bipolar(Sheet& s, double x0, double y0) {
    const double a = y0 + 14, b = y0 + 74, rail = y0 + 83, mid = y0 + 44;
    // VD1 and VD3 hang on column colA, and VD2 and VD4 on colB. The two columns differ, so the
    // leads to the winding's two ends do not overlap.
    const double colA = x0 + 36, colB = x0 + 28, node = x0 + 62, capX = x0 + 96;
    tappedWinding(s, x0, y0, rail);
    // Plus: the winding's two ends through VD1 and VD2 to the plus node.
    s.wire({{x0 + 16, a}, {colA, a}});
    diode(s, {colA, a}, {node, a}, 8, 4);
    s.wire({{x0 + 16, b}, {colB, b}, {colB, y0 + 26}});
    // VD2's anode is brought up from the lower end to y0 + 26, next to VD1.
    diode(s, {colB, y0 + 26}, {node, y0 + 26}, 8, 4);
    s.wire({{node, y0 + 26}, {node, a}});
    // Minus: the minus node through VD3 and VD4 to the two ends.
    s.wire({{colA, a}, {colA, y0 + 62}});
    // These diodes point from the minus node toward the winding ends; the minus node is joined
    // from y0 + 62 down to b.
    diode(s, {node, y0 + 62}, {colA, y0 + 62}, 8, 4);
    diode(s, {node, b}, {colB, b}, 8, 4);
    s.wire({{node, y0 + 62}, {node, b}});
    for (PointD p : std::vector<PointD>{{colA, a}, {colB, b}, {node, a}, {node, b}}) s.dot(p);
    // The outputs and their capacitors; the tap is the common point.
    s.wire({{node, a}, {x0 + 118, a}});
    s.wire({{node, b}, {x0 + 118, b}});
    capacitor(s, capX, a, mid, (a + mid) / 2);
    capacitor(s, capX, mid, b, (mid + b) / 2);
    // The tap's rail runs to x0 + 108 and up to the capacitors' junction at mid, which is the 0
    // terminal.
    s.wire({{x0 + 6, rail}, {x0 + 108, rail}, {x0 + 108, mid}, {capX, mid}});
    s.wire({{x0 + 108, mid}, {x0 + 118, mid}});
    for (PointD p : std::vector<PointD>{{capX, a}, {capX, b}, {x0 + 108, mid}}) s.dot(p);
    terminal(s, {x0 + 120, a}, "+U");
    terminal(s, {x0 + 120, mid}, "0");
    terminal(s, {x0 + 120, b}, "-U");
    s.labelCentred(x0 + 49, a - kSmall - 4, "VD1", kSmall);
    s.labelCentred(x0 + 45, y0 + 26 + 4, "VD2", kSmall);
    s.labelCentred(x0 + 49, y0 + 62 - kSmall - 4, "VD3", kSmall);
    s.labelCentred(x0 + 45, b + 4, "VD4", kSmall);
    s.label(capX - 14, (a + mid) / 2 - 9, "C1", kSmall);
    s.label(capX - 14, (mid + b) / 2 - 9, "C2", kSmall);
}

void bridgeRectifier(Sheet& s, double x0, double y0) {
    // The four diodes form a diamond of half-width 16 around (cx, cy). The winding feeds the top
    // and bottom corners; the right corner collects the cathodes (plus) and the left the anodes
    // (minus).
    const double cx = x0 + 56, cy = y0 + 44, half = 16, plus = y0 + 12, minus = y0 + 82;
    const PointD top{cx, cy - half}, bottom{cx, cy + half}, left{cx - half, cy}, right{cx + half, cy};
    coilDown(s, x0 + 16, y0 + 20, 6, 4 / kRound, +1);
    s.label(x0 + 1, y0 + 6, "W2", kSmall);
    s.wire({{x0 + 16, y0 + 20}, {cx, y0 + 20}, top});
    s.wire({{x0 + 16, y0 + 68}, {cx, y0 + 68}, bottom});
    diode(s, left, top, 7, 4);
    diode(s, left, bottom, 7, 4);
    diode(s, top, right, 7, 4);
    diode(s, bottom, right, 7, 4);
    s.wire({right, {x0 + 80, cy}, {x0 + 80, plus}, {x0 + 84, plus}});
    // Three humps of radius 4 give a 24-unit choke, from x0 + 84 to x0 + 108, where the output
    // wire resumes.
    coil(s, x0 + 84, plus, 3, 4);
    s.wire({{x0 + 108, plus}, {x0 + 118, plus}});
    s.wire({left, {left.x, minus}, {x0 + 118, minus}});
    capacitor(s, x0 + 112, plus, minus, (plus + minus) / 2);
    s.dot({x0 + 112, plus});
    s.dot({x0 + 112, minus});
    terminal(s, {x0 + 120, plus}, "+U");
    terminal(s, {x0 + 120, minus}, "-U");
    s.label(x0 + 60, y0 + 63, "VD1-VD4", kSmall);
    s.labelCentred(x0 + 96, plus - kSmall - 6, "L", kSmall);
    s.label(x0 + 98, (plus + minus) / 2 + 3, "C", kSmall);
}

}  // namespace

void drawConverterAndRectifierCircuits(dlg::Painter& painter, const dlg::Rect& area) {
    // All later coordinates are grid units and pass through the Sheet's scale and offset.
    Sheet s(painter, area, kGridW, kGridH);
    s.pen();
    s.label(6, 1, "Схемы  преобразования:");
    s.label(6, kRow2 - 11, "Схемы выпрямления:");
    pushPull(s, 0, kRow1);
    halfBridge(s, kCellW, kRow1);
    fullBridge(s, 2 * kCellW, kRow1);
    singlePolarity(s, 0, kRow2);
    bipolar(s, kCellW, kRow2);
    bridgeRectifier(s, 2 * kCellW, kRow2);
    const char* const captions[2][3] = {{"Пуш-пул", "Полумостовая", "Мостовая"},
                                        {"Однополярная со средней точкой", "Двухполярная со средней точкой",
                                         "Мостовая"}};
    // Captions go 88 units below each row top, in 7.5-high text, centred in their cell: for cell
    // 1, x = 140 + 70 = 210.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 3; ++c)
            s.labelCentred(kCellW * c + kCellW / 2, (row == 0 ? kRow1 : kRow2) + 88, captions[row][c], 7.5);
}

PictureDialogLayout converterCircuitsLayout() {
    // The button is centred in the 420-wide dialog at (420 - 50) / 2 = 185. It starts at y 231,
    // below the picture area, which ends at 4 + 222 = 226.
    return {"Схемы преобразования и выпрямления", 420, 250, {4, 4, 412, 222}, {185, 231, 50, 14}};
}

void showConverterAndRectifierCircuits() {
    // The layout and the drawing function are handed to CHints together, and the dialog is shown
    // modally.
    CHints hints(converterCircuitsLayout(), drawConverterAndRectifierCircuits);
    hints.DoModal();
}

}  // namespace suite
