"""Ferrite loss tables at 100 °C from the makers' digitised data-sheet curves.

Each grade of ferrite-datasheet-curves.ndjson holds loss points of three kinds of graph:
Pv over B at a fixed f and T, Pv over f at a fixed B and T, and Pv over T at a fixed f and B.
A table cell (f, B) at 100 °C is read from the curves at 100 °C, interpolating in log-log
co-ordinates between digitised points and between neighbouring curves:

  - the Pv(f) curves at 100 °C give the loss at f on each curve that covers f; between the
    two curves on either side of B the loss is interpolated log-log in B;
  - the Pv(B) curves at 100 °C give the loss at B on each curve that covers B; between the
    two curves on either side of f it is interpolated log-log in f.
    A Pv(B) curve taken at another temperature only (N95: 120 °C) is first brought to 100 °C
    with the Pv(T) curves at its frequency (the ratio of their losses at 100 °C and at the
    curve's temperature, interpolated log-log in B between those curves);
  - where both families give a value the cell holds their geometric mean.

A cell that no curve covers stays empty unless the reference's Steinmetz fit agrees within
FIT_AGREEMENT with every neighbouring cell read from the curves (then the fit fills it). The
programs treat an empty cell as "no data" and refuse an operating point next to it.
"""

import math

TABLE_TEMPERATURE = 100.0
# A digitised curve usually starts a little off the round value (24.6 kHz for 25 kHz): it
# is read this far beyond its first and last point, along its end segment.
END_SLACK = 1.03
FIT_AGREEMENT = 0.10

# Candidate table points; each grade takes those its curves cover (at most 19 and 9).
FREQUENCY_SERIES = [10, 13, 16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315,
                    400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, 3000]
# Flux densities in the order a table takes them: the designs' usual points first.
FLUX_PRIORITY = [100, 50, 200, 25, 150, 300, 75, 250, 10, 20, 125, 400, 30, 40, 15, 60, 5]
MAX_FREQUENCIES = 19
MAX_FLUX_DENSITIES = 9

PV_B, PV_F, PV_T = "Pv(B) at f,T", "Pv(f) at B,T", "Pv(T) at f,B"


def same(a, b):
    return abs(a - b) <= 1e-9 * max(1.0, abs(a), abs(b))


def curves_of(record):
    """{(family, fixed1, fixed2): [(x, Pv), ...]} sorted by x, as the data sheet's graphs:
    Pv(B): (f, T) -> B; Pv(f): (B, T) -> f; Pv(T): (f, B) -> T."""
    out = {}
    for p in record["loss_points"]:
        fam = p["curve"]
        if fam == PV_B:
            key, x = (fam, p["f_kHz"], p["T_C"]), p["B_mT"]
        elif fam == PV_F:
            key, x = (fam, p["B_mT"], p["T_C"]), p["f_kHz"]
        else:
            key, x = (fam, p["f_kHz"], p["B_mT"]), p["T_C"]
        out.setdefault(key, []).append((x, p["Pv_kW_m3"]))
    for k in out:
        out[k].sort()
    return out


def along(pts, x, log_x=True, slack=END_SLACK):
    """Pv at x on a curve, log-log (or lin-log) between the points that bracket x; read a
    little beyond the ends (slack); None outside."""
    if len(pts) < 2:
        return None
    lo, hi = pts[0][0], pts[-1][0]
    if log_x and not (lo / slack <= x <= hi * slack):
        return None
    if not log_x and not (lo - 1e-9 <= x <= hi + 1e-9):
        return None
    seg = None
    for a, b in zip(pts, pts[1:]):
        if a[0] <= x <= b[0] and b[0] > a[0]:
            seg = (a, b)
            break
    if seg is None:
        seg = (pts[0], pts[1]) if x < lo else (pts[-2], pts[-1])
    (x0, y0), (x1, y1) = seg
    if x1 <= x0 or y0 <= 0 or y1 <= 0:
        return None
    if log_x:
        t = math.log(x / x0) / math.log(x1 / x0)
    else:
        t = (x - x0) / (x1 - x0)
    return math.exp(math.log(y0) + t * math.log(y1 / y0))


