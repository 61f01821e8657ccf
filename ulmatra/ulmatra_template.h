#pragma once
// Ulmatra's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"
#include "frame/powder_core_controls.h"

namespace ulmatra {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    // Inputs.
    kTopologyBoost = 1126,      // radio "Повышающий (бустер, step-up)" (starts the topology group)
    kTopologyBuck = 1127,       // radio "Понижающий (чоппер, step-down, buck)"
    kTopologyInverting = 1135,  // radio "Инвертирующий (buck-boost)"
    kUmin = 1007,
    kUmax = 1009,
    kUout = 1011,
    kIout = 1015,
    kRipple = 1016,
    kFrequency = 1003,
    kDutyLimit = 1004,
    kTransistorBipolar = 1129,  // radio without text beside the saturation voltage (starts the transistor group)
    kTransistorFet = 1130,      // radio without text beside the channel resistance
    kRds = 1128,
    kUsat = 1000,
    kDiodeDrop = 1025,
    kCurrentDensity = 1027,
    kThreshold = 1052,
    kDiameter = 1028,
    kUseDiameter = 1012,

    // Results.
    kInductanceRequired = 1032,
    kInductanceRequiredUnit = 1100,
    kInductance = 1037,
    kInductanceUnit = 1104,
    kInductanceNoCurrent = 1053,
    kInductanceNoCurrentUnit = 1106,
    kAlFactor = 1065,
    kMuEffective = 1067,
    kTurns = 1038,
    kStrands = 1035,
    kWireDiameter = 1054,
    kWireDiameterUnit = 1115,
    kFillFactor = 1001,
    kWireLength = 1110,
    kResistance = 1111,
    kResistanceUnit = 1017,
    kCurrentDensityMax = 1008,
    kBpeak = 1043,
    kCoreLoss = 1105,
    kCopperLoss = 1107,
    kTotalLoss = 1108,
    kTemperatureRise = 1109,
    kSenseResistor = 1063,
    kSenseResistorUnit = 1113,
    kInputCurrentMin = 1131,
    kInputCurrentMax = 1155,
    kPeakCurrentMin = 1132,
    kPeakCurrentMax = 1156,
    kChokeRmsMin = 1161,
    kChokeRmsMax = 1162,
    kTransistorRmsMin = 1163,
    kTransistorRmsMax = 1164,
    kRipplePercentMin = 1148,
    kRipplePercentMax = 1152,
    kDutyMin = 1034,
    kDutyMax = 1036,
    kCapacitorRms = 1141,

    // Core.
    kCore = 1041,
    kMaterial = 1153,
    kRingCount = 1014,
    kOuterDiameter = 1120,
    kInnerDiameter = 1021,
    kHeight = 1022,
    kLe = 1031,
    kAe = 1029,
    kAn = 1030,
    kVe = 1042,
    kAddMode = 1033,
    kAddCore = 6,
    kRemoveCore = 5,  // "Удалить из базы"
    kMaterialFiles = 1116,  // hidden sorted list of the material files

    // Buttons.
    kSave = 3,
    kLoad = 4,
};

// Menu commands.
using suite::kMenuAbout;
using suite::kMenuHelp;

// The core group's controls, for the shared group of the template and of the dialog.
constexpr suite::PowderCoreControls kCoreGroup{
    .core = kCore, .addMode = kAddMode, .addCore = kAddCore, .removeCore = kRemoveCore, .outerDiameter = kOuterDiameter,
    .innerDiameter = kInnerDiameter, .height = kHeight, .ae = kAe, .le = kLe, .an = kAn, .ve = kVe};

const dlg::DialogTemplate& mainTemplate();

}  // namespace ulmatra
