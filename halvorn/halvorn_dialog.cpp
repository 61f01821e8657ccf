#include "halvorn_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "frame/session.h"
#include "halvorn_template.h"

using namespace halvorn;

namespace {
suite::ProgramTraits halvornTraits() {
    suite::ProgramTraits t;
    t.program = "Halvorn";
    t.settingsFile = "Halvorn.ini";
    t.materials = suite::MaterialFamily::Powder;
    t.fallbackMaterial = "125u Kool Mu Magnetics";
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    return t;
}

// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "D 26.9/14.7/11.2";
constexpr int kCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe};
constexpr int kEditableCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe};
}  // namespace

CHalvornDlg::CHalvornDlg() : ProgramDialog(mainTemplate(), "CHalvornDlg", halvornTraits()) {
    coreName_ = kDefaultCore;
    currentCore_ = kDefaultCore;
    materialName_ = "125u Kool Mu Magnetics";

    bindRadio(kUseOutputChoke, fields_.use);
    bindText(kInductance, fields_.L);
    bindText(kRatedCurrent, fields_.Irated);
    bindCheck(kUseMinCurrent, fields_.useMinCurrent);
    bindText(kMinCurrent, fields_.Imin);
    bindText(kUon, fields_.Uon);
    bindText(kUoff, fields_.Uoff);
    bindText(kFrequency, fields_.F);
    bindText(kCurrentDensity, fields_.J);
    bindText(kDiameter, fields_.diameter);
    bindCheck(kUseDiameter, fields_.useDiameter);
    bindText(kCore, coreName_);
    bindText(kMaterial, materialName_);
    bindText(kRingCount, fields_.ringCount);
    bindText(kOuterDiameter, od_);
    bindText(kInnerDiameter, id_);
    bindText(kHeight, height_);
    bindText(kLe, le_);
    bindText(kAe, fields_.Ae);
    bindText(kAn, fields_.An);
    bindText(kVe, fields_.Ve);
    bindCheck(kAddMode, addMode_);
    const std::pair<int, std::string halvorn::ChokeFields::*> results[] = {
        {kInductanceRated, &halvorn::ChokeFields::Lr},
        {kInductanceRatedUnit, &halvorn::ChokeFields::LrUnit},
        {kInductanceNoCurrent, &halvorn::ChokeFields::L0},
        {kInductanceNoCurrentUnit, &halvorn::ChokeFields::L0Unit},
        {kInductanceDesign, &halvorn::ChokeFields::Ldesign},
        {kInductanceDesignUnit, &halvorn::ChokeFields::LdesignUnit},
        {kInductanceDesignLabel, &halvorn::ChokeFields::LdesignLabel},
        {kAlRated, &halvorn::ChokeFields::AL},
        {kMuEffective, &halvorn::ChokeFields::mu},
        {kBpeak, &halvorn::ChokeFields::Bpk},
        {kBac, &halvorn::ChokeFields::Bac},
        {kTurns, &halvorn::ChokeFields::N},
        {kWireDiameter, &halvorn::ChokeFields::wire},
        {kStrands, &halvorn::ChokeFields::strands},
        {kLayers, &halvorn::ChokeFields::layers},
        {kFillFactor, &halvorn::ChokeFields::fill},
        {kCurrentDensityMax, &halvorn::ChokeFields::Jmax},
        {kWindingLength, &halvorn::ChokeFields::length},
        {kResistance, &halvorn::ChokeFields::R},
        {kResistanceUnit, &halvorn::ChokeFields::RUnit},
        {kCoreLoss, &halvorn::ChokeFields::coreLoss},
        {kCopperLoss, &halvorn::ChokeFields::copperLoss},
        {kTotalLoss, &halvorn::ChokeFields::totalLoss},
        {kTemperatureRise, &halvorn::ChokeFields::rise},
        {kPeakCurrent, &halvorn::ChokeFields::Ipk},
        {kRipple, &halvorn::ChokeFields::ripple},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kAddMode, [this] { addModeChanged(); });
    onClick(kAddCore, [this] { addCore(); });
    onClick(kUseDiameter, [this] { Calculate(); });
    onClick(kUseMinCurrent, [this] {
        UpdateData(true);
        showCurrentMode();
        Calculate();
    });
    onClick(kUseOutputChoke, [this] { showUseLabels(); });
    onClick(kUseOther, [this] { showUseLabels(); });
    onSelChange(kCore, [this] { coreSelected(); });
    onEditChange(kCore, [this] { coreTyped(); });
    onSelChange(kMaterial, [this] { materialSelected(); });
    onEditChange(kRingCount, [this] { ringCountTyped(); });
}

