#pragma once
// The parts the flyback programs' main windows (Korvane, Brisolt, Quendra) are built of:
// the supply row, the input and result rows, the results at the three supply voltages, the
// table "Вторичные обмотки" and the buttons. Each program gives its numbers, captions and
// positions; the pieces add the controls in the windows' tab order.

#include <vector>

#include "dialog/dialog_template.h"

namespace suite {

// "Питание (мин., ном., макс.), В", its three fields and the DC and AC radios below them.
struct SupplyRowControls {
    int Umin = dlg::NO_ID, Unom = dlg::NO_ID, Umax = dlg::NO_ID, dc = dlg::NO_ID, ac = dlg::NO_ID;
};
void addFlybackSupplyRow(std::vector<dlg::ControlTemplate>& c, const SupplyRowControls& ids);

// An input row of the group "Входные данные": caption, then the field at the group's right edge.
void addFlybackInputRow(std::vector<dlg::ControlTemplate>& c, int y, const char* caption, int id,
                        int captionWidth = 160);

// The inputs of Korvane and Brisolt from the frequency to "Использовать диаметры проводов".
struct FlybackDesignInputControls {
    int frequency = dlg::NO_ID, reflected = dlg::NO_ID, autoReflected = dlg::NO_ID, switchVoltage = dlg::NO_ID;
    int switchSat = dlg::NO_ID, switchRds = dlg::NO_ID, rds = dlg::NO_ID, usat = dlg::NO_ID;
    int currentDensity = dlg::NO_ID, continuity = dlg::NO_ID, threshold = dlg::NO_ID;
    int primaryDiameter = dlg::NO_ID, useDiameters = dlg::NO_ID;
};
void addFlybackDesignInputs(std::vector<dlg::ControlTemplate>& c, const FlybackDesignInputControls& ids,
                            int useDiametersY);

// A result row of the group "Результаты расчета": caption, value box, unit (a fixed text or
// a numbered label); the caption may be numbered too.
void addFlybackResultRow(std::vector<dlg::ControlTemplate>& c, int y, const char* caption, int id,
                         const char* unit = "", int unitId = dlg::NO_ID, int captionId = dlg::NO_ID);

// The primary's results of Korvane and Brisolt: the inductance row, "Первичная обмотка" with
// its turns and wire, then the current density, the reflected voltage, the spike, the peak
// current, the sense resistor and the rectifier's capacitor 12 units apart.
struct PrimaryResultControls {
    int inductance, inductanceUnit, turns, wire, currentDensity, reflected, spike, peakCurrent, sense, capacitor;
};
void addFlybackPrimaryResults(std::vector<dlg::ControlTemplate>& c, const PrimaryResultControls& ids,
                              int inductanceY, int turnsY, int currentDensityY);

// Every design result of Korvane and Brisolt that both windows show.
struct FlybackResultControls {
    int al, mue, bpeak, coreLoss, fill;
    PrimaryResultControls primary;
    int inputCurrent, duty, continuity;  // + point: 0 min, 1 nom, 2 max
};

// The results at the minimum, nominal and maximum supply: the column heads "мин.", "ном.",
// "макс." and rows of a caption and three value boxes (first id + point 0..2).
struct PointResultsRow {
    const char* caption;
    int firstId;
};
struct PointResultsLayout {
    int headY;         // the column heads' top
    int firstRowY, rowStep;
    int captionWidth;
    int columnX, columnStep, columnWidth;
};
void addFlybackPointResults(std::vector<dlg::ControlTemplate>& c, const PointResultsLayout& layout,
                            const std::vector<PointResultsRow>& rows);

// The group "Вторичные обмотки": a head over each column, then per winding its number and
// one field (input) or value box (result) per column (first id + winding index).
struct SecondariesColumn {
    const char* caption;
    int x, w;
    int firstId;
    bool input;
};
struct SecondariesTableLayout {
    int groupY;  // the frame spans x 6 to 500 and is 92 high
    int headY, headHeight;
    int firstRowY, rowStep, windings;
    std::vector<SecondariesColumn> columns;
};
void addSecondariesTable(std::vector<dlg::ControlTemplate>& c, const SecondariesTableLayout& layout);

// The five secondaries' columns of Korvane and Brisolt (whose first two heads differ): the
// first ids of the inputs U, I, Ud, diameter and of the results turns, wire, Uout, Urev,
// the capacitor's current and the current density.
struct FiveSecondariesControls {
    int U, I, Ud, d, turns, wire, Uout, Urev, ripple, J;
};
std::vector<SecondariesColumn> fiveSecondariesColumns(const char* voltageHead, const char* currentHead,
                                                      const FiveSecondariesControls& ids);

// "Рассчитать", "Сохранить", "Загрузить" and "Выход" in a row below the core group.
void addFlybackButtons(std::vector<dlg::ControlTemplate>& c, int y, int saveId, int loadId);

// The numbers above from a program's enumeration `Control` of the window, which names these
// controls as Korvane and Brisolt do (kFrequency, kReflected, kAuto, … kSecondaryU, … kJ2).
template <class Control>
constexpr FlybackDesignInputControls flybackDesignInputControls() {
    return {.frequency = Control::kFrequency, .reflected = Control::kReflected, .autoReflected = Control::kAuto,
            .switchVoltage = Control::kSwitchVoltage, .switchSat = Control::kSwitchSat,
            .switchRds = Control::kSwitchRds, .rds = Control::kRds, .usat = Control::kUsat,
            .currentDensity = Control::kCurrentDensity, .continuity = Control::kContinuity,
            .threshold = Control::kThreshold, .primaryDiameter = Control::kPrimaryDiameter,
            .useDiameters = Control::kUseDiameters};
}
template <class Control>
constexpr FlybackResultControls flybackResultControls() {
    return {.al = Control::kAlResult, .mue = Control::kMuEffective, .bpeak = Control::kBpeak,
            .coreLoss = Control::kCoreLoss, .fill = Control::kFill,
            .primary = {.inductance = Control::kInductance, .inductanceUnit = Control::kInductanceUnit,
                        .turns = Control::kPrimaryTurns, .wire = Control::kPrimaryWire,
                        .currentDensity = Control::kPrimaryJ, .reflected = Control::kReflectedOut,
                        .spike = Control::kSpike, .peakCurrent = Control::kPeakCurrent, .sense = Control::kSense,
                        .capacitor = Control::kCapacitor},
            .inputCurrent = Control::kInputCurrent, .duty = Control::kDuty, .continuity = Control::kContinuityOut};
}
template <class Control>
constexpr FiveSecondariesControls fiveSecondariesControls() {
    return {.U = Control::kSecondaryU, .I = Control::kSecondaryI, .Ud = Control::kSecondaryUd,
            .d = Control::kSecondaryD, .turns = Control::kTurns2, .wire = Control::kWire2, .Uout = Control::kUout,
            .Urev = Control::kUrev, .ripple = Control::kRipple, .J = Control::kJ2};
}

}  // namespace suite
