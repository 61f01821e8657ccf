"""Ferrite material files: loss tables at 100 °C from the Steinmetz fits of the reference.

Pv [W/m³] = k · f[Hz]^alpha · B[T]^beta · (ct0 − ct1·T + ct2·T²), B the peak AC flux density.
"""

import math

from . import curves, reference
from .textout import dec, sig, key_line

TABLE_TEMPERATURE = 100.0  # °C
# Flux densities (mT) and frequencies (kHz) of the tables: at most 9 and 19.
FLUX_DENSITIES = [25, 50, 75, 100, 125, 150, 200, 250, 300]
FREQUENCIES = [16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500,
               630, 800, 1000]
MIN_FREQUENCIES = 4

BMAX_SHARE = 0.80   # working peak limit: 80 % of the saturation flux density at 100 °C
BMMAX_SHARE = 0.90  # design maximum: 90 % of it

# Plausibility of one Steinmetz range; a range outside these bounds is not used.
ALPHA_RANGE = (1.0, 3.0)
BETA_RANGE = (2.0, 3.3)
BRACKET_TEMPERATURES = range(20, 121)
BRACKET_SPREAD = (0.2, 5.0)  # temperature factor relative to its value at 100 °C
# Neighbouring ranges are blended over this factor below and above their boundary.
BLEND_BAND = 1.6
MAX_JUMP = 1.5               # neighbouring ranges may differ by this factor at their boundary
JUMP_BAND = (30.0, 1000.0)   # ... where the loss lies in this band (kW/m³), the designs' region

# A shipped table may miss a maker's published figure by this much at most.
CHECK_TOLERANCE = 0.10

MAKERS = {
    "TDK": "Epcos",  # the SIFERRIT N grades; PC grades keep TDK (see maker_name)
    "Ferroxcube": "Ferroxcube",
    "Fair-Rite": "Fair-Rite",
    "DMEGC": "DMEGC",
    "Shandong Jianuo": "Jianuo",
    "TDG": "TDG",
}

# Datasheet points at 100 °C: (f kHz, B mT, Pv kW/m³, source). A material whose table
# misses one of them by more than CHECK_TOLERANCE stops the build.
CHECKS = {
    # TDK, SIFERRIT material N87 data sheet: typical relative core loss.
    "N87": [(100, 200, 375, "TDK N87 data sheet"),
            (25, 200, 60, "TDK N87 curves"), (100, 100, 51, "TDK N87 curves"),
            (200, 100, 171, "TDK N87 curves"), (300, 100, 383, "TDK N87 curves"),
            (400, 50, 135, "TDK N87 curves")],
    # TDK N49, N95 and Ferroxcube 3C92 data sheets: typical loss curves.
    "N49": [(100, 100, 86, "TDK N49 curves"), (500, 50, 80, "TDK N49 curves")],
    "N95": [(25, 200, 55, "TDK N95 curves")],
    "3C92": [(25, 200, 40, "Ferroxcube 3C92 curves")],
    # TDK, SIFERRIT material N97 data sheet: typical relative core loss.
    "N97": [(100, 200, 300, "TDK N97 data sheet")],
    # TDK N27 data at 100 °C as used by OpenMagnetics MKF tests/TestCoreLosses.cpp.
    "N27": [(25, 200, 155, "TDK N27 data (MKF test fixture)"),
            (100, 200, 920, "TDK N27 data (MKF test fixture)")],
    # TDK PC47 material characteristics: core loss volume density at 100 °C.
    "PC47": [(100, 200, 250, "TDK PC47 data sheet")],
    # Ferroxcube 3F3 data sheet figure at 100 °C, quoted in MKF tests/TestCoreLosses.cpp.
    "3F3": [(100, 100, 80, "Ferroxcube 3F3 data sheet"),
            (400, 50, 150, "Ferroxcube 3F3 data sheet")],
}

# Figures of the data sheets' headline tables that their own typical curves do not meet:
# the tables follow the curves, and the README lists the deviation from these figures.
TABLE_FIGURES = {
    # Ferroxcube 3C90 data sheet, typical power loss at 100 °C.
    "3C90": [(25, 200, 80, "Ferroxcube 3C90 data sheet"),
             (100, 100, 80, "Ferroxcube 3C90 data sheet"),
             (100, 200, 450, "Ferroxcube 3C90 data sheet")],
    # Ferroxcube 3C94 data sheet, typical power loss at 100 °C.
    "3C94": [(25, 200, 50, "Ferroxcube 3C94 data sheet"),
             (100, 100, 50, "Ferroxcube 3C94 data sheet"),
             (100, 200, 350, "Ferroxcube 3C94 data sheet")],
}

