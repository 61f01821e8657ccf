// Dervola's group-stabilisation choke calculation on typed field texts, with the shipped wire
// table, powder materials and ring catalogue.
//
// Input (see FieldInput): first line "<diameters><bipolar 1><bipolar 2><bipolar 3><bipolar 4>
// <material><core>", then U, I, Imin, Ud, diameter of outputs 1 to 4, Uimp, F, J, rings, and
// the ring's OD, ID, H, Ae, le (the catalogue's texts of the chosen ring unless given: a user
// may add any ring).

#include "core/numbers.h"
#include "dervola_calculation.h"
#include "harness.h"

using fuzz::number;

namespace {
// "12" or, on a bipolar output, "12x2": the count without the pair mark.
std::string turnsCount(const std::string& text) {
    return text.ends_with("x2") ? text.substr(0, text.size() - 2) : text;
}

constexpr const char* kOutputName[dervola::kOutputs] = {"output 1", "output 2", "output 3", "output 4"};
constexpr const char* kDiameterName[dervola::kOutputs] = {"diameter 1", "diameter 2", "diameter 3", "diameter 4"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedPowder shipped;
    fuzz::FieldInput in(data, size);

    dervola::GroupChokeFields f;
    in.choose(f.useDiameters, 2);
    for (dervola::OutputFields& out : f.out) in.choose(out.bipolar, 2);
    const suite::PowderMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& ringName = shipped.ringNames[in.choice(shipped.ringNames.size())];
    for (dervola::OutputFields& out : f.out) in.texts({&out.U, &out.I, &out.Imin, &out.Ud, &out.diameter});
    in.texts({&f.Uimp, &f.F, &f.J, &f.ringCount});
    const suite::PowderRing ring = fuzz::typedRing(in, shipped.rings, ringName);

    std::vector<fuzz::TypedField> typed{{"ringCount", f.ringCount}, {"Uimp", f.Uimp}, {"F", f.F}, {"J", f.J}};
    for (int k = 0; k < dervola::kOutputs; ++k) {
        typed.emplace_back(kDiameterName[k], f.out[k].diameter);
        typed.emplace_back(kOutputName[k], f.out[k].U);
    }
    dervola::calculateGroupChoke(f, ring, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    fuzz::checkShown({{"Ae", &f.Ae},     {"An", &f.An},         {"Ve", &f.Ve},
                      {"Lr", &f.Lr},     {"L0", &f.L0},         {"AL", &f.AL},
                      {"mu", &f.mu},     {"fill", &f.fill},     {"Bpk", &f.Bpk},
                      {"Ipk", &f.Ipk},   {"ripple", &f.ripple}, {"coreLoss", &f.coreLoss},
                      {"copperLoss", &f.copperLoss}, {"totalLoss", &f.totalLoss}, {"rise", &f.rise}});
    for (int k = 0; k < dervola::kOutputs; ++k) {
        const dervola::OutputResults& res = f.res[k];
        fuzz::checkShown(kOutputName[k], res.wire);
        fuzz::checkCount("strands", res.strands);
        fuzz::checkCount("turns", turnsCount(res.turns));
        fuzz::require(res.turns.empty() || res.turns.ends_with("x2") == (f.out[k].bipolar != 0),
                      "the pair mark does not follow the bipolar box", res.turns);
    }
    // The window fill is shown once every present output has its winding: everything
    // before it must show a number.
    if (!f.fill.empty()) {
        fuzz::checkFilled({{"Ae", &f.Ae},   {"An", &f.An},   {"Ve", &f.Ve},         {"Lr", &f.Lr},
                           {"L0", &f.L0},   {"AL", &f.AL},   {"mu", &f.mu},         {"Ipk", &f.Ipk},
                           {"ripple", &f.ripple},            {"Bpk", &f.Bpk},       {"coreLoss", &f.coreLoss}});
        for (int k = 0; k < dervola::kOutputs; ++k) {
            if (k > 0 && number(f.out[k].U) == 0) continue;  // an output left out
            fuzz::checkFilled({{"turns", &f.res[k].turns}, {"wire", &f.res[k].wire}, {"strands", &f.res[k].strands}});
        }
    }
    if (!f.rise.empty())
        fuzz::checkFilled({{"copperLoss", &f.copperLoss}, {"totalLoss", &f.totalLoss}, {"rise", &f.rise}});
    return 0;
}
