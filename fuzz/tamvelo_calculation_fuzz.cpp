// Tamvelo's push-pull calculation on typed field texts, with the shipped wire table, ferrite
// materials and core catalogue.
//
// Input (see FieldInput): first line "<scheme><mains><controller><stab><cooler><diameters>
// <rectifier 1..4><material><core>", then Umin, Unom, Umax, F, the four outputs' U, P, d,
// the primary's d, and the core's Ae, An, le, mu as the core chooser hands them over (a
// ring's An is then its window, its mu the material's; any may be typed: a user may add
// any core).

#include <numbers>

#include "core/numbers.h"
#include "harness.h"
#include "magnetics/ferrite_cores.h"
#include "tamvelo_calculation.h"

using fuzz::number;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ShippedFerrite shipped;
    fuzz::FieldInput in(data, size);

    tamvelo::PushPullFields f;
    in.choose(f.scheme, 3);
    in.choose(f.mains, 2);
    in.choose(f.controller, 2);
    in.choose(f.stab, 2);
    in.choose(f.cooler, 2);
    in.choose(f.useDiameters, 2);
    for (tamvelo::OutputInputs& o : f.outputs) in.choose(o.rectifier, 3);
    const suite::FerriteMaterial& material = shipped.materials[in.choice(shipped.materials.size())];
    const std::string& coreName = shipped.coreNames[in.choice(shipped.coreNames.size())];
    in.texts({&f.Umin, &f.Unom, &f.Umax, &f.F});
    for (tamvelo::OutputInputs& o : f.outputs) in.texts({&o.U, &o.P, &o.d});
    in.text(f.d1);

    const bool ring = suite::chooserShapeOfCoreName(coreName) == suite::CoreShape::Ring;
    std::string ae = shipped.cores.value(coreName, "Ae"), an = shipped.cores.value(coreName, "An"),
                le = shipped.cores.value(coreName, "le"), mu = shipped.cores.value(coreName, "mu");
    if (ring) {
        const double d = number(an);
        an = suite::formatFixed(std::numbers::pi * d * d / 4, 2);
        mu = suite::formatFixed(material.mu, 0);
    }
    in.texts({&ae, &an, &le, &mu});
    tamvelo::PushPullCore core{number(ae), number(an), number(le), number(mu), 0, ring ? 4 : 0};
    core.Ve = core.le * core.Ae / 1000;

    std::vector<fuzz::TypedField> typed{{"d1", f.d1}};
    for (tamvelo::OutputInputs& o : f.outputs) typed.emplace_back("output d", o.d);
    const std::vector<std::string> messages = tamvelo::calculatePushPull(f, core, material, shipped.wires);

    for (const fuzz::TypedField& field : typed) field.checkAfter();
    // The standard-diameter message quotes the field as it was typed; every other message
    // shows numbers of the calculation.
    for (const std::string& m : messages)
        if (m.rfind("Указанный желаемый диаметр ", 0) != 0) fuzz::checkShown("message", m);
    fuzz::checkShown({{"maxDiameter", &f.maxDiameter}, {"L1", &f.L1},       {"B", &f.B},
                      {"coreLoss", &f.coreLoss},       {"Pout", &f.Pout},   {"Imag", &f.Imag},
                      {"Ipk", &f.Ipk},                 {"Iin", &f.Iin},     {"wire1", &f.wire1},
                      {"fill", &f.fill},               {"overall", &f.overall}, {"coreHint", &f.coreHint},
                      {"minHint", &f.minHint},         {"nomHint", &f.nomHint}, {"maxHint", &f.maxHint}});
    fuzz::checkCount("N1", f.N1.substr(0, f.N1.find('+')));
    fuzz::checkCount("strands of wire1", fuzz::after(f.wire1, "x"));
    for (const tamvelo::OutputResults& out : f.out) {
        fuzz::checkShown({{"Umin", &out.Umin}, {"Unom", &out.Unom}, {"Umax", &out.Umax}, {"L", &out.L},
                          {"wire", &out.wire}});
        fuzz::checkCount("turns", out.turns.substr(0, out.turns.find('+')));
        fuzz::checkCount("strands", fuzz::after(out.wire, "x"));
    }
    // The primary's wire comes last but for the fill and the overall power: from there on
    // nothing refuses, so those must show numbers.
    if (!f.wire1.empty())
        fuzz::checkFilled({{"N1", &f.N1}, {"L1", &f.L1}, {"B", &f.B}, {"coreLoss", &f.coreLoss}, {"Pout", &f.Pout},
                           {"Imag", &f.Imag}, {"Ipk", &f.Ipk}, {"Iin", &f.Iin}, {"fill", &f.fill},
                           {"overall", &f.overall}});
    return 0;
}
