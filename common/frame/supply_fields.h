#pragma once
// The supply fields of the converter programs when the supply kind changes: choosing the
// mains fills in the mains range 207/230/253 V; going back to a DC supply turns each
// typed mains voltage into the rectified one (× 1.35, whole volts: 230 V shows "311").

#include <string>

#include "core/numbers.h"

namespace suite {

inline void switchSupplyFields(bool toMains, bool wasMains, std::string& minimum, std::string& nominal,
                               std::string& maximum) {
    if (toMains && !wasMains) {
        minimum = "207", nominal = "230", maximum = "253";
    } else if (!toMains && wasMains) {
        for (std::string* field : {&minimum, &nominal, &maximum}) *field = formatFixed(parseNumber(*field) * 1.35, 0);
    }
}

}  // namespace suite
