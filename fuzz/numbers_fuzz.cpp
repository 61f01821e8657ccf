// Numbers typed into fields and numbers shown as results. The input is a field's text. A
// field always gives a finite number, a shown number never reads "-0" and reads back as
// the value it shows, rounded to its decimals.

#include <cmath>

#include "core/numbers.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string field(reinterpret_cast<const char*>(data), size);
    const double decimal = suite::parseDecimal(field);
    fuzz::require(std::isfinite(decimal), "a field's number that is not finite", field);
    const double number = suite::parseNumber(field);
    fuzz::require(std::isfinite(number), "a field's number that is not finite", field);
    fuzz::require(field.find(',') == std::string::npos, "a field keeps a comma after it was read", field);
    (void)suite::parseInteger(field);

    for (int decimals = 0; decimals <= 3; ++decimals) {
        const std::string shown = suite::formatFixed(number, decimals);
        fuzz::require(!shown.empty(), "a finite number shown as nothing", field);
        fuzz::require(shown[0] != '-' || shown.find_first_not_of("0.", 1) != std::string::npos,
                      "a negative zero shown", shown);
        const double back = suite::parseDecimal(shown);
        const double step = std::pow(10.0, -decimals);
        fuzz::require(std::fabs(back - number) <= step / 2 * (1 + 1e-9) + std::fabs(number) * 1e-15,
                      "a shown number that reads back as another value", shown);
    }
    const std::string tidy = suite::tidyDiameter(number);
    fuzz::require(tidy.empty() || (tidy.back() != '.' && (tidy.find('.') == std::string::npos || tidy.back() != '0')),
                  "a tidied diameter with trailing zeros or point", tidy);
    return 0;
}
