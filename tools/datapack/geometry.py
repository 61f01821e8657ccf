"""Effective parameters of core shapes (IEC 60205 method) and the gapped-core model.

All lengths in mm, areas in mm². A core set is a pair of halves.
"""

import math

MU0_NH_PER_MM = 1.2566370614359172  # µ0 in nH/mm, so that AL [nH] = MU0 · Ae / l


def _effective(segments):
    """le and Ae from (length, area) segments: le = C1²/C2, Ae = C1/C2."""
    c1 = sum(l / a for l, a in segments)
    c2 = sum(l / (a * a) for l, a in segments)
    return c1 * c1 / c2, c1 / c2


def e_type(d, round_leg=False, centre_depth=None):
    """E, ETD, ER, EQ and EFD sets from the shape letters A…F (and G, F2).

    Five segments per path: outer legs, back, centre leg, outer and inner corners.
    Returns le, Ae and the centre-leg area.
    """
    A, B, C, D, E, F = (d[k] for k in "ABCDEF")
    h = B - D          # back thickness
    q = C              # depth
    s = F / 2
    if round_leg:
        if d.get("G", 0) > 0:
            x = d["G"] / 2
            theta = math.acos(min(1.0, d["G"] / E))
        else:
            theta = math.asin(min(1.0, C / E))
            x = E / 2 * math.cos(theta)
        segment = (E / 2) ** 2 / 2 * (2 * theta - math.sin(2 * theta))
        p = (C * (A / 2 - x) - segment) / C   # one outer leg as an equivalent width
        a3 = math.pi * s * s
        l5 = math.pi / 4 * (2 * 0.5959 * s + h)
    else:
        p = (A - E) / 2
        a3 = F * (centre_depth if centre_depth is not None else q)
        l5 = math.pi / 4 * (s + h)
    a1 = 2 * p * q
    a2 = 2 * q * h
    segments = [(2 * D, a1), (E - F, a2), (2 * D, a3),
                (math.pi / 4 * (p + h), (a1 + a2) / 2), (l5, (a2 + a3) / 2)]
    le, ae = _effective(segments)
    return le, ae, a3


def pot(d):
    """Pot cores: outer ring with two wire slots, radial bases, centre post with its hole.
    Returns le, Ae and the centre-post area."""
    r1, r2, r3 = d["A"] / 2, d["E"] / 2, d["F"] / 2
    r4 = d.get("H", 0.0) / 2
    h2 = 2 * d["D"]                 # window height of the set
    t = d["B"] - d["D"]             # base thickness
    slot = d.get("G", 0.0)
    a1 = math.pi * (r1 * r1 - r2 * r2) - 2 * slot * (r1 - r2)
    a3 = math.pi * (r3 * r3 - r4 * r4)
    c1 = h2 / a1 + h2 / a3
    c2 = h2 / a1 ** 2 + h2 / a3 ** 2
    # Two bases, flux running radially between r3 and r2 through the thickness t.
    c1 += 2 * math.log(r2 / r3) / (2 * math.pi * t)
    c2 += 2 * (1 / r3 - 1 / r2) / (4 * math.pi ** 2 * t * t)
    for wall, a_wall, r in ((r1 - r2, a1, r2), (r3 - r4, a3, r3)):
        length = math.pi / 4 * (wall + t)
        area = (a_wall + 2 * math.pi * r * t) / 2
        c1 += length / area
        c2 += length / area ** 2
    return c1 * c1 / c2, c1 / c2, a3


def toroid(od, id_, h):
    """IEC 60205 rectangular ring: le = 2π ln(r2/r1)/(1/r1 − 1/r2), Ae = h ln²(r2/r1)/(1/r1 − 1/r2)."""
    r1, r2 = id_ / 2, od / 2
    ln = math.log(r2 / r1)
    k = 1 / r1 - 1 / r2
    return 2 * math.pi * ln / k, h * ln * ln / k


def window_per_side(d):
    """Winding window of one side of the set: width (E − F)/2, height 2D."""
    return (d["E"] - d["F"]) / 2 * 2 * d["D"]


def bobbin_area(family, b):
    """Winding area of one side of a bobbin from its IEC 62317 / IEC 63093 labels."""
    try:
        if family in ("e", "er"):
            return (b["e"] - b["f"] - 2 * b["s1"]) / 2 * (b["l2"] - 2 * b["s2"])
        if family == "etd":
            return (b["d1"] - b["d2"]) / 2 * b["h2"]
        if family == "efd":
            return (b["e"] - b["f1"] - 2 * b["S1"]) / 2 * (b["d"] - 2 * b["S2"])
        if family == "rm":
            return (b["D1"] - b["D2"]) / 2 * (b["H2"] - b["H4"] - b["H5"])
        if family == "pq":
            return (b["D1"] - b["D2"]) / 2 * b["H2"]
    except KeyError:
        return None
    return None


def ungapped_mu(mu_i, le, residual_gap):
    """Effective permeability of a set with a residual air gap (mm) in its path."""
    return mu_i / (1 + mu_i * residual_gap / le)


def gapped_al(ae, le, mu_e, gap, window_height):
    """AL (nH) of a set with an air gap in the centre leg, fringing after McLyman:
    F = 1 + (g/√Ae)·ln(2G/g), G the window height along the gapped leg."""
    fringing = 1 + gap / math.sqrt(ae) * math.log(2 * window_height / gap)
    return MU0_NH_PER_MM * ae / (gap / fringing + le / mu_e)


def power_law_fit(xs, ys):
    """k1, k2 of y = k1·x^k2 by least squares in log-log co-ordinates."""
    lx = [math.log(x) for x in xs]
    ly = [math.log(y) for y in ys]
    n = len(xs)
    mx, my = sum(lx) / n, sum(ly) / n
    k2 = sum((a - mx) * (b - my) for a, b in zip(lx, ly)) / sum((a - mx) ** 2 for a in lx)
    return math.exp(my - k2 * mx), k2
