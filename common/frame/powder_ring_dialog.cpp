/*
 * Provides the main dialog shared by the powder-ring programs on top of ProgramDialog. Choosing a
 * core in the list copies the ring's sizes and data from the catalogue into the bound fields,
 * rebuilds ring_ and recalculates. The add mode unlocks the data fields so a new ring can be typed
 * and appended to the user catalogue; leaving it locks them again and shows a listed core.
 * rememberedCore_ keeps the list index to return to, and currentCore_ keeps the name written to
 * files. Handlers read the controls with UpdateData(true) before changing fields and write them
 * back with UpdateData(false).
 */
#include "frame/powder_ring_dialog.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/core_removal.h"
#include "frame/design_hints.h"
#include "frame/session.h"
#include "magnetics/missing_names.h"

namespace suite {

ProgramTraits powderRingTraits(const std::string& program, int materialCombo, int materialList,
                               std::string fallbackMaterial) {
    ProgramTraits t;
    t.program = program;
    // A program named X gets the settings file X.ini.
    t.settingsFile = program + ".ini";
    t.materials = MaterialFamily::Powder;
    t.fallbackMaterial = std::move(fallbackMaterial);
    t.materialCombo = materialCombo;
    t.materialList = materialList;
    return t;
}

PowderRingDialog::PowderRingDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits,
                                   const PowderCoreControls& controls, std::string defaultCore)
    : ProgramDialog(tmpl, std::move(className), std::move(traits)),
      controls_(controls),
      defaultCore_(std::move(defaultCore)) {
    // Both names start at the default core, so a first start with no settings selects it.
    coreName_ = defaultCore_;
    currentCore_ = defaultCore_;
    onSelChange(this->traits().materialCombo, [this] { materialSelected(); });
}

bool PowderRingDialog::loadMaterial() { return loadChosenMaterial(material_); }

void PowderRingDialog::materialSelected() {
    // Nothing is recalculated when the material box has no selection.
    if (takeChosenMaterial()) Calculate();
}

// Only pointers to these strings are kept, so they must outlive the dialog.
void PowderRingDialog::bindCoreGroup(std::string& ae, std::string& an, std::string& ve) {
    ae_ = &ae;
    an_ = &an;
    ve_ = &ve;
    const PowderCoreControls& c = controls_;
    bindText(c.core, coreName_);
    bindText(c.outerDiameter, od_);
    bindText(c.innerDiameter, id_);
    bindText(c.height, height_);
    bindText(c.le, le_);
    bindText(c.ae, ae);
    bindText(c.an, an);
    bindText(c.ve, ve);
    bindCheck(c.addMode, addMode_);
    onClick(c.addMode, [this] { addModeChanged(); });
    onClick(c.addCore, [this] { addCore(); });
    onClick(c.removeCore, [this] { removeCore(); });
    onSelChange(c.core, [this] { coreSelected(); });
    onEditChange(c.core, [this] { coreTyped(); });
}

void PowderRingDialog::bindRingCount(int id, std::string& ringCount, int mostRings) {
    ringCountId_ = id;
    ringCount_ = &ringCount;
    mostRings_ = mostRings;
    bindText(id, ringCount);
    // On every keystroke the field is read, clamped and shown again, so an over-large count never
    // reaches a calculation.
    onEditChange(id, [this] {
        UpdateData(true);
        limitRingCount();
        UpdateData(false);
    });
}

void PowderRingDialog::limitRingCount() {
    // With mostRings 4, a typed "7" becomes "4", and setText puts it back into the field.
    if (parseInteger(*ringCount_) > mostRings_) {
        *ringCount_ = std::to_string(mostRings_);
        setText(ringCountId_, *ringCount_);
    }
}

KeyTable PowderRingDialog::stackKeysAnd(std::string& ringCount, std::initializer_list<ParameterKey> own) {
    // currentCore_ is used rather than coreName_, so a name typed in the add mode is never saved
    // unless the ring is added.
    KeyTable keys = {textKey("core", currentCore_), textKey("mater", materialName_), textKey("stek", ringCount)};
    keys.insert(keys.end(), own);
    return keys;
}

