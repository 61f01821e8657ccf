#pragma once
// The "Сердечник" group of the ferrite flyback programs' windows: the shape radios, the core
// box, the core picture's place with the material box beside it, the dimension and data
// fields, the two add-core modes, "Добавить сердечник в базу" and "Удалить из базы". The group
// stands at the right-hand edge of the window; the programs' own buttons go below the add button.

#include <vector>

#include "dialog/dialog_template.h"
#include "frame/ferrite_core_dialog.h"

namespace suite {

struct FerriteCoreGroupLayout {
    FerriteCoreControls ids;  // pictureArea is ignored: see ferriteCorePictureArea
    int material = dlg::NO_ID, materialFiles = dlg::NO_ID;
    int groupX = 504;        // the frame's left edge; it starts at y 4 and is 210 wide
    int groupHeight = 316;
};

// Where the group draws the core picture, in dialog units.
dlg::Rect ferriteCorePictureArea(int groupX);

// Appends the group's controls in their tab order.
void addFerriteCoreGroup(std::vector<dlg::ControlTemplate>& controls, const FerriteCoreGroupLayout& layout);

}  // namespace suite
