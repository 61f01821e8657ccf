/*
 * Builds the main window's layout once, as a list of control templates: the inputs on the left,
 * the results in the middle, the powder core group on the right and the buttons along the bottom.
 * Small helpers append labels, fields and value boxes to the template's control list at given
 * coordinates. The result rows are laid out top to bottom by a running y that each row advances.
 * `mainTemplate` builds the layout on its first call and keeps it for every later call.
 */
#include "ulmatra_template.h"

#include "frame/design_buttons.h"
#include "frame/powder_core_group_template.h"

namespace ulmatra {

using namespace dlg;

namespace {

// Columns of the results: caption, the value (at Umin), the value at Umax, the unit.
constexpr int kCaptionX = 236, kCaptionW = 168;
// The value box at Umin spans 406 to 446. The Umax column starts 3 units later, at 449.
constexpr int kValueX = 406, kValueW = 40;
constexpr int kSecondX = 449;
// The pair unit starts at 492, which is 449 + 40 + 3. With a width of 14 it ends at 506, inside
// the results group's right edge at 230 + 280 = 510.
constexpr int kPairUnitX = 492, kPairUnitW = 14;

void label(std::vector<ControlTemplate>& c, int id, const char* text, Rect r, std::uint32_t style = NoStyle) {
    c.push_back({id, ControlKind::Static, text, r, style});
}

// One input row: caption and field.
void inputRow(std::vector<ControlTemplate>& c, int y, const char* caption, int editId, int captionWidth = 160) {
    // The caption sits 2 units lower so its 9-high text lines up with the 12-high field. The
    // default width of 160 ends at 172, before the field at 176. The transistor rows pass 148
    // instead, leaving x 161 to 175 free for their radio buttons.
    label(c, NO_ID, caption, {12, y + 2, captionWidth, 9});
    // Every input field shares x 176 and width 44, so it ends at 220, inside the input group's
    // right edge at 226.
    c.push_back({editId, ControlKind::Edit, "", {176, y, 44, 12}, Right});
}

// Value boxes are bordered, right-aligned static labels that start empty; the dialog writes the
// results into them through their ids.
void valueBox(std::vector<ControlTemplate>& c, int id, int x, int y) {
    label(c, id, "", {x, y, kValueW, 10}, Right | Border);
}

// One result row: caption, value box and unit (a numbered unit label or a fixed text).
void resultRow(std::vector<ControlTemplate>& c, int y, const char* caption, int valueId, int unitId, const char* unit,
               int captionHintOwner = NO_ID) {
    // `hintOwner` lets the caption show the hint of another control; `resultRow` passes it only
    // for the peak flux row.
    ControlTemplate captionLabel{NO_ID, ControlKind::Static, caption, {kCaptionX, y + 1, kCaptionW, 9}};
    captionLabel.hintOwner = captionHintOwner;
    c.push_back(captionLabel);
    valueBox(c, valueId, kValueX, y);
    // A row gets a numbered unit label when the calculation writes the unit itself, such as the
    // inductance unit. Fixed units use `NO_ID` with their text. Single-value rows put the unit at
    // kSecondX + 2, in the Umax column's place.
    label(c, unitId, unit, {kSecondX + 2, y + 1, 40, 9});
}

// One row of the values at both ends of the supply range.
void pairRow(std::vector<ControlTemplate>& c, int y, const char* caption, int atMin, int atMax, const char* unit) {
    label(c, NO_ID, caption, {kCaptionX, y + 1, kCaptionW, 9});
    valueBox(c, atMin, kValueX, y);
    valueBox(c, atMax, kSecondX, y);
    label(c, NO_ID, unit, {kPairUnitX, y + 1, kPairUnitW, 9});
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Ulmatra - Расчет дросселя повышающего / понижающего / инвертирующего преобразователя (Версия 4.1)";
    t.width = 680;
    t.height = 324;
    t.icon = {'U', {120, 70, 150}};
    t.hasIcon = true;
    t.menu = {{"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {6, 4, 220, 286}});
    // `GroupStart` opens the topology radio group. The three buttons follow in the order 0, 1, 2
    // of `Topology`, so the value bound to the boost button picks the topology.
    c.push_back({kTopologyBoost, ControlKind::Radio, "Повышающий (бустер, step-up)", {12, 15, 210, 10}, GroupStart});
    c.push_back({kTopologyBuck, ControlKind::Radio, "Понижающий (чоппер, step-down, buck)", {12, 27, 210, 10}});
    c.push_back({kTopologyInverting, ControlKind::Radio, "Инвертирующий (buck-boost)", {12, 39, 210, 10}});
    // The caption is 18 high so it can take two lines. The supply range puts two fields on one
    // row, Umin at 130 and Umax at 176, instead of using `inputRow`.
    label(c, NO_ID, "Напряжение питания (мин.,  макс.), В", {12, 54, 112, 18});
    c.push_back({kUmin, ControlKind::Edit, "", {130, 56, 44, 12}, Right});
    c.push_back({kUmax, ControlKind::Edit, "", {176, 56, 44, 12}, Right});
    inputRow(c, 76, "Номинальное выходное напряжение, В", kUout);
    inputRow(c, 92, "Номинальный выходной ток, А", kIout);
    inputRow(c, 108, "Размах пульсации тока в дросселе, %", kRipple);
    inputRow(c, 124, "Частота преобразования, кГц", kFrequency);
    inputRow(c, 140, "Коэффициент заполнения импульса, макс.", kDutyLimit);
    // The transistor group counts the bipolar button first (0) and the field-effect one
    // second (1), as the settings key `rds` does; each stands beside the field it opens.
    c.push_back({kTransistorBipolar, ControlKind::Radio, "", {161, 177, 14, 10}, GroupStart});
    c.push_back({kTransistorFet, ControlKind::Radio, "", {161, 161, 14, 10}});
    inputRow(c, 160, "Сопротивление канала Rds(on), Ом", kRds, 148);
    inputRow(c, 176, "Напряжение насыщения Uнас., В", kUsat, 148);
    inputRow(c, 196, "Падение на диоде, В", kDiodeDrop);
    inputRow(c, 212, "Плотность тока, А/мм2", kCurrentDensity);
    inputRow(c, 228, "Пороговое напряжение датчика тока, В", kThreshold);
    inputRow(c, 248, "Диаметр провода, мм", kDiameter);
    c.push_back({kUseDiameter, ControlKind::Check, "Использовать желаемый диаметр провода", {12, 266, 208, 10}});

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {230, 4, 280, 314}});
    struct Row {
        const char* caption;
        int valueId;
        int unitId;
        const char* unit;
    };
    // Each row is 11 units below the one before it, starting at y 15. The 18 rows put the last one
    // at 15 + 17 × 11 = 202 and leave y at 213.
    const Row rows[] = {
        {"Индуктивность дросселя, не менее", kInductanceRequired, kInductanceRequiredUnit, ""},
        {"Индуктивность дросселя", kInductance, kInductanceUnit, ""},
        {"Индуктивность дросселя без тока", kInductanceNoCurrent, kInductanceNoCurrentUnit, ""},
        {"Индуктивность сердечника (AL), нГн/виток^2", kAlFactor, NO_ID, ""},
        {"Эффективная проницаемость", kMuEffective, NO_ID, ""},
        {"Число витков дросселя", kTurns, NO_ID, ""},
        {"Число проводов в обмотке", kStrands, NO_ID, ""},
        {"Диаметр провода дросселя", kWireDiameter, kWireDiameterUnit, ""},
        {"Коэффициент заполнения окна", kFillFactor, NO_ID, ""},
        {"Примерная длина провода", kWireLength, NO_ID, "м"},
        {"Примерное сопротивление провода", kResistance, kResistanceUnit, ""},
        {"Плотность тока, максимальная", kCurrentDensityMax, NO_ID, "А/мм2"},
        {"Максимальная индукция", kBpeak, NO_ID, "Тл"},
        {"Мощность потерь в магнитопроводе", kCoreLoss, NO_ID, "Вт"},
        {"Мощность потерь в обмотке", kCopperLoss, NO_ID, "Вт"},
        {"Полная мощность потерь", kTotalLoss, NO_ID, "Вт"},
        {"Ожидаемая температура перегрева", kTemperatureRise, NO_ID, "°C"},
        {"Сопротивление датчика тока", kSenseResistor, kSenseResistorUnit, ""},
    };
    int y = 15;
    for (const Row& r : rows) {
        // The hint of the peak flux density (its AC amplitude) covers the caption as well.
        resultRow(c, y, r.caption, r.valueId, r.unitId, r.unit, r.valueId == kBpeak ? kBpeak : NO_ID);
        y += 11;
    }
    // The header of the two columns lands at y 217. Its second label runs from kValueX to kSecondX
    // + kValueW, that is 406 to 489, over both value columns.
    y += 4;
    label(c, NO_ID, "Напряжение питания", {kCaptionX, y + 1, kCaptionW, 9});
    label(c, NO_ID, " мин.            макс.", {kValueX, y + 1, kSecondX + kValueW - kValueX, 9});
    // The six pair rows run from y 228 to 283 and leave y at 294.
    y += 11;
    const struct {
        const char* caption;
        int atMin, atMax;
        const char* unit;
    } pairs[] = {
        {"Ток потребления", kInputCurrentMin, kInputCurrentMax, "А"},
        {"Амплитуда тока дросселя (транзистора)", kPeakCurrentMin, kPeakCurrentMax, "А"},
        {"Действующий ток в обмотке", kChokeRmsMin, kChokeRmsMax, "А"},
        {"Действующий ток в транзисторе", kTransistorRmsMin, kTransistorRmsMax, "А"},
        {"Размах пульсации тока в дросселе", kRipplePercentMin, kRipplePercentMax, "%"},
        {"Коэффициент заполнения импульса", kDutyMin, kDutyMax, ""},
    };
    for (const auto& p : pairs) {
        pairRow(c, y, p.caption, p.atMin, p.atMax, p.unit);
        y += 11;
    }
    // The capacitor row lands at 298 and ends at 308, inside the results group's bottom at 4 + 314
    // = 318.
    y += 4;
    resultRow(c, y, "Действующий ток в выходном конденсаторе", kCapacitorRms, NO_ID, "А");

    // Core.
    suite::addPowderCoreGroup(
        c, {.ids = kCoreGroup, .material = kMaterial, .ringCount = kRingCount, .materialFiles = kMaterialFiles,
            .groupX = 514, .groupWidth = 160, .groupHeight = 314, .left = 520, .width = 148, .coreListY = 15, .top = 32,
            .ringCountCaptionWidth = 104, .ringCountEdit = {630, 0, 38, 12}, .captionX = 526, .sizeCaptionWidth = 98,
            .sizeEditX = 630, .sizeEditWidth = 38, .dataCaptionWidth = 92, .dataEditX = 618, .dataEditWidth = 36, .unitX = 656});

    // Buttons.
    suite::addDesignButtons(c, {.saveId = kSave, .loadId = kLoad, .x = 8, .y = 298, .gap = 4, .calculateWidth = 52,
                                .saveLoadWidth = 52, .exitWidth = 50});
    return t;
}

}  // namespace

// The function-local static is built on the first call only. The returned reference stays valid
// for the rest of the program.
const DialogTemplate& mainTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace ulmatra
