#pragma once
// The outline pictures of ferrite cores that the flyback and push-pull programs show
// beside the core shape buttons: a pair of halves seen from the front and one half seen
// from its mating face, optionally with the dimension arrows and their letters.

#include "dialog/dialog_template.h"
#include "dialog/painter.h"
#include "magnetics/ferrite_cores.h"

namespace suite {

// Draws the outline of a core of that shape into the rectangle (dialog units), keeping its
// proportions and centring it there; nothing is drawn outside the rectangle. With
// `dimensionLetters` the drawing also carries the dimension arrows and the letters a user
// types when adding a core by its dimensions:
//   A overall width, B width across the window (between the outer legs' inner faces),
//   C depth of the core, D centre-leg width (diameter of a round leg), H height of one
//   half, h window height of one half, I thickness of the I plate (EI only).
// ER and ETD share one picture; Other is a generic picture without letters; Ring is a
// ring with A (outer diameter), B (inner diameter) and C (height).
void drawCorePicture(dlg::Painter& painter, const dlg::Rect& area, CoreShape shape,
                     bool dimensionLetters);

}  // namespace suite
