#pragma once
// Korvane's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/ferrite_core_dialog.h"
#include "frame/flyback_window_template.h"
#include "frame/menu_commands.h"

namespace korvane {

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
    kSecondaryU = 1020,   // + winding index 0..4
    kSecondaryI = 1025,
    kSecondaryUd = 1030,
    kSecondaryD = 1035,
    kGapMode = 1040, kAlMode = 1041, kGapOrAl = 1042,
    // Core.
    kShapeE = 1050, kShapeEI = 1051, kShapeER = 1052, kShapeETD = 1053, kShapeOther = 1054,
    kCore = 1055, kMaterial = 1056, kMaterialFiles = 1057,
    kDimA = 1060, kDimB = 1061, kDimC = 1062, kDimD = 1063, kDimH = 1064, kDimh = 1065, kDimI = 1066,
    kAe = 1067, kAn = 1068, kLe = 1069, kVe = 1070, kMu = 1071,
    kAddByDimensions = 1072, kAddByData = 1073,
    // Results.
    kRequiredLabel = 1100, kRequired = 1101, kRequiredUnit = 1102,
    kAlResult = 1103, kMuEffective = 1104, kBpeak = 1105, kBlimit = 1106, kCoreLoss = 1107, kFill = 1108,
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
constexpr int kMenuClamp = 8;
using suite::kMenuAbout;
using suite::kMenuHelp;

// Where the core picture is drawn, in dialog units.
constexpr dlg::Rect kPictureArea{510, 51, 100, 72};

// The numbers of the core group's controls.
suite::FerriteCoreControls coreControls();

const dlg::DialogTemplate& mainTemplate();

}  // namespace korvane
