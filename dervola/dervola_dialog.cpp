#include "dervola_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "frame/session.h"
#include "dervola_template.h"

using namespace dervola;

namespace {
const char* const kFallbackMaterial = "-26 MicroMetals Yellow-White";

suite::ProgramTraits dervolaTraits() {
    suite::ProgramTraits t;
    t.program = "Dervola";
    t.settingsFile = "Dervola.ini";
    t.materials = suite::MaterialFamily::Powder;
    t.fallbackMaterial = kFallbackMaterial;
    t.materialCombo = kMaterial;
    t.materialList = kMaterialFiles;
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.chooser.openClassName = "COpenFile";
    t.chooser.saveClassName = "CSaveFile";
    return t;
}

constexpr int kFallbackCoreIndex = 6;
constexpr int kCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe, kAn, kVe};
constexpr int kEditableCoreFields[] = {kOuterDiameter, kInnerDiameter, kHeight, kAe, kLe};
}  // namespace

CDervolaDlg::CDervolaDlg() : ProgramDialog(mainTemplate(), "CDervolaDlg", dervolaTraits()) {
    coreName_ = "T106";
    materialName_ = kFallbackMaterial;

    for (int k = 0; k < kOutputs; ++k) {
        OutputFields& out = fields_.out[k];
        bindText(kVoltages[k], out.U);
        bindText(kCurrents[k], out.I);
        bindText(kMinCurrents[k], out.Imin);
        bindText(kDiodes[k], out.Ud);
        bindCheck(kBipolars[k], out.bipolar);
        bindText(kDiameters[k], out.diameter);
        OutputResults& res = fields_.res[k];
        bindText(kTurns[k], res.turns);
        bindText(kWires[k], res.wire);
        bindText(kStrands[k], res.strands);
    }
    bindText(kUimp, fields_.Uimp);
    bindText(kFrequency, fields_.F);
    bindText(kCurrentDensity, fields_.J);
    bindCheck(kUseDiameters, fields_.useDiameters);
    bindText(kCore, coreName_);
    bindText(kMaterial, materialName_);
    bindText(kRingCount, fields_.ringCount);
    bindText(kOuterDiameter, od_);
    bindText(kInnerDiameter, id_);
    bindText(kHeight, height_);
    bindText(kLe, le_);
    bindText(kAe, ae_);
    bindText(kAn, an_);
    bindText(kVe, ve_);
    bindCheck(kAddMode, addMode_);
    const std::pair<int, std::string GroupChokeFields::*> results[] = {
        {kInductanceRated, &GroupChokeFields::Lr},
        {kInductanceRatedUnit, &GroupChokeFields::LrUnit},
        {kInductanceNoCurrent, &GroupChokeFields::L0},
        {kInductanceNoCurrentUnit, &GroupChokeFields::L0Unit},
        {kAlRated, &GroupChokeFields::AL},
        {kMuEffective, &GroupChokeFields::mu},
        {kFillFactor, &GroupChokeFields::fill},
        {kBpeak, &GroupChokeFields::Bpk},
        {kPeakCurrent, &GroupChokeFields::Ipk},
        {kRipple, &GroupChokeFields::ripple},
        {kCoreLoss, &GroupChokeFields::coreLoss},
        {kCopperLoss, &GroupChokeFields::copperLoss},
        {kTotalLoss, &GroupChokeFields::totalLoss},
        {kTemperatureRise, &GroupChokeFields::rise},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kAddMode, [this] { addModeChanged(); });
    onClick(kAddCore, [this] { addCore(); });
    onClick(kUseDiameters, [this] { Calculate(); });
    for (int id : kBipolars) onClick(id, [this] { Calculate(); });
    onSelChange(kCore, [this] { coreSelected(); });
    onEditChange(kCore, [this] { coreTyped(); });
    onSelChange(kMaterial, [this] { materialSelected(); });
    onEditChange(kRingCount, [this] { ringCountTyped(); });
}

suite::KeyTable CDervolaDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    suite::KeyTable keys = {
        textKey("core", coreName_),
        textKey("mater", materialName_),
        textKey("stek", fields_.ringCount),
        textKey("F", fields_.F),
        textKey("j", fields_.J),
        textKey("Uimp", fields_.Uimp),
    };
    const auto column = [&](const char* prefix, const char* suffix, std::string OutputFields::*member) {
        for (int k = 0; k < kOutputs; ++k)
            keys.push_back(textKey(prefix + std::to_string(k + 1) + suffix, fields_.out[k].*member));
    };
    column("U", "", &OutputFields::U);
    column("I", "", &OutputFields::I);
    column("Imin", "", &OutputFields::Imin);
    column("Ud", "", &OutputFields::Ud);
    column("d", "1", &OutputFields::diameter);
    keys.push_back(integerKey("use_d", fields_.useDiameters));
    for (int k = 0; k < kOutputs; ++k) keys.push_back(integerKey("double" + std::to_string(k + 1), fields_.out[k].bipolar));
    return keys;
}

void CDervolaDlg::setUpHints() {
    setHint(kCore, "При добавлении сердечника в базу в поле комбинированного списка вводится назавание нового сердечника.");
    setHint(kAddMode, "Ввод размеров и данных производится из документации производителя.");
    for (int id : kEditableCoreFields) setHint(id, "Взять из документации производителя.");
    setHint(kCurrentDensity,
            "Плотность тока зависит от условий охлаждения и от размеров сердечника.\n"
            "При естественном охлаждении следует выбирать 4 - 6 А/мм2.\n"
            "При вентиляции плотность тока можно выбрать больше, до 8 - 10 А/мм2.\n"
            "Большие значения плотности тока соответствуют маленьким сердечникам.\n"
            "При принудительном охлаждении допустимая плотность тока зависит от интенсивности охлаждения.");
    setHint(kUseDiameters,
            "Для использования желаемого диаметра провода поставьте здесь галочку.\n"
            "Предлагаю сначала дать программе рассчитать диаметры проводов и число жил в обмотках, чтобы оптимально "
            "задать диаметры.");
    setHint(kLoad, "Загрузка сохраненных исходных данных из файла с расширеним .sav.");
    setHint(kSave, "Сохранение исходных данных в файл с расширеним .sav для последующего использования.");
}

