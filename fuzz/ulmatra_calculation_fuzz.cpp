// Ulmatra's converter choke calculation on typed field texts, with the shipped wire table,
// powder materials and ring catalogue.
//
// Input (see FieldInput): first line "<topology><transistor><diameter><material><core>",
// then Umin, Umax, Uout, Iout, ripple, F, Dmax, Rds, Usat, Ud, J, Uth, diameter, rings, and
// the ring's OD, ID, H, Ae, le (the catalogue's texts of the chosen ring unless given: a
// user may add any ring).

#include "harness.h"
#include "ulmatra_calculation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedPowder shipped;
    fuzz::FieldInput in(data, size);

    ulmatra::ConverterFields f;
    in.choose(f.topology, 3);
    in.choose(f.rds, 2);
    in.choose(f.useDiameter, 2);
    const suite::PowderMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& ringName = shipped.ringNames[in.choice(shipped.ringNames.size())];
    in.texts({&f.Umin, &f.Umax, &f.Uout, &f.Iout, &f.ripple, &f.F, &f.Dmax, &f.Rds, &f.Usat, &f.Ud, &f.J, &f.Uth,
              &f.diameter, &f.ringCount});
    const suite::PowderRing ring = fuzz::typedRing(in, shipped.rings, ringName);

    const fuzz::TypedField typed[] = {{"ripple", f.ripple}, {"Usat", f.Usat}, {"diameter", f.diameter},
                                      {"ringCount", f.ringCount}, {"Dmax", f.Dmax}};
    ulmatra::calculateConverterChoke(f, ring, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"An", &f.An},         {"Ve", &f.Ve},           {"Lreq", &f.Lreq},
                      {"L", &f.L},           {"L0", &f.L0},           {"AL", &f.AL},
                      {"mu", &f.mu},         {"wire", &f.wire},       {"fill", &f.fill},
                      {"length", &f.length}, {"R", &f.R},             {"Jmax", &f.Jmax},
                      {"Bpk", &f.Bpk},       {"coreLoss", &f.coreLoss}, {"copperLoss", &f.copperLoss},
                      {"totalLoss", &f.totalLoss}, {"rise", &f.rise}, {"Rs", &f.Rs},
                      {"Icap", &f.Icap},     {"layersHint", &f.layersHint}, {"bacHint", &f.bacHint}});
    for (const std::array<std::string, 2>* pair : {&f.Iin, &f.Ipk, &f.Irms, &f.Itransistor, &f.ripplePercent, &f.D})
        fuzz::checkShown({{"at Umin", &(*pair)[ulmatra::kAtUmin]}, {"at Umax", &(*pair)[ulmatra::kAtUmax]}});
    fuzz::checkCounts({{"N", &f.N}, {"strands", &f.strands}});
    // The unit of the resistance is set among the last and never empty: the calculation
    // finished, so every result must show a number.
    if (!f.RUnit.empty()) {
        fuzz::checkFilled({{"An", &f.An},         {"Ve", &f.Ve},           {"Lreq", &f.Lreq},
                           {"L", &f.L},           {"L0", &f.L0},           {"AL", &f.AL},
                           {"mu", &f.mu},         {"N", &f.N},             {"strands", &f.strands},
                           {"wire", &f.wire},     {"fill", &f.fill},       {"length", &f.length},
                           {"R", &f.R},           {"Jmax", &f.Jmax},       {"Bpk", &f.Bpk},
                           {"coreLoss", &f.coreLoss}, {"copperLoss", &f.copperLoss},
                           {"totalLoss", &f.totalLoss}, {"rise", &f.rise}, {"Rs", &f.Rs},
                           {"Icap", &f.Icap},     {"layers", &f.layersHint}, {"Bac", &f.bacHint}});
        for (const std::array<std::string, 2>* pair :
             {&f.Iin, &f.Ipk, &f.Irms, &f.Itransistor, &f.ripplePercent, &f.D})
            fuzz::checkFilled({{"at Umin", &(*pair)[ulmatra::kAtUmin]}, {"at Umax", &(*pair)[ulmatra::kAtUmax]}});
        if (f.rds == 1) fuzz::checkFilled({{"Usat", &f.Usat}});
    }
    return 0;
}
