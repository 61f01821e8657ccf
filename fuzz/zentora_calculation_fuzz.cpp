// Zentora's two calculations on typed field texts, with the shipped wire table, ferrite
// materials and ring catalogue (MalvikCores.txt).
//
// Input (see FieldInput): first line "<optimisation start><scheme><controller><switch kind>
// <mains><stabilisation><feedback lock><winding order><rectifier 1><rectifier 2><rectifier 3>
// <material><ring>", then F, D, dead time, Rds, Usat, ko, j, Ta, stack, Umin, Unom, Umax,
// Tmax, N1, d1, n1, each output's U, I, Imin, Ud, d, n, and the ring's OD, ID, OH, Ae, le
// (the catalogue's texts of the chosen ring unless given).

#include "core/numbers.h"
#include "core/text_file.h"
#include "harness.h"
#include "zentora_calculation.h"

using fuzz::number;

namespace {
// Holds the shipped wire table, the ferrite materials and the ring catalogue. Here the catalogue
// is read from MalvikCores.txt rather than from the shared ferrite core file.
struct Shipped {
    suite::WireTable wires = fuzz::shippedWires();
    std::vector<suite::FerriteMaterial> materials = fuzz::shippedFerriteMaterials();
    suite::CoreCatalogue rings;
    std::vector<std::string> ringNames;
    // The names are taken only after setText, so they list the rings of the text just loaded.
    Shipped() {
        rings.setText(suite::readUtf16File(fuzz::dataFolder() + "MalvikCores.txt").text);
        ringNames = rings.names();
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Being a function-local static, the shipped data is read on the first input and then shared
    // by every later run.
    static const Shipped shipped;
    // The ring choice below indexes ringNames, so an empty catalogue would leave no ring to pick;
    // the run stops before any input is read.
    fuzz::require(!shipped.ringNames.empty(), "the shipped MalvikCores.txt holds rings");
    fuzz::FieldInput in(data, size);

    zentora::PulseFields f;
    // The order of these choose and choice calls must match the first-line layout given in the
    // file's header. A choice of 1 runs the optimisation start; any other value runs the automatic
    // calculation.
    const bool optimisation = in.choice(2) == 1;
    in.choose(f.scheme, 3);
    in.choose(f.controller, 2);
    in.choose(f.switchKind, 2);
    in.choose(f.mains, 2);
    in.choose(f.stab, 2);
    in.choose(f.lock, 2);
    in.choose(f.order, 2);
    for (zentora::OutputFields& o : f.out) in.choose(o.rectifier, 3);
    const suite::FerriteMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& ringName = shipped.ringNames[in.choice(shipped.ringNames.size())];
    in.texts({&f.F, &f.D, &f.deadTime, &f.Rds, &f.Usat, &f.ko, &f.j, &f.Ta, &f.stack, &f.Umin, &f.Unom, &f.Umax,
              &f.Tmax, &f.N1, &f.d1, &f.n1});
    for (zentora::OutputFields& o : f.out) in.texts({&o.U, &o.I, &o.Imin, &o.Ud, &o.d, &o.n});
    // Each ring value starts as the catalogue's text for the chosen ring. The texts call below may
    // replace it with typed text, as a user editing the ring's fields would.
    std::string od = shipped.rings.value(ringName, "OD"), id = shipped.rings.value(ringName, "ID"),
                oh = shipped.rings.value(ringName, "OH"), ae = shipped.rings.value(ringName, "Ae"),
                le = shipped.rings.value(ringName, "le");
    in.texts({&od, &id, &oh, &ae, &le});
    const zentora::RingCore ring{ringName, number(od), number(id), number(oh), number(ae), number(le)};

    // These fields are recorded before the calculation runs, so checkAfter can later test each one
    // against the text that was typed into it.
    std::vector<fuzz::TypedField> typed{{"D", f.D},   {"dead time", f.deadTime}, {"Usat", f.Usat}, {"Tmax", f.Tmax},
                                        {"N1", f.N1}, {"d1", f.d1},             {"n1", f.n1}};
    for (zentora::OutputFields& o : f.out) {
        typed.emplace_back("Imin", o.Imin);
        typed.emplace_back("secondary d", o.d);
        typed.emplace_back("secondary n", o.n);
    }
    // Both entry points fill the same fields and return the same outcome, so every check below
    // applies to either path.
    const zentora::PulseOutcome out = optimisation ? zentora::optimisationStart(f, ring, material, shipped.wires)
                                                   : zentora::automaticCalculation(f, ring, material, shipped.wires);
    // A run that does not complete must leave at least one message explaining why it stopped.
    fuzz::require(out.completed || !out.messages.empty(), "a run that stops says why");

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    // Whether or not the run completed, every result text must pass checkShown. Strand counts are
    // checked separately as counts.
    fuzz::checkShown({{"core", &f.core},         {"dmax", &f.dmax},       {"L1", &f.L1},       {"B", &f.B},
                      {"coreLoss", &f.coreLoss}, {"Pout", &f.Pout},       {"Imag", &f.Imag},   {"Ipk", &f.Ipk},
                      {"Iin", &f.Iin},           {"wire1", &f.wire1},     {"skin1", &f.skin1}, {"J1", &f.J1},
                      {"fill", &f.fill},         {"Ptr", &f.Ptr},         {"Pd", &f.Pd},       {"Pall", &f.Pall},
                      {"efficiency", &f.efficiency}, {"Pg", &f.Pg},       {"length1", &f.length1},
                      {"resistance1", &f.resistance1}, {"loss1", &f.loss1}, {"Pcu", &f.Pcu}, {"Ptot", &f.Ptot},
                      {"rise", &f.rise},         {"T", &f.T},             {"coreHint", &f.coreHint},
                      {"dutyHint", &f.dutyHint}, {"layers1", &f.layers1}});
    fuzz::checkCounts({{"strands1", &f.strands1}});
    for (const zentora::OutputFields& o : f.out) {
        fuzz::checkShown({{"turns", &o.turns},   {"Umin", &o.Umin},     {"Unom", &o.Unom},   {"Umax", &o.Umax},
                          {"ampMin", &o.ampMin}, {"ampNom", &o.ampNom}, {"ampMax", &o.ampMax}, {"skin", &o.skin},
                          {"J", &o.J},           {"L", &o.L},           {"layers", &o.layers}, {"length", &o.length},
                          {"resistance", &o.resistance}, {"loss", &o.loss}, {"wire", &o.wire}});
        fuzz::checkCounts({{"strands", &o.strands}});
    }
    // Only a completed run guarantees that these six results hold numbers; a run that stopped may
    // leave them empty.
    if (out.completed)
        fuzz::checkFilled({{"T", &f.T}, {"Ptot", &f.Ptot}, {"fill", &f.fill}, {"B", &f.B}, {"L1", &f.L1},
                           {"efficiency", &f.efficiency}});
    return 0;
}
