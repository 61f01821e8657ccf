#pragma once
// Brisolt's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/flyback_window_template.h"
#include "frame/menu_commands.h"
#include "frame/powder_core_controls.h"

namespace brisolt {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    // Inputs.
    kUmin = 1000, kUnom = 1001, kUmax = 1002,
    kSupplyDc = 1003, kSupplyAc = 1004,
    kFrequency = 1005,
    kReflected = 1006, kAuto = 1007,
    kSwitchVoltage = 1008,
    kSwitchRds = 1009, kSwitchSat = 1010,
    kRds = 1011, kUsat = 1012,
    kCurrentDensity = 1013, kContinuity = 1014, kThreshold = 1015,
    kPrimaryDiameter = 1016, kUseDiameters = 1017,
    kSecondaryU = 1020,  // + winding index 0..4
    kSecondaryI = 1025,
    kSecondaryUd = 1030,
    kSecondaryD = 1035,
    // Core.
    kCore = 1055, kMaterial = 1056, kMaterialFiles = 1057, kRingCount = 1058,
    kOuterDiameter = 1060, kInnerDiameter = 1061, kHeight = 1062,
    kAe = 1067, kAn = 1068, kLe = 1069, kVe = 1070,
    kAddMode = 1072,
    // Results.
    kAlResult = 1103, kMuEffective = 1104, kBpeak = 1105, kCoreLoss = 1107, kFill = 1108,
    kInductance = 1109, kInductanceUnit = 1110, kPrimaryTurns = 1111, kPrimaryWire = 1112, kPrimaryJ = 1113,
    kReflectedOut = 1114, kSpike = 1115, kPeakCurrent = 1116, kSense = 1117, kCapacitor = 1118,
    kInputCurrent = 1120,  // + point: 0 min, 1 nom, 2 max
    kDuty = 1123,
    kContinuityOut = 1126,
    kTurns2 = 1130,  // + winding index 0..4
    kWire2 = 1135,
    kUout = 1140,
    kUrev = 1145,
    kRipple = 1150,
    kJ2 = 1155,
    // Buttons.
    kSave = 3, kLoad = 4, kAddCore = 6, kRemoveCore = 5,
};

// The inputs from the frequency to the wire diameters, the results and the table "Вторичные
// обмотки", for the shared pieces of the window.
constexpr suite::FlybackDesignInputControls kDesignInputs = suite::flybackDesignInputControls<Control>();
constexpr suite::FlybackResultControls kDesignResults = suite::flybackResultControls<Control>();
constexpr suite::FiveSecondariesControls kSecondaries = suite::fiveSecondariesControls<Control>();

// Menu commands.
constexpr int kMenuClamp = 32774;  // "Расчеты RCD клампера"
using suite::kMenuAbout;
using suite::kMenuHelp;

// The core group's controls, for the shared group of the dialog.
constexpr suite::PowderCoreControls kCoreGroup{
    .core = kCore, .addMode = kAddMode, .addCore = kAddCore, .removeCore = kRemoveCore, .outerDiameter = kOuterDiameter,
    .innerDiameter = kInnerDiameter, .height = kHeight, .ae = kAe, .le = kLe, .an = kAn, .ve = kVe};

const dlg::DialogTemplate& mainTemplate();

}  // namespace brisolt
