/*
 * Runs the ferrite core group on top of the program dialog, binding the group's control ids to
 * string fields and routing clicks and list changes to the handlers below. Choosing a shape
 * refills the core list from the catalogue and selects an entry. Selecting an entry reads that
 * record into the fields and core_, then calls the program's Calculate. The two add-mode check
 * boxes exclude each other and empty and unlock the entry fields. addCore appends a prepared
 * record to the user catalogue and selects it again, and removeCore drops the chosen core and
 * shows its neighbour. currentCore_ keeps the core the results belong to, apart from any name
 * typed while adding.
 */
#include "frame/ferrite_core_dialog.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/core_picture.h"
#include "dialogs/core_removal.h"
#include "frame/design_hints.h"
#include "frame/session.h"

namespace suite {

// The settings file is always the program's name with ".ini" added, so "abc" gives "abc.ini", and
// the material family is always Ferrite.
ProgramTraits ferriteProgramTraits(const std::string& program, const std::string& fallbackMaterial,
                                   int materialCombo, int materialList) {
    ProgramTraits t;
    t.program = program;
    t.settingsFile = program + ".ini";
    t.materials = MaterialFamily::Ferrite;
    t.fallbackMaterial = fallbackMaterial;
    t.materialCombo = materialCombo;
    t.materialList = materialList;
    return t;
}

FerriteCoreDialog::FerriteCoreDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits programTraits,
                                     const FerriteCoreControls& controls, std::string defaultCore)
    : ProgramDialog(tmpl, std::move(className), std::move(programTraits)), ids_(controls), defaultCore_(std::move(defaultCore)) {
    // The default core starts as both the typed name and the core the results belong to, so
    // selectRememberedCore has a name to look for from the start.
    coreName_ = defaultCore_;
    currentCore_ = defaultCore_;
    // dims_[i] is bound to dimensions[i], so index 0 to 6 follows the order A, B, C, D, H, h, I.
    for (int i = 0; i < 7; ++i) bindText(ids_.dimensions[i], dims_[i]);
    const std::pair<int, std::string*> data[] = {
        {ids_.ae, &ae_}, {ids_.an, &an_}, {ids_.le, &le_}, {ids_.ve, &ve_}, {ids_.mu, &mu_}};
    for (const auto& [id, member] : data) bindText(id, *member);
    // One radio binding covers the whole shape group: shape_ holds the checked radio's index
    // counted from shapeE, which is read as a CoreShape.
    bindRadio(ids_.shapeE, shape_);
    bindText(ids_.core, coreName_);
    bindCheck(ids_.addByDimensions, addByDimensions_);
    bindCheck(ids_.addByData, addByData_);

    onClick(ids_.addCore, [this] { addCore(); });
    onClick(ids_.removeCore, [this] { removeCore(); });
    onClick(ids_.addByDimensions, [this] { addByDimensionsClicked(); });
    onClick(ids_.addByData, [this] { addByDataClicked(); });
    // The five shape radios must have consecutive ids from shapeE, because each handler id is
    // shapeE plus s.
    for (int s = 0; s < 5; ++s) onClick(ids_.shapeE + s, [this] { shapeChosen(); });
    onSelChange(ids_.core, [this] { coreSelected(); });
    // Typing in the box only puts the remembered selection back and reads the typed text into
    // coreName_.
    onEditChange(ids_.core, [this] { coreTyped(); });
    onSelChange(traits().materialCombo, [this] { materialSelected(); });
    // Only a program that names a frequency field gets the limit to the material's loss table.
    if (ids_.frequency != dlg::NO_ID) onEditChange(ids_.frequency, [this] { frequencyTyped(); });
}