def between(values, target):
    """values: [(param, Pv)] on curves at several params; Pv at target, log-log between the
    nearest params on either side (or the value of a curve at target itself)."""
    for p, v in values:
        if same(p, target):
            return v
    lo = [(p, v) for p, v in values if p < target]
    hi = [(p, v) for p, v in values if p > target]
    if not lo or not hi:
        return None
    (p0, v0), (p1, v1) = max(lo), min(hi)
    t = math.log(target / p0) / math.log(p1 / p0)
    return math.exp(math.log(v0) + t * math.log(v1 / v0))


class CurveGrade:
    """The 100 °C loss surface of one grade, read from its curves."""

    def __init__(self, record):
        self.record = record
        self.grade = record["grade"]
        self.curves = curves_of(record)
        self.notes = []
        t = TABLE_TEMPERATURE
        self.pv_f = {k[1]: pts for k, pts in self.curves.items() if k[0] == PV_F and same(k[2], t)}
        self.pv_b = {k[1]: pts for k, pts in self.curves.items() if k[0] == PV_B and same(k[2], t)}
        self.pv_t = {(k[1], k[2]): pts for k, pts in self.curves.items() if k[0] == PV_T}
        # Pv(B) curves only at another temperature: brought to 100 °C where Pv(T) curves allow.
        others = {}
        for (fam, f, temp), pts in self.curves.items():
            if fam == PV_B and f not in self.pv_b and not same(temp, t):
                if f not in others or abs(temp - t) < abs(others[f][0] - t):
                    others[f] = (temp, pts)
        for f, (temp, pts) in sorted(others.items()):
            moved = self._to_100(f, temp, pts)
            if moved:
                self.pv_b[f] = moved
                self.notes.append("Pv(B) at %g kHz digitised at %g °C, brought to 100 °C with "
                                  "the Pv(T) curves at %g kHz" % (f, temp, f))

    def _to_100(self, f, temp, pts):
        ratios = []
        for (tf, tb), tpts in self.pv_t.items():
            if same(tf, f):
                hot, cool = along(tpts, TABLE_TEMPERATURE, False), along(tpts, temp, False)
                if hot and cool:
                    ratios.append((tb, hot / cool))
        if not ratios:
            return None
        ratios.sort()
        out = []
        for b, pv in pts:
            r = between(ratios, b)
            if r is None:  # beyond the Pv(T) curves: the ratio of the nearest one
                r = min(ratios, key=lambda x: abs(math.log(x[0] / b)))[1]
            out.append((b, pv * r))
        return out

    def points_at_100(self):
        """The digitised points that lie at 100 °C: (f kHz, B mT, Pv, family)."""
        out = []
        for b, pts in self.pv_f.items():
            out += [(f, b, pv, "Pv(f)") for f, pv in pts]
        for (fam, f, temp), pts in self.curves.items():
            if fam == PV_B and same(temp, TABLE_TEMPERATURE):
                out += [(f, b, pv, "Pv(B)") for b, pv in pts]
        return sorted(out)

    def estimates(self, f, b):
        """{"f": ..., "B": ...}: the cell's value from each family that covers it."""
        est = {}
        on_f = [(bk, along(pts, f)) for bk, pts in self.pv_f.items()]
        v = between([(bk, x) for bk, x in on_f if x], b)
        if v:
            est["f"] = v
        on_b = [(fk, along(pts, b)) for fk, pts in self.pv_b.items()]
        v = between([(fk, x) for fk, x in on_b if x], f)
        if v:
            est["B"] = v
        return est

    def value(self, f, b):
        est = self.estimates(f, b)
        if not est:
            return None
        return math.exp(sum(math.log(v) for v in est.values()) / len(est))

    def coverage(self):
        """The frequency and flux-density spans of the curves at 100 °C."""
        fs, bs = [], []
        for bk, pts in self.pv_f.items():
            fs += [pts[0][0], pts[-1][0]]
            bs.append(bk)
        for fk, pts in self.pv_b.items():
            fs.append(fk)
            bs += [pts[0][0], pts[-1][0]]
        return (min(fs), max(fs)), (min(bs), max(bs))


def thin(values, keep, limit):
    """At most `limit` of the ascending values: those in `keep` stay; of the others the one
    whose neighbours lie closest together goes first (the lowest on a tie)."""
    values = list(values)
    while len(values) > limit:
        inner = [k for k in range(1, len(values) - 1)
                 if not any(same(values[k], x) for x in keep)]
        if not inner:
            break
        k = min(inner, key=lambda k: (values[k + 1] / values[k - 1], values[k]))
        del values[k]
    return values


