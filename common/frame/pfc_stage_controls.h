#pragma once
// The controls of a boost power-factor corrector's stage, numbered alike in both PFC
// programs (Sorbelle and Fenwyra): the inputs, the required inductance, the capacitors and
// the mains-side table, with the texts they show.

#include <string>
#include <utility>

#include "magnetics/pfc_stage.h"

namespace suite::pfc {

enum Control : int {
    kUseDiameter = 1004,
    kUmin = 1040, kUmax = 1041, kFrequency = 1042, kRipple = 1043, kCurrentDensity = 1044,
    kU2min = 1045, kU2nom = 1046, kU2max = 1047, kPower = 1048, kDiameter = 1049,
    kInductanceRequired = 1060, kInductanceRequiredUnit = 1061,
    kInputCapacitor = 1069, kInputCapacitorUnit = 1080, kOutputCapacitor = 1079,
    kInputCurrentMin = 1070, kInputCurrentMax = 1071,
    kPeakCurrentMin = 1072, kPeakCurrentMax = 1073,
    kRippleMin = 1074, kRippleMax = 1075,
    kDutyMin = 1076, kDutyMax = 1077,
    kCapacitorRms = 1078,
};

// "Типовая схема корректора коэффициента мощности"
constexpr int kMenuPfcStage = 32772;

using TextField = std::pair<int, std::string PfcStageTexts::*>;

// The input fields with their texts (the check box of the desired diameter apart).
inline constexpr TextField kInputFields[] = {
    {kUmin, &PfcStageTexts::Umin},   {kUmax, &PfcStageTexts::Umax},   {kFrequency, &PfcStageTexts::F},
    {kRipple, &PfcStageTexts::ripple}, {kCurrentDensity, &PfcStageTexts::J}, {kU2min, &PfcStageTexts::U2min},
    {kU2nom, &PfcStageTexts::U2nom}, {kU2max, &PfcStageTexts::U2max}, {kPower, &PfcStageTexts::P2},
    {kDiameter, &PfcStageTexts::diameter},
};

// The required inductance, the capacitors and the mains-side table at both ends of the
// mains range.
inline constexpr TextField kStageResults[] = {
    {kInductanceRequired, &PfcStageTexts::Lreq}, {kInductanceRequiredUnit, &PfcStageTexts::LreqUnit},
    {kInputCapacitor, &PfcStageTexts::Cin},      {kInputCapacitorUnit, &PfcStageTexts::CinUnit},
    {kOutputCapacitor, &PfcStageTexts::Cout},    {kInputCurrentMin, &PfcStageTexts::I1},
    {kInputCurrentMax, &PfcStageTexts::I2},      {kPeakCurrentMin, &PfcStageTexts::Ip1},
    {kPeakCurrentMax, &PfcStageTexts::Ip2},      {kRippleMin, &PfcStageTexts::dI1},
    {kRippleMax, &PfcStageTexts::dI2},           {kDutyMin, &PfcStageTexts::D1},
    {kDutyMax, &PfcStageTexts::D2},              {kCapacitorRms, &PfcStageTexts::capacitorRms},
};

}  // namespace suite::pfc