void FerriteCoreDialog::setCoreGroupHints() {
    setHint(ids_.core,
            "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.\n"
            "Нет необходимости самостоятельно приписывать к названию сердечника префикс его формы.  Префикс формы "
            "сердечника дописываются программой автоматически.");
    // The radio of "Другая" is found by adding the CoreShape value to shapeE.
    setHint(ids_.shapeE + static_cast<int>(CoreShape::Other),
            "При выборе формы сердечника \"Другая\" данные взять из документации производителя.");
    setHint(ids_.addByDimensions,
            "Ввод размеров используется для сердечников простой геометрической формы, таких, как кольцо или "
            "Ш-образных.\n Хотя я сделал расчет данных сердечника по геометрическим размерам, результаты такого "
            "расчета получаются не точными, так как данные от производителей несколько отличаются от прямого "
            "расчета по геометрическим размерам.");
    setHint(ids_.addByData,
            "Ввод данных применяется при сложной геометрической форме, когда невозможен расчет данных по "
            "геометрическим размерам.\nВ случае отсутствия в документации производителя площади окна бобины под "
            "намотку, рассчитать площадь окна самостоятельно.\nОбъем программа считает самостоятельно. Объем равен "
            "произведению площади сечения сердечника на длину средней магнитной линии.");
    setHint(ids_.removeCore, kRemoveCoreHint);
}

void FerriteCoreDialog::setGapAndFileHints(int gapOrAl, int load, int save) {
    setHint(gapOrAl,
            "Сердечники изготавливаются с готовыми зазорами.\nРяд готовых зазоров можно найти в документации "
            "производителя.\nЗазор следует выбирать из стандартного ряда значений для этого сердечника.\nПри "
            "невозможности приобретения сердечника с требуемым готовым зазором допускается сделать зазор с помощью "
            "прокладок.");
    setHint(load, "Загрузка сохраненных исходных данных из файла с расширеним \".sav.\"");
    setHint(save, "Сохранение исходных данных в файл с расширеним \".sav\" для последующего использования.");
}

void FerriteCoreDialog::setWireHints(int currentDensity, int useDiameters) {
    setHint(currentDensity, kCurrentDensityHint);
    setHint(useDiameters, kUseDiametersHint);
}

bool FerriteCoreDialog::loadMaterial() { return loadChosenMaterial(material_); }

void FerriteCoreDialog::fillCoreList() {
    clearItems(ids_.core);
    for (const std::string& name : coresOfShape(catalogue_, shape())) addItem(ids_.core, name);
}

void FerriteCoreDialog::selectRememberedCore() {
    const CoreChoice open = ferriteCoreToOpen(catalogue_, currentCore_, defaultCore_);
    // No core at all: the default core's shape, empty.
    const std::string name = open.name.empty() ? defaultCore_ : open.name;
    // The shape radio follows the chosen name's shape, so the list filled next is the one that
    // holds that name.
    shape_ = static_cast<int>(shapeOfCoreName(name));
    checkRadio(ids_.shapeE + shape_);
    // The message from ferriteCoreToOpen, if there is one, is shown before the list and the
    // selection change.
    if (!open.message.empty()) showMessage(open.message);
    showShapeList(name);
}

void FerriteCoreDialog::showShapeList(const std::string& wanted) {
    fillCoreList();
    // chooseCoreEntry looks for `wanted` in the list that was just filled, and its index (or -1)
    // goes to showEntry.
    showEntry(chooseCoreEntry(control(ids_.core).items, wanted, ""));
}

// Selects and shows the list's entry `index`; -1 when the list is empty.
void FerriteCoreDialog::showEntry(int index) {
    rememberedCore_ = index;
    setSelection(ids_.core, rememberedCore_);
    // With an entry, coreSelected reads the record and recalculates, and returning here skips the
    // empty-list branch.
    if (rememberedCore_ >= 0) return coreSelected();
    // Nothing of this shape: no core, so no results that could be taken for its design.
    clearCoreAndResults();
    showMessage(noCoresOfShapeMessage(shape()));
}

bool FerriteCoreDialog::haveCore() {
    // Only a shown entry counts; in an add mode rememberedCore_ still holds the last shown entry.
    if (rememberedCore_ >= 0) return true;
    showMessage(noCoresOfShapeMessage(shape()));
    return false;
}

void FerriteCoreDialog::clearCoreAndResults() {
    // Reading the controls first keeps every other edited field through the UpdateData(false) that
    // writes back the emptied core fields.
    UpdateData(true);
    rememberedCore_ = -1;
    core_ = {};
    coreName_.clear();
    emptyCoreFields();
    clearResults();
    UpdateData(false);
    setUpHints();  // the result areas' hints back to their first texts
}

