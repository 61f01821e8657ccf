#pragma once
// Zentora's picture dialog "Схемы преобразования и выпрямления": the three converter circuits
// (push-pull with a centre-tapped primary, half bridge with a capacitive divider, full
// bridge) and the three rectifiers (single-polarity and bipolar on a centre-tapped winding,
// bridge on one winding), drawn as circuit diagrams with their captions.

#include "dialog/dialog_template.h"
#include "dialog/painter.h"
#include "dialogs/hints_dialog.h"

namespace suite {

// Draws the six circuits and their headings into the rectangle (dialog units), keeping
// their proportions and centring them there.
void drawConverterAndRectifierCircuits(dlg::Painter& painter, const dlg::Rect& area);

// Caption, size and picture frame of Zentora's dialog.
PictureDialogLayout converterCircuitsLayout();

// Shows the dialog modally.
void showConverterAndRectifierCircuits();

}  // namespace suite