def grid(cg):
    (f0, f1), (b0, b1) = cg.coverage()
    fs = [f for f in FREQUENCY_SERIES if f0 / END_SLACK <= f <= f1 * END_SLACK]
    bs = [b for b in FLUX_PRIORITY if b0 / END_SLACK <= b <= b1 * END_SLACK]
    return thin(fs, list(cg.pv_b), MAX_FREQUENCIES), sorted(bs[:MAX_FLUX_DENSITIES])


# Beyond the curves' frequencies a fit may add rows up to this factor away, when it meets
# every cell of the outermost curve row within FIT_AGREEMENT (at least MIN_AGREEING of them).
EXTENSION_FACTOR = 2.0
MIN_AGREEING = 3


# Local fit of an empty cell: Pv = k·f^α·B^β by least squares in log co-ordinates over the
# curve points at 100 °C within these factors of the cell (the narrower span first); used only when it meets every one
# of them within FIT_AGREEMENT, with plausible exponents.
LOCAL_SPANS = [(1.5, 1.6), (2.0, 1.6)]   # frequency, flux density factors; the nearest first
LOCAL_MIN_POINTS = 6
LOCAL_MIN_SPREAD = 1.2    # the points must spread at least this factor in f and in B
LOCAL_ALPHA = (1.0, 3.5)
LOCAL_BETA = (1.5, 3.5)


def _solve3(m, v):
    """Solves the 3×3 system m·x = v (Gaussian elimination with pivoting); None if singular."""
    a = [row[:] + [x] for row, x in zip(m, v)]
    for i in range(3):
        p = max(range(i, 3), key=lambda r: abs(a[r][i]))
        if abs(a[p][i]) < 1e-12:
            return None
        a[i], a[p] = a[p], a[i]
        for r in range(3):
            if r != i:
                q = a[r][i] / a[i][i]
                a[r] = [x - q * y for x, y in zip(a[r], a[i])]
    return [a[i][3] / a[i][i] for i in range(3)]


def local_fit(cg, f, b):
    for span in LOCAL_SPANS:
        v = _local_fit(cg, f, b, span)
        if v is not None:
            return v
    return None


def _local_fit(cg, f, b, span):
    pts = []
    for bk, curve in cg.pv_f.items():
        pts += [(x, bk, pv) for x, pv in curve]
    for fk, curve in cg.pv_b.items():
        pts += [(fk, x, pv) for x, pv in curve]
    near = [(math.log(pf), math.log(pb), math.log(pv)) for pf, pb, pv in pts
            if abs(math.log(pf / f)) <= math.log(span[0]) + 1e-9
            and abs(math.log(pb / b)) <= math.log(span[1]) + 1e-9]
    if len(near) < LOCAL_MIN_POINTS:
        return None
    for k in (0, 1):
        xs = [p[k] for p in near]
        if max(xs) - min(xs) < math.log(LOCAL_MIN_SPREAD):
            return None
    rows = [(1.0, lf, lb) for lf, lb, _ in near]
    m = [[sum(r[i] * r[j] for r in rows) for j in range(3)] for i in range(3)]
    v = [sum(r[i] * p[2] for r, p in zip(rows, near)) for i in range(3)]
    x = _solve3(m, v)
    if x is None:
        return None
    lnk, alpha, beta = x
    if not (LOCAL_ALPHA[0] <= alpha <= LOCAL_ALPHA[1] and LOCAL_BETA[0] <= beta <= LOCAL_BETA[1]):
        return None
    if any(abs(lnk + alpha * lf + beta * lb - lp) > math.log(1 + FIT_AGREEMENT) for lf, lb, lp in near):
        return None
    return math.exp(lnk + alpha * math.log(f) + beta * math.log(b))


def _fit_agrees(fit, f, bs, row):
    pairs = [(b, c) for b, c in zip(bs, row) if c is not None]
    if len(pairs) < MIN_AGREEING:
        return False
    try:
        return all(abs(fit(f, b) / c - 1) <= FIT_AGREEMENT for b, c in pairs)
    except (ValueError, ZeroDivisionError):
        return False


def _fit_row(fit, f, bs, edge):
    """The fit's row at f, only where the outermost curve row has a value."""
    row = []
    for b, e in zip(bs, edge):
        if e is None:
            row.append(None)
            continue
        try:
            v = fit(f, b)
        except (ValueError, ZeroDivisionError):
            v = None
        row.append(v if v and v > 0 else None)
    return row


