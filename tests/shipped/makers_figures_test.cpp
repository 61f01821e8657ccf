// The shipped data against the makers' published figures, read with the programs' own
// readers: every ferrite table against every digitised data-sheet loss point at 100 °C inside
// it, the powder losses against the makers' curve-fit equations, and the core records
// against what their shapes allow. Each failing point is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text_file.h"
#include "core/wire_table.h"
#include "magnetics/core_catalogue.h"
#include "magnetics/ferrite_material.h"
#include "magnetics/powder_material.h"

using namespace suite;

namespace {
const std::string kData = SUITE_DATA_DIR "/";

std::string referenceDir() {
    const char* env = std::getenv("SUITE_REFERENCE_DIR");
    return std::string(env && *env ? env : SUITE_REFERENCE_DIR) + "/";
}

// A checkout without the makers' reference facts beside it has nothing to compare with.
#define SKIP_WITHOUT_REFERENCE()                                                              \
    if (!fileExists(referenceDir() + "ferrite-datasheet-curves.ndjson"))                      \
    GTEST_SKIP() << "no reference folder at " << referenceDir() << " (set SUITE_REFERENCE_DIR)"

// --- a small JSON reader for the reference's ndjson lines -------------------------------

struct Json {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    double number = 0;
    std::string text;
    std::vector<Json> items;
    std::vector<std::pair<std::string, Json>> members;

    const Json* find(const std::string& key) const {
        for (const auto& m : members)
            if (m.first == key) return &m.second;
        return nullptr;
    }
    const Json& operator[](const std::string& key) const {
        static const Json none;
        const Json* j = find(key);
        return j ? *j : none;
    }
};

class JsonParser {
public:
    explicit JsonParser(const std::string& s) : s_(s) {}
    Json parse() {
        Json j = value();
        space();
        if (pos_ != s_.size()) fail();
        return j;
    }
    bool failed() const { return failed_; }

private:
    void fail() {
        failed_ = true;
        pos_ = s_.size();
    }
    void space() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool eat(char c) {
        space();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    std::string string() {
        std::string out;
        if (!eat('"')) {
            fail();
            return out;
        }
        while (pos_ < s_.size() && s_[pos_] != '"') {
            if (s_[pos_] == '\\' && pos_ + 1 < s_.size()) {
                ++pos_;
                const char c = s_[pos_];
                if (c == 'u') {  // the reference's names are ASCII or UTF-8: keep the escape as is
                    out += "\\u";
                } else {
                    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
                }
            } else {
                out += s_[pos_];
            }
            ++pos_;
        }
        if (!eat('"')) fail();
        return out;
    }
    Json value() {
        Json j;
        space();
        if (pos_ >= s_.size()) {
            fail();
            return j;
        }
        const char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            j.kind = Json::Object;
            if (eat('}')) return j;
            do {
                std::string key = string();
                if (!eat(':')) fail();
                j.members.emplace_back(key, value());
            } while (!failed_ && eat(','));
            if (!eat('}')) fail();
        } else if (c == '[') {
            ++pos_;
            j.kind = Json::Array;
            if (eat(']')) return j;
            do j.items.push_back(value());
            while (!failed_ && eat(','));
            if (!eat(']')) fail();
        } else if (c == '"') {
            j.kind = Json::String;
            j.text = string();
        } else if (s_.compare(pos_, 4, "true") == 0 || s_.compare(pos_, 5, "false") == 0) {
            j.kind = Json::Bool;
            j.number = s_[pos_] == 't';
            pos_ += s_[pos_] == 't' ? 4 : 5;
        } else if (s_.compare(pos_, 4, "null") == 0) {
            pos_ += 4;
        } else {
            size_t used = 0;
            try {
                j.number = std::stod(s_.substr(pos_, 40), &used);
            } catch (...) {
                fail();
                return j;
            }
            j.kind = Json::Number;
            pos_ += used;
        }
        return j;
    }

