#pragma once
// Powder core materials: initial permeability, the fall of the permeability with the DC
// field (roll-off points), and the core-loss formula.

#include <array>
#include <string>
#include <vector>

#include "core/data_file_check.h"
#include "magnetics/material_file.h"

namespace suite {

struct PowderMaterial {
    static constexpr int kMaxPoints = 51;

    std::string name;
    std::vector<double> H;    // field strength of each roll-off point, A/m, ascending
    std::vector<double> muH;  // permeability at each point as a fraction of the initial one
    std::array<double, 4> k{};  // loss coefficients k0..k3
    double mui = 0;           // initial relative permeability

    // The field strength of the last point (A/m); -1 without points.
    double lastField() const { return H.empty() ? -1.0 : H.back(); }

    // Loads "<name>.txt" of `folder` (ending in a separator) by loadMaterialFile. False when
    // the file cannot be read or holds a value outside its plausible range (nothing
    // changes; the latter gives the message to show), or has no `mu_0` (the points and
    // coefficients are taken, the initial permeability stays).
    MaterialLoad load(const std::string& folder, const std::string& materialName);
    // The same from a file's text (no range is checked).
    bool loadText(const std::string& text);
    // The same, each value read held to its plausible range by `check`; the ranges of the
    // loss coefficients follow the loss formula of `name`.
    bool loadText(const std::string& text, DataFileCheck& check);
};

// The roll-off factor and the flux density on a grid of 100 A/m, 0..80000 A/m. The curve
// is made of the material's leading points that rise in field and have a positive
// permeability; every entry is a finite number whatever the material holds (the flux
// density saturates at the largest double for an absurd initial permeability).
class PermeabilityTables {
public:
    static constexpr int kSteps = 800;
    static constexpr double kGrid = 100.0;  // A/m per entry

    explicit PermeabilityTables(const PowderMaterial& material);

    // Linear interpolation between the grid entries; H in A/m.
    double rollOff(double H) const { return lookup(r_, H); }
    double fluxDensity(double H) const { return lookup(B_, H); }
    // The largest field strength the tables answer for: the material's last point, but
    // not beyond the end of the grid.
    double limit() const { return limit_; }

    const std::array<double, kSteps + 1>& r() const { return r_; }
    const std::array<double, kSteps + 1>& B() const { return B_; }

private:
    static double lookup(const std::array<double, kSteps + 1>& table, double H);
    std::array<double, kSteps + 1> r_{};
    std::array<double, kSteps + 1> B_{};
    double limit_ = -1;
};

// Whether the material's loss follows Micrometals' four-coefficient formula: its name holds
// "MicroMetals". Others follow the power law k0·Bac^k1·F^k2.
bool hasFourCoefficientLoss(const PowderMaterial& material);

// Core-loss density in mW/cm³ for an AC flux density amplitude Bac in T and a frequency
// F in kHz. Materials whose name holds "MicroMetals" use the four-coefficient formula.
// Always finite and never negative: absurd coefficients give 0 or the largest double.
double powderLossDensity(double Bac, double F, const PowderMaterial& material);

}  // namespace suite
