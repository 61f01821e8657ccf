/*
 * Builds the template of Ostrina's main window once and hands out that one copy. Small helpers
 * append caption-and-control pairs at fixed dialog-unit positions. build lays the window out group
 * by group: the core with its shape buttons, dimensions and results, the primary, the comment box,
 * the five secondary columns, the desired diameters, the diagram caption and the buttons. Control
 * numbers come from ostrina_template.h, and unnumbered captions carry NO_ID.
 */
#include "ostrina_template.h"

namespace ostrina {

using namespace dlg;

namespace {

// A caption with its field at the right-hand edge of the core group.
void coreInput(std::vector<ControlTemplate>& c, int y, const char* label, int editId) {
    // The caption sits 2 units lower than the 11-unit edit so their text lines up. The field ends
    // at 196 + 50 = 246, inside the group's edge at 7 + 250 = 257.
    c.push_back({NO_ID, ControlKind::Static, label, {14, y + 2, 170, 8}});
    c.push_back({editId, ControlKind::Edit, "", {196, y, 50, 11}, Right | AutoHScroll});
}

// A result of the core group: caption, value box and unit.
void coreResult(std::vector<ControlTemplate>& c, int y, const char* label, int valueId, const char* unit) {
    // The caption carries the value box's id as its last field. Caption, box and unit run across
    // 14–184, 186–232 and 234–252.
    c.push_back({NO_ID, ControlKind::Static, label, {14, y + 1, 170, 8}, NoStyle, NO_ID, 0, 100, valueId});
    c.push_back({valueId, ControlKind::Static, "", {186, y, 46, 9}, Right | Border});
    c.push_back({NO_ID, ControlKind::Static, unit, {234, y + 1, 18, 8}});
}

// A row of the primary group.
void primaryRow(std::vector<ControlTemplate>& c, int y, const char* label, int id, bool input) {
    // Only a result row's caption gets the value's id in its last field; an input row passes NO_ID
    // there. Inputs are 11-unit edits at y, while results are 9-unit bordered statics one unit
    // lower.
    c.push_back({NO_ID, ControlKind::Static, label, {268, y + 2, 114, 8}, NoStyle, NO_ID, 0, 100, input ? NO_ID : id});
    if (input)
        c.push_back({id, ControlKind::Edit, "", {383, y, 38, 11}, Right | AutoHScroll});
    else
        c.push_back({id, ControlKind::Static, "", {383, y + 1, 38, 9}, Right | Border});
}

// Column k starts at 382 + 42k, so the fifth spans 550–590, 2 units from its neighbour and inside
// the group's edge at 262 + 331 = 593. The headers and desired-diameter fields reuse these values
// to line up.
constexpr int kColumnX = 382, kColumnW = 40, kColumnStep = 42;

// A row of the secondaries group: caption and one control per column.
void secondaryRow(std::vector<ControlTemplate>& c, int y, const char* label, const std::array<int, 5>& ids,
                  ControlKind kind) {
    c.push_back({NO_ID, ControlKind::Static, label, {268, y + 2, 112, 8}});
    for (int k = 0; k < 5; ++k) {
        // Result boxes are 9 units high and moved down one, and edits are 10. A check box ignores
        // r's size and sits 8 units into its column, 30 wide.
        const Rect r{kColumnX + k * kColumnStep, y, kColumnW, kind == ControlKind::Static ? 9 : 10};
        if (kind == ControlKind::Check)
            c.push_back({ids[k], ControlKind::Check, "Да", {r.x + 8, y, 30, 9}});
        else if (kind == ControlKind::Edit)
            c.push_back({ids[k], ControlKind::Edit, "", r, Right | AutoHScroll});
        else
            c.push_back({ids[k], ControlKind::Static, "", {r.x, y + 1, r.w, r.h}, Right | Border});
    }
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 137;
    t.caption = "Ostrina - Расчет сетевого силового трансформатора (Версия 4.1)";
    t.width = 600;
    t.height = 324;
    t.icon = {'O', {150, 80, 30}};
    t.hasIcon = true;
    t.menu = {{"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Core: shape with its drawing, dimensions, bobbin, insulation, flux and current density.
    c.push_back({NO_ID, ControlKind::Group, "Сердечник", {7, 3, 250, 269}});
    // The radio column starts at x 156, right of kPictureArea (x 30 to 148), where the shape's
    // drawing is painted.
    c.push_back({NO_ID, ControlKind::Static, "Форма сердечника", {156, 12, 96, 8}});
    // GroupStart opens the radio group, and the five buttons follow in the order of kShapeButtons.
    c.push_back({kShapeRing, ControlKind::Radio, "Кольцо  (тор)", {156, 23, 96, 10}, GroupStart});
    c.push_back({kShapePL, ControlKind::Radio, "ПЛ  (ленточный)", {156, 36, 96, 10}});
    c.push_back({kShapeShL, ControlKind::Radio, "ШЛ  (ленточный)", {156, 49, 96, 10}});
    c.push_back({kShapeSh, ControlKind::Radio, "Ш  (пластины)", {156, 62, 96, 10}});
    c.push_back({kShapeG, ControlKind::Radio, "Г (пластины)", {156, 75, 96, 10}});
    const int dimLabels[4] = {kLstLabel, kHstLabel, kLokLabel, kHokLabel};
    const int dimEdits[4] = {kLst, kHst, kLok, kHok};
    const char* dimCaptions[4] = {"Ls, мм", "Hs, мм", "Lok, мм", "Hok, мм"};
    // The four fields sit 60 units apart at x 16, 76, 136 and 196, each caption above its edit.
    // Unlike most captions, these captions carry control numbers.
    for (int i = 0; i < 4; ++i) {
        c.push_back({dimLabels[i], ControlKind::Static, dimCaptions[i], {16 + 60 * i, 95, 50, 8}, Center});
        c.push_back({dimEdits[i], ControlKind::Edit, "", {16 + 60 * i, 104, 50, 11}, Right | AutoHScroll});
    }
    c.push_back({NO_ID, ControlKind::Static, "Ширина и высота каркаса, мм", {14, 120, 114, 8}});
    c.push_back({kHkar, ControlKind::Edit, "", {128, 118, 28, 11}, Right | AutoHScroll});
    c.push_back({kHkarLabel, ControlKind::Static, "Ls+", {158, 120, 34, 8}});
    c.push_back({kHkar1, ControlKind::Edit, "", {192, 118, 28, 11}, Right | AutoHScroll});
    c.push_back({kHkar1Label, ControlKind::Static, "Hs+", {222, 120, 30, 8}});
    c.push_back({kRazmery, ControlKind::Check, "Задать размеры каркаса", {14, 132, 150, 10}});
    coreInput(c, 145, "Длина каркаса под намотку, мм", kLkar);
    coreInput(c, 158, "Толщина межслойной изоляции, мм", kMegsl);
    coreInput(c, 171, "Толщина межобмоточ. изоляции, мм", kMegob);
    coreInput(c, 184, "Амплитуда индукции, не более, Тл", kBm);
    coreInput(c, 197, "Плотность тока, А/мм2", kJ);
    // Result rows step 9 units but the last only 8, so its box at 262 ends at 271, inside the
    // group's bottom at 3 + 269 = 272.
    c.push_back({NO_ID, ControlKind::Static, "Результаты расчета", {14, 209, 150, 8}});
    coreResult(c, 218, "Площадь сечения по стали", kSteelArea, "см2");
    coreResult(c, 227, "Полная заданная мощность", kPower, "Вт");
    coreResult(c, 236, "Габаритная мощность (примерно)", kOverallPower, "Вт");
    coreResult(c, 245, "КПД (без потерь в стали)", kEfficiency, "%");
    coreResult(c, 254, "Витков / Вольт", kTurnsPerVolt, "");
    coreResult(c, 262, "Коэффициент заполнения окна", kFill, "");

    // Primary.
    c.push_back({NO_ID, ControlKind::Group, "Первичная обмотка", {262, 3, 163, 122}});
    // Input rows step 12 units to fit 11-unit edits; the result rows from 51 on step 10.
    primaryRow(c, 13, "Номинальная частота, Гц", kF, true);
    primaryRow(c, 25, "Номинальное напряжение, В", kU1nom, true);
    primaryRow(c, 37, "Максимальное напряжение, В", kU1max, true);
    primaryRow(c, 51, "Ток, А", kI1, false);
    primaryRow(c, 61, "Количество витков", kN1, false);
    primaryRow(c, 71, "Диаметр провода, мм", kWire1, false);
    primaryRow(c, 81, "Примерное число слоев", kLayers1, false);
    primaryRow(c, 91, "Примерная длина провода, м", kLength1, false);
    primaryRow(c, 101, "Холодное сопротивление, Ом", kR1, false);
    primaryRow(c, 111, "Падение напряжения,%", kDrop1, false);

    // Comment and its file.
    c.push_back({NO_ID, ControlKind::Static, "Комментарий", {430, 3, 100, 8}});
    c.push_back({kComment, ControlKind::Edit, "", {430, 12, 163, 96}, Multiline | ReadOnly});
    c.push_back({kSaveComment, ControlKind::Button, "Сохранить в файле", {470, 111, 84, 14}});

    // Secondaries.
    c.push_back({NO_ID, ControlKind::Group, "Вторичные обмотки", {262, 128, 331, 116}});
    // These are the column numbers 1 to 5, centred on the same x positions secondaryRow uses.
    for (int k = 0; k < 5; ++k)
        c.push_back({NO_ID, ControlKind::Static, std::to_string(k + 1).c_str(), {kColumnX + k * kColumnStep, 129, kColumnW, 8},
                     Center});
    secondaryRow(c, 137, "Обмотка со средней точкой", kCentreTap, ControlKind::Check);
    secondaryRow(c, 147, "Номинальное напряжение, В", kU2, ControlKind::Edit);
    secondaryRow(c, 158, "Номинальный ток, А", kI2, ControlKind::Edit);
    secondaryRow(c, 170, "Количество витков", kN2, ControlKind::Static);
    secondaryRow(c, 180, "Диаметр провода, мм", kWire2, ControlKind::Static);
    secondaryRow(c, 190, "Примерное число слоев", kLayers2, ControlKind::Static);
    secondaryRow(c, 200, "Примерная длина провода, м", kLength2, ControlKind::Static);
    secondaryRow(c, 210, "Холодное сопротивление, Ом", kR2, ControlKind::Static);
    secondaryRow(c, 220, "Напряжение х. хода, В", kNoLoad, ControlKind::Static);
    secondaryRow(c, 230, "Напряжение под нагрузкой, В", kLoaded, ControlKind::Static);

    // Desired diameters.
    c.push_back({NO_ID, ControlKind::Static, "Желаемый диаметр проводов  (по меди)", {262, 249, 80, 16}});
    c.push_back({NO_ID, ControlKind::Static, "1.", {343, 250, 8, 8}});
    c.push_back({kD11, ControlKind::Edit, "", {350, 248, 30, 10}, Right | AutoHScroll});
    for (int k = 0; k < 5; ++k)
        c.push_back({kD2[k], ControlKind::Edit, "", {kColumnX + k * kColumnStep, 248, kColumnW, 10}, Right | AutoHScroll});
    c.push_back({kUseD, ControlKind::Check, "Использовать желаемые диаметры", {382, 260, 160, 10}});

    // The window diagram's caption; the strip itself is painted below it.
    c.push_back({NO_ID, ControlKind::Static, "Диаграмма заполнения окна обмотками", {220, 273, 200, 8}});

    // Buttons.
    c.push_back({kLoad, ControlKind::Button, "Загрузить", {300, 303, 60, 15}});
    c.push_back({kSave, ControlKind::Button, "Сохранить", {366, 303, 60, 15}});
    // Calculate carries IDOK and the DefaultButton style; Exit carries IDCANCEL.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {432, 303, 60, 15}, DefaultButton});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {498, 303, 60, 15}});
    return t;
}

}  // namespace

// The function-local static is built by build() on the first call only, and the returned reference
// lasts for the program's life.
const DialogTemplate& mainTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace ostrina