    const std::string& s_;
    size_t pos_ = 0;
    bool failed_ = false;
};

std::vector<Json> loadNdjson(const std::string& file) {
    std::ifstream in(referenceDir() + file);
    std::vector<Json> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        JsonParser p(line);
        out.push_back(p.parse());
        EXPECT_FALSE(p.failed()) << file << ": " << line.substr(0, 60);
    }
    return out;
}

std::string num(double x) {
    std::ostringstream s;
    s.precision(4);
    s << x;
    return s.str();
}

std::string percent(double got, double want) {
    std::ostringstream s;
    s.precision(3);
    s << got << " against " << want << " (" << std::showpos << 100 * (got / want - 1) << " %)";
    return s.str();
}

CoreCatalogue catalogue(const std::string& file) {
    CoreCatalogue c;
    c.setText(readUtf16File(kData + "Bases_Cores/" + file).text);
    return c;
}

double value(const CoreCatalogue& c, const std::string& name, const char* key) {
    std::string text = c.value(name, key);
    return parseNumber(text);
}

// The material file of a graded curve record: grade and maker as the data folder names them.
std::string ferriteFile(const Json& record) {
    const std::string grade = record["grade"].text, maker = record["maker"].text;
    if (maker == "TDK") return grade + (grade.rfind("PC", 0) == 0 ? " TDK" : " Epcos");
    return grade + " " + maker;
}
}  // namespace

// Every Pv(B) and Pv(f) point digitised at 100 °C that lies inside a shipped table's span of
// frequency and flux density, and where the table has data around it, is met within 10 %.
TEST(MakersFigures, FerriteTablesFollowTheDataSheetCurves) {
    SKIP_WITHOUT_REFERENCE();
    const std::vector<Json> records = loadNdjson("ferrite-datasheet-curves.ndjson");
    ASSERT_GE(records.size(), 15u);
    const std::vector<std::string> notShipped = {"ML95S Proterial"};  // no Bsat in the reference
    int grades = 0;
    for (const Json& record : records) {
        const std::string name = ferriteFile(record);
        SCOPED_TRACE(name);
        FerriteMaterial m;
        if (!fileExists(kData + "Ferrites_Materials/" + name + ".txt")) {
            EXPECT_NE(std::find(notShipped.begin(), notShipped.end(), name), notShipped.end()) << "not shipped";
            continue;
        }
        ASSERT_TRUE(m.load(kData + "Ferrites_Materials/", name));
        ++grades;
        EXPECT_EQ(m.mu, record["mu_i"].number);
        int inside = 0, checked = 0;
        std::string failures;
        for (const Json& p : record["loss_points"].items) {
            const std::string curve = p["curve"].text;
            if (p["T_C"].number != 100 || curve == "Pv(T) at f,B") continue;
            const double F = p["f_kHz"].number, B = p["B_mT"].number / 1000, pv = p["Pv_kW_m3"].number;
            if (F < m.frequencies.front() || F > m.frequencies.back() || B < m.fluxDensities.front() ||
                B > m.fluxDensities.back())
                continue;
            ++inside;
            const std::optional<double> got = m.lossDensity(F, B);
            if (!got) continue;  // next to an empty cell: the programs refuse this point
            ++checked;
            if (std::abs(*got / pv - 1) > 0.10)
                failures += "\n  " + curve + " at " + num(F) + " kHz, " + num(1000 * B) +
                            " mT: " + percent(*got, pv);
        }
        EXPECT_TRUE(failures.empty()) << failures;
        // The tables cover the curves, not only their middle.
        EXPECT_GE(2 * checked, inside) << checked << " of " << inside << " points have data around them";
        EXPECT_GE(checked, 5);
    }
    EXPECT_GE(grades, 15);
}

