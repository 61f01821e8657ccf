/*
 * Builds Quendra's main window on the shared flyback dialog. The constructor ties each string of
 * fields_ to its control, keyTable names what saved files hold, and Calculate passes the fields to
 * calculateZcs and shows the texts, tool tips and messages it fills. Handlers call
 * UpdateData(true) before they look at fields_ and UpdateData(false) after changing them. lastAL_
 * carries the AL of the last run that reached it, so switching back from AL mode can turn it into
 * a gap.
 */
#include "quendra_dialog.h"

#include "core/numbers.h"
#include "example_circuit.h"
#include "quendra_template.h"

using namespace quendra;

namespace {

// Used at first start and whenever a loaded file names no material.
const char* const kFallbackMaterial = "N87 Epcos";
// The core of a first start, and of a file whose core the catalogue does not hold.
const char* const kDefaultCore = "E 20/10/6";

// Starts from the shared ferrite-program traits and sets the extension that save() also appends;
// the file chooser lists ".ini" files as well.
suite::ProgramTraits quendraTraits() {
    suite::ProgramTraits t = suite::ferriteProgramTraits("Quendra", kFallbackMaterial, kMaterial, kMaterialFiles);
    t.savedExtension = ".sav-inv";
    t.chooser.patterns = {"*.sav-inv", "*.ini"};
    return t;
}

// The first text of the flux tool tip; Calculate shows it again whenever a run leaves no tool tip
// text of its own.
const char* const kFluxHint = "Амплитуда переменной составляющей индукции";

constexpr suite::FlybackControls kFlybackControls = suite::flybackControls<Control>();

}  // namespace

// Per-winding and per-point controls are numbered from a base, so base + i is winding i (0..2) and
// base + p is point p (Umin, Unom, Umax), matching the array indexes of fields_.
CQuendraDlg::CQuendraDlg()
    : FlybackDialog(mainTemplate(), "CQuendraDlg", quendraTraits(), coreControls(), kDefaultCore) {
    materialName_ = kFallbackMaterial;
    clamp_ = {"90", "20", "60", "25", "1.7", "0,24"};

    bindSupply(kFlybackControls);
    bindText(kFrequency, fields_.F);
    bindSwitch();
    bindText(kThreshold, fields_.Uth);
    bindText(kPrimaryTurns, fields_.N1);
    bindText(kPrimaryDiameter, fields_.d1);
    bindText(kPrimaryStrands, fields_.s1);
    for (int i = 0; i < 3; ++i) {
        SecondaryInputs& in = fields_.secondaries[i];
        bindText(kSecondaryU + i, in.U);
        bindText(kSecondaryI + i, in.I);
        bindText(kSecondaryUd + i, in.Ud);
        bindText(kSecondaryTurns + i, in.N);
        bindText(kSecondaryDiameter + i, in.d);
        bindText(kSecondaryStrands + i, in.s);
        bindText(kUout + i, fields_.out[i].Uout);
        bindText(kUrev + i, fields_.out[i].Urev);
        bindText(kRipple + i, fields_.out[i].Ic);
        bindText(kJ2 + i, fields_.out[i].J);
    }
    bindRadio(kGapMode, fields_.alMode);
    bindText(kGapOrAl, fields_.gapOrAl);
    bindText(kMaterial, materialName_);
    // Result controls are listed in one table so each number stays paired with its field; their
    // tool tips are set in Calculate, not here.
    const std::pair<int, std::string*> results[] = {
        {kAlResult, &fields_.AL},         {kMuEffective, &fields_.mue},    {kBpeak, &fields_.Bpk},
        {kBlimit, &fields_.Blim},         {kCoreLoss, &fields_.coreLoss},  {kFill, &fields_.fill},
        {kReflectedOut, &fields_.UrOut},  {kSpike, &fields_.spike},        {kPeakCurrent, &fields_.Ipk},
        {kSense, &fields_.Rsense},        {kInductance, &fields_.L},       {kInductanceUnit, &fields_.LUnit},
        {kPrimaryJ, &fields_.J1},
    };
    for (const auto& [id, member] : results) bindText(id, *member);
    for (int p = 0; p < 3; ++p) {
        bindText(kInputCurrent + p, fields_.Iavg[p]);
        bindText(kFrequencyOut + p, fields_.f[p]);
        bindText(kDuty + p, fields_.D[p]);
    }

    onClick(kSave, [this] { save(); });
    onClick(kLoad, [this] { loadInputs(); });
    // Both radios of the group share one handler, which itself checks whether the mode really
    // changed.
    onClick(kGapMode, [this] { gapModeChosen(); });
    onClick(kAlMode, [this] { gapModeChosen(); });
    connectClamper(kMenuClamp, suite::clamper::kResourceQuendra);
    onMenu(kMenuExample, [this] { showExample(); });
}

