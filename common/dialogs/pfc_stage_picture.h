#pragma once
// The typical boost power-factor-correction stage, drawn as a circuit diagram: the mains
// input Uin, the bridge rectifier VDS1, the capacitor Cin, the choke L, the switch VT driven
// by a block "Контроллер", the boost diode VD2, the bypass diode VD1 from the rectified
// input to the output, the output capacitor Cout and the terminals Uout and COM.

#include "dialog/dialog_template.h"
#include "dialog/painter.h"

namespace suite {

// Draws the diagram into the rectangle (dialog units), keeping its proportions and
// centring it there; nothing is drawn outside the rectangle.
void drawBoostPfcStage(dlg::Painter& painter, const dlg::Rect& area);

}  // namespace suite
