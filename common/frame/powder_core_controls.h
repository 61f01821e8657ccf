#pragma once
// The numbered controls of a powder program's core group.

#include "dialog/dialog_template.h"

namespace suite {

// The control numbers of a program's core group.
struct PowderCoreControls {
    int core = dlg::NO_ID;     // the editable combo box of cores
    int addMode = dlg::NO_ID;  // the check box of the add mode
    int addCore = dlg::NO_ID;  // the button that adds the typed ring
    int removeCore = dlg::NO_ID;  // the button that removes the chosen user ring
    // Typed while a ring is being added, shown from the catalogue otherwise.
    int outerDiameter = dlg::NO_ID, innerDiameter = dlg::NO_ID, height = dlg::NO_ID, ae = dlg::NO_ID,
        le = dlg::NO_ID;
    // Only shown: the calculation fills them.
    int an = dlg::NO_ID, ve = dlg::NO_ID;
};

// The core group, material box and ring count as Halvorn, Dervola and Sorbelle number them.
namespace powder_ring {

enum Control : int {
    kRingCount = 1014,
    kInnerDiameter = 1021,
    kHeight = 1022,
    kAe = 1028,
    kAn = 1029,
    kLe = 1030,
    kVe = 1031,
    kAddMode = 1032,
    kCore = 1034,
    kOuterDiameter = 1120,
    kMaterial = 1153,
};

// The group's controls with the program's own add and remove buttons.
constexpr PowderCoreControls coreGroup(int addCore, int removeCore) {
    return {.core = kCore, .addMode = kAddMode, .addCore = addCore, .removeCore = removeCore,
            .outerDiameter = kOuterDiameter, .innerDiameter = kInnerDiameter, .height = kHeight, .ae = kAe, .le = kLe,
            .an = kAn, .ve = kVe};
}

}  // namespace powder_ring

}  // namespace suite
