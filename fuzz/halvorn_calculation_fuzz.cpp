// Halvorn's choke calculation on typed field texts, with the shipped wire table, powder
// materials and ring catalogue.
//
// Input (see FieldInput): first line "<use><min current><diameter><material><core>", then
// L, Uon, Uoff, Irated, Imin, F, J, diameter, rings, and the ring's OD, ID, H, Ae, le
// (the catalogue's texts of the chosen ring unless given: a user may add any ring).

#include "halvorn_calculation.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedPowder shipped;
    fuzz::FieldInput in(data, size);

    halvorn::ChokeFields f;
    in.choose(f.use, 2);
    in.choose(f.useMinCurrent, 2);
    in.choose(f.useDiameter, 2);
    const suite::PowderMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& ringName = shipped.ringNames[in.choice(shipped.ringNames.size())];
    in.texts({&f.L, &f.Uon, &f.Uoff, &f.Irated, &f.Imin, &f.F, &f.J, &f.diameter, &f.ringCount});
    const suite::PowderRing ring = fuzz::typedRing(in, shipped.rings, ringName);

    const fuzz::TypedField typed[] = {{"Imin", f.Imin}, {"Irated", f.Irated}, {"ringCount", f.ringCount},
                                      {"diameter", f.diameter}};
    halvorn::calculateChoke(f, ring, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"Ae", &f.Ae},         {"An", &f.An},
                      {"Ve", &f.Ve},         {"Lr", &f.Lr},
                      {"L0", &f.L0},         {"Ldesign", &f.Ldesign},
                      {"AL", &f.AL},         {"mu", &f.mu},
                      {"Bpk", &f.Bpk},       {"Bac", &f.Bac},
                      {"wire", &f.wire},     {"fill", &f.fill},
                      {"Jmax", &f.Jmax},     {"length", &f.length},
                      {"R", &f.R},           {"coreLoss", &f.coreLoss},
                      {"copperLoss", &f.copperLoss}, {"totalLoss", &f.totalLoss},
                      {"rise", &f.rise},     {"Ipk", &f.Ipk},
                      {"ripple", &f.ripple}});
    fuzz::checkCounts({{"N", &f.N}, {"strands", &f.strands}, {"layers", &f.layers}});
    // "Число витков по слоям:\n1. 36\n2. 4": the turns of every layer.
    for (std::size_t at = f.layersHint.find('\n'); at != std::string::npos;) {
        const std::size_t next = f.layersHint.find('\n', at + 1);
        const std::string line = f.layersHint.substr(at + 1, next == std::string::npos ? next : next - at - 1);
        fuzz::checkCount("turns of a layer", fuzz::after(line, ". "));
        at = next;
    }
    // The unit of the resistance is set last and never empty: the calculation finished, so
    // every result must show a number.
    if (!f.RUnit.empty())
        fuzz::checkFilled({{"Ae", &f.Ae},       {"Lr", &f.Lr},         {"L0", &f.L0},
                           {"AL", &f.AL},       {"mu", &f.mu},         {"Bpk", &f.Bpk},
                           {"Bac", &f.Bac},     {"N", &f.N},           {"wire", &f.wire},
                           {"strands", &f.strands}, {"layers", &f.layers}, {"fill", &f.fill},
                           {"Jmax", &f.Jmax},   {"length", &f.length}, {"R", &f.R},
                           {"coreLoss", &f.coreLoss}, {"copperLoss", &f.copperLoss},
                           {"totalLoss", &f.totalLoss}, {"rise", &f.rise}, {"Ipk", &f.Ipk},
                           {"ripple", &f.ripple}, {"Imin", &f.Imin}});
    return 0;
}
