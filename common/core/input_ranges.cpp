/*
 * Gives every input quantity its plausible range and turns a value outside it into the message
 * that stops a calculation. rangeRefusalOrZero also lets 0 through, for inputs where 0 means none.
 */
#include "core/input_ranges.h"

#include "core/numbers.h"

namespace suite {

InputRange inputRange(Quantity q) {
    switch (q) {
        case Quantity::FrequencyKHz: return {0.01, 10000};  // 10 Hz to 10 MHz
        case Quantity::Voltage: return {0.01, 100000};
        case Quantity::Current: return {0.0001, 10000};
        case Quantity::CurrentDensity: return {0.1, 100};
        case Quantity::InductanceMicrohenry: return {0.001, 10000000};  // 1 nH to 10 H
        case Quantity::CoreSize: return {0.1, 1000};
        case Quantity::CoreLength: return {0.1, 10000};
        case Quantity::CoreArea: return {0.01, 1000000};
        case Quantity::Gap: return {0.0001, 100};
        case Quantity::InductanceFactor: return {1, 1000000};
        // This is the only range below zero: both of its ends are negative.
        case Quantity::GapExponent: return {-5, -0.01};
        case Quantity::FluxDensity: return {0.01, 5};
        case Quantity::Permeability: return {1, 1000000};
        // Ranges that start at 0 admit zero itself: this one, Percent, InsulationThickness and
        // FieldStrength. Most others start above zero.
        case Quantity::Resistance: return {0, 1000};
        case Quantity::Percent: return {0, 100};
        case Quantity::WireDiameter: return {0.01, 10};
        case Quantity::Power: return {0.001, 1000000};  // 1 mW to 1 MW
        case Quantity::RingCount: return {1, 100};
        case Quantity::FrequencyHz: return {1, 100000};
        case Quantity::InsulationThickness: return {0, 10};
        case Quantity::WireMass: return {0.0001, 1000};
        case Quantity::LossTableFluxDensity: return {0.1, 5000};
        case Quantity::LossDensity: return {0.0001, 10000000};
        case Quantity::FieldStrength: return {0, 1000000};
        case Quantity::PermeabilityFraction: return {0.0001, 10};
        // Micrometals' four factors span 4e-16 to 5e10 as the maker gives them (B in gauss) and
        // 1e-6 to 32 converted to tesla; Magnetics' k0 lies between 1 and a few thousand.
        case Quantity::LossCoefficient: return {1e-20, 1e14};
        case Quantity::LossExponent: return {0.5, 5};
    }
    return {};
}

namespace {
std::string shown(double bound) { return tidyNumberText(formatFixed(bound, 6)); }
}  // namespace

std::string rangeRefusal(const std::string& field, double value, Quantity quantity) {
    const InputRange r = inputRange(quantity);
    // Both ends are included, so 0.01 passes for FrequencyKHz while 0.005 is refused. A NaN fails
    // both comparisons and is refused like any value out of range.
    if (value >= r.low && value <= r.high) return {};
    return "Расчеты прерваны.\nЗначение \"" + field + "\" должно быть от " + shown(r.low) + " до " + shown(r.high) + ".";
}

std::string rangeRefusalOrZero(const std::string& field, double value, Quantity quantity) {
    // Only an exact 0 skips the check: 0.00001 as a Current is still refused, being below 0.0001.
    return value == 0 ? std::string() : rangeRefusal(field, value, quantity);
}

}  // namespace suite