# TDK workhorse grades the reference cannot fill honestly (a table is never made by
# scaling one point over frequency).
MISSING_GRADES = [
    ("PC40 TDK", "not in the reference: neither a material record nor data-sheet curves."),
    ("PC44 TDK", "not in the reference: neither a material record nor data-sheet curves."),
    ("PC95 TDK", "the reference's record names a physical (Roshen) loss model without any "
                 "coefficients; it has no Steinmetz fit and no data-sheet curves."),
    ("PC90 TDK", "not in the reference: neither a material record nor data-sheet curves."),
]

# Corrections for fits that the datasheet points above show to be wrong.
#  N27: the temperature bracket of the fit gives half the datasheet loss at 100 °C, while
#       the fit at 25 °C meets the 100 °C datasheet points within +7…+15 %; the table uses
#       the fit at 25 °C.
#  3F3: the 1 Hz–100 kHz range is about three times too lossy; the table starts at 100 kHz
#       with the 100–300 kHz range, which meets the datasheet.
#  PC47: the fit gives 321 kW/m³ at 100 kHz, 200 mT against TDK's 250; see LEVEL_CORRECTIONS.
TEMPERATURE_OVERRIDE = {"N27": 25.0}
DROPPED_RANGES = {"3F3": [(1, 100001)]}
DATASHEET_FITS = {}
# Grades without curves whose fit misses the maker's one published figure at 100 °C: the
# whole fit is multiplied by the ratio at that figure (its shape over f and B is kept).
LEVEL_CORRECTIONS = {"PC47": (100, 200, 250.0)}

NOTES = {
    "N27": "table from the fit at 25 °C: the fit's temperature factor halves the loss at "
           "100 °C against the datasheet, the 25 °C fit meets the 100 °C datasheet points "
           "(+7…+16 %)",
    "3F3": "1 Hz–100 kHz range dropped (about three times the datasheet loss); table "
           "from 100 kHz",
    "PC47": "fit multiplied by %.3f so that it meets the TDK figure of 250 kW/m³ at "
            "100 kHz, 200 mT (the fit gives 321); elsewhere the fit is not checked",
}


def maker_name(record):
    maker = record.get("manufacturerInfo", {}).get("name", "")
    if maker == "TDK" and record["name"].startswith("PC"):
        return "TDK"
    return MAKERS.get(maker, maker)


def steinmetz_ranges(record):
    for method in record.get("volumetricLosses", {}).get("default", []):
        if method.get("method") == "steinmetz":
            return method["ranges"]
    return None


def bracket(rng, t):
    if not all(k in rng for k in ("ct0", "ct1", "ct2")):
        return None
    return rng["ct0"] - rng["ct1"] * t + rng["ct2"] * t * t


def loss_kw(rng, f_khz, b_mt, t):
    """Loss density in kW/m³ (= mW/cm³) of one range."""
    pv = rng["k"] * (f_khz * 1000.0) ** rng["alpha"] * (b_mt / 1000.0) ** rng["beta"]
    factor = bracket(rng, t)
    if factor is not None and factor > 0:
        pv *= factor
    return pv / 1000.0


def range_problem(rng):
    """Why a range cannot be used, or None."""
    if rng.get("k", 0) <= 0:
        return "k ≤ 0"
    if not ALPHA_RANGE[0] <= rng["alpha"] <= ALPHA_RANGE[1]:
        return "frequency exponent %.2f" % rng["alpha"]
    if not BETA_RANGE[0] <= rng["beta"] <= BETA_RANGE[1]:
        return "flux exponent %.2f" % rng["beta"]
    if bracket(rng, 100) is not None:
        at100 = bracket(rng, TABLE_TEMPERATURE)
        if at100 <= 0:
            return "temperature factor ≤ 0 at 100 °C"
        for t in BRACKET_TEMPERATURES:
            ratio = bracket(rng, t) / at100
            if not BRACKET_SPREAD[0] <= ratio <= BRACKET_SPREAD[1]:
                return "temperature factor at %d °C is %.2g times its value at 100 °C" % (t, ratio)
    return None


def khz_range(rng):
    return rng["minimumFrequency"] / 1000.0, rng["maximumFrequency"] / 1000.0


