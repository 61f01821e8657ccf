"""Writes the whole data folder."""

import os

from . import catalogues, ferrites, powders, readme, reference, wires
from .textout import check_size, write_utf16


def write(reference_dir, out_dir):
    shapes = reference.load(reference_dir, "shapes.ndjson")
    bobbins = reference.load(reference_dir, "bobbins.ndjson")
    report = {}

    # Wire table.
    wire_list = wires.select(reference.load(reference_dir, "wires-round-copper.ndjson"))
    body = wires.text(wire_list)
    check_size("Wire.txt", body, True)
    write_utf16(os.path.join(out_dir, "Wire.txt"), body, bom=True)
    report["wires"] = wire_list

    # Ferrite materials.
    ferrite_records = reference.load(reference_dir, "ferrite-materials.ndjson")
    curve_records = reference.load(reference_dir, "ferrite-datasheet-curves.ndjson")
    ferrite_list = ferrites.build_all(ferrite_records, curve_records)
    shipped = [m for m in ferrite_list if not m.excluded]
    for m in shipped:
        body = ferrites.text(m)
        check_size(m.name, body, True)
        write_utf16(os.path.join(out_dir, "Ferrites_Materials", m.name + ".txt"), body, bom=True)
    report["ferrites"] = ferrite_list

    # Powder materials.
    powder_list = powders.select(reference.load(reference_dir, "powder-materials.ndjson"))
    for m, more in powder_list:
        body = powders.text(m)
        check_size(m.name, body, True)
        for name in [m.name] + more:
            write_utf16(os.path.join(out_dir, "Powder_Materials", name + ".txt"), body, bom=True)
    report["powders"] = powder_list

    # Catalogues.
    n87 = next(r for r in ferrite_records if r["name"] == catalogues.MU_MATERIAL)
    mu_i = ferrites.initial_permeability_25(n87)
    ferrite_cores, stats = catalogues.ferrite_cores(shapes, bobbins, mu_i)
    powder_cores = catalogues.powder_cores(shapes)
    rings = catalogues.ring_catalogue(shapes, {m.name for m in shipped})
    for file_name, cores, defaults in (
            ("Bases_Cores/FerritesCores.txt", ferrite_cores, catalogues.FERRITE_DEFAULTS),
            ("Bases_Cores/PowderCores.txt", powder_cores, catalogues.POWDER_DEFAULTS),
            ("MalvikCores.txt", rings, [catalogues.RING_DEFAULT])):
        body = catalogues.text(cores)
        catalogues.check_lookup(file_name, cores, body)
        for name in defaults:
            if not any(c.name.startswith(name) for c in cores):
                raise ValueError("%s lacks the default core %s" % (file_name, name))
        check_size(file_name, body, False)
        # Catalogues are written as the programs append to them: without a byte-order mark.
        write_utf16(os.path.join(out_dir, *file_name.split("/")), body, bom=False)
    report.update(ferrite_cores=ferrite_cores, core_stats=stats, powder_cores=powder_cores,
                  rings=rings, mu_i=mu_i)

    with open(os.path.join(out_dir, "README.md"), "w", encoding="utf-8", newline="\n") as f:
        f.write(readme.text(report))
    return report
