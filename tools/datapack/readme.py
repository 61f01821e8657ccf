"""data/README.md: where the data come from, the rules that made them, how to add to them."""

import math

from . import catalogues, curves, ferrites, powders, wires
from .textout import dec, sig

ATTRIBUTION = ("Contains data derived from OpenMagnetics MAS "
               "(https://github.com/OpenMagnetics/MAS), licensed under the Apache License 2.0.")


def _ferrite_rows(materials):
    rows = []
    for m in materials:
        if m.excluded:
            continue
        bmax, bmmax = ferrites.bmax_values(m)
        rows.append("| %s | %d | %s | %s | %s | %s–%s | %s |" % (
            m.name, round(m.mu), dec(m.bsat, 3), dec(bmax, 2), dec(bmmax, 2),
            m.frequencies[0], m.frequencies[-1], "; ".join(m.notes) or ""))
    return rows


def _deviations(m):
    """(checked points, skipped points, worst deviation, its point) of a curve grade: every
    digitised point at 100 °C inside the table, against the loss the programs read there."""
    fs, bs, _ = ferrites.cells(m)
    checked, skipped, worst = 0, 0, (0.0, None)
    for f, b, pv, family in m.curve_grade.points_at_100():
        if not (fs[0] <= f <= fs[-1] and bs[0] <= b <= bs[-1]):
            continue
        got = ferrites.table_loss(m, f, b)
        if got is None:
            skipped += 1
            continue
        checked += 1
        d = got / pv - 1
        if abs(d) >= abs(worst[0]):
            worst = (d, (f, b, pv, family))
    return checked, skipped, worst


def _curve_section(materials):
    out = []
    w = out.append
    graded = [m for m in materials if m.table is not None and not m.excluded]
    w("### Grades with the makers' curves\n")
    w("For the %d grades below the table at 100 °C comes from the loss curves digitised from the"
      % len(graded))
    w("makers' data sheets (`ferrite-datasheet-curves.ndjson` of the reference; every curve family")
    w("at 100 °C: Pv over B at fixed f, Pv over f at fixed B), not from a fit:\n")
    w("- A cell is interpolated log-log between the digitised points of a curve and log-log")
    w("  between the neighbouring curves (in B between Pv(f) curves, in f between Pv(B) curves);")
    w("  where both families cover a cell it holds the geometric mean of the two.")
    w("- A Pv(B) curve digitised only at another temperature is brought to 100 °C with the Pv(T)")
    w("  curves at its frequency.")
    w("- Table points: the frequencies of %s kHz and the flux densities of %s mT that the curves"
      % (", ".join(str(f) for f in curves.FREQUENCY_SERIES),
         ", ".join(str(b) for b in sorted(curves.FLUX_PRIORITY))))
    w("  cover (every Pv(B) curve frequency kept; at most 19 and 9, the designs' usual flux")
    w("  densities 100, 50, 200, 25, 150, 300, 75, 250 mT first).")
    w("- Outside the curves a cell stays empty (the programs then stop with their \"no data")
    w("  around this point\" message instead of inventing a loss), except where a power law")
    w("  through the curve points near the cell meets each of them within %d %% (`local` below)," % round(100 * curves.FIT_AGREEMENT))
    w("  or where the reference's Steinmetz fit at 100 °C meets every neighbouring curve cell")
    w("  within that margin: then the fit fills it. Rows beyond the curves' frequencies (up to a factor %s) come from the fit only"
      % dec(curves.EXTENSION_FACTOR, 1))
    w("  when it meets every cell of the outermost curve row within that margin.")
    w("- `mu` is the data sheet's µi and `Bsat` its value at 100 °C from the same file; where that")
    w("  file has none, the reference's material record gives it.")
    w("- Check: every digitised point at 100 °C inside a table's frequency and flux-density span is")
    w("  compared with the loss the programs read from the table (power law between the")
    w("  bracketing cells); points next to an empty cell have no answer and are counted apart.")
    w("  `tests/shipped/shipped_data_test.cpp` repeats this with the programs' own reader and fails")
    w("  on any point off by more than 10 %.\n")
    w("Cells: `curves` read from the curves; `local` a power law through the curve points within")
    w("a factor %s in f and %s in B of the cell that meets each of them within %d %%; `between`"
      % (dec(curves.LOCAL_SPANS[-1][0], 1), dec(curves.LOCAL_SPANS[-1][1], 1), round(100 * curves.FIT_AGREEMENT)))
    w("log-log between the filled cells on either side in its row or column (so that no empty cell")
    w("stands between two with data); `fit` the reference's Steinmetz fit at 100 °C where it meets")
    w("the neighbouring curve cells; `empty` no data.\n")
    w("| file | mu | Bsat 100 °C (T) | table kHz | table mT | cells: curves / local / between / fit / empty | points checked | worst deviation (point) | points next to an empty cell |")
    w("|---|---|---|---|---|---|---|---|---|")
    for m in graded:
        fs, bs, _, source = m.table
        flat = [c for row in source for c in row]
        checked, skipped, (d, point) = _deviations(m)
        where = "" if point is None else " (%g kHz, %g mT, %s: %s)" % (point[0], point[1], point[3], dec(point[2], 3))
        w("| %s | %d | %s | %s–%s | %s–%s | %d / %d / %d / %d / %d | %d | %+.1f %%%s | %d |" % (
            m.name, round(m.mu), dec(m.bsat, 3), fs[0], fs[-1], bs[0], bs[-1],
            flat.count("curves"), flat.count("local"), flat.count("between"), flat.count("fit"),
            flat.count("empty"),
            checked, 100 * d, where, skipped))
    w("")
    w("Data-sheet headline figures that the same data sheet's typical curves do not meet (the")
    w("tables follow the curves):\n")
    by_name = {m.grade: m for m in graded}
    for grade, points in sorted(ferrites.TABLE_FIGURES.items()):
        m = by_name.get(grade)
        if m is None:
            continue
        parts = []
        for f, b, p, source in points:
            got = ferrites.table_loss(m, f, b)
            parts.append("%d kHz, %d mT: %d in the table of figures, %s in the shipped table (%+.0f %%)"
                         % (f, b, p, dec(got, 3), 100 * (got / p - 1)))
        w("- %s (%s): %s." % (grade, points[0][3], "; ".join(parts)))
    w("")
    w("Grades asked for but not shipped:\n")
    for grade, why in ferrites.MISSING_GRADES:
        w("- %s: %s" % (grade, why))
    w("")
    return out


