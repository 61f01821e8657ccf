"""Core catalogues: FerritesCores.txt, PowderCores.txt and Zentora's MalvikCores.txt."""

import re

from . import geometry, reference
from .textout import dec, sig

# --- ferrite cores -----------------------------------------------------------------------

E_SIZE_MM = (12.0, 81.0)          # overall width A of the E cores shipped
POT_CORES = ["P 9/5", "P 11/7", "P 14/8", "P 18/11", "P 22/13", "P 26/16", "P 30/19",
             "P 36/22", "P 42/29"]
RING_OD_MM = (9.5, 102.5)         # ferrite rings (R) for Tamvelo
RESIDUAL_GAP_MM = 0.01            # air gap left between the ground faces of an ungapped set
MU_MATERIAL = "N87"               # `mu` of a set is given for this grade
WINDOW_SHARE = 0.65               # An where no bobbin is known: this share of the window
BOBBIN_SHARE = (0.45, 0.85)       # bobbin areas outside this share of the window are doubtful
GAP_RANGE_MM = (0.1, 2.0)
GAP_POINTS = 40
GEOMETRY_TOLERANCE = 0.04

# Makers' published le (mm) and Ae (mm²) of sets; the computed values must stay within
# GEOMETRY_TOLERANCE of them. Sources: TDK (EPCOS) and Ferroxcube data sheets of the cores.
MAKER_VALUES = {
    "E 13/7/4": (29.7, 12.4), "E 16/8/5": (37.6, 20.1), "E 19/8/5": (39.6, 22.5),
    "E 20/10/6": (46.0, 32.0), "E 25/13/7": (57.5, 52.5), "E 30/15/7": (67.0, 60.0),
    "E 32/16/9": (74.0, 83.0), "E 40/16/12": (77.0, 148.0), "E 42/21/15": (97.0, 178.0),
    "E 42/21/20": (97.0, 233.0),
    "E 47/20/16": (89.3, 233.0), "E 55/28/21": (124.0, 353.0), "E 56/24/19": (107.0, 337.0),
    "E 65/32/27": (147.0, 540.0), "E 70/33/32": (149.0, 683.0),
    "ETD 19/14/8": (55.3, 44.1), "ETD 29/16/10": (72.0, 76.0), "ETD 34/17/11": (78.6, 97.1),
    "ETD 39/20/13": (92.2, 125.0), "ETD 44/22/15": (103.0, 173.0),
    "ETD 49/25/16": (114.0, 211.0), "ETD 54/28/19": (127.0, 280.0),
    "ETD 59/31/22": (139.0, 368.0),
    "ER 54/18/18": (None, 256.0),
    "EFD 10/5/3": (23.7, 7.2), "EFD 12/6/3.5": (28.5, 11.4), "EFD 15/8/5": (34.0, 15.0),
    "EFD 20/10/7": (47.0, 31.0), "EFD 25/13/9": (57.0, 58.0), "EFD 30/15/9": (68.0, 69.0),
    "EQ 30/8": (46.0, 108.0),
    "P 9/5": (12.5, 10.1), "P 11/7": (15.9, 16.2), "P 14/8": (19.8, 25.1),
    "P 18/11": (25.8, 43.3), "P 22/13": (31.5, 63.4), "P 26/16": (37.5, 93.9),
    "P 30/19": (45.2, 137.0), "P 36/22": (53.2, 202.0), "P 42/29": (68.6, 265.0),
}

# Shapes of the reference whose records contradict themselves, left out:
DROPPED_SHAPES = {
    # back only 0.8 mm thick (B 7.2, D 6.4): the set's Ae would be a third of its 143 mm²
    # centre leg
    "EQ 32/22/7.2": "its back (B − D = 0.8 mm) leaves a third of the centre leg's area",
    # depth 3.55 mm, the centre-leg width, where its name says 6 mm
    "E 13/7/6": "its depth C equals the centre-leg width (3.55 mm) where the name says 6 mm",
    # its round leg (16.5 mm) is wider than the core is deep (14.6 mm); swapped, the back
    # would be 2.5 mm thin
    "ER 49": "its round centre leg (16.5 mm) is wider than the core's depth (14.6 mm)",
}

