/*
 * Runs Korvane's flyback dialog. The constructor binds the window's controls to the strings in
 * fields_, and keyTable names the values that are saved and loaded. Calculate reads the controls,
 * runs calculateFlyback, writes the results back, then refreshes the tool tips and shows the
 * messages. The AL of the last design pass is kept in lastAL_, so that switching to gap mode can
 * turn it into a gap. Saving first recalculates. Loading ends in refreshAfterLoad, which restores
 * the enabled states, the material and the core.
 */
#include "korvane_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "korvane_template.h"

using namespace korvane;

namespace {

const char* const kFallbackMaterial = "N87 Epcos";
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "E 25/13/7";

// Starts from the shared ferrite traits with Korvane's fallback material and material controls,
// then sets the help height and the file chooser's name field and window classes.
suite::ProgramTraits korvaneTraits() {
    suite::ProgramTraits t = suite::ferriteProgramTraits("Korvane", kFallbackMaterial, kMaterial, kMaterialFiles);
    t.help.height = 274;
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.chooser.openClassName = "COpenFile";
    t.chooser.saveClassName = "CSaveFile";
    return t;
}

const char* const kSkinHint = "Диаметр провода по скин-эффекту";

constexpr suite::FlybackControls kFlybackControls = suite::flybackControls<Control>();

// Empties every result text of the calculation; the inputs stay.
void clearResults(FlybackFields& f) {
    // The lists here must name every result member of FlybackFields; a member left out keeps its
    // old text after clearing.
    for (std::string* s : {&f.required, &f.AL, &f.mue, &f.Bpk, &f.Blim, &f.coreLoss, &f.fill, &f.L, &f.LUnit, &f.N1,
                           &f.wire1, &f.J1, &f.UrOut, &f.spike, &f.Ipk, &f.Rsense, &f.C, &f.strands1, &f.skinHint,
                           &f.turnsHint, &f.inductanceHint, &f.fluxHint})
        s->clear();
    for (std::array<std::string, 3>* a : {&f.Iavg, &f.D, &f.k, &f.currentHints}) a->fill({});
    for (SecondaryResults& out : f.out) out = {};
}

}  // namespace

CKorvaneDlg::CKorvaneDlg() : FlybackDialog(mainTemplate(), "CKorvaneDlg", korvaneTraits(), coreControls(), kDefaultCore) {
    materialName_ = kFallbackMaterial;
    clamp_ = {"100", "20", "49", "17", "1.3", "0,18"};

    bindSupply(kFlybackControls);
    bindDesignInputs(kDesignInputs);
    bindFiveSecondaries(kSecondaries);
    bindRadio(kGapMode, fields_.alMode);
    bindText(kGapOrAl, fields_.gapOrAl);
    bindText(kMaterial, materialName_);
    bindText(kRequired, fields_.required);
    bindText(kBlimit, fields_.Blim);
    bindDesignResults(kDesignResults);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kGapMode, [this] { gapModeChosen(); });
    onClick(kAlMode, [this] { gapModeChosen(); });
    onEditChange(kFrequency, [this] { frequencyTyped(); });
    connectClamper(kMenuClamp, suite::clamper::kResourceKorvane);
}

suite::KeyTable CKorvaneDlg::keyTable() {
    using suite::integerKey;
    using suite::resultKey;
    using suite::textKey;
    // Each key pairs a stored name with a field, so renaming a key leaves values stored under the
    // old name unread. The result turns and strand counts are appended after the inputs so they
    // are saved with them.
    suite::KeyTable keys = {
        textKey("core", currentCore_),     textKey("mater", materialName_),   textKey("zazor", fields_.gapOrAl),
        integerKey("yes_al", fields_.alMode), textKey("Umin", fields_.Umin), textKey("Unom", fields_.Unom),
        textKey("Umax", fields_.Umax),     integerKey("setevoe", fields_.ac), textKey("Fconv", fields_.F),
        textKey("Umirror", fields_.Ur),    integerKey("Auto", fields_.autoUr), textKey("Utrmax", fields_.Usw),
        textKey("j", fields_.J),           textKey("Rds", fields_.Rds),       textKey("Unas", fields_.Usat),
        integerKey("rds", fields_.rds),    textKey("Iccm", fields_.continuity), textKey("Uthres", fields_.Uth),
    };
    appendSecondariesKeys(keys);
    keys.push_back(integerKey("yes_d", fields_.useDiameters));
    keys.push_back(resultKey("w1", fields_.N1));
    appendWindingKeys(keys, "w2", fields_.out, &SecondaryResults::turns, resultKey);
    keys.push_back(resultKey("n1", fields_.strands1));
    appendWindingKeys(keys, "n2", fields_.out, &SecondaryResults::strands, resultKey);
    appendClampKeys(keys);
    return keys;
}