// The makers' headline figures at 100 °C that the old tables missed (kW/m³), from the
// makers' typical curves and tables.
TEST(MakersFigures, FerriteHeadlinePoints) {
    struct Point {
        const char* material;
        double F, BmT, pv;
    };
    const Point points[] = {
        {"N49 Epcos", 100, 100, 86},  {"N49 Epcos", 500, 50, 80},   {"N87 Epcos", 25, 200, 60},
        {"N87 Epcos", 100, 100, 51},  {"N87 Epcos", 100, 200, 375}, {"N87 Epcos", 200, 100, 171},
        {"N87 Epcos", 300, 100, 383}, {"N87 Epcos", 400, 50, 135},  {"PC47 TDK", 100, 200, 250},
        {"N95 Epcos", 25, 200, 55},   {"3C92 Ferroxcube", 25, 200, 40},
    };
    for (const Point& p : points) {
        FerriteMaterial m;
        ASSERT_TRUE(m.load(kData + "Ferrites_Materials/", p.material)) << p.material;
        const std::optional<double> got = m.lossDensity(p.F, p.BmT / 1000);
        ASSERT_TRUE(got) << p.material << " " << p.F << " kHz, " << p.BmT << " mT: no data";
        EXPECT_NEAR(*got / p.pv, 1, 0.10) << p.material << " " << p.F << " kHz, " << p.BmT << " mT: "
                                          << percent(*got, p.pv);
    }
}

