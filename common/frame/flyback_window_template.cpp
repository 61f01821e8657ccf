/*
 * Appends the flyback windows' control templates to a caller's vector. Each helper pushes its
 * controls in the order it is called, and pushes them in a fixed order inside, so the calls decide
 * the tab order. Captions sit at x 12 or 238, input fields at 182 and value boxes at 406. The
 * higher helpers are built from the row helpers: the design inputs from input rows, the primary
 * results from result rows. The table-shaped parts number each control as a first id plus a point
 * or winding index, so those ids must be consecutive in the caller's enumeration.
 */
#include "frame/flyback_window_template.h"

#include <string>

#include "dialog/template_controls.h"

namespace suite {

using namespace dlg;

// All positions here are fixed: the three voltage fields share row 15, and the radios sit below
// them. DC starts the radio group, so DC and AC exclude each other.
void addFlybackSupplyRow(std::vector<ControlTemplate>& c, const SupplyRowControls& ids) {
    addLabel(c, 12, 17, 90, "Питание (мин., ном., макс.), В");
    addEdit(c, ids.Umin, 104, 15, 36);
    addEdit(c, ids.Unom, 143, 15, 36);
    addEdit(c, ids.Umax, 182, 15, 38);
    c.push_back({ids.dc, ControlKind::Radio, "DC", {104, 30, 34, 10}, GroupStart});
    c.push_back({ids.ac, ControlKind::Radio, "AC", {143, 30, 34, 10}});
}

// The field always lands at x 182 with width 38, whatever the caption width. The caption sits 2
// units lower so that its text lines up with the field.
void addFlybackInputRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id, int captionWidth) {
    addLabel(c, 12, y + 2, captionWidth, caption);
    addEdit(c, id, 182, y, 38);
}

// Only the checkbox row is placed by the caller. The other rows are fixed at roughly 14-unit steps
// from 42 to 167, with the radio pair at 85.
void addFlybackDesignInputs(std::vector<ControlTemplate>& c, const FlybackDesignInputControls& ids,
                            int useDiametersY) {
    addFlybackInputRow(c, 42, "Частота преобразования, кГц", ids.frequency);
    addLabel(c, 12, 58, 134, "Отраженное напряжение, не более, В");
    addEdit(c, ids.reflected, 182, 56, 38);
    // "Авто" sits between the caption and the field of the reflected-voltage row, which is why
    // that caption is narrowed to 134 instead of the default 160.
    c.push_back({ids.autoReflected, ControlKind::Check, "Авто", {148, 58, 32, 10}});
    addFlybackInputRow(c, 70, "Макс. допуст. напряжение на ключе, В", ids.switchVoltage);
    // In the group's order Uнас. is 0 and Rds(on) 1, as the settings key `rds` counts them.
    c.push_back({ids.switchSat, ControlKind::Radio, "Uнас.", {80, 85, 50, 10}, GroupStart});
    // Rds(on) is pushed second although it sits to the left of Uнас. at x 12, so here the tab
    // order runs right to left across the screen.
    c.push_back({ids.switchRds, ControlKind::Radio, "Rds(on)", {12, 85, 60, 10}});
    addFlybackInputRow(c, 97, "Сопротивление канала Rds(on), Ом", ids.rds);
    addFlybackInputRow(c, 111, "Напряжение насыщения Uнас., В", ids.usat);
    addFlybackInputRow(c, 125, "Плотность тока, А/мм2", ids.currentDensity);
    addFlybackInputRow(c, 139, "Неразрывность тока, %", ids.continuity);
    addFlybackInputRow(c, 153, "Пороговое напряжение датчика тока, В", ids.threshold);
    addFlybackInputRow(c, 167, "Диаметр провода первичной обмотки", ids.primaryDiameter);
    c.push_back({ids.useDiameters, ControlKind::Check, "Использовать диаметры проводов", {12, useDiametersY, 200, 10}});
}

// Puts the caption at 238, the value box at 406 and the unit at 455 on one row, with the labels 1
// unit lower. Both unitId and captionId default to NO_ID.
void addFlybackResultRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id, const char* unit,
                         int unitId, int captionId) {
    addLabel(c, 238, y + 1, 166, caption, captionId);
    addValueBox(c, id, 406, y, 46);
    addLabel(c, 455, y + 1, 42, unit, unitId);
}

