"""Wire.txt: round enamelled copper wire of IEC 60317, grade 2."""

import math

from . import reference
from .textout import dec, sig, key_line

# ISO 3 preferred numbers R40 (rounded) in one decade; wire diameters of IEC 60317 follow them.
R40 = [1.00, 1.06, 1.12, 1.18, 1.25, 1.32, 1.40, 1.50, 1.60, 1.70, 1.80, 1.90, 2.00, 2.12,
       2.24, 2.36, 2.50, 2.65, 2.80, 3.00, 3.15, 3.35, 3.55, 3.75, 4.00, 4.25, 4.50, 4.75,
       5.00, 5.30, 5.60, 6.00, 6.30, 6.70, 7.10, 7.50, 8.00, 8.50, 9.00, 9.50]

SMALLEST_MM = 0.05
LARGEST_MM = 2.5
MAX_WIRES = 101
COPPER_DENSITY = 8.89  # g/cm³, annealed copper (IEC 60028)


def is_r40(d_mm):
    for decade in (0.01, 0.1, 1.0, 10.0):
        if any(abs(d_mm - v * decade) < 1e-9 for v in R40):
            return True
    return False


# R40 sizes between 0.5 and 2.5 mm that winding-wire makers stock but the reference lacks
# in grade 2 (it has only the R20 sizes there): bare diameter -> maximum overall diameter of
# grade 2, from the dimension table of IEC 60317-0-1 (mm).
GRADE_2_ADDITIONS = {
    0.53: 0.599, 0.6: 0.674, 0.67: 0.749, 0.75: 0.834, 0.85: 0.939, 0.95: 1.044,
    1.06: 1.157, 1.18: 1.279, 1.32: 1.422, 1.5: 1.606, 1.7: 1.809, 1.9: 2.011,
    2.12: 2.235, 2.36: 2.478,
}


def select(records):
    """Grade-2 wires from 0.05 to 2.5 mm on the R40 series, ascending, one per diameter."""
    chosen = {}
    for r in records:
        if r.get("type") != "round" or r.get("material") != "copper":
            continue
        if (r.get("coating") or {}).get("grade") != 2:
            continue
        d = round(r["conductingDiameter"]["nominal"] * 1000.0, 4)
        if not (SMALLEST_MM - 1e-9 <= d <= LARGEST_MM + 1e-9) or not is_r40(d):
            continue
        outer = r["outerDiameter"]
        # The maximum overall diameter; the reference gives only one value from 0.56 mm up.
        diz = (outer["maximum"] if "maximum" in outer else reference.nominal(outer)) * 1000.0
        if d not in chosen:
            chosen[d] = round(diz, 4)
    for d, diz in GRADE_2_ADDITIONS.items():
        if d in chosen:
            raise ValueError("wire %s mm is in the reference already" % d)
        chosen[d] = diz
    wires = sorted(chosen.items())
    # The enamel of an added size must lie between those of its neighbours.
    for (d0, z0), (d1, z1), (d2, z2) in zip(wires, wires[1:], wires[2:]):
        if d1 in GRADE_2_ADDITIONS and not (z0 - d0) - 1e-9 <= z1 - d1 <= (z2 - d2) + 1e-9:
            raise ValueError("wire %s mm: enamel %.3f mm out of line" % (d1, z1 - d1))
    if len(wires) > MAX_WIRES:
        raise ValueError("%d wires do not fit the table of %d" % (len(wires), MAX_WIRES))
    return wires


def mass_g_per_m(d_mm):
    return math.pi * d_mm * d_mm / 4.0 * COPPER_DENSITY


def text(wires):
    """d1, diz1, m1, d2, ...: each key at a line start, d1 before d10 and so on."""
    lines = []
    for n, (d, diz) in enumerate(wires, start=1):
        lines.append(key_line("d%d" % n, dec(d, 3)))
        lines.append(key_line("diz%d" % n, dec(diz, 4)))
        lines.append(key_line("m%d" % n, sig(mass_g_per_m(d), 4)))
    return "".join(lines)
