#pragma once
// The numbered controls of a powder program's core group.

#include "dialog/dialog_template.h"

namespace suite {

// The control numbers of a program's core group.
struct PowderCoreControls {
    int core = dlg::NO_ID;     // the editable combo box of cores
    int addMode = dlg::NO_ID;  // the check box of the add mode
    int addCore = dlg::NO_ID;  // the button that adds the typed ring
    // Typed while a ring is being added, shown from the catalogue otherwise.
    int outerDiameter = dlg::NO_ID, innerDiameter = dlg::NO_ID, height = dlg::NO_ID, ae = dlg::NO_ID,
        le = dlg::NO_ID;
    // Only shown: the calculation fills them.
    int an = dlg::NO_ID, ve = dlg::NO_ID;
};

}  // namespace suite
