#!/usr/bin/env python3
"""The shipped data folder: regenerated from the reference, read as the programs read it,
and checked against makers' published figures.

Runs without the C++ build: python3 tests/data/test_data_pack.py
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DATA = os.path.join(REPO, "data")
GENERATOR = os.path.join(REPO, "tools", "make-data")


def reference_dir():
    return os.environ.get("SUITE_REFERENCE_DIR") or os.path.join(REPO, "..", "shared", "reference")


# --- reading as the programs do --------------------------------------------------------

READ_BUFFER_UNITS = 30000


def read_utf16(path):
    """Raw bytes as UTF-16 LE code units, up to the first NUL; (text, has_bom)."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) % 2:
        raise AssertionError("%s: odd number of bytes" % path)
    text = data.decode("utf-16-le")
    text = text.split("\0", 1)[0]
    has_bom = text.startswith("\ufeff")
    return (text[1:] if has_bom else text), has_bom


def units(path):
    return os.path.getsize(path) // 2


def lookup(text, key, start=0, end=None):
    """The programs' key lookup: first occurrence of the key anywhere (from start, before
    end), the value after the next "=" up to the first character below 32, spaces trimmed."""
    end = len(text) if end is None else end
    i = text.find(key, start, end)
    if i < 0:
        return ""
    eq = text.find("=", i)
    if eq < 0:
        return ""
    j = eq + 1
    while j < len(text) and ord(text[j]) >= 32:
        j += 1
    return text[eq + 1:j].strip(" ")


def lookup_at_line_start(text, key):
    """The stricter rule of the suite's reader: the key only at a line start, then optional
    spaces or TABs and "="."""
    for line in re.split(r"\r\n|\r|\n", text):
        if line.startswith(key):
            rest = line[len(key):].lstrip(" \t")
            if rest.startswith("="):
                value = rest[1:]
                cut = next((k for k, ch in enumerate(value) if ord(ch) < 32), len(value))
                return value[:cut].strip(" ")
    return ""


def number(text):
    return float(text.replace(",", "."))


def section_lookup(text, section, key):
    """A key of a section: its first occurrence after the section name, before the next "["."""
    s = text.find(section)
    if s < 0:
        return ""
    end = text.find("[", s + len(section))
    return lookup(text, key, s + len(section), len(text) if end < 0 else end)


def catalogue_lookup(text, name, key):
    """A key of a catalogue record: the first occurrence of the name, the key after it and
    not beyond the next "[" (the start of the next record)."""
    n = text.find(name)
    if n < 0:
        return ""
    b = text.find("[", n)
    k = text.find(key, n)
    if k < 0 or (b >= 1 and b < k):
        return ""
    return lookup(text, key, k)


def catalogue_names(text):
    return re.findall(r"\[([^\]]*)\]", text)


def read_wire_table(text):
    d, diz, m = [], [], []
    n = 1
    while True:
        dv = lookup(text, "d%d" % n)
        if not dv:
            break
        zv = lookup(text, "diz%d" % n)
        if not zv:
            break
        d.append(number(dv))
        diz.append(number(zv))
        m.append(number(lookup(text, "m%d" % n) or "0"))
        n += 1
    return d, diz, m


