"""Ferrite material files: loss tables at 100 °C from the Steinmetz fits of the reference.

Pv [W/m³] = k · f[Hz]^alpha · B[T]^beta · (ct0 − ct1·T + ct2·T²), B the peak AC flux density.
"""

import math

from . import reference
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
MAX_JUMP = 1.5               # neighbouring ranges may differ by this factor at their boundary
JUMP_BAND = (30.0, 1000.0)   # ... where the loss lies in this band (kW/m³), the designs' region

# A datasheet point may be missed by this much: makers' typical values scatter by about
# ±25 % between batches; an overestimate is the safe side.
CHECK_TOLERANCE = (-0.20, +0.30)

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
    "N87": [(100, 200, 375, "TDK N87 data sheet")],
    # TDK, SIFERRIT material N97 data sheet: typical relative core loss.
    "N97": [(100, 200, 300, "TDK N97 data sheet")],
    # TDK N27 data at 100 °C as used by OpenMagnetics MKF tests/TestCoreLosses.cpp.
    "N27": [(25, 200, 155, "TDK N27 data (MKF test fixture)"),
            (100, 200, 920, "TDK N27 data (MKF test fixture)")],
    # TDK PC47 material characteristics: core loss volume density at 100 °C.
    "PC47": [(100, 200, 250, "TDK PC47 data sheet")],
    # Ferroxcube 3C90 data sheet, typical power loss at 100 °C.
    "3C90": [(25, 200, 80, "Ferroxcube 3C90 data sheet"),
             (100, 100, 80, "Ferroxcube 3C90 data sheet"),
             (100, 200, 450, "Ferroxcube 3C90 data sheet")],
    # Ferroxcube 3C94 data sheet, typical power loss at 100 °C.
    "3C94": [(25, 200, 50, "Ferroxcube 3C94 data sheet"),
             (100, 100, 50, "Ferroxcube 3C94 data sheet"),
             (100, 200, 350, "Ferroxcube 3C94 data sheet")],
    # Ferroxcube 3F3 data sheet figure at 100 °C, quoted in MKF tests/TestCoreLosses.cpp.
    "3F3": [(100, 100, 80, "Ferroxcube 3F3 data sheet"),
            (400, 50, 150, "Ferroxcube 3F3 data sheet")],
}

# Corrections for fits that the datasheet points above show to be wrong.
#  N27: the temperature bracket of the fit gives half the datasheet loss at 100 °C, while
#       the fit at 25 °C meets the 100 °C datasheet points within +7…+15 %; the table uses
#       the fit at 25 °C.
#  3F3: the 1 Hz–100 kHz range is about three times too lossy; the table starts at 100 kHz
#       with the 100–300 kHz range, which meets the datasheet.
#  3C90: the single range overestimates the datasheet by 26…70 %; the table comes from the
#       power law through the three datasheet points instead.
TEMPERATURE_OVERRIDE = {"N27": 25.0}
DROPPED_RANGES = {"3F3": [(1, 100001)]}
DATASHEET_FITS = {"3C90": CHECKS["3C90"]}

NOTES = {
    "N27": "table from the fit at 25 °C: the fit's temperature factor halves the loss at "
           "100 °C against the datasheet, the 25 °C fit meets the 100 °C datasheet points "
           "(+7…+16 %)",
    "3F3": "1 Hz–100 kHz range dropped (about three times the datasheet loss); table "
           "from 100 kHz",
    "3C90": "fit replaced by the power law through the three datasheet points "
            "(the fit of the reference is 26…70 % above the datasheet)",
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

    def loss(self, f_khz, b_mt):
        rng = pick(self.ranges, f_khz)
        if rng is None:
            raise ValueError("%s: no range for %g kHz" % (self.name, f_khz))
        return loss_kw(rng, f_khz, b_mt, self.temperature)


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
    for f_khz, b_mt, expected, source in CHECKS.get(m.grade, []):
        got = m.loss(f_khz, b_mt)
        deviation = got / expected - 1.0
        if not CHECK_TOLERANCE[0] <= deviation <= CHECK_TOLERANCE[1]:
            raise ValueError("%s: %g kW/m³ at %g kHz, %g mT against %g of the %s" % (
                m.name, got, f_khz, b_mt, expected, source))
    return m


def bmax_values(m):
    floor2 = lambda x: math.floor(x * 100.0 + 1e-9) / 100.0
    return floor2(BMAX_SHARE * m.bsat), floor2(BMMAX_SHARE * m.bsat)


def text(m):
    bmax, bmmax = bmax_values(m)
    lines = [key_line("mu", "%d" % round(m.mu)),
             key_line("Bmax", dec(bmax, 2)),
             key_line("Bmmax", dec(bmmax, 2)),
             "\r\n[Flux density]\r\n"]
    for j, b in enumerate(FLUX_DENSITIES, start=1):
        lines.append(key_line("B%d" % j, "%d" % b))
    lines.append("\r\n[Frequencies]\r\n")
    for i, f in enumerate(m.frequencies, start=1):
        lines.append(key_line("F%d" % i, "%d" % f))
    for f in m.frequencies:
        lines.append("\r\n[F_%d]\r\n" % f)
        for b in FLUX_DENSITIES:
            lines.append(key_line("B_%d" % b, sig(m.loss(f, b), 4)))
    return "".join(lines)


def build_all(records):
    materials = []
    seen = set()
    for record in records:
        m = build(record)
        if m.name in seen:
            continue
        seen.add(m.name)
        materials.append(m)
    return materials