suite::KeyTable CHalvornDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return {
        textKey("core", currentCore_),
        textKey("mater", materialName_),
        textKey("stek", fields_.ringCount),
        integerKey("another", fields_.use),
        textKey("L", fields_.L),
        textKey("Uimp", fields_.Uon),
        textKey("Udc", fields_.Uoff),
        textKey("Inom", fields_.Irated),
        textKey("Imin", fields_.Imin),
        {"us_Imin", "us_Imin= %i\r\n", nullptr, &fields_.useMinCurrent},
        textKey("F", fields_.F),
        textKey("j", fields_.J),
        textKey("dprov", fields_.diameter),
        integerKey("use_D", fields_.useDiameter),
    };
}

void CHalvornDlg::setUpHints() {
    setHint(kCore, "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    setHint(kAddMode, "Ввод размеров и данных производится из документации производителя.");
    for (int id : kEditableCoreFields) setHint(id, "Взять из документации производителя.");
    setHint(kCurrentDensity,
            "Плотность тока зависит от условий охлаждения и от размеров сердечника.\n"
            "При естественном охлаждении следует выбирать 4 - 6 А/мм2.\n"
            "При вентиляции плотность тока можно выбрать больше, до 8 - 10 А/мм2.\n"
            "Большие значения плотности тока соответствуют маленьким сердечникам.\n"
            "При принудительном охлаждении допустимая плотность тока зависит от интенсивности охлаждения.");
    setHint(kUseDiameter,
            "Для использования желаемого диаметра провода поставьте здесь галочку.\n"
            "Предлагаю сначала дать программе рассчитать диаметры проводов и число жил в обмотках, чтобы оптимально "
            "задать диаметры.");
    setHint(kLoad, "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    setHint(kSave, "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
    setHint(kLayers, "Число витков по слоям:");
}

void CHalvornDlg::showUseLabels() {
    const bool other = checked(kUseOther) != 0;
    setText(kUonLabel, other ? "Напряжение на дросселе, ключ включен" : "Амплитуда импульса перед дросселем");
    setText(kUoffLabel, other ? "Напряжение на дросселе, ключ выключен" : "Постоянное напряжение после дросселя");
}

void CHalvornDlg::showCurrentMode() {
    enable(kMinCurrent, fields_.useMinCurrent == 1);
    enable(kInductance, fields_.useMinCurrent != 1);
}

void CHalvornDlg::showRestoredStates() {
    showUseLabels();
    showCurrentMode();
}

void CHalvornDlg::disableCoreFields() {
    for (int id : kCoreFields) enable(id, false);
}

void CHalvornDlg::Calculate() {
    UpdateData(true);
    const std::vector<std::string> messages = halvorn::calculateChoke(fields_, ring_, material_, wires());
    UpdateData(false);
    setHint(kLayers, fields_.layersHint);
    for (const std::string& message : messages) showMessage(message);
}

bool CHalvornDlg::loadMaterial() { return material_.load(dataFolder() + "Powder_Materials/", materialName_); }

void CHalvornDlg::fillCoreList() {
    clearItems(kCore);
    for (const std::string& name : catalogue_.names()) addItem(kCore, name);
}

void CHalvornDlg::loadCoresAndSelect() {
    const std::string message = catalogue_.load(dataFolder(), suite::CatalogueFamily::Powder, suite::session().writeFiles);
    if (!message.empty()) showMessage(message);
    fillCoreList();
    selectCurrentCore();
}

void CHalvornDlg::selectCurrentCore() {
    setSelection(kCore, suite::chooseCoreEntry(control(kCore).items, currentCore_, kDefaultCore));
    coreSelected();
}

void CHalvornDlg::coreSelected() {
    if (addMode_) return;
    UpdateData(true);
    rememberedCore_ = selection(kCore);
    if (rememberedCore_ < 0) return;
    coreName_ = itemText(kCore, rememberedCore_);
    currentCore_ = coreName_;
    od_ = catalogue_.value(coreName_, "OD");
    id_ = catalogue_.value(coreName_, "ID");
    height_ = catalogue_.value(coreName_, "H");
    fields_.Ae = catalogue_.value(coreName_, "Ae");
    le_ = catalogue_.value(coreName_, "le");
    ring_ = {suite::parseNumber(od_), suite::parseNumber(id_), suite::parseNumber(height_), suite::parseNumber(fields_.Ae),
             suite::parseNumber(le_)};
    UpdateData(false);
    Calculate();
}

void CHalvornDlg::coreTyped() {
    if (addMode_) return;
    // Outside the add mode the core is chosen from the list only: typing is undone.
    setSelection(kCore, rememberedCore_);
    UpdateData(true);
    UpdateData(false);
}

void CHalvornDlg::addModeChanged() {
    UpdateData(true);
    if (addMode_) {
        for (int id : kEditableCoreFields) enable(id, true);
        for (std::string* field : {&od_, &id_, &height_, &le_, &fields_.Ae, &fields_.An, &fields_.Ve}) field->clear();
        setSelection(kCore, -1);
        coreName_.clear();
    } else {
        disableCoreFields();
        setSelection(kCore, rememberedCore_);
        coreSelected();
    }
    UpdateData(false);
    invalidate();
}

void CHalvornDlg::addCore() {
    if (!addMode_) return;
    UpdateData(true);
    const suite::CoreAddition core =
        suite::preparePowderCore(catalogue_, {coreName_, od_, id_, height_, fields_.Ae, le_});
    if (!core.ok()) return showMessage(core.refusal);
    const std::string& name = core.name;
    if (!catalogue_.append(core.record)) {
        showMessage(suite::cannotWriteMessage(dataFolder() + "Bases_Cores/" +
                                              suite::CoreCatalogue::userFile(suite::CatalogueFamily::Powder)));
        return;
    }
    disableCoreFields();
    fillCoreList();
    setSelection(kCore, suite::findCoreEntry(control(kCore).items, name));
    addMode_ = 0;
    setChecked(kAddMode, 0);
    coreSelected();
}

void CHalvornDlg::materialSelected() {
    UpdateData(true);
    materialName_ = itemText(kMaterial, selection(kMaterial));
    loadMaterial();
    UpdateData(false);
    Calculate();
}

void CHalvornDlg::ringCountTyped() {
    UpdateData(true);
    if (suite::parseInteger(fields_.ringCount) > 9) fields_.ringCount = "9";
    UpdateData(false);
}

std::string CHalvornDlg::proposedSaveName() const {
    std::string name = coreAndMaterialForFileName();
    if (fields_.useMinCurrent)
        name += fields_.F + "kHz, " + fields_.Uon + "V, " + fields_.Uoff + "V, " + fields_.Irated + "А, " + fields_.Imin + "А";
    else
        name += fields_.F + "kHz, " + fields_.L + "µH, " + fields_.Uon + "V, " + fields_.Uoff + "V, " + fields_.Irated + "А";
    return name + ".sav";
}

void CHalvornDlg::save() {
    Calculate();
    UpdateData(true);
    saveInputs(proposedSaveName());
}

void CHalvornDlg::refreshAfterLoad() {
    UpdateData(false);
    // The name becomes its list entry's whole text before the file is loaded.
    if (selectMaterialEntry() < 0 || !loadMaterial()) {
        materialName_ = traits().fallbackMaterial;
        if (selectMaterialEntry() >= 0) loadMaterial();
    }
    showUseLabels();
    showCurrentMode();
    selectCurrentCore();
    UpdateData(false);
    Calculate();
    setFocus(dlg::IDOK);
}