class FerriteMaterial:
    """Loading of a ferrite material file into the 20 × 10 loss table."""

    def __init__(self, text):
        self.T = [[0.0] * 10 for _ in range(20)]
        self.b_texts = []
        j = 1
        while True:
            v = section_lookup(text, "Flux density", "B%d" % j)
            if not v:
                break
            self.b_texts.append(v)
            self.T[0][j] = number(v) / 1000.0
            j += 1
        self.nB = j - 1
        i = 1
        while True:
            v = section_lookup(text, "Frequencies", "F%d" % i)
            if not v:
                break
            self.T[i][0] = number(v)
            for j, bt in enumerate(self.b_texts, start=1):
                cell = section_lookup(text, "F_" + v.replace(",", "."), "B_" + bt)
                self.T[i][j] = number(cell) if cell else 0.0
            i += 1
        self.nF = i - 1
        self.bmax = lookup(text, "Bmax")
        self.bmmax = lookup(text, "Bmmax")
        self.mu = lookup(text, "mu")

    def forward(self, f_khz, b_t):
        """Specific loss (mW/cm³) at F and B by the power-law interpolation of the programs."""
        T, nF, nB = self.T, self.nF, self.nB
        if f_khz < T[1][0]:
            r = 1
        else:
            r = next((i for i in range(2, nF + 1) if T[i][0] > f_khz), None)
            r = nF - 1 if r is None else r - 1
        c = next((j for j in range(1, nB + 1) if b_t < T[0][j]), None)
        c = nB - 1 if c is None else max(1, c - 1)

        def at_f(col):
            a = math.log(T[r + 1][col] / T[r][col]) / math.log(T[r + 1][0] / T[r][0])
            return T[r][col] * (f_khz / T[r][0]) ** a

        p1, p2 = at_f(c), at_f(c + 1)
        return p1 * (b_t / T[0][c]) ** (math.log(p2 / p1) / math.log(T[0][c + 1] / T[0][c]))


class PowderMaterial:
    """Loading of a powder material file and the roll-off table on the 100 A/m grid."""

    def __init__(self, name, text):
        self.name = name
        self.H, self.muH = [], []
        i = 0
        while True:
            v = lookup(text, "H%d" % i)
            if not v:
                break
            self.H.append(number(v))
            mv = lookup(text, "mu_H%d" % i)
            self.muH.append(number(mv) if mv else 0.0)
            i += 1
        self.k = []
        i = 0
        while True:
            v = lookup(text, "k%d" % i)
            if not v:
                break
            self.k.append(number(v))
            i += 1
        self.mu0 = lookup(text, "mu_0")

    def rolloff_table(self):
        r = [0.0] * 801
        r[0] = 1.0
        last = len(self.H) - 1
        for k in range(1, 801):
            hk = 100.0 * k
            if hk >= self.H[last]:
                r[k] = self.muH[last]
                break
            j = max(i for i in range(last + 1) if self.H[i] <= hk)
            if self.H[j] == 0:
                r[k] = self.muH[j]  # the first segment is flat
            else:
                a = math.log(self.muH[j + 1] / self.muH[j]) / math.log(self.H[j + 1] / self.H[j])
                r[k] = self.muH[j] * (hk / self.H[j]) ** a
        return r

    def rolloff(self, h):
        r = self.rolloff_table()
        x = h / 100.0
        i = int(x)
        return r[i] + (r[i + 1] - r[i]) * (x - i)

    def loss(self, bac_t, f_khz):
        """Loss density in mW/cm³ by the programs' formula."""
        if "MicroMetals" in self.name:
            f = 1000.0 * f_khz
            k0, k1, k2, k3 = self.k
            return f / (k0 / bac_t ** 3 + k1 / bac_t ** 2.3 + k2 / bac_t ** 1.65) + k3 * f_khz ** 2 * bac_t ** 2
        k0, k1, k2 = self.k[:3]
        return k0 * bac_t ** k1 * f_khz ** k2


def data_file(*parts):
    return os.path.join(DATA, *parts)


def text_of(*parts):
    return read_utf16(data_file(*parts))[0]


def material_files(folder):
    path = data_file(folder)
    return sorted((f for f in os.listdir(path) if f.endswith(".txt")), key=str.lower)


def ferrite(name):
    return FerriteMaterial(text_of("Ferrites_Materials", name + ".txt"))


def powder(name):
    return PowderMaterial(name, text_of("Powder_Materials", name + ".txt"))


OE = 1000.0 / (4.0 * math.pi)  # A/m per oersted


# --- 1. the data folder is what the generator makes -----------------------------------

