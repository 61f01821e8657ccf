/*
 * Appends the controls of the powder programs' "Сердечник" group, in tab order, to a template
 * vector. The control numbers come from the layout's ids, the positions from the rest of the
 * layout. Every row below the material caption is a fixed offset from `top`, so changing `top`
 * moves the whole block, while the core list keeps its own y.
 */
#include "frame/powder_core_group_template.h"

#include "dialogs/core_removal.h"

namespace suite {

using dlg::ControlKind;
using dlg::NO_ID;

void addPowderCoreGroup(std::vector<dlg::ControlTemplate>& c, const PowderCoreGroupLayout& l) {
    const PowderCoreControls& ids = l.ids;
    const int top = l.top;
    c.push_back({NO_ID, ControlKind::Group, "Сердечник", {l.groupX, 4, l.groupWidth, l.groupHeight}});
    // The height of 120 is the dropped list's height. Sorted shows the core names alphabetically,
    // whatever the catalogue's order.
    c.push_back({ids.core, ControlKind::Combo, "", {l.left, l.coreListY, l.width, 120}, dlg::Sorted});
    c.push_back({NO_ID, ControlKind::Static, "Материал кольца", {l.left, top, l.width, 9}});
    c.push_back({l.material, ControlKind::Combo, "", {l.left, top + 10, l.width, 120}});
    c.push_back({NO_ID, ControlKind::Static, "Число колец в пакете", {l.left, top + 30, l.ringCountCaptionWidth, 9}});
    // The edit starts 2 above its caption at top + 30, so their texts line up. Digits admits only
    // digits.
    c.push_back({l.ringCount, ControlKind::Edit, "", {l.ringCountEdit.x, top + 28, l.ringCountEdit.w, 12},
                 dlg::Digits | dlg::Center});
    c.push_back({NO_ID, ControlKind::Static, "Внешние размеры кольца:", {l.left, top + 46, l.width, 9}});
    const struct {
        int id;
        const char* caption;
    } sizes[] = {{ids.outerDiameter, "Наружный диаметр, мм"},
                 {ids.innerDiameter, l.innerDiameterCaption},
                 {ids.height, "Высота кольца, мм"}};
    // The three size rows fall at top + 58, 73 and 88, 15 apart, which clears the data caption at
    // top + 106.
    int y = top + 58;
    for (const auto& s : sizes) {
        c.push_back({NO_ID, ControlKind::Static, s.caption, {l.captionX, y + 2, l.sizeCaptionWidth, 9}});
        c.push_back({s.id, ControlKind::Edit, "", {l.sizeEditX, y, l.sizeEditWidth, 12}, dlg::Right});
        y += 15;
    }
    c.push_back({NO_ID, ControlKind::Static, "Данные сердечника:", {l.left, top + 106, l.width, 9}});
    const struct {
        int id;
        const char* caption;
        const char* unit;
    } data[] = {{ids.le, "Длина средней линии сердечника, le", "мм"},
                {ids.ae, "Площадь сечения сердечника, Ae", "мм2"},
                {ids.an, "Площадь окна сердечника, An", "мм2"},
                {ids.ve, "Объем сердечника, Ve", "см3"}};
    y = top + 118;
    for (const auto& d : data) {
        // Captions are 17 high so a long one can wrap to two lines. The edit sits 2 lower and the
        // unit 4 lower, so all three centre on the caption. Rows at 19-unit steps (top + 118 to
        // top + 175) end before the check box at top + 198.
        c.push_back({NO_ID, ControlKind::Static, d.caption, {l.captionX, y, l.dataCaptionWidth, 17}});
        c.push_back({d.id, ControlKind::Edit, "", {l.dataEditX, y + 2, l.dataEditWidth, 12}, dlg::Right});
        c.push_back({NO_ID, ControlKind::Static, d.unit, {l.unitX, y + 4, 16, 9}});
        y += 19;
    }
    c.push_back({ids.addMode, ControlKind::Check, "Добавление в базу", {l.left, top + 198, l.width, 10}});
    c.push_back({ids.addCore, ControlKind::Button, "Добавить сердечник в базу", {l.left, top + 212, l.width, 16}});
    c.push_back({ids.removeCore, ControlKind::Button, kRemoveCoreCaption, {l.left, top + 232, l.width, 16}});
    // The hidden list holds the material files. ProgramDialog::listMaterials builds the material
    // box from its entries by index, so Sorted here also orders that box.
    c.push_back({l.materialFiles, ControlKind::List, "", {l.left, top + 252, 20, 10}, dlg::Sorted | dlg::Hidden});
}

}  // namespace suite
