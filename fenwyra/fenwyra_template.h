#pragma once
// Fenwyra's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/ferrite_core_dialog.h"
#include "frame/menu_commands.h"
#include "frame/pfc_stage_controls.h"

namespace fenwyra {

// Control numbers of the main window beside the stage's. Unnumbered captions are not listed.
enum Control : int {
    // Core selection.
    kCore = 1000, kMaterial = 1001,
    kAddByDimensions = 1002, kAddByData = 1003,
    kShapeE = 1011, kShapeEI = 1012, kShapeER = 1013, kShapeETD = 1014, kShapeOther = 1015,
    kDimA = 1021, kDimB = 1022, kDimC = 1023, kDimD = 1024, kDimH = 1025, kDimh = 1026, kDimI = 1027,
    kMu = 1028, kAe = 1029, kAn = 1030, kLe = 1031, kVe = 1032,
    kMaterialFiles = 1081,  // hidden sorted list of the material files
    // Inputs beside the stage's.
    kGapOrAl = 1050,
    kGapMode = 1136, kAlMode = 1139,
    // Results.
    kReport = 1051,
    kRequiredLabel = 1016, kRequired = 1055, kRequiredUnit = 1082,
    kBlimit = 1057, kBpeak = 1058, kCoreLoss = 1059, kFill = 1068,
    kInductance = 1062, kInductanceUnit = 1063,
    kTurns = 1064, kWireDiameter = 1065, kStrands = 1066, kCurrentDensityMax = 1067,
    // Buttons.
    kSave = 5, kLoad = 6, kAddCore = 8, kRemoveCore = 7,
};

// The stage's inputs, capacitors and mains side, and the menu command of the typical stage.
using enum suite::pfc::Control;
using suite::pfc::kMenuPfcStage;
using suite::kMenuAbout;
using suite::kMenuHelp;

// The left edge of the core group at the window's right-hand side.
constexpr int kCoreGroupX = 487;

// The core group's controls, the frequency field among them (kept within the material's table).
suite::FerriteCoreControls coreControls();

const dlg::DialogTemplate& mainTemplate();

}  // namespace fenwyra