# Ae of an E-type set lies within this share of its centre-leg area: the effective area of the
# five segments exceeds the narrowest one by up to a third (flat EQ cores), and a set whose
# Ae falls far below its centre leg has a back or outer legs that the record gets wrong.
CENTRE_LEG_SHARE = (0.6, 1.35)

# RM and PQ sets: the makers' effective parameters (Ae mm², le mm) of the TDK (EPCOS) and
# Ferroxcube data sheets; An from the bobbin of the reference.
RM_PQ_VALUES = {
    "RM 8": (64.0, 38.4), "RM 10": (96.6, 44.6), "RM 12": (146.0, 56.6), "RM 14": (198.0, 70.0),
    "PQ 20/16": (62.0, 37.4), "PQ 20/20": (62.0, 45.7), "PQ 26/20": (121.0, 45.3),
    "PQ 26/25": (118.0, 54.3), "PQ 32/20": (170.0, 55.5), "PQ 32/30": (161.0, 74.6),
    "PQ 35/35": (190.0, 87.9), "PQ 40/40": (201.0, 102.0),
}

# Names the programs start with; each must be in its catalogue.
FERRITE_DEFAULTS = ["E 25/13/7", "E 20/10/6", "E 36/18/11", "R 36.0/23.0/15.0"]
POWDER_DEFAULTS = ["D 26.9/14.7/11.2", "D 32.8/20.1/10.7", "T106"]
RING_DEFAULT = "41,8/26,2/12,5"

# --- powder rings ------------------------------------------------------------------------

POWDER_OD_MM = (3.5, 80.5)
# A ring that one program names by default but the reference lacks: its Ae and le follow
# from the dimensions in its name.
EXTRA_POWDER_RINGS = [(32.8, 20.1, 10.7)]

# Powder rings under the makers' part names carry the makers' own effective parameters
# (Ae mm², le mm, after coating), so that AL matches their catalogues: Micrometals iron-powder
# toroids and the Magnetics 26.9 mm ring (part 0077930 in Kool Mµ). Other rings keep IEC 60205.
MAKER_RING_VALUES = {
    "T80 20.2/12.6/6.3": (23.1, 51.5),
    "T106 26.9/14.5/11.1": (65.9, 64.9),
    "T130 33.0/19.8/11.1": (69.8, 82.9),
    "T184 46.7/24.1/18.0": (204.0, 112.0),
    "D 26.9/14.7/11.2": (65.4, 63.5),
}
# Micrometals parts the reference lists without their part number: part -> reference ring.
MAKER_PARTS = {"T80": "D 20.2/12.6/6.3", "T130": "D 33.0/19.8/11.1", "T184": "D 46.7/24.1/18.0"}

# --- Zentora's ring catalogue -------------------------------------------------------------

# Ring sizes of the makers' power-ferrite ranges (reference shape names) and the grade
# each is offered in; the material file of the grade must exist.
EPCOS_RINGS = ["T 9.53/4.75/3.17", "T 10/6/4", "T 12.5/7.5/5", "T 12.7/7.9/6.35",
               "T 13.3/8.3/5", "T 15.8/8.9/4.7", "T 16/9.6/6.3", "T 17/10.7/6.8", "T 20/10/7",
               "T 22.1/13.7/6.3", "T 22.1/13.7/7.9", "T 22.1/13.7/12.5", "T 25.3/14.8/10",
               "T 25.3/14.8/15", "T 25.3/14.8/20", "T 29.5/19/7.5", "T 29.5/19/14.9",
               "T 30/20/12", "T 34/20.5/10", "T 34/20.5/12.5", "T 36/23/10", "T 36/23/15",
               "T 38.1/19.05/12.7", "T 40/24/16", "T 41.8/26.2/12.5", "T 50/30/20",
               "T 58.3/40.8/17.6", "T 58/41/20", "T 58/32/18", "T 63/38/25", "T 68/48/13",
               "T 87/54.3/13.5", "T 102/65.8/15"]
