/*
 * Builds the Korvane main window as a dialog template, placed in dialog units with the shared
 * suite helpers. The inputs group sits on the left and the results group on the right, with the
 * secondaries table, the ferrite core group and the buttons below them. mainTemplate builds the
 * template once and returns the same object afterwards. coreControls maps the core group onto this
 * window's control numbers and picture area.
 */
#include "korvane_template.h"

#include "dialog/template_controls.h"
#include "frame/ferrite_core_group_template.h"
#include "frame/flyback_window_template.h"

namespace korvane {

using namespace dlg;

namespace {

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Korvane - Программа расчета трансформатора обратноходового преобразователя (Версия 8.1)";
    t.width = 720;
    t.height = 340;
    t.icon = {'K', {150, 60, 30}};
    t.hasIcon = true;
    t.menu = {{"Расчеты RCD клампера", kMenuClamp, {}}, {"Помощь", kMenuHelp, {}}, {"О программе...", kMenuAbout, {}}};
    auto& c = t.controls;

    // Inputs.
    c.push_back({NO_ID, ControlKind::Group, "Входные данные", {6, 4, 222, 222}});
    suite::addFlybackSupplyRow(c, {.Umin = kUmin, .Unom = kUnom, .Umax = kUmax, .dc = kSupplyDc, .ac = kSupplyAc});
    suite::addFlybackDesignInputs(c, kDesignInputs, 182);
    // GroupStart opens a two-radio group, and both radios share the single edit kGapOrAl placed
    // beside them.
    c.push_back({kGapMode, ControlKind::Radio, "Величина немагнитного зазора, мм", {12, 196, 166, 10}, GroupStart});
    c.push_back({kAlMode, ControlKind::Radio, "Индуктивность сердечника (AL), нГн/виток^2", {12, 209, 210, 10}});
    addEdit(c, kGapOrAl, 182, 194, 38);

    // Results.
    c.push_back({NO_ID, ControlKind::Group, "Результаты расчета", {232, 4, 268, 222}});
    suite::addFlybackResultRow(c, 15, "Требуемый немагнитный зазор, не менее", kRequired, "мм", kRequiredUnit, kRequiredLabel);
    suite::addFlybackResultRow(c, 27, "Индуктивность сердечника (AL), нГн/виток^2", kAlResult);
    suite::addFlybackResultRow(c, 39, "Эффективная проницаемость с зазором", kMuEffective);
    suite::addFlybackResultRow(c, 51, "Амплитуда индукции", kBpeak);
    // An empty label, kBlimit, sits to the right of the induction row.
    addLabel(c, 322, 52, 82, "", kBlimit);
    suite::addFlybackResultRow(c, 63, "Мощность потерь в магнитопроводе", kCoreLoss, "Вт");
    suite::addFlybackResultRow(c, 75, "Коэффициент заполнения окна", kFill);
    // The primary results take three rows, at y 87, 99 and 111.
    suite::addFlybackPrimaryResults(c, kDesignResults.primary, 87, 99, 111);
    // The point results sit under a header at y 184, with one row per quantity and columns 42
    // units apart starting at x 372.
    suite::addFlybackPointResults(c,
                                  {.headY = 184, .firstRowY = 195, .rowStep = 12, .captionWidth = 132, .columnX = 372,
                                   .columnStep = 42, .columnWidth = 40},
                                  {{"Ток потребления (по шине DC), A", kInputCurrent},
                                   {"Коэффициент заполнения импульса", kDuty},
                                   {"Неразрывность тока, %", kContinuityOut}});

    // Secondary windings: inputs and results in one table.
    suite::addSecondariesTable(
        c, {.groupY = 228, .headY = 239, .headHeight = 9, .firstRowY = 250, .rowStep = 13,
            .windings = 5, .columns = suite::fiveSecondariesColumns("U ном., В", "I ном., А", kSecondaries)});

    // Core.
    suite::addFerriteCoreGroup(c, {.ids = coreControls(), .material = kMaterial, .materialFiles = kMaterialFiles});

    // Buttons.
    suite::addFlybackButtons(c, 298, kSave, kLoad);
    return t;
}

}  // namespace

suite::FerriteCoreControls coreControls() { return suite::ferriteCoreControls<Control>(kPictureArea); }

const DialogTemplate& mainTemplate() {
    // The function-local static is built on the first call, with thread-safe initialisation since
    // C++11, and every later call returns the same reference.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace korvane
