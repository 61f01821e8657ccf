#include "ulmatra_dialog.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text_file.h"
#include "frame/session.h"
#include "ulmatra_template.h"

using namespace ulmatra;

namespace {

// Start-up and loading fall back to different materials: the start-up when the settings
// name none, loading when the file's material cannot be read.
const char* const kStartFallbackMaterial = "-26 Yellow-White MicroMetals";
const char* const kLoadFallbackMaterial = "125u Kool Mu Magnetics";

suite::ProgramTraits ulmatraTraits() {
    suite::ProgramTraits t;
    t.program = "Ulmatra";
    t.settingsFile = "Ulmatra.ini";
    t.materials = suite::MaterialFamily::Powder;
    t.fallbackMaterial = kStartFallbackMaterial;
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    t.help.textWidth = 376;
    return t;
}

constexpr int kFallbackCoreIndex = 6;
constexpr int kCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kAn, kLe, kVe};
constexpr int kEditableCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe};

}  // namespace

CUlmatraDlg::CUlmatraDlg() : ProgramDialog(mainTemplate(), "CUlmatraDlg", ulmatraTraits()) {
    coreName_ = "T106";
    materialName_ = "-26 MicroMetals Yellow-White";

    bindRadio(kTopologyBoost, fields_.topology);
    bindText(kUmin, fields_.Umin);
    bindText(kUmax, fields_.Umax);
    bindText(kUout, fields_.Uout);
    bindText(kIout, fields_.Iout);
    bindText(kRipple, fields_.ripple);
    bindText(kFrequency, fields_.F);
    bindText(kDutyLimit, fields_.Dmax);
    bindRadio(kTransistorBipolar, fields_.rds);
    bindText(kRds, fields_.Rds);
    bindText(kUsat, fields_.Usat);
    bindText(kDiodeDrop, fields_.Ud);
    bindText(kCurrentDensity, fields_.J);
    bindText(kThreshold, fields_.Uth);
    bindText(kDiameter, fields_.diameter);
    bindCheck(kUseDiameter, fields_.useDiameter);
    bindText(kCore, coreName_);
    bindText(kMaterial, materialName_);
    bindText(kRingCount, fields_.ringCount);
    bindText(kOuterDiameter, od_);
    bindText(kInnerDiameter, id_);
    bindText(kHeight, height_);
    bindText(kAe, ae_);
    bindText(kLe, le_);
    bindText(kAn, fields_.An);
    bindText(kVe, fields_.Ve);
    bindCheck(kAddMode, addMode_);

    using F = ConverterFields;
    const std::pair<int, std::string F::*> results[] = {
        {kInductanceRequired, &F::Lreq},     {kInductanceRequiredUnit, &F::LreqUnit},
        {kInductance, &F::L},                {kInductanceUnit, &F::LUnit},
        {kInductanceNoCurrent, &F::L0},      {kInductanceNoCurrentUnit, &F::L0Unit},
        {kAlFactor, &F::AL},                 {kMuEffective, &F::mu},
        {kTurns, &F::N},                     {kStrands, &F::strands},
        {kWireDiameter, &F::wire},           {kWireDiameterUnit, &F::wireUnit},
        {kFillFactor, &F::fill},             {kWireLength, &F::length},
        {kResistance, &F::R},                {kResistanceUnit, &F::RUnit},
        {kCurrentDensityMax, &F::Jmax},      {kBpeak, &F::Bpk},
        {kCoreLoss, &F::coreLoss},           {kCopperLoss, &F::copperLoss},
        {kTotalLoss, &F::totalLoss},         {kTemperatureRise, &F::rise},
        {kSenseResistor, &F::Rs},            {kSenseResistorUnit, &F::RsUnit},
        {kCapacitorRms, &F::Icap},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);
    const struct {
        int atMin, atMax;
        std::array<std::string, 2> F::*member;
    } pairs[] = {
        {kInputCurrentMin, kInputCurrentMax, &F::Iin},
        {kPeakCurrentMin, kPeakCurrentMax, &F::Ipk},
        {kChokeRmsMin, kChokeRmsMax, &F::Irms},
        {kTransistorRmsMin, kTransistorRmsMax, &F::Itransistor},
        {kRipplePercentMin, kRipplePercentMax, &F::ripplePercent},
        {kDutyMin, kDutyMax, &F::D},
    };
    for (const auto& p : pairs) {
        bindText(p.atMin, (fields_.*p.member)[kAtUmin]);
        bindText(p.atMax, (fields_.*p.member)[kAtUmax]);
    }

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] {
        // The largest duty cycle has no key: the file leaves it as the field shows it, typed or not.
        UpdateData(true);
        loadInputs();
    });
    onClick(kAddMode, [this] { addModeChanged(); });
    onClick(kAddCore, [this] { addCore(); });
    onClick(kUseDiameter, [this] { Calculate(); });
    // The topology buttons only mark the choice: the next calculation takes it.
    onClick(kTransistorBipolar, [this] { showTransistorFields(false); });
    onClick(kTransistorFet, [this] { showTransistorFields(true); });
    onSelChange(kCore, [this] { coreSelected(); });
    onEditChange(kCore, [this] { coreTyped(); });
    onSelChange(kMaterial, [this] { materialSelected(); });
    onEditChange(kRingCount, [this] { ringCountTyped(); });
}