class RegenerationTest(unittest.TestCase):
    def test_committed_files_match_a_fresh_run(self):
        ref = reference_dir()
        if not os.path.isdir(ref):
            self.skipTest("no reference folder at %s (set SUITE_REFERENCE_DIR)" % ref)
        with tempfile.TemporaryDirectory() as out:
            env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
            run = subprocess.run([sys.executable, GENERATOR, ref, out],
                                 capture_output=True, text=True, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)

            def tree(root):
                files = {}
                for folder, _, names in os.walk(root):
                    for n in names:
                        if "__pycache__" in folder:
                            continue
                        p = os.path.join(folder, n)
                        with open(p, "rb") as f:
                            files[os.path.relpath(p, root)] = f.read()
                return files

            fresh, committed = tree(out), tree(DATA)
            self.assertEqual(sorted(fresh), sorted(committed),
                             "files differ: run tools/make-data %s data" % ref)
            changed = [n for n in fresh if fresh[n] != committed[n]]
            self.assertEqual(changed, [], "run tools/make-data %s data" % ref)

    def test_rerun_over_a_data_folder(self):
        # A second run over a filled folder writes the same bytes, keeps the users' own
        # catalogue, and a run that stops (a maker's figure missed by a broken reference)
        # leaves the folder exactly as it was, without any scratch files.
        ref = reference_dir()
        if not os.path.isdir(ref):
            self.skipTest("no reference folder at %s (set SUITE_REFERENCE_DIR)" % ref)
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")

        def tree(root):
            out = {}
            for folder, _, names in os.walk(root):
                for n in names:
                    p = os.path.join(folder, n)
                    with open(p, "rb") as f:
                        out[os.path.relpath(p, root)] = f.read()
            return out

        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "data")
            shutil.copytree(DATA, out)
            user = os.path.join(out, "Bases_Cores", "UserFerritesCores.txt")
            with open(user, "wb") as f:
                f.write("[E 99/1/1]\r\nAe = 1\r\n\r\n".encode("utf-16-le"))
            before = tree(out)
            run = subprocess.run([sys.executable, GENERATOR, ref, out], capture_output=True, text=True, env=env)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(tree(out), before)

            broken = os.path.join(tmp, "reference")
            shutil.copytree(ref, broken)
            curves = os.path.join(broken, "ferrite-datasheet-curves.ndjson")
            with open(curves, encoding="utf-8") as f:
                lines = f.read().splitlines()
            with open(curves, "w", encoding="utf-8") as f:
                for line in lines:
                    record = json.loads(line)
                    if record["grade"] == "N87":
                        for point in record["loss_points"]:
                            point["Pv_kW_m3"] *= 1.5
                    f.write(json.dumps(record) + "\n")
            run = subprocess.run([sys.executable, GENERATOR, broken, out], capture_output=True, text=True, env=env)
            self.assertNotEqual(run.returncode, 0)
            self.assertIn("N87 Epcos", run.stderr)
            self.assertEqual(tree(out), before)

    def test_generator_refuses_a_wrong_call(self):
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        run = subprocess.run([sys.executable, GENERATOR], capture_output=True, text=True, env=env)
        self.assertNotEqual(run.returncode, 0)
        with tempfile.TemporaryDirectory() as out:
            run = subprocess.run([sys.executable, GENERATOR, os.path.join(out, "missing"), out],
                                 capture_output=True, text=True, env=env)
            self.assertNotEqual(run.returncode, 0)
            self.assertEqual(os.listdir(out), [])


# --- 2. every file within the limits of the readers ------------------------------------

class FilesTest(unittest.TestCase):
    def test_every_file_fits_the_read_buffer_and_is_utf16(self):
        for folder, _, names in os.walk(DATA):
            for n in names:
                if n.endswith(".txt"):
                    path = os.path.join(folder, n)
                    with self.subTest(file=os.path.relpath(path, DATA)):
                        self.assertLess(units(path), READ_BUFFER_UNITS)
                        text, _ = read_utf16(path)
                        self.assertNotIn("\0", text)
                        self.assertTrue(text.endswith("\r\n"))
                        self.assertNotRegex(text, r"(?<!\r)\n")

    def test_no_user_catalogue_is_shipped(self):
        for n in ("UserFerritesCores.txt", "UserPowderCores.txt"):
            self.assertFalse(os.path.exists(data_file("Bases_Cores", n)))

    def test_byte_order_marks(self):
        # Parameter-style files carry one; catalogues are written without, like additions.
        self.assertTrue(read_utf16(data_file("Wire.txt"))[1])
        self.assertTrue(read_utf16(data_file("Ferrites_Materials", "N87 Epcos.txt"))[1])
        self.assertTrue(read_utf16(data_file("Powder_Materials", "60u Kool Mu Magnetics.txt"))[1])
        for parts in (("Bases_Cores", "FerritesCores.txt"), ("Bases_Cores", "PowderCores.txt"),
                      ("MalvikCores.txt",)):
            self.assertFalse(read_utf16(data_file(*parts))[1])


