#pragma once
// The "Сердечник" group of the powder programs' windows: core list, material, ring count,
// the ring's sizes and data, the add mode and the removal of a user's ring. The programs
// place it differently, so its positions (dialog units) come from each template.

#include <vector>

#include "dialog/dialog_template.h"
#include "frame/powder_core_controls.h"

namespace suite {

struct PowderCoreGroupLayout {
    PowderCoreControls ids;
    int material = dlg::NO_ID, ringCount = dlg::NO_ID, materialFiles = dlg::NO_ID;

    int groupX = 0, groupWidth = 0, groupHeight = 0;  // the frame starts at y 4; its rows end at top + 248
    int left = 0, width = 0;                          // the column of the lists and captions
    int coreListY = 0;
    int top = 0;  // the material caption; every row below keeps its distance to it
    int ringCountCaptionWidth = 0;
    dlg::Rect ringCountEdit;  // x and width; y follows `top`
    int captionX = 0;         // the captions of the sizes and data rows
    int sizeCaptionWidth = 0, sizeEditX = 0, sizeEditWidth = 0;
    int dataCaptionWidth = 0, dataEditX = 0, dataEditWidth = 0, unitX = 0;
    const char* innerDiameterCaption = "Внутрнний диаметр, мм";
};

// Appends the group's controls in their tab order.
void addPowderCoreGroup(std::vector<dlg::ControlTemplate>& controls, const PowderCoreGroupLayout& layout);

}  // namespace suite