def _left_out(materials):
    return ["- %s: %s." % (m.name, m.excluded) for m in materials if m.excluded]


def text(report):
    wire_list = report["wires"]
    ferrite_list = report["ferrites"]
    shipped = [m for m in ferrite_list if not m.excluded]
    powder_list = report["powders"]
    stats = report["core_stats"]
    ferrite_cores = report["ferrite_cores"]
    families = {}
    for c in ferrite_cores:
        families[c.family] = families.get(c.family, 0) + 1
    powder_names = sorted([m.name for m, _ in powder_list] +
                          [n for _, more in powder_list for n in more], key=str.lower)

    out = []
    w = out.append
    w("# The shared data folder\n")
    w("Generated by `tools/make-data REFERENCE_DIR data`; do not edit the files here by hand,")
    w("change the generator and run it again (the same reference gives the same bytes, and")
    w("`tests/data/test_data_pack.py` fails when the committed files and the generator disagree).")
    w("The build copies everything but this note and `MalvikCores.txt` into the suite's data")
    w("folder; `MalvikCores.txt` goes into Zentora's program folder.\n")
    w("| file | contents |")
    w("|---|---|")
    w("| `Wire.txt` | %d round enamelled copper wires, %s to %s mm |" % (
        len(wire_list), dec(wire_list[0][0], 3), dec(wire_list[-1][0], 3)))
    w("| `Ferrites_Materials/*.txt` | %d ferrite grades: loss tables at 100 °C, `Bmax`, `Bmmax`, `mu` |"
      % len(shipped))
    w("| `Powder_Materials/*.txt` | %d powder material files (%d materials): roll-off points, `mu_0`, loss coefficients |"
      % (len(powder_names), len(powder_list)))
    w("| `Bases_Cores/FerritesCores.txt` | %d ferrite cores: %d E, %d ER, %d ETD, %d EFD, %d EQ, %d pot cores, %d RM, %d PQ, %d rings |" % (
        len(ferrite_cores), families.get("e", 0), families.get("er", 0), families.get("etd", 0),
        families.get("efd", 0), families.get("eq", 0), families.get("p", 0), families.get("rm", 0),
        families.get("pq", 0), families.get("r", 0)))
    w("| `Bases_Cores/PowderCores.txt` | %d powder rings |" % len(report["powder_cores"]))
    w("| `MalvikCores.txt` | %d ferrite rings for Zentora, named with size, grade and maker |" % len(report["rings"]))
    w("")
    w("`Bases_Cores/UserFerritesCores.txt` and `Bases_Cores/UserPowderCores.txt` are not shipped:")
    w("the programs create them when they first start and append the cores a user adds.\n")

    w("## Sources\n")
    w("All numbers come from the public OpenMagnetics MAS data (material, shape, bobbin and wire")
    w("records, SI units), with the formulas of its companion library MKF for loss, permeability and")
    w("effective dimensions. The ferrite loss tables of 15 grades come from the makers' data-sheet")
    w("loss curves as digitised in the public upb-lea/materialdatabase data files (numeric data")
    w("points only: facts of the makers' data sheets). Checks against makers' data sheets are")
    w("listed where they are used.\n")
    w("> " + ATTRIBUTION + "\n")

    w("## Units\n")
    w("| quantity | unit in the files |")
    w("|---|---|")
    w("| wire diameters | mm; mass per metre of the copper in g/m |")
    w("| ferrite loss tables | flux density (peak of the AC swing) in mT, frequency in kHz, loss in mW/cm³ (= kW/m³) |")
    w("| `Bmax`, `Bmmax` | T |")
    w("| powder roll-off | field strength `H` in A/m, permeability `mu_H` as a fraction of `mu_0` |")
    w("| powder loss | mW/cm³ with Bac in T and F in kHz (see below) |")
    w("| core dimensions | mm, areas mm², `k1` in nH per turn² at a gap in mm |")
    w("")
    w("Decimal points throughout; all files are UTF-16 little-endian with CR LF line ends.")
    w("`Wire.txt` and the material files start with a byte-order mark, the catalogues do not")
    w("(as the programs write their additions).\n")

    w("## Wire table\n")
    w("Copper wire of IEC 60317, grade 2 (MAS wire records), on the R40 series from %s to %s mm; %d wires"
      % (dec(wires.SMALLEST_MM, 3), dec(wires.LARGEST_MM, 3), len(wire_list)))
    w("(the table holds at most %d). `diz` is the maximum overall diameter; from 0.56 mm up the" % wires.MAX_WIRES)
    w("reference gives one overall diameter only, which is used. Above 0.5 mm the reference has only")
    w("the R20 sizes in grade 2 (0.56, 0.63, 0.71, 0.8 … 2.5); the R40 sizes between them that")
    w("winding-wire makers stock (%s mm) are added with the grade 2 maximum overall diameters of"
      % ", ".join(dec(d, 3) for d in sorted(wires.GRADE_2_ADDITIONS)))
    w("the IEC 60317-0-1 dimension table (the generator checks that each one's enamel lies between")
    w("its neighbours'). 0.07, 0.11, 0.12 and 0.13 mm are left out as they are not R40 sizes.")
    w("`m` is the copper only: π·d²/4 · %s g/cm³.\n" % dec(wires.COPPER_DENSITY, 2))

    w("## Ferrite materials\n")
    w("File name: grade and maker (`N87 Epcos.txt`; the TDK SIFERRIT grades keep the EPCOS name,")
    w("the PC grades are `TDK`). Every MnZn power ferrite of the reference with Steinmetz data is")
    w("considered (N27 too, which the reference labels NiZn).\n")
    w("- Loss table: Pv = k·f^α·B^β·(ct0 − ct1·T + ct2·T²) at T = 100 °C, in mW/cm³, over")
    w("  %s mT and the frequencies %s kHz that lie in the bands of the usable fit ranges."
      % (", ".join(str(b) for b in ferrites.FLUX_DENSITIES), ", ".join(str(f) for f in ferrites.FREQUENCIES)))
    w("- Grades with the makers' data-sheet curves take their table from the curves (next section);")
    w("  the reference's fit serves them only where it meets the curves. The rest of this list is")
    w("  about the grades without curves.")
    w("- Range choice: at a table frequency the first range of the reference whose band holds it,")
    w("  both band ends included. Within a factor %s below and above the boundary of two neighbouring"
      % dec(ferrites.BLEND_BAND, 2))
    w("  ranges the two are blended in log-log co-ordinates (weight linear in log f), so that the")
    w("  table has no step at the boundary that the material does not have.")
    w("- A range is not used when its frequency exponent lies outside %s…%s, its flux exponent"
      % ferrites.ALPHA_RANGE)
    w("  outside %s…%s, or its temperature factor between 20 and 120 °C is not positive or leaves"
      % ferrites.BETA_RANGE)
    w("  %s…%s times its value at 100 °C. A material whose lowest range is unusable is left out:"
      % ferrites.BRACKET_SPREAD)
    w("  the programs extrapolate below a table's first frequency.")
    w("- Where two neighbouring ranges differ by more than a factor %s at their boundary (in the"
      % dec(ferrites.MAX_JUMP, 2))
    w("  region of %d to %d mW/cm³ where designs operate), nothing above that boundary is used." % ferrites.JUMP_BAND)
    w("  Loss must rise with frequency at every tabulated flux density; where the next row would")
    w("  fall somewhere (a step between ranges outside that region), the table ends before it.")
    w("  The programs extrapolate beyond the last table frequency; Zentora limits its frequency to it.")
    w("- Data-sheet figures at 100 °C (the grades with curves meet theirs through the curves); the")
    w("  shipped table must meet each within ±%d %%, or the build stops:" % round(100 * ferrites.CHECK_TOLERANCE))
    by_grade = {m.grade: m for m in ferrite_list if not m.excluded}
    for grade, points in sorted(ferrites.CHECKS.items()):
        m = by_grade[grade]
        w("  %s: %s." % (grade, "; ".join(
            "%d kW/m³ at %d kHz, %d mT (%s): shipped %s, %+.1f %%" % (
                p, f, b, s, sig(ferrites.table_loss(m, f, b), 4),
                100 * (ferrites.table_loss(m, f, b) / p - 1))
            for f, b, p, s in points)))
    w("- `Bmax` = %d %% and `Bmmax` = %d %% of the saturation flux density at 100 °C, rounded down to"
      % (round(100 * ferrites.BMAX_SHARE), round(100 * ferrites.BMMAX_SHARE)))
    w("  0.01 T. Where a record gives a higher value at 100 °C than at 25 °C (3F3, 3F46: swapped),")
    w("  the lower one is used.")
    w("- `mu`: initial permeability at 25 °C (interpolated in the reference's temperature curve).\n")
    out.extend(_curve_section(ferrite_list))
    w("| file | mu | Bsat 100 °C (T) | Bmax | Bmmax | table kHz | notes |")
    w("|---|---|---|---|---|---|---|")
    out.extend(_ferrite_rows(ferrite_list))
    w("")
    w("Left out:\n")
    out.extend(_left_out(ferrite_list))
    w("")
    w("The reference's loss fits were made by others from the makers' curves; beyond the checks")
    w("above they are not verified. Tables hold losses at 100 °C only.\n")

    w("## Powder materials\n")
    w("Magnetics Kool Mµ %s, MPP, High Flux and XFlux, and the Micrometals iron-powder mixes (all"
      % "/".join(str(g) for g in sorted(powders.KOOL_MU_GRADES)))
    w("with DC-bias data; toroid data of the reference). Names: `60u Kool Mu Magnetics`,")
    w("`125u MPP Magnetics`, `-26 MicroMetals Yellow-White` (mix, maker, colour code where known).")
    w("Every Micrometals name contains `MicroMetals`, which selects their four-coefficient loss")
    w("formula. Mix -26 is shipped twice, also as `-26 Yellow-White MicroMetals`, the spelling one")
    w("of the programs falls back to.\n")
    w("- `mu_0`: the initial permeability.")
    w("- Roll-off: %d points, `H0` = 0, then geometric steps from %d A/m to the field where the"
      % (powders.POINTS, powders.FIRST_STEP))
    w("  permeability has fallen to %d %% of `mu_0`, at most %d A/m (where the programs' tables"
      % (round(100 * powders.END_SHARE), powders.H_LIMIT))
    w("  end); `mu_H` = 0.01/(a + b·H^c) for Magnetics, 0.01·(1/(a + b·H^c) + d) for Micrometals")
    w("  (H in A/m). Between points the programs interpolate on a power law, so the curve is kept")
    w("  closely; the first step is flat at 1 by the programs' rule.")
    w("- Loss, Magnetics: Pv = k0·Bac^k1·F^k2 with k0 = a·1000^c/1000, k1 = b, k2 = c from the")
    w("  reference's a·B^b·f^c in W/m³ (F in kHz, f in Hz, Bac in T), except where the reference's")
    w("  toroid data are not the maker's per-permeability fit (High Flux 30–60 % low, Kool Mµ 75µ,")
    w("  90µ and 125µ with the 60µ coefficients, XFlux 26µ and 40µ): there Magnetics' own curve-fit")
    w("  equations, in mW/cm³ with B in T and f in kHz, above the break frequency:")
    for name, (a, b, c) in sorted(powders.MAKER_LOSS_FITS.items()):
        w("  %s: %s·B^%s·f^%s;" % (name, a, b, c))
    w("  `tests/shipped` checks each shipped Magnetics loss against these fits (or the reference's)")
    w("  at 100 kHz/100 mT and 50 kHz/200 mT (within 10 %).")
    w("- Roll-off of XFlux 40µ: the reference's toroid fit is a copy of High Flux 40µ's; XFlux's")
    w("  own fit for 40µ (its E, ER and U core data in the reference) is used.")
    w("- Loss, Micrometals: Pv = f/(k0/Bac³ + k1/Bac^2.3 + k2/Bac^1.65) + k3·F²·Bac², the first")
    w("  term with f in Hz, the second with F in kHz: k0…k2 are the reference's a, b, c times 1000")
    w("  and k3 = 1000·d. They equal the vendor's coefficients for B in gauss (-26: 1.0e9, 1.1e8,")
    w("  1.9e6, 1.9e-13) converted to tesla.")
    w("- Not verified against vendor curves here: the roll-off values of the reference and the")
    w("  losses of the grades without a maker's fit above (MPP, Kool Mµ 26µ…60µ, XFlux 60µ…125µ,")
    w("  High Flux 14µ, the Micrometals mixes).")
    w("  Kool Mµ 14, MAX, Hƒ and Ultra, Edge, 75-Series and the Micrometals alloy powders (FS, GX,")
    w("  HF, MP, MS, OC, OD, OE, OP, SH, SM) are left out to keep the list to the requested grades.\n")
    w("Files: " + ", ".join("`%s`" % n for n in powder_names) + ".\n")

    w("## Ferrite core catalogue\n")
    w("Shapes of the reference: E cores with an overall width of %d to %d mm, ER, ETD, EFD, EQ"
      % catalogues.E_SIZE_MM)
    w("(one per footprint, the first of the reference), the pot cores %s to %s, and rings."
      % (catalogues.POT_CORES[0], catalogues.POT_CORES[-1]))
    w("EFD, EQ and pot cores have no shape prefix (`EFD 20/10/7`, `EQ 30/8`, `P 18/11`): the programs")
    w("list them under the shape \"Другая\", with the RM and PQ sets. The reference has no EI shapes")
    w("(MAS holds no lamination shapes; its EI bobbins name sizes it has no shape for), so the \"EI\"")
    w("list stays empty until a user adds an EI core.\n")
    w("- Record corrections: an ER record whose round centre leg F is wider than the core's depth C")
    w("  has F and the half window height D swapped; they are swapped back (%s)."
      % ", ".join(stats["swapped"]))
    w("  Left out as self-contradictory: %s." % "; ".join("%s (%s)" % kv for kv in stats["dropped"]))
    w("  The generator stops when a set's `Ae` leaves %s…%s of its centre-leg area (ER: not above"
      % tuple(dec(x, 2) for x in catalogues.CENTRE_LEG_SHARE))
    w("  it) or its `An` exceeds the window; `tests/shipped` checks the same on the shipped file.")
    w("- RM and PQ sets (%s): the makers' `Ae` and `le` (TDK/EPCOS and Ferroxcube data sheets), `An`"
      % ", ".join(catalogues.RM_PQ_VALUES))
    w("  from the reference's bobbin as for the other shapes, `mu`, `k1`, `k2` as below.")
    w("- `Ae`, `le`: IEC 60205 from the nominal dimensions, five segments per path (outer legs, back,")
    w("  centre leg, outer and inner corners), C1 = Σl/A, C2 = Σl/A², le = C1²/C2, Ae = C1/C2. Round")
    w("  centre legs (ETD, ER, EQ) with the circular-segment outer legs; EFD with its centre leg F×F2;")
    w("  pot cores with radial bases (ln(r2/r3)/(πt)), two wire slots and the centre hole. ER: `Ae` is")
    w("  not taken above the centre-leg area (ER 54/18/18: 274 mm² by the segments, 263 mm² leg,")
    w("  256 mm² data sheet). Every core with a published figure in the generator's table stays")
    w("  within %d %% of the maker's le and Ae (E, ETD, EFD, EQ 30/8, pot cores)." % round(100 * catalogues.GEOMETRY_TOLERANCE))
    w("- `An`: the winding area of one side of the bobbin, (width × height) from the bobbin records")
    w("  (the smallest of the bobbins listed for the shape whose area is %d…%d %% of the window);"
      % tuple(round(100 * x) for x in catalogues.BOBBIN_SHARE))
    w("  where there is none, %d %% of the window of one side, (E − F)/2 × 2D. %d cores have bobbin"
      % (round(100 * catalogues.WINDOW_SHARE), stats["bobbin"]))
    w("  data, %d use the share." % stats["share"])
    w("- `mu`: effective permeability of the ungapped set in %s (µi = %d at 25 °C) with a residual"
      % (catalogues.MU_MATERIAL, round(report["mu_i"])))
    w("  air gap of %s mm between the ground faces: µe = µi/(1 + µi·%s/le). The programs take the"
      % (dec(catalogues.RESIDUAL_GAP_MM, 3), dec(catalogues.RESIDUAL_GAP_MM, 3)))
    w("  built-in gap of a set from it and from the selected material's µi.")
    w("- `k1`, `k2` of AL = k1·gap^k2 (AL in nH, gap in mm, the air gap in the centre leg): a")
    w("  least-squares fit in log-log co-ordinates, over %d gaps from %s to %s mm, of the model"
      % (catalogues.GAP_POINTS, dec(catalogues.GAP_RANGE_MM[0], 2), dec(catalogues.GAP_RANGE_MM[1], 2)))
    w("  AL = µ0·Ae/(g/F + le/µe) with McLyman's fringing factor F = 1 + (g/√Ae)·ln(2G/g), G = 2D the")
    errors = sorted(stats["fit_errors"])
    w("  window height along the gapped leg, µe the set's `mu`. Over that span the power law departs")
    w("  from the model by at most %d %% for the median core and %d %% for the worst (the largest"
      % (math.ceil(100 * errors[len(errors) // 2]), math.ceil(100 * errors[-1])))
    w("  cores at the smallest gaps).")
    w("- Rings (`R OD/ID/H`, for Tamvelo): the reference's ferrite rings (those it also names `R …`)")
    w("  of %s to %s mm; IEC 60205 `Ae` and `le`; `An` holds the bare inner diameter (subtract the"
      % (dec(catalogues.RING_OD_MM[0], 1), dec(catalogues.RING_OD_MM[1], 1)))
    w("  coating for a coated ring); no `mu`, `k1`, `k2` (the material's µ counts).")
    w("- Other RM and PQ sizes are left out: their effective dimensions need the segment data of")
    w("  IEC 60205 for those outlines, which the reference does not give. Add them by hand from the")
    w("  maker's data sheet (below).\n")

    w("## Powder rings\n")
    w("`D OD/ID/H` (mm, one decimal), for every toroid of the reference with an outer diameter of")
    w("%s to %s mm that it does not also name as a ferrite ring `R …`; `OD`, `ID`, `H` nominal"
      % (dec(catalogues.POWDER_OD_MM[0], 1), dec(catalogues.POWDER_OD_MM[1], 1)))
    w("(uncoated), `Ae` and `le` by IEC 60205, for the rings the makers publish no figures for.")
    w("Rings under the makers' part names, and the Magnetics 26.9 mm ring, carry the makers' own")
    w("effective parameters (after coating), so that AL matches their catalogues: %s."
      % "; ".join("`%s` Ae %s mm², le %s mm" % (n, dec(a, 1), dec(l, 1))
                  for n, (a, l) in catalogues.MAKER_RING_VALUES.items()))
    w("The Micrometals part names stand beside the `D …` names of the same rings (those keep IEC")
    w("60205).")
    w("`D 32.8/20.1/10.7`, the default ring of one program, is not in the reference and is computed")
    w("from the dimensions in its name.\n")

    w("## Zentora's rings (MalvikCores.txt)\n")
    w("Names: size with decimal commas, grade and maker (`41,8/26,2/12,5 N87 Epcos`); selecting a")
    w("ring selects the material file whose name occurs in it. Sizes of the EPCOS ring range in N87")
    w("and of the Ferroxcube TX range in 3C90 (check the maker's catalogue for the grades a size is")
    w("stocked in). Keys `OD`, `ID`, `OH` (height), `Ae`, `le` (IEC 60205), at most %d rings.\n"
      % catalogues.MAX_RINGS)

    w("## Adding a material by hand\n")
    w("Write a UTF-16 LE text file (Notepad: \"Unicode\") into `Ferrites_Materials` or")
    w("`Powder_Materials` of the data folder; its name without `.txt` is the material's name. Each")
    w("key stands at the start of its own line, `key = value`, decimal point or comma.\n")
    w("Ferrite (loss in mW/cm³ at your design temperature; at most 9 flux densities and 19")
    w("frequencies, both ascending, every cell filled; the name of a frequency section is `F_`")
    w("and the frequency exactly as written after its `F` key, the keys in it are `B_` and the")
    w("flux density as written after its `B` key):\n")
    w("```")
    w("mu = 2000")
    w("Bmax = 0.30")
    w("Bmmax = 0.34")
    w("[Flux density]")
    w("B1 = 100")
    w("B2 = 200")
    w("[Frequencies]")
    w("F1 = 25")
    w("F2 = 100")
    w("[F_25]")
    w("B_100 = 12")
    w("B_200 = 80")
    w("[F_100]")
    w("B_100 = 80")
    w("B_200 = 450")
    w("```\n")
    w("Keep `mu` the first line and write sections in ascending order: values are found by their")
    w("first occurrence, so `F_25` must come before `F_250` and `B1` before `B10`.\n")
    w("Powder (`H0` = 0 first, at most 51 points ascending in A/m, each `H` line before its `mu_H`")
    w("line; a name containing `MicroMetals` selects the four-coefficient loss formula):\n")
    w("```")
    w("mu_0 = 60")
    w("k0 = 44.3")
    w("k1 = 1.988")
    w("k2 = 1.541")
    w("H0 = 0")
    w("mu_H0 = 1")
    w("H1 = 1000")
    w("mu_H1 = 0.95")
    w("H2 = 10000")
    w("mu_H2 = 0.4")
    w("```\n")

    w("## Adding a core by hand\n")
    w("Use the programs' \"Добавление в базу\" boxes: they append the record to")
    w("`Bases_Cores/UserFerritesCores.txt` or `Bases_Cores/UserPowderCores.txt`, which every program")
    w("of the family reads after the shipped catalogue. By hand, append to the same file (UTF-16 LE,")
    w("no byte-order mark needed) a record of the same form as these shipped ones, under a name of")
    w("your own, ended by an empty line:\n")
    w("```")
    for cores, name in ((ferrite_cores, "E 36/18/11"), (report["powder_cores"], "D 26.9/14.7/11.2")):
        core = next(c for c in cores if c.name == name)
        w("[%s]" % core.name)
        for key, value in core.values:
            w("%s = %s" % (key, value))
        w("")
    out.pop()
    w("```\n")
    w("Ferrite names need their shape prefix (`E `, `EI `, `ER `, `ETD `) to appear under that shape;")
    w("names of other shapes must not begin with `E` or with `R` (except `RM`). `k1` and `k2` may be")
    w("added for a gapped-core law AL = k1·gap^k2. A name that begins another one already in the")
    w("catalogue (`E 25` before `E 25/13/7`) always finds the earlier record: choose distinct names.")
    return "\n".join(out) + "\n"
