/*
 * Describes the main window as a dialog template: inputs on the left, results in the middle, the
 * core group on the right and the design buttons beneath. inputRow and resultRow place one row's
 * caption, field and unit at fixed columns, so only the row's y changes from row to row. build
 * assembles the whole control list, and mainTemplate builds it once into a function-local static
 * that every caller shares.
 */
#include "halvorn_template.h"

#include "frame/design_buttons.h"
#include "frame/powder_core_group_template.h"

namespace halvorn {

using namespace dlg;

namespace {

// One input row: caption, field and unit.
void inputRow(std::vector<ControlTemplate>& c, int y, int labelId, const char* label, int editId, const char* unit) {
    // The caption sits 2 units below the field's top, so its text lines up with the 12-unit-high
    // edit box.
    c.push_back({labelId, ControlKind::Static, label, {14, y + 2, 150, 9}});
    // Edits are right-aligned and span x 166 to 208; the unit starts just after that, at 211.
    c.push_back({editId, ControlKind::Edit, "", {166, y, 42, 12}, Right});
    c.push_back({NO_ID, ControlKind::Static, unit, {211, y + 2, 26, 9}});
}

// One result row: caption, value box and unit (a numbered unit label or a fixed text).
void resultRow(std::vector<ControlTemplate>& c, int y, int captionId, const char* caption, int valueId, int unitId,
               const char* unit) {
    // Result captions start at x 250, inside the results group that begins at 246.
    c.push_back({captionId, ControlKind::Static, caption, {250, y + 1, 160, 9}});
    // The bordered value box spans x 412 to 458; the unit starts at 461.
    c.push_back({valueId, ControlKind::Static, "", {412, y, 46, 11}, Right | Border});
    // unitId is either a numbered label that the calculation fills, such as an inductance unit, or
    // NO_ID with the fixed text given.
    c.push_back({unitId, ControlKind::Static, unit, {461, y + 1, 28, 9}});
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Halvorn - Программа расчета дросселя на кольцах из порошковых материалов (Версия 6.1)";
    t.width = 680;
    t.height = 296;
    t.icon = {'H', {40, 110, 60}};
    t.hasIcon = true;
    t.menu = {{"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {6, 4, 236, 262}});
    // GroupStart opens the radio group, so picking one use clears the other. kUseOther joins that
    // group because it follows without the flag.
    c.push_back({kUseOutputChoke, ControlKind::Radio, "Выходной дроссель", {14, 17, 100, 10}, GroupStart});
    c.push_back({kUseOther, ControlKind::Radio, "Другого применения", {120, 17, 110, 10}});
    // Input rows are 18 units apart. Logical groups are separated by a wider step, for example 84
    // to 106.
    inputRow(c, 34, NO_ID, "Индуктивность  дросселя", kInductance, "мкГн");
    inputRow(c, 52, NO_ID, "Номинальный выходной ток", kRatedCurrent, "А");
    // This check sits between the two current rows; showCurrentMode uses it to enable either the
    // minimum-current field or the inductance field.
    c.push_back({kUseMinCurrent, ControlKind::Check, "Использовать минимальный выходной ток", {14, 70, 220, 10}});
    inputRow(c, 84, NO_ID, "Минимальный выходной ток", kMinCurrent, "А");
    // These two captions are numbered because showUseLabels rewrites them when the use changes.
    inputRow(c, 106, kUonLabel, "Амплитуда импульса перед дросселем", kUon, "В");
    inputRow(c, 124, kUoffLabel, "Постоянное напряжение после дросселя", kUoff, "В");
    inputRow(c, 146, NO_ID, "Частота", kFrequency, "кГц");
    inputRow(c, 164, NO_ID, "Плотность тока", kCurrentDensity, "А/мм2");
    inputRow(c, 186, NO_ID, "Диаметр провода", kDiameter, "мм");
    c.push_back({kUseDiameter, ControlKind::Check, "Использовать желаемый диаметр провода", {14, 204, 220, 10}});

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {246, 4, 246, 286}});
    // One result row's controls; a NO_ID caption or unit is a plain static text that is never
    // addressed.
    struct Row {
        int captionId;
        const char* caption;
        int valueId;
        int unitId;
        const char* unit;
    };
    // The design-inductance row is the only one with a numbered caption and an empty caption text;
    // its label, like the numbered units, comes from the calculation.
    const Row rows[] = {
        {NO_ID, "Индуктивность дросселя", kInductanceRated, kInductanceRatedUnit, ""},
        {NO_ID, "Индуктивность дросселя без тока", kInductanceNoCurrent, kInductanceNoCurrentUnit, ""},
        {kInductanceDesignLabel, "", kInductanceDesign, kInductanceDesignUnit, ""},
        {NO_ID, "Индуктивность сердечника, нГн/виток^2", kAlRated, NO_ID, ""},
        {NO_ID, "Эффективная магнитная проницаемость", kMuEffective, NO_ID, ""},
        {NO_ID, "Максимальная индукция", kBpeak, NO_ID, "Тл"},
        {NO_ID, "Амплитуда переменной состав. индукции", kBac, NO_ID, "Тл"},
        {NO_ID, "Число витков дросселя", kTurns, NO_ID, ""},
        {NO_ID, "Диаметр провода дросселя", kWireDiameter, NO_ID, "мм"},
        {NO_ID, "Число проводов в обмотке", kStrands, NO_ID, ""},
        {NO_ID, "Число слоев в обмотке", kLayers, NO_ID, ""},
        {NO_ID, "Коэффициент заполнения окна", kFillFactor, NO_ID, ""},
        {NO_ID, "Плотность тока, максимальная", kCurrentDensityMax, NO_ID, "А/мм2"},
        {NO_ID, "Примерная длина обмотки", kWindingLength, NO_ID, "м"},
        {NO_ID, "Примерное сопротивление обмотки", kResistance, kResistanceUnit, ""},
        {NO_ID, "Мощность потерь в магнитопроводе", kCoreLoss, NO_ID, "Вт"},
        {NO_ID, "Мощность потерь в обмотке", kCopperLoss, NO_ID, "Вт"},
        {NO_ID, "Полная мощность потерь", kTotalLoss, NO_ID, "Вт"},
        {NO_ID, "Ожидаемое превышение температуры", kTemperatureRise, NO_ID, "°C"},
        {NO_ID, "Амплитуда тока дросселя", kPeakCurrent, NO_ID, "А"},
        {NO_ID, "Размах пульсации тока в дросселе", kRipple, NO_ID, "А"},
    };
    // The rows are 13 units apart from y 16, so the 21st row sits at 16 + 20·13 = 276 and its
    // 11-unit box ends at 287, inside the group's bottom at 4 + 286 = 290.
    int y = 16;
    for (const Row& r : rows) {
        resultRow(c, y, r.captionId, r.caption, r.valueId, r.unitId, r.unit);
        y += 13;
    }

    // Core.
    suite::addPowderCoreGroup(
        c, {.ids = kCoreGroup, .material = kMaterial, .ringCount = kRingCount, .materialFiles = kMaterialFiles,
            .groupX = 496, .groupWidth = 178, .groupHeight = 286, .left = 504, .width = 162, .coreListY = 16, .top = 34,
            .ringCountCaptionWidth = 110, .ringCountEdit = {630, 0, 36, 12}, .captionX = 510, .sizeCaptionWidth = 104,
            .sizeEditX = 616, .sizeEditWidth = 36, .dataCaptionWidth = 104, .dataEditX = 616, .dataEditWidth = 36, .unitX = 655});

    // Buttons.
    suite::addDesignButtons(c, {.saveId = kSave, .loadId = kLoad, .x = 12, .y = 272, .gap = 6, .calculateWidth = 52,
                                .saveLoadWidth = 52, .exitWidth = 52});
    // Returned by value; mainTemplate keeps this one copy.
    return t;
}

}  // namespace

// Built on the first call and kept for the program's life; CHalvornDlg's constructor takes it by
// reference.
const DialogTemplate& mainTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace halvorn
