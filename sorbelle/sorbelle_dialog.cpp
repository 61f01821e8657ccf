#include "sorbelle_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/hints_dialog.h"
#include "frame/session.h"
#include "sorbelle_template.h"

using namespace sorbelle;

namespace {
suite::ProgramTraits sorbelleTraits() {
    suite::ProgramTraits t;
    t.program = "Sorbelle";
    t.settingsFile = "Sorbelle.ini";
    t.materials = suite::MaterialFamily::Powder;  // no fallback name: the first material serves
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.help.height = 310;
    t.help.textHeight = 272;
    return t;
}

const char* const kDefaultCore = "D 26.9/14.7/11.2";
constexpr int kCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kAn, kLe, kVe};
constexpr int kEditableCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe};
}  // namespace

CSorbelleDlg::CSorbelleDlg() : ProgramDialog(mainTemplate(), "CSorbelleDlg", sorbelleTraits()) {
    coreName_ = kDefaultCore;
    materialName_ = "125u Kool Mu Magnetics";

    bindText(kUmin, fields_.Umin);
    bindText(kUmax, fields_.Umax);
    bindText(kFrequency, fields_.F);
    bindText(kRipple, fields_.ripple);
    bindText(kCurrentDensity, fields_.J);
    bindText(kU2min, fields_.U2min);
    bindText(kU2nom, fields_.U2nom);
    bindText(kU2max, fields_.U2max);
    bindText(kPower, fields_.P2);
    bindText(kDiameter, fields_.diameter);
    bindCheck(kUseDiameter, fields_.useDiameter);
    bindText(kRingCount, fields_.ringCount);
    // The core and material names are set from the selected entries, not typed.
    bindText(kOuterDiameter, od_);
    bindText(kInnerDiameter, id_);
    bindText(kHeight, height_);
    bindText(kLe, le_);
    bindText(kAe, fields_.Ae);
    bindText(kAn, fields_.An);
    bindText(kVe, fields_.Ve);
    bindCheck(kAddMode, addMode_);
    using F = sorbelle::PfcFields;
    const std::pair<int, std::string F::*> results[] = {
        {kAlBias, &F::AL},
        {kMuEffective, &F::mu},
        {kBpeak, &F::Bpk},
        {kBac, &F::Bac},
        {kCoreLoss, &F::coreLoss},
        {kFillFactor, &F::fill},
        {kCopperLoss, &F::copperLoss},
        {kTotalLoss, &F::totalLoss},
        {kTemperatureRise, &F::rise},
        {kCurrentLimit, &F::currentLimit},
        {kInputCapacitor, &F::Cin},
        {kInputCapacitorUnit, &F::CinUnit},
        {kOutputCapacitor, &F::Cout},
        {kInputCurrentMin, &F::I1},
        {kInputCurrentMax, &F::I2},
        {kPeakCurrentMin, &F::Ip1},
        {kPeakCurrentMax, &F::Ip2},
        {kRippleMin, &F::dI1},
        {kRippleMax, &F::dI2},
        {kWindingCurrentMin, &F::Iw1},
        {kWindingCurrentMax, &F::Iw2},
        {kSwitchCurrentMin, &F::Isw1},
        {kSwitchCurrentMax, &F::Isw2},
        {kDutyMin, &F::D1},
        {kDutyMax, &F::D2},
        {kCapacitorRms, &F::capacitorRms},
        {kInductanceRequired, &F::Lreq},
        {kInductanceRequiredUnit, &F::LreqUnit},
        {kInductance, &F::L},
        {kInductanceUnit, &F::LUnit},
        {kInductanceNoCurrent, &F::L0},
        {kInductanceNoCurrentUnit, &F::L0Unit},
        {kTurns, &F::N},
        {kWireDiameter, &F::wire},
        {kStrands, &F::strands},
        {kCurrentDensityMax, &F::Jmax},
        {kWindingLength, &F::length},
        {kResistance, &F::R},
        {kResistanceUnit, &F::RUnit},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kAddMode, [this] { addModeChanged(); });
    onClick(kAddCore, [this] { addCore(); });
    onClick(kUseDiameter, [this] { Calculate(); });
    onSelChange(kCore, [this] { coreSelected(); });
    onEditChange(kCore, [this] { coreTyped(); });
    onSelChange(kMaterial, [this] { materialSelected(); });
    onMenu(kMenuPfcStage, [] { suite::showBoostPfcStage(suite::sorbellePfcLayout()); });
}

suite::KeyTable CSorbelleDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return {
        textKey("core", coreName_),      textKey("mater", materialName_), textKey("stek", fields_.ringCount),
        textKey("Fconv", fields_.F),     textKey("Irip", fields_.ripple), textKey("j", fields_.J),
        textKey("Umin", fields_.Umin),   textKey("Umax", fields_.Umax),   textKey("U2min", fields_.U2min),
        textKey("U2nom", fields_.U2nom), textKey("U2max", fields_.U2max), textKey("P2", fields_.P2),
        textKey("dprov", fields_.diameter), integerKey("yes_d", fields_.useDiameter),
    };
}

