#include "quendra_template.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "frame/ferrite_core_group_template.h"

namespace quendra {

using namespace dlg;

namespace {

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
// An input row of the first group: caption, field at the group's right edge.
void inputRow(std::vector<ControlTemplate>& c, int y, const char* caption, int id) {
    label(c, 12, y + 2, 166, caption);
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
    t.caption =
        "Quendra - Программа расчета трансформатора обратноходового преобразователя - обратный расчет (Версия 3.1)";
    t.width = 720;
    t.height = 326;
    t.icon = {'Q', {40, 120, 90}};
    t.hasIcon = true;
    t.menu = {{"Расчеты RCD клампера", kMenuClamp, {}},
              {"Помощь", kMenuHelp, {}},
              {"Пример схемы", kMenuExample, {}},
              {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Исходные данные", {6, 4, 222, 166}});
    label(c, 12, 17, 90, "Питание (мин., ном., макс.), В");
    edit(c, kUmin, 104, 15, 36);
    edit(c, kUnom, 143, 15, 36);
    edit(c, kUmax, 182, 15, 38);
    c.push_back({kSupplyDc, ControlKind::Radio, "DC", {104, 30, 34, 10}, GroupStart});
    c.push_back({kSupplyAc, ControlKind::Radio, "AC", {143, 30, 34, 10}});
    inputRow(c, 42, "Частота преобразования, кГц", kFrequency);
    inputRow(c, 56, "Макс. допуст. напряжение на ключе, В", kSwitchVoltage);
    // The radios stand beside the fields they enable.
    c.push_back({kSwitchSat, ControlKind::Radio, "", {12, 86, 13, 10}, GroupStart});
    c.push_back({kSwitchRds, ControlKind::Radio, "", {12, 72, 13, 10}});
    label(c, 27, 72, 151, "Сопротивление канала Rds(on), Ом");
    edit(c, kRds, 182, 70, 38);
    label(c, 27, 86, 151, "Напряжение насыщения Uнас., В");
    edit(c, kUsat, 182, 84, 38);
    inputRow(c, 98, "Пороговое напряжение датчика тока, В", kThreshold);
    c.push_back({kGapMode, ControlKind::Radio, "Величина немагнитного зазора, мм", {12, 117, 166, 10}, GroupStart});
    c.push_back({kAlMode, ControlKind::Radio, "Индуктивность сердечника (AL), нГн/виток^2", {12, 131, 210, 10}});
    edit(c, kGapOrAl, 182, 115, 38);

    // The primary winding: the given wire and the current density it gets.
    c.push_back({NO_ID, ControlKind::Group, "Первичная обмотка", {6, 172, 222, 54}});
    const char* const primaryHeads[] = {"Число витков", "Диаметр провода", "Число проводов"};
    for (int k = 0; k < 3; ++k) label(c, 12 + 70 * k, 183, 66, primaryHeads[k], NO_ID, Center);
    edit(c, kPrimaryTurns, 20, 194, 50);
    edit(c, kPrimaryDiameter, 90, 194, 50);
    edit(c, kPrimaryStrands, 160, 194, 50);
    label(c, 12, 211, 80, "Плот. тока");
    value(c, kPrimaryJ, 90, 210, 50);
    label(c, 144, 211, 40, "А/мм2");

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {232, 4, 268, 222}});
    resultRow(c, 15, "Индуктивность сердечника, нГн/виток^2", kAlResult);
    resultRow(c, 27, "Эффективная магнитная проницаемость", kMuEffective);
    resultRow(c, 39, "Амплитуда индукции", kBpeak, "T");
    label(c, 322, 40, 82, "", kBlimit);
    resultRow(c, 51, "Мощность потерь в магнитопроводе", kCoreLoss, "Вт");
    resultRow(c, 63, "Коэффициент заполнения окна", kFill);
    resultRow(c, 75, "Отраженное напряжение", kReflectedOut, "В");
    resultRow(c, 87, "Выброс напряжения на ключе от Ls не более", kSpike, "В");
    resultRow(c, 99, "Амплитуда тока транзистора", kPeakCurrent, "А");
    resultRow(c, 111, "Сопротивление датчика тока", kSense, "Ом");
    resultRow(c, 123, "Индуктивность первичной обмотки", kInductance, "", kInductanceUnit);
    const char* const columns[] = {"мин.", "ном.", "макс."};
    for (int p = 0; p < 3; ++p) label(c, 374 + 42 * p, 150, 40, columns[p], NO_ID, Center);
    const struct {
        const char* caption;
        int first;
    } pointRows[] = {{"Ток потребления, А", kInputCurrent},
                     {"Рабочая частота, кГц", kFrequencyOut},
                     {"Коэффициент заполнения импульса", kDuty}};
    int y = 161;
    for (const auto& row : pointRows) {
        label(c, 238, y + 1, 134, row.caption);
        for (int p = 0; p < 3; ++p) value(c, row.first + p, 374 + 42 * p, y, 40);
        y += 14;
    }

    // Secondary windings: inputs and results in one table.
    c.push_back({NO_ID, ControlKind::Group, "Вторичные обмотки", {6, 228, 494, 92}});
    const struct {
        const char* caption;
        int x, w;
    } heads[] = {{"Uном, В", 22, 34},        {"I ном, А", 58, 34},       {"UdF, В", 94, 34},
                 {"Число витков", 130, 40},  {"Диаметр провода", 172, 44}, {"Число проводов", 218, 40},
                 {"U вых.", 262, 56},        {"Ud обрат.", 320, 44},      {"Ic(rms)", 366, 56},
                 {"Плот. тока", 424, 70}};
    for (const auto& h : heads) c.push_back({NO_ID, ControlKind::Static, h.caption, {h.x, 238, h.w, 18}, Center});
    for (int i = 0; i < 3; ++i) {
        const int row = 260 + 16 * i;
        label(c, 12, row + 2, 8, std::to_string(i + 1).c_str());
        edit(c, kSecondaryU + i, 22, row, 34);
        edit(c, kSecondaryI + i, 58, row, 34);
        edit(c, kSecondaryUd + i, 94, row, 34);
        edit(c, kSecondaryTurns + i, 130, row, 40);
        edit(c, kSecondaryDiameter + i, 172, row, 44);
        edit(c, kSecondaryStrands + i, 218, row, 40);
        value(c, kUout + i, 262, row, 56);
        value(c, kUrev + i, 320, row, 44);
        value(c, kRipple + i, 366, row, 56);
        value(c, kJ2 + i, 424, row, 70);
    }

    // Core.
    suite::FerriteCoreGroupLayout core;
    core.ids = coreControls();
    core.material = kMaterial, core.materialFiles = kMaterialFiles;
    suite::addFerriteCoreGroup(c, core);

    // Buttons.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {510, 298, 46, 16}, DefaultButton});
    c.push_back({kSave, ControlKind::Button, "Сохранить", {560, 298, 48, 16}});
    c.push_back({kLoad, ControlKind::Button, "Загрузить", {612, 298, 48, 16}});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {664, 298, 44, 16}});
    return t;
}

}  // namespace

suite::FerriteCoreControls coreControls() {
    suite::FerriteCoreControls c;
    c.shapeE = kShapeE;
    c.core = kCore;
    const int dimensions[] = {kDimA, kDimB, kDimC, kDimD, kDimH, kDimh, kDimI};
    std::copy(std::begin(dimensions), std::end(dimensions), c.dimensions);
    c.ae = kAe, c.an = kAn, c.le = kLe, c.ve = kVe, c.mu = kMu;
    c.addByDimensions = kAddByDimensions, c.addByData = kAddByData, c.addCore = kAddCore;
    c.pictureArea = kPictureArea;
    return c;
}

const DialogTemplate& mainTemplate() {
    static const DialogTemplate t = build();
    return t;
}

}  // namespace quendra
