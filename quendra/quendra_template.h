#pragma once
// Quendra's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/ferrite_core_dialog.h"
#include "frame/menu_commands.h"

namespace quendra {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    // Inputs.
    kUmin = 1000, kUnom = 1001, kUmax = 1002,
    kSupplyDc = 1003, kSupplyAc = 1004,
    kFrequency = 1005,
    kSwitchVoltage = 1006,
    kSwitchSat = 1007, kSwitchRds = 1008,  // the group's order: Uнас. (0), Rds(on) (1), as the key `rds` counts
    kRds = 1009, kUsat = 1010,
    kThreshold = 1011,
    kPrimaryTurns = 1012, kPrimaryDiameter = 1013, kPrimaryStrands = 1014,
    kSecondaryU = 1020,  // + winding index 0..2
    kSecondaryI = 1023,
    kSecondaryUd = 1026,
    kSecondaryTurns = 1029,
    kSecondaryDiameter = 1032,
    kSecondaryStrands = 1035,
    kGapMode = 1040, kAlMode = 1041, kGapOrAl = 1042,
    // Core.
    kShapeE = 1050, kShapeEI = 1051, kShapeER = 1052, kShapeETD = 1053, kShapeOther = 1054,
    kCore = 1055, kMaterial = 1056, kMaterialFiles = 1057,
    kDimA = 1060, kDimB = 1061, kDimC = 1062, kDimD = 1063, kDimH = 1064, kDimh = 1065, kDimI = 1066,
    kAe = 1067, kAn = 1068, kLe = 1069, kVe = 1070, kMu = 1071,
    kAddByDimensions = 1072, kAddByData = 1073,
    // Results.
    kAlResult = 1100, kMuEffective = 1101, kBpeak = 1102, kBlimit = 1103, kCoreLoss = 1104, kFill = 1105,
    kReflectedOut = 1106, kSpike = 1107, kPeakCurrent = 1108, kSense = 1109,
    kInductance = 1110, kInductanceUnit = 1111, kPrimaryJ = 1112,
    kInputCurrent = 1120,  // + point: 0 min, 1 nom, 2 max
    kFrequencyOut = 1123,
    kDuty = 1126,
    kUout = 1130,  // + winding index 0..2
    kUrev = 1133,
    kRipple = 1136,
    kJ2 = 1139,
    // Buttons.
    kSave = 3, kLoad = 4, kAddCore = 6, kRemoveCore = 5,
};

// Menu commands.
constexpr int kMenuClamp = 8;
constexpr int kMenuExample = 9;
using suite::kMenuAbout;
using suite::kMenuHelp;

// Where the core picture is drawn, in dialog units.
constexpr dlg::Rect kPictureArea{510, 51, 100, 72};

// The numbers of the core group's controls.
suite::FerriteCoreControls coreControls();

const dlg::DialogTemplate& mainTemplate();

}  // namespace quendra
