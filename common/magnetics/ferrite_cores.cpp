#include "magnetics/ferrite_cores.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/input_ranges.h"
#include "core/numbers.h"

namespace suite {

namespace {
// "R 16/10/7" is a ring; "RM 10" is not.
bool isRingName(const std::string& name) { return !name.empty() && name[0] == 'R' && (name.size() < 2 || name[1] != 'M'); }

constexpr CoreShape kShapes[] = {CoreShape::E, CoreShape::EI, CoreShape::ER, CoreShape::ETD, CoreShape::Other};
}  // namespace

CoreShape shapeOfCoreName(const std::string& name) {
    const std::string word = name.substr(0, name.find(' '));
    if (word == "E") return CoreShape::E;
    if (word == "EI") return CoreShape::EI;
    if (word == "ER") return CoreShape::ER;
    if (word == "ETD") return CoreShape::ETD;
    return CoreShape::Other;
}

std::vector<std::string> coresOfShape(const CoreCatalogue& catalogue, CoreShape shape) {
    std::vector<std::string> names;
    for (const std::string& name : catalogue.names()) {
        if (shapeOfCoreName(name) != shape) continue;
        if (shape == CoreShape::Other && isRingName(name)) continue;
        names.push_back(name);
    }
    return names;
}

std::vector<std::string> listedFerriteCores(const CoreCatalogue& catalogue) {
    std::vector<std::string> all;
    for (CoreShape shape : kShapes) {
        std::vector<std::string> names = coresOfShape(catalogue, shape);
        all.insert(all.end(), names.begin(), names.end());
    }
    return all;
}

std::string ferriteCoreToOpen(const CoreCatalogue& catalogue, std::string_view remembered, std::string_view fallback) {
    const std::vector<std::string> listed = listedFerriteCores(catalogue);
    const int index = chooseCoreEntry(listed, remembered, fallback);
    return index < 0 ? std::string() : listed[index];
}

std::string shapeCaption(CoreShape shape) {
    static const char* const kCaption[] = {"E", "ЕI", "ER", "ETD", "Другая"};
    return kCaption[static_cast<int>(shape)];
}

std::string noCoresOfShapeMessage(CoreShape shape) {
    return "В базе нет ни одного сердечника формы \"" + shapeCaption(shape) +
           "\".\nВыберите другую форму или добавьте сердечник этой формы в базу.";
}

std::string withShapePrefix(const std::string& name, CoreShape shape) {
    static const char* const kPrefix[] = {"E ", "EI ", "ER ", "ETD ", ""};
    const std::string prefix = kPrefix[static_cast<int>(shape)];
    if (prefix.empty() || name.compare(0, prefix.size(), prefix) == 0) return name;
    return prefix + name;
}

FerriteCoreData coreDataFromDimensions(CoreShape shape, const CoreDimensions& d) {
    FerriteCoreData r;
    const double legs = (d.B - d.D) + (d.A - d.B) / 2 + d.D / 2;
    switch (shape) {
        case CoreShape::E:
            r.Ae = d.D * d.C;
            r.An = 0.8 * (d.B - d.D) * d.h;
            r.le = legs + 4 * d.h + (d.H - d.h);
            break;
        case CoreShape::EI:
            r.Ae = d.D * d.C;
            r.An = 0.8 * 0.5 * (d.B - d.D) * d.h;
            r.le = legs + 2 * d.h + (d.H - d.h + d.I) / 2;
            break;
        case CoreShape::ER:
        case CoreShape::ETD:
            r.Ae = std::numbers::pi * d.D * d.D / 4;
            r.An = 0.8 * (d.B - d.D) * d.h;
            r.le = legs + 4 * d.h + (d.H - d.h);
            break;
        case CoreShape::Other:
            break;
    }
    return r;
}

std::string ferriteRecord(const std::string& name, const std::string& ae, const std::string& an,
                          const std::string& le, const std::string& mu) {
    return "[" + name + "]\r\nAe = " + ae + "\r\nAn = " + an + "\r\nle = " + le + "\r\nmu = " + mu + "\r\n\r\n";
}

namespace {

// The dimensions' own checks: each a core size the calculations take (up to a metre), and
// a core that can be: the centre leg narrower than the window, the window narrower than
// the core, the window lower than the half.
std::string dimensionsProblem(CoreShape shape, const FerriteCoreEntry& e, CoreDimensions& d) {
    const struct {
        const char* what;
        const std::string& text;
        double& value;
        bool used;
    } sizes[] = {{"A", e.A, d.A, true}, {"B", e.B, d.B, true}, {"C", e.C, d.C, true}, {"D", e.D, d.D, true},
                 {"H", e.H, d.H, true}, {"h", e.h, d.h, true}, {"I", e.I, d.I, shape == CoreShape::EI}};
    for (const auto& s : sizes) {
        if (!s.used) continue;
        std::string problem = coreValueProblem(std::string("Размер ") + s.what, s.text, CoreQuantity::Size);
        if (!problem.empty()) return problem;
        std::string number = s.text;
        s.value = parseNumber(number);
    }
    if (d.D >= d.B) return kCoreNotAdded + "Размер D (центральный керн) должен быть меньше размера B (ширина окна).";
    if (d.B >= d.A) return kCoreNotAdded + "Размер B (ширина окна) должен быть меньше размера A (ширина сердечника).";
    if (d.h >= d.H) return kCoreNotAdded + "Размер h (высота окна) должен быть меньше размера H (высота половинки).";
    return {};
}

// The rounded data must still be above 0: a window a hair wider than the leg gives "0.00".
std::string formattedDataProblem(const FerriteAddition& a) {
    const struct {
        const char* what;
        const std::string& text;
        const char* unit;
    } data[] = {{"площадь сечения Ae", a.Ae, "мм2"}, {"площадь окна An", a.An, "мм2"}, {"длина средней линии le", a.le, "мм"}};
    for (const auto& v : data) {
        if (parseDecimal(v.text) > 0) continue;
        return kCoreNotAdded + "По введенным размерам " + v.what + " получается " + v.text + " " + v.unit +
               ", а должна быть больше нуля.\nПроверьте размеры.";
    }
    return {};
}

}  // namespace

FerriteAddition prepareFerriteCore(const CoreCatalogue& catalogue, CoreShape shape, FerriteEntryMode mode,
                                   const FerriteCoreEntry& entry) {
    FerriteAddition a;
    const std::string typed = tidyCoreName(entry.name);
    if (typed.empty()) {
        a.refusal = "Вы забыли перед добавлением ввести название сердечника.";
        return a;
    }
    if (entry.mu.empty()) {
        a.refusal = "Вы забыли перед добавлением ввести магнитную проницаемость.";
        return a;
    }
    a.refusal = coreNameProblem(typed);
    if (!a.ok()) return a;
    // The prefix first: "25/13/7" typed under E is the catalogue's "E 25/13/7".
    a.name = withShapePrefix(typed, shape);
    a.refusal = duplicateCoreProblem(catalogue, a.name);
    if (!a.ok()) return a;
    if (shapeOfCoreName(a.name) == CoreShape::Other && isRingName(a.name)) {
        a.refusal = kCoreNotAdded + "Название \"" + a.name +
                    "\" начинается с \"R\": так в базе называются кольца, а их нет ни в одном списке форм.\n"
                    "Введите другое название.";
        return a;
    }
    a.refusal = coreValueProblem("Магнитная проницаемость µ", entry.mu, CoreQuantity::Permeability);
    if (!a.ok()) return a;

    if (mode == FerriteEntryMode::ByDimensions) {
        if (shape == CoreShape::Other) {
            a.refusal = kCoreNotAdded + "Для формы \"Другая\" данные по размерам не рассчитываются.\n"
                                        "Введите данные сердечника из документации производителя.";
            return a;
        }
        const bool plate = shape == CoreShape::EI;
        for (const std::string* d : {&entry.A, &entry.B, &entry.C, &entry.D, &entry.H, &entry.h}) {
            if (d->empty() || (plate && entry.I.empty())) {
                a.refusal = "Вы забыли перед добавлением ввести все размеры.";
                return a;
            }
        }
        CoreDimensions d;
        a.refusal = dimensionsProblem(shape, entry, d);
        if (!a.ok()) return a;
        const FerriteCoreData data = coreDataFromDimensions(shape, d);
        a.Ae = formatFixed(data.Ae, 2);
        a.An = formatFixed(data.An, 2);
        a.le = formatFixed(data.le, 1);
        a.refusal = formattedDataProblem(a);
        if (!a.ok()) return a;
    } else {
        if (entry.Ae.empty() || entry.An.empty() || entry.le.empty()) {
            a.refusal = "Вы забыли перед добавлением ввести все данные.";
            return a;
        }
        const struct {
            const char* what;
            const std::string& text;
            CoreQuantity quantity;
        } values[] = {{"Площадь сечения сердечника Ae", entry.Ae, CoreQuantity::Area},
                      {"Площадь окна An", entry.An, CoreQuantity::Area},
                      {"Длина средней линии le", entry.le, CoreQuantity::PathLength}};
        for (const auto& v : values) {
            a.refusal = coreValueProblem(v.what, v.text, v.quantity);
            if (!a.ok()) return a;
        }
        a.Ae = entry.Ae, a.An = entry.An, a.le = entry.le;
    }
    a.record = ferriteRecord(a.name, a.Ae, a.An, a.le, entry.mu);
    return a;
}

double gapForInductanceFactor(double AL, const GappedFerriteCore& core, double materialMu) {
    double g = 0;
    if (core.k1 != 0 && core.k2 != 0) {
        g = std::pow(AL / core.k1, 1 / core.k2);
    } else {
        const double g0 = core.le / core.mu - core.le / materialMu;
        double Ffr = 1;
        for (int round = 0; round < 10; ++round) {
            g = (core.Ae * kMu0Scaled / AL - core.le / materialMu - g0) * Ffr;
            if (g < 0) g = 0;
            Ffr = g > 0 ? 1 + (g / std::sqrt(core.Ae)) * std::log(core.le / (3 * g)) : 1;
        }
    }
    if (!(g > 0)) return 0;  // NaN too
    return std::min(g, inputRange(Quantity::Gap).high);
}

}  // namespace suite