def pick(ranges, f_khz):
    """The first range, in the order of the reference, whose band holds f (bounds included;
    a band end of 499.999 kHz counts as 500)."""
    for rng in ranges:
        lo, hi = khz_range(rng)
        if lo * (1 - 1e-5) <= f_khz <= hi * (1 + 1e-5):
            return rng
    return None


def datasheet_range(points):
    """The power law k·f^α·B^β through three datasheet points (f kHz, B mT, Pv kW/m³)."""
    (f1, b1, p1), (f2, b2, p2), (f3, b3, p3) = [(f, b, p) for f, b, p, _ in points]
    # Solve ln p = ln k + α ln f + β ln B for the three points.
    rows = [[1.0, math.log(f * 1000.0), math.log(b / 1000.0), math.log(p * 1000.0)]
            for f, b, p in ((f1, b1, p1), (f2, b2, p2), (f3, b3, p3))]
    for i in range(3):
        pivot = max(range(i, 3), key=lambda r: abs(rows[r][i]))
        rows[i], rows[pivot] = rows[pivot], rows[i]
        for r in range(3):
            if r != i:
                factor = rows[r][i] / rows[i][i]
                rows[r] = [a - factor * b for a, b in zip(rows[r], rows[i])]
    ln_k, alpha, beta = (rows[i][3] / rows[i][i] for i in range(3))
    return {"k": math.exp(ln_k), "alpha": alpha, "beta": beta,
            "minimumFrequency": 1, "maximumFrequency": 200001}


class Material:
    def __init__(self, record):
        self.record = record
        self.grade = record["name"]
        self.name = "%s %s" % (self.grade, maker_name(record))
        self.notes = []
        self.excluded = None
        self.temperature = TEMPERATURE_OVERRIDE.get(self.grade, TABLE_TEMPERATURE)
        self.ranges = []
        self.frequencies = []
        self.mu = None
        self.bsat = None
        # Grades with the makers' curves: (frequencies, flux densities, cells, sources),
        # cells None where the table is empty; the loss then comes from these, not the fit.
        self.table = None
        self.curve_grade = None
        self.scale = 1.0

    def loss(self, f_khz, b_mt):
        rng = pick(self.ranges, f_khz)
        if rng is None:
            raise ValueError("%s: no range for %g kHz" % (self.name, f_khz))
        # Around the boundary of two neighbouring ranges the two are blended in log-log
        # co-ordinates, so that the table has no step there that the material does not have.
        ordered = sorted(self.ranges, key=lambda r: r["minimumFrequency"])
        for lower, upper in zip(ordered, ordered[1:]):
            fb = khz_range(upper)[0]
            if fb / BLEND_BAND < f_khz < fb * BLEND_BAND:
                w = math.log(f_khz * BLEND_BAND / fb) / math.log(BLEND_BAND ** 2)
                a = math.log(loss_kw(lower, f_khz, b_mt, self.temperature))
                b = math.log(loss_kw(upper, f_khz, b_mt, self.temperature))
                return self.scale * math.exp((1 - w) * a + w * b)
        return self.scale * loss_kw(rng, f_khz, b_mt, self.temperature)


def initial_permeability_25(record):
    initial = record["permeability"]["initial"]
    if isinstance(initial, dict):
        return initial["value"]
    # Only the points measured without DC bias; the first one at each temperature counts.
    points = {}
    for p in initial:
        if p.get("magneticFieldDcBias", 0) == 0 and "temperature" in p:
            points.setdefault(p["temperature"], p["value"])
    return reference.interpolate(list(points.items()), 25.0)


def saturation_for_100(record):
    """The lower of the saturation flux densities at 25 and 100 °C (T).

    At 100 °C the saturation of a MnZn ferrite is below its 25 °C value; records that have
    the two swapped (3F3, 3F46) thus still give the 100 °C value.
    """
    points = [(p["temperature"], p["magneticFluxDensity"]) for p in record.get("saturation", [])]
    if not points:
        return None
    return min(reference.interpolate(points, 25.0), reference.interpolate(points, 100.0))


