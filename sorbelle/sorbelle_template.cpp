/*
 * Lays out Sorbelle's main window as a dialog template that is built once, on first use. build
 * fills the control list in groups, in this order: the shared PFC inputs, the choke's result rows,
 * the core's results with the losses and capacitors below them, the shared mains table of currents
 * at both ends of the voltage range, the core-selection panel and the bottom buttons. Result rows
 * go through resultRow, which uses one set of column positions per group; each row list advances y
 * by a fixed step. The control numbers placed here are the ones the dialog binds to PfcFields.
 */
#include "sorbelle_template.h"

#include "dialogs/core_removal.h"
#include "frame/pfc_stage_template.h"

namespace sorbelle {

using namespace dlg;

namespace {

// One result row: caption, value box and unit (a numbered unit label or a fixed text).
struct ResultColumns {
    // Horizontal positions and widths of a row's caption, value box and unit label.
    int caption, captionWidth, value, valueWidth, unit, unitWidth;
};

// Adds a caption and a bordered, right-aligned value box. A unit label is added only when the row
// has a numbered unit or a non-empty unit text; a row with NO_ID and an empty unit gets no third
// control.
void resultRow(std::vector<ControlTemplate>& c, const ResultColumns& k, int y, const char* caption, int valueId,
               int unitId, const char* unit) {
    // The caption and unit are 9 high and sit at y+1 beside the 11-high value box.
    c.push_back({NO_ID, ControlKind::Static, caption, {k.caption, y + 1, k.captionWidth, 9}});
    c.push_back({valueId, ControlKind::Static, "", {k.value, y, k.valueWidth, 11}, Right | Border});
    // Dereferencing unit needs a non-null pointer; every row in this file passes at least an empty
    // string. A numbered unit with empty text, such as kInductanceUnit, is a label that the
    // calculation fills.
    if (unitId != NO_ID || *unit) c.push_back({unitId, ControlKind::Static, unit, {k.unit, y + 1, k.unitWidth, 9}});
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Sorbelle - Расчет дросселя для корректора коэффициента мощности на кольцах (Версия 3.1)";
    t.width = 680;
    t.height = 305;
    t.icon = {'S', {150, 60, 40}};
    t.hasIcon = true;
    // The menu comes from the shared PFC stage menu.
    t.menu = suite::pfcStageMenu();
    auto& c = t.controls;

    // Inputs.
    suite::addPfcInputs(c, {.groupHeight = 158, .supplyY = 14, .supplyCaptionWidth = 143, .uminX = 158, .umaxX = 189,
                            .supplyFieldWidth = 27, .frequencyY = 27, .rippleY = 40, .currentDensityY = 53,
                            .outputCaptionY = 68, .U2minY = 79, .U2nomY = 92, .U2maxY = 105, .powerY = 118,
                            .diameterY = 131, .useDiameterY = 146, .useDiameterWidth = 205});

    // The choke.
    c.push_back({NO_ID, ControlKind::Group, "Дроссель", {7, 163, 215, 137}});
    // The caption column ends at 13+131 = 144, two units before the value box at 146. The unit
    // starts at 193, three units after the box ends at 146+44 = 190.
    const ResultColumns choke{13, 131, 146, 44, 193, 26};
    const struct {
        const char* caption;
        int valueId, unitId;
        const char* unit;
    } chokeRows[] = {
        {"Расчетная индуктивность дросселя", kInductanceRequired, kInductanceRequiredUnit, ""},
        {"Индуктивность дросселя", kInductance, kInductanceUnit, ""},
        {"Индуктивность дросселя без тока", kInductanceNoCurrent, kInductanceNoCurrentUnit, ""},
        {"Число витков дросселя", kTurns, NO_ID, ""},
        {"Диаметр провода", kWireDiameter, NO_ID, "мм"},
        {"Число жил в обмотке", kStrands, NO_ID, ""},
        {"Плотность тока, максимальная", kCurrentDensityMax, NO_ID, "А/мм2"},
        {"Примерная длина обмотки", kWindingLength, NO_ID, "м"},
        {"Примерное сопротивление обмотки", kResistance, kResistanceUnit, ""},
    };
    // Nine rows 13 apart from y 175 put the last box at 279 to 290, inside the group that spans
    // 163 to 300.
    int y = 175;
    for (const auto& r : chokeRows) {
        resultRow(c, choke, y, r.caption, r.valueId, r.unitId, r.unit);
        y += 13;
    }

    // The core's results, and below them the losses, capacitors and the currents.
    c.push_back({NO_ID, ControlKind::Group, "Сердечник", {227, 3, 255, 84}});
    // In the core group the caption ends at 233+181 = 414, the value box spans 415 to 455 and the
    // unit starts at 458.
    const ResultColumns core{233, 181, 415, 40, 458, 20};
    const struct {
        const char* caption;
        int valueId;
        const char* unit;
    } coreRows[] = {
        {"Индуктивность сердечника, нГн/виток^2", kAlBias, ""},
        {"Эффективная магнитная проницаемость", kMuEffective, ""},
        {"Максимальная индукция", kBpeak, "Тл"},
        {"Амплитуда переменной составляющей индукции", kBac, "Тл"},
        {"Мощность потерь в магнитопроводе", kCoreLoss, "Вт"},
        {"Коэффициент заполнения окна", kFillFactor, ""},
    };
    // Six rows 12 apart from y 13 end with a box at 73 to 84, inside the group that spans 3 to 87.
    y = 13;
    for (const auto& r : coreRows) {
        resultRow(c, core, y, r.caption, r.valueId, NO_ID, r.unit);
        y += 12;
    }
    // These rows use narrower captions and a 40-wide unit column, which also holds the input
    // capacitor's numbered unit label.
    const ResultColumns below{231, 164, 396, 40, 440, 40};
    const struct {
        const char* caption;
        int valueId, unitId;
        const char* unit;
    } belowRows[] = {
        {"Мощность потерь в обмотке", kCopperLoss, NO_ID, "Вт"},
        {"Полная мощность потерь", kTotalLoss, NO_ID, "Вт"},
        {"Ожидаемое превышение температуры", kTemperatureRise, NO_ID, "град."},
        {"Настройка ограничения тока не более", kCurrentLimit, NO_ID, "А"},
        {"Емкость входного конденсатора, не менее", kInputCapacitor, kInputCapacitorUnit, ""},
        {"Емкость выходного конденсатора, не менее", kOutputCapacitor, NO_ID, "мкФ"},
    };
    // Six rows from y 92 end with a box at 152 to 163, above the mains table's header at 167.
    y = 92;
    for (const auto& r : belowRows) {
        resultRow(c, below, y, r.caption, r.valueId, r.unitId, r.unit);
        y += 12;
    }

    // The currents at both ends of the mains range.
    const suite::PfcMainsRow table[] = {
        {"Ток потребления", kInputCurrentMin, kInputCurrentMax, "А"},
        {"Амплитуда тока дросселя (транзистора)", kPeakCurrentMin, kPeakCurrentMax, "А"},
        {"Размах пульсации тока в дросселе", kRippleMin, kRippleMax, "А"},
        {"Действующий ток в обмотке", kWindingCurrentMin, kWindingCurrentMax, "А"},
        {"Действующий ток в ключе", kSwitchCurrentMin, kSwitchCurrentMax, "А"},
        {"Коэффициент заполнения импульса", kDutyMin, kDutyMax, ""},
    };
    // The shared builder places each row's minimum and maximum boxes at x 383 and 426, starting at
    // y 188 in steps of 12.
    suite::addPfcMainsTable(c, {.captionX = 231, .minX = 383, .maxX = 426, .boxWidth = 40, .headerY = 167, .columnsY = 177,
                                .firstRowY = 188, .rowStep = 12, .rmsCaptionWidth = 193},
                            table);

    // Core selection.
    c.push_back({NO_ID, ControlKind::Group, "Сердечник", {487, 3, 186, 287}});
    // The core list is sorted.
    c.push_back({kCore, ControlKind::Combo, "", {494, 14, 172, 120}, Sorted});
    c.push_back({NO_ID, ControlKind::Static, "Материал кольца", {494, 31, 172, 9}});
    c.push_back({kMaterial, ControlKind::Combo, "", {494, 41, 172, 120}});
    c.push_back({NO_ID, ControlKind::Static, "Число колец в пакете", {494, 61, 120, 9}});
    // The ring count is bound to PfcFields::ringCount and accepts digits only.
    c.push_back({kRingCount, ControlKind::Edit, "", {630, 59, 36, 12}, Digits | Center});
    c.push_back({NO_ID, ControlKind::Static, "Внешние размеры кольца:", {494, 78, 172, 9}});
    const struct {
        int id;
        const char* caption;
    } sizes[] = {{kOuterDiameter, "Наружный диаметр, мм"},
                 {kInnerDiameter, "Внутрнний диаметр, мм"},
                 {kHeight, "Высота кольца, мм"}};
    // Three size rows 15 apart from y 90; each caption sits two units below the top of its 12-high
    // edit.
    y = 90;
    for (const auto& s : sizes) {
        c.push_back({NO_ID, ControlKind::Static, s.caption, {500, y + 2, 110, 9}});
        c.push_back({s.id, ControlKind::Edit, "", {614, y, 36, 12}, Right});
        y += 15;
    }
    c.push_back({NO_ID, ControlKind::Static, "Данные сердечника:", {494, 138, 172, 9}});
    const struct {
        int id;
        const char* caption;
        const char* unit;
    } data[] = {{kLe, "Длина средней линии сердечника, le", "мм"},
                {kAe, "Площадь сечения сердечника, Ae", "мм2"},
                {kAn, "Площадь окна сердечника, An", "мм2"},
                {kVe, "Объем сердечника, Ve", "см3"}};
    // Core data rows are 19 apart because their captions are 17 high; each edit sits 2 units lower
    // and each unit label 4 units lower than its caption.
    y = 150;
    for (const auto& d : data) {
        c.push_back({NO_ID, ControlKind::Static, d.caption, {500, y, 110, 17}});
        c.push_back({d.id, ControlKind::Edit, "", {614, y + 2, 36, 12}, Right});
        c.push_back({NO_ID, ControlKind::Static, d.unit, {653, y + 4, 18, 9}});
        y += 19;
    }
    // The add-mode check and the add and remove buttons belong to the core group given as
    // kCoreGroup, which is built from kAddCore and kRemoveCore.
    c.push_back({kAddMode, ControlKind::Check, "Добавление в базу", {494, 230, 172, 10}});
    c.push_back({kAddCore, ControlKind::Button, "Добавить сердечник в базу", {494, 246, 172, 16}});
    c.push_back({kRemoveCore, ControlKind::Button, suite::kRemoveCoreCaption, {494, 266, 172, 16}});
    // A hidden, sorted list of material files, whose number the traits receive as kMaterialFiles.
    c.push_back({kMaterialFiles, ControlKind::List, "", {494, 264, 20, 8}, Sorted | Hidden});

    // Buttons along the bottom.
    c.push_back({kSave, ControlKind::Button, "Сохранить", {231, 283, 58, 16}});
    c.push_back({kLoad, ControlKind::Button, "Загрузить", {293, 283, 58, 16}});
    // The calculate button carries IDOK, the control that refreshAfterLoad focuses, and is the
    // default button.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {355, 283, 58, 16}, DefaultButton});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {417, 283, 58, 16}});
    return t;
}

}  // namespace

// The function-local static is built only on the first call, even when first calls come at the
// same time; every caller then gets the same object.
const DialogTemplate& mainTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace sorbelle