void FerriteCoreDialog::loadCoresAndSelect() {
    // Each message the catalogue's load returns is shown in turn before the remembered core is
    // looked up.
    for (const std::string& message : catalogue_.load(dataFolder(), CatalogueFamily::Ferrite, session().writeFiles))
        showMessage(message);
    selectRememberedCore();
}

void FerriteCoreDialog::disableCoreFields() {
    for (int id : ids_.dimensions) enable(id, false);
    for (int id : {ids_.ae, ids_.an, ids_.le, ids_.ve, ids_.mu}) enable(id, false);
}

void FerriteCoreDialog::coreSelected() {
    // Ignored while adding, so a catalogue record never overwrites the values being typed for a
    // new core.
    if (adding()) return;
    UpdateData(true);
    const int index = selection(ids_.core);
    // With no selection the fields and core_ stay as they were.
    if (index < 0) return;
    rememberedCore_ = index;
    coreName_ = itemText(ids_.core, index);
    currentCore_ = coreName_;
    ae_ = catalogue_.value(coreName_, "Ae");
    an_ = catalogue_.value(coreName_, "An");
    le_ = catalogue_.value(coreName_, "le");
    mu_ = catalogue_.value(coreName_, "mu");
    std::string k1 = catalogue_.value(coreName_, "k1"), k2 = catalogue_.value(coreName_, "k2");
    // core_ is reset first, so a refused record leaves every number at its default and carries
    // only the refusal text.
    core_ = {};
    core_.refusal = catalogue_.recordRefusal(coreName_);
    if (core_.refusal.empty()) {
        core_.Ae = parseNumber(ae_);
        core_.An = parseNumber(an_);
        core_.le = parseNumber(le_);
        core_.mu = parseInteger(mu_);
        core_.k1 = parseNumber(k1);
        core_.k2 = parseNumber(k2);
    }
    // A refused record is designed on in no way: not even its volume is worked out.
    ve_ = core_.refusal.empty() ? formatFixed(core_.le * core_.Ae / 1000, 3) : "";
    UpdateData(false);
    // Calculate runs after the fields are written back, so the shown values and core_ agree.
    Calculate();
}

void FerriteCoreDialog::coreTyped() {
    if (adding()) return;
    setSelection(ids_.core, rememberedCore_);
    UpdateData(true);
}

void FerriteCoreDialog::materialSelected() {
    if (adding()) return;
    // The design is recalculated only when takeChosenMaterial returns true.
    if (takeChosenMaterial()) Calculate();
}

void FerriteCoreDialog::shapeChosen() {
    UpdateData(true);
    if (!adding()) {
        // Outside the add modes a shape change shows that shape's list, on currentCore_ if the
        // list holds it.
        showShapeList(currentCore_);
    } else if (addByDimensions_ && shape() == CoreShape::Other) {
        // No dimension formulas for other shapes (the box cannot be turned on there either).
        leaveAddModes();
    } else {
        // The typed name and values stay; the list and the dimensions follow the shape.
        fillCoreList();
        // The seventh dimension is enabled only for EI, so the dimension fields are enabled again
        // after each shape change.
        if (addByDimensions_) enableDimensionFields();
    }
    invalidate();
}

void FerriteCoreDialog::emptyCoreFields() {
    for (std::string& d : dims_) d.clear();
    for (std::string* f : {&ae_, &an_, &le_, &ve_, &mu_}) f->clear();
}

void FerriteCoreDialog::addByDimensionsClicked() {
    UpdateData(true);
    // The box was just checked under "Другая": it is unchecked again and nothing else changes.
    if (addByDimensions_ && shape() == CoreShape::Other) {
        // Other shapes have no formulas: their data come from the maker's documents.
        addByDimensions_ = 0;
        UpdateData(false);
        return;
    }
    if (!addByDimensions_) {
        leaveAddModes();
        return;
    }
    // Checking this mode unchecks the other, locks every core field, and then unlocks the
    // dimensions and µ.
    addByData_ = 0;
    disableCoreFields();
    enableDimensionFields();
    emptyCoreFields();
    // Clearing the selection and coreName_ leaves the box free for the new name, while
    // currentCore_ still names the core the results belong to.
    setSelection(ids_.core, -1);
    coreName_.clear();
    UpdateData(false);
    invalidate();
}

