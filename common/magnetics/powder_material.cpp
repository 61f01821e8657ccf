#include "magnetics/powder_material.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/input_ranges.h"
#include "core/key_lookup.h"
#include "core/numbers.h"
#include "magnetics/material_file.h"

namespace suite {

namespace {
constexpr double kMu0PerGridStep = 1.2566370614359172 * 0.0001;  // µ0 × 100 A/m, in T

double number(const KeyIndex& keys, const std::string& key) {
    std::string value = keys.value(key);
    return parseNumber(value);
}

// The roll-off is a power law between points: a point that does not rise in field or has
// no positive permeability ends the curve rather than break it.
bool continuesCurve(double previousField, bool first, double field, double fraction) {
    if (!std::isfinite(field) || field < 0 || !(first || field > previousField)) return false;
    return std::isfinite(fraction) && fraction > 0;
}

// How many leading points of a material make its curve (a material put together in code
// may hold anything).
size_t curvePoints(const PowderMaterial& m) {
    const size_t n = std::min(m.H.size(), m.muH.size());
    size_t count = 0;
    while (count < n && count < static_cast<size_t>(PowderMaterial::kMaxPoints) &&
           continuesCurve(count ? m.H[count - 1] : 0.0, count == 0, m.H[count], m.muH[count]))
        ++count;
    return count;
}

// The power law between the points (H1, mu1) and (H2, mu2) at H1 <= H < H2, with
// H1 > 0 and both fractions positive. Points of extreme ratios overflow the plain form; in
// logarithms the value stays between the two points' fractions, as the curve does.
double powerLaw(double H1, double mu1, double H2, double mu2, double H) {
    const double low = std::min(mu1, mu2), high = std::max(mu1, mu2);
    if (std::isfinite(H2 / H1) && std::isfinite(H / H1)) {
        const double a = std::log(mu2 / mu1) / std::log(H2 / H1);
        const double r = mu1 * std::pow(H / H1, a);
        if (r >= low && r <= high) return r;
    }
    double t = (std::log(H) - std::log(H1)) / (std::log(H2) - std::log(H1));
    if (!(t > 0)) t = 0;
    if (t > 1) t = 1;
    return std::clamp(std::exp(std::log(mu1) + t * (std::log(mu2) - std::log(mu1))), low, high);
}

// The next flux density entry: the trapezoid over one grid step, saturated at the largest
// double for a material of absurd permeability (the calculations refuse such materials).
double nextFlux(double previous, double rPrevious, double r, double mui) {
    return std::min(previous + (mui * rPrevious + mui * r) / 2 * kMu0PerGridStep, DBL_MAX);
}
}  // namespace

MaterialLoad PowderMaterial::load(const std::string& folder, const std::string& materialName) {
    return loadMaterialFile(*this, folder, materialName);
}

bool PowderMaterial::loadText(const std::string& text) {
    DataFileCheck unused;
    return loadText(text, unused);
}

bool PowderMaterial::loadText(const std::string& text, DataFileCheck& check) {
    const KeyIndex keys(text);
    H.clear();
    muH.clear();
    for (int i = 0; i < kMaxPoints; ++i) {
        const std::string key = "H" + std::to_string(i);
        std::string h = keys.value(key);
        if (h.empty()) break;
        const double field = parseNumber(h);
        const std::string fractionKey = "mu_H" + std::to_string(i);
        const double fraction = number(keys, fractionKey);
        check.inRange("", key, field, Quantity::FieldStrength);
        check.inRangeOrZero("", fractionKey, fraction, Quantity::PermeabilityFraction);  // 0: none, ends the curve
        if (!continuesCurve(H.empty() ? 0.0 : H.back(), H.empty(), field, fraction)) break;
        H.push_back(field);
        muH.push_back(fraction);
    }
    // The power law k0·B^k1·F^k2 has two exponents; Micrometals' formula four factors.
    const bool powerLaw = !hasFourCoefficientLoss(*this);
    k = {};
    for (int i = 0; i < 4; ++i) {
        const std::string key = "k" + std::to_string(i);
        if (keys.value(key).empty()) break;
        k[i] = number(keys, key);
        if (powerLaw && (i == 1 || i == 2))
            check.inRange("", key, k[i], Quantity::LossExponent);
        else
            check.inRangeOrZero("", key, k[i], Quantity::LossCoefficient);
    }
    std::string mu0 = keys.value("mu_0");
    if (mu0.empty()) return false;
    mui = parseNumber(mu0);
    check.inRange("", "mu_0", mui, Quantity::Permeability);
    return true;
}

PermeabilityTables::PermeabilityTables(const PowderMaterial& m) {
    r_[0] = 1.0;
    const size_t points = curvePoints(m);
    if (points == 0) return;
    const size_t last = points - 1;
    // Without a usable initial permeability there is no flux density to speak of.
    const double mui = std::isfinite(m.mui) && m.mui > 0 ? m.mui : 0.0;
    limit_ = std::min(m.H[last], kSteps * kGrid);
    for (int k = 1; k <= kSteps; ++k) {
        const double Hk = kGrid * k;
        if (Hk >= m.H[last]) {
            r_[k] = m.muH[last];
            B_[k] = nextFlux(B_[k - 1], r_[k - 1], r_[k], mui);
            break;
        }
        // The segment that holds Hk; below the first point the curve is flat.
        size_t j = 0;
        while (j + 1 < last && m.H[j + 1] <= Hk) ++j;
        if (m.H[j] > Hk || m.H[j] <= 0)
            r_[k] = m.muH[j];
        else
            r_[k] = powerLaw(m.H[j], m.muH[j], m.H[j + 1], m.muH[j + 1], Hk);
        B_[k] = nextFlux(B_[k - 1], r_[k - 1], r_[k], mui);
    }
}

double PermeabilityTables::lookup(const std::array<double, kSteps + 1>& t, double H) {
    const double x = H / kGrid;
    if (!(x > 0)) return t[0];
    if (x >= kSteps) return t[kSteps];
    const int i = static_cast<int>(x);
    const double value = t[i] + (t[i + 1] - t[i]) * (x - i);
    return std::isfinite(value) ? value : t[i + 1];
}

bool hasFourCoefficientLoss(const PowderMaterial& m) { return m.name.find("MicroMetals") != std::string::npos; }

double powderLossDensity(double Bac, double F, const PowderMaterial& m) {
    double density = 0;
    if (hasFourCoefficientLoss(m)) {
        const double f = 1000.0 * F;
        const double denominator = m.k[0] / std::pow(Bac, 3) + m.k[1] / std::pow(Bac, 2.3) + m.k[2] / std::pow(Bac, 1.65);
        const double hysteresisAndEddy = denominator > 0 ? f / denominator : 0.0;
        density = hysteresisAndEddy + m.k[3] * F * F * Bac * Bac;
    } else {
        density = m.k[0] * std::pow(Bac, m.k[1]) * std::pow(F, m.k[2]);
    }
    // A file of absurd coefficients still gives the callers a number: a density that comes
    // out negative or as no number at all is no loss, one beyond the doubles the largest.
    if (!(density > 0)) return 0.0;
    return std::min(density, DBL_MAX);
}

}  // namespace suite
