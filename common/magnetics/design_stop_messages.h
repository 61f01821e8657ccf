#pragma once
// The stops of a calculation that the transformer and choke programs on ferrite show in the
// same words.

namespace suite {

// The wire table holds no wire to choose from.
inline constexpr const char* kNoWiresMessage = "Расчеты прерваны.\nВ таблице проводов (Wire.txt) нет ни одного провода.";
// A result of the design lies beyond anything a real wound part could have.
inline constexpr const char* kBeyondReasonMessage =
    "Расчеты прерваны.\nПри заданных исходных данных результаты расчета выходят за разумные пределы.\n"
    "Проверьте исходные данные, выберите другой сердечник или материал.";
// The core's inductance factor of the design falls below 1 nH per turn².
inline constexpr const char* kInductanceFactorBelowOneMessage =
    "Расчеты прерваны.\nИндуктивность сердечника (AL) получается меньше 1 нГн/виток^2.\n"
    "Проверьте исходные данные и данные сердечника.";

}  // namespace suite
