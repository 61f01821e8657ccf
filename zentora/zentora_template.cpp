/*
 * Builds the main window's dialog template once and hands out that single copy. Small helpers
 * append `ControlTemplate` entries with fixed heights and styles. `build()` lays them out group by
 * group: inputs, buttons, the outputs table, the transformer results and the group "Оптимизация".
 * Positions are in dialog units. Several tables pair captions with control numbers taken from
 * `kOutputs` through pointers to members, so each output column gets its own numbers.
 */
#include "zentora_template.h"

#include <string>

namespace zentora {

using namespace dlg;

namespace {

// A caption 9 units high; it is NO_ID unless the program must address it later.
void label(std::vector<ControlTemplate>& c, int x, int y, int w, const char* text, int id = NO_ID,
           std::uint32_t style = NoStyle) {
    c.push_back({id, ControlKind::Static, text, {x, y, w, 9}, style});
}
// An entry field 12 units high, right-aligned unless another style is given.
void edit(std::vector<ControlTemplate>& c, int id, int x, int y, int w, std::uint32_t style = Right) {
    c.push_back({id, ControlKind::Edit, "", {x, y, w, 12}, style});
}
// A bordered, right-aligned static cell 11 units high that the program fills with a result; the
// user cannot type into it.
void value(std::vector<ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Static, "", {x, y, w, 11}, Right | Border});
}
// `first` sets GroupStart on the radio that opens a group. Radios after it without the mark belong
// to the same group, until the next GroupStart.
void radio(std::vector<ControlTemplate>& c, int id, int x, int y, int w, const char* text, bool first = false) {
    c.push_back({id, ControlKind::Radio, text, {x, y, w, 10}, first ? GroupStart : NoStyle});
}
// The program writes every buddy's text itself: a count steps from what its field holds.
void spin(std::vector<ControlTemplate>& c, int id, int buddy, int x, int y, bool showsNumber) {
    // Always 10 units wide, placed by the callers just right of its buddy field. Number spins run
    // 1 to 10000 and the others 0 to 100.
    ControlTemplate s{id, ControlKind::Spin, "", {x, y, 10, 12}};
    s.buddy = buddy;
    s.spinMin = showsNumber ? 1 : 0;
    s.spinMax = showsNumber ? 10000 : 100;
    c.push_back(s);
}
// An input row of the left group: caption, field.
void inputRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id) {
    // The caption sits 2 units lower than the 12-high field so their text lines up. Every such
    // field sits at x 184, 46 wide.
    label(c, 12, y + 2, 170, caption);
    edit(c, id, 184, y, 46);
}