void FerriteCoreDialog::enableDimensionFields() {
    enable(ids_.mu, true);
    // Dimensions A to h are enabled for every shape that reaches here, and I (index 6) only for
    // EI.
    for (int i = 0; i < 6; ++i) enable(ids_.dimensions[i], true);
    enable(ids_.dimensions[6], shape() == CoreShape::EI);
}

void FerriteCoreDialog::addByDataClicked() {
    UpdateData(true);
    if (!addByData_) {
        leaveAddModes();
        return;
    }
    addByDimensions_ = 0;
    disableCoreFields();
    // Ve stays locked because the volume is worked out from Ae and le.
    for (int id : {ids_.ae, ids_.an, ids_.le, ids_.mu}) enable(id, true);
    emptyCoreFields();
    setSelection(ids_.core, -1);
    coreName_.clear();
    UpdateData(false);
    invalidate();
}

void FerriteCoreDialog::leaveAddModes() {
    // Unchecking either box ends both modes, and showShapeList then selects currentCore_ again,
    // which reloads its values and recalculates.
    addByDimensions_ = addByData_ = 0;
    disableCoreFields();
    UpdateData(false);
    showShapeList(currentCore_);
    invalidate();
}

void FerriteCoreDialog::addCore() {
    // A click with neither mode checked does nothing.
    if (!adding()) return;
    UpdateData(true);
    // The checked box chooses the entry mode, and all twelve typed texts go to prepareFerriteCore,
    // which returns the record and its final name or a refusal.
    const FerriteAddition core = prepareFerriteCore(
        catalogue_, shape(), addByDimensions_ ? FerriteEntryMode::ByDimensions : FerriteEntryMode::ByData,
        {coreName_, dims_[0], dims_[1], dims_[2], dims_[3], dims_[4], dims_[5], dims_[6], ae_, an_, le_, mu_});
    if (!core.ok()) return showMessage(core.refusal);
    const std::string& userPath = catalogue_.userPath();
    // If the append fails, the user file's path is reported and the dialog stays in its add mode
    // with everything typed.
    if (!catalogue_.append(core.record)) return showMessage(cannotWriteMessage(userPath));
    // The record is in; a clean-up that cannot rewrite the file leaves it as it was.
    if (cleanUserFileAfterAdding_ && !catalogue_.removeNulsFromUserFile()) showMessage(cannotWriteMessage(userPath));
    addByDimensions_ = addByData_ = 0;
    for (std::string& d : dims_) d.clear();
    disableCoreFields();
    // The new name becomes both the typed and the current core, so selectRememberedCore looks for
    // it.
    coreName_ = currentCore_ = core.name;
    UpdateData(false);
    loadMaterial();
    // The new core is shown in its own shape's list: a name typed under "Другая" may
    // carry the prefix of a named shape.
    selectRememberedCore();
    invalidate();
}

// The core chosen in the list (also while a core is being added) leaves the user file; the
// entry that takes its place in the shape's list (the new last one after the last) is then
// shown, or none when the list is left empty.
void FerriteCoreDialog::removeCore() {
    const int index = selection(ids_.core);
    if (!removeChosenCore(*this, catalogue_, itemText(ids_.core, index))) return;
    UpdateData(true);
    addByDimensions_ = addByData_ = 0;
    for (std::string& d : dims_) d.clear();
    disableCoreFields();
    UpdateData(false);
    fillCoreList();
    // With 5 entries and the last (4) removed, min(4, 3) shows the new last entry, and removing
    // the only entry gives min(0, -1) = -1, the empty-list path.
    showEntry(std::min(index, itemCount(ids_.core) - 1));
    invalidate();
}

void FerriteCoreDialog::frequencyTyped() {
    // With no loss table the typed frequency is left as it is.
    if (material_.frequencies.empty()) return;
    const double highest = material_.frequencies.back();
    // A frequency above the table's last value is replaced by that value with no decimals, so
    // typing 500 against a last value of 400 leaves "400".
    if (parseDecimal(text(ids_.frequency)) > highest) setText(ids_.frequency, formatFixed(highest, 0));
}

void FerriteCoreDialog::OnPaint(dlg::Painter& painter) {
    // The picture depends only on the shape and on whether the dimensions are being entered.
    drawCorePicture(painter, ids_.pictureArea, shape(), addByDimensions_ != 0);
}

}  // namespace suite
