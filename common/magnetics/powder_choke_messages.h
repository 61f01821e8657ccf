#pragma once
// Messages that the chokes on powder rings show in the same words.

namespace suite {

// The field strength of a design lies beyond the material's roll-off data.
inline constexpr const char* kFieldTooLargeMessage =
    "Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
    "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.";
// The winding's passes need more room than the layers of the ring's hole hold.
inline constexpr const char* kWireDoesNotFitMessage =
    "Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
    "   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.";
// The copper fills more than 0.4 of the ring's window.
inline constexpr const char* kFillAboveMessage =
    "Коэффициент заполнения окна больше 0,4.\nПросчитайте размещаемость обмотки или выберите сердечник большего размера.";

}  // namespace suite
