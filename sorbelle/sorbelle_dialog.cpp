/*
 * Builds Sorbelle's main window on the shared powder-ring dialog and connects it to the PFC choke
 * calculation. The constructor binds each control number to a text of fields_ (stage inputs, core
 * fields and results) and wires up the save, load and diameter-check buttons and the stage menu
 * command. keyTable names the keys under which the inputs are saved. Calculate reads the controls
 * into fields_, runs calculatePfcChoke, writes the fields back and then shows the messages.
 * refreshAfterLoad redoes the material and core selection from a loaded file before it calculates.
 */
#include "sorbelle_dialog.h"

#include "core/numbers.h"
#include "core/text_file.h"
#include "dialogs/hints_dialog.h"
#include "sorbelle_template.h"

using namespace sorbelle;

namespace {
// Starts from the shared powder-ring traits and changes only the chooser's name-field kind and the
// help window's heights.
suite::ProgramTraits sorbelleTraits() {
    // No fallback name: the first material serves.
    suite::ProgramTraits t = suite::powderRingTraits("Sorbelle", kMaterial, kMaterialFiles);
    t.chooser.openNameField = suite::NameFieldKind::ReadOnlyEdit;
    t.help.height = 310;
    t.help.textHeight = 272;
    return t;
}

// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "D 26.9/14.7/11.2";
}  // namespace

CSorbelleDlg::CSorbelleDlg()
    : PowderRingDialog(mainTemplate(), "CSorbelleDlg", sorbelleTraits(), kCoreGroup, kDefaultCore) {
    materialName_ = "125u Kool Mu Magnetics";

    // Binds every stage input from the shared table through its member pointer, so these controls
    // use the same texts the stage code reads.
    for (const auto& [id, text] : suite::pfc::kInputFields) bindText(id, fields_.*text);
    bindCheck(kUseDiameter, fields_.useDiameter);
    bindText(kRingCount, fields_.ringCount);
    bindCoreGroup(fields_.Ae, fields_.An, fields_.Ve);
    using F = sorbelle::PfcFields;
    // Pairs each result control with the PfcFields member it shows; the loop below binds them one
    // by one.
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
        {kWindingCurrentMin, &F::Iw1},
        {kWindingCurrentMax, &F::Iw2},
        {kSwitchCurrentMin, &F::Isw1},
        {kSwitchCurrentMax, &F::Isw2},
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
    for (const auto& [id, text] : suite::pfc::kStageResults) bindText(id, fields_.*text);

    onClick(kSave, [this] { saveDesign(); });
    onClick(kLoad, [this] { loadInputs(); });
    // Toggling the desired-diameter box recalculates at once, so the wire shown always follows the
    // box's state.
    onClick(kUseDiameter, [this] { Calculate(); });
    onMenu(kMenuPfcStage, [] { suite::showBoostPfcStage(suite::sorbellePfcLayout()); });
}

suite::KeyTable CSorbelleDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    // Adds the ring count to the stack keys and lists the stage inputs under their file keys;
    // yes_d is stored as an integer and the rest as texts.
    return stackKeysAnd(fields_.ringCount, {
        textKey("Fconv", fields_.F),     textKey("Irip", fields_.ripple), textKey("j", fields_.J),
        textKey("Umin", fields_.Umin),   textKey("Umax", fields_.Umax),   textKey("U2min", fields_.U2min),
        textKey("U2nom", fields_.U2nom), textKey("U2max", fields_.U2max), textKey("P2", fields_.P2),
        textKey("dprov", fields_.diameter), integerKey("yes_d", fields_.useDiameter),
    });
}

void CSorbelleDlg::setUpHints() {
    setCoreGroupHints();
    setDesignHints(kCurrentDensity, kUseDiameter, kLoad, kSave);
}

void CSorbelleDlg::Calculate() {
    UpdateData(true);
    // While a core is being added its fields hold what the user types for the new ring:
    // the calculation (of the ring selected before) must not overwrite them.
    const std::string typedAe = fields_.Ae, typedAn = fields_.An, typedVe = fields_.Ve;
    const std::vector<std::string> messages = sorbelle::calculatePfcChoke(fields_, ring(), material_, wires());
    // The typed core texts are put back only while a core is being added; otherwise the
    // calculation's core fields, which describe the selected ring or stack, stay.
    if (addingCore()) fields_.Ae = typedAe, fields_.An = typedAn, fields_.Ve = typedVe;
    // Results reach the controls before any message is shown.
    UpdateData(false);
    for (const std::string& message : messages) showMessage(message);
}

std::string CSorbelleDlg::proposedSaveName() const {
    // Builds the save name from the core-and-material part plus the texts as typed: F 100, Umax
    // 265, U2max 400 and P2 300 end the name with 100кГц, 265В, 400Вх300Вт.sav.
    return coreAndMaterialForFileName() + fields_.F + "кГц, " + fields_.Umax + "В, " + fields_.U2max + "Вх" + fields_.P2 +
           "Вт.sav";
}

void CSorbelleDlg::refreshAfterLoad() {
    // Each UpdateData(false) between the steps shows what the previous step set before the next
    // step runs.
    UpdateData(false);
    // The loaded names become their entries' whole texts before anything is looked up.
    selectAndLoadMaterial();
    UpdateData(false);
    selectCurrentCore();
    UpdateData(false);
    // Calculate reads the controls back, so it sees the material and core just selected.
    Calculate();
    setFocus(dlg::IDOK);
}
