"""Powder material files: roll-off points, initial permeability and loss coefficients.

The programs compute the loss density in mW/cm³ with Bac in T and F in kHz (f = 1000·F Hz):
  Micrometals:  Pv = f / (k0/Bac³ + k1/Bac^2.3 + k2/Bac^1.65) + k3·F²·Bac²
  others:       Pv = k0 · Bac^k1 · F^k2
"""

import math
import re

from .textout import sig, key_line

# Roll-off points: H = 0, then geometric steps from FIRST_STEP up to the field at which the
# permeability has fallen to END_SHARE of its initial value, at most H_LIMIT (the programs'
# tables end at 80000 A/m); 51 points in all.
POINTS = 51
FIRST_STEP = 100.0
END_SHARE = 0.05
H_LIMIT = 80000.0

MAGNETICS_FAMILIES = {
    # reference family prefix -> file name pattern
    "Kool Mµ ": "%su Kool Mu Magnetics",
    "MPP ": "%su MPP Magnetics",
    "High Flux ": "%su High Flux Magnetics",
    "XFlux ": "%su XFlux Magnetics",
}
KOOL_MU_GRADES = {26, 40, 60, 75, 90, 125}

# Magnetics' own curve-fit equations per permeability where the reference's toroid loss is
# not the maker's (High Flux 30–60 % low; Kool Mµ 75µ…125µ reusing the 60µ coefficients):
# Pv [mW/cm³] = a·B[T]^b·f[kHz]^c above the break frequency, the form of our material files.
MAKER_LOSS_FITS = {
    "High Flux 26": (532.55, 2.17, 1.35),
    "High Flux 40": (1707.09, 2.28, 1.14),
    "High Flux 60": (47.51, 1.585, 1.43),
    "High Flux 125": (47.51, 1.585, 1.43),
    "High Flux 147": (203.61, 2.163, 1.52),
    "High Flux 160": (203.61, 2.163, 1.52),
    "Kool Mµ 75": (146.81, 2.022, 1.33),
    "Kool Mµ 90": (146.81, 2.022, 1.33),
    "Kool Mµ 125": (71.93, 1.928, 1.47),
    "XFlux 26": (761.36, 1.977, 1.21),
    "XFlux 40": (804.88, 1.934, 1.14),
}
# The reference's toroid roll-off of XFlux 40 is a copy of High Flux 40's; XFlux's own fit
# for the same permeability (its E, ER and U core data) is used instead.
ROLLOFF_VARIANTS = {"XFlux 40": "E/ER/U"}

# Micrometals colour codes of the iron-powder mixes (Micrometals catalogue, colour code table).
MIX_COLOURS = {
    1: "Blue", 2: "Red", 3: "Gray", 6: "Yellow", 7: "White", 8: "Yellow-Red", 10: "Black",
    12: "Green-White", 14: "Black-Red", 15: "Red-White", 17: "Blue-Yellow", 18: "Green-Red",
    26: "Yellow-White", 30: "Green-Gray", 34: "Gray-Blue", 35: "Yellow-Gray",
    38: "Gray-Black", 40: "Green-Yellow", 52: "Green-Blue",
}
# The same mix under a second name: two programs spell their fallback material differently.
SECOND_NAMES = {26: ["-26 Yellow-White MicroMetals"]}


class Material:
    def __init__(self, record, name, kind):
        self.record = record
        self.name = name
        self.kind = kind  # "magnetics" or "micrometals"
        initial = record["permeability"]["initial"]
        self.mu = initial["value"]
        variant = ROLLOFF_VARIANTS.get(record["name"], "default")
        self.bias = initial["modifiers"][variant]["magneticFieldDcBiasFactor"]
        losses = record["volumetricLosses"]["default"]
        if len(losses) != 1 or losses[0]["method"] != kind:
            raise ValueError("%s: unexpected loss data" % name)
        self.loss = losses[0]

    def share(self, h):
        """Permeability at the DC field h (A/m) as a fraction of the initial one."""
        a, b, c = self.bias["a"], self.bias["b"], self.bias["c"]
        if self.kind == "magnetics":
            return 0.01 / (a + b * abs(h) ** c)
        return 0.01 * (1.0 / (a + b * abs(h) ** c) + self.bias.get("d", 0.0))

    def coefficients(self):
        """k0… in the units of the programs' formula (see the module notes)."""
        if self.record["name"] in MAKER_LOSS_FITS:
            return list(MAKER_LOSS_FITS[self.record["name"]])
        if self.kind == "magnetics":
            # W/m³ = a·B^b·f[Hz]^c  ->  mW/cm³ = a·1000^c/1000 · B^b · F[kHz]^c
            return [self.loss["a"] * 1000.0 ** self.loss["c"] / 1000.0,
                    self.loss["b"], self.loss["c"]]
        # W/m³ = f/(a/B³ + b/B^2.3 + c/B^1.65) + d·B²·f²  ->  mW/cm³: the first term's
        # coefficients times 1000, and d·B²·f²/1000 = (1000·d)·B²·F².
        return [1000.0 * self.loss[k] for k in ("a", "b", "c", "d")]

    def end_field(self):
        """The field where the share reaches END_SHARE, at most H_LIMIT, to 3 digits."""
        if self.share(H_LIMIT) >= END_SHARE:
            return H_LIMIT
        lo, hi = FIRST_STEP, H_LIMIT
        for _ in range(200):
            mid = math.sqrt(lo * hi)
            if self.share(mid) > END_SHARE:
                lo = mid
            else:
                hi = mid
        return float(sig(hi, 3))

    def points(self):
        end = self.end_field()
        steps = POINTS - 2
        hs = [0.0] + [float(sig(FIRST_STEP * (end / FIRST_STEP) ** (i / steps), 3))
                      for i in range(steps + 1)]
        for a, b in zip(hs, hs[1:]):
            if not b > a:
                raise ValueError("%s: roll-off points not ascending" % self.name)
        return [(h, self.share(h)) for h in hs]


def select(records):
    """The shipped powders, each with its file names."""
    materials = []
    for r in records:
        maker = r.get("manufacturerInfo", {}).get("name")
        name = r["name"]
        if maker == "Magnetics":
            for prefix, pattern in MAGNETICS_FAMILIES.items():
                grade = name[len(prefix):]
                if name.startswith(prefix) and grade.isdigit():
                    if prefix == "Kool Mµ " and int(grade) not in KOOL_MU_GRADES:
                        break
                    materials.append((Material(r, pattern % grade, "magnetics"), []))
                    break
        elif maker == "Micrometals":
            m = re.fullmatch(r"Mix (\d+)", name)
            if m:
                mix = int(m.group(1))
                file_name = "-%d MicroMetals" % mix
                if mix in MIX_COLOURS:
                    file_name += " " + MIX_COLOURS[mix]
                materials.append((Material(r, file_name, "micrometals"),
                                  SECOND_NAMES.get(mix, [])))
    names = [m.name for m, _ in materials] + [n for _, more in materials for n in more]
    if len(names) != len(set(names)):
        raise ValueError("two powder materials share a file name")
    return materials


def text(m):
    """mu_0, the loss coefficients, then H and mu_H of each point in ascending order."""
    lines = [key_line("mu_0", sig(m.mu, 6))]
    for i, k in enumerate(m.coefficients()):
        lines.append(key_line("k%d" % i, sig(k, 6)))
    for i, (h, share) in enumerate(m.points()):
        lines.append(key_line("H%d" % i, sig(h, 3)))
        lines.append(key_line("mu_H%d" % i, sig(share, 4)))
    return "".join(lines)
