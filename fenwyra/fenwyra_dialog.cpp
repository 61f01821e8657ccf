/*
 * Fenwyra's main window binds the inputs and result texts of PfcFields to their controls, runs
 * calculatePfcChoke on each calculation and shows its messages after the results. The window keeps
 * the AL of the last calculation so that switching between gap and AL mode can convert the entered
 * value instead of keeping the old number. Inputs are saved and loaded under the keys of keyTable,
 * and a load reselects the material and the remembered core before the window is refreshed.
 */
#include "fenwyra_dialog.h"

#include "core/numbers.h"
#include "dialogs/hints_dialog.h"
#include "fenwyra_template.h"

using namespace fenwyra;

namespace {

const char* const kFallbackMaterial = "N87 Epcos";
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "E 36/18/11";
const char* const kFluxHint = "Амплитуда переменной составляющей индукции";

suite::ProgramTraits fenwyraTraits() {
    suite::ProgramTraits t = suite::ferriteProgramTraits("Fenwyra", kFallbackMaterial, kMaterial, kMaterialFiles);
    // An unknown material name takes kFallbackMaterial instead of stopping.
    t.unknownMaterialTakesFallback = true;
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.help.height = 310;
    t.help.textHeight = 272;
    return t;
}

}  // namespace

CFenwyraDlg::CFenwyraDlg()
    : FerriteCoreDialog(mainTemplate(), "CFenwyraDlg", fenwyraTraits(), coreControls(), kDefaultCore) {
    materialName_ = kFallbackMaterial;
    cleanUserFileAfterAdding_ = true;

    // Each input and result control is tied to one text of fields_, so that UpdateData moves every
    // value in one step.
    for (const auto& [id, text] : suite::pfc::kInputFields) bindText(id, fields_.*text);
    bindCheck(kUseDiameter, fields_.useDiameter);
    bindRadio(kGapMode, fields_.alMode);
    bindText(kGapOrAl, fields_.gapOrAl);
    bindText(kMaterial, materialName_);
    using F = fenwyra::PfcFields;
    const std::pair<int, std::string F::*> results[] = {
        {kRequired, &F::required},
        {kBpeak, &F::Bpk},
        {kBlimit, &F::Blim},
        {kCoreLoss, &F::coreLoss},
        {kFill, &F::fill},
        {kInductance, &F::L},
        {kInductanceUnit, &F::LUnit},
        {kTurns, &F::N},
        {kWireDiameter, &F::wire},
        {kStrands, &F::strands},
        {kCurrentDensityMax, &F::Jmax},
        {kReport, &F::report},
    };
    for (const auto& [id, member] : results) bindText(id, fields_.*member);
    for (const auto& [id, text] : suite::pfc::kStageResults) bindText(id, fields_.*text);

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    onClick(kUseDiameter, [this] { Calculate(); });
    onClick(kGapMode, [this] { gapModeChosen(); });
    onClick(kAlMode, [this] { gapModeChosen(); });
    onMenu(kMenuPfcStage, [] { suite::showBoostPfcStage(suite::fenwyraPfcLayout()); });
}

// Pairs each stored input with its key text. The core, the material and the two integer switches
// are stored alongside the stage inputs.
suite::KeyTable CFenwyraDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    return {
        textKey("core", currentCore_),  textKey("mater", materialName_), textKey("zazor", fields_.gapOrAl),
        integerKey("yes_al", fields_.alMode), textKey("Fconv", fields_.F), textKey("Irip", fields_.ripple),
        textKey("j", fields_.J),         textKey("Umin", fields_.Umin),   textKey("Umax", fields_.Umax),
        textKey("U2min", fields_.U2min), textKey("U2nom", fields_.U2nom), textKey("U2max", fields_.U2max),
        textKey("P2", fields_.P2),       textKey("d11", fields_.diameter), integerKey("yes_d", fields_.useDiameter),
    };
}

void CFenwyraDlg::setUpHints() {
    setCoreGroupHints();
    setWireHints(kCurrentDensity, kUseDiameter);
    setGapAndFileHints(kGapOrAl, kLoad, kSave);
    // The peak flux line; each calculation puts the AC flux amplitude in it.
    setHint(kBpeak, kFluxHint);
}

void CFenwyraDlg::showRequiredLabel() {
    const bool al = fields_.alMode != 0;
    setText(kRequiredLabel, al ? "Требуемая величина AL, не более" : "Требуемый немагнитный зазор, не менее");
    setText(kRequiredUnit, al ? "" : "мм");
}

void CFenwyraDlg::showRestoredStates() { showRequiredLabel(); }

void CFenwyraDlg::clearResults() {
    // Resetting lastAL_ makes a later mode switch keep the entered text rather than convert a
    // stale AL.
    lastAL_ = 0;
    fenwyra::clearResults(fields_);
}

void CFenwyraDlg::Calculate() {
    if (!haveCore()) return;  // the chosen shape has no core: there is nothing to design on
    // The controls are read first, and the texts the calculation changed (clamped ripple, replaced
    // gap, standard diameter) are written back before the messages appear.
    UpdateData(true);
    const PfcOutcome outcome = calculatePfcChoke(fields_, core_, material_, wires());
    lastAL_ = outcome.AL;
    UpdateData(false);
    // With no flux computed, the tool tip falls back to the fixed caption.
    setHint(kBpeak, fields_.fluxHint.empty() ? kFluxHint : fields_.fluxHint);
    for (const std::string& message : outcome.messages) showMessage(message);
}

void CFenwyraDlg::gapModeChosen() {
    const int before = fields_.alMode;
    UpdateData(true);
    // Clicking the radio that is already chosen changes nothing and does not recalculate.
    if (fields_.alMode == before) return;
    showRequiredLabel();
    // The value beside the radios keeps the core's AL of the last calculation, now given
    // the other way; without one (no calculation reached it) the text stays.
    if (lastAL_ > 0) {
        if (fields_.alMode)
            fields_.gapOrAl = fields_.alText;
        else
            fields_.gapOrAl = suite::formatFixed(suite::gapForInductanceFactor(lastAL_, core_, material_) + 0.005, 2);
    }
    UpdateData(false);
    Calculate();
}

void CFenwyraDlg::save() {
    UpdateData(true);
    // The file name is built from the core, the material and the main input texts.
    saveInputs(coreAndMaterialForFileName() + fields_.F + "кГц, " + fields_.Umax + "В, " + fields_.U2max + "В, " +
               fields_.P2 + "Вт.sav");
}

void CFenwyraDlg::refreshAfterLoad() {
    // An empty or unknown material name falls back as at start-up; a shortened name
    // becomes its entry's whole text.
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    // The fields are written before the material and core are selected, so those selections see
    // the loaded names.
    UpdateData(false);
    selectAndLoadMaterial();
    showRequiredLabel();
    selectRememberedCore();
    invalidate();
    setFocus(dlg::IDOK);
}
