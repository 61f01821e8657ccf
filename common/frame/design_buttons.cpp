/*
 * Lays out the four design buttons in one row, each 16 units high, moving x past each button's
 * width plus the gap; with x 10, widths 60, 50, 50, 40 and gap 4 they start at 10, 74, 128 and
 * 182.
 */
#include "frame/design_buttons.h"

namespace suite {

using dlg::ControlKind;

void addDesignButtons(std::vector<dlg::ControlTemplate>& c, const DesignButtonsLayout& l) {
    constexpr int kButtonHeight = 16;
    int x = l.x;
    c.push_back({dlg::IDOK, ControlKind::Button, "Рассчитать", {x, l.y, l.calculateWidth, kButtonHeight}, dlg::DefaultButton});
    x += l.calculateWidth + l.gap;
    c.push_back({l.saveId, ControlKind::Button, "Сохранить", {x, l.y, l.saveLoadWidth, kButtonHeight}});
    x += l.saveLoadWidth + l.gap;
    c.push_back({l.loadId, ControlKind::Button, "Загрузить", {x, l.y, l.saveLoadWidth, kButtonHeight}});
    x += l.saveLoadWidth + l.gap;
    c.push_back({dlg::IDCANCEL, ControlKind::Button, "Выход", {x, l.y, l.exitWidth, kButtonHeight}});
}

}  // namespace suite
