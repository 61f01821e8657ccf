/*
 * Describes Tamvelo's main window as a dialog template that is built once. Small helpers append
 * captions, edit boxes, bordered right-aligned result boxes and radios, each with a fixed height.
 * build lays these out in three group boxes: inputs, results and four output columns. Control
 * numbers come from the header, so the dialog code binds to the same numbers. mainTemplate returns
 * the single static copy.
 */
#include "tamvelo_template.h"

#include <string>

namespace tamvelo {

using namespace dlg;

namespace {

// Captions are 9 units high; an id is given only where the text is changed at run time, such as
// the inductance unit.
void label(std::vector<ControlTemplate>& c, int x, int y, int w, const char* text, int id = NO_ID,
           std::uint32_t style = NoStyle) {
    c.push_back({id, ControlKind::Static, text, {x, y, w, 9}, style});
}
void edit(std::vector<ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Edit, "", {x, y, w, 12}, Right});
}
void value(std::vector<ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Static, "", {x, y, w, 11}, Right | Border});
}
// first marks the start of a radio group, so the radios that follow it, up to the next group
// start, form one choice.
void radio(std::vector<ControlTemplate>& c, int id, const char* text, int x, int y, int w, bool first = false) {
    c.push_back({id, ControlKind::Radio, text, {x, y, w, 10}, first ? GroupStart : NoStyle});
}
// A result row: caption, value box, unit.
void resultRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id, const char* unit = "",
               int unitId = NO_ID) {
    // Caption and unit sit one unit lower than the 11-unit value box so the texts line up; the
    // fixed columns at 312, 578 and 652 keep the row inside the results group, which spans 306 to
    // 714.
    label(c, 312, y + 1, 262, caption);
    value(c, id, 578, y, 70);
    label(c, 652, y + 1, 56, unit, unitId);
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Tamvelo - Расчет импульсного трансформатора двухтактного преобразователя (Версия 4.11)";
    t.width = 720;
    t.height = 392;
    t.icon = {'T', {40, 110, 60}};
    t.hasIcon = true;
    t.menu = {{"Помощь", kMenuHelp, {}}, {"", 0, {}}, {"О программе... ", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {6, 4, 296, 196}});
    label(c, 12, 16, 60, "Схема:");
    radio(c, kPushPull, "Пуш-пул", 74, 15, 56, true);
    radio(c, kHalfBridge, "Полумостовая", 132, 15, 70);
    radio(c, kBridge, "Мостовая", 210, 15, 56);
    label(c, 12, 30, 60, "Питание:");
    radio(c, kSupplyDc, "Постоянное", 74, 29, 64, true);
    radio(c, kSupplyMains, "Переменное", 144, 29, 64);
    label(c, 12, 45, 132, "Диапазон (мин., ном., макс.), В");
    edit(c, kUmin, 150, 43, 44);
    edit(c, kUnom, 198, 43, 44);
    edit(c, kUmax, 246, 43, 44);
    label(c, 12, 60, 60, "Контроллер:");
    radio(c, kTl494, "TL494 и ему подобные", 74, 59, 200, true);
    radio(c, kIr2153, "IR2153, SG3525 и им подобные", 74, 71, 200);
    label(c, 12, 88, 132, "Частота преобразования");
    edit(c, kFrequency, 150, 86, 44);
    label(c, 198, 88, 30, "кГц");
    label(c, 12, 103, 132, "Стабилизация");
    radio(c, kStabOff, "Нет", 150, 102, 40, true);
    radio(c, kStabOn, "Есть", 198, 102, 40);
    label(c, 12, 117, 132, "Принудительное охлаждение");
    radio(c, kCoolerOff, "Нет", 150, 116, 40, true);
    radio(c, kCoolerOn, "Есть", 198, 116, 40);
    label(c, 12, 132, 136, "Диаметр провода (желаемый), мм");
    edit(c, kPrimaryDiameter, 150, 130, 44);
    label(c, 198, 132, 90, "первичной обмотки");
    c.push_back({kUseDiameters, ControlKind::Check, " Использовать желаемые диаметры", {12, 146, 200, 10}});
    c.push_back({kChooseCore, ControlKind::Button, "Выбор сердечника", {12, 161, 80, 14}});
    c.push_back({kCoreName, ControlKind::Static, "", {98, 162, 196, 11}, Border});
    label(c, 12, 184, 60, "Материал:");
    // A combo's template height includes its dropped list; the hidden sorted list beside it holds
    // the material files.
    c.push_back({kMaterial, ControlKind::Combo, "", {74, 182, 120, 150}, DropList});
    c.push_back({kMaterialFiles, ControlKind::List, "", {200, 182, 20, 10}, Sorted | Hidden});

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {306, 4, 408, 196}});
    // Result rows are 14 units apart, from 15 to 169, which leaves the bottom of the group for the
    // two buttons at 184.
    resultRow(c, 15, "Допустимый диаметр проводов не более", kMaxDiameter, "мм");
    resultRow(c, 29, "Число витков первичной обмотки", kPrimaryTurns);
    resultRow(c, 43, "Индуктивность первичной обмотки", kInductance, "", kInductanceUnit);
    resultRow(c, 57, "Амплитуда индукции", kFlux, "Тл");
    resultRow(c, 71, "Потери в сердечнике", kCoreLoss, "Вт");
    resultRow(c, 85, "Провод первичной обмотки, диаметр мм х число жил", kPrimaryWire);
    resultRow(c, 99, "Ток намагничивания", kMagnetising, "А");
    resultRow(c, 113, "Амплитуда тока первичной обмотки", kPeakCurrent, "А");
    resultRow(c, 127, "Ток потребления (по шине DC)", kInputCurrent, "А");
    resultRow(c, 141, "Выходная мощность", kOutputPower, "Вт");
    resultRow(c, 155, "Коэффициент заполнения окна", kFill);
    resultRow(c, 169, "Габаритная мощность сердечника", kOverallPower, "Вт");
    // Marked as the default button, so Enter also runs the calculation through OnOK.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {540, 184, 80, 14}, DefaultButton});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {626, 184, 80, 14}});

    // Outputs: one column each.
    c.push_back({NO_ID, ControlKind::Group, "Выходы", {6, 204, 708, 182}});
    // Row captions of the output columns; the two empty entries are the rows of the second and
    // third rectifier radios, which carry their own texts and are skipped by the first-character
    // check.
    const char* const rows[] = {"Номинальное напряжение, В",
                                "Номинальная мощность, Вт",
                                "Выпрямитель",
                                "",
                                "",
                                "Диаметр провода (желаемый), мм",
                                "Число витков",
                                "Диаметр мм х число жил",
                                "Напр. мин, В",
                                "Напр. ном, В",
                                "Напр. макс, В",
                                "Индуктивность дросселя, мкГн"};
    // Vertical position of each row: the three rectifier radios are 11 units apart, the other rows
    // 13 or 14.
    const int rowY[] = {226, 240, 254, 265, 276, 290, 304, 317, 330, 343, 356, 369};
    for (int r = 0; r < 12; ++r)
        if (rows[r][0]) label(c, 12, rowY[r] + 2, 130, rows[r]);
    const char* const rectifiers[] = {"Однополярн. со средней точкой", "Двухполярн. со средней точкой", "Мостовое"};
    for (int k = 0; k < 4; ++k) {
        // Columns start at 146 and step by 142 with a width of 136, so output 4 spans 572 to 708,
        // inside the group's right edge at 714.
        const int x = 146 + 142 * k, w = 136;
        label(c, x, 214, w, ("Выход " + std::to_string(k + 1)).c_str(), NO_ID, Center);
        edit(c, kOutputU[k], x, rowY[0], w);
        edit(c, kOutputP[k], x, rowY[1], w);
        // The three radios of output k take the numbers kRectifier[k] to kRectifier[k]+2, and r ==
        // 0 starts a new group, so each output chooses its rectifier on its own.
        for (int r = 0; r < 3; ++r) radio(c, kRectifier[k] + r, rectifiers[r], x, rowY[2 + r], w, r == 0);
        edit(c, kOutputD[k], x, rowY[5], w);
        value(c, kTurns2[k], x, rowY[6], w);
        value(c, kWire2[k], x, rowY[7], w);
        value(c, kVoltsMin[k], x, rowY[8], w);
        value(c, kVoltsNom[k], x, rowY[9], w);
        value(c, kVoltsMax[k], x, rowY[10], w);
        value(c, kChoke[k], x, rowY[11], w);
    }
    return t;
}

}  // namespace

const DialogTemplate& mainTemplate() {
    // The function-local static is built on the first call only, and every later call returns that
    // same object.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace tamvelo
