// Brisolt's flyback calculation on a stack of powder rings, on typed field texts, with the
// shipped wire table, powder materials and ring catalogue.
//
// Input (see FieldInput): first line "<supply><switch><auto><diameters><material><core>",
// then Umin, Unom, Umax, F, Ur, Usw, Rds, Usat, J, continuity, Uth, d1, rings, the four
// texts (U, I, Ud, d) of each of the five secondaries, and the ring's OD, ID, H, Ae, le (the
// catalogue's texts of the chosen ring unless given: a user may add any ring).

#include <string>

#include "brisolt_calculation.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedPowder shipped;
    fuzz::FieldInput in(data, size);

    brisolt::FlybackFields f;
    in.choose(f.ac, 2);
    in.choose(f.rds, 2);
    in.choose(f.autoUr, 2);
    in.choose(f.useDiameters, 2);
    const suite::PowderMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& ringName = shipped.ringNames[in.choice(shipped.ringNames.size())];
    in.texts({&f.Umin, &f.Unom, &f.Umax, &f.F, &f.Ur, &f.Usw, &f.Rds, &f.Usat, &f.J, &f.continuity, &f.Uth, &f.d1,
              &f.ringCount});
    for (brisolt::SecondaryInputs& s : f.secondaries) in.texts({&s.U, &s.I, &s.Ud, &s.d});
    const suite::PowderRing ring = fuzz::typedRing(in, shipped.rings, ringName);

    const fuzz::TypedField typed[] = {{"Ur", f.Ur},         {"Usat", f.Usat},         {"d1", f.d1},
                                      {"d2[1]", f.secondaries[0].d}, {"d2[2]", f.secondaries[1].d},
                                      {"d2[3]", f.secondaries[2].d}, {"d2[4]", f.secondaries[3].d},
                                      {"d2[5]", f.secondaries[4].d}};
    brisolt::calculateFlyback(f, ring, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"Ae", &f.Ae},       {"An", &f.An},         {"Ve", &f.Ve},       {"AL", &f.AL},
                      {"mue", &f.mue},     {"Bpk", &f.Bpk},       {"coreLoss", &f.coreLoss}, {"fill", &f.fill},
                      {"L", &f.L},         {"wire1", &f.wire1},   {"J1", &f.J1},       {"UrOut", &f.UrOut},
                      {"spike", &f.spike}, {"Ipk", &f.Ipk},       {"Rsense", &f.Rsense}, {"C", &f.C},
                      {"skinHint", &f.skinHint}, {"inductanceHint", &f.inductanceHint},
                      {"fluxHint", &f.fluxHint}});
    fuzz::checkCounts({{"N1", &f.N1}});
    for (int p = 0; p < 3; ++p)
        fuzz::checkShown({{"Iavg", &f.Iavg[p]}, {"D", &f.D[p]}, {"k", &f.k[p]}, {"currentHint", &f.currentHints[p]}});
    for (const brisolt::SecondaryResults& out : f.out) {
        fuzz::checkCounts({{"N2", &out.turns}});
        fuzz::checkCount("strands2", fuzz::after(out.wire, " x "));
        fuzz::checkShown({{"wire2", &out.wire}, {"Uout", &out.Uout}, {"Urev", &out.Urev}, {"Ic", &out.Ic},
                          {"J2", &out.J}, {"currentHint2", &out.currentHint}});
    }
    fuzz::checkCount("strands1", fuzz::after(f.wire1, " x "));
    // The fill is shown last: the calculation finished, so every result must show a number.
    if (!f.fill.empty())
        fuzz::checkFilled({{"Ae", &f.Ae}, {"An", &f.An}, {"Ve", &f.Ve}, {"AL", &f.AL}, {"mue", &f.mue},
                           {"Bpk", &f.Bpk}, {"coreLoss", &f.coreLoss}, {"L", &f.L}, {"N1", &f.N1},
                           {"wire1", &f.wire1}, {"J1", &f.J1}, {"UrOut", &f.UrOut}, {"spike", &f.spike},
                           {"Ipk", &f.Ipk}, {"Rsense", &f.Rsense}, {"C", &f.C}, {"turns1", &f.out[0].turns},
                           {"wire21", &f.out[0].wire}, {"J21", &f.out[0].J}});
    return 0;
}