// The integer keys hold radio choices as numbers: alMode 0 for gap and 1 for AL, rds 1 for Rds(on)
// and 0 for saturation voltage.
suite::KeyTable CQuendraDlg::keyTable() {
    using suite::integerKey;
    using suite::textKey;
    suite::KeyTable keys = {
        textKey("core", currentCore_),        textKey("mater", materialName_),   textKey("zazor", fields_.gapOrAl),
        integerKey("yes_al", fields_.alMode), textKey("Umin", fields_.Umin),     textKey("Unom", fields_.Unom),
        textKey("Umax", fields_.Umax),        integerKey("setevoe", fields_.ac), textKey("Fconv", fields_.F),
        textKey("Utrmax", fields_.Usw),       textKey("Rds", fields_.Rds),       textKey("Unas", fields_.Usat),
        integerKey("rds", fields_.rds),       textKey("Uthres", fields_.Uth),
    };
    appendSecondariesKeys(keys);
    keys.push_back(textKey("w1", fields_.N1));
    appendWindingKeys(keys, "w2", fields_.secondaries, &SecondaryInputs::N);
    keys.push_back(textKey("n1", fields_.s1));
    appendWindingKeys(keys, "n2", fields_.secondaries, &SecondaryInputs::s);
    appendClampKeys(keys);
    return keys;
}

void CQuendraDlg::setUpHints() {
    setCoreGroupHints();
    setHint(kSwitchVoltage, suite::kSwitchVoltageHint);
    setHint(kRds, suite::kRdsHint);
    setHint(kUsat, suite::kUsatHint);
    setHint(kSecondaryUd,
            "В эти поля вводится прямое падение напряжения на диодах, которое можно узнать из даташита.\n"
            "Если диоды нагружены не на номинальный ток, то по графику в даташите можно оценить падение для "
            "заданного тока.");
    setGapAndFileHints(kGapOrAl, kLoad, kSave);
    // Result areas whose texts each calculation replaces.
    setHint(kBpeak, kFluxHint);
    for (int p = 0; p < 3; ++p) setHint(kInputCurrent + p, suite::kWindingCurrentHint);
    setSecondariesResultHints(kUout, kUrev, kRipple, kJ2);
}

void CQuendraDlg::showRestoredStates() { showSwitchFields(); }

// Zeroing lastAL_ along with the texts keeps a later switch to gap mode from using an AL the
// window no longer shows.
void CQuendraDlg::clearResults() {
    lastAL_ = 0;
    quendra::clearResults(fields_);
}

// The order matters: read the controls, calculate, write the texts back, set the tool tips, and
// only then show the messages, so each message appears over a window that already shows what the
// run reached.
void CQuendraDlg::Calculate() {
    if (!haveCore()) return;  // the chosen shape has no core: there is nothing to calculate on
    UpdateData(true);
    const ZcsOutcome outcome = calculateZcs(fields_, core_, material_, wires());
    // A run that stops before AL reports 0, which leaves the previous lastAL_ in place.
    if (outcome.AL > 0) lastAL_ = outcome.AL;
    UpdateData(false);
    // A tool tip the run did not reach shows its first text again, not a stale number.
    setHint(kBpeak, fields_.fluxHint.empty() ? kFluxHint : fields_.fluxHint);
    for (int p = 0; p < 3; ++p)
        setHint(kInputCurrent + p, fields_.currentHints[p].empty() ? suite::kWindingCurrentHint : fields_.currentHints[p]);
    for (int i = 0; i < 3; ++i)
        setHint(kJ2 + i, fields_.out[i].currentHint.empty() ? suite::kWindingCurrentHint : fields_.out[i].currentHint);
    for (const std::string& message : outcome.messages) showMessage(message);
}

// The radios are read first to learn the new mode; when it did not change, nothing is written or
// recalculated.
void CQuendraDlg::gapModeChosen() {
    const int before = fields_.alMode;
    UpdateData(true);
    if (fields_.alMode == before) return;
    // Into AL mode the field takes the shown AL text, which is empty if the last run did not reach
    // it. Into gap mode it takes the gap giving lastAL_ on this core and material, but only when
    // that AL and the core's and material's values are positive; otherwise the field keeps its
    // text.
    if (fields_.alMode) {
        fields_.gapOrAl = fields_.AL;
    } else if (lastAL_ > 0 && core_.Ae > 0 && core_.le > 0 && core_.mu > 0 && material_.mu > 0) {
        fields_.gapOrAl = suite::formatFixed(suite::gapForInductanceFactor(lastAL_, core_, material_) + 0.005, 2);
    }
    UpdateData(false);
    // Recalculates so the results follow the new mode.
    Calculate();
}

void CQuendraDlg::save() {
    // Calculating first makes the reflected voltage in the file name match the current inputs.
    Calculate();
    UpdateData(true);
    std::string name = coreAndMaterialForFileName();
    name += fields_.gapOrAl + "мм, " + fields_.F + "кГц, " + fields_.Umin + "В, (" + fields_.UrOut + "В)";
    saveInputs(name + secondariesForFileName() + ".sav-inv");
}

void CQuendraDlg::refreshAfterLoad() {
    // An empty material name falls back before the loaded material is looked up, then the controls
    // take the loaded texts.
    if (materialName_.empty()) materialName_ = kFallbackMaterial;
    // A name that only begins an entry's name ("PC4") is that entry ("PC40 TDK") before
    // its file is read.
    takeLoadedMaterial(kFallbackMaterial);
    UpdateData(false);
    showSwitchFields();
    selectRememberedCore();
    invalidate();
    setFocus(dlg::IDOK);
}

void CQuendraDlg::showExample() { showExampleCircuit(); }