void addFlybackPrimaryResults(std::vector<ControlTemplate>& c, const PrimaryResultControls& ids, int inductanceY,
                              int turnsY, int currentDensityY) {
    // The inductance's unit label starts empty and is reachable through ids.inductanceUnit.
    addFlybackResultRow(c, inductanceY, "Индуктивность первичной обмотки", ids.inductance, "", ids.inductanceUnit);
    addLabel(c, 238, turnsY + 1, 80, "Первичная обмотка");
    addValueBox(c, ids.turns, 320, turnsY, 30);
    // The wire label also starts empty, next to the turns box. It ends at x 497 (353 + 144), the
    // same right edge as the result rows' unit labels (455 + 42).
    addLabel(c, 353, turnsY + 1, 144, "", ids.wire);
    const struct {
        const char* caption;
        int id;
        const char* unit;
    } rows[] = {{"Плотность тока", ids.currentDensity, "А/мм2"},
                {"Отраженное напряжение", ids.reflected, "В"},
                {"Выброс напряжения на ключе от Ls не более", ids.spike, "В"},
                {"Амплитуда тока транзистора", ids.peakCurrent, "А"},
                {"Сопротивление датчика тока", ids.sense, "Ом"},
                {"Емкость конденсатора выпрямителя (минимум)", ids.capacitor, "мкФ"}};
    // The six rows step down 12 units from currentDensityY, so with currentDensityY 200 the
    // capacitor row lands at 260.
    int y = currentDensityY;
    for (const auto& row : rows) {
        addFlybackResultRow(c, y, row.caption, row.id, row.unit);
        y += 12;
    }
}

void addFlybackPointResults(std::vector<ControlTemplate>& c, const PointResultsLayout& layout,
                            const std::vector<PointResultsRow>& rows) {
    // Point p (0 min, 1 nom, 2 max) uses column x = columnX + columnStep·p for its head and its
    // boxes. The boxes take ids firstId + p, so firstId 300 gives 300, 301 and 302.
    const char* const columns[] = {"мин.", "ном.", "макс."};
    for (int p = 0; p < 3; ++p)
        addLabel(c, layout.columnX + layout.columnStep * p, layout.headY, layout.columnWidth, columns[p], NO_ID, Center);
    // Rows are placed in the vector's order, rowStep apart. An empty vector leaves only the three
    // heads.
    int y = layout.firstRowY;
    for (const PointResultsRow& row : rows) {
        addLabel(c, 238, y + 1, layout.captionWidth, row.caption);
        for (int p = 0; p < 3; ++p)
            addValueBox(c, row.firstId + p, layout.columnX + layout.columnStep * p, y, layout.columnWidth);
        y += layout.rowStep;
    }
}

// Pushes the group frame first, then the heads, then one winding at a time, so tab order runs
// across each winding before moving to the next.
void addSecondariesTable(std::vector<ControlTemplate>& c, const SecondariesTableLayout& layout) {
    c.push_back({NO_ID, ControlKind::Group, "Вторичные обмотки", {6, layout.groupY, 494, 92}});
    for (const SecondariesColumn& column : layout.columns)
        c.push_back({NO_ID, ControlKind::Static, column.caption, {column.x, layout.headY, column.w, layout.headHeight},
                     Center});
    for (int i = 0; i < layout.windings; ++i) {
        // With firstRowY 100 and rowStep 14, winding i = 2 sits at 128 and is labelled "3". The
        // labels count from 1, while the id index i counts from 0.
        const int row = layout.firstRowY + layout.rowStep * i;
        addLabel(c, 12, row + 2, 8, std::to_string(i + 1).c_str());
        for (const SecondariesColumn& column : layout.columns) {
            if (column.input)
                addEdit(c, column.firstId + i, column.x, row, column.w);
            else
                addValueBox(c, column.firstId + i, column.x, row, column.w);
        }
    }
}

// The ten columns run from x 22 to 460 (416 + 44). The first four are inputs and the last six are
// results; only the first two heads come from the caller.
std::vector<SecondariesColumn> fiveSecondariesColumns(const char* voltageHead, const char* currentHead,
                                                      const FiveSecondariesControls& ids) {
    return {{voltageHead, 22, 36, ids.U, true},    {currentHead, 60, 36, ids.I, true},
            {"Ud f, В", 98, 36, ids.Ud, true},     {"Диаметр", 136, 36, ids.d, true},
            {"Витки", 182, 30, ids.turns, false},  {"Провод", 214, 48, ids.wire, false},
            {"U вых.", 264, 52, ids.Uout, false},  {"Ud обрат.", 318, 44, ids.Urev, false},
            {"Ic(rms)", 364, 50, ids.ripple, false}, {"Плот. тока", 416, 44, ids.J, false}};
}

// The caller chooses only the row. The buttons sit at fixed x positions from 510 to 708, and IDOK
// carries the default-button flag.
void addFlybackButtons(std::vector<ControlTemplate>& c, int y, int saveId, int loadId) {
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {510, y, 46, 16}, DefaultButton});
    c.push_back({saveId, ControlKind::Button, "Сохранить", {560, y, 48, 16}});
    c.push_back({loadId, ControlKind::Button, "Загрузить", {612, y, 48, 16}});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {664, y, 44, 16}});
}

}  // namespace suite