FERROXCUBE_RINGS = ["T 20/10/7", "T 22/14/6.4", "T 22/14/13", "T 25/15/10", "T 29/19/7.6",
                    "T 29/19/15", "T 36/23/10", "T 36/23/15", "T 40/24/16", "T 42/26/13",
                    "T 42/26/18", "T 50/30/19", "T 55/32/18", "T 58/41/18", "T 63/38/25",
                    "T 80/40/15"]
RING_GRADES = [(EPCOS_RINGS, "N87 Epcos"), (FERROXCUBE_RINGS, "3C90 Ferroxcube")]
MAX_RINGS = 100


# Records whose dimensions contradict their own name and the maker's data sheet.
# T 34/20.5/12.5 gives a height of 12.0 mm; EPCOS R 34.0 × 20.5 × 12.5 has Ae = 82.6 mm²,
# which the 12.5 mm height reproduces.
DIMENSION_FIXES = {"T 34/20.5/12.5": {"C": 12.5}}


def round_leg_fix(name, family, d):
    """A round centre leg (ER) cannot be wider than the core's depth C: a record with F > C has
    the leg's diameter F and the half window height D swapped (ER 35, ER 28L, ER 40, ER 48,
    ER 49 of the reference). Returns the dimensions to use and whether they were swapped."""
    if family == "er" and d["F"] > d["C"] * 1.001 and d["D"] <= d["C"] * 1.001:
        d = dict(d)
        d["D"], d["F"] = d["F"], d["D"]
        return d, True
    return d, False


def ring_dimensions(record):
    """OD, ID and height (mm) of a toroid record."""
    d = reference.dimensions_mm(record)
    d.update(DIMENSION_FIXES.get(record["name"], {}))
    return d["A"], d["B"], d["C"]


class Core:
    def __init__(self, name, family, values):
        self.name = name
        self.family = family
        self.values = values  # ordered list of (key, text)


def _shapes(records):
    return {r["name"]: r for r in records}


def _ferrite_shapes(shapes):
    """(name in the catalogue, reference name, family) in catalogue order."""
    chosen = []
    def size(name):
        return round(reference.dimensions_mm(shapes[name])["A"], 2)
    es = [n for n, r in shapes.items() if r["family"] == "e"
          and E_SIZE_MM[0] <= size(n) <= E_SIZE_MM[1]]
    chosen += [(n, n, "e") for n in sorted(es, key=lambda n: (size(n), n))]
    ers = []
    for n, r in shapes.items():
        if r["family"] == "er" and n not in ers:
            ers.append(n)
    # By name: "ER 48" must stand before "ER 48/18/18", which contains it.
    chosen += [(n, n, "er") for n in sorted(ers)]
    etds = [n for n, r in shapes.items() if r["family"] == "etd"]
    chosen += [(n, n, "etd") for n in sorted(etds, key=size)]
    efds = [n for n, r in shapes.items() if r["family"] == "efd"]
    chosen += [(n, n, "efd") for n in sorted(efds, key=size)]
    footprints = {}
    for n, r in shapes.items():
        if r["family"] == "eq":
            d = reference.dimensions_mm(r)
            footprints.setdefault((round(d["A"], 2), round(d["E"], 2), round(d["F"], 2)), n)
    chosen += [(n, n, "eq") for n in sorted(footprints.values(), key=size)]
    chosen += [(n, n, "p") for n in POT_CORES]
    chosen += [(n, n, shapes[n]["family"]) for n in RM_PQ_VALUES]
    return chosen


def _bobbins_by_shape(bobbins):
    by = {}
    for b in bobbins:
        fd = b["functionalDescription"]
        by.setdefault(fd.get("shape"), []).append((fd.get("family"), reference.dimensions_mm(b)))
    return by


def winding_area(name, family, d, bobbins):
    """An: the smallest plausible bobbin winding area, else a share of the window."""
    window = geometry.window_per_side(d)
    areas = []
    for bfamily, bd in bobbins.get(name, []):
        area = geometry.bobbin_area(bfamily, bd)
        if area and BOBBIN_SHARE[0] <= area / window <= BOBBIN_SHARE[1]:
            areas.append(area)
    if areas:
        return min(areas), True
    return WINDOW_SHARE * window, False


