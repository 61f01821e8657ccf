#pragma once
// Zentora's main window: control numbers and the dialog template.

#include "dialog/dialog_template.h"
#include "frame/menu_commands.h"

namespace zentora {

// Control numbers of the main window. Unnumbered captions are not listed.
enum Control : int {
    // Buttons.
    kAutomatic = 1, kExit = 2, kSave = 3, kLoad = 4, kOptimise = 7,
    // Supply and converter.
    kUmin = 1000, kUmax = 1001, kUnom = 1002,
    kSupplyDc = 1095, kSupplyMains = 1096,
    kPushPullRadio = 1065, kHalfBridgeRadio = 1066, kBridgeRadio = 1067,
    kFrequency = 1004, kDuty = 1005, kDeadTime = 1006,
    kTL494Radio = 1077, kSG3525Radio = 1078,
    kRds = 1007, kUsat = 1008,
    kSaturationRadio = 1129, kRdsRadio = 1130,
    kFill = 1009, kCurrentDensity = 1010,
    kAmbient = 1026, kStack = 1027, kTmax = 1028,
    kStabNo = 1082, kStabYes = 1083, kFeedbackLock = 1148,
    kCore = 1134, kMaterial = 1135, kOrder = 1136,
    kMaterialFiles = 1166,  // the hidden sorted list of material files
    // The group "Оптимизация".
    kTurnsField = 1003, kTurnsSpin = 1145,
    kPrimaryDiameter = 1030, kPrimaryDiameterSpin = 1137,
    kPrimaryStrands = 1042, kPrimaryStrandsSpin = 1138,
    // Results of the transformer.
    kCoreLabel = 1029, kSkinDiameter = 1109,
    kPrimaryTurns = 1047, kInductance = 1048, kInductanceUnit = 1100,
    kPrimaryWire = 1049, kPrimaryStrandsOut = 1106, kPrimarySkin = 1086, kPrimaryJ = 1147,
    kPrimaryLayers = 1150, kPrimaryLength = 1034, kPrimaryResistance = 1039, kPrimaryLoss = 1080,
    kFillOut = 1060, kFlux = 1061, kCoreLoss = 1107,
    kPout = 1044, kImag = 1045, kIpk = 1046, kIin = 1131,
    kPtr = 1110, kPd = 1114, kPall = 1115, kEfficiency = 1132, kOverallPower = 1043,
    kCopperLoss = 1108, kTotalLoss = 1105, kRise = 1125, kTemperature = 1101,
};

// The controls of output k = 0, 1, 2 (inputs, the group "Оптимизация" and results).
struct OutputControls {
    int U, I, Imin, Ud;
    int rectifier;  // first radio of the output's group of three
    int diameter, diameterSpin, strands, strandsSpin;
    int turns, wire, strandsOut, Umin, Unom, Umax, ampMin, ampNom, ampMax, skin, J, L;
    int layers, length, resistance, loss;
};
constexpr OutputControls kOutputs[3] = {
    {1011, 1016, 1019, 1021, 1068, 1031, 1139, 1090, 1142, 1050, 1051, 1102, 1053, 1111, 1062, 1157, 1158, 1163, 1087,
     1154, 1093, 1151, 1035, 1041, 1081},
    {1012, 1017, 1020, 1022, 1071, 1032, 1140, 1091, 1143, 1054, 1055, 1103, 1058, 1112, 1063, 1159, 1160, 1164, 1088,
     1155, 1094, 1152, 1037, 1052, 1084},
    {1013, 1018, 1024, 1023, 1074, 1033, 1141, 1092, 1144, 1056, 1057, 1104, 1059, 1113, 1064, 1161, 1162, 1165, 1089,
     1156, 1097, 1153, 1038, 1079, 1085},
};

// Menu commands.
constexpr int kMenuPictures = 102;  // "Показать схемы преобразования и выпрямления"
using suite::kMenuAbout;
using suite::kMenuHelp;

// The red marks of the fill factor and of the expected temperature repeat their values in a
// column right of the results' units, from this x in dialog units.
constexpr int kMarkX = 777;

const dlg::DialogTemplate& mainTemplate();

}  // namespace zentora