class WireTableTest(unittest.TestCase):
    def setUp(self):
        self.text = text_of("Wire.txt")
        self.d, self.diz, self.m = read_wire_table(self.text)

    def test_table_limits_and_order(self):
        self.assertGreater(len(self.d), 40)
        self.assertLessEqual(len(self.d), 101)
        self.assertEqual(self.d[0], 0.05)
        self.assertEqual(self.d[-1], 2.5)
        self.assertEqual(self.d, sorted(set(self.d)))
        for d, diz in zip(self.d, self.diz):
            self.assertGreater(diz, d)
            self.assertLess(diz, d * 1.35 + 0.02)
        # Nothing after the last wire is lost to a numbering gap.
        self.assertEqual(len(re.findall(r"^d\d+\t", self.text, re.M)), len(self.d))

    def test_line_start_reader_agrees(self):
        for n in range(1, len(self.d) + 1):
            for key in ("d%d" % n, "diz%d" % n, "m%d" % n):
                self.assertEqual(lookup(self.text, key), lookup_at_line_start(self.text, key), key)

    def test_mass_is_that_of_the_copper(self):
        # Copper 8.89 g/cm³ (IEC 60028): 1 mm wire carries 6.98 g/m.
        for d, m in zip(self.d, self.m):
            self.assertAlmostEqual(m, math.pi * d * d / 4 * 8.89, delta=m * 0.002)

    def test_grade_2_overall_diameter(self):
        # IEC 60317-0-1, grade 2: 0.50 mm wire, overall diameter at most 0.566 mm.
        self.assertEqual(self.diz[self.d.index(0.5)], 0.566)


