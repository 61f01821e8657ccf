#pragma once
// The row of buttons under a design, from left to right: "Рассчитать" (the default button),
// "Сохранить", "Загрузить" and "Выход", each `gap` dialog units after the one before.

#include <vector>

#include "dialog/dialog_template.h"

namespace suite {

struct DesignButtonsLayout {
    int saveId = dlg::NO_ID, loadId = dlg::NO_ID;
    int x = 0, y = 0, gap = 0;  // the calculate button's left edge and the row's top
    int calculateWidth = 0, saveLoadWidth = 0, exitWidth = 0;
};

// Appends the four buttons in their tab order.
void addDesignButtons(std::vector<dlg::ControlTemplate>& controls, const DesignButtonsLayout& layout);

}  // namespace suite
