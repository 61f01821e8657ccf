#include "frame/ferrite_core_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/core_picture.h"
#include "frame/session.h"

namespace suite {

FerriteCoreDialog::FerriteCoreDialog(const dlg::DialogTemplate& tmpl, std::string className, ProgramTraits traits,
                                     const FerriteCoreControls& controls, std::string defaultCore)
    : ProgramDialog(tmpl, std::move(className), std::move(traits)),
      controls_(controls),
      defaultCore_(std::move(defaultCore)) {
    coreName_ = defaultCore_;
    currentCore_ = defaultCore_;
}

void FerriteCoreDialog::bindCoreGroup() {
    const FerriteCoreControls& c = controls_;
    bindRadio(c.shapeE, shape_);
    bindText(c.core, coreName_);
    bindText(traits().materialCombo, materialName_);
    const std::pair<int, std::string*> texts[] = {
        {c.dimA, &dimA_}, {c.dimB, &dimB_}, {c.dimC, &dimC_}, {c.dimD, &dimD_}, {c.dimH, &dimH_}, {c.dimh, &dimh_},
        {c.dimI, &dimI_}, {c.ae, &ae_},     {c.an, &an_},     {c.le, &le_},     {c.ve, &ve_},     {c.mu, &mu_},
    };
    for (const auto& [id, member] : texts) bindText(id, *member);
    bindCheck(c.addByDimensions, addByDimensions_);
    bindCheck(c.addByData, addByData_);

    onClick(c.addCore, [this] { addCore(); });
    onClick(c.addByDimensions, [this] { addByDimensionsClicked(); });
    onClick(c.addByData, [this] { addByDataClicked(); });
    for (int k = 0; k < 5; ++k) onClick(c.shapeE + k, [this] { shapeChosen(); });
    onSelChange(c.core, [this] { coreSelected(); });
    onEditChange(c.core, [this] { coreTyped(); });
    onSelChange(traits().materialCombo, [this] { materialSelected(); });
    onEditChange(c.frequency, [this] { frequencyTyped(); });
}

void FerriteCoreDialog::setCoreGroupHints() {
    setHint(controls_.core,
            "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.\n"
            "Нет необходимости самостоятельно приписывать к названию сердечника префикс его формы.  Префикс формы "
            "сердечника дописываются программой автоматически.");
    setHint(controls_.shapeE + static_cast<int>(CoreShape::Other),
            "При выборе формы сердечника \"Другая\" данные взять из документации производителя.");
    setHint(controls_.addByDimensions,
            "Ввод размеров используется для сердечников простой геометрической формы, таких, как кольцо или "
            "Ш-образных.\n Хотя я сделал расчет данных сердечника по геометрическим размерам, результаты такого "
            "расчета получаются не точными, так как данные от производителей несколько отличаются от прямого "
            "расчета по геометрическим размерам.");
    setHint(controls_.addByData,
            "Ввод данных применяется при сложной геометрической форме, когда невозможен расчет данных по "
            "геометрическим размерам.\nВ случае отсутствия в документации производителя площади окна бобины под "
            "намотку, рассчитать площадь окна самостоятельно.\nОбъем программа считает самостоятельно. Объем равен "
            "произведению площади сечения сердечника на длину средней магнитной линии.");
}

bool FerriteCoreDialog::loadMaterial() { return material_.load(dataFolder() + "Ferrites_Materials/", materialName_); }

void FerriteCoreDialog::fillCoreList() {
    clearItems(controls_.core);
    for (const std::string& name : coresOfShape(catalogue_, shape())) addItem(controls_.core, name);
}

void FerriteCoreDialog::selectRememberedCore() {
    std::string name = ferriteCoreToOpen(catalogue_, currentCore_, defaultCore_);
    if (name.empty()) name = defaultCore_;  // no core at all: the default core's shape, empty
    shape_ = static_cast<int>(shapeOfCoreName(name));
    checkRadio(controls_.shapeE + shape_);
    showShapeList(name);
}

void FerriteCoreDialog::selectLoadedCore() {
    if (!shownCore_.empty() && findCoreEntry(listedFerriteCores(catalogue_), currentCore_) < 0)
        currentCore_ = shownCore_;
    selectRememberedCore();
}

void FerriteCoreDialog::showShapeList(const std::string& wanted) {
    fillCoreList();
    rememberedCore_ = chooseCoreEntry(control(controls_.core).items, wanted, "");
    setSelection(controls_.core, rememberedCore_);
    if (rememberedCore_ >= 0) return coreSelected();
    // Nothing of this shape: no core, so no results that could be taken for its design.
    clearCoreAndResults();
    showMessage(noCoresOfShapeMessage(shape()));
}

bool FerriteCoreDialog::haveCore() {
    if (rememberedCore_ >= 0) return true;
    showMessage(noCoresOfShapeMessage(shape()));
    return false;
}

void FerriteCoreDialog::clearCoreAndResults() {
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
    const std::string message = catalogue_.load(dataFolder(), CatalogueFamily::Ferrite, session().writeFiles);
    if (!message.empty()) showMessage(message);
    selectRememberedCore();
}

void FerriteCoreDialog::disableCoreFields() {
    const FerriteCoreControls& c = controls_;
    for (int id : {c.dimA, c.dimB, c.dimC, c.dimD, c.dimH, c.dimh, c.dimI, c.ae, c.an, c.le, c.ve, c.mu})
        enable(id, false);
}

void FerriteCoreDialog::coreSelected() {
    if (adding()) return;
    UpdateData(true);
    const int index = selection(controls_.core);
    if (index < 0) return;
    rememberedCore_ = index;
    coreName_ = itemText(controls_.core, index);
    currentCore_ = shownCore_ = coreName_;
    ae_ = catalogue_.value(coreName_, "Ae");
    an_ = catalogue_.value(coreName_, "An");
    le_ = catalogue_.value(coreName_, "le");
    mu_ = catalogue_.value(coreName_, "mu");
    std::string k1 = catalogue_.value(coreName_, "k1"), k2 = catalogue_.value(coreName_, "k2");
    core_.Ae = parseNumber(ae_);
    core_.An = parseNumber(an_);
    core_.le = parseNumber(le_);
    core_.mu = parseInteger(mu_);
    core_.k1 = parseNumber(k1);
    core_.k2 = parseNumber(k2);
    ve_ = formatFixed(core_.le * core_.Ae / 1000, 3);
    UpdateData(false);
    Calculate();
}

void FerriteCoreDialog::coreTyped() {
    if (adding()) return;
    setSelection(controls_.core, rememberedCore_);
    UpdateData(true);
}

void FerriteCoreDialog::materialSelected() {
    if (adding()) return;
    UpdateData(true);
    const int index = selection(traits().materialCombo);
    if (index < 0) return;
    materialName_ = itemText(traits().materialCombo, index);
    loadMaterial();
    UpdateData(false);
    Calculate();
}

void FerriteCoreDialog::shapeChosen() {
    UpdateData(true);
    if (!adding()) {
        showShapeList(currentCore_);
    } else if (addByDimensions_ && shape() == CoreShape::Other) {
        // No dimension formulas for other shapes (the box cannot be turned on there either).
        leaveAddModes();
    } else {
        // The typed name and values stay; the list and the dimensions follow the shape.
        fillCoreList();
        if (addByDimensions_) enableDimensionFields();
    }
    invalidate();
}

void FerriteCoreDialog::emptyCoreFields() {
    for (std::string* f : {&dimA_, &dimB_, &dimC_, &dimD_, &dimH_, &dimh_, &dimI_, &ae_, &an_, &le_, &ve_, &mu_})
        f->clear();
}

void FerriteCoreDialog::addByDimensionsClicked() {
    UpdateData(true);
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
    addByData_ = 0;
    disableCoreFields();
    enableDimensionFields();
    emptyCoreFields();
    setSelection(controls_.core, -1);
    coreName_.clear();
    UpdateData(false);
    invalidate();
}

void FerriteCoreDialog::enableDimensionFields() {
    const FerriteCoreControls& c = controls_;
    for (int id : {c.mu, c.dimA, c.dimB, c.dimC, c.dimD, c.dimH, c.dimh}) enable(id, true);
    enable(c.dimI, shape() == CoreShape::EI);
}

void FerriteCoreDialog::addByDataClicked() {
    UpdateData(true);
    if (!addByData_) {
        leaveAddModes();
        return;
    }
    addByDimensions_ = 0;
    disableCoreFields();
    for (int id : {controls_.ae, controls_.an, controls_.le, controls_.mu}) enable(id, true);
    emptyCoreFields();
    setSelection(controls_.core, -1);
    coreName_.clear();
    UpdateData(false);
    invalidate();
}

void FerriteCoreDialog::leaveAddModes() {
    addByDimensions_ = addByData_ = 0;
    disableCoreFields();
    UpdateData(false);
    showShapeList(currentCore_);
    invalidate();
}

void FerriteCoreDialog::addCore() {
    if (!adding()) return;
    UpdateData(true);
    const FerriteAddition core = prepareFerriteCore(
        catalogue_, shape(), addByDimensions_ ? FerriteEntryMode::ByDimensions : FerriteEntryMode::ByData,
        {coreName_, dimA_, dimB_, dimC_, dimD_, dimH_, dimh_, dimI_, ae_, an_, le_, mu_});
    if (!core.ok()) return showMessage(core.refusal);
    const std::string userPath =
        dataFolder() + "Bases_Cores/" + CoreCatalogue::userFile(CatalogueFamily::Ferrite);
    if (!catalogue_.append(core.record)) return showMessage(cannotWriteMessage(userPath));
    // The record is in; a clean-up that cannot rewrite the file leaves it as it was.
    if (cleanUserFileAfterAdding_ && !catalogue_.removeNulsFromUserFile()) showMessage(cannotWriteMessage(userPath));
    addByDimensions_ = addByData_ = 0;
    for (std::string* d : {&dimA_, &dimB_, &dimC_, &dimD_, &dimH_, &dimh_, &dimI_}) d->clear();
    disableCoreFields();
    coreName_ = currentCore_ = core.name;
    UpdateData(false);
    loadMaterial();
    // The new core is shown in its own shape's list: a name typed under "Другая" may
    // carry the prefix of a named shape.
    selectRememberedCore();
    invalidate();
}

void FerriteCoreDialog::frequencyTyped() {
    if (material_.frequencies.empty()) return;
    const double highest = material_.frequencies.back();
    const std::string typed = text(controls_.frequency);
    if (parseDecimal(typed) > highest) setText(controls_.frequency, formatFixed(highest, 0));
}

void FerriteCoreDialog::OnPaint(dlg::Painter& painter) {
    drawCorePicture(painter, controls_.picture, shape(), addByDimensions_ != 0);
}

}  // namespace suite
