#pragma once
// Ferrite cores of the catalogue by shape, and a core added by its dimensions.

#include <string>
#include <vector>

#include "magnetics/core_catalogue.h"

namespace suite {

// The shapes of the shape radio buttons, in their order.
enum class CoreShape { E, EI, ER, ETD, Other };

// The shape a core name belongs to, by its first word: "E", "EI", "ER", "ETD", else Other.
CoreShape shapeOfCoreName(const std::string& name);

// The catalogue's cores of a shape, in file order. Other holds every core of no named
// shape except the rings ("R …" but not "RM …"), which are not gapped transformer cores.
std::vector<std::string> coresOfShape(const CoreCatalogue& catalogue, CoreShape shape);

// A typed name with the shape's prefix ("E ", "EI ", "ER ", "ETD ") put in front unless it
// already begins with it, so that the core lands in its shape's list; Other adds nothing.
std::string withShapePrefix(const std::string& name, CoreShape shape);

// Dimensions in mm: A overall width, B width across the window, C depth, D centre leg,
// H height of one half, h window height of one half, I thickness of the I plate (EI).
struct CoreDimensions {
    double A = 0, B = 0, C = 0, D = 0, H = 0, h = 0, I = 0;
};

struct FerriteCoreData {
    double Ae = 0, An = 0, le = 0;  // mm², mm², mm
};

// Ae, An and le of a core of shape E, EI, ER or ETD from its dimensions.
FerriteCoreData coreDataFromDimensions(CoreShape shape, const CoreDimensions& d);

// "[name]\r\nAe = …\r\nAn = …\r\nle = …\r\nmu = …\r\n\r\n"
std::string ferriteRecord(const std::string& name, const std::string& ae, const std::string& an,
                          const std::string& le, const std::string& mu);

}  // namespace suite
