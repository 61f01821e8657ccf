#pragma once
// The table of standard round copper wires (Wire.txt of the data folder).

#include <string>
#include <vector>

#include "core/data_file_check.h"

namespace suite {

struct WireTable {
    static constexpr int kMaxWires = 101;

    std::vector<double> d;    // bare diameter, mm, ascending
    std::vector<double> diz;  // diameter over the insulation, mm
    std::vector<double> S;    // copper cross-section, mm²
    std::vector<double> m;    // mass of one metre, g/m (0 where the file has none)

    int last() const { return static_cast<int>(d.size()) - 1; }
    bool empty() const { return d.empty(); }

    // Builds the table from the text of Wire.txt: d1, diz1, d2, diz2, ... up to the first
    // wire that lacks either value, at most kMaxWires wires.
    static WireTable fromText(const std::string& text);
    // The same, with each wire's values held to their plausible ranges: a wire with a value
    // outside them is left out of the table, and `check` tells which.
    static WireTable fromText(const std::string& text, DataFileCheck& check);

    // The standard diameter for a wanted one: the first table diameter not smaller than
    // it (the largest one for anything above it).
    struct Standard {
        int index = 0;
        double diameter = 0;
    };
    Standard standardDiameter(double wanted) const;
};

// "Указанный желаемый диаметр <given> мм заменен на ближайший стандартный диаметр <standard> мм"
std::string diameterReplacedMessage(const std::string& givenText, const std::string& standardText);

// A desired-diameter field made a table diameter: a value above the largest wire becomes
// the largest one, the text is tidied (trailing zeros and point removed), and a value
// that is no table diameter becomes the next larger one, with the message to show.
struct StandardisedDiameter {
    int index = 0;        // the wire of the table
    std::string message;  // empty when the field already held a table diameter
};
StandardisedDiameter standardiseDiameterField(std::string& field, const WireTable& wires);

}  // namespace suite
