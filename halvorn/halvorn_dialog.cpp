/*
 * Builds Halvorn's main window on the shared powder-ring dialog and ties each control to a text or
 * flag in the window's own ChokeFields. Calculate is the single path to results: it reads every
 * control into the fields, lets calculateChoke rewrite them in place, writes them all back, then
 * sets the layers hint and shows the returned messages in order. The use radios and the
 * minimum-current check only relabel or enable controls. showRestoredStates and refreshAfterLoad
 * reapply those states when the fields change without a click.
 */
#include "halvorn_dialog.h"

#include "halvorn_template.h"

using namespace halvorn;

namespace {
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "D 26.9/14.7/11.2";
// Passed to bindRingCount with the ring-count field as the most rings that field takes.
constexpr int kMostRings = 9;
}  // namespace

// The traits carry the material controls and the same fallback name that materialName_ starts
// with; refreshAfterLoad reads that name back through traits().fallbackMaterial.
CHalvornDlg::CHalvornDlg()
    : PowderRingDialog(mainTemplate(), "CHalvornDlg",
                       suite::powderRingTraits("Halvorn", kMaterial, kMaterialFiles, "125u Kool Mu Magnetics"),
                       kCoreGroup, kDefaultCore) {
    materialName_ = "125u Kool Mu Magnetics";

    // Every binding points into fields_, so each UpdateData moves texts between the controls and
    // the structure that calculateChoke works on.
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
    bindText(kMaterial, materialName_);
    bindRingCount(kRingCount, fields_.ringCount, kMostRings);
    bindCoreGroup(fields_.Ae, fields_.An, fields_.Ve);
    // Each result label is paired with a pointer to its ChokeFields member, so adding a result
    // takes one row here and one member in the structure.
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
    // fields_.*member picks the matching string in this window's fields_, so later UpdateData
    // calls keep each label in step with it.
    for (const auto& [id, member] : results) bindText(id, fields_.*member);

    onClick(kSave, [this] { saveDesign(); });
    onClick(kLoad, [this] { loadInputs(); });
    // Toggling the wanted-diameter check recalculates at once; Calculate reads the new check state
    // itself.
    onClick(kUseDiameter, [this] { Calculate(); });
    // UpdateData(true) has to come first, so showCurrentMode sees the check's new value rather
    // than the one from the last read.
    onClick(kUseMinCurrent, [this] {
        UpdateData(true);
        showCurrentMode();
        Calculate();
    });
    // The use radios only swap the two voltage captions; they do not trigger a recalculation.
    onClick(kUseOutputChoke, [this] { showUseLabels(); });
    onClick(kUseOther, [this] { showUseLabels(); });
}

suite::KeyTable CHalvornDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    // The base adds the ring-count and stack keys. The rest keep the saved file's own key names,
    // which differ from the field names: Uimp for Uon, Udc for Uoff, dprov for the diameter.
    // us_Imin is spelled out with its own format and no text field, so the check is written as an
    // integer.
    return stackKeysAnd(fields_.ringCount, {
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
    });
}

void CHalvornDlg::setUpHints() {
    setCoreGroupHints();
    setDesignHints(kCurrentDensity, kUseDiameter, kLoad, kSave);
    // This is the starting hint; after each run Calculate replaces it with fields_.layersHint.
    setHint(kLayers, "Число витков по слоям:");
}

void CHalvornDlg::showUseLabels() {
    // The captions follow the radio control itself, not fields_.use, so they are right even before
    // UpdateData has read the radios.
    const bool other = checked(kUseOther) != 0;
    setText(kUonLabel, other ? "Напряжение на дросселе, ключ включен" : "Амплитуда импульса перед дросселем");
    setText(kUoffLabel, other ? "Напряжение на дросселе, ключ выключен" : "Постоянное напряжение после дросселя");
}

void CHalvornDlg::showCurrentMode() {
    // For every value of the flag, exactly one of the two fields is enabled: the minimum current
    // when the check is on, the inductance otherwise.
    enable(kMinCurrent, fields_.useMinCurrent == 1);
    enable(kInductance, fields_.useMinCurrent != 1);
}

void CHalvornDlg::showRestoredStates() {
    showUseLabels();
    showCurrentMode();
}

// The order matters: controls into fields, calculation, fields back into controls. Without the
// final UpdateData(false), the window would keep the old results and the texts with commas.
void CHalvornDlg::Calculate() {
    UpdateData(true);
    const std::vector<std::string> messages = halvorn::calculateChoke(fields_, ring(), material_, wires());
    UpdateData(false);
    setHint(kLayers, fields_.layersHint);
    // Messages are shown only after the new results are already on screen.
    for (const std::string& message : messages) showMessage(message);
}

// The list entry becomes the material name before loadMaterial reads it; the view is then
// refreshed and recalculated.
void CHalvornDlg::materialSelected() {
    UpdateData(true);
    materialName_ = itemText(kMaterial, selection(kMaterial));
    loadMaterial();
    UpdateData(false);
    Calculate();
}

// The name lists the inputs that fix the design, with the minimum current taking the inductance's
// place in that mode. Example with the default texts in inductance mode: the tail reads "100kHz,
// 20µH, 24V, 12V, 10А.sav".
std::string CHalvornDlg::proposedSaveName() const {
    std::string name = coreAndMaterialForFileName();
    if (fields_.useMinCurrent)
        name += fields_.F + "kHz, " + fields_.Uon + "V, " + fields_.Uoff + "V, " + fields_.Irated + "А, " + fields_.Imin + "А";
    else
        name += fields_.F + "kHz, " + fields_.L + "µH, " + fields_.Uon + "V, " + fields_.Uoff + "V, " + fields_.Irated + "А";
    return name + ".sav";
}

void CHalvornDlg::refreshAfterLoad() {
    // The loaded fields are pushed into the controls first, so the material and core lookups that
    // follow see them.
    UpdateData(false);
    // The name becomes its list entry's whole text before the file is loaded.
    takeLoadedMaterial(traits().fallbackMaterial);
    showUseLabels();
    showCurrentMode();
    // Choosing the core can change the core fields, so they are written back once more before
    // calculating.
    selectCurrentCore();
    UpdateData(false);
    Calculate();
    // Focus goes to OK after the recalculation and its messages.
    setFocus(dlg::IDOK);
}