def build(record):
    m = Material(record)
    if record.get("materialComposition") not in ("MnZn", "NiZn"):
        m.excluded = "not a MnZn ferrite"
        return m
    if record.get("materialComposition") == "NiZn" and m.grade != "N27":
        m.excluded = "NiZn ferrite"
        return m
    ranges = steinmetz_ranges(record)
    if not ranges:
        m.excluded = "no Steinmetz data"
        return m
    m.bsat = saturation_for_100(record)
    if m.bsat is None:
        m.excluded = "no saturation flux density"
        return m
    m.mu = initial_permeability_25(record)
    if m.grade in DATASHEET_FITS:
        kept = [datasheet_range(DATASHEET_FITS[m.grade])]
        m.temperature = TABLE_TEMPERATURE
    else:
        kept = []
        for rng in ranges:
            band = (rng["minimumFrequency"], rng["maximumFrequency"])
            if band in [tuple(b) for b in DROPPED_RANGES.get(m.grade, [])]:
                continue
            problem = range_problem(rng)
            if problem:
                lo, hi = khz_range(rng)
                m.notes.append("range %s–%s kHz not used: %s" % (dec(lo, 3), dec(hi, 3), problem))
                continue
            kept.append(rng)
    if m.grade in NOTES:
        m.notes.insert(0, NOTES[m.grade])
    if m.grade in LEVEL_CORRECTIONS and kept:
        f_khz, b_mt, figure = LEVEL_CORRECTIONS[m.grade]
        rng = pick(kept, f_khz)
        m.scale = figure / loss_kw(rng, f_khz, b_mt, m.temperature)
        m.notes[0] = m.notes[0] % m.scale
    if not kept:
        m.excluded = "no usable Steinmetz range (%s)" % "; ".join(m.notes)
        return m
    # The programs extrapolate a table below its first frequency; a high-frequency range
    # cannot stand in for a broken low-frequency one.
    lowest = min(ranges, key=lambda r: r["minimumFrequency"])
    if lowest not in kept and m.grade not in DROPPED_RANGES and m.grade not in DATASHEET_FITS:
        m.excluded = "its lowest range is unusable (%s)" % "; ".join(m.notes)
        return m
    # Neighbouring ranges must agree at their common boundary; otherwise the table ends there.
    kept_sorted = sorted(kept, key=lambda r: r["minimumFrequency"])
    top = max(khz_range(r)[1] for r in kept_sorted)
    for a, b in zip(kept_sorted, kept_sorted[1:]):
        f = khz_range(b)[0]
        if f > khz_range(a)[1] * 1.001:
            top = min(top, khz_range(a)[1])
            m.notes.append("nothing used above %s kHz: gap between ranges" % dec(khz_range(a)[1], 3))
            break
        ratios = [loss_kw(b, f, bm, m.temperature) / loss_kw(a, f, bm, m.temperature)
                  for bm in FLUX_DENSITIES
                  if JUMP_BAND[0] <= loss_kw(a, f, bm, m.temperature) <= JUMP_BAND[1]]
        worst = max([abs(math.log(r)) for r in ratios] or [0.0])
        if worst > math.log(MAX_JUMP):
            top = min(top, f)
            m.notes.append("nothing used from %s kHz up: the neighbouring ranges differ by a "
                           "factor %.2f there" % (dec(f, 3), math.exp(worst)))
            break
    bottom = min(khz_range(r)[0] for r in kept_sorted)
    m.ranges = [r for r in kept if khz_range(r)[0] < top]
    m.frequencies = [f for f in FREQUENCIES if bottom - 1e-9 <= f <= top + 1e-6]
    # Loss rises with frequency; where the next row falls below this one somewhere, the fits
    # disagree there and the table ends.
    for lower, upper in zip(m.frequencies, m.frequencies[1:]):
        if any(m.loss(upper, b) < m.loss(lower, b) for b in FLUX_DENSITIES):
            m.notes.append("table ends at %d kHz: at %d kHz the loss would fall at some "
                           "flux density" % (lower, upper))
            m.frequencies = m.frequencies[:m.frequencies.index(upper)]
            break
    if len(m.frequencies) < MIN_FREQUENCIES:
        m.excluded = "fewer than %d table frequencies between %s and %s kHz" % (
            MIN_FREQUENCIES, dec(bottom, 3), dec(top, 3))
        return m
    return m


def bmax_values(m):
    floor2 = lambda x: math.floor(x * 100.0 + 1e-9) / 100.0
    return floor2(BMAX_SHARE * m.bsat), floor2(BMMAX_SHARE * m.bsat)


def cells(m):
    """Frequencies, flux densities and the table's cells (None: no data) as shipped."""
    if m.table is not None:
        fs, bs, values, _ = m.table
        return fs, bs, [[None if v is None else float(sig(v, 4)) for v in row] for row in values]
    return (m.frequencies, FLUX_DENSITIES,
            [[float(sig(m.loss(f, b), 4)) for b in FLUX_DENSITIES] for f in m.frequencies])


