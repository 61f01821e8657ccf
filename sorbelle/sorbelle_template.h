#pragma once
// Sorbelle's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"
#include "frame/pfc_stage_controls.h"
#include "frame/powder_core_controls.h"

namespace sorbelle {

// Control numbers of the main window beside the stage's. Unnumbered captions are not listed.
enum Control : int {
    kMaterialFiles = 1000,  // hidden sorted list of the material files
    kResistanceUnit = 1017,
    kAlBias = 1052,
    kMuEffective = 1055,
    kBpeak = 1057,
    kBac = 1058,
    kCoreLoss = 1059,
    kInductance = 1062,
    kInductanceUnit = 1063,
    kTurns = 1064,
    kWireDiameter = 1065,
    kStrands = 1066,
    kCurrentDensityMax = 1067,
    kFillFactor = 1068,
    kInductanceNoCurrent = 1081,
    kInductanceNoCurrentUnit = 1082,
    kWindingCurrentMin = 1083,
    kWindingCurrentMax = 1084,
    kSwitchCurrentMin = 1085,
    kSwitchCurrentMax = 1086,
    kCurrentLimit = 1087,
    kCopperLoss = 1107,
    kTotalLoss = 1108,
    kTemperatureRise = 1109,
    kWindingLength = 1110,
    kResistance = 1111,
    kSave = 5,
    kLoad = 6,
    kAddCore = 7,
    kRemoveCore = 8,  // "Удалить из базы"
};

// The stage's inputs, capacitors and mains side, and the menu command of the typical stage.
using enum suite::pfc::Control;
using suite::pfc::kMenuPfcStage;
using suite::kMenuAbout;
using suite::kMenuHelp;

// The core group, material box and ring count, numbered as in the other powder chokes.
using enum suite::powder_ring::Control;
constexpr suite::PowderCoreControls kCoreGroup = suite::powder_ring::coreGroup(kAddCore, kRemoveCore);

const dlg::DialogTemplate& mainTemplate();

}  // namespace sorbelle
