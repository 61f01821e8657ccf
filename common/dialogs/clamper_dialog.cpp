/*
 * Lays out and runs the RCD clamp dialog. The window has two groups: the clamp group, with inputs
 * on the left and results on the right, and the leakage group, which derives Ls and Ceq from two
 * ringing periods. The constructor seeds clamp_ and leakage_ from the caller's and the kept
 * values, binds every control to a field and hooks the radios and the leakage button. Each
 * calculation runs in the same order: UpdateData(true) reads the controls into the structures, a
 * run*Calculation fills in the results and returns a refusal text, UpdateData(false) shows them,
 * and only then is any refusal shown. values() returns the six kept texts.
 */
#include "dialogs/clamper_dialog.h"

#include <vector>

namespace suite {

using namespace dlg;
using namespace clamper;

namespace {

// Each of these two captions serves both as an input row's caption and as a possible text of the
// swapping result caption kResultLabel.
const char* const kSpikeLabel = "Амплитуда выброса";
const char* const kCapacitorLabel = "Емкость конденсатора";

// Input column: caption, field and unit; the clamp group's two mode rows have their radio
// button in front of the caption.
constexpr int kRadioX = 11, kLabelX = 26, kLabelW = 134, kEditX = 162, kEditW = 42, kUnitX = 207, kUnitW = 22;
// Result column: caption, value box and unit.
constexpr int kCaptionX = 232, kCaptionW = 124, kValueX = 358, kValueW = 42, kResultUnitX = 403, kResultUnitW = 20;

// The caption and unit sit 2 units lower than the 12-high edit so their text lines up with it. A
// unit label gets an id only when its text must be set later, as for the primary inductance unit.
void inputRow(std::vector<ControlTemplate>& c, int y, const char* label, int editId, int unitId, const char* unit) {
    c.push_back({NO_ID, ControlKind::Static, label, {kLabelX, y + 2, kLabelW, 9}});
    c.push_back({editId, ControlKind::Edit, "", {kEditX, y, kEditW, 12}, Right | AutoHScroll});
    c.push_back({unitId, ControlKind::Static, unit, {kUnitX, y + 2, kUnitW, 9}});
}

// The caption gets an id only where showMode rewrites it. The value box is read-only text, sunken
// and right-aligned.
void resultRow(std::vector<ControlTemplate>& c, int y, int captionId, const char* caption, int valueId, int unitId,
               const char* unit) {
    c.push_back({captionId, ControlKind::Static, caption, {kCaptionX, y + 1, kCaptionW, 9}});
    c.push_back({valueId, ControlKind::Static, "", {kValueX, y, kValueW, 11}, Right | Border});
    c.push_back({unitId, ControlKind::Static, unit, {kResultUnitX, y + 1, kResultUnitW, 9}});
}

}  // namespace

DialogTemplate CClamperDlg::makeTemplate(int resourceId) {
    DialogTemplate t;
    t.resourceId = resourceId;
    t.caption = "Расчеты RCD клампера";
    t.width = 430;
    t.height = 250;
    auto& c = t.controls;

    // The clamp: inputs on the left, results on the right.
    c.push_back({NO_ID, ControlKind::Group, "Расчет RCD клампера", {6, 4, 418, 140}});
    inputRow(c, 16, "Отраженное напряжение", kReflectedVoltage, NO_ID, "В");
    // The mode radios follow each other in the template: that makes them one group.
    c.push_back({kSpikeMode, ControlKind::Radio, "", {kRadioX, 33, 14, 10}, GroupStart});
    c.push_back({kCapacitorMode, ControlKind::Radio, "", {kRadioX, 49, 14, 10}});
    inputRow(c, 32, kSpikeLabel, kSpike, NO_ID, "В");
    inputRow(c, 48, kCapacitorLabel, kCapacitor, NO_ID, "нФ");
    inputRow(c, 64, "Амплитуда тока", kPeakCurrent, NO_ID, "А");
    inputRow(c, 80, "Частота преобразования", kFrequency, NO_ID, "кГц");
    inputRow(c, 96, "Индуктивность рассеяния (Ls)", kLeakage, NO_ID, "мкГн");
    inputRow(c, 112, "Эквивалентная емкость", kDrainCapacitance, NO_ID, "пФ");
    inputRow(c, 128, "Остаток напряжения после выброса", kResidualVoltage, NO_ID, "В");

    // This row carries kResultLabel and kResultUnit because showMode swaps its caption and unit.
    // The initial texts match the capacitor-from-spike mode.
    resultRow(c, 16, kResultLabel, kCapacitorLabel, kResult, kResultUnit, "нФ");
    resultRow(c, 32, NO_ID, "Сопротивление резистора", kSlowResistance, NO_ID, "кОм");
    // The result rows are spaced 14 or 15 units apart, not 16, so the Calculate button fits at y
    // 124 inside the group.
    resultRow(c, 46, NO_ID, "Мощность на резисторе", kSlowPower, NO_ID, "Вт");
    c.push_back({NO_ID, ControlKind::Static, "\"Медленный\" диод", {kCaptionX, 61, kCaptionW, 9}});
    // The slow-diode box holds text rather than a number, so it is centred instead of
    // right-aligned.
    c.push_back({kSlowDiode, ControlKind::Static, "", {kValueX, 60, kValueW, 11}, Center | Border});
    c.push_back({NO_ID, ControlKind::Static, "Параметры резистора с быстрым диодом:", {kCaptionX, 78, 188, 9}});
    resultRow(c, 90, NO_ID, "Сопротивление резистора", kFastResistance, NO_ID, "кОм");
    resultRow(c, 104, NO_ID, "Мощность на резисторе", kFastPower, NO_ID, "Вт");
    // This is IDOK, but OnOK only calculates, so neither this button nor Enter closes the dialog.
    c.push_back({IDOK, ControlKind::Button, "Рассчитать", {kValueX, 124, 60, 15}, DefaultButton});

    // The leakage inductance and the drain capacitance from two ringing periods.
    c.push_back({NO_ID, ControlKind::Group, "Расчет индуктивности рассеяния и эквивалентной емкости стоковой цепи",
                 {6, 148, 418, 76}});
    // The unit text starts empty and is filled through the binding on kPrimaryInductanceUnit,
    // showing the caller's own unit.
    inputRow(c, 160, "Индуктивность L1", kPrimaryInductance, kPrimaryInductanceUnit, "");
    inputRow(c, 176, "Период колебаний по L1", kPeriodL1, NO_ID, "мкс");
    inputRow(c, 192, "Период колебаний по Ls", kPeriodLs, NO_ID, "мкс");
    c.push_back({kAutoTransfer, ControlKind::Check, "Автоперенос результатов в основной расчет", {kRadioX, 209, 210, 10}});
    resultRow(c, 160, NO_ID, "Эквивалентная емкость", kDrainCapacitanceResult, NO_ID, "пФ");
    resultRow(c, 176, NO_ID, "Индуктивность рассеяния", kLeakageResult, NO_ID, "мкГн");
    // Unlike the clamp button, this one is not the default and runs calculateLeakage through its
    // click handler.
    c.push_back({kCalculateLeakage, ControlKind::Button, "Рассчитать", {kValueX, 204, 60, 15}});

    // IDCANCEL, routed to OnCancel, is how the dialog closes.
    c.push_back({IDCANCEL, ControlKind::Button, "Выход", {185, 229, 60, 16}});
    return t;
}

// Ur, Ipk and F always come from the caller's latest calculation. The spike, Ures, Ceq and Ls, and
// the two periods, come from the values the caller kept.
CClamperDlg::CClamperDlg(const ClampCallerValues& caller, const ClampValues& kept, int resourceId)
    : Dialog(makeTemplate(resourceId), "CClamperDlg") {
    clamp_.Ur = caller.reflectedVoltage;
    clamp_.Ipk = caller.peakCurrent;
    clamp_.F = caller.frequency;
    clamp_.spike = kept.Uclamp;
    clamp_.Ures = kept.Ures;
    clamp_.Ceq = kept.Ceq;
    clamp_.Ls = kept.Ls;
    leakage_.L1 = caller.primaryInductance;
    leakage_.L1Unit = caller.primaryInductanceUnit;
    leakage_.T1 = kept.TL1;
    leakage_.Ts = kept.TLs;

    // Each binding ties a control id to a field; UpdateData moves every bound value in one
    // direction or the other.
    bindText(kReflectedVoltage, clamp_.Ur);
    bindRadio(kSpikeMode, clamp_.mode);
    bindText(kSpike, clamp_.spike);
    bindText(kCapacitor, clamp_.capacitor);
    bindText(kPeakCurrent, clamp_.Ipk);
    bindText(kFrequency, clamp_.F);
    bindText(kLeakage, clamp_.Ls);
    bindText(kDrainCapacitance, clamp_.Ceq);
    bindText(kResidualVoltage, clamp_.Ures);
    bindText(kResult, clamp_.result);
    bindText(kSlowResistance, clamp_.R1);
    bindText(kSlowPower, clamp_.P1);
    bindText(kSlowDiode, clamp_.diode);
    bindText(kFastResistance, clamp_.R2);
    bindText(kFastPower, clamp_.P2);
    bindText(kPrimaryInductance, leakage_.L1);
    bindText(kPrimaryInductanceUnit, leakage_.L1Unit);
    bindText(kPeriodL1, leakage_.T1);
    bindText(kPeriodLs, leakage_.Ts);
    bindCheck(kAutoTransfer, autoTransfer_);
    bindText(kDrainCapacitanceResult, leakage_.Ceq);
    bindText(kLeakageResult, leakage_.Ls);

    // Both radios share one handler, so switching modes recalculates at once.
    onClick(kSpikeMode, [this] { modeClicked(); });
    onClick(kCapacitorMode, [this] { modeClicked(); });
    onClick(kCalculateLeakage, [this] { calculateLeakage(); });
}

// The order follows ClampValues: Uclamp, Ures, Ceq, Ls, TL1, TLs. Ceq and Ls come from clamp_, so
// values carried over by the automatic transfer are included.
ClampValues CClamperDlg::values() const {
    return {clamp_.spike, clamp_.Ures, clamp_.Ceq, clamp_.Ls, leakage_.T1, leakage_.Ts};
}

// Leakage runs before the clamp so that, with auto-transfer on, its Ceq and Ls are already in
// clamp_ when the clamp calculation reads them.
bool CClamperDlg::OnInitDialog() {
    setUpHints();
    showMode();
    calculateLeakage();
    calculateClamp();
    return true;
}

// Reading the fields before closing makes values() return even edits that were never calculated.
void CClamperDlg::OnCancel() {
    // "Выход", Esc and the close box: what the fields hold now goes back to the caller.
    UpdateData(true);
    EndDialog(IDCANCEL);
}

void CClamperDlg::setUpHints() {
    setHint(kReflectedVoltage, "Отраженное напряжение, берется из результатов расчета трансформатора.");
    setHint(kSpike,
            "Желаемое напряжение выброса над отраженным напряжением от энергии, запасенной в индуктивности рассеяния "
            "первичной обмотки.");
    setHint(kPeakCurrent, "Амплитуда тока в первичной обмотке, берется из результатов расчета трансформатора.");
    setHint(kLeakage,
            "Индуктивность рассеяния первичной обмотки либо измеряем при закорачивании ВСЕХ вторичных обмоток, либо "
            "пользуемся предварительными расчетами по периодам свободных колебаний.");
    setHint(kFrequency, "Лучше сюда вводить реальную частоту преобразования, а не расчетную.");
    setHint(kDrainCapacitance,
            "Эквивалентная емкость стоковой цепи, получается в результате предварительных расчетов.\n"
            "Поскольку эта эквивалентная емкость стоковой цепи по переменному току включена параллельно емкости "
            "клампера, то она влияет на результат расчета.");
    setHint(kResidualVoltage,
            "Остаток напряжения после окончания выброса, над отраженным напряжением.\n"
            "Измеряется осциллографом в реальных условиях");
    setHint(kPrimaryInductance,
            "Индуктивность первичной обмотки трансформатора, берется из результатов расчета трансформатора.");
    setHint(kPeriodL1,
            "Период свободных колебаний по индуктивности первичной обмотки после окончания передачи энергии.\n"
            "Эти свободные колебания можно увидеть только при режиме разрывного тока.");
    setHint(kPeriodLs,
            "Период свободных колебаний по индуктивности рассеяния первичной обмотки.\n"
            "Этот период следует измерять на том участке, где уже нет клампинга этих колебаний.");
    setHint(kSpikeMode, "Прямой расчет емкости клампера по заданной амплитуде выброса.");
    setHint(kCapacitorMode, "Обратный расчет амплитуды выброса по заданной емкости клампера.");
}

// Mode 1 means spike from capacitor; any other value means capacitor from spike. Only the input
// the active mode uses is enabled, and the result's caption and unit follow the mode.
void CClamperDlg::showMode() {
    const bool fromSpike = clamp_.mode != 1;
    enable(kSpike, fromSpike);
    enable(kCapacitor, !fromSpike);
    setText(kResultLabel, fromSpike ? kCapacitorLabel : kSpikeLabel);
    setText(kResultUnit, fromSpike ? "нФ" : "В");
}

// The fields are read first so clamp_.mode holds the radio just clicked before showMode uses it.
void CClamperDlg::modeClicked() {
    UpdateData(true);
    showMode();
    calculateClamp();
}

void CClamperDlg::calculateClamp() {
    UpdateData(true);
    const std::string refusal = runClampCalculation(clamp_);
    UpdateData(false);
    // A capacitor of 0 says why on both of its boxes; the tip goes once a capacitor is needed.
    for (int id : {kResult, kCapacitor})
        if (!clamp_.resultHint.empty() || hints().count(id)) setHint(id, clamp_.resultHint);
    // The refusal is shown after UpdateData(false), so the updated boxes are visible behind the
    // message.
    if (!refusal.empty()) messageBox(refusal);
}

void CClamperDlg::calculateLeakage() {
    UpdateData(true);
    const std::string refusal = runLeakageCalculation(leakage_);
    // The transfer happens only after a successful calculation with the box ticked. It writes
    // clamp_ before UpdateData(false), so the Ls and Ceq edits show the new values; the clamp
    // itself is not recalculated here.
    if (refusal.empty() && autoTransfer_) {
        clamp_.Ceq = leakage_.Ceq;
        clamp_.Ls = leakage_.Ls;
    }
    UpdateData(false);
    if (!refusal.empty()) messageBox(refusal);
}

}  // namespace suite
