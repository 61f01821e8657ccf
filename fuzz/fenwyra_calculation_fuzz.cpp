// Fenwyra's PFC choke calculation on typed field texts, with the shipped wire table,
// ferrite materials and core catalogue.
//
// Input (see FieldInput): first line "<diameter><AL mode><material><core>", then Umin,
// Umax, F, ripple, J, U2min, U2nom, U2max, P2, diameter, gap or AL, and the core's Ae, An,
// le, mu, k1, k2 (the catalogue's texts of the chosen core unless given: a user may add
// any core).

#include "fenwyra_calculation.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedFerrite shipped;
    fuzz::FieldInput in(data, size);

    fenwyra::PfcFields f;
    in.choose(f.useDiameter, 2);
    in.choose(f.alMode, 2);
    const suite::FerriteMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& coreName = shipped.coreNames[in.choice(shipped.coreNames.size())];
    in.texts({&f.Umin, &f.Umax, &f.F, &f.ripple, &f.J, &f.U2min, &f.U2nom, &f.U2max, &f.P2, &f.diameter,
              &f.gapOrAl});
    const suite::GappedFerriteCore core = fuzz::typedGappedCore(in, shipped.cores, coreName);

    const fuzz::TypedField typed[] = {{"ripple", f.ripple}, {"diameter", f.diameter}, {"gapOrAl", f.gapOrAl},
                                      {"U2max", f.U2max}};
    fenwyra::calculatePfcChoke(f, core, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    const std::initializer_list<fuzz::Named> shown = {
        {"required", &f.required}, {"Bpk", &f.Bpk},   {"Blim", &f.Blim},  {"coreLoss", &f.coreLoss},
        {"fill", &f.fill},         {"Lreq", &f.Lreq}, {"L", &f.L},        {"wire", &f.wire},
        {"Jmax", &f.Jmax},         {"Cin", &f.Cin},   {"Cout", &f.Cout},  {"I1", &f.I1},
        {"I2", &f.I2},             {"Ip1", &f.Ip1},   {"Ip2", &f.Ip2},    {"dI1", &f.dI1},
        {"dI2", &f.dI2},           {"D1", &f.D1},     {"D2", &f.D2},      {"capacitorRms", &f.capacitorRms},
        {"report", &f.report},     {"fluxHint", &f.fluxHint}};
    fuzz::checkShown(shown);
    fuzz::checkCounts({{"N", &f.N}, {"strands", &f.strands}});
    // The report is written last: the calculation finished, so every result shows a number.
    if (!f.report.empty()) {
        fuzz::checkShown({{"alText", &f.alText}, {"mueText", &f.mueText}});
        fuzz::checkFilled(shown);
        fuzz::checkFilled({{"N", &f.N}, {"strands", &f.strands}, {"alText", &f.alText}});
    }
    return 0;
}
