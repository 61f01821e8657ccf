#pragma once
// Ostrina's main window: control numbers and the dialog template.

#include <array>

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"

namespace ostrina {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    kLoad = 3,
    kSave = 4,
    kSaveComment = 5,
    kShapeRing = 1000,  // starts the shape group
    kShapePL = 1005,
    kShapeShL = 1007,
    kShapeSh = 1009,
    kShapeG = 1017,
    kLst = 1001,
    kHst = 1003,
    kLok = 1002,
    kHok = 1004,
    kLstLabel = 1020,
    kHstLabel = 1021,
    kLokLabel = 1022,
    kHokLabel = 1055,
    kHkar = 1067,
    kHkarLabel = 1057,
    kHkar1 = 1066,
    kHkar1Label = 1097,
    kLkar = 1065,
    kRazmery = 1073,
    kMegsl = 1085,
    kMegob = 1086,
    kBm = 1006,
    kJ = 1010,
    kF = 1100,
    kU1nom = 1047,
    kU1max = 1048,
    kSteelArea = 1098,
    kPower = 1064,
    kOverallPower = 1012,
    kEfficiency = 1013,
    kTurnsPerVolt = 1011,
    kFill = 1056,
    kI1 = 1016,
    kN1 = 1014,
    kWire1 = 1015,
    kLayers1 = 1074,
    kLength1 = 1063,
    kR1 = 1018,
    kDrop1 = 1019,
    kComment = 1099,
    kD11 = 1092,
    kUseD = 1093,
};

// The controls of the five secondaries, column by column.
constexpr std::array<int, 5> kCentreTap{1068, 1069, 1070, 1071, 1072};
constexpr std::array<int, 5> kU2{1023, 1024, 1027, 1041, 1049};
constexpr std::array<int, 5> kI2{1025, 1026, 1028, 1042, 1050};
constexpr std::array<int, 5> kN2{1029, 1030, 1031, 1043, 1051};
constexpr std::array<int, 5> kWire2{1032, 1033, 1034, 1044, 1052};
constexpr std::array<int, 5> kR2{1035, 1036, 1037, 1045, 1053};
constexpr std::array<int, 5> kLength2{1058, 1059, 1060, 1061, 1062};
constexpr std::array<int, 5> kNoLoad{1038, 1039, 1040, 1046, 1054};
constexpr std::array<int, 5> kLoaded{1080, 1081, 1082, 1083, 1084};
constexpr std::array<int, 5> kLayers2{1075, 1076, 1077, 1078, 1079};
constexpr std::array<int, 5> kD2{1087, 1088, 1089, 1090, 1091};

// The shape buttons in the order of the shapes (ring, ПЛ, ШЛ, Ш, Г).
constexpr std::array<int, 5> kShapeButtons{kShapeRing, kShapePL, kShapeShL, kShapeSh, kShapeG};

using suite::kMenuAbout;
using suite::kMenuHelp;

// The dimension drawing's area and the window diagram's strip, in dialog units.
constexpr dlg::Rect kPictureArea{30, 12, 118, 80};
constexpr dlg::Rect kDiagramArea{0, 283, 600, 12};

const dlg::DialogTemplate& mainTemplate();

}  // namespace ostrina
