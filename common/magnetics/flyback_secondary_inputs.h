#pragma once
// The typed inputs of one secondary winding of the flyback transformer designs (Korvane,
// Brisolt): its voltage, current, rectifier diode drop and wished wire diameter, as the
// texts of their fields.

#include <string>

namespace suite {

struct FlybackSecondaryInputs {
    std::string U, I, Ud, d;  // V, A, V, mm
};

}  // namespace suite
