#include "magnetics/powder_material.h"

#include <algorithm>
#include <cmath>

#include "core/key_lookup.h"
#include "core/numbers.h"
#include "core/text_file.h"

namespace suite {

namespace {
constexpr double kMu0PerGridStep = 1.2566370614359172 * 0.0001;  // µ0 × 100 A/m, in T

double number(const KeyIndex& keys, const std::string& key) {
    std::string value = keys.value(key);
    return parseNumber(value);
}
}  // namespace

bool PowderMaterial::load(const std::string& folder, const std::string& materialName) {
    TextRead file = readUtf16File(folder + materialName + ".txt");
    if (!file.ok()) return false;
    name = materialName;
    return loadText(file.text);
}

bool PowderMaterial::loadText(const std::string& text) {
    const KeyIndex keys(text);
    H.clear();
    muH.clear();
    for (int i = 0; i < kMaxPoints; ++i) {
        const std::string h = keys.value("H" + std::to_string(i));
        if (h.empty()) break;
        std::string hv = h;
        const double field = parseNumber(hv);
        const double fraction = number(keys, "mu_H" + std::to_string(i));
        // The roll-off is a power law between points: a point that does not rise in field
        // or has no positive permeability ends the curve rather than break it.
        if ((!H.empty() && field <= H.back()) || fraction <= 0 || field < 0) break;
        H.push_back(field);
        muH.push_back(fraction);
    }
    k = {};
    for (int i = 0; i < 4; ++i) {
        const std::string v = keys.value("k" + std::to_string(i));
        if (v.empty()) break;
        k[i] = number(keys, "k" + std::to_string(i));
    }
    std::string mu0 = keys.value("mu_0");
    if (mu0.empty()) return false;
    mui = parseNumber(mu0);
    return true;
}

PermeabilityTables::PermeabilityTables(const PowderMaterial& m) {
    r_[0] = 1.0;
    if (m.H.empty()) return;
    const size_t last = m.H.size() - 1;
    limit_ = std::min(m.H[last], kSteps * kGrid);
    for (int k = 1; k <= kSteps; ++k) {
        const double Hk = kGrid * k;
        if (Hk >= m.H[last]) {
            r_[k] = m.muH[last];
            B_[k] = B_[k - 1] + (m.mui * r_[k - 1] + m.mui * r_[k]) / 2 * kMu0PerGridStep;
            break;
        }
        // The segment that holds Hk; below the first point the curve is flat.
        size_t j = 0;
        while (j + 1 < last && m.H[j + 1] <= Hk) ++j;
        if (m.H[j] > Hk || m.H[j] <= 0) {
            r_[k] = m.muH[j];
        } else {
            const double a = std::log(m.muH[j + 1] / m.muH[j]) / std::log(m.H[j + 1] / m.H[j]);
            r_[k] = m.muH[j] * std::pow(Hk / m.H[j], a);
        }
        B_[k] = B_[k - 1] + (m.mui * r_[k - 1] + m.mui * r_[k]) / 2 * kMu0PerGridStep;
    }
}

double PermeabilityTables::lookup(const std::array<double, kSteps + 1>& t, double H) {
    const double x = H / kGrid;
    if (!(x > 0)) return t[0];
    if (x >= kSteps) return t[kSteps];
    const int i = static_cast<int>(x);
    return t[i] + (t[i + 1] - t[i]) * (x - i);
}

double powderLossDensity(double Bac, double F, const PowderMaterial& m) {
    if (m.name.find("MicroMetals") != std::string::npos) {
        const double f = 1000.0 * F;
        const double denominator = m.k[0] / std::pow(Bac, 3) + m.k[1] / std::pow(Bac, 2.3) + m.k[2] / std::pow(Bac, 1.65);
        const double hysteresisAndEddy = denominator > 0 ? f / denominator : 0.0;
        return hysteresisAndEddy + m.k[3] * F * F * Bac * Bac;
    }
    return m.k[0] * std::pow(Bac, m.k[1]) * std::pow(F, m.k[2]);
}

}  // namespace suite
