#pragma once
// Ferrite materials: the core loss per volume tabulated over frequency and flux density, the
// flux-density limits and the initial permeability, and the two lookups the ferrite
// programs make in the loss table (the flux density for an allowed loss, and the loss at a
// flux density), with Zentora's variants of both.
//
// Between and beyond the table points the loss follows a power law in both directions:
// at a fixed flux density column c between the frequency rows r and r + 1 (T is `loss`,
// f_i are `frequencies`, B_j are `fluxDensities`)
//     P(F, B_c) = T[r][c]·(F/f_r)^(ln(T[r+1][c]/T[r][c]) / ln(f_(r+1)/f_r)),
// and between the columns c and c + 1
//     p = P(F, B_c)·(B/B_c)^(ln(P(F, B_(c+1))/P(F, B_c)) / ln(B_(c+1)/B_c)).
// The bracket of a value is the pair of neighbouring table points around it, or the first
// or last two points when it lies outside the table (extrapolation).
//
// Cells without data are 0. Where a lookup would need a cell without data (or any other
// value that makes the power law undefined) it gives no answer (std::nullopt), never a
// NaN or an infinity; the calculation then stops with lossNoAnswerMessage or
// fluxNoAnswerMessage. A table put together by hand that loadText would never build (rows
// of another length, points not positive and ascending) answers nothing at all.

#include <optional>
#include <string>
#include <vector>

#include "core/data_file_check.h"
#include "magnetics/material_file.h"

namespace suite {

// What Zentora's loss check tells its caller.
struct RingLossCheck {
    // B itself when the loss was computed; 1 (T) when B lies above the largest tabulated
    // flux density; the lower tabulated flux density of B's bracket when the cell at the
    // upper corner of the bracket (higher frequency, higher flux density) has no data.
    // Zentora reads a value below B as "B is beyond the loss data".
    double fluxDensity = 0;
    // The loss density in mW/cm³; empty in the two cases where it is not computed (the
    // core loss shown before then stays).
    std::optional<double> lossDensity;
};

struct FerriteMaterial {
    static constexpr int kMaxFluxDensities = 9;
    static constexpr int kMaxFrequencies = 19;

    std::string name;
    std::vector<double> fluxDensities;      // tabulated flux densities B_j, T, ascending
    std::vector<double> frequencies;        // tabulated frequencies f_i, kHz, ascending
    std::vector<std::vector<double>> loss;  // loss[i][j]: mW/cm³ at frequencies[i], fluxDensities[j]; 0: no data
    double Bmax = 0;   // working limit of the peak flux density, T
    double Bmmax = 0;  // the largest flux density a design may use, T
    double mu = 0;     // initial permeability

    int nB() const { return static_cast<int>(fluxDensities.size()); }
    int nF() const { return static_cast<int>(frequencies.size()); }

    // Loads "<materialName>.txt" of `folder` (ending in a separator), a UTF-16LE file, by
    // loadMaterialFile: a file that cannot be read, or holds a value outside its plausible
    // range, changes nothing (the latter gives the message to show).
    MaterialLoad load(const std::string& folder, const std::string& materialName);

    // Reads a material file's text:
    // - [Flux density]: B1, B2, ... in mT; [Frequencies]: F1, F2, ... in kHz. Each list
    //   stops at the first missing value, at a value that is not positive or not above the
    //   one before, and after kMaxFluxDensities / kMaxFrequencies values (more are ignored).
    // - One section per frequency, "[F_<text of Fi>]" with a decimal comma turned into a
    //   point, holding "B_<text of Bj as written>" = loss in mW/cm³; a missing key or an
    //   empty value is 0 (no data). A section is found only by its whole header on a line
    //   of its own (trailing spaces allowed) and runs up to the next line starting with "[";
    //   keys count only at the start of a line.
    // - Bmax, Bmmax and mu, anywhere in the text. Without Bmax the result is false and
    //   Bmax, Bmmax and mu keep their values; without Bmmax the result is false and Bmmax
    //   and mu keep theirs; without mu the result is true and mu keeps its value.
    // The table is replaced in every case.
    bool loadText(const std::string& text);
    // The same, each value read held to its plausible range by `check` (B1, B2, ... in mT).
    bool loadText(const std::string& text, DataFileCheck& check);

    // The loss density (mW/cm³) at frequency F (kHz) and peak flux density B (T), by the
    // power law within the brackets of F and B. No answer when the table has fewer than two
    // frequencies or flux densities, when a cell of the bracket has no data, or for an
    // input that is not finite or is negative.
    std::optional<double> lossDensity(double F, double B) const;

    // The flux density (T) at which the loss density at frequency F (kHz) reaches the
    // allowed value p (mW/cm³), capped at Bmmax. The starting column pair is the one whose
    // loss at the lower tabulated frequency of F's bracket encloses p, one column lower when
    // the higher frequency has no data at its upper column; from there the result moves
    // down a column while it falls below the pair's lower flux density (below the first
    // column it is extrapolated). No answer when the power law is undefined on the way, or
    // when the result is not a positive flux density (p ≤ 0, or Bmmax not positive).
    std::optional<double> allowedFluxDensity(double F, double p) const;

    // Zentora's variant of allowedFluxDensity: the starting column pair is the one that
    // encloses p at the higher tabulated frequency of F's bracket; all else is the same.
    std::optional<double> allowedFluxDensityForRings(double F, double p) const;

    // Zentora's loss check at frequency F (kHz) and flux density B (T); see RingLossCheck.
    // No answer where lossDensity has none (with data at the upper corner of the bracket).
    std::optional<RingLossCheck> lossCheckForRings(double F, double B) const;
};

// The core loss in W of a core of volume Ve (cm³) at the loss density p (mW/cm³).
inline double coreLossWatts(double p, double volumeCm3) { return p * volumeCm3 / 1000.0; }

// "Расчеты прерваны.\nДанные материала \"<material>\" не позволяют найти удельные потери
// в сердечнике при индукции <B, %.3f> Тл и частоте <F> кГц.\nВ таблице потерь материала
// нет данных вокруг этой точки." In both messages a number of 10¹² or more is written
// with its power of ten ("1e+300"), and one that is not finite as "(не число)".
std::string lossNoAnswerMessage(const std::string& material, double B, double F);

// "Расчеты прерваны.\nДанные материала \"<material>\" не позволяют найти индукцию, при
// которой удельные потери в сердечнике равны <p> мВт/см3 на частоте <F> кГц.\nВ таблице
// потерь материала нет данных вокруг этой точки."
std::string fluxNoAnswerMessage(const std::string& material, double p, double F);

}  // namespace suite