class FerriteMaterialsTest(unittest.TestCase):
    REQUIRED = ["N27 Epcos", "N87 Epcos", "N95 Epcos", "N97 Epcos", "N49 Epcos",
                "3C90 Ferroxcube", "3C94 Ferroxcube", "3C95 Ferroxcube", "3F3 Ferroxcube",
                "PC47 TDK"]

    def test_required_grades_are_shipped(self):
        names = [f[:-4] for f in material_files("Ferrites_Materials")]
        for name in self.REQUIRED:
            self.assertIn(name, names)

    def test_every_table_is_complete_and_within_limits(self):
        for f in material_files("Ferrites_Materials"):
            text = text_of("Ferrites_Materials", f)
            m = FerriteMaterial(text)
            with self.subTest(material=f):
                self.assertTrue(2 <= m.nB <= 9)
                self.assertTrue(2 <= m.nF <= 19)
                bs = [m.T[0][j] for j in range(1, m.nB + 1)]
                fs = [m.T[i][0] for i in range(1, m.nF + 1)]
                self.assertEqual(bs, sorted(set(bs)))
                self.assertEqual(fs, sorted(set(fs)))
                # Cells without data (0) may only stand at the ends of a row or column:
                # between two filled cells the programs would find no answer.
                for i in range(1, m.nF + 1):
                    row = [m.T[i][j] for j in range(1, m.nB + 1)]
                    self.assertTrue(all(v >= 0 for v in row))
                    filled = [k for k, v in enumerate(row) if v > 0]
                    self.assertGreaterEqual(len(filled), 2, "%g kHz" % fs[i - 1])
                    self.assertEqual(filled, list(range(filled[0], filled[-1] + 1)), "hole at %g kHz" % fs[i - 1])
                    self.assertEqual([row[k] for k in filled], sorted(row[k] for k in filled),
                                     "loss must rise with B at %g kHz" % fs[i - 1])
                for j in range(1, m.nB + 1):
                    col = [m.T[i][j] for i in range(1, m.nF + 1)]
                    filled = [k for k, v in enumerate(col) if v > 0]
                    if filled:
                        self.assertEqual(filled, list(range(filled[0], filled[-1] + 1)), "hole at %g T" % bs[j - 1])
                    self.assertEqual([col[k] for k in filled], sorted(col[k] for k in filled),
                                     "loss must rise with f at %g T" % bs[j - 1])
                bmax, bmmax = number(m.bmax), number(m.bmmax)
                self.assertTrue(0.2 < bmax < bmmax < 0.5)
                # Working limit about 80 %, design maximum about 90 % of saturation.
                self.assertAlmostEqual(bmax / bmmax, 0.8 / 0.9, delta=0.03)
                self.assertTrue(300 <= int(m.mu) <= 6000)
                for key in ("mu", "Bmax", "Bmmax", "B1", "F1"):
                    self.assertEqual(lookup(text, key), lookup_at_line_start(text, key))


    def test_no_step_between_neighbouring_frequencies(self):
        # A step between two fits at their common frequency shows as a jump of the local
        # exponent d ln Pv / d ln f: a step of 1.5 between rows 1.25 apart changes it by 1.8
        # and back. Complete tables (the fitted grades) stay smooth; tables read from the
        # makers' curves (those with empty cells) follow whatever the curves show.
        for f in material_files("Ferrites_Materials"):
            m = FerriteMaterial(text_of("Ferrites_Materials", f))
            cells = [m.T[i][j] for i in range(1, m.nF + 1) for j in range(1, m.nB + 1)]
            if not all(v > 0 for v in cells):
                continue
            for j in range(1, m.nB + 1):
                slopes = [math.log(m.T[i + 1][j] / m.T[i][j]) / math.log(m.T[i + 1][0] / m.T[i][0])
                          for i in range(1, m.nF)]
                for i, (a, b) in enumerate(zip(slopes, slopes[1:]), start=2):
                    with self.subTest(material=f, B=m.T[0][j], f=m.T[i][0]):
                        self.assertLess(abs(b - a), 1.5)


class PowderMaterialsTest(unittest.TestCase):
    REQUIRED = ["26u Kool Mu Magnetics", "40u Kool Mu Magnetics", "60u Kool Mu Magnetics",
                "75u Kool Mu Magnetics", "90u Kool Mu Magnetics", "125u Kool Mu Magnetics",
                "-2 MicroMetals Red", "-8 MicroMetals Yellow-Red", "-18 MicroMetals Green-Red",
                "-26 MicroMetals Yellow-White", "-26 Yellow-White MicroMetals",
                "-52 MicroMetals Green-Blue"]

    def test_required_and_fallback_materials_are_shipped(self):
        names = [f[:-4] for f in material_files("Powder_Materials")]
        for name in self.REQUIRED:
            self.assertIn(name, names)
        for family in ("MPP", "High Flux", "XFlux"):
            self.assertTrue(any(n.endswith("u %s Magnetics" % family) for n in names), family)

    def test_every_file_is_complete_and_within_limits(self):
        for f in material_files("Powder_Materials"):
            name = f[:-4]
            text = text_of("Powder_Materials", f)
            m = PowderMaterial(name, text)
            with self.subTest(material=name):
                self.assertTrue(2 <= len(m.H) <= 51)
                self.assertEqual(m.H[0], 0.0)
                self.assertLessEqual(m.H[1], 100.0)
                self.assertTrue(all(b > a for a, b in zip(m.H, m.H[1:])), "H not ascending")
                self.assertLessEqual(m.H[-1], 80000.0)
                self.assertEqual(m.muH[0], 1.0)
                self.assertTrue(all(0 < v <= 1 for v in m.muH))
                self.assertTrue(all(b <= a for a, b in zip(m.muH, m.muH[1:])), "mu_H rises")
                # The curve ends where the permeability has fallen to about 5 %, or at 80000 A/m.
                self.assertTrue(m.H[-1] == 80000.0 or abs(m.muH[-1] - 0.05) < 0.002)
                self.assertEqual(len(m.k), 4 if "MicroMetals" in name else 3)
                self.assertGreater(number(m.mu0), 0)
                for key in ("mu_0", "k0", "H1", "mu_H1", "H10", "mu_H10"):
                    self.assertEqual(lookup(text, key), lookup_at_line_start(text, key))

    def test_both_spellings_of_mix_26_are_the_same_material(self):
        self.assertEqual(text_of("Powder_Materials", "-26 MicroMetals Yellow-White.txt"),
                         text_of("Powder_Materials", "-26 Yellow-White MicroMetals.txt"))