// No label or enabled state follows the restored check boxes; the ring count read from the
// settings obeys the same limit as a typed one.
void CDervolaDlg::showRestoredStates() { limitRingCount(); }

void CDervolaDlg::disableCoreFields() {
    for (int id : kCoreFields) enable(id, false);
}

void CDervolaDlg::Calculate() {
    UpdateData(true);
    const std::vector<std::string> messages = calculateGroupChoke(fields_, ring_, material_, wires());
    // While a core is being added its fields hold what the user types.
    if (!addMode_) {
        ae_ = fields_.Ae;
        an_ = fields_.An;
        ve_ = fields_.Ve;
    }
    UpdateData(false);
    for (const std::string& message : messages) showMessage(message);
}

bool CDervolaDlg::loadMaterial() {
    // A file that cannot be read, or lacks its initial permeability, changes nothing: the
    // material in force stays whole.
    suite::PowderMaterial loaded;
    if (!loaded.load(dataFolder() + "Powder_Materials/", materialName_)) return false;
    material_ = std::move(loaded);
    return true;
}

void CDervolaDlg::fillCoreList() {
    clearItems(kCore);
    for (const std::string& name : catalogue_.names()) addItem(kCore, name);
}

int CDervolaDlg::fallbackCore() const {
    if (itemCount(kCore) > kFallbackCoreIndex) return kFallbackCoreIndex;
    return itemCount(kCore) > 0 ? 0 : -1;
}

void CDervolaDlg::loadCoresAndSelect() {
    const std::string message = catalogue_.load(dataFolder(), suite::CatalogueFamily::Powder, suite::session().writeFiles);
    if (!message.empty()) showMessage(message);
    fillCoreList();
    int core = findItemPrefix(kCore, coreName_);
    if (core < 0) core = fallbackCore();
    setSelection(kCore, core);
    coreSelected();
}

void CDervolaDlg::coreSelected() {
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

void CDervolaDlg::coreTyped() {
    if (addMode_) return;
    // Outside the add mode the core is chosen from the list only: typing is undone.
    setSelection(kCore, rememberedCore_);
    UpdateData(true);
    UpdateData(false);
}

void CDervolaDlg::addModeChanged() {
    UpdateData(true);
    if (addMode_) {
        for (int id : kEditableCoreFields) enable(id, true);
        for (std::string* field : {&od_, &id_, &height_, &le_, &ae_, &an_, &ve_}) field->clear();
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

void CDervolaDlg::leaveAddMode() {
    if (!addMode_) return;
    addMode_ = 0;
    setChecked(kAddMode, 0);
    disableCoreFields();
}

void CDervolaDlg::addCore() {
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
    leaveAddMode();
    fillCoreList();
    int index = findItemExact(kCore, name);
    if (index < 0) index = findItemPrefix(kCore, name);
    setSelection(kCore, index);
    coreSelected();
}

void CDervolaDlg::materialSelected() {
    UpdateData(true);
    const std::string inForce = material_.name;
    materialName_ = itemText(kMaterial, selection(kMaterial));
    if (!loadMaterial() && !inForce.empty()) {
        // The window never names one material while the results come from another.
        showMessage("Не удалось загрузить файл материала \"" + materialName_ + ".txt\".\nОстается материал \"" + inForce +
                    "\".");
        materialName_ = inForce;
        selectMaterialEntry();
    }
    UpdateData(false);
    Calculate();
}

void CDervolaDlg::limitRingCount() {
    if (suite::parseInteger(fields_.ringCount) > kMaxRings) {
        fields_.ringCount = std::to_string(kMaxRings);
        setText(kRingCount, fields_.ringCount);
    }
}

void CDervolaDlg::ringCountTyped() {
    UpdateData(true);
    limitRingCount();
    UpdateData(false);
}

std::string CDervolaDlg::proposedSaveName() const {
    std::string name = coreAndMaterialForFileName() + " " + fields_.F + "кГц, " + fields_.out[0].U + "Вх" +
                       fields_.out[0].I + "А";
    for (int k = 1; k < kOutputs; ++k)
        if (!fields_.out[k].U.empty()) name += ", " + fields_.out[k].U + "Вх" + fields_.out[k].I + "А";
    return name + ".sav";
}

void CDervolaDlg::save() {
    Calculate();
    UpdateData(true);
    saveInputs(proposedSaveName());
}

void CDervolaDlg::refreshAfterLoad() {
    // The file names a core of the list: a core being added is given up.
    leaveAddMode();
    UpdateData(false);
    limitRingCount();
    // The name becomes its list entry's whole text before the file is loaded; when neither
    // it nor the fallback can be loaded, the material in force stays selected.
    const std::string inForce = material_.name;
    if (selectMaterialEntry() < 0 || !loadMaterial()) {
        materialName_ = kFallbackMaterial;
        if (selectMaterialEntry() < 0 || !loadMaterial()) {
            materialName_ = inForce;
            selectMaterialEntry();
        }
    }
    int core = findItemPrefix(kCore, coreName_);
    if (core < 0) core = fallbackCore();
    setSelection(kCore, core);
    coreSelected();
    UpdateData(false);
    setFocus(dlg::IDOK);
}
