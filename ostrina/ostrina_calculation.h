#pragma once
// Ostrina's mains transformer calculation: from the field texts and the wire table to every
// result text, the winding instructions, the window diagram and the messages to show.

#include <array>
#include <string>
#include <vector>

#include "core/wire_table.h"

namespace ostrina {

constexpr int kSecondaries = 5;

// The core shapes, in the order of the shape buttons.
enum Shape : int { kRing = 0, kPL = 1, kShL = 2, kSh = 3, kG = 4 };

// The width of the window diagram in pixels (the strip spans the 600 dialog units of the
// window at the standard 1.5 pixels per unit). The shares of the diagram are on this scale.
constexpr int kDiagramWidth = 900;

// The texts of the window's fields and labels that the calculation reads or writes.
struct TransformerFields {
    // Inputs.
    int core = kShL;
    std::string lst = "25", hst = "32", lok = "25", hok = "40";
    std::string hkar = "27", hkar1 = "34", lkar = "38";
    std::string megsl = "0,1", megob = "0,3";
    int razmery = 0;
    std::string Bm = "1,5", F = "50", j = "3,5", U1nom = "220", U1max = "253";
    std::array<std::string, kSecondaries> U2{"20", "", "", "", ""};
    std::array<std::string, kSecondaries> I2{"5", "", "", "", ""};
    std::array<int, kSecondaries> centreTap{};
    std::string d11;
    std::array<std::string, kSecondaries> d2{};
    int useD = 0;

    // Results.
    std::string power, steelArea, overallPower, turnsPerVolt, efficiency, fill;
    std::string N1, wire1, I1, R1, drop1, length1, layers1;
    std::array<std::string, kSecondaries> N2{}, wire2{}, R2{}, length2{}, noLoad{}, loaded{}, layers2{};
    std::string comment;
    // Tool tips of the wire and length labels (empty for a winding not computed).
    std::string wire1Hint, length1Hint;
    std::array<std::string, kSecondaries> wire2Hint{}, length2Hint{};
};

// What one run leaves besides the texts.
struct TransformerRun {
    std::vector<std::string> messages;  // in the order they are shown
    // Window diagram: the share of the build space used up to and including the primary
    // (index 0) and secondaries 1 to 5, on the scale kDiagramWidth; 0 for a winding not laid out.
    std::array<int, 1 + kSecondaries> shares{};
    // Strand counts of the windings (for the comment file).
    std::array<double, 1 + kSecondaries> strands{1, 1, 1, 1, 1, 1};
    bool completed = false;  // false: refused or stopped (window overfull)
};

// The text the comment shows after a calculation stopped with the window overfull.
extern const char* const kOverfullComment;
extern const char* const kOverfullMessage;

// Runs the calculation. The texts are changed in place: parsed fields show points for
// commas, the bobbin sizes (when computed) and the desired diameters (the chosen standard
// wires) are written back. Every result label starts empty and shows only what this run
// computed; inputs that make a result undefined are refused with a message naming the field.
TransformerRun calculateTransformer(TransformerFields& f, const suite::WireTable& wires);

// The bobbin size written while a core dimension is typed (the field it goes to, its text).
// `field` is 0 for the first dimension (Ls or D), 1 for Hs or d, 2 for Lok or H, 3 for Hok.
// Each dimension text has its commas made points first. A dimension outside the plausible
// core sizes empties the bobbin field. Returns false when the typed dimension changes no
// bobbin size for this shape.
bool followBobbinSize(TransformerFields& f, int field);

}  // namespace ostrina
