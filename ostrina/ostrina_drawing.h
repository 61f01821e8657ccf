#pragma once
// What Ostrina paints itself: the dimension drawing of the chosen core shape and the
// diagram of how the windings fill the build space.

#include <array>

#include "dialog/painter.h"

namespace ostrina {

// The drawing of a shape (0 ring, 1 ПЛ, 2 ШЛ, 3 Ш, 4 Г) with the letters of the four
// dimension fields, inside `area` (dialog units).
void drawCoreDimensions(dlg::Painter& painter, const dlg::Rect& area, int shape);

// The window diagram across `strip`: free build space in green, the primary's bar "1" and
// each laid-out secondary's bar "2.k" from where the bar before it ends, and for the ring the
// red quarter of the hole that must stay free. `shares` are on the scale `width`.
void drawWindowDiagram(dlg::Painter& painter, const dlg::Rect& strip, int shape, const std::array<int, 6>& shares,
                       int width);

}  // namespace ostrina
