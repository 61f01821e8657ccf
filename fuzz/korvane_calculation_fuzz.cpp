// Korvane's flyback calculation on typed field texts, with the shipped wire table, ferrite
// materials and core catalogue.
//
// Input (see FieldInput): first line "<ac><auto Ur><rds><diameters><AL mode><material><core>",
// then Umin, Unom, Umax, F, Ur, Usw, Rds, Usat, J, continuity, Uth, d1, gap or AL, the
// five secondaries' U, I, Ud, d, and the core's Ae, An, le, mu, k1, k2 (the catalogue's
// texts of the chosen core unless given: a user may add any core).

#include "harness.h"
#include "korvane_calculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedFerrite shipped;
    fuzz::FieldInput in(data, size);

    korvane::FlybackFields f;
    in.choose(f.ac, 2);
    in.choose(f.autoUr, 2);
    in.choose(f.rds, 2);
    in.choose(f.useDiameters, 2);
    in.choose(f.alMode, 2);
    const suite::FerriteMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& coreName = shipped.coreNames[in.choice(shipped.coreNames.size())];
    in.texts({&f.Umin, &f.Unom, &f.Umax, &f.F, &f.Ur, &f.Usw, &f.Rds, &f.Usat, &f.J, &f.continuity, &f.Uth, &f.d1,
              &f.gapOrAl});
    for (korvane::SecondaryInputs& s : f.secondaries) in.texts({&s.U, &s.I, &s.Ud, &s.d});
    const korvane::FerriteCore core = fuzz::typedGappedCore(in, shipped.cores, coreName);

    std::vector<fuzz::TypedField> typed{{"Ur", f.Ur}, {"Usat", f.Usat}, {"gapOrAl", f.gapOrAl}, {"d1", f.d1}};
    for (korvane::SecondaryInputs& s : f.secondaries) typed.emplace_back("secondary d", s.d);
    korvane::calculateFlyback(f, core, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"required", &f.required}, {"AL", &f.AL},       {"mue", &f.mue},
                      {"Bpk", &f.Bpk},           {"Blim", &f.Blim},   {"coreLoss", &f.coreLoss},
                      {"fill", &f.fill},         {"L", &f.L},         {"wire1", &f.wire1},
                      {"J1", &f.J1},             {"UrOut", &f.UrOut}, {"spike", &f.spike},
                      {"Ipk", &f.Ipk},           {"Rsense", &f.Rsense}, {"C", &f.C},
                      {"skinHint", &f.skinHint}, {"turnsHint", &f.turnsHint},
                      {"inductanceHint", &f.inductanceHint}, {"fluxHint", &f.fluxHint}});
    fuzz::checkCounts({{"N1", &f.N1}, {"strands1", &f.strands1}});
    fuzz::checkCount("strands of wire1", fuzz::after(f.wire1, " x "));
    fuzz::checkCount("minimal turns", fuzz::after(f.turnsHint, "обмотки "));
    for (int p = 0; p < 3; ++p)
        fuzz::checkShown({{"Iavg", &f.Iavg[p]}, {"D", &f.D[p]}, {"k", &f.k[p]}, {"current hint", &f.currentHints[p]}});
    for (const korvane::SecondaryResults& out : f.out) {
        fuzz::checkShown({{"secondary wire", &out.wire}, {"Uout", &out.Uout}, {"Urev", &out.Urev},
                          {"Ic", &out.Ic}, {"secondary J", &out.J}, {"secondary current hint", &out.currentHint}});
        fuzz::checkCounts({{"secondary turns", &out.turns}, {"secondary strands", &out.strands}});
        fuzz::checkCount("strands of a secondary wire", fuzz::after(out.wire, " x "));
    }

    // The primary's wire text is never empty and nothing refuses after it: the calculation
    // finished, so every result must show a number.
    if (!f.wire1.empty()) {
        fuzz::checkFilled({{"required", &f.required}, {"AL", &f.AL},     {"mue", &f.mue},   {"UrOut", &f.UrOut},
                           {"spike", &f.spike},       {"L", &f.L},       {"Ipk", &f.Ipk},   {"coreLoss", &f.coreLoss},
                           {"Blim", &f.Blim},         {"Bpk", &f.Bpk},   {"Rsense", &f.Rsense}, {"C", &f.C},
                           {"N1", &f.N1},             {"strands1", &f.strands1}, {"J1", &f.J1},  {"fill", &f.fill}});
        for (int p = 0; p < 3; ++p) fuzz::checkFilled({{"Iavg", &f.Iavg[p]}, {"D", &f.D[p]}, {"k", &f.k[p]}});
        for (const korvane::SecondaryResults& out : f.out)
            if (!out.currentHint.empty())
                fuzz::checkFilled({{"secondary turns", &out.turns}, {"secondary strands", &out.strands},
                                   {"Uout", &out.Uout}, {"Urev", &out.Urev}, {"Ic", &out.Ic}, {"secondary J", &out.J}});
    }
    return 0;
}
