#pragma once
// Messages and tool tips that the flyback transformer calculations (Korvane, Brisolt,
// Quendra) show in the same words.

#include <string>

#include "core/input_ranges.h"
#include "core/numbers.h"
#include "core/wire_table.h"

namespace suite::flyback {

inline constexpr const char* kBeyondReason =
    "Расчеты прерваны.\nПри заданных исходных данных результаты расчета выходят за разумные пределы.\n"
    "Проверьте исходные данные, выберите другой сердечник или материал.";
inline constexpr const char* kFillTooHigh =
    "Коэффициент заполнения окна больше 0,3.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";
inline constexpr const char* kFluxTooHigh =
    "Амплитуда индукции получилась больше допустимой.\n"
    "Выберите другое значение зазора или выберите сердечник большего размера.";
inline constexpr const char* kInductanceFactorBelowOne =
    "Расчеты прерваны.\nИндуктивность сердечника (AL) получается меньше 1 нГн/виток^2.\n"
    "Проверьте исходные данные и данные сердечника.";
inline constexpr const char* kNoWires = "Расчеты прерваны.\nВ таблице проводов (Wire.txt) нет ни одного провода.";

// A range's bound as the refusals show it: no trailing zeros.
inline std::string boundText(double bound) { return tidyNumberText(formatFixed(bound, 6)); }

// A secondary (index 0…) with a voltage but no current.
inline std::string secondaryWithoutCurrent(int i) {
    return "Расчеты прерваны.\nУ вторичной обмотки " + std::to_string(i + 1) + " задано напряжение, но не задан ток.";
}

// Why the wire table cannot serve the design (no wire, or a diameter out of the range
// real wires lie in); empty when it can.
inline std::string wireTableRefusal(const WireTable& wires) {
    if (wires.empty()) return kNoWires;
    const InputRange range = inputRange(Quantity::WireDiameter);
    for (double d : wires.d)
        if (!(d >= range.low && d <= range.high))
            return "Расчеты прерваны.\nДиаметры проводов в таблице проводов (Wire.txt) должны быть от " +
                   boundText(range.low) + " до " + boundText(range.high) + " мм.";
    return {};
}

// The tool tip of a winding's or the supply's RMS current, A.
inline std::string currentHint(double Irms) { return "Действующий ток " + formatFixed(Irms, 3) + " A"; }

}  // namespace suite::flyback