def table_loss(m, f_khz, b_mt):
    """The loss the programs read from the shipped table at f (kHz) and B (mT): the power law
    between the bracketing rows and columns; None where a cell of the bracket is empty."""
    fs, bs, values = cells(m)

    def bracket(xs, x):
        for k in range(1, len(xs)):
            if xs[k] > x:
                return max(0, k - 1)
        return len(xs) - 2

    r, c = bracket(fs, f_khz), bracket(bs, b_mt)
    corner = [values[r][c], values[r][c + 1], values[r + 1][c], values[r + 1][c + 1]]
    if any(v is None or v <= 0 for v in corner):
        return None

    def at_f(col):
        a = math.log(values[r + 1][col] / values[r][col]) / math.log(fs[r + 1] / fs[r])
        return values[r][col] * (f_khz / fs[r]) ** a

    p1, p2 = at_f(c), at_f(c + 1)
    return p1 * (b_mt / bs[c]) ** (math.log(p2 / p1) / math.log(bs[c + 1] / bs[c]))


def text(m):
    bmax, bmmax = bmax_values(m)
    fs, bs, values = cells(m)
    lines = [key_line("mu", "%d" % round(m.mu)),
             key_line("Bmax", dec(bmax, 2)),
             key_line("Bmmax", dec(bmmax, 2)),
             "\r\n[Flux density]\r\n"]
    for j, b in enumerate(bs, start=1):
        lines.append(key_line("B%d" % j, "%d" % b))
    lines.append("\r\n[Frequencies]\r\n")
    for i, f in enumerate(fs, start=1):
        lines.append(key_line("F%d" % i, "%d" % f))
    for f, row in zip(fs, values):
        lines.append("\r\n[F_%d]\r\n" % f)
        for b, v in zip(bs, row):
            # An empty cell keeps its key with an empty value: a missing B_25 would let the
            # programs' lookup find B_250 instead.
            lines.append(key_line("B_%d" % b, "" if v is None else sig(v, 4)).replace("= \r", "=\r"))
    return "".join(lines)


# The curve file's makers under the names the material files carry.
CURVE_MAKERS = {"TDK": "Epcos", "Ferroxcube": "Ferroxcube", "Fair-Rite": "Fair-Rite",
                "DMEGC": "DMEGC", "Proterial": "Proterial"}


def curve_file_name(curve_record):
    grade, maker = curve_record["grade"], curve_record["maker"]
    if maker == "TDK" and grade.startswith("PC"):
        return "%s TDK" % grade
    return "%s %s" % (grade, CURVE_MAKERS.get(maker, maker))


def apply_curves(m, curve_record):
    """The table of m from the makers' curves; µi and Bsat from the same data sheet."""
    cg = curves.CurveGrade(curve_record)
    fit = m.loss if m.ranges else None
    m.table = curves.table(cg, fit)
    m.curve_grade = cg
    m.mu = curve_record["mu_i"]
    if curve_record.get("Bsat_100C_T"):
        m.bsat = curve_record["Bsat_100C_T"]
    m.notes = ["table from the data-sheet curves at 100 °C"] + cg.notes
    if m.ranges and m.temperature != TABLE_TEMPERATURE:
        m.notes.append("its fit cells from the reference's fit taken at %g °C (its temperature "
                       "factor halves the loss at 100 °C)" % m.temperature)
    if m.bsat is None:
        m.excluded = "no saturation flux density at 100 °C in the reference"
    else:
        m.excluded = None
    fs = m.table[0]
    m.frequencies = list(fs)
    return m


def build_all(records, curve_records=()):
    materials = []
    seen = set()
    by_curve_name = {curve_file_name(c): c for c in curve_records}
    for record in records:
        m = build(record)
        if m.name in seen:
            continue
        seen.add(m.name)
        if m.name in by_curve_name:
            apply_curves(m, by_curve_name[m.name])
        materials.append(m)
    for name, c in by_curve_name.items():
        if name in seen:
            continue
        seen.add(name)
        m = Material({"name": c["grade"], "manufacturerInfo": {"name": c["maker"]}})
        m.name = name
        apply_curves(m, c)
        materials.append(m)
    for m in materials:
        if m.excluded:
            continue
        for f_khz, b_mt, expected, source in CHECKS.get(m.grade, []):
            got = table_loss(m, f_khz, b_mt)
            if got is None or abs(got / expected - 1.0) > CHECK_TOLERANCE:
                raise ValueError("%s: %s kW/m³ at %g kHz, %g mT against %g of the %s" % (
                    m.name, "no value" if got is None else "%g" % got, f_khz, b_mt, expected, source))
    return materials
