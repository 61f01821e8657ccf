#include "magnetics/ferrite_cores.h"

#include <numbers>

namespace suite {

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
        const bool ring = name.size() >= 1 && name[0] == 'R' && (name.size() < 2 || name[1] != 'M');
        if (shape == CoreShape::Other && ring) continue;
        names.push_back(name);
    }
    return names;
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

}  // namespace suite
