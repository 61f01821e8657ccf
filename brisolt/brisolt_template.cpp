/*
 * Builds the main window's dialog template: caption, icon and menu, then the inputs on the left,
 * the results in the middle, the secondary windings table below both, the core group on the right
 * and the buttons. Shared builders place each piece from the control numbers in
 * brisolt_template.h.
 */
#include "brisolt_template.h"

#include "dialog/template_controls.h"
#include "frame/flyback_window_template.h"
#include "frame/powder_core_group_template.h"

namespace brisolt {

using namespace dlg;

namespace {

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Brisolt - Программа расчета трансформатора ОХП на кольцах из порошковых материалов (Версия 5.1)";
    t.width = 720;
    t.height = 330;
    t.icon = {'B', {40, 110, 150}};
    t.hasIcon = true;
    t.menu = {{"Расчеты RCD клампера", kMenuClamp, {}}, {"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    // The three columns do not overlap: inputs span x 6 to 228, results 232 to 500 and the core
    // group 504 to 714, all inside the width of 720.
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Входные данные", {6, 4, 222, 200}});
    suite::addFlybackSupplyRow(c, {.Umin = kUmin, .Unom = kUnom, .Umax = kUmax, .dc = kSupplyDc, .ac = kSupplyAc});
    suite::addFlybackDesignInputs(c, kDesignInputs, 184);

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {232, 4, 268, 228}});
    // Result rows step 12 units down from y 15, and the primary's rows continue at 75, 88 and 101.
    suite::addFlybackResultRow(c, 15, "Индуктивность сердечника (AL), нГн/виток^2", kAlResult);
    suite::addFlybackResultRow(c, 27, "Эффективная проницаемость", kMuEffective);
    suite::addFlybackResultRow(c, 39, "Амплитуда индукции", kBpeak, "Тл");
    suite::addFlybackResultRow(c, 51, "Мощность потерь в магнитопроводе", kCoreLoss, "Вт");
    suite::addFlybackResultRow(c, 63, "Коэффициент заполнения окна", kFill);
    suite::addFlybackPrimaryResults(c, kDesignResults.primary, 75, 88, 101);
    // Each point (minimum, nominal, maximum supply) gets one column, 40 units apart from x 378.
    // This matches the runs of three controls that start at kInputCurrent, kDuty and
    // kContinuityOut.
    suite::addFlybackPointResults(c,
                                  {.headY = 176, .firstRowY = 187, .rowStep = 13, .captionWidth = 138, .columnX = 378,
                                   .columnStep = 40, .columnWidth = 38},
                                  {{"Ток потребления, A", kInputCurrent},
                                   {"Коэффициент заполнения импульса", kDuty},
                                   {"Неразрывность тока, %", kContinuityOut}});

    // Secondary windings: inputs and results in one table.
    suite::addSecondariesTable(
        c, {.groupY = 234, .headY = 245, .headHeight = 9, .firstRowY = 256, .rowStep = 13,
            .windings = 5, .columns = suite::fiveSecondariesColumns("U ном, В", "I ном, А", kSecondaries)});

    // Core.
    suite::addPowderCoreGroup(
        c, {.ids = kCoreGroup, .material = kMaterial, .ringCount = kRingCount, .materialFiles = kMaterialFiles,
            .groupX = 504, .groupWidth = 210, .groupHeight = 286, .left = 510, .width = 198, .coreListY = 16,
            .top = 34, .ringCountCaptionWidth = 150, .ringCountEdit = {668, 0, 40, 12}, .captionX = 516,
            .sizeCaptionWidth = 130, .sizeEditX = 652, .sizeEditWidth = 40, .dataCaptionWidth = 130, .dataEditX = 652,
            .dataEditWidth = 40, .unitX = 695});

    // Buttons.
    suite::addFlybackButtons(c, 308, kSave, kLoad);
    return t;
}

}  // namespace

const DialogTemplate& mainTemplate() {
    // A function-local static is built only on the first call, with thread-safe initialisation,
    // and every caller gets the same object.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace brisolt
