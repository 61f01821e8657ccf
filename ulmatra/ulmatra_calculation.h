#pragma once
// Ulmatra's converter choke: boost, buck or inverting DC-DC converter on a stack of powder
// rings. Every operating quantity is worked out at both ends of the supply range; from the
// allowed ripple follows the inductance, then the turns under DC bias, the wire, the layers,
// the losses and the temperature rise. From the field texts, the ring, the material and the
// wire table to every result text and the messages to show, in order.

#include <array>
#include <string>
#include <vector>

#include "core/wire_table.h"
#include "magnetics/powder_material.h"
#include "magnetics/powder_ring.h"

namespace ulmatra {

enum Topology : int { kBoost = 0, kBuck = 1, kInverting = 2 };

// Columns of the two-corner results.
enum Corner : int { kAtUmin = 0, kAtUmax = 1 };

// The texts of the window's fields and labels that the calculation reads or writes.
struct ConverterFields {
    // Inputs.
    int topology = kBoost;
    std::string Umin = "10.8", Umax = "14.4", Uout = "19", Iout = "7", ripple = "40", F = "100", Dmax = "0,9";
    int rds = 1;  // transistor: 0 bipolar or IGBT (saturation voltage), 1 field-effect (channel resistance)
    std::string Rds = "0.008", Usat = "0.2", Ud = "0.6", J = "5", Uth = "1", diameter = "1.06";
    int useDiameter = 0;
    std::string ringCount = "1";

    // Core fields the calculation writes (window area and stack volume).
    std::string An, Ve;

    // Results, each with its unit label where the unit is a label of its own.
    std::string Lreq, LreqUnit, L, LUnit, L0, L0Unit, AL, mu, N, strands, wire, wireUnit, fill, length, R, RUnit;
    std::string Jmax, Bpk, coreLoss, copperLoss, totalLoss, rise, Rs, RsUnit, Icap;
    std::array<std::string, 2> Iin, Ipk, Irms, Itransistor, ripplePercent, D;  // at Umin, at Umax

    // Hints of the turns value and of the peak flux density.
    std::string layersHint = kLayersHint, bacHint = kBacHint;

    static constexpr const char* kLayersHint = "Число слоев ";
    static constexpr const char* kBacHint = "Амплитуда переменной составляющей индукции";
};

using RingCore = suite::PowderRing;

// Runs the calculation; returns the messages to show, in order. The texts are changed in
// place: every parsed field shows points for commas, a ripple outside 1…200 % is clamped,
// the desired diameter becomes a table diameter, and with a field-effect transistor the
// saturation-voltage field shows the drop the design worked with.
std::vector<std::string> calculateConverterChoke(ConverterFields& f, const RingCore& core,
                                                 const suite::PowderMaterial& material, const suite::WireTable& wires);

// The largest ring count of a stack.
constexpr int kMaxRings = 9;

}  // namespace ulmatra
