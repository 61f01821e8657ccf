#pragma once
// Ferrite cores of the catalogue by shape, and a core added by its dimensions.

#include <string>
#include <string_view>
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
// Every core some shape lists: the lists of E, EI, ER, ETD and Other one after another.
std::vector<std::string> listedFerriteCores(const CoreCatalogue& catalogue);
// The core a ferrite program opens on (start-up, a loaded file), whose shape then decides
// the list: the remembered core when a list holds it, else the default core `fallback`,
// else the first listed core; "" when no list holds any core. On a shape switch the
// program keeps to that shape's list: chooseCoreEntry(coresOfShape(…), remembered, "").
std::string ferriteCoreToOpen(const CoreCatalogue& catalogue, std::string_view remembered, std::string_view fallback);

// The caption of the shape's radio button ("ЕI" begins with a Cyrillic Е, as on the window).
std::string shapeCaption(CoreShape shape);
// What the window says when the catalogue holds no core of the chosen shape.
std::string noCoresOfShapeMessage(CoreShape shape);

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

// ---- A gapped core of the catalogue (Korvane, Quendra, Fenwyra) ---------------------------

// The catalogue values of the selected core.
struct GappedFerriteCore {
    double Ae = 0, An = 0, le = 0;  // mm², mm², mm
    int mu = 0;                     // permeability of the ungapped set
    double k1 = 0, k2 = 0;          // AL = k1 × gap^k2 (nH per turn², gap in mm), when both are given
};

// μ0 in the units of the gap rules: AL in nH per turn² = kMu0Scaled · µ · Ae (mm²) / length (mm).
constexpr double kMu0Scaled = 1.2566370614359172;

// The gap (mm) that gives a core inductance factor AL (nH per turn²) on a core whose
// material has the initial permeability `materialMu`: the power law of the core when it
// has one, else the fringing model run ten rounds from a fringing factor of 1. Never
// negative and never above the largest plausible gap (suite::Quantity::Gap); 0 where the
// models give no number.
double gapForInductanceFactor(double AL, const GappedFerriteCore& core, double materialMu);

// ---- Adding a ferrite core (Korvane, Quendra, Fenwyra) -------------------------------------

enum class FerriteEntryMode { ByDimensions, ByData };

// The texts of the add-core fields: the name typed into the core box, the dimensions
// (entry by dimensions) and the data (entry by data; µ in both modes).
struct FerriteCoreEntry {
    std::string name;
    std::string A, B, C, D, H, h, I;
    std::string Ae, An, le, mu;
};

struct FerriteAddition : CoreAddition {
    // The data of the record: as typed, or from the dimensions ("%.2f", "%.2f", "%.1f"),
    // which the window then shows.
    std::string Ae, An, le;
};

// Checks a core typed into the add-core fields for the chosen shape, in the order the
// user meets them: the name (forgotten, brackets and control characters, its shape
// prefix, already in the catalogue, a ring name no list shows), µ, the dimensions or the
// data (forgotten, not numbers above 0, outside the ranges the calculations take, a shape
// that cannot be), and the data the dimensions give. Builds the record when all is well.
FerriteAddition prepareFerriteCore(const CoreCatalogue& catalogue, CoreShape shape, FerriteEntryMode mode,
                                   const FerriteCoreEntry& entry);

}  // namespace suite