void CSorbelleDlg::setUpHints() {
    setHint(kCore, "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    setHint(kAddMode, "Ввод размеров и данных производится из документации производителя.");
    for (int id : {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe}) setHint(id, "Взять из документации производителя.");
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
}

void CSorbelleDlg::disableCoreFields() {
    for (int id : kCoreFields) enable(id, false);
}

void CSorbelleDlg::Calculate() {
    UpdateData(true);
    // While a core is being added its fields hold what the user types for the new ring:
    // the calculation (of the ring selected before) must not overwrite them.
    const std::string typedAe = fields_.Ae, typedAn = fields_.An, typedVe = fields_.Ve;
    const std::vector<std::string> messages = sorbelle::calculatePfcChoke(fields_, ring_, material_, wires());
    if (addMode_) fields_.Ae = typedAe, fields_.An = typedAn, fields_.Ve = typedVe;
    UpdateData(false);
    for (const std::string& message : messages) showMessage(message);
}

bool CSorbelleDlg::loadMaterial() { return material_.load(dataFolder() + "Powder_Materials/", materialName_); }

void CSorbelleDlg::fillCoreList() {
    clearItems(kCore);
    for (const std::string& name : catalogue_.names()) addItem(kCore, name);
}

void CSorbelleDlg::loadCoresAndSelect() {
    const std::string message = catalogue_.load(dataFolder(), suite::CatalogueFamily::Powder, suite::session().writeFiles);
    if (!message.empty()) showMessage(message);
    fillCoreList();
    selectRememberedCore();
}

// The suite's one rule for the remembered core: that core, else the default one, else the first.
void CSorbelleDlg::selectRememberedCore() {
    setSelection(kCore, suite::chooseCoreEntry(control(kCore).items, coreName_, kDefaultCore));
    coreSelected();
}

void CSorbelleDlg::coreSelected() {
    if (addMode_) return;
    UpdateData(true);
    rememberedCore_ = selection(kCore);
    if (rememberedCore_ < 0) return;
    coreName_ = itemText(kCore, rememberedCore_);
    od_ = catalogue_.value(coreName_, "OD");
    id_ = catalogue_.value(coreName_, "ID");
    height_ = catalogue_.value(coreName_, "H");
    fields_.Ae = catalogue_.value(coreName_, "Ae");
    le_ = catalogue_.value(coreName_, "le");
    ring_ = {suite::parseNumber(od_), suite::parseNumber(id_), suite::parseNumber(height_),
             suite::parseNumber(fields_.Ae), suite::parseNumber(le_)};
    UpdateData(false);
    Calculate();
}

void CSorbelleDlg::coreTyped() {
    if (addMode_) return;
    // Outside the add mode the core is chosen from the list only: typing is undone.
    setSelection(kCore, rememberedCore_);
    UpdateData(true);
    UpdateData(false);
}

void CSorbelleDlg::addModeChanged() {
    UpdateData(true);
    if (addMode_) {
        for (int id : kEditableCoreFields) enable(id, true);
        for (std::string* field : {&od_, &id_, &height_, &le_, &fields_.Ae, &fields_.An, &fields_.Ve}) field->clear();
        setSelection(kCore, -1);
    } else {
        disableCoreFields();
        setSelection(kCore, rememberedCore_);
        coreSelected();
    }
    UpdateData(false);
}

void CSorbelleDlg::addCore() {
    if (!addMode_) return;
    UpdateData(true);
    const suite::CoreAddition core = suite::preparePowderCore(catalogue_, {text(kCore), od_, id_, height_, fields_.Ae, le_});
    if (!core.ok()) return showMessage(core.refusal);
    if (!catalogue_.append(core.record)) {
        showMessage(suite::cannotWriteMessage(dataFolder() + "Bases_Cores/" +
                                              suite::CoreCatalogue::userFile(suite::CatalogueFamily::Powder)));
        return;
    }
    disableCoreFields();
    fillCoreList();
    setSelection(kCore, suite::findCoreEntry(control(kCore).items, core.name));
    addMode_ = 0;
    setChecked(kAddMode, 0);
    coreSelected();
}

void CSorbelleDlg::materialSelected() {
    UpdateData(true);
    const int index = selection(kMaterial);
    if (index < 0) return;
    materialName_ = itemText(kMaterial, index);
    loadMaterial();
    UpdateData(false);
    Calculate();
}

std::string CSorbelleDlg::proposedSaveName() const {
    return coreAndMaterialForFileName() + fields_.F + "кГц, " + fields_.Umax + "В, " + fields_.U2max + "Вх" + fields_.P2 +
           "Вт.sav";
}

void CSorbelleDlg::save() {
    Calculate();
    UpdateData(true);
    saveInputs(proposedSaveName());
}

void CSorbelleDlg::refreshAfterLoad() {
    UpdateData(false);
    // The loaded names become their entries' whole texts before anything is looked up.
    selectAndLoadMaterial();
    UpdateData(false);
    selectRememberedCore();
    UpdateData(false);
    Calculate();
    setFocus(dlg::IDOK);
}
