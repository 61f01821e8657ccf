#include "magnetics/ferrite_cores.h"

#include <numbers>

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
        if (shape == CoreShape::Ring) {
            if (isFerriteRingName(name)) names.push_back(name);
            continue;
        }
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

CoreChoice ferriteCoreToOpen(const CoreCatalogue& catalogue, std::string_view remembered, std::string_view fallback) {
    return chooseNamedCore(listedFerriteCores(catalogue), remembered, fallback);
}

CoreShape chooserShapeOfCoreName(const std::string& name) {
    return isFerriteRingName(name) ? CoreShape::Ring : shapeOfCoreName(name);
}

std::string shapeCaption(CoreShape shape) {
    static const char* const kCaption[] = {"E", "ЕI", "ER", "ETD", "Другая", "R"};
    return kCaption[static_cast<int>(shape)];
}

std::string noCoresOfShapeMessage(CoreShape shape) {
    return "В базе нет ни одного сердечника формы \"" + shapeCaption(shape) +
           "\".\nВыберите другую форму или добавьте сердечник этой формы в базу.";
}

std::string withShapePrefix(const std::string& name, CoreShape shape) {
    static const char* const kPrefix[] = {"E ", "EI ", "ER ", "ETD ", "", "R "};
    const std::string prefix = kPrefix[static_cast<int>(shape)];
    if (prefix.empty() || name.compare(0, prefix.size(), prefix) == 0) return name;
    return prefix + name;
}

FerriteCoreData coreDataFromDimensions(CoreShape shape, const CoreDimensions& d, double windowShare) {
    FerriteCoreData r;
    const double legs = (d.B - d.D) + (d.A - d.B) / 2 + d.D / 2;
    switch (shape) {
        case CoreShape::E:
            r.Ae = d.D * d.C;
            r.An = windowShare * (d.B - d.D) * d.h;
            r.le = legs + 4 * d.h + (d.H - d.h);
            break;
        case CoreShape::EI:
            r.Ae = d.D * d.C;
            r.An = windowShare * 0.5 * (d.B - d.D) * d.h;
            r.le = legs + 2 * d.h + (d.H - d.h + d.I) / 2;
            break;
        case CoreShape::ER:
        case CoreShape::ETD:
            r.Ae = std::numbers::pi * d.D * d.D / 4;
            r.An = windowShare * (d.B - d.D) * d.h;
            r.le = legs + 4 * d.h + (d.H - d.h);
            break;
        case CoreShape::Ring:
            r.Ae = (d.A - d.B) * d.C * 0.5;
            r.An = d.B;
            r.le = std::numbers::pi * (d.A + d.B) * 0.5;
            break;
        case CoreShape::Other:
            break;
    }
    return r;
}

std::string ferriteRecord(const std::string& name, const std::string& ae, const std::string& an,
                          const std::string& le, const std::string& mu) {
    const std::string head = "[" + name + "]\r\nAe = " + ae + "\r\nAn = " + an + "\r\nle = " + le + "\r\n";
    return mu.empty() ? head + "\r\n" : head + "mu = " + mu + "\r\n\r\n";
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
    } sizes[] = {{"A", e.A, d.A, true}, {"B", e.B, d.B, true}, {"C", e.C, d.C, true},
                 {"D", e.D, d.D, shape != CoreShape::Ring}, {"H", e.H, d.H, shape != CoreShape::Ring},
                 {"h", e.h, d.h, shape != CoreShape::Ring}, {"I", e.I, d.I, shape == CoreShape::EI}};
    for (const auto& s : sizes) {
        if (!s.used) continue;
        std::string problem = coreValueProblem(std::string("Размер ") + s.what, s.text, CoreQuantity::Size);
        if (!problem.empty()) return problem;
        std::string number = s.text;
        s.value = parseNumber(number);
    }
    if (shape == CoreShape::Ring) {
        if (d.B >= d.A) return kCoreNotAdded + "Размер B (внутренний диаметр) должен быть меньше размера A (наружный диаметр).";
        return {};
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
    const bool ring = shape == CoreShape::Ring;  // a ring's permeability is the material's
    if (entry.mu.empty() && !ring) {
        a.refusal = "Вы забыли перед добавлением ввести магнитную проницаемость.";
        return a;
    }
    a.refusal = coreNameProblem(typed);
    if (!a.ok()) return a;
    // The prefix first: "25/13/7" typed under E is the catalogue's "E 25/13/7".
    a.name = withShapePrefix(typed, shape);
    a.refusal = duplicateCoreProblem(catalogue, a.name);
    if (!a.ok()) return a;
    if (!ring && shapeOfCoreName(a.name) == CoreShape::Other && isRingName(a.name)) {
        a.refusal = kCoreNotAdded + "Название \"" + a.name +
                    "\" начинается с \"R\": так в базе называются кольца, а их нет ни в одном списке форм.\n"
                    "Введите другое название.";
        return a;
    }
    if (!ring) {
        a.refusal = coreValueProblem("Магнитная проницаемость µ", entry.mu, CoreQuantity::Permeability);
        if (!a.ok()) return a;
    }

    if (mode == FerriteEntryMode::ByDimensions) {
        if (shape == CoreShape::Other) {
            a.refusal = kCoreNotAdded + "Для формы \"Другая\" данные по размерам не рассчитываются.\n"
                                        "Введите данные сердечника из документации производителя.";
            return a;
        }
        const bool plate = shape == CoreShape::EI;
        for (const std::string* d : {&entry.A, &entry.B, &entry.C, &entry.D, &entry.H, &entry.h}) {
            if (ring && d == &entry.D) break;  // a ring has A, B and C only
            if (d->empty() || (plate && entry.I.empty())) {
                a.refusal = "Вы забыли перед добавлением ввести все размеры.";
                return a;
            }
        }
        CoreDimensions d;
        a.refusal = dimensionsProblem(shape, entry, d);
        if (!a.ok()) return a;
        const FerriteCoreData data = coreDataFromDimensions(shape, d, entry.windowShare);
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
                      {ring ? "Внутренний диаметр (An)" : "Площадь окна An", entry.An,
                       ring ? CoreQuantity::Size : CoreQuantity::Area},
                      {"Длина средней линии le", entry.le, CoreQuantity::PathLength}};
        for (const auto& v : values) {
            a.refusal = coreValueProblem(v.what, v.text, v.quantity);
            if (!a.ok()) return a;
        }
        a.Ae = entry.Ae, a.An = entry.An, a.le = entry.le;
    }
    a.record = ferriteRecord(a.name, a.Ae, a.An, a.le, ring ? std::string() : entry.mu);
    return a;
}

}  // namespace suite