suite::KeyTable CUlmatraDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return {
        textKey("core", coreName_),
        textKey("mater", materialName_),
        textKey("stek", fields_.ringCount),
        integerKey("circuit", fields_.topology),
        textKey("Fconv", fields_.F),
        integerKey("rds", fields_.rds),
        textKey("Rds", fields_.Rds),
        textKey("Unas", fields_.Usat),
        textKey("Umin", fields_.Umin),
        textKey("Umax", fields_.Umax),
        textKey("U2", fields_.Uout),
        textKey("I2", fields_.Iout),
        textKey("Irip", fields_.ripple),
        textKey("Ud", fields_.Ud),
        textKey("j", fields_.J),
        textKey("Uthres", fields_.Uth),
        textKey("dprov", fields_.diameter),
        integerKey("use_D", fields_.useDiameter),
    };
}

void CUlmatraDlg::setUpHints() {
    setHint(kCore, "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    setHint(kAddMode, "Ввод размеров и данных производится из документации производителя.");
    for (int id : kEditableCoreFields) setHint(id, "Взять из документации производителя.");
    setHint(kRds, "В это поле следует ввести сопротивление открытого канала Rds(on).");
    setHint(kTransistorFet, "Этот переключатель используется для полевых транзисторов.");
    setHint(kUsat,
            "В это поле следует ввести напряжение насыщения биполярных или IGBT транзисторов.\n"
            "Для полевых транзисторов в этом поле выводится расчетная величина падения напряжения на транзисторе.");
    setHint(kTransistorBipolar, "Этот переключатель используется для биполярных или IGBT транзисторов.");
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
    setHint(kTurns, fields_.layersHint);
    setHint(kBpeak, fields_.bacHint);
}

// Exactly one of the two transistor fields is open: the one beside the chosen button.
void CUlmatraDlg::showTransistorFields(bool fieldEffect) {
    enable(kRds, fieldEffect);
    enable(kUsat, !fieldEffect);
}

void CUlmatraDlg::showRestoredStates() { showTransistorFields(fields_.rds == 1); }

void CUlmatraDlg::disableCoreFields() {
    for (int id : kCoreFields) enable(id, false);
}

void CUlmatraDlg::Calculate() {
    UpdateData(true);
    const std::vector<std::string> messages = calculateConverterChoke(fields_, ring_, material_, wires());
    UpdateData(false);
    setHint(kTurns, fields_.layersHint);
    setHint(kBpeak, fields_.bacHint);
    for (const std::string& message : messages) showMessage(message);
}

// A file that cannot be read, or lacks the initial permeability, changes nothing: its
// roll-off points never mix with the permeability of the material before.
bool CUlmatraDlg::loadMaterial() {
    suite::PowderMaterial loaded;
    if (!loaded.load(dataFolder() + "Powder_Materials/", materialName_)) {
        // With nothing in force yet, the refusal of the calculation names the material.
        if (materialInForce_.empty()) material_.name = materialName_;
        return false;
    }
    material_ = std::move(loaded);
    materialInForce_ = materialName_;
    return true;
}

void CUlmatraDlg::fillCoreList() {
    clearItems(kCore);
    for (const std::string& name : catalogue_.names()) addItem(kCore, name);
}

// The remembered core's entry (the first that begins with its name), else the seventh
// entry, or the last one of a shorter list; then Core selected.
void CUlmatraDlg::selectCore(int index) {
    if (index < 0) index = std::min(kFallbackCoreIndex, itemCount(kCore) - 1);
    setSelection(kCore, index);
    coreSelected();
}

void CUlmatraDlg::loadCoresAndSelect() {
    const std::string message = catalogue_.load(dataFolder(), suite::CatalogueFamily::Powder, suite::session().writeFiles);
    if (!message.empty()) showMessage(message);
    fillCoreList();
    selectCore(findItemPrefix(kCore, coreName_));
}

void CUlmatraDlg::coreSelected() {
    if (addMode_) return;
    UpdateData(true);
    rememberedCore_ = selection(kCore);
    if (rememberedCore_ < 0) return;
    coreName_ = itemText(kCore, rememberedCore_);
    od_ = catalogue_.value(coreName_, "OD");
    id_ = catalogue_.value(coreName_, "ID");
    height_ = catalogue_.value(coreName_, "H");
    ae_ = catalogue_.value(coreName_, "Ae");
    le_ = catalogue_.value(coreName_, "le");
    ring_ = {suite::parseNumber(od_), suite::parseNumber(id_), suite::parseNumber(height_), suite::parseNumber(ae_),
             suite::parseNumber(le_)};
    UpdateData(false);
    Calculate();
}

void CUlmatraDlg::coreTyped() {
    if (addMode_) return;
    // Outside the add mode the core is chosen from the list only: typing is undone.
    setSelection(kCore, rememberedCore_);
    UpdateData(true);
    UpdateData(false);
}

void CUlmatraDlg::addModeChanged() {
    UpdateData(true);
    if (addMode_) {
        for (int id : kEditableCoreFields) enable(id, true);
        for (std::string* field : {&od_, &id_, &height_, &ae_, &le_, &fields_.An, &fields_.Ve}) field->clear();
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

void CUlmatraDlg::addCore() {
    if (!addMode_) return;
    UpdateData(true);
    if (coreName_.empty()) {
        showMessage("Вы забыли перед добавлением ввести название сердечника.");
        return;
    }
    for (const std::string* field : {&od_, &id_, &height_, &ae_, &le_}) {
        if (field->empty()) {
            showMessage("Вы забыли перед добавлением ввести все размеры и данные");
            return;
        }
    }
    const std::string name = coreName_;
    if (!catalogue_.append(suite::powderRecord(name, od_, id_, height_, ae_, le_))) {
        showMessage(suite::cannotWriteMessage(dataFolder() + "Bases_Cores/" +
                                              suite::CoreCatalogue::userFile(suite::CatalogueFamily::Powder)));
        return;
    }
    disableCoreFields();
    fillCoreList();
    int index = findItemExact(kCore, name);
    if (index < 0) index = findItemPrefix(kCore, name);
    setSelection(kCore, index);
    addMode_ = 0;
    setChecked(kAddMode, 0);
    coreSelected();
}

void CUlmatraDlg::materialSelected() {
    UpdateData(true);
    materialName_ = itemText(kMaterial, selection(kMaterial));
    if (!loadMaterial()) {
        // An unreadable file would leave the data of the material before in force under
        // the new name: the list returns to the material that is in force.
        materialName_ = materialInForce_;
        selectMaterialEntry();
    }
    UpdateData(false);
    Calculate();
}

// The loaded file's material, else the loading fallback; when neither can be read, the
// material in force stays, and the list shows it.
void CUlmatraDlg::selectLoadedMaterial() {
    if (selectMaterialEntry() >= 0 && loadMaterial()) return;
    materialName_ = kLoadFallbackMaterial;
    if (selectMaterialEntry() >= 0 && loadMaterial()) return;
    materialName_ = materialInForce_;
    selectMaterialEntry();
}

void CUlmatraDlg::ringCountTyped() {
    UpdateData(true);
    if (suite::parseInteger(fields_.ringCount) > kMaxRings) fields_.ringCount = std::to_string(kMaxRings);
    UpdateData(false);
}

std::string CUlmatraDlg::proposedSaveName() const {
    // "V" is Latin, the "х" between voltage and current Cyrillic.
    return coreAndMaterialForFileName() + " " + fields_.F + "kHz, " + fields_.Umin + "-" + fields_.Umax + "V, " +
           fields_.Uout + "Vх" + fields_.Iout + "A.sav";
}

void CUlmatraDlg::save() {
    Calculate();
    UpdateData(true);
    saveInputs(proposedSaveName());
}

void CUlmatraDlg::refreshAfterLoad() {
    UpdateData(false);
    // The names become their list entries' whole texts before a file is read by them.
    selectLoadedMaterial();
    showTransistorFields(fields_.rds == 1);
    selectCore(findItemPrefix(kCore, coreName_));
    UpdateData(false);
    setFocus(dlg::IDOK);
}
