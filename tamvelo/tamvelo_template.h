#pragma once
// Tamvelo's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"

namespace tamvelo {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    // Inputs.
    kPushPull = 1004, kHalfBridge = 1005, kBridge = 1006,
    kSupplyDc = 1007, kSupplyMains = 1008,
    kUmin = 1009, kUnom = 1108, kUmax = 1011,
    kTl494 = 1015, kIr2153 = 1016,
    kFrequency = 1023,
    kStabOff = 1080, kStabOn = 1081,
    kCoolerOff = 1148, kCoolerOn = 1103,
    kPrimaryDiameter = 1024,
    kUseDiameters = 1133,
    kCoreName = 1047,
    kMaterial = 1153,
    kMaterialFiles = 1160,  // the hidden sorted list of material files
    // Results.
    kMaxDiameter = 1036, kPrimaryTurns = 1031, kInductance = 1032, kInductanceUnit = 1100, kFlux = 1046,
    kCoreLoss = 1102, kPrimaryWire = 1033, kMagnetising = 1029, kPeakCurrent = 1098, kInputCurrent = 1131,
    kOutputPower = 1055, kFill = 1053, kOverallPower = 1063,
    // Buttons.
    kChooseCore = 3,
};

// The controls of output k (0..3).
constexpr int kOutputU[4] = {1012, 1013, 1014, 1048};
constexpr int kOutputP[4] = {1017, 1018, 1019, 1049};
constexpr int kRectifier[4] = {1059, 1068, 1071, 1076};  // the first of three radios each
constexpr int kOutputD[4] = {1025, 1026, 1027, 1054};
constexpr int kVoltsMin[4] = {1037, 1043, 1044, 1091};
constexpr int kVoltsNom[4] = {1111, 1112, 1113, 1114};
constexpr int kVoltsMax[4] = {1050, 1051, 1052, 1093};
constexpr int kChoke[4] = {1062, 1064, 1065, 1066};
constexpr int kTurns2[4] = {1034, 1039, 1041, 1087};
constexpr int kWire2[4] = {1035, 1040, 1042, 1089};

using suite::kMenuAbout;
using suite::kMenuHelp;

const dlg::DialogTemplate& mainTemplate();

}  // namespace tamvelo
