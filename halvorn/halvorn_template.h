#pragma once
// Halvorn's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"
#include "frame/powder_core_controls.h"

namespace halvorn {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    kUseOutputChoke = 1000,   // radio "Выходной дроссель" (starts the use group)
    kUseOther = 1001,         // radio "Другого применения"
    kFillFactor = 1003,
    kUon = 1004,
    kUoff = 1005,
    kFrequency = 1006,
    kInductance = 1007,
    kCurrentDensityMax = 1008,
    kCurrentDensity = 1009,
    kUonLabel = 1010,
    kUoffLabel = 1011,
    kUseDiameter = 1012,
    kUseMinCurrent = 1013,
    kRatedCurrent = 1015,
    kMinCurrent = 1016,
    kResistanceUnit = 1017,
    kDiameter = 1036,
    kInductanceRated = 1048,
    kTurns = 1049,
    kStrands = 1050,
    kAlRated = 1051,
    kBpeak = 1052,
    kInductanceNoCurrent = 1053,
    kWireDiameter = 1054,
    kMuEffective = 1055,
    kBac = 1056,
    kLayers = 1100,
    kInductanceDesign = 1103,
    kInductanceRatedUnit = 1104,
    kCoreLoss = 1105,
    kInductanceNoCurrentUnit = 1106,
    kCopperLoss = 1107,
    kTotalLoss = 1108,
    kTemperatureRise = 1109,
    kWindingLength = 1110,
    kResistance = 1111,
    kInductanceDesignUnit = 1112,
    kMaterialFiles = 1113,    // hidden sorted list of the material files
    kInductanceDesignLabel = 1114,
    kPeakCurrent = 1132,
    kRipple = 1148,
    kSave = 3,
    kLoad = 4,
    kAddCore = 6,
    kRemoveCore = 5,  // "Удалить из базы"
};

// Menu commands.
using suite::kMenuAbout;
using suite::kMenuHelp;

// The core group, material box and ring count, numbered as in the other powder chokes.
using enum suite::powder_ring::Control;
constexpr suite::PowderCoreControls kCoreGroup = suite::powder_ring::coreGroup(kAddCore, kRemoveCore);

const dlg::DialogTemplate& mainTemplate();

}  // namespace halvorn