// Magnetics' curve-fit equations (Pv in mW/cm³, B in T, f in kHz) at 100 kHz/100 mT and
// 50 kHz/200 mT: the maker's per-permeability fits where the reference's toroid data are not
// the maker's, and the reference's own fits (a·B^b·f^c in W/m³, f in Hz) for the others.
TEST(MakersFigures, PowderLossesFollowTheMakersFits) {
    SKIP_WITHOUT_REFERENCE();
    struct Fit {
        double a, b, c;
    };
    const std::map<std::string, Fit> makers = {
        {"26u High Flux Magnetics", {532.55, 2.17, 1.35}},   {"40u High Flux Magnetics", {1707.09, 2.28, 1.14}},
        {"60u High Flux Magnetics", {47.51, 1.585, 1.43}},   {"125u High Flux Magnetics", {47.51, 1.585, 1.43}},
        {"147u High Flux Magnetics", {203.61, 2.163, 1.52}}, {"160u High Flux Magnetics", {203.61, 2.163, 1.52}},
        {"75u Kool Mu Magnetics", {146.81, 2.022, 1.33}},    {"90u Kool Mu Magnetics", {146.81, 2.022, 1.33}},
        {"125u Kool Mu Magnetics", {71.93, 1.928, 1.47}},    {"26u XFlux Magnetics", {761.36, 1.977, 1.21}},
        {"40u XFlux Magnetics", {804.88, 1.934, 1.14}},
    };
    const std::map<std::string, std::string> families = {
        {"Kool M\xc2\xb5 ", "Kool Mu"}, {"MPP ", "MPP"}, {"High Flux ", "High Flux"}, {"XFlux ", "XFlux"}};
    std::map<std::string, Fit> fromReference;
    for (const Json& r : loadNdjson("powder-materials.ndjson")) {
        if (r["manufacturerInfo"]["name"].text != "Magnetics") continue;
        const std::string name = r["name"].text;
        for (const auto& [prefix, family] : families) {
            const std::string grade = name.substr(std::min(prefix.size(), name.size()));
            if (name.rfind(prefix, 0) != 0 || grade.empty() ||
                grade.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const Json& loss = r["volumetricLosses"]["default"].items.at(0);
            // W/m³ = a·B^b·f[Hz]^c  →  mW/cm³ = a·1000^c/1000 · B^b · F[kHz]^c
            const double c = loss["c"].number;
            fromReference.emplace(grade + "u " + family + " Magnetics",
                                  Fit{loss["a"].number * std::pow(1000.0, c) / 1000, loss["b"].number, c});
        }
    }
    std::map<std::string, Fit> fits = makers;
    for (const auto& [name, fit] : fromReference) fits.emplace(name, fit);  // the maker's own fits stay

    int compared = 0;
    for (const std::string& file : listFiles(kData + "Powder_Materials", "*.txt")) {
        const std::string name = file.substr(0, file.size() - 4);
        const auto fit = fits.find(name);
        if (fit == fits.end()) continue;
        PowderMaterial m;
        ASSERT_TRUE(m.load(kData + "Powder_Materials/", name));
        for (const auto& [B, F] : {std::pair{0.1, 100.0}, std::pair{0.2, 50.0}}) {
            const double want = fit->second.a * std::pow(B, fit->second.b) * std::pow(F, fit->second.c);
            const double got = powderLossDensity(B, F, m);
            EXPECT_NEAR(got / want, 1, 0.10) << name << " at " << F << " kHz, " << 1000 * B << " mT: " << percent(got, want);
        }
        ++compared;
    }
    EXPECT_GE(compared, 30);
    for (const auto& [name, fit] : makers) EXPECT_TRUE(fileExists(kData + "Powder_Materials/" + name + ".txt")) << name;
}

// The XFlux 40µ roll-off is XFlux's own, not a copy of High Flux 40µ's.
TEST(MakersFigures, XFlux40HasItsOwnRollOff) {
    PowderMaterial xflux, highFlux;
    ASSERT_TRUE(xflux.load(kData + "Powder_Materials/", "40u XFlux Magnetics"));
    ASSERT_TRUE(highFlux.load(kData + "Powder_Materials/", "40u High Flux Magnetics"));
    ASSERT_EQ(xflux.H.size(), highFlux.H.size());
    EXPECT_NE(xflux.H, highFlux.H);
    // XFlux 40µ lies between XFlux 26µ and 60µ at 100 Oe (7958 A/m), roll-off 0.01/(a + b·H^c).
    PermeabilityTables x(xflux);
    const double at100Oe = x.rollOff(7957.75);
    EXPECT_NEAR(at100Oe, 0.01 / (0.01 + 2.1316966333946376e-12 * std::pow(7957.75, 2.2497980276157885)), 0.01);
}

namespace {
// Dimension letters of a reference shape record in mm (nominal, else the mean of min and max).
std::map<std::string, double> dimensions(const Json& shape) {
    std::map<std::string, double> d;
    for (const auto& [letter, v] : shape["dimensions"].members) {
        const Json *nom = v.find("nominal"), *lo = v.find("minimum"), *hi = v.find("maximum");
        if (nom) d[letter] = 1000 * nom->number;
        else if (lo && hi) d[letter] = 500 * (lo->number + hi->number);
        else if (lo || hi) d[letter] = 1000 * (lo ? lo : hi)->number;
    }
    return d;
}
}  // namespace

// No core set claims more cross-section than its centre leg allows, or a winding area larger
// than its window. An ER record with its round leg wider than the core's depth has the leg's
// diameter and the half window height swapped: the physical reading is the swapped one.
TEST(MakersFigures, CoreRecordsFitTheirShapes) {
    SKIP_WITHOUT_REFERENCE();
    const CoreCatalogue cores = catalogue("FerritesCores.txt");
    std::map<std::string, Json> shapes;
    for (Json& s : loadNdjson("shapes.ndjson")) shapes[s["name"].text] = s;
    const double pi = 3.14159265358979;
    int checked = 0;
    std::string failures;
    for (const std::string& name : cores.names()) {
        const auto shape = shapes.find(name);
        if (shape == shapes.end()) continue;
        const std::string family = shape->second["family"].text;
        std::map<std::string, double> d = dimensions(shape->second);
        const bool round = family == "er" || family == "etd" || family == "eq";
        if (family == "er" && d["F"] > d["C"] * 1.001) std::swap(d["D"], d["F"]);
        double leg;
        if (family == "e") leg = d["F"] * d["C"];
        else if (family == "efd") leg = d["F"] * d["F2"];
        else if (round) leg = pi / 4 * std::pow(std::min(d["F"], d["C"]), 2);
        else continue;  // pot, RM and PQ cores: checked against the makers below
        const double ae = value(cores, name, "Ae"), an = value(cores, name, "An");
        const double window = (d["E"] - d["F"]) / 2 * 2 * d["D"];
        // ER: the round leg is the narrowest part of the path; the others' effective area
        // exceeds the narrowest segment by up to a third, and falls far below it only where
        // the record is wrong.
        const double most = family == "er" ? 1.01 : 1.35;
        if (!(ae <= most * leg) || !(ae >= 0.6 * leg))
            failures += "\n  " + name + ": Ae " + num(ae) + " mm² against a centre leg of " + num(leg) + " mm²";
        if (!(an <= window))
            failures += "\n  " + name + ": An " + num(an) + " mm² larger than the window " + num(window) + " mm²";
        ++checked;
    }
    EXPECT_TRUE(failures.empty()) << failures;
    EXPECT_GE(checked, 100);
    // The records that had the leg and the window height swapped: the makers' ER 35/20/11.
    EXPECT_NEAR(value(cores, "ER 35", "Ae"), 100.3, 1.5);
    EXPECT_NEAR(value(cores, "ER 35", "le"), 91, 2);
}

// RM and PQ sets and the powder rings named after the makers' parts carry the makers' own
// effective parameters (Ae mm², le mm); RM and PQ are listed under "Другая".
TEST(MakersFigures, MakersCoreParameters) {
    struct Core {
        const char* file;
        const char* name;
        double ae, le;
    };
    const Core cores[] = {
        {"FerritesCores.txt", "RM 8", 64, 38.4},         {"FerritesCores.txt", "RM 10", 96.6, 44.6},
        {"FerritesCores.txt", "RM 12", 146, 56.6},       {"FerritesCores.txt", "RM 14", 198, 70.0},
        {"FerritesCores.txt", "PQ 20/16", 62, 37.4},     {"FerritesCores.txt", "PQ 20/20", 62, 45.7},
        {"FerritesCores.txt", "PQ 26/20", 121, 45.3},    {"FerritesCores.txt", "PQ 26/25", 118, 54.3},
        {"FerritesCores.txt", "PQ 32/20", 170, 55.5},    {"FerritesCores.txt", "PQ 32/30", 161, 74.6},
        {"FerritesCores.txt", "PQ 35/35", 190, 87.9},    {"FerritesCores.txt", "PQ 40/40", 201, 102},
        {"PowderCores.txt", "T106 26.9/14.5/11.1", 65.9, 64.9}, {"PowderCores.txt", "D 26.9/14.7/11.2", 65.4, 63.5},
        {"PowderCores.txt", "T130 33.0/19.8/11.1", 69.8, 82.9}, {"PowderCores.txt", "T80 20.2/12.6/6.3", 23.1, 51.5},
        {"PowderCores.txt", "T184 46.7/24.1/18.0", 204, 112},
    };
    for (const Core& c : cores) {
        const CoreCatalogue cat = catalogue(c.file);
        EXPECT_NEAR(value(cat, c.name, "Ae"), c.ae, 1e-9) << c.name;
        EXPECT_NEAR(value(cat, c.name, "le"), c.le, 1e-9) << c.name;
        if (std::string(c.file) == "FerritesCores.txt") {
            // A bobbin's winding area: some tens of mm², never the whole window.
            EXPECT_GT(value(cat, c.name, "An"), 10) << c.name;
            EXPECT_LT(value(cat, c.name, "An"), 260) << c.name;
        }
    }
}

// The R40 sizes that winding-wire makers stock between 0.5 and 2.5 mm are in the table, each
// with an enamel (grade 2) between those of its neighbours.
TEST(MakersFigures, WireTableHoldsTheR40Sizes) {
    const WireTable wires = WireTable::fromText(readUtf16File(kData + "Wire.txt").text);
    ASSERT_LE(wires.last() + 1, WireTable::kMaxWires);
    for (double d : {0.53, 0.6, 0.67, 0.75, 0.85, 0.95, 1.06, 1.18, 1.32, 1.5, 1.7, 1.9, 2.12, 2.36}) {
        int i = 0;
        while (i < wires.last() && wires.d[i] < d - 1e-9) ++i;
        ASSERT_NEAR(wires.d[i], d, 1e-9) << d;
        ASSERT_GT(i, 0);
        const double enamel = wires.diz[i] - wires.d[i];
        EXPECT_GE(enamel, wires.diz[i - 1] - wires.d[i - 1] - 1e-9) << d;
        EXPECT_LE(enamel, wires.diz[i + 1] - wires.d[i + 1] + 1e-9) << d;
    }
}
