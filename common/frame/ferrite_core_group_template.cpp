/*
 * Appends the core group's control templates in tab order at fixed dialog-unit places counted from
 * groupX. The captions, lists and fields share one column six units inside the frame, and the rows
 * run down from the shape radios at y 16 to the add and remove buttons at y 272. The area
 * ferriteCorePictureArea returns is left free for the core picture, with the material box to its
 * right.
 */
#include "frame/ferrite_core_group_template.h"

#include "dialogs/core_removal.h"

namespace suite {

using namespace dlg;

// The picture starts at the lists' column (groupX + 6) and y 51 and is 100 × 72, so it ends at y
// 123, above the dimensions' caption at 128.
Rect ferriteCorePictureArea(int groupX) { return {groupX + 6, 51, 100, 72}; }

void addFerriteCoreGroup(std::vector<ControlTemplate>& c, const FerriteCoreGroupLayout& layout) {
    const FerriteCoreControls& ids = layout.ids;
    const int x = layout.groupX + 6;  // the column of the lists and captions
    const auto label = [&](int lx, int y, int w, const char* text) {
        c.push_back({NO_ID, ControlKind::Static, text, {lx, y, w, 9}});
    };
    c.push_back({NO_ID, ControlKind::Group, "Сердечник", {layout.groupX, 4, 210, layout.groupHeight}});
    const struct {
        const char* caption;
        int dx, w;
    } shapes[] = {{"E", 0, 24}, {"ЕI", 26, 26}, {"ER", 54, 28}, {"ETD", 84, 32}, {"Другая", 118, 44}};
    for (int s = 0; s < 5; ++s)
        c.push_back({ids.shapeE + s, ControlKind::Radio, shapes[s].caption, {x + shapes[s].dx, 16, shapes[s].w, 10},
                     s == 0 ? GroupStart : NoStyle});
    c.push_back({ids.core, ControlKind::Combo, "", {x, 31, 198, 150}});
    // The picture sits at x,51 - x+100,123; the material beside it.
    label(x + 106, 52, 92, "Материал:");
    c.push_back({layout.material, ControlKind::Combo, "", {x + 106, 62, 92, 150}, DropList});
    // The hidden, sorted list holds the material files; it sits under the material box and is
    // never shown.
    c.push_back({layout.materialFiles, ControlKind::List, "", {x + 106, 80, 20, 10}, Sorted | Hidden});
    const char* const dims[] = {"A", "B", "C", "D", "H", "h", "I"};
    label(x, 128, 198, "Размеры, мм:");
    for (int i = 0; i < 7; ++i) {
        // Four fields per row, 50 units apart: i 0 to 3 sit at y 140 and i 4 to 6 at y 155, so i 5
        // is at x + 50, y 155.
        const int dx = x + (i % 4) * 50, row = 140 + (i / 4) * 15;
        label(dx, row + 2, 10, dims[i]);
        c.push_back({ids.dimensions[i], ControlKind::Edit, "", {dx + 11, row, 34, 12}, Right});
    }
    const struct {
        int id;
        const char* caption;
        const char* unit;
    } data[] = {{ids.ae, "Площадь сечения сердечника, Ae", "мм2"},
                {ids.an, "Площадь окна, An", "мм2"},
                {ids.le, "Длина средней линии, le", "мм"},
                {ids.ve, "Объем сердечника, Ve", "см3"},
                {ids.mu, "Магнитная проницаемость, µ", ""}};
    // Five data rows from y 172, 14 apart, take the last row to y 228, above the check boxes at
    // 244.
    int y = 172;
    for (const auto& d : data) {
        label(x, y + 2, 130, d.caption);
        c.push_back({d.id, ControlKind::Edit, "", {x + 132, y, 40, 12}, Right});
        label(x + 175, y + 2, 24, d.unit);
        y += 14;
    }
    c.push_back({ids.addByDimensions, ControlKind::Check, "Добавление в базу (ввод размеров)", {x, 244, 198, 10}});
    c.push_back({ids.addByData, ControlKind::Check, "Добавление в базу (ввод данных)", {x, 257, 198, 10}});
    // The programs' own buttons may follow below: adding and removing share one row.
    c.push_back({ids.addCore, ControlKind::Button, "Добавить сердечник в базу", {x, 272, 118, 16}});
    c.push_back({ids.removeCore, ControlKind::Button, kRemoveCoreCaption, {x + 122, 272, 76, 16}});
}

}  // namespace suite
