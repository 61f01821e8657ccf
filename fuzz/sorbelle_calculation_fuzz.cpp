// Sorbelle's power-factor-corrector choke calculation on typed field texts, with the shipped
// wire table, powder materials and ring catalogue.
//
// Input (see FieldInput): first line "<diameter><material><core>", then Umin, Umax, F,
// ripple, J, U2min, U2nom, U2max, P2, diameter, rings, and the ring's OD, ID, H, Ae, le (the
// catalogue's texts of the chosen ring unless given: a user may add any ring).

#include "harness.h"
#include "sorbelle_calculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedPowder shipped;
    fuzz::FieldInput in(data, size);

    sorbelle::PfcFields f;
    in.choose(f.useDiameter, 2);
    const suite::PowderMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& ringName = shipped.ringNames[in.choice(shipped.ringNames.size())];
    in.texts({&f.Umin, &f.Umax, &f.F, &f.ripple, &f.J, &f.U2min, &f.U2nom, &f.U2max, &f.P2, &f.diameter,
              &f.ringCount});
    const suite::PowderRing ring = fuzz::typedRing(in, shipped.rings, ringName);

    const fuzz::TypedField typed[] = {{"ripple", f.ripple}, {"diameter", f.diameter}, {"ringCount", f.ringCount},
                                      {"U2max", f.U2max}};
    sorbelle::calculatePfcChoke(f, ring, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"Ae", &f.Ae},         {"An", &f.An},         {"Ve", &f.Ve},
                      {"Lreq", &f.Lreq},     {"L", &f.L},           {"L0", &f.L0},
                      {"wire", &f.wire},     {"Jmax", &f.Jmax},     {"length", &f.length},
                      {"R", &f.R},           {"AL", &f.AL},         {"mu", &f.mu},
                      {"Bpk", &f.Bpk},       {"Bac", &f.Bac},       {"coreLoss", &f.coreLoss},
                      {"fill", &f.fill},     {"copperLoss", &f.copperLoss}, {"totalLoss", &f.totalLoss},
                      {"rise", &f.rise},     {"currentLimit", &f.currentLimit}, {"Cin", &f.Cin},
                      {"Cout", &f.Cout},     {"I1", &f.I1},         {"I2", &f.I2},
                      {"Ip1", &f.Ip1},       {"Ip2", &f.Ip2},       {"dI1", &f.dI1},
                      {"dI2", &f.dI2},       {"Iw1", &f.Iw1},       {"Iw2", &f.Iw2},
                      {"Isw1", &f.Isw1},     {"Isw2", &f.Isw2},     {"D1", &f.D1},
                      {"D2", &f.D2},         {"capacitorRms", &f.capacitorRms}});
    fuzz::checkCounts({{"N", &f.N}, {"strands", &f.strands}});
    // The current limit is shown last: the calculation finished, so every result must show
    // a number.
    if (!f.currentLimit.empty())
        fuzz::checkFilled({{"Ae", &f.Ae},         {"An", &f.An},         {"Ve", &f.Ve},
                           {"Lreq", &f.Lreq},     {"L", &f.L},           {"L0", &f.L0},
                           {"N", &f.N},           {"wire", &f.wire},     {"strands", &f.strands},
                           {"Jmax", &f.Jmax},     {"length", &f.length}, {"R", &f.R},
                           {"AL", &f.AL},         {"mu", &f.mu},         {"Bpk", &f.Bpk},
                           {"Bac", &f.Bac},       {"coreLoss", &f.coreLoss}, {"fill", &f.fill},
                           {"copperLoss", &f.copperLoss}, {"totalLoss", &f.totalLoss}, {"rise", &f.rise},
                           {"Cin", &f.Cin},       {"Cout", &f.Cout},     {"I1", &f.I1},
                           {"I2", &f.I2},         {"Ip1", &f.Ip1},       {"Ip2", &f.Ip2},
                           {"dI1", &f.dI1},       {"dI2", &f.dI2},       {"Iw1", &f.Iw1},
                           {"Iw2", &f.Iw2},       {"Isw1", &f.Isw1},     {"Isw2", &f.Isw2},
                           {"D1", &f.D1},         {"D2", &f.D2},         {"capacitorRms", &f.capacitorRms}});
    return 0;
}
