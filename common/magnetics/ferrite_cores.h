#pragma once
// Ferrite cores of the catalogue by shape, and a core added by its dimensions.

#include <string>
#include <string_view>
#include <vector>

#include "magnetics/core_catalogue.h"
#include "magnetics/missing_names.h"

namespace suite {

// The shapes of the shape radio buttons, in their order. Ring is the ferrite ring ("R …",
// whose `An` holds the inner diameter and which has no `mu`): only the core chooser lists it,
// the programs with five shape buttons never meet it.
enum class CoreShape { E, EI, ER, ETD, Other, Ring };

// The shape a core name belongs to, by its first word: "E", "EI", "ER", "ETD", else Other.
CoreShape shapeOfCoreName(const std::string& name);

// The catalogue's cores of a shape, in file order. Other holds every core of no named
// shape except the rings ("R …" but not "RM …"), which are not gapped transformer cores.
// Ring holds the names that begin with "R ".
std::vector<std::string> coresOfShape(const CoreCatalogue& catalogue, CoreShape shape);
// Every core some shape lists: the lists of E, EI, ER, ETD and Other one after another.
std::vector<std::string> listedFerriteCores(const CoreCatalogue& catalogue);
// The core a ferrite program opens on (start-up, a loaded file), whose shape then decides
// the list: the remembered core when a list holds it, else the default core `fallback`,
// else the first listed core (chooseNamedCore over listedFerriteCores, its message naming
// the core taken for a remembered one no list holds); no name when no list holds any
// core. On a shape switch the program keeps to that shape's list:
// chooseCoreEntry(coresOfShape(…), remembered, "").
CoreChoice ferriteCoreToOpen(const CoreCatalogue& catalogue, std::string_view remembered, std::string_view fallback);

// The shape whose list shows a core name in the core chooser: Ring for "R …", else as
// shapeOfCoreName (so EFD, EQ, EP … are Other).
CoreShape chooserShapeOfCoreName(const std::string& name);

// The caption of the shape's radio button ("ЕI" begins with a Cyrillic Е, as on the window).
std::string shapeCaption(CoreShape shape);
// What the window says when the catalogue holds no core of the chosen shape.
std::string noCoresOfShapeMessage(CoreShape shape);

// A typed name with the shape's prefix ("E ", "EI ", "ER ", "ETD ", "R ") put in front unless it
// already begins with it, so that the core lands in its shape's list; Other adds nothing.
std::string withShapePrefix(const std::string& name, CoreShape shape);

// Dimensions in mm: A overall width, B width across the window, C depth, D centre leg,
// H height of one half, h window height of one half, I thickness of the I plate (EI).
// A ring has A its outer diameter, B its inner diameter and C its height.
struct CoreDimensions {
    double A = 0, B = 0, C = 0, D = 0, H = 0, h = 0, I = 0;
};

struct FerriteCoreData {
    double Ae = 0, An = 0, le = 0;  // mm², mm², mm
};

// Ae, An and le of a core of shape E, EI, ER or ETD from its dimensions, the window area
// taken as `windowShare` of the window between the legs (the main windows count 0.8 of it
// for the bobbin; the core chooser takes the whole window). A ring gives Ae = (A − B)·C/2,
// An = B (its inner diameter, as ring records hold it) and le = π·(A + B)/2.
FerriteCoreData coreDataFromDimensions(CoreShape shape, const CoreDimensions& d, double windowShare = 0.8);

// "[name]\r\nAe = …\r\nAn = …\r\nle = …\r\nmu = …\r\n\r\n"; a ring's record (empty mu) ends
// after le: its permeability is the material's.
std::string ferriteRecord(const std::string& name, const std::string& ae, const std::string& an,
                          const std::string& le, const std::string& mu);

// ---- Adding a ferrite core (Korvane, Quendra, Fenwyra, the core chooser) ------------------

enum class FerriteEntryMode { ByDimensions, ByData };

// The texts of the add-core fields: the name typed into the core box, the dimensions
// (entry by dimensions) and the data (entry by data; µ in both modes).
struct FerriteCoreEntry {
    std::string name;
    std::string A, B, C, D, H, h, I;
    std::string Ae, An, le, mu;
    double windowShare = 0.8;  // of the window between the legs, for An by dimensions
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
// A ring (shape Ring) asks for no µ, takes A, B and C only and gets a record without `mu`.
FerriteAddition prepareFerriteCore(const CoreCatalogue& catalogue, CoreShape shape, FerriteEntryMode mode,
                                   const FerriteCoreEntry& entry);

}  // namespace suite