def table(cg, fit=None):
    """The frequencies, flux densities and cells (None: empty) of one grade, and for each
    cell where it came from: "curves", "local" (power law through the nearby curve points),
    "fit" or "empty". `fit(f, b)` is the reference's
    Steinmetz fit at 100 °C, or None."""
    fs, bs = grid(cg)
    cells = [[cg.value(f, b) for b in bs] for f in fs]
    source = [["curves" if c else "empty" for c in row] for row in cells]
    # Empty cells next to the curves: a local power law through the nearby curve points.
    for i, f in enumerate(fs):
        for j, b in enumerate(bs):
            if cells[i][j] is None:
                v = local_fit(cg, f, b)
                if v is not None:
                    cells[i][j] = v
                    source[i][j] = "local"
    if fit is not None:
        # Rows beyond the curves, from the fit, where it meets the outermost curve row.
        below = [f for f in FREQUENCY_SERIES if fs[0] / EXTENSION_FACTOR <= f < fs[0]]
        above = [f for f in FREQUENCY_SERIES if fs[-1] < f <= fs[-1] * EXTENSION_FACTOR]
        if below and _fit_agrees(fit, fs[0], bs, cells[0]):
            room = MAX_FREQUENCIES - len(fs)
            below = below[-room:] if room > 0 else []
            rows = [_fit_row(fit, f, bs, cells[0]) for f in below]
            fs, cells = below + fs, rows + cells
            source = [["fit" if c else "empty" for c in row] for row in rows] + source
            if below:
                cg.notes.append("%s–%s kHz from the fit, which meets the %s kHz curve row "
                                "within %d %%" % (below[0], below[-1], fs[len(below)],
                                                   round(100 * FIT_AGREEMENT)))
        if above and _fit_agrees(fit, fs[-1], bs, cells[-1]):
            room = MAX_FREQUENCIES - len(fs)
            above = above[:room] if room > 0 else []
            rows = [_fit_row(fit, f, bs, cells[-1]) for f in above]
            last = fs[-1]
            fs, cells = fs + above, cells + rows
            source = source + [["fit" if c else "empty" for c in row] for row in rows]
            if above:
                cg.notes.append("%s–%s kHz from the fit, which meets the %s kHz curve row "
                                "within %d %%" % (above[0], above[-1], last,
                                                   round(100 * FIT_AGREEMENT)))
        for i, f in enumerate(fs):
            for j, b in enumerate(bs):
                if cells[i][j] is not None or source[i][j] != "empty":
                    continue
                neighbours = [(i + di, j + dj) for di, dj in ((-1, 0), (1, 0), (0, -1), (0, 1))
                              if 0 <= i + di < len(fs) and 0 <= j + dj < len(bs)
                              and source[i + di][j + dj] == "curves"]
                if not neighbours:
                    continue
                try:
                    agree = all(abs(fit(fs[a], bs[c]) / cells[a][c] - 1) <= FIT_AGREEMENT
                                for a, c in neighbours)
                    if agree:
                        cells[i][j] = fit(f, b)
                        source[i][j] = "fit"
                except (ValueError, ZeroDivisionError):
                    pass
    _close_holes(fs, bs, cells, source)
    return fs, bs, cells, source


def _close_holes(fs, bs, cells, source):
    """An empty cell between two filled ones of its row (or column) would stop the programs
    between two points with data: it is interpolated log-log between them."""
    for _ in range(2 * (len(fs) + len(bs))):  # each pass fills at least one cell or stops
        changed = False
        for i in range(len(fs)):
            filled = [j for j in range(len(bs)) if cells[i][j] is not None]
            for a, b in zip(filled, filled[1:]):
                for j in range(a + 1, b):
                    t = math.log(bs[j] / bs[a]) / math.log(bs[b] / bs[a])
                    cells[i][j] = math.exp(math.log(cells[i][a]) + t * math.log(cells[i][b] / cells[i][a]))
                    source[i][j] = "between"
                    changed = True
        for j in range(len(bs)):
            filled = [i for i in range(len(fs)) if cells[i][j] is not None]
            for a, b in zip(filled, filled[1:]):
                for i in range(a + 1, b):
                    t = math.log(fs[i] / fs[a]) / math.log(fs[b] / fs[a])
                    cells[i][j] = math.exp(math.log(cells[a][j]) + t * math.log(cells[b][j] / cells[a][j]))
                    source[i][j] = "between"
                    changed = True
        if not changed:
            return