class CataloguesTest(unittest.TestCase):
    FERRITE_KEYS = ["Ae", "An", "le", "mu", "k1", "k2"]
    RING_KEYS = ["Ae", "An", "le"]
    POWDER_KEYS = ["OD", "ID", "H", "Ae", "le"]
    MALVIK_KEYS = ["OD", "ID", "OH", "Ae", "le"]

    def records(self, text):
        """Records as written: header, "key = value" lines, an empty line."""
        blocks = text.split("\r\n\r\n")
        self.assertEqual(blocks[-1], "")
        out = []
        for block in blocks[:-1]:
            lines = block.split("\r\n")
            self.assertRegex(lines[0], r"^\[[^\[\]]+\]$")
            values = []
            for line in lines[1:]:
                self.assertRegex(line, r"^[A-Za-z0-9]+ = -?[0-9]+(\.[0-9]+)?$")
                values.append(tuple(line.split(" = ")))
            out.append((lines[0][1:-1], values))
        return out

    def check_catalogue(self, text, keys_for):
        records = self.records(text)
        names = [n for n, _ in records]
        self.assertEqual(len(names), len(set(names)))
        for name, values in records:
            with self.subTest(core=name):
                keys = keys_for(name)
                self.assertEqual([k for k, _ in values], keys)
                for key, value in values:
                    # The programs' lookup finds this record's own value.
                    self.assertEqual(catalogue_lookup(text, name, key), value)
                    if key != "k2":
                        self.assertGreater(float(value), 0)
        return records

    def test_ferrite_catalogue(self):
        text = text_of("Bases_Cores", "FerritesCores.txt")
        records = self.check_catalogue(
            text, lambda n: self.RING_KEYS if n.startswith("R ") else self.FERRITE_KEYS)
        for name, values in records:
            v = {k: float(x) for k, x in values}
            if name.startswith("R "):
                continue
            with self.subTest(core=name):
                # AL of the gapped set below the ungapped one and falling with the gap.
                ungapped = v["mu"] * 1.2566370614359172 * v["Ae"] / v["le"]
                self.assertLess(v["k2"], -0.4)
                self.assertGreater(v["k2"], -1.0)
                self.assertLess(v["k1"] * 0.1 ** v["k2"], ungapped)
                self.assertLess(v["An"], v["Ae"] * 10)

    def test_powder_catalogue(self):
        text = text_of("Bases_Cores", "PowderCores.txt")
        for name, values in self.check_catalogue(text, lambda n: self.POWDER_KEYS):
            v = {k: float(x) for k, x in values}
            self.assertLess(v["ID"], v["OD"], name)
            self.assertTrue(3.5 <= v["OD"] <= 81, name)

    def test_zentora_rings(self):
        text = text_of("MalvikCores.txt")
        records = self.check_catalogue(text, lambda n: self.MALVIK_KEYS)
        self.assertLessEqual(len(records), 100)
        materials = [f[:-4] for f in material_files("Ferrites_Materials")]
        for name, _ in records:
            with self.subTest(core=name):
                self.assertRegex(name, r"^\d+,\d/\d+,\d/\d+,\d \S+ \S+$")
                # Selecting the ring selects the first listed material occurring in its name.
                chosen = next((m for m in materials if m in name), None)
                self.assertEqual(chosen, name.split(" ", 1)[1])

    def test_default_cores_exist(self):
        ferrite_names = catalogue_names(text_of("Bases_Cores", "FerritesCores.txt"))
        powder_names = catalogue_names(text_of("Bases_Cores", "PowderCores.txt"))
        ring_names = catalogue_names(text_of("MalvikCores.txt"))
        # Korvane, Quendra, Fenwyra and Tamvelo; Halvorn, Sorbelle, Brisolt, Dervola and
        # Ulmatra; Zentora. The programs select the first entry that begins with the name.
        for name in ("E 25/13/7", "E 20/10/6", "E 36/18/11", "R 36.0/23.0/15.0"):
            self.assertIn(name, ferrite_names)
        for name in ("D 26.9/14.7/11.2", "D 32.8/20.1/10.7"):
            self.assertIn(name, powder_names)
        self.assertTrue(any(n.startswith("T106") for n in powder_names))
        first = next(n for n in ring_names if n.lower().startswith("41,8/26,2/12,5"))
        self.assertEqual(first, "41,8/26,2/12,5 N87 Epcos")

    def test_every_ferrite_core_is_listed_under_a_shape(self):
        # The programs list a core under the shape its name's first word names (E, EI, ER,
        # ETD) and every other core under "Другая", so a name must not look like a shape
        # it is not: an EFD or EQ core written "E EFD 20/10/7" would be listed as an E core.
        text = text_of("Bases_Cores", "FerritesCores.txt")
        for name in catalogue_names(text):
            word = name.split(" ", 1)[0]
            with self.subTest(core=name):
                self.assertTrue(word in ("E", "ER", "ETD") or not name.startswith(("E ", "EI ", "ER ", "ETD ")))
                if word == "E":
                    self.assertRegex(name, r"^E \d")


