// Ferrite material files (Ferrites_Materials/*.txt). The input is the file. The table keeps
// its limits and order, and every lookup in it gives no answer or a finite one: a positive
// loss, a positive flux density not above Bmmax.

#include <cmath>
#include <optional>

#include "harness.h"
#include "magnetics/ferrite_material.h"

namespace {
bool finite(const std::optional<double>& v) { return !v || std::isfinite(*v); }

// Each tabulated value, the points between neighbours, beyond both ends, and the odd ones.
std::vector<double> probes(const std::vector<double>& table) {
    std::vector<double> out{0, -1, 1e-300, 1e300, 200};
    for (std::size_t i = 0; i < table.size(); ++i) {
        out.push_back(table[i]);
        if (i + 1 < table.size()) out.push_back(std::sqrt(table[i] * table[i + 1]));
    }
    if (!table.empty()) out.push_back(table.front() / 2), out.push_back(table.back() * 2);
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeScratchFile("fuzzed.txt", data, size);
    suite::FerriteMaterial m;
    m.load(fuzz::scratchFolder(), "fuzzed");

    fuzz::require(m.nB() <= suite::FerriteMaterial::kMaxFluxDensities, "more flux densities than the table holds");
    fuzz::require(m.nF() <= suite::FerriteMaterial::kMaxFrequencies, "more frequencies than the table holds");
    fuzz::require(m.loss.size() == m.frequencies.size(), "a loss row missing or extra");
    for (std::size_t j = 0; j < m.fluxDensities.size(); ++j)
        fuzz::require(m.fluxDensities[j] > 0 && std::isfinite(m.fluxDensities[j]) &&
                          (j == 0 || m.fluxDensities[j] > m.fluxDensities[j - 1]),
                      "flux densities not positive and ascending");
    for (std::size_t i = 0; i < m.frequencies.size(); ++i) {
        fuzz::require(m.frequencies[i] > 0 && std::isfinite(m.frequencies[i]) &&
                          (i == 0 || m.frequencies[i] > m.frequencies[i - 1]),
                      "frequencies not positive and ascending");
        fuzz::require(m.loss[i].size() == m.fluxDensities.size(), "a loss row of another length");
        for (double cell : m.loss[i]) fuzz::require(std::isfinite(cell), "a loss cell that is not finite");
    }

    auto checkAllowed = [&](double F, double p) {
        for (const std::optional<double> B : {m.allowedFluxDensity(F, p), m.allowedFluxDensityForRings(F, p)})
            fuzz::require(!B || (std::isfinite(*B) && *B > 0 && *B <= m.Bmmax),
                          "an allowed flux density not finite, not positive or above Bmmax");
    };
    const std::vector<double> Fs = probes(m.frequencies), Bs = probes(m.fluxDensities);
    for (double F : Fs) {
        for (double B : Bs) {
            const std::optional<double> p = m.lossDensity(F, B);
            fuzz::require(finite(p) && (!p || *p >= 0), "a loss density that is not finite or below zero");
            const std::optional<suite::RingLossCheck> check = m.lossCheckForRings(F, B);
            if (check)
                fuzz::require(std::isfinite(check->fluxDensity) && finite(check->lossDensity),
                              "a ring loss check that is not finite");
        }
        for (double p : {200.0, 1e-300, 1e300, -5.0}) checkAllowed(F, p);
    }
    // Every tabulated loss at its own frequency and between it and the next.
    for (std::size_t i = 0; i < m.loss.size(); ++i)
        for (double p : m.loss[i]) {
            checkAllowed(m.frequencies[i], p);
            if (i + 1 < m.loss.size()) checkAllowed(std::sqrt(m.frequencies[i] * m.frequencies[i + 1]), p);
        }
    return 0;
}