void CKorvaneDlg::setUpHints() {
    setCoreGroupHints();
    setWireHints(kCurrentDensity, kUseDiameters);
    setHint(kRds, suite::kRdsHint);
    setHint(kUsat, suite::kUsatHint);
    setHint(kSwitchSat, suite::kBipolarRadioHint);
    setHint(kSwitchRds, suite::kFetRadioHint);
    setHint(kSecondaryUd,
            "В эти поля вводится прямое падение напряжения на диодах, которое можно узнать из даташита.\n"
            "Если диоды нагружены не на номинальный ток, то по графику в даташите можно оценить падение для "
            "заданного тока.");
    setHint(kReflected, suite::kReflectedHint);
    setHint(kSwitchVoltage, suite::kSwitchVoltageHint);
    setHint(kContinuity, suite::kContinuityHint);
    setGapAndFileHints(kGapOrAl, kLoad, kSave);
    // Result areas whose texts each calculation replaces.
    setHint(kBpeak, "Амплитуда переменной составляющей индукции");
    setHint(kInductance, "Индуктивность первичной обмотки, не более");
    setHint(kPrimaryTurns, "Минимальное число витков первичной обмотки");
    setHint(kPrimaryWire, kSkinHint);
    for (int p = 0; p < 3; ++p) setHint(kInputCurrent + p, suite::kWindingCurrentHint);
    for (int i = 0; i < 5; ++i) setHint(kWire2 + i, kSkinHint);
    setSecondariesResultHints(kUout, kUrev, kRipple, kJ2);
}

void CKorvaneDlg::showRequiredLabel() {
    // The label follows the radio as the control shows it, which may differ from fields_.alMode
    // until UpdateData runs.
    const bool al = checked(kAlMode) != 0;
    setText(kRequiredLabel, al ? "Требуемая величина AL, не более" : "Требуемый немагнитный зазор, не менее");
    setText(kRequiredUnit, al ? "" : "мм");
}

void CKorvaneDlg::showRestoredStates() {
    enable(kReflected, fields_.autoUr == 0);
    showSwitchFields();
    showRequiredLabel();
}

void CKorvaneDlg::clearResults() {
    // Reset so that a later switch to gap mode cannot convert an AL from results that are no
    // longer shown.
    lastAL_ = 0;
    ::clearResults(fields_);
}

void CKorvaneDlg::Calculate() {
    if (!haveCore()) return;  // the chosen shape has no core: there is nothing to design on
    UpdateData(true);
    const FlybackOutcome outcome = calculateFlyback(fields_, core_, material_, wires());
    // Only a positive AL replaces lastAL_, so a pass that yields none keeps the previous value for
    // the gap-mode switch.
    if (outcome.AL > 0) lastAL_ = outcome.AL;
    // The results must reach the controls before the hints and messages below are shown.
    UpdateData(false);
    // An empty computed skin hint falls back to the fixed text, so the tool tip is never left
    // blank.
    setHint(kPrimaryWire, fields_.skinHint.empty() ? kSkinHint : fields_.skinHint);
    setHint(kWire2, fields_.skinHint.empty() ? kSkinHint : fields_.skinHint);
    if (!fields_.turnsHint.empty()) setHint(kPrimaryTurns, fields_.turnsHint);
    showCalculatedHints(kDesignResults, kSecondaries);
    for (const std::string& message : outcome.messages) showMessage(message);
    writeSettings();
}

void CKorvaneDlg::gapModeChosen() {
    const int before = fields_.alMode;
    UpdateData(true);
    // Comparing with the mode from before the read makes a click on the radio already chosen do
    // nothing.
    if (fields_.alMode == before) return;
    showRequiredLabel();
    if (fields_.alMode) {
        // Switching to AL copies the last AL result text into the field.
        fields_.gapOrAl = fields_.AL;
    } else if (lastAL_ > 0 && core_.Ae > 0 && core_.le > 0 && core_.mu > 0 && material_.mu > 0) {
        // Switching to gap converts lastAL_, adding 0.005 before formatting to two places: a gap
        // of 0.2731 mm gives 0.2781 and then "0,28" or "0.28". When any factor is not positive the
        // field keeps its text.
        fields_.gapOrAl = suite::formatFixed(gapForInductanceFactor(lastAL_, core_, material_) + 0.005, 2);
    }
    UpdateData(false);
    Calculate();
}

void CKorvaneDlg::frequencyTyped() {
    // With no frequency table there is no upper limit to apply.
    if (material_.frequencies.empty()) return;
    const double highest = material_.frequencies.back();
    std::string typed = text(kFrequency);
    // Caps the typed frequency at the material's highest tabulated frequency: with a table ending
    // at 500, typing 700 puts back "500".
    if (suite::parseNumber(typed) > highest) setText(kFrequency, suite::formatFixed(highest, 0));
}

void CKorvaneDlg::save() {
    // Recalculating first makes the saved results match the inputs.
    Calculate();
    UpdateData(true);
    std::string name = coreAndMaterialForFileName();
    name += fields_.gapOrAl + "мм, " + fields_.F + "кГц, " + fields_.Umin + "В, (" + fields_.Ur + "В)";
    saveInputs(name + secondariesForFileName() + ".sav");
}

void CKorvaneDlg::refreshAfterLoad() {
    // A file without a material gets the fallback, so selectAndLoadMaterial has a name to find.
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    // The loaded texts must reach the controls before the material, the enabled states and the
    // core are set from them.
    UpdateData(false);
    selectAndLoadMaterial();
    enable(kReflected, fields_.autoUr == 0);
    showSwitchFields();
    showRequiredLabel();
    selectRememberedCore();
    invalidate();
    setFocus(dlg::IDOK);
}


