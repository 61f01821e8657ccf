// Ostrina's transformer calculation on typed field texts, with the shipped wire table.
//
// Input (see FieldInput): first line "<shape><bobbin sizes typed><desired diameters><centre
// tap 1..5>", then lst, hst, lok, hok, hkar, hkar1, lkar, megsl, megob, Bm, F, j, U1nom,
// U1max, U2_1, I2_1 ... U2_5, I2_5, d11, d21 ... d25.

#include "harness.h"
#include "ostrina_calculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Loaded once per process, so each run only parses its own input.
    static const suite::WireTable wires = fuzz::shippedWires();
    fuzz::FieldInput in(data, size);

    ostrina::TransformerFields f;
    // The choices take the first line's characters in this order, so a reproducer's first line
    // reads shape, bobbin sizes typed, desired diameters, then one 0 or 1 per centre tap.
    in.choose(f.core, 5);
    in.choose(f.razmery, 2);
    in.choose(f.useD, 2);
    for (int& tap : f.centreTap) in.choose(tap, 2);
    // The field lines follow in the same order; a short input changes only the first fields and
    // leaves the rest at the texts `f` starts with.
    in.texts({&f.lst, &f.hst, &f.lok, &f.hok, &f.hkar, &f.hkar1, &f.lkar, &f.megsl, &f.megob, &f.Bm, &f.F, &f.j,
              &f.U1nom, &f.U1max});
    for (int k = 0; k < ostrina::kSecondaries; ++k) in.texts({&f.U2[k], &f.I2[k]});
    in.text(f.d11);
    for (std::string& d : f.d2) in.text(d);

    // Built before the calculation: each one copies the typed text then, and keeps a reference to
    // the field to compare with what the calculation leaves there.
    const fuzz::TypedField typed[] = {{"hkar", f.hkar}, {"hkar1", f.hkar1}, {"lkar", f.lkar}, {"d11", f.d11},
                                      {"d21", f.d2[0]}, {"d22", f.d2[1]}, {"d23", f.d2[2]}, {"d24", f.d2[3]},
                                      {"d25", f.d2[4]}};
    const ostrina::TransformerRun run = ostrina::calculateTransformer(f, wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"power", &f.power}, {"steelArea", &f.steelArea}, {"overallPower", &f.overallPower},
                      {"turnsPerVolt", &f.turnsPerVolt}, {"efficiency", &f.efficiency}, {"fill", &f.fill},
                      {"wire1", &f.wire1}, {"I1", &f.I1}, {"R1", &f.R1}, {"drop1", &f.drop1},
                      {"length1", &f.length1}, {"layers1", &f.layers1}, {"comment", &f.comment},
                      {"wire1Hint", &f.wire1Hint}, {"length1Hint", &f.length1Hint}});
    // Turn counts are checked as counts (empty or an unsigned number), not as general shown texts.
    fuzz::checkCount("N1", f.N1);
    for (int k = 0; k < ostrina::kSecondaries; ++k) {
        fuzz::checkCount("N2", f.N2[k]);
        fuzz::checkShown({{"wire2", &f.wire2[k]}, {"R2", &f.R2[k]}, {"length2", &f.length2[k]},
                          {"noLoad", &f.noLoad[k]}, {"loaded", &f.loaded[k]}, {"layers2", &f.layers2[k]},
                          {"wire2Hint", &f.wire2Hint[k]}, {"length2Hint", &f.length2Hint[k]}});
    }
    // Every share of the diagram strip lies in 0 .. kDiagramWidth, whatever the fields held.
    for (int share : run.shares)
        fuzz::require(share >= 0 && share <= ostrina::kDiagramWidth, "diagram share outside the strip",
                      std::to_string(share));
    // A finished calculation shows every total and the primary's results.
    if (run.completed)
        fuzz::checkFilled({{"power", &f.power}, {"steelArea", &f.steelArea}, {"overallPower", &f.overallPower},
                           {"turnsPerVolt", &f.turnsPerVolt}, {"efficiency", &f.efficiency}, {"fill", &f.fill},
                           {"N1", &f.N1}, {"wire1", &f.wire1}, {"I1", &f.I1}, {"R1", &f.R1}, {"drop1", &f.drop1},
                           {"length1", &f.length1}, {"layers1", &f.layers1}});
    // Returning 0 keeps the input in the corpus only for its coverage; a broken check has already
    // aborted in `fail`.
    return 0;
}
