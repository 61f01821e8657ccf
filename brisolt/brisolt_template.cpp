#include "brisolt_template.h"

#include <string>

#include "frame/powder_core_group_template.h"

namespace brisolt {

using namespace dlg;

namespace {

void label(std::vector<ControlTemplate>& c, int x, int y, int w, const char* text, int id = NO_ID,
           std::uint32_t style = NoStyle) {
    c.push_back({id, ControlKind::Static, text, {x, y, w, 9}, style});
}
void edit(std::vector<ControlTemplate>& c, int id, int x, int y, int w, std::uint32_t style = Right) {
    c.push_back({id, ControlKind::Edit, "", {x, y, w, 12}, style});
}
void value(std::vector<ControlTemplate>& c, int id, int x, int y, int w) {
    c.push_back({id, ControlKind::Static, "", {x, y, w, 11}, Right | Border});
}
// An input row: caption and field.
void inputRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id) {
    label(c, 12, y + 2, 160, caption);
    edit(c, id, 182, y, 38);
}
// A result row: caption, value box, unit (fixed text or a numbered label).
void resultRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id, const char* unit = "",
               int unitId = NO_ID) {
    label(c, 238, y + 1, 166, caption);
    value(c, id, 406, y, 46);
    label(c, 455, y + 1, 42, unit, unitId);
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Brisolt - Программа расчета трансформатора ОХП на кольцах из порошковых материалов (Версия 5.1)";
    t.width = 720;
    t.height = 330;
    t.icon = {'B', {40, 110, 150}};
    t.hasIcon = true;
    t.menu = {{"Расчеты RCD клампера", kMenuClamp, {}}, {"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Входные данные", {6, 4, 222, 200}});
    label(c, 12, 17, 90, "Питание (мин., ном., макс.), В");
    edit(c, kUmin, 104, 15, 36);
    edit(c, kUnom, 143, 15, 36);
    edit(c, kUmax, 182, 15, 38);
    c.push_back({kSupplyDc, ControlKind::Radio, "DC", {104, 30, 34, 10}, GroupStart});
    c.push_back({kSupplyAc, ControlKind::Radio, "AC", {143, 30, 34, 10}});
    inputRow(c, 42, "Частота преобразования, кГц", kFrequency);
    label(c, 12, 58, 134, "Отраженное напряжение, не более, В");
    edit(c, kReflected, 182, 56, 38);
    c.push_back({kAuto, ControlKind::Check, "Авто", {148, 58, 32, 10}});
    inputRow(c, 70, "Макс. допуст. напряжение на ключе, В", kSwitchVoltage);
    // In the group's order Uнас. is 0 and Rds(on) 1, as the settings key `rds` counts them.
    c.push_back({kSwitchSat, ControlKind::Radio, "Uнас.", {80, 85, 50, 10}, GroupStart});
    c.push_back({kSwitchRds, ControlKind::Radio, "Rds(on)", {12, 85, 60, 10}});
    inputRow(c, 97, "Сопротивление канала Rds(on), Ом", kRds);
    inputRow(c, 111, "Напряжение насыщения Uнас., В", kUsat);
    inputRow(c, 125, "Плотность тока, А/мм2", kCurrentDensity);
    inputRow(c, 139, "Неразрывность тока, %", kContinuity);
    inputRow(c, 153, "Пороговое напряжение датчика тока, В", kThreshold);
    inputRow(c, 167, "Диаметр провода первичной обмотки", kPrimaryDiameter);
    c.push_back({kUseDiameters, ControlKind::Check, "Использовать диаметры проводов", {12, 184, 200, 10}});

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {232, 4, 268, 228}});
    resultRow(c, 15, "Индуктивность сердечника (AL), нГн/виток^2", kAlResult);
    resultRow(c, 27, "Эффективная проницаемость", kMuEffective);
    resultRow(c, 39, "Амплитуда индукции", kBpeak, "Тл");
    resultRow(c, 51, "Мощность потерь в магнитопроводе", kCoreLoss, "Вт");
    resultRow(c, 63, "Коэффициент заполнения окна", kFill);
    resultRow(c, 75, "Индуктивность первичной обмотки", kInductance, "", kInductanceUnit);
    label(c, 238, 89, 80, "Первичная обмотка");
    value(c, kPrimaryTurns, 320, 88, 30);
    label(c, 353, 89, 144, "", kPrimaryWire);
    resultRow(c, 101, "Плотность тока", kPrimaryJ, "А/мм2");
    resultRow(c, 113, "Отраженное напряжение", kReflectedOut, "В");
    resultRow(c, 125, "Выброс напряжения на ключе от Ls не более", kSpike, "В");
    resultRow(c, 137, "Амплитуда тока транзистора", kPeakCurrent, "А");
    resultRow(c, 149, "Сопротивление датчика тока", kSense, "Ом");
    resultRow(c, 161, "Емкость конденсатора выпрямителя (минимум)", kCapacitor, "мкФ");
    const char* const columns[] = {"мин.", "ном.", "макс."};
    for (int p = 0; p < 3; ++p) label(c, 378 + 40 * p, 176, 38, columns[p], NO_ID, Center);
    const struct {
        const char* caption;
        int first;
    } pointRows[] = {{"Ток потребления, A", kInputCurrent},
                     {"Коэффициент заполнения импульса", kDuty},
                     {"Неразрывность тока, %", kContinuityOut}};
    int y = 187;
    for (const auto& row : pointRows) {
        label(c, 238, y + 1, 138, row.caption);
        for (int p = 0; p < 3; ++p) value(c, row.first + p, 378 + 40 * p, y, 38);
        y += 13;
    }

    // Secondary windings: inputs and results in one table.
    c.push_back({NO_ID, ControlKind::Group, "Вторичные обмотки", {6, 234, 494, 92}});
    const struct {
        const char* caption;
        int x, w;
    } heads[] = {{"U ном, В", 22, 36},  {"I ном, А", 60, 36}, {"Ud f, В", 98, 36},   {"Диаметр", 136, 36},
                 {"Витки", 182, 30},    {"Провод", 214, 48},  {"U вых.", 264, 52},    {"Ud обрат.", 318, 44},
                 {"Ic(rms)", 364, 50},  {"Плот. тока", 416, 44}};
    for (const auto& h : heads) label(c, h.x, 245, h.w, h.caption, NO_ID, Center);
    for (int i = 0; i < 5; ++i) {
        const int row = 256 + 13 * i;
        label(c, 12, row + 2, 8, std::to_string(i + 1).c_str());
        edit(c, kSecondaryU + i, 22, row, 36);
        edit(c, kSecondaryI + i, 60, row, 36);
        edit(c, kSecondaryUd + i, 98, row, 36);
        edit(c, kSecondaryD + i, 136, row, 36);
        value(c, kTurns2 + i, 182, row, 30);
        value(c, kWire2 + i, 214, row, 48);
        value(c, kUout + i, 264, row, 52);
        value(c, kUrev + i, 318, row, 44);
        value(c, kRipple + i, 364, row, 50);
        value(c, kJ2 + i, 416, row, 44);
    }

    // Core.
    suite::addPowderCoreGroup(
        c, {.ids = kCoreGroup, .material = kMaterial, .ringCount = kRingCount, .materialFiles = kMaterialFiles,
            .groupX = 504, .groupWidth = 210, .groupHeight = 276, .left = 510, .width = 198, .coreListY = 16,
            .top = 34, .ringCountCaptionWidth = 150, .ringCountEdit = {668, 0, 40, 12}, .captionX = 516,
            .sizeCaptionWidth = 130, .sizeEditX = 652, .sizeEditWidth = 40, .dataCaptionWidth = 130, .dataEditX = 652,
            .dataEditWidth = 40, .unitX = 695});

    // Buttons.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {510, 308, 46, 16}, DefaultButton});
    c.push_back({kSave, ControlKind::Button, "Сохранить", {560, 308, 48, 16}});
    c.push_back({kLoad, ControlKind::Button, "Загрузить", {612, 308, 48, 16}});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {664, 308, 44, 16}});
    return t;
}

}  // namespace

const DialogTemplate& mainTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace brisolt
