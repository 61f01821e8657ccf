#include "dervola_dialog.h"

#include "dervola_template.h"

using namespace dervola;

namespace {
const char* const kFallbackMaterial = "-26 MicroMetals Yellow-White";

suite::ProgramTraits dervolaTraits() {
    suite::ProgramTraits t = suite::powderRingTraits("Dervola", kMaterial, kMaterialFiles, kFallbackMaterial);
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.chooser.openClassName = "COpenFile";
    t.chooser.saveClassName = "CSaveFile";
    return t;
}

// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "T106";
}  // namespace

CDervolaDlg::CDervolaDlg()
    : PowderRingDialog(mainTemplate(), "CDervolaDlg", dervolaTraits(), kCoreGroup, kDefaultCore) {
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
    bindText(kMaterial, materialName_);
    bindRingCount(kRingCount, fields_.ringCount, kMaxRings);
    bindCoreGroup(ae_, an_, ve_);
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

    onClick(kSave, [this] { saveDesign(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kUseDiameters, [this] { Calculate(); });
    for (int id : kBipolars) onClick(id, [this] { Calculate(); });
}

suite::KeyTable CDervolaDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    suite::KeyTable keys =
        stackKeysAnd(fields_.ringCount, {textKey("F", fields_.F), textKey("j", fields_.J), textKey("Uimp", fields_.Uimp)});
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
    setCoreGroupHints();
    setDesignHints(kCurrentDensity, kUseDiameters, kLoad, kSave);
}

// No label or enabled state follows the restored check boxes; the ring count read from the
// settings obeys the same limit as a typed one.
void CDervolaDlg::showRestoredStates() { limitRingCount(); }

void CDervolaDlg::Calculate() {
    UpdateData(true);
    const std::vector<std::string> messages = calculateGroupChoke(fields_, ring(), material_, wires());
    // While a core is being added its fields hold what the user types.
    if (!addingCore()) {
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
    if (!loadChosenMaterial(loaded)) return false;
    material_ = std::move(loaded);
    return true;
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

std::string CDervolaDlg::proposedSaveName() const {
    std::string name = coreAndMaterialForFileName() + " " + fields_.F + "кГц, " + fields_.out[0].U + "Вх" +
                       fields_.out[0].I + "А";
    for (int k = 1; k < kOutputs; ++k)
        if (!fields_.out[k].U.empty()) name += ", " + fields_.out[k].U + "Вх" + fields_.out[k].I + "А";
    return name + ".sav";
}

void CDervolaDlg::refreshAfterLoad() {
    // The file names a core of the list: a core being added is given up.
    leaveAddMode();
    UpdateData(false);
    limitRingCount();
    // The name becomes its list entry's whole text before the file is loaded; when neither
    // it nor the fallback can be loaded, the material in force stays selected.
    const std::string inForce = material_.name;
    if (!takeLoadedMaterial(kFallbackMaterial)) {
        materialName_ = inForce;
        selectMaterialEntry();
    }
    selectCurrentCore();
    UpdateData(false);
    setFocus(dlg::IDOK);
}
