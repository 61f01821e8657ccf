#include "magnetics/ferrite_material.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/input_ranges.h"
#include "core/key_lookup.h"
#include "core/numbers.h"
#include "magnetics/material_file.h"

namespace suite {

namespace {
// Position just after the end of the line that starts at `from` (or the text's end).
size_t nextLine(std::string_view text, size_t from) {
    size_t end = text.find_first_of("\r\n", from);
    if (end == std::string_view::npos) return text.size();
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') return end + 2;
    return end + 1;
}

// The lines after the header line "[name]" up to the next line that starts with "[";
// empty when no line holds exactly that header (trailing spaces and TABs allowed).
std::string_view section(std::string_view text, const std::string& name) {
    const std::string header = "[" + name + "]";
    for (size_t line = 0; line < text.size(); line = nextLine(text, line)) {
        if (text.compare(line, header.size(), header) != 0) continue;
        size_t after = line + header.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t')) ++after;
        if (after < text.size() && text[after] != '\r' && text[after] != '\n') continue;
        const size_t start = nextLine(text, line);
        size_t end = start;
        while (end < text.size() && text[end] != '[') end = nextLine(text, end);
        return text.substr(start, end - start);
    }
    return {};
}

double number(std::string text) { return parseNumber(text); }

std::string inSection(const std::string& name) { return "в разделе [" + name + "]"; }

// y0·(x/x0)^(ln(y1/y0)/ln(x1/x0)): the power law through (x0, y0) and (x1, y1) at x.
// No answer where it is undefined or would not be finite.
std::optional<double> powerLaw(double x0, double y0, double x1, double y1, double x) {
    if (!(x0 > 0 && x1 > 0 && y0 > 0 && y1 > 0 && x >= 0) || x0 == x1 || !std::isfinite(x)) return std::nullopt;
    const double exponent = std::log(y1 / y0) / std::log(x1 / x0);
    const double y = y0 * std::pow(x / x0, exponent);
    if (!std::isfinite(exponent) || !std::isfinite(y)) return std::nullopt;
    return y;
}

// The lower index of the bracket of x in ascending `values` (at least two): the pair
// around x, the first pair below the table, the last pair from its last value on.
size_t bracket(const std::vector<double>& values, double x) {
    size_t i = 0;
    while (i < values.size() && !(values[i] > x)) ++i;
    return std::clamp<size_t>(i, 1, values.size() - 1) - 1;
}

bool hasData(double cell) { return cell > 0; }

// Positive, finite, strictly ascending: what the brackets and the power law rely on.
bool ascendingAxis(const std::vector<double>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        if (!(values[i] > 0) || !std::isfinite(values[i]) || (i > 0 && !(values[i] > values[i - 1]))) return false;
    return true;
}

// At least two points each way, a row of losses for every frequency and a cell for every
// flux density in each row. loadText builds no other table; one put together by hand may
// be anything, and is then no table at all.
bool usableTable(const FerriteMaterial& m) {
    if (m.nB() < 2 || m.nF() < 2 || m.loss.size() != m.frequencies.size()) return false;
    for (const std::vector<double>& row : m.loss)
        if (row.size() != m.fluxDensities.size()) return false;
    return ascendingAxis(m.frequencies) && ascendingAxis(m.fluxDensities);
}

// The loss at frequency F in column c, between the frequency rows r and r + 1.
std::optional<double> lossInColumn(const FerriteMaterial& m, size_t r, size_t c, double F) {
    return powerLaw(m.frequencies[r], m.loss[r][c], m.frequencies[r + 1], m.loss[r + 1][c], F);
}

std::optional<double> inverseLookup(const FerriteMaterial& m, double F, double p, bool startOnUpperRow) {
    if (!usableTable(m) || !std::isfinite(F) || !std::isfinite(p) || !(F > 0) || !(p > 0)) return std::nullopt;
    if (!(m.Bmmax > 0)) return std::nullopt;  // no cap (a NaN would not cap either)
    const size_t r = bracket(m.frequencies, F);
    const std::vector<double>& row = m.loss[startOnUpperRow ? r + 1 : r];
    const int nB = m.nB();
    // Columns counted from 1 here: n is the upper column of the pair that encloses p.
    int n = nB;
    if (p < row[0]) {
        n = 1;
    } else {
        for (int j = 2; j <= nB; ++j) {
            if (p < row[j - 1]) {
                n = j;
                break;
            }
        }
    }
    n = hasData(m.loss[r + 1][n - 1]) ? n - 1 : n - 2;
    n = std::max(n, 1);
    // Now n is the lower column of the pair in use.
    for (;;) {
        const size_t c = static_cast<size_t>(n - 1);
        const std::optional<double> lower = lossInColumn(m, r, c, F);
        const std::optional<double> upper = lossInColumn(m, r, c + 1, F);
        if (!lower || !upper) return std::nullopt;
        const std::optional<double> B = powerLaw(*lower, m.fluxDensities[c], *upper, m.fluxDensities[c + 1], p);
        if (!B) return std::nullopt;
        if (*B < m.fluxDensities[c] && n > 1) {
            --n;
            continue;
        }
        const double capped = std::min(*B, m.Bmmax);
        if (!(capped > 0)) return std::nullopt;
        return capped;
    }
}

// A number inside a message. One far beyond any material data (only a damaged file or a
// hostile input gets there) is written with its power of ten, so the message stays short.
std::string messageNumber(double value, int decimals) {
    return std::isfinite(value) && std::fabs(value) < 1e12 ? formatFixed(value, decimals) : formatSignificant(value, 6);
}

std::string decimalText(double value) {
    const std::string text = messageNumber(value, 3);
    return text.find('e') == std::string::npos ? tidyNumberText(text) : text;
}

const char* const kNoDataAround = "\nВ таблице потерь материала нет данных вокруг этой точки.";
}  // namespace

MaterialLoad FerriteMaterial::load(const std::string& folder, const std::string& materialName) {
    return loadMaterialFile(*this, folder, materialName);
}

bool FerriteMaterial::loadText(const std::string& text) {
    DataFileCheck unused;
    return loadText(text, unused);
}

bool FerriteMaterial::loadText(const std::string& text, DataFileCheck& check) {
    fluxDensities.clear();
    frequencies.clear();
    loss.clear();

    const std::string fluxSectionName = "Flux density", frequencySectionName = "Frequencies";
    const std::string_view fluxSection = section(text, fluxSectionName);
    std::vector<std::string> fluxTexts;  // as written: they name the keys of the frequency sections
    for (int j = 1; j <= kMaxFluxDensities; ++j) {
        const std::string key = "B" + std::to_string(j);
        const std::string value = lookupKey(fluxSection, key);
        if (value.empty()) break;
        const double millitesla = number(value);
        check.inRange(inSection(fluxSectionName), key, millitesla, Quantity::LossTableFluxDensity);
        const double B = millitesla / 1000.0;
        // The power law needs positive, strictly ascending points: anything else ends the list.
        if (!(B > 0) || (!fluxDensities.empty() && B <= fluxDensities.back())) break;
        fluxDensities.push_back(B);
        fluxTexts.push_back(value);
    }

    const std::string_view frequencySection = section(text, frequencySectionName);
    for (int i = 1; i <= kMaxFrequencies; ++i) {
        const std::string key = "F" + std::to_string(i);
        std::string value = lookupKey(frequencySection, key);
        if (value.empty()) break;
        const double F = parseNumber(value);  // the text now has points, as the section name
        check.inRange(inSection(frequencySectionName), key, F, Quantity::FrequencyKHz);
        if (!(F > 0) || (!frequencies.empty() && F <= frequencies.back())) break;
        frequencies.push_back(F);
        const std::string cellsName = "F_" + value;
        const std::string_view cells = section(text, cellsName);
        std::vector<double> row;
        for (const std::string& fluxText : fluxTexts) {
            const std::string cellKey = "B_" + fluxText;
            const std::string cell = lookupKey(cells, cellKey);
            row.push_back(cell.empty() ? 0.0 : number(cell));
            check.inRangeOrZero(inSection(cellsName), cellKey, row.back(), Quantity::LossDensity);
        }
        loss.push_back(std::move(row));
    }

    const std::string bmax = lookupKey(text, "Bmax");
    if (bmax.empty()) return false;
    Bmax = number(bmax);
    check.inRange("", "Bmax", Bmax, Quantity::FluxDensity);
    const std::string bmmax = lookupKey(text, "Bmmax");
    if (bmmax.empty()) return false;
    Bmmax = number(bmmax);
    check.inRange("", "Bmmax", Bmmax, Quantity::FluxDensity);
    const std::string initial = lookupKey(text, "mu");
    if (!initial.empty()) {
        mu = number(initial);
        check.inRange("", "mu", mu, Quantity::Permeability);
    }
    return true;
}

std::optional<double> FerriteMaterial::lossDensity(double F, double B) const {
    if (!usableTable(*this) || !std::isfinite(F) || !std::isfinite(B)) return std::nullopt;
    const size_t r = bracket(frequencies, F);
    const size_t c = bracket(fluxDensities, B);
    const std::optional<double> lower = lossInColumn(*this, r, c, F);
    const std::optional<double> upper = lossInColumn(*this, r, c + 1, F);
    if (!lower || !upper) return std::nullopt;
    return powerLaw(fluxDensities[c], *lower, fluxDensities[c + 1], *upper, B);
}

std::optional<double> FerriteMaterial::allowedFluxDensity(double F, double p) const {
    return inverseLookup(*this, F, p, false);
}

std::optional<double> FerriteMaterial::allowedFluxDensityForRings(double F, double p) const {
    return inverseLookup(*this, F, p, true);
}

std::optional<RingLossCheck> FerriteMaterial::lossCheckForRings(double F, double B) const {
    if (!usableTable(*this) || !std::isfinite(F) || !std::isfinite(B)) return std::nullopt;
    if (B > fluxDensities.back()) return RingLossCheck{1.0, std::nullopt};
    const size_t r = bracket(frequencies, F);
    const size_t c = bracket(fluxDensities, B);
    if (!hasData(loss[r + 1][c + 1])) return RingLossCheck{fluxDensities[c], std::nullopt};
    const std::optional<double> p = lossDensity(F, B);
    if (!p) return std::nullopt;
    return RingLossCheck{B, *p};
}

std::string lossNoAnswerMessage(const std::string& material, double B, double F) {
    return "Расчеты прерваны.\nДанные материала \"" + material +
           "\" не позволяют найти удельные потери в сердечнике при индукции " + messageNumber(B, 3) +
           " Тл и частоте " + decimalText(F) + " кГц." + kNoDataAround;
}

std::string fluxNoAnswerMessage(const std::string& material, double p, double F) {
    return "Расчеты прерваны.\nДанные материала \"" + material +
           "\" не позволяют найти индукцию, при которой удельные потери в сердечнике равны " + decimalText(p) +
           " мВт/см3 на частоте " + decimalText(F) + " кГц." + kNoDataAround;
}

}  // namespace suite