// Columns of the outputs' table and of the group "Оптимизация".
constexpr int kOutputX[3] = {374, 432, 490};
// Output columns start 58 apart and are 54 wide, leaving a 4-unit gap between them.
constexpr int kOutputW = 54;
// Columns 66 apart hold a 46-wide field plus a 10-wide spin, with room to spare.
constexpr int kOptimiseX[4] = {374, 440, 506, 572};

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 101;
    t.caption = "Zentora - Расчет импульсных трансформаторов на ферритовых кольцах (Версия 5.1)";
    t.width = 810;
    t.height = 400;
    t.icon = {'Z', {170, 70, 40}};
    t.hasIcon = true;
    t.menu = {{"Показать схемы преобразования и выпрямления", kMenuPictures, {}},
              {"Помощь", kMenuHelp, {}},
              {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // ---- Inputs ------------------------------------------------------------------------------
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {6, 4, 232, 338}});
    label(c, 12, 17, 104, "Питание (мин., ном., макс.), В");
    // On screen the order is min, nom, max, while the numbers run Umin 1000, Umax 1001, Unom 1002.
    // Position and number are not in step.
    edit(c, kUmin, 118, 15, 36);
    edit(c, kUnom, 156, 15, 36);
    edit(c, kUmax, 194, 15, 36);
    radio(c, kSupplyDc, 108, 30, 60, "Постоянное", true);
    radio(c, kSupplyMains, 170, 30, 60, "Сетевое");
    inputRow(c, 43, "Частота преобразования, кГц", kFrequency);
    inputRow(c, 57, "Рабочее время (duty cycle)", kDuty);
    inputRow(c, 71, "Мертвое время (dead time), мксек", kDeadTime);
    radio(c, kTL494Radio, 12, 86, 100, "TL494...", true);
    radio(c, kSG3525Radio, 118, 86, 100, "SG3525...");
    inputRow(c, 99, "Сопротивление канала Rds(on), Ом", kRds);
    inputRow(c, 113, "Напряжение насыщения Uнас., В", kUsat);
    // In the group's order Uнас. is 0 and Rds(on) 1, as the key `rds` counts them.
    radio(c, kSaturationRadio, 12, 128, 60, "Uнас.", true);
    radio(c, kRdsRadio, 80, 128, 60, "Rds(on)");
    inputRow(c, 141, "Коэффициент заполнения окна", kFill);
    inputRow(c, 155, "Плотность тока, А/мм2", kCurrentDensity);
    inputRow(c, 169, "Макс. температура окружающей среды", kAmbient);
    inputRow(c, 183, "Температура трансформатора, не более", kTmax);
    inputRow(c, 197, "Количество магнитопроводов  в пакете", kStack);
    label(c, 12, 213, 92, "Стабилизация выходов:");
    radio(c, kStabNo, 108, 212, 40, "Нет", true);
    radio(c, kStabYes, 150, 212, 40, "Есть");
    c.push_back({kFeedbackLock, ControlKind::Check, "Запрещена работа без обратной связи", {12, 226, 218, 10}});
    label(c, 12, 240, 218, "Схема преобразования:");
    radio(c, kPushPullRadio, 12, 251, 56, "Пуш-пул", true);
    radio(c, kHalfBridgeRadio, 72, 251, 74, "Полумостовая");
    radio(c, kBridgeRadio, 150, 251, 60, "Мостовая");
    label(c, 12, 266, 218, "Сердечник:");
    c.push_back({kCore, ControlKind::Combo, "", {12, 276, 218, 150}, DropList});
    // Unlike the plain captions, this one has a number and a border, so the program can rewrite
    // its text.
    label(c, 12, 292, 218, "Сечение: ", kCoreLabel, Border);
    label(c, 12, 308, 50, "Материал:");
    c.push_back({kMaterial, ControlKind::Combo, "", {64, 306, 166, 150}, DropList});
    // Hidden and sorted, 20 by 10 units, tucked under the material combo; it is never shown to the
    // user.
    c.push_back({kMaterialFiles, ControlKind::List, "", {200, 306, 20, 10}, Sorted | Hidden});
    label(c, 12, 325, 170, "Диаметр провода по скин-эффекту, не более");
    value(c, kSkinDiameter, 184, 323, 46);

    // ---- Buttons -----------------------------------------------------------------------------
    c.push_back({kAutomatic, ControlKind::Button, "Автоматический расчет", {6, 350, 114, 16}});
    // Only this button carries DefaultButton.
    c.push_back({kOptimise, ControlKind::Button, "Старт оптимизации", {124, 350, 114, 16}, DefaultButton});
    c.push_back({kSave, ControlKind::Button, "Сохранить", {6, 372, 74, 16}});
    c.push_back({kLoad, ControlKind::Button, "Загрузить", {84, 372, 74, 16}});
    c.push_back({kExit, ControlKind::Button, "Выход", {162, 372, 76, 16}});

    // ---- Outputs: inputs and results in one table ------------------------------------------
    c.push_back({NO_ID, ControlKind::Group, "Выходы (вторичные обмотки)", {244, 4, 306, 310}});
    // Headers "Выход 1" to "Выход 3" sit above the same x positions as the columns below them.
    for (int k = 0; k < 3; ++k)
        label(c, kOutputX[k], 14, kOutputW, ("Выход " + std::to_string(k + 1)).c_str(), NO_ID, Center);
    // Each row names one member of `OutputControls`, so one caption serves all three outputs.
    const struct {
        const char* caption;
        int OutputControls::*field;
    } inputs[] = {{"Номинальное напряжение, В", &OutputControls::U},
                  {"Номинальный ток, А", &OutputControls::I},
                  {"Минимальный ток, А", &OutputControls::Imin},
                  {"Падение на диодах, В", &OutputControls::Ud}};
    int y = 25;
    for (const auto& row : inputs) {
        label(c, 250, y + 2, 122, row.caption);
        // `kOutputs[k].*row.field` picks that output's number. For example, the row "Номинальный
        // ток" with k = 1 gives 1017.
        for (int k = 0; k < 3; ++k) edit(c, kOutputs[k].*row.field, kOutputX[k], y, kOutputW);
        y += 14;
    }
    const char* const rectifiers[] = {"Однополярн. со средней точкой", "Двухполярн. со средней точкой", "Мостовое"};
    // Caption rows at y 82, 93 and 104 line up with the radios placed at 81 + 11·r.
    for (int r = 0; r < 3; ++r) label(c, 250, 82 + 11 * r, 122, rectifiers[r]);
    // Each output's three radios are one group, listed together.
    for (int k = 0; k < 3; ++k)
        for (int r = 0; r < 3; ++r)
            radio(c, kOutputs[k].rectifier + r, kOutputX[k] + kOutputW / 2 - 5, 81 + 11 * r, 10, "", r == 0);
    const struct {
        const char* caption;
        int OutputControls::*field;
    } results[] = {{"Число витков", &OutputControls::turns},
                   {"Диаметр провода, мм", &OutputControls::wire},
                   {"Число жил", &OutputControls::strandsOut},
                   {"Минимальное напр., В", &OutputControls::Umin},
                   {"Номинальное напр., В", &OutputControls::Unom},
                   {"Максимальное напр., В", &OutputControls::Umax},
                   {"Минимальная ампл., В", &OutputControls::ampMin},
                   {"Номинальная ампл., В", &OutputControls::ampNom},
                   {"Максимальная ампл., В", &OutputControls::ampMax},
                   {"Отношение Rskin/Rdc", &OutputControls::skin},
                   {"Плотность тока, А/мм2", &OutputControls::J},
                   {"Индукт. дросселя, мкГн", &OutputControls::L},
                   {"Число слоев", &OutputControls::layers},
                   {"Длина провода, м", &OutputControls::length},
                   {"Сопротивление, мОм", &OutputControls::resistance},
                   {"Мощность потерь, Вт", &OutputControls::loss}};
    // Starts below the last rectifier caption, which ends at 113. The 16 rows step 12, so the last
    // begins at 297 and ends at 308, inside the group's bottom edge at 314.
    y = 117;
    for (const auto& row : results) {
        label(c, 250, y + 1, 122, row.caption);
        for (int k = 0; k < 3; ++k) value(c, kOutputs[k].*row.field, kOutputX[k], y, kOutputW);
        y += 12;
    }

    // ---- Results of the transformer ----------------------------------------------------------
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {556, 4, 248, 310}});
    // `unitId` is set only for the inductance unit. It is the only unit cell with a number, so the
    // program can change it; the others keep their fixed text.
    const struct {
        const char* caption;
        int id;
        const char* unit;
        int unitId;
    } rows[] = {{"Первичная обмотка, витков", kPrimaryTurns, "", NO_ID},
                {"Индуктивность первичной обмотки", kInductance, "", kInductanceUnit},
                {"Диаметр провода", kPrimaryWire, "мм", NO_ID},
                {"Число жил", kPrimaryStrandsOut, "", NO_ID},
                {"Отношение Rskin/Rdc", kPrimarySkin, "", NO_ID},
                {"Плотность тока", kPrimaryJ, "А/мм2", NO_ID},
                {"Число слоев", kPrimaryLayers, "", NO_ID},
                {"Длина провода", kPrimaryLength, "м", NO_ID},
                {"Сопротивление", kPrimaryResistance, "мОм", NO_ID},
                {"Мощность потерь в первичной обмотке", kPrimaryLoss, "Вт", NO_ID},
                {"Амплитуда индукции", kFlux, "Тл", NO_ID},
                {"Мощность потерь в сердечнике", kCoreLoss, "Вт", NO_ID},
                {"Мощность потерь в обмотках", kCopperLoss, "Вт", NO_ID},
                {"Мощность потерь в трансформаторе", kTotalLoss, "Вт", NO_ID},
                {"Коэффициент заполнения окна", kFillOut, "", NO_ID},
                {"Ожидаемое превышение температуры", kRise, "°C", NO_ID},
                {"Ожидаемая температура трансформатора", kTemperature, "°C", NO_ID},
                {"Выходная мощность", kPout, "Вт", NO_ID},
                {"Ток намагничивания", kImag, "А", NO_ID},
                {"Амплитуда тока первичной обмотки", kIpk, "А", NO_ID},
                {"Потребляемый ток", kIin, "А", NO_ID},
                {"Потери в транзисторах", kPtr, "Вт", NO_ID},
                {"Потери в диодах", kPd, "Вт", NO_ID},
                {"Суммарные потери", kPall, "Вт", NO_ID},
                {"КПД", kEfficiency, "%", NO_ID},
                {"Габаритная мощность трансформатора", kOverallPower, "Вт", NO_ID}};
    // 26 rows stepping 11 put the last at 290, ending at 301 within the group.
    y = 15;
    for (const auto& row : rows) {
        label(c, 562, y + 1, 146, row.caption);
        value(c, row.id, 710, y, 44);
        // Unit captions span x 757 to 775, just left of `kMarkX` (777), where the red marks go.
        label(c, 757, y + 1, 18, row.unit, row.unitId);
        y += 11;
    }

    // ---- The group "Оптимизация" ---------------------------------------------------------------
    c.push_back({NO_ID, ControlKind::Group, "Оптимизация", {244, 318, 560, 76}});
    label(c, 250, 331, 122, "Число витков в первичной обмотке");
    edit(c, kTurnsField, 374, 329, 44);
    // A number spin, so primary turns step between 1 and 10000.
    spin(c, kTurnsSpin, kTurnsField, 418, 329, true);
    label(c, 446, 331, 104, "Последовательность намотки:");
    // An empty drop list; the template gives it no items.
    c.push_back({kOrder, ControlKind::Combo, "", {552, 329, 246, 80}, DropList});
    const char* const heads[] = {"Первичная", "Выход 1", "Выход 2", "Выход 3"};
    for (int i = 0; i < 4; ++i) label(c, kOptimiseX[i], 346, 56, heads[i], NO_ID, Center);
    label(c, 250, 358, 122, "Диаметр провода, мм");
    label(c, 250, 374, 122, "Число жил");
    // These four parallel arrays are indexed by column: 0 is the primary and 1 to 3 are the
    // outputs, matching `heads` and `kOptimiseX`.
    const int diameters[4] = {kPrimaryDiameter, kOutputs[0].diameter, kOutputs[1].diameter, kOutputs[2].diameter};
    const int diameterSpins[4] = {kPrimaryDiameterSpin, kOutputs[0].diameterSpin, kOutputs[1].diameterSpin,
                                  kOutputs[2].diameterSpin};
    const int strands[4] = {kPrimaryStrands, kOutputs[0].strands, kOutputs[1].strands, kOutputs[2].strands};
    const int strandSpins[4] = {kPrimaryStrandsSpin, kOutputs[0].strandsSpin, kOutputs[1].strandsSpin,
                                kOutputs[2].strandsSpin};
    for (int i = 0; i < 4; ++i) {
        edit(c, diameters[i], kOptimiseX[i], 356, 46);
        // Diameter spins use the 0 to 100 range and strand spins the 1 to 10000 one.
        spin(c, diameterSpins[i], diameters[i], kOptimiseX[i] + 46, 356, false);
        edit(c, strands[i], kOptimiseX[i], 372, 46);
        spin(c, strandSpins[i], strands[i], kOptimiseX[i] + 46, 372, true);
    }
    return t;
}

}  // namespace

const DialogTemplate& mainTemplate() {
    // A function-local static, so `build()` runs only on the first call. Later calls return a
    // reference to that same object.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace zentora