# --- 3. makers' figures --------------------------------------------------------------

# Loss densities, computed from the shipped files with the programs' formulas:
# (material, f kHz, B mT, figure mW/cm³, relative tolerance)
LOSS_POINTS = [
    # TDK SIFERRIT N87 material data sheet: typical relative core loss 375 kW/m³
    # at 100 kHz, 200 mT, 100 °C.
    ("N87 Epcos", 100, 200, 375.0, 0.10),
    # Ferroxcube 3C90 data sheet, typical loss curves at 100 °C, read log-log between the
    # digitised points by the reference's own check script (check_curves.py): 66.3 kW/m³ at
    # 25 kHz, 200 mT; 69.5 at 100 kHz, 100 mT; 478 at 100 kHz, 200 mT. (The headline table
    # of the same data sheet, ≈ 80, 80 and 450, lies 13–17 % off these curves.)
    ("3C90 Ferroxcube", 25, 200, 66.3, 0.10),
    ("3C90 Ferroxcube", 100, 100, 69.5, 0.10),
    ("3C90 Ferroxcube", 100, 200, 478.0, 0.10),
    # Magnetics Kool Mµ core-loss density curves, 60µ: about 550 mW/cm³ at 100 kHz and
    # 100 mT (1000 G) peak AC flux density.
    ("60u Kool Mu Magnetics", 100, 100, 550.0, 0.15),
]

# Micrometals catalogue core-loss formula for Mix -26 (f in Hz, B in gauss, mW/cm³):
# P = f/(a/B³ + b/B^2.3 + c/B^1.65) + d·B²·f², a = 1.0e9, b = 1.1e8, c = 1.9e6, d = 1.9e-13.
MIX_26 = (1.0e9, 1.1e8, 1.9e6, 1.9e-13)
MIX_26_POINTS = [(100.0, 10.0), (100.0, 100.0), (0.06, 1000.0), (20.0, 50.0)]  # (F kHz, B mT)

# Permeability left under DC bias, from the shipped roll-off points and the programs' tables:
# (material, H in A/m, share of the initial permeability, absolute tolerance)
ROLLOFF_POINTS = [
    # Magnetics Kool Mµ DC-bias curves: 60µ keeps about half its permeability at 100 Oe.
    ("60u Kool Mu Magnetics", 100 * OE, 0.50, 0.08),
    # Micrometals Mix -26 DC-bias curve: about 55 % at 50 Oe.
    ("-26 MicroMetals Yellow-White", 50 * OE, 0.55, 0.08),
]

