// Quendra's inverse calculation on typed field texts, with the shipped wire table, ferrite
// materials and core catalogue.
//
// Input (see FieldInput): first line "<ac><rds><AL mode><material><core>", then Umin, Unom,
// Umax, F, Usw, Rds, Usat, Uth, N1, d1, s1, gap or AL, the three secondaries' U, I, Ud, N,
// d, s, and the core's Ae, An, le, mu, k1, k2 (the catalogue's texts of the chosen core
// unless given: a user may add any core).

#include "harness.h"
#include "quendra_calculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedFerrite shipped;
    fuzz::FieldInput in(data, size);

    quendra::ZcsFields f;
    in.choose(f.ac, 2);
    in.choose(f.rds, 2);
    in.choose(f.alMode, 2);
    const suite::FerriteMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& coreName = shipped.coreNames[in.choice(shipped.coreNames.size())];
    in.texts({&f.Umin, &f.Unom, &f.Umax, &f.F, &f.Usw, &f.Rds, &f.Usat, &f.Uth, &f.N1, &f.d1, &f.s1, &f.gapOrAl});
    for (quendra::SecondaryInputs& s : f.secondaries) in.texts({&s.U, &s.I, &s.Ud, &s.N, &s.d, &s.s});
    const quendra::FerriteCore core = fuzz::typedGappedCore(in, shipped.cores, coreName);

    std::vector<fuzz::TypedField> typed{{"d1", f.d1}};
    for (quendra::SecondaryInputs& s : f.secondaries) typed.emplace_back("secondary d", s.d);
    quendra::calculateZcs(f, core, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"AL", &f.AL},         {"mue", &f.mue},       {"Bpk", &f.Bpk},     {"Blim", &f.Blim},
                      {"coreLoss", &f.coreLoss}, {"fill", &f.fill}, {"L", &f.L},         {"J1", &f.J1},
                      {"UrOut", &f.UrOut},   {"spike", &f.spike},   {"Ipk", &f.Ipk},     {"Rsense", &f.Rsense},
                      {"fluxHint", &f.fluxHint}});
    fuzz::checkCount("AL", f.AL);
    for (int p = 0; p < 3; ++p)
        fuzz::checkShown({{"Iavg", &f.Iavg[p]}, {"f", &f.f[p]}, {"D", &f.D[p]}, {"current hint", &f.currentHints[p]}});
    for (const quendra::SecondaryResults& out : f.out)
        fuzz::checkShown({{"Uout", &out.Uout}, {"Urev", &out.Urev}, {"Ic", &out.Ic}, {"secondary J", &out.J},
                          {"secondary current hint", &out.currentHint}});

    // The window fill is the last result: a run that shows it finished, so every result
    // before it must show a number.
    if (!f.fill.empty()) {
        fuzz::checkFilled({{"AL", &f.AL},     {"mue", &f.mue},   {"UrOut", &f.UrOut}, {"spike", &f.spike},
                           {"L", &f.L},       {"Ipk", &f.Ipk},   {"coreLoss", &f.coreLoss}, {"Blim", &f.Blim},
                           {"Bpk", &f.Bpk},   {"Rsense", &f.Rsense}, {"J1", &f.J1}});
        for (int p = 0; p < 3; ++p) fuzz::checkFilled({{"Iavg", &f.Iavg[p]}, {"f", &f.f[p]}, {"D", &f.D[p]}});
        fuzz::checkFilled({{"Uout", &f.out[0].Uout}, {"Ic", &f.out[0].Ic}, {"secondary J", &f.out[0].J}});
    }
    return 0;
}
