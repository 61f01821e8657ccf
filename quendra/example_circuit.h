#pragma once
// "Пример схемы": an example of a complete mains flyback power supply with a 12.25 V, 0.6 A
// output, drawn as a circuit diagram in Quendra's picture dialog (CExample).

#include "dialog/dialog_template.h"
#include "dialog/painter.h"
#include "dialogs/hints_dialog.h"

namespace quendra {

// Caption, size, picture frame and button of the dialog (dialog units).
suite::PictureDialogLayout exampleLayout();

// Draws the diagram into the rectangle (dialog units), keeping its proportions and
// centring it there: mains input with fuse, bridge, bulk capacitor, RCD clamp, transformer,
// switch with its current-sense resistor, controller, output rectifier and LC filter, and
// the feedback through a shunt regulator and an optocoupler, each part labelled.
void drawExampleCircuit(dlg::Painter& painter, const dlg::Rect& area);

}  // namespace quendra

// Shows the dialog modally.
void showExampleCircuit();