# Effective dimensions against the makers' published values:
# (catalogue, core, le mm, Ae mm², relative tolerance)
GEOMETRY_POINTS = [
    # TDK (EPCOS) E 25/13/7 core set data sheet: le = 57.5 mm, Ae = 52.5 mm².
    ("Bases_Cores/FerritesCores.txt", "E 25/13/7", 57.5, 52.5, 0.03),
    # TDK (EPCOS) ETD 39/20/13: le = 92.2 mm, Ae = 125 mm².
    ("Bases_Cores/FerritesCores.txt", "ETD 39/20/13", 92.2, 125.0, 0.03),
    # Ferroxcube EFD20/10/7: le = 47.0 mm, Ae = 31.0 mm².
    ("Bases_Cores/FerritesCores.txt", "EFD 20/10/7", 47.0, 31.0, 0.03),
    # TDK (EPCOS) pot core P 26 × 16: le = 37.5 mm, Ae = 93.9 mm².
    ("Bases_Cores/FerritesCores.txt", "P 26/16", 37.5, 93.9, 0.03),
    # TDK (EPCOS) ring R 34.0 × 20.5 × 12.5: le = 82.06 mm, Ae = 82.6 mm².
    ("Bases_Cores/FerritesCores.txt", "R 34.0/20.5/12.5", 82.06, 82.6, 0.01),
    # Magnetics Kool Mµ 26.9 mm toroid (0077930): le = 63.5 mm, Ae = 65.4 mm², values
    # after coating; the catalogue holds the uncoated IEC 60205 figures.
    ("Bases_Cores/PowderCores.txt", "D 26.9/14.7/11.2", 63.5, 65.4, 0.04),
]


class MakersFiguresTest(unittest.TestCase):
    def test_check_points_are_ten_or_more(self):
        self.assertGreaterEqual(len(LOSS_POINTS) + len(MIX_26_POINTS) + len(ROLLOFF_POINTS)
                                + 2 * len(GEOMETRY_POINTS), 10)

    def test_loss_densities(self):
        for name, f_khz, b_mt, figure, tolerance in LOSS_POINTS:
            with self.subTest(material=name, f=f_khz, B=b_mt):
                if name.endswith("Magnetics") or "MicroMetals" in name:
                    got = powder(name).loss(b_mt / 1000.0, f_khz)
                else:
                    got = ferrite(name).forward(f_khz, b_mt / 1000.0)
                self.assertAlmostEqual(got / figure, 1.0, delta=tolerance)

    def test_mix_26_loss_formula(self):
        a, b, c, d = MIX_26
        for name in ("-26 MicroMetals Yellow-White", "-26 Yellow-White MicroMetals"):
            m = powder(name)
            for f_khz, b_mt in MIX_26_POINTS:
                with self.subTest(material=name, f=f_khz, B=b_mt):
                    f, gauss = f_khz * 1000.0, b_mt * 10.0
                    figure = f / (a / gauss ** 3 + b / gauss ** 2.3 + c / gauss ** 1.65) + d * gauss ** 2 * f ** 2
                    self.assertAlmostEqual(m.loss(b_mt / 1000.0, f_khz) / figure, 1.0, delta=0.01)

    def test_permeability_under_dc_bias(self):
        for name, h, share, tolerance in ROLLOFF_POINTS:
            with self.subTest(material=name, H=h):
                self.assertAlmostEqual(powder(name).rolloff(h), share, delta=tolerance)

    def test_effective_dimensions(self):
        for parts, name, le, ae, tolerance in GEOMETRY_POINTS:
            text = text_of(*parts.split("/"))
            with self.subTest(core=name):
                self.assertAlmostEqual(number(catalogue_lookup(text, name, "le")) / le, 1.0, delta=tolerance)
                self.assertAlmostEqual(number(catalogue_lookup(text, name, "Ae")) / ae, 1.0, delta=tolerance)


if __name__ == "__main__":
    unittest.main(verbosity=1)
