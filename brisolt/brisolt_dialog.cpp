#include "brisolt_dialog.h"

#include "brisolt_template.h"
#include "core/numbers.h"

using namespace brisolt;

namespace {

const char* const kFallbackMaterial = "60u Kool Mu Magnetics";
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "D 32.8/20.1/10.7";

suite::ProgramTraits brisoltTraits() {
    suite::ProgramTraits t = suite::powderRingTraits("Brisolt", kMaterial, kMaterialFiles, kFallbackMaterial);
    // What is typed into the open dialog's name field is not used.
    t.chooser.openNameField = suite::NameFieldKind::Edit;
    t.chooser.openClassName = "COpenFile";
    t.chooser.saveClassName = "CSaveFile";
    return t;
}

const char* const kSkinHint = "Диаметр провода по скин-эффекту";

constexpr suite::FlybackControls kFlybackControls = suite::flybackControls<Control>();

}  // namespace

CBrisoltDlg::CBrisoltDlg()
    : FlybackDialog(mainTemplate(), "CBrisoltDlg", brisoltTraits(), kCoreGroup, kDefaultCore) {
    materialName_ = kFallbackMaterial;
    clamp_ = {"100", "20", "65", "31", "2", "0,28"};

    bindSupply(kFlybackControls);
    bindDesignInputs(kDesignInputs);
    bindFiveSecondaries(kSecondaries);
    bindText(kMaterial, materialName_);
    bindText(kRingCount, fields_.ringCount);
    bindCoreGroup(fields_.Ae, fields_.An, fields_.Ve);
    bindDesignResults(kDesignResults);

    onClick(kSave, [this] { saveDesign(); });
    onClick(kLoad, [this] { loadInputs(); });
    onEditChange(kRingCount, [this] { ringCountTyped(); });
    connectClamper(kMenuClamp, suite::clamper::kResourceBrisolt);
}

suite::KeyTable CBrisoltDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    suite::KeyTable keys = stackKeysAnd(fields_.ringCount, {
        textKey("Umin", fields_.Umin),   textKey("Unom", fields_.Unom),    textKey("Umax", fields_.Umax),
        integerKey("setevoe", fields_.ac), textKey("Fconv", fields_.F),    textKey("Umirror", fields_.Ur),
        textKey("Utrmax", fields_.Usw),  textKey("j", fields_.J),          textKey("Rds", fields_.Rds),
        textKey("Unas", fields_.Usat),   integerKey("rds", fields_.rds),   textKey("Iccm", fields_.continuity),
        textKey("Uthres", fields_.Uth),
    });
    appendSecondariesKeys(keys);
    keys.push_back(integerKey("yes_d", fields_.useDiameters));
    appendClampKeys(keys);
    return keys;
}

void CBrisoltDlg::setUpHints() {
    setCoreGroupHints();
    setDesignHints(kCurrentDensity, kUseDiameters, kLoad, kSave);
    setHint(kRds, suite::kRdsHint);
    setHint(kSwitchRds, suite::kFetRadioHint);
    setHint(kUsat, suite::kUsatHint);
    setHint(kSwitchSat, suite::kBipolarRadioHint);
    setHint(kSecondaryUd,
            "В эти поля вводится прямое падение напряжения на диодах, которое можно узнать из даташита.\n"
            " Если диоды нагружены не на номинальный ток, то по графику в даташите можно оценить падение для "
            "заданного тока.");
    setHint(kAuto, "Автоматический выбор отраженного напряжения.");
    setHint(kReflected, suite::kReflectedHint);
    setHint(kSwitchVoltage, suite::kSwitchVoltageHint);
    setHint(kContinuity, suite::kContinuityHint);
    setResultHints();
}

// The result areas' first texts; each calculation replaces those it computes.
void CBrisoltDlg::setResultHints() {
    setHint(kInductance, "Индуктивность первичной обмотки, не более");
    setHint(kBpeak, "Амплитуда переменной составляющей индукции");
    for (int p = 0; p < 3; ++p) setHint(kInputCurrent + p, suite::kWindingCurrentHint);
    setHint(kPrimaryWire, kSkinHint);
    for (int i = 0; i < 5; ++i) setHint(kWire2 + i, kSkinHint);
    setSecondariesResultHints(kUout, kUrev, kRipple, kJ2);
}

void CBrisoltDlg::showRestoredStates() {
    // "Авто" is off at every start.
    fields_.autoUr = 0;
    enable(kReflected, true);
    showSwitchFields();
}

void CBrisoltDlg::Calculate() {
    UpdateData(true);
    // While a core is being added its fields hold what the user types for the new ring:
    // the calculation (of the ring selected before) must not overwrite them.
    const std::string typedAe = fields_.Ae, typedAn = fields_.An, typedVe = fields_.Ve;
    const std::vector<std::string> messages = calculateFlyback(fields_, ring(), material_, wires());
    if (addingCore()) fields_.Ae = typedAe, fields_.An = typedAn, fields_.Ve = typedVe;
    // The messages come before the results are written to the window.
    for (const std::string& message : messages) showMessage(message);
    UpdateData(false);
    // A stopped calculation leaves the hints of what it did not reach at their first texts.
    setResultHints();
    if (!fields_.skinHint.empty()) {
        setHint(kPrimaryWire, fields_.skinHint);
        setHint(kWire2, fields_.skinHint);
    }
    showCalculatedHints(kDesignResults, kSecondaries);
}

void CBrisoltDlg::ringCountTyped() {
    if (suite::parseInteger(text(kRingCount)) > kMostRings) setText(kRingCount, std::to_string(kMostRings));
}

std::string CBrisoltDlg::proposedSaveName() const {
    std::string name = coreAndMaterialForFileName();
    name += fields_.F + "кГц, " + fields_.Umin + "В, (" + fields_.Ur + "В)";
    return name + secondariesForFileName() + ".sav";
}

void CBrisoltDlg::refreshAfterLoad() {
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    UpdateData(false);
    // A name that is only the beginning of an entry becomes the entry's whole text before
    // its file is read; a material that cannot be read gives way to the fallback one.
    takeLoadedMaterial(kFallbackMaterial);
    showSwitchFields();
    selectCurrentCore();
    UpdateData(false);
    setFocus(dlg::IDOK);
}
