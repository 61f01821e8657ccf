#pragma once
// Dervola's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"
#include "frame/powder_core_controls.h"

namespace dervola {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    kBipolar1 = 1001,  // check boxes "Двухполярный выход (две обмотки)", one per output
    kFillFactor = 1002,
    kBipolar2 = 1003,
    kUimp = 1004,
    kVoltage1 = 1005,
    kFrequency = 1006,
    kVoltage2 = 1007,
    kCurrentDensity = 1009,
    kUseDiameters = 1012,
    kCurrent1 = 1015,
    kMinCurrent1 = 1016,
    kMaterialFiles = 1017,  // hidden sorted list of the material files
    kCurrent2 = 1018,
    kCurrent3 = 1019,
    kCurrent4 = 1020,
    kVoltage3 = 1023,
    kVoltage4 = 1024,
    kBipolar3 = 1025,
    kBipolar4 = 1026,
    kDiode1 = 1027,
    kDiode2 = 1033,
    kDiode3 = 1035,
    kDiameter3 = 1036,
    kDiode4 = 1037,
    kDiameter4 = 1038,
    kDiameter1 = 1039,
    kDiameter2 = 1040,
    kMinCurrent2 = 1042,
    kMinCurrent3 = 1043,
    kMinCurrent4 = 1044,
    kInductanceRated = 1048,
    kTurns1 = 1049,
    kStrands1 = 1050,
    kAlRated = 1051,
    kBpeak = 1052,
    kInductanceNoCurrent = 1053,
    kWire1 = 1054,
    kMuEffective = 1055,
    kTurns2 = 1056,
    kTurns3 = 1057,
    kTurns4 = 1058,
    kWire2 = 1059,
    kWire3 = 1060,
    kWire4 = 1061,
    kStrands2 = 1062,
    kStrands3 = 1063,
    kStrands4 = 1064,
    kInductanceRatedUnit = 1104,
    kCoreLoss = 1105,
    kInductanceNoCurrentUnit = 1106,
    kCopperLoss = 1107,
    kTotalLoss = 1108,
    kTemperatureRise = 1109,
    kPeakCurrent = 1132,
    kRipple = 1148,
    kSave = 3,
    kLoad = 4,
    kAddCore = 6,
    kRemoveCore = 5,  // "Удалить из базы"
};

// The controls of each output column, output 1 first.
constexpr int kVoltages[] = {kVoltage1, kVoltage2, kVoltage3, kVoltage4};
constexpr int kCurrents[] = {kCurrent1, kCurrent2, kCurrent3, kCurrent4};
constexpr int kMinCurrents[] = {kMinCurrent1, kMinCurrent2, kMinCurrent3, kMinCurrent4};
constexpr int kDiodes[] = {kDiode1, kDiode2, kDiode3, kDiode4};
constexpr int kBipolars[] = {kBipolar1, kBipolar2, kBipolar3, kBipolar4};
constexpr int kDiameters[] = {kDiameter1, kDiameter2, kDiameter3, kDiameter4};
constexpr int kTurns[] = {kTurns1, kTurns2, kTurns3, kTurns4};
constexpr int kWires[] = {kWire1, kWire2, kWire3, kWire4};
constexpr int kStrands[] = {kStrands1, kStrands2, kStrands3, kStrands4};

// Menu commands.
using suite::kMenuAbout;
using suite::kMenuHelp;

// The core group, material box and ring count, numbered as in the other powder chokes.
using enum suite::powder_ring::Control;
constexpr suite::PowderCoreControls kCoreGroup = suite::powder_ring::coreGroup(kAddCore, kRemoveCore);

const dlg::DialogTemplate& mainTemplate();

}  // namespace dervola
