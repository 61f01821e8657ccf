/*
 * Builds the main window's dialog template, a flat list of controls with fixed positions and
 * sizes, and hands it out through mainTemplate. The small helpers push one control each with a set
 * height; resultRow combines them into a row of caption, value box and optional unit. build fills
 * the window in the order inputs, core results, choke, capacitors and mains table, report and
 * buttons, and finally the core selection group at kCoreGroupX. coreControls gives that group's
 * control numbers, which build also uses.
 */
#include "fenwyra_template.h"

#include "frame/ferrite_core_group_template.h"
#include "frame/pfc_stage_template.h"

namespace fenwyra {

using namespace dlg;

namespace {

// A caption 9 high; it has no number unless it must be addressed later.
void label(std::vector<ControlTemplate>& c, int x, int y, int w, const char* text, int id = NO_ID,
           std::uint32_t style = NoStyle) {
    c.push_back({id, ControlKind::Static, text, {x, y, w, 9}, style});
}
// An input box 11 high with empty text; its style defaults to Right.
void edit(std::vector<ControlTemplate>& c, int id, int x, int y, int w, std::uint32_t style = Right) {
    c.push_back({id, ControlKind::Edit, "", {x, y, w, 11}, style});
}
// A bordered, right-aligned static box that shows a result; its default height of 11 matches an
// input box.
void value(std::vector<ControlTemplate>& c, int id, int x, int y, int w, int h = 11) {
    c.push_back({id, ControlKind::Static, "", {x, y, w, h}, Right | Border});
}

// One result row of the middle column: caption, value box, unit (fixed or numbered).
void resultRow(std::vector<ControlTemplate>& c, int y, int h, const char* caption, int id, const char* unit = "",
               int unitId = NO_ID, int captionId = NO_ID) {
    // The caption sits one unit below the box's top, so its 9-high text lies within the 11-high
    // box: a row at y 39 puts the caption at 40 and the box at 39 to 50.
    label(c, 233, y + 1, 180, caption, captionId);
    value(c, id, 415, y, 40, h);
    // A unit control is added only when it has fixed text or a number, so the fill row gets no
    // unit control at all.
    if (unitId != NO_ID || *unit) label(c, 458, y + 1, 22, unit, unitId);
}

DialogTemplate build() {
    DialogTemplate t;
    t.resourceId = 102;
    t.caption = "Fenwyra - Расчет дросселя для корректора коэффициента мощности (Версия 3.1)";
    t.width = 704;
    t.height = 324;
    t.icon = {'F', {40, 110, 150}};
    t.hasIcon = true;
    t.menu = suite::pfcStageMenu();
    auto& c = t.controls;

    // Inputs.
    suite::addPfcInputs(c, {.groupHeight = 190, .supplyY = 16, .supplyCaptionWidth = 150, .uminX = 164, .umaxX = 191,
                            .supplyFieldWidth = 25, .frequencyY = 31, .rippleY = 45, .currentDensityY = 59,
                            .outputCaptionY = 77, .U2minY = 89, .U2nomY = 103, .U2maxY = 117, .powerY = 131,
                            .diameterY = 149, .useDiameterY = 166, .useDiameterWidth = 203});

    // The core's results.
    c.push_back({NO_ID, ControlKind::Group, "Сердечник", {227, 3, 255, 90}});
    // GroupStart on the first radio opens the group, so kAlMode, which lacks it, joins kGapMode
    // and the two exclude each other.
    c.push_back({kGapMode, ControlKind::Radio, "Величина немагнитного зазора, мм", {233, 13, 178, 10}, GroupStart});
    c.push_back({kAlMode, ControlKind::Radio, "Индуктивность сердечника (AL), нГн/виток^2", {233, 25, 178, 10}});
    // The one field kGapOrAl serves both radios and sits at y 18, between them at 13 and 25.
    edit(c, kGapOrAl, 415, 18, 40);
    // Caption and unit are numbered here, unlike the other rows, so they can be addressed after
    // the window is made.
    resultRow(c, 39, 11, "Требуемый немагнитный зазор, не менее", kRequired, "мм", kRequiredUnit, kRequiredLabel);
    label(c, 233, 53, 80, "Амплитуда индукции");
    // Built by hand because this row holds two values: the limit kBlimit at x 351 inside the
    // bracketed caption, and the peak kBpeak in the usual value column at 415.
    label(c, 313, 53, 37, "(не более ", NO_ID, Right);
    value(c, kBlimit, 351, 52, 30);
    label(c, 383, 53, 14, "Т)");
    value(c, kBpeak, 415, 52, 40);
    label(c, 458, 53, 22, "Т");
    resultRow(c, 65, 11, "Мощность потерь в магнитопроводе", kCoreLoss, "Вт");
    resultRow(c, 78, 11, "Коэффициент заполнения окна", kFill);

    // The choke.
    c.push_back({NO_ID, ControlKind::Group, "Дроссель", {227, 95, 255, 73}});
    // The inductance rows carry a unit number with empty fixed text, so their unit is set later;
    // the other rows have a fixed unit or none.
    const struct {
        const char* caption;
        int id, unitId;
        const char* unit;
    } chokeRows[] = {
        {"Расчетная индуктивность дросселя", kInductanceRequired, kInductanceRequiredUnit, ""},
        {"Индуктивность дросселя", kInductance, kInductanceUnit, ""},
        {"Число витков дросселя", kTurns, NO_ID, ""},
        {"Диаметр провода", kWireDiameter, NO_ID, "мм"},
        {"Число жил в обмотке", kStrands, NO_ID, ""},
        {"Плотность тока, максимальная", kCurrentDensityMax, NO_ID, "А/мм2"},
    };
    // Six rows 10 high, starting at 104, fill 104 to 164, inside the group that spans 95 to 168.
    int y = 104;
    for (const auto& r : chokeRows) {
        resultRow(c, y, 10, r.caption, r.id, r.unit, r.unitId);
        y += 10;
    }

    // Capacitors and the currents at both ends of the mains range.
    resultRow(c, 172, 11, "Емкость входного конденсатора, не менее", kInputCapacitor, "", kInputCapacitorUnit);
    // Unlike the input capacitor's row above, this row has a fixed unit.
    resultRow(c, 185, 11, "Емкость выходного конденсатора, не менее", kOutputCapacitor, "мкФ");
    // Each row pairs the value boxes for the two ends of the mains range.
    const suite::PfcMainsRow table[] = {
        {"Ток потребления", kInputCurrentMin, kInputCurrentMax, "А"},
        {"Амплитуда тока дросселя (транзистора)", kPeakCurrentMin, kPeakCurrentMax, "А"},
        {"Размах пульсации тока в дросселе", kRippleMin, kRippleMax, "А"},
        {"Коэф. заполнения импульса", kDutyMin, kDutyMax, ""},
    };
    suite::addPfcMainsTable(c, {.captionX = 233, .minX = 384, .maxX = 422, .boxWidth = 36, .headerY = 200, .columnsY = 209,
                                .firstRowY = 219, .rowStep = 13, .rmsCaptionWidth = 188},
                            table);

    // The report and the buttons.
    label(c, 7, 198, 200, "Дополнительная информация:");
    c.push_back({kReport, ControlKind::Edit, "", {7, 208, 215, 109}, Multiline | ReadOnly});
    c.push_back({kSave, ControlKind::Button, "Сохранить", {233, 300, 56, 16}});
    c.push_back({kLoad, ControlKind::Button, "Загрузить", {293, 300, 56, 16}});
    // As the default button, it also answers Enter, which the dialog's OnOK turns into Calculate.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {353, 300, 60, 16}, DefaultButton});
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {417, 300, 60, 16}});

    // Core selection.
    suite::FerriteCoreGroupLayout core;
    core.ids = coreControls();
    // These are two assignments joined by the comma operator.
    core.material = kMaterial, core.materialFiles = kMaterialFiles;
    core.groupX = kCoreGroupX;
    core.groupHeight = 314;
    suite::addFerriteCoreGroup(c, core);
    return t;
}

}  // namespace

// Starts from the generic core group numbers mapped onto this window's Control values, with the
// picture area placed by kCoreGroupX, then sets the frequency field to the stage's kFrequency.
suite::FerriteCoreControls coreControls() {
    suite::FerriteCoreControls c = suite::ferriteCoreControls<Control>(suite::ferriteCorePictureArea(kCoreGroupX));
    c.frequency = kFrequency;
    return c;
}

const DialogTemplate& mainTemplate() {
    // Built on the first call only, as a function-local static; every later call returns the same
    // object.
    static const DialogTemplate t = build();
    return t;
}

}  // namespace fenwyra
