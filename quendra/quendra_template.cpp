/*
 * Describes Quendra's main window as data. build places the inputs at the left, the results at the
 * right, the secondaries table below both, then the core group and the buttons. Each control
 * carries a number from Control, and mainTemplate builds the description once and keeps it. The
 * dialog binds its fields to these same numbers, so a control and its binding must share one
 * number. Positions and sizes are in dialog units.
 */
#include "quendra_template.h"

#include "dialog/template_controls.h"
#include "frame/ferrite_core_group_template.h"
#include "frame/flyback_window_template.h"

namespace quendra {

using namespace dlg;

namespace {

// The window is 720 wide: the input group spans x 6 to 228 and the results group x 232 to 500,
// leaving room at the right for the core group, whose picture area starts at x 510.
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
    suite::addFlybackSupplyRow(c, {.Umin = kUmin, .Unom = kUnom, .Umax = kUmax, .dc = kSupplyDc, .ac = kSupplyAc});
    suite::addFlybackInputRow(c, 42, "Частота преобразования, кГц", kFrequency, 166);
    suite::addFlybackInputRow(c, 56, "Макс. допуст. напряжение на ключе, В", kSwitchVoltage, 166);
    // The radios stand beside the fields they enable.
    c.push_back({kSwitchSat, ControlKind::Radio, "", {12, 86, 13, 10}, GroupStart});
    c.push_back({kSwitchRds, ControlKind::Radio, "", {12, 72, 13, 10}});
    addLabel(c, 27, 72, 151, "Сопротивление канала Rds(on), Ом");
    addEdit(c, kRds, 182, 70, 38);
    addLabel(c, 27, 86, 151, "Напряжение насыщения Uнас., В");
    addEdit(c, kUsat, 182, 84, 38);
    suite::addFlybackInputRow(c, 98, "Пороговое напряжение датчика тока, В", kThreshold, 166);
    // A second GroupStart makes the gap and AL radios a separate pair. Both share the one edit
    // kGapOrAl, whose meaning follows the chosen radio.
    c.push_back({kGapMode, ControlKind::Radio, "Величина немагнитного зазора, мм", {12, 117, 166, 10}, GroupStart});
    c.push_back({kAlMode, ControlKind::Radio, "Индуктивность сердечника (AL), нГн/виток^2", {12, 131, 210, 10}});
    addEdit(c, kGapOrAl, 182, 115, 38);

    // The primary winding: the given wire and the current density it gets.
    c.push_back({NO_ID, ControlKind::Group, "Первичная обмотка", {6, 172, 222, 54}});
    const char* const primaryHeads[] = {"Число витков", "Диаметр провода", "Число проводов"};
    // Heads 66 wide at x 12, 82 and 152 have centres 45, 115 and 185, the same as the edits below
    // them (x 20, 90 and 160, each 50 wide), so each caption sits over its field.
    for (int k = 0; k < 3; ++k) addLabel(c, 12 + 70 * k, 183, 66, primaryHeads[k], NO_ID, Center);
    addEdit(c, kPrimaryTurns, 20, 194, 50);
    addEdit(c, kPrimaryDiameter, 90, 194, 50);
    addEdit(c, kPrimaryStrands, 160, 194, 50);
    addLabel(c, 12, 211, 80, "Плот. тока");
    addValueBox(c, kPrimaryJ, 90, 210, 50);
    addLabel(c, 144, 211, 40, "А/мм2");

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {232, 4, 268, 222}});
    suite::addFlybackResultRow(c, 15, "Индуктивность сердечника, нГн/виток^2", kAlResult);
    suite::addFlybackResultRow(c, 27, "Эффективная магнитная проницаемость", kMuEffective);
    suite::addFlybackResultRow(c, 39, "Амплитуда индукции", kBpeak, "T");
    // A captionless label beside the peak flux row, which receives the flux limit text the
    // calculation writes next to Bpk.
    addLabel(c, 322, 40, 82, "", kBlimit);
    suite::addFlybackResultRow(c, 51, "Мощность потерь в магнитопроводе", kCoreLoss, "Вт");
    suite::addFlybackResultRow(c, 63, "Коэффициент заполнения окна", kFill);
    suite::addFlybackResultRow(c, 75, "Отраженное напряжение", kReflectedOut, "В");
    suite::addFlybackResultRow(c, 87, "Выброс напряжения на ключе от Ls не более", kSpike, "В");
    suite::addFlybackResultRow(c, 99, "Амплитуда тока транзистора", kPeakCurrent, "А");
    suite::addFlybackResultRow(c, 111, "Сопротивление датчика тока", kSense, "Ом");
    // The unit is a bound control rather than fixed text, so the calculation can change the unit
    // along with the value.
    suite::addFlybackResultRow(c, 123, "Индуктивность первичной обмотки", kInductance, "", kInductanceUnit);
    // One column per supply point at x 374, 416 and 458, each 40 wide, with the three rows at y
    // 161, 175 and 189.
    suite::addFlybackPointResults(c,
                                  {.headY = 150, .firstRowY = 161, .rowStep = 14, .captionWidth = 134, .columnX = 374,
                                   .columnStep = 42, .columnWidth = 40},
                                  {{"Ток потребления, А", kInputCurrent},
                                   {"Рабочая частота, кГц", kFrequencyOut},
                                   {"Коэффициент заполнения импульса", kDuty}});

    // Secondary windings: inputs and results in one table.
    suite::addSecondariesTable(c, {.groupY = 228,
                                   .headY = 238,
                                   .headHeight = 18,
                                   .firstRowY = 260,
                                   .rowStep = 16,
                                   .windings = 3,
                                   .columns = {{"Uном, В", 22, 34, kSecondaryU, true},
                                               {"I ном, А", 58, 34, kSecondaryI, true},
                                               {"UdF, В", 94, 34, kSecondaryUd, true},
                                               {"Число витков", 130, 40, kSecondaryTurns, true},
                                               {"Диаметр провода", 172, 44, kSecondaryDiameter, true},
                                               {"Число проводов", 218, 40, kSecondaryStrands, true},
                                               {"U вых.", 262, 56, kUout, false},
                                               {"Ud обрат.", 320, 44, kUrev, false},
                                               {"Ic(rms)", 366, 56, kRipple, false},
                                               {"Плот. тока", 424, 70, kJ2, false}}});

    // Core.
    suite::addFerriteCoreGroup(c, {.ids = coreControls(), .material = kMaterial, .materialFiles = kMaterialFiles});

    // Buttons.
    suite::addFlybackButtons(c, 298, kSave, kLoad);
    return t;
}

}  // namespace

suite::FerriteCoreControls coreControls() { return suite::ferriteCoreControls<Control>(kPictureArea); }

const DialogTemplate& mainTemplate() {
    // The static is built on the first call, and every later call returns that same object.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace quendra