def effective(family, d):
    if family == "e":
        return geometry.e_type(d)
    if family in ("etd", "eq"):
        return geometry.e_type(d, round_leg=True)
    if family == "er":
        le, ae, centre = geometry.e_type(d, round_leg=True)
        # The thick round leg of an ER core is its narrowest part: Ae is not taken above it
        # (ER 54/18/18: 274 mm² by the segments, 263 mm² leg, 256 mm² in the data sheet).
        return le, min(ae, centre), centre
    if family == "efd":
        return geometry.e_type(d, centre_depth=d["F2"])
    if family == "p":
        return geometry.pot(d)
    raise ValueError(family)


def ferrite_cores(shapes_list, bobbins, mu_i):
    shapes = _shapes(shapes_list)
    bobbin_index = _bobbins_by_shape(bobbins)
    cores = []
    stats = {"bobbin": 0, "share": 0, "fit_errors": []}
    stats["swapped"] = []
    stats["dropped"] = sorted(DROPPED_SHAPES.items())
    for name, ref_name, family in _ferrite_shapes(shapes):
        if ref_name in DROPPED_SHAPES:
            continue
        d = reference.dimensions_mm(shapes[ref_name])
        d, swapped = round_leg_fix(ref_name, family, d)
        if swapped:
            stats["swapped"].append(name)
        if ref_name in RM_PQ_VALUES:
            ae, le = RM_PQ_VALUES[ref_name]
            centre = None
        else:
            le, ae, centre = effective(family, d)
        if centre is not None and family != "p" and not CENTRE_LEG_SHARE[0] <= ae / centre <= CENTRE_LEG_SHARE[1]:
            raise ValueError("%s: Ae %.1f against a centre leg of %.1f mm²" % (name, ae, centre))
        if ref_name in MAKER_VALUES:
            want_le, want_ae = MAKER_VALUES[ref_name]
            for got, want, what in ((le, want_le, "le"), (ae, want_ae, "Ae")):
                if want is not None and abs(got / want - 1) > GEOMETRY_TOLERANCE:
                    raise ValueError("%s: %s %.1f against %.1f of the data sheet" % (name, what, got, want))
        an, from_bobbin = winding_area(ref_name, family, d, bobbin_index)
        if an > geometry.window_per_side(d):
            raise ValueError("%s: An %.1f larger than the window" % (name, an))
        stats["bobbin" if from_bobbin else "share"] += 1
        mu_e = geometry.ungapped_mu(mu_i, le, RESIDUAL_GAP_MM)
        gaps = [GAP_RANGE_MM[0] * (GAP_RANGE_MM[1] / GAP_RANGE_MM[0]) ** (i / (GAP_POINTS - 1))
                for i in range(GAP_POINTS)]
        als = [geometry.gapped_al(ae, le, mu_e, g, 2 * d["D"]) for g in gaps]
        k1, k2 = geometry.power_law_fit(gaps, als)
        k1, k2 = float(sig(k1, 4)), round(k2, 4)
        error = max(abs(k1 * g ** k2 / al - 1) for g, al in zip(gaps, als))
        stats["fit_errors"].append(error)
        cores.append(Core(name, family, [("Ae", sig(ae, 4)), ("An", sig(an, 4)),
                                          ("le", sig(le, 4)), ("mu", "%d" % round(mu_e)),
                                          ("k1", sig(k1, 4)), ("k2", dec(k2, 4))]))
    rings = []
    for r in shapes_list:
        if r["family"] != "t" or not any(a.startswith("R ") for a in r.get("aliases", [])):
            continue
        od, id_, h = ring_dimensions(r)
        if not RING_OD_MM[0] <= od <= RING_OD_MM[1]:
            continue
        name = "R %.1f/%.1f/%.1f" % (od, id_, h)
        if any(x.name == name for x in rings):
            continue
        le, ae = geometry.toroid(od, id_, h)
        # Rings keep their inner diameter in An; they carry no mu, k1 or k2.
        rings.append(Core(name, "r", [("Ae", sig(ae, 4)), ("An", dec(id_, 2)), ("le", sig(le, 4))]))
    rings.sort(key=lambda c: [float(x) for x in c.name[2:].split("/")])
    return cores + rings, stats


