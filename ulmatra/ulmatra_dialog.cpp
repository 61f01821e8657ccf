#include "ulmatra_dialog.h"

#include "frame/design_hints.h"
#include "ulmatra_template.h"

using namespace ulmatra;

namespace {

// Start-up and loading fall back to different materials: the start-up when the settings
// name none, loading when the file's material cannot be read.
const char* const kStartFallbackMaterial = "-26 Yellow-White MicroMetals";
const char* const kLoadFallbackMaterial = "125u Kool Mu Magnetics";

suite::ProgramTraits ulmatraTraits() {
    suite::ProgramTraits t = suite::powderRingTraits("Ulmatra", kMaterial, kMaterialFiles, kStartFallbackMaterial);
    t.help.textWidth = 376;
    return t;
}

// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "T106";

}  // namespace

CUlmatraDlg::CUlmatraDlg()
    : PowderRingDialog(mainTemplate(), "CUlmatraDlg", ulmatraTraits(), kCoreGroup, kDefaultCore) {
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
    bindText(kMaterial, materialName_);
    bindRingCount(kRingCount, fields_.ringCount, kMaxRings);
    bindCoreGroup(ae_, fields_.An, fields_.Ve);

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

    onClick(kSave, [this] { saveDesign(); });
    onClick(kLoad, [this] {
        // The largest duty cycle has no key: the file leaves it as the field shows it, typed or not.
        UpdateData(true);
        loadInputs();
    });
    onClick(kUseDiameter, [this] { Calculate(); });
    // The topology buttons only mark the choice: the next calculation takes it.
    onClick(kTransistorBipolar, [this] { showTransistorFields(false); });
    onClick(kTransistorFet, [this] { showTransistorFields(true); });
}

suite::KeyTable CUlmatraDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return stackKeysAnd(fields_.ringCount, {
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
    });
}

void CUlmatraDlg::setUpHints() {
    setCoreGroupHints();
    setHint(kRds, suite::kRdsHint);
    setHint(kTransistorFet, suite::kFetRadioHint);
    setHint(kUsat, suite::kUsatHint);
    setHint(kTransistorBipolar, suite::kBipolarRadioHint);
    setDesignHints(kCurrentDensity, kUseDiameter, kLoad, kSave);
    setHint(kTurns, fields_.layersHint);
    setHint(kBpeak, fields_.bacHint);
}

// Exactly one of the two transistor fields is open: the one beside the chosen button.
void CUlmatraDlg::showTransistorFields(bool fieldEffect) {
    enable(kRds, fieldEffect);
    enable(kUsat, !fieldEffect);
}

void CUlmatraDlg::showRestoredStates() { showTransistorFields(fields_.rds == 1); }

void CUlmatraDlg::Calculate() {
    UpdateData(true);
    const std::vector<std::string> messages = calculateConverterChoke(fields_, ring(), material_, wires());
    UpdateData(false);
    setHint(kTurns, fields_.layersHint);
    setHint(kBpeak, fields_.bacHint);
    for (const std::string& message : messages) showMessage(message);
}

// A file that cannot be read, or lacks the initial permeability, changes nothing: its
// roll-off points never mix with the permeability of the material before.
bool CUlmatraDlg::loadMaterial() {
    suite::PowderMaterial loaded;
    if (!loadChosenMaterial(loaded)) {
        // With nothing in force yet, the refusal of the calculation names the material.
        if (materialInForce_.empty()) material_.name = materialName_;
        return false;
    }
    material_ = std::move(loaded);
    materialInForce_ = materialName_;
    return true;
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
    if (takeLoadedMaterial(kLoadFallbackMaterial)) return;
    materialName_ = materialInForce_;
    selectMaterialEntry();
}

std::string CUlmatraDlg::proposedSaveName() const {
    // "V" is Latin, the "х" between voltage and current Cyrillic.
    return coreAndMaterialForFileName() + " " + fields_.F + "kHz, " + fields_.Umin + "-" + fields_.Umax + "V, " +
           fields_.Uout + "Vх" + fields_.Iout + "A.sav";
}

void CUlmatraDlg::refreshAfterLoad() {
    UpdateData(false);
    // The names become their list entries' whole texts before a file is read by them.
    selectLoadedMaterial();
    showTransistorFields(fields_.rds == 1);
    selectCurrentCore();
    UpdateData(false);
    setFocus(dlg::IDOK);
}
