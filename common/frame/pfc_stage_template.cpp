/*
 * Builds the boost stage's part of a PFC window by appending control entries, in tab order, to a
 * template vector the caller owns: the menu bar, the input group and the mains-side table. Small
 * helpers fix the height and style of each kind of control, so captions, edit fields and result
 * boxes line up alike in both programs. Only the positions come from the layout structs.
 */
#include "frame/pfc_stage_template.h"

#include "frame/menu_commands.h"
#include "frame/pfc_stage_controls.h"

namespace suite {

using dlg::ControlKind;
using dlg::NO_ID;

namespace {

// A caption gets no control number, so nothing can address it later; it is 9 units high, 2 less
// than the fields it labels.
void caption(std::vector<dlg::ControlTemplate>& c, int x, int y, int w, const char* text) {
    c.push_back({NO_ID, ControlKind::Static, text, {x, y, w, 9}});
}

void field(std::vector<dlg::ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Edit, "", {x, y, w, 11}, dlg::Right});
}

// Result boxes are bordered right-aligned statics rather than edits, so the calculation fills them
// and the user cannot type into them.
void valueBox(std::vector<dlg::ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Static, "", {x, y, w, 11}, dlg::Right | dlg::Border});
}

// One input row: caption and field.
void inputRow(std::vector<dlg::ControlTemplate>& c, int y, const char* text, int id) {
    // The caption sits 2 below the field's top so both texts share a baseline. The field ends at
    // 216 (173 + 43), inside the frame, which runs from x 7 to 222.
    caption(c, 13, y + 2, 156, text);
    field(c, id, 173, y, 43);
}

}  // namespace

std::vector<dlg::MenuEntry> pfcStageMenu() {
    // The three entries with empty text and number 0 stand between the commands. Help and About
    // carry the suite-wide numbers that ProgramDialog already answers.
    return {{"", 0, {}},
            {"Типовая схема корректора коэффициента мощности", pfc::kMenuPfcStage, {}},
            {"", 0, {}},
            {"Помощь", kMenuHelp, {}},
            {"", 0, {}},
            {"О программе...", kMenuAbout, {}}};
}

void addPfcInputs(std::vector<dlg::ControlTemplate>& c, const PfcInputsLayout& l) {
    using namespace pfc;
    // The frame's height is the only part of it the layout sets. Every row below must end above 3
    // + groupHeight.
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {7, 3, 215, l.groupHeight}});
    // The supply row is built by hand rather than by inputRow, because it holds two fields side by
    // side: the lowest and the highest mains voltage.
    caption(c, 13, l.supplyY + 2, l.supplyCaptionWidth, "Напряжение питания (мин.,  макс.), В");
    field(c, kUmin, l.uminX, l.supplyY, l.supplyFieldWidth);
    field(c, kUmax, l.umaxX, l.supplyY, l.supplyFieldWidth);
    inputRow(c, l.frequencyY, "Частота преобразования, кГц", kFrequency);
    inputRow(c, l.rippleY, "Размах пульсации тока в дросселе, %", kRipple);
    inputRow(c, l.currentDensityY, "Плотность тока, А/мм2", kCurrentDensity);
    caption(c, 13, l.outputCaptionY, 200, "Выходные характеристики:");
    inputRow(c, l.U2minY, "Минимальное напряжение, В", kU2min);
    inputRow(c, l.U2nomY, "Номинальное напряжение, В", kU2nom);
    inputRow(c, l.U2maxY, "Максимальное напряжение, В", kU2max);
    inputRow(c, l.powerY, "Номинальная мощность, Вт", kPower);
    inputRow(c, l.diameterY, "Диаметр провода (желаемый), мм", kDiameter);
    // The check box comes last, so in tab order it follows the diameter field it governs.
    c.push_back({kUseDiameter, ControlKind::Check, "Использовать желаемый диаметр провода",
                 {13, l.useDiameterY, l.useDiameterWidth, 10}});
}

void addPfcMainsTable(std::vector<dlg::ControlTemplate>& c, const PfcMainsTableLayout& l,
                      std::span<const PfcMainsRow> rows) {
    // The header spans both columns plus the 3-unit gap between them. With boxWidth 40 and maxX
    // 100, the header is 83 wide and the units start at x 143.
    const int headerWidth = 2 * l.boxWidth + 3, unitX = l.maxX + l.boxWidth + 3;
    c.push_back({NO_ID, ControlKind::Static, "Напряжение питания", {l.minX, l.headerY, headerWidth, 9}, dlg::Center});
    caption(c, l.minX, l.columnsY, headerWidth, " мин.        макс.");
    // Rows stack down from firstRowY. With firstRowY 20 and rowStep 14, the third row is at 48.
    int y = l.firstRowY;
    for (const PfcMainsRow& r : rows) {
        caption(c, l.captionX, y + 1, 150, r.caption);
        valueBox(c, r.minId, l.minX, y, l.boxWidth);
        valueBox(c, r.maxId, l.maxX, y, l.boxWidth);
        // Testing the first character skips a row whose unit is "", so no empty static is added.
        if (*r.unit) caption(c, unitX, y + 1, 10, r.unit);
        y += l.rowStep;
    }
    // After the loop, y is one step below the last row, so the RMS row closes the table. It has a
    // value only in the max column.
    caption(c, l.captionX, y + 1, l.rmsCaptionWidth, "Действующий ток (RMS) в выходной емкости (макс.)");
    valueBox(c, pfc::kCapacitorRms, l.maxX, y, l.boxWidth);
    caption(c, unitX, y + 1, 10, "А");
}

}  // namespace suite
