#pragma once
// The range of values a real design can have, per physical quantity, in the units the
// calculations use. Beyond "positive", an input outside its range is refused with a message
// naming the field and the range: the ranges are wide enough never to refuse a real part,
// and narrow enough that no calculation meets a number that overflows its counts or loops.
// The values of the data files (wire table, materials, catalogues) are held to the same
// table when they are read (core/data_file_check.h), in the units of their files.

#include <string>

namespace suite {

enum class Quantity {
    FrequencyKHz,          // switching frequency, kHz
    Voltage,               // V
    Current,               // A
    CurrentDensity,        // A/mm²
    InductanceMicrohenry,  // µH
    CoreSize,              // core dimensions, mm
    CoreLength,            // magnetic path length, mm
    CoreArea,              // cross-section or window area, mm²
    Gap,                   // air gap, mm
    InductanceFactor,      // AL, nH per turn²
    GapExponent,           // k2 of a core's law AL = k1·gap^k2 (real gapped cores lie near -0.7)
    FluxDensity,           // flux-density limits of a material, T
    Permeability,          // relative
    Resistance,            // Ohm
    Percent,               // %
    WireDiameter,          // mm
    Power,                 // W
    RingCount,             // rings in a stack
    FrequencyHz,           // mains frequency, Hz
    InsulationThickness,   // insulation between layers or windings, mm (0: none)
    WireMass,              // mass of one metre of wire, g/m
    LossTableFluxDensity,  // flux densities of a ferrite loss table, mT (as its file gives them)
    LossDensity,           // specific core loss, mW/cm³
    FieldStrength,         // DC field of a powder roll-off point, A/m
    PermeabilityFraction,  // permeability at a roll-off point as a fraction of the initial one
    LossCoefficient,       // factor of a powder loss formula (k0 .. k3)
    LossExponent,          // exponent of flux density or frequency in a power-law loss formula
};

struct InputRange {
    double low = 0, high = 0;
};

InputRange inputRange(Quantity quantity);

// "" when `value` lies in the quantity's range (ends included); otherwise the refusal
// "Расчеты прерваны.\nЗначение \"field\" должно быть от low до high."
std::string rangeRefusal(const std::string& field, double value, Quantity quantity);
// The same for fields where 0 means "none" (a diode drop, an unused output): 0 passes too.
std::string rangeRefusalOrZero(const std::string& field, double value, Quantity quantity);

}  // namespace suite