void PowderRingDialog::setCoreGroupHints() {
    const PowderCoreControls& c = controls_;
    setHint(c.core, "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    setHint(c.addMode, "Ввод размеров и данных производится из документации производителя.");
    for (int id : {c.outerDiameter, c.innerDiameter, c.height, c.ae, c.le}) setHint(id, "Взять из документации производителя.");
    setHint(c.removeCore, kRemoveCoreHint);
}

void PowderRingDialog::setDesignHints(int currentDensity, int useDiameter, int load, int save) {
    setHint(currentDensity, kCurrentDensityHint);
    setHint(useDiameter, kUseDiametersHint);
    setHint(load, "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    setHint(save, "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
}

void PowderRingDialog::saveDesign() {
    // The calculation runs first, so the fields read next and saved hold the current results.
    Calculate();
    UpdateData(true);
    saveInputs(proposedSaveName());
}

void PowderRingDialog::disableCoreFields() {
    const PowderCoreControls& c = controls_;
    // An and Ve are locked as well, and the add mode never unlocks them: only the calculation
    // fills them.
    for (int id : {c.outerDiameter, c.innerDiameter, c.height, c.ae, c.le, c.an, c.ve}) enable(id, false);
}

void PowderRingDialog::fillCoreList() {
    clearItems(controls_.core);
    for (const std::string& name : catalogue_.names()) addItem(controls_.core, name);
}

void PowderRingDialog::loadCoresAndSelect() {
    for (const std::string& message : catalogue_.load(dataFolder(), CatalogueFamily::Powder, session().writeFiles))
        showMessage(message);
    fillCoreList();
    selectCurrentCore();
}

void PowderRingDialog::selectCurrentCore() {
    const CoreChoice choice = chooseNamedCore(control(controls_.core).items, currentCore_, defaultCore_);
    setSelection(controls_.core, choice.entry);
    if (!choice.message.empty()) showMessage(choice.message);
    coreSelected();
}

void PowderRingDialog::coreSelected() {
    // In the add mode selection events are ignored, so typed data is not overwritten from the
    // catalogue.
    if (addMode_) return;
    UpdateData(true);
    rememberedCore_ = selection(controls_.core);
    // With no selection (-1), the fields keep what they hold.
    if (rememberedCore_ < 0) return;
    coreName_ = itemText(controls_.core, rememberedCore_);
    currentCore_ = coreName_;
    od_ = catalogue_.value(coreName_, "OD");
    id_ = catalogue_.value(coreName_, "ID");
    height_ = catalogue_.value(coreName_, "H");
    *ae_ = catalogue_.value(coreName_, "Ae");
    le_ = catalogue_.value(coreName_, "le");
    // ring_ is reset so a previous core's numbers cannot stand beside a refusal. When the record
    // is refused, ring_ keeps only the refusal text.
    ring_ = {};
    ring_.refusal = catalogue_.recordRefusal(coreName_);
    if (ring_.refusal.empty())
        ring_ = {parseNumber(od_), parseNumber(id_), parseNumber(height_), parseNumber(*ae_), parseNumber(le_)};
    UpdateData(false);
    Calculate();
}

void PowderRingDialog::coreTyped() {
    if (addMode_) return;
    // Outside the add mode the core is chosen from the list only: typing is undone.
    setSelection(controls_.core, rememberedCore_);
    UpdateData(true);
    UpdateData(false);
}

void PowderRingDialog::addModeChanged() {
    UpdateData(true);
    const PowderCoreControls& c = controls_;
    if (addMode_) {
        for (int id : {c.outerDiameter, c.innerDiameter, c.height, c.ae, c.le}) enable(id, true);
        // All seven fields are cleared for a fresh ring, An and Ve included, although they stay
        // locked.
        for (std::string* field : {&od_, &id_, &height_, &le_, ae_, an_, ve_}) field->clear();
        // currentCore_ is left as it was, so the results and saved files still name the last
        // listed core.
        setSelection(c.core, -1);
        coreName_.clear();
    } else {
        disableCoreFields();
        // Reselecting the remembered entry refills the cleared fields from the catalogue and
        // recalculates.
        setSelection(c.core, rememberedCore_);
        coreSelected();
    }
    UpdateData(false);
    invalidate();
}

void PowderRingDialog::leaveAddMode() {
    if (!addMode_) return;
    // The flag and the check box are set directly instead of going through addModeChanged, so the
    // fields are not refilled here; each caller refills the list and selects the entry itself.
    addMode_ = 0;
    setChecked(controls_.addMode, 0);
    disableCoreFields();
}

void PowderRingDialog::addCore() {
    if (!addMode_) return;
    UpdateData(true);
    const CoreAddition core = preparePowderCore(catalogue_, {coreName_, od_, id_, height_, *ae_, le_});
    // A refused ring or a failed write keeps the add mode, so the typed data stays for correction.
    if (!core.ok()) return showMessage(core.refusal);
    if (!catalogue_.append(core.record)) return showMessage(cannotWriteMessage(catalogue_.userPath()));
    leaveAddMode();
    fillCoreList();
    // The list was refilled and sorted, so the new ring is found by name, not by position.
    setSelection(controls_.core, findCoreEntry(control(controls_.core).items, core.name));
    coreSelected();
}

// The ring chosen in the list (also while a ring is being added) leaves the user file; the
// entry that takes its place in the list (the new last one after the last) is then shown.
void PowderRingDialog::removeCore() {
    const int index = selection(controls_.core);
    if (!removeChosenCore(*this, catalogue_, itemText(controls_.core, index))) return;
    leaveAddMode();
    fillCoreList();
    // The index is clamped to the shorter list. Removing the last of 5 entries (index 4) leaves 4,
    // and entry 3 is shown.
    setSelection(controls_.core, std::min(index, itemCount(controls_.core) - 1));
    coreSelected();
}

}  // namespace suite