def powder_cores(shapes_list):
    rings = []
    def add(name, od, id_, h):
        if any(x[3].name == name for x in rings):
            return
        le, ae = geometry.toroid(od, id_, h)
        if name in MAKER_RING_VALUES:
            ae, le = MAKER_RING_VALUES[name]
        rings.append((od, id_, h, Core(name, "t", [("OD", dec(od, 2)), ("ID", dec(id_, 2)),
                                                   ("H", dec(h, 2)), ("Ae", sig(ae, 4)),
                                                   ("le", sig(le, 4))])))
    for r in shapes_list:
        if r["family"] != "t" or any(a.startswith("R ") for a in r.get("aliases", [])):
            continue
        od, id_, h = ring_dimensions(r)
        if not POWDER_OD_MM[0] <= od <= POWDER_OD_MM[1]:
            continue
        add("D %.1f/%.1f/%.1f" % (od, id_, h), od, id_, h)
        # Micrometals part numbers given as aliases ("T 106") name the same ring once more.
        for alias in r.get("aliases", []):
            m = re.fullmatch(r"T (\d+)", alias)
            if m:
                add("T%s %.1f/%.1f/%.1f" % (m.group(1), od, id_, h), od, id_, h)
    for od, id_, h in EXTRA_POWDER_RINGS:
        add("D %.1f/%.1f/%.1f" % (od, id_, h), od, id_, h)
    # Micrometals part numbers the reference gives no alias for: the same ring once more.
    for part, ring in MAKER_PARTS.items():
        found = [x for x in rings if x[3].name == ring]
        if not found:
            raise ValueError("no ring %s for the part %s" % (ring, part))
        od, id_, h, _ = found[0]
        add("%s %s" % (part, ring[2:]), od, id_, h)
    missing = [n for n in MAKER_RING_VALUES if not any(x[3].name == n for x in rings)]
    if missing:
        raise ValueError("makers' rings not in the catalogue: %s" % ", ".join(missing))
    rings.sort(key=lambda x: (x[3].name.startswith("T"), x[0], x[1], x[2], x[3].name))
    return [c for *_, c in rings]


def ring_catalogue(shapes_list, material_names):
    shapes = _shapes(shapes_list)
    entries = []
    for names, grade in RING_GRADES:
        if grade not in material_names:
            raise ValueError("ring grade %s has no material file" % grade)
        for ref_name in names:
            od, id_, h = ring_dimensions(shapes[ref_name])
            le, ae = geometry.toroid(od, id_, h)
            sizes = "/".join(("%.1f" % v).replace(".", ",") for v in (od, id_, h))
            entries.append((od, id_, h, grade, Core("%s %s" % (sizes, grade), "r", [
                ("OD", dec(od, 2)), ("ID", dec(id_, 2)), ("OH", dec(h, 2)),
                ("Ae", sig(ae, 4)), ("le", sig(le, 4))])))
    entries.sort(key=lambda e: e[:4])
    if len(entries) > MAX_RINGS:
        raise ValueError("%d rings do not fit Zentora's list of %d" % (len(entries), MAX_RINGS))
    return [e[-1] for e in entries]


def text(cores):
    """Records as the programs write them: "[name]", "key = value" lines, an empty line."""
    out = []
    for c in cores:
        out.append("[%s]\r\n" % c.name)
        out.extend("%s = %s\r\n" % kv for kv in c.values)
        out.append("\r\n")
    return "".join(out)


def check_lookup(file_name, cores, body):
    """Every name's first occurrence in the text is its own header, and no name is
    a prefix of a name listed before it (the programs select the first entry that
    begins with a name)."""
    for i, c in enumerate(cores):
        if body.find(c.name) != body.find("[" + c.name + "]") + 1:
            raise ValueError("%s: %s occurs before its own record" % (file_name, c.name))
        for earlier in cores[:i]:
            if earlier.name.lower().startswith(c.name.lower()):
                raise ValueError("%s: %s is found as %s" % (file_name, c.name, earlier.name))
