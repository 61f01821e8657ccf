/*
 * Builds the main window's dialog template as one list of control templates: an inputs group with
 * a four-column row per output quantity, a results group, the powder core group and the design
 * buttons. Small helpers each append one labelled row to the shared control list, taking their ids
 * as four-element arrays in output order. Result rows are stacked downward by passing each row's
 * returned y into the next, so inserting or resizing a row moves every row below it. The finished
 * template is built once and handed out by reference.
 */
#include "dervola_template.h"

#include "frame/design_buttons.h"
#include "frame/powder_core_group_template.h"

#include <vector>

namespace dervola {

using namespace dlg;

namespace {

// Inputs: a caption on the left and one field per output column.
constexpr int kInLabelX = 12, kInLabelW = 132;
// Columns start 34 apart and are 30 wide, so adjacent fields keep a 4-unit gap; widening
// kInColumnW beyond 34 would make them overlap.
constexpr int kInColumnX[] = {148, 182, 216, 250};
constexpr int kInColumnW = 30;
// Results: the per-output rows have four value boxes, the others one box and a unit.
constexpr int kResLabelX = 298;
// Result columns start 33 apart and are 31 wide, leaving a 2-unit gap between value boxes.
constexpr int kResColumnX[] = {390, 423, 456, 489};
constexpr int kResColumnW = 31;
// The unit label starts 2 units after the value box ends (446 + 46 = 492), and ends at 520, inside
// the results group's right edge at 524.
constexpr int kResValueX = 446, kResValueW = 46, kResUnitX = 494, kResUnitW = 26;

// "Выходы:" and the column headings "1." to "4." above the columns that start at `xs`.
void columnHeadings(std::vector<ControlTemplate>& c, int labelX, int y, const int (&xs)[4], int w) {
    c.push_back({NO_ID, ControlKind::Static, "Выходы:", {labelX, y, 60, 9}});
    const char* const names[] = {"1.", "2.", "3.", "4."};
    // Each heading has its column's x and width and is centred, so it sits over the field below
    // it.
    for (int k = 0; k < 4; ++k) c.push_back({NO_ID, ControlKind::Static, names[k], {xs[k], y, w, 9}, Center});
}

void inputRow(std::vector<ControlTemplate>& c, int y, const char* label, const int (&ids)[4]) {
    c.push_back({NO_ID, ControlKind::Static, label, {kInLabelX, y + 2, kInLabelW, 9}});
    // The caption is lowered by 2 so its 9-high text lines up with the middle of the 12-high edit
    // beside it.
    for (int k = 0; k < 4; ++k) c.push_back({ids[k], ControlKind::Edit, "", {kInColumnX[k], y, kInColumnW, 12}, Right});
}

// A single input: its caption (one or two lines) and a field under the last column.
void singleInput(std::vector<ControlTemplate>& c, int y, const char* label, int labelHeight, int id) {
    // The caption runs from the label edge to 4 units short of the last column: 250 - 12 - 4 = 234
    // wide.
    c.push_back({NO_ID, ControlKind::Static, label, {kInLabelX, y + 2, kInColumnX[3] - kInLabelX - 4, labelHeight}});
    // A caption taller than one line (9) lowers the field by 4, so an 18-high two-line caption has
    // its field level with its middle.
    c.push_back({id, ControlKind::Edit, "", {kInColumnX[3], y + (labelHeight > 9 ? 4 : 0), kInColumnW, 12}, Right});
}

void resultColumns(std::vector<ControlTemplate>& c, int y, const char* label, const int (&ids)[4]) {
    // The caption stops 2 units before the first value column: 390 - 298 - 2 = 90 wide.
    c.push_back({NO_ID, ControlKind::Static, label, {kResLabelX, y + 1, kResColumnX[0] - kResLabelX - 2, 9}});
    for (int k = 0; k < 4; ++k)
        c.push_back({ids[k], ControlKind::Static, "", {kResColumnX[k], y, kResColumnW, 11}, Right | Border});
}

// A result with one value box; a long caption takes two lines. Returns the next row's y.
int resultRow(std::vector<ControlTemplate>& c, int y, const char* label, int valueId, int unitId, const char* unit,
              bool twoLines = false) {
    // A two-line caption is 17 high and moves the box and unit down by 4 to centre them on it; the
    // next row then starts 20 lower instead of 13.
    const int shift = twoLines ? 4 : 0;
    c.push_back({NO_ID, ControlKind::Static, label, {kResLabelX, y + 1, kResValueX - kResLabelX - 2, twoLines ? 17 : 9}});
    c.push_back({valueId, ControlKind::Static, "", {kResValueX, y + shift, kResValueW, 11}, Right | Border});
    c.push_back({unitId, ControlKind::Static, unit, {kResUnitX, y + shift + 1, kResUnitW, 9}});
    return y + (twoLines ? 20 : 13);
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Dervola - Расчет дросселя групповой стабилизации на кольцах из порошковых материалов (Версия 3.1)";
    t.width = 680;
    t.height = 296;
    t.icon = {'D', {150, 80, 30}};
    t.hasIcon = true;
    t.menu = {{"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {6, 4, 280, 262}});
    // Input rows sit 16 apart from y 29, under the headings at y 17.
    columnHeadings(c, kInLabelX, 17, kInColumnX, kInColumnW);
    inputRow(c, 29, "Выходное напряжение, В", kVoltages);
    inputRow(c, 45, "Номинальный выходной ток, А", kCurrents);
    inputRow(c, 61, "Минимальный выходной ток, А", kMinCurrents);
    inputRow(c, 77, "Прямое падение на диодах, В", kDiodes);
    c.push_back({NO_ID, ControlKind::Static, "Двухполярный выход (две обмотки)", {kInLabelX, 97, kInLabelW, 9}});
    for (int k = 0; k < 4; ++k)
        c.push_back({kBipolars[k], ControlKind::Check, "", {kInColumnX[k] + kInColumnW / 2 - 4, 96, 10, 10}});
    inputRow(c, 114, "Диаметр провода, желаемый, мм", kDiameters);
    c.push_back({kUseDiameters, ControlKind::Check, "Использовать желаемые диаметры проводов", {kInLabelX, 132, 240, 10}});
    singleInput(c, 152, "Амплитуда импульса на вторичной обмотке трансформатора первого выхода, В", 18, kUimp);
    singleInput(c, 180, "Частота, кГц", 9, kFrequency);
    singleInput(c, 198, "Плотность тока, А/мм2", 9, kCurrentDensity);

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {292, 4, 232, 286}});
    int y = resultRow(c, 16, "Индуктивность основной обмотки", kInductanceRated, kInductanceRatedUnit, "");
    y = resultRow(c, y, "Индуктивность основной обмотки без тока", kInductanceNoCurrent, kInductanceNoCurrentUnit, "",
                  true);
    y = resultRow(c, y, "Индуктивность сердечника, нГн/виток^2", kAlRated, NO_ID, "", true);
    y = resultRow(c, y, "Эффективная магнитная проницаемость", kMuEffective, NO_ID, "", true);
    // The headings go 4 below the last single-value row, and the three per-output rows follow 16
    // below that, 13 apart.
    columnHeadings(c, kResLabelX, y + 4, kResColumnX, kResColumnW);
    y += 16;
    resultColumns(c, y, "Число витков", kTurns);
    resultColumns(c, y + 13, "Диаметр провода", kWires);
    resultColumns(c, y + 26, "Число жил в обмотке", kStrands);
    // The 45 covers the three per-output rows (26 to the last) plus the space before the next
    // block.
    y += 45;
    const struct {
        const char* label;
        int id;
        const char* unit;
        bool twoLines;
    } rows[] = {
        {"Коэффициент заполнения окна", kFillFactor, "", false},
        {"Максимальная индукция", kBpeak, "Тл", false},
        {"Амплитуда тока основной обмотки", kPeakCurrent, "А", false},
        {"Размах пульсации тока основной обмотки", kRipple, "А", true},
        {"Мощность потерь в магнитопроводе", kCoreLoss, "Вт", false},
        {"Мощность потерь в обмотках", kCopperLoss, "Вт", false},
        {"Полная мощность потерь", kTotalLoss, "Вт", false},
        {"Ожидаемое превышение температуры", kTemperatureRise, "град.", false},
    };
    // Each row starts where the previous one said the next should, so a two-line row pushes all
    // later rows down by 7.
    for (const auto& r : rows) y = resultRow(c, y, r.label, r.id, NO_ID, r.unit, r.twoLines);

    // Core.
    suite::addPowderCoreGroup(
        c, {.ids = kCoreGroup, .material = kMaterial, .ringCount = kRingCount, .materialFiles = kMaterialFiles,
            .groupX = 528, .groupWidth = 146, .groupHeight = 286, .left = 534, .width = 134, .coreListY = 16, .top = 34,
            .ringCountCaptionWidth = 90, .ringCountEdit = {632, 0, 28, 12}, .captionX = 538, .sizeCaptionWidth = 90,
            .sizeEditX = 632, .sizeEditWidth = 28, .dataCaptionWidth = 84, .dataEditX = 624, .dataEditWidth = 28, .unitX = 654,
            .innerDiameterCaption = "Внутрнний диамтр, мм"});

    // Buttons.
    suite::addDesignButtons(c, {.saveId = kSave, .loadId = kLoad, .x = 12, .y = 272, .gap = 6, .calculateWidth = 52,
                                .saveLoadWidth = 52, .exitWidth = 52});
    return t;
}

}  // namespace

const DialogTemplate& mainTemplate() {
    // The function-local static is built on the first call only; every later call returns the same
    // object.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace dervola
