#!/usr/bin/env python3
"""Data files holding values no real wire, material or core can have, run through every
program that reads them with --calc on a scratch copy of the shipped data folder: each run
ends normally, tells the file, the record and the key, shows no number of absurd length
and writes nothing.

    python3 tests/data/absurd_data_files_test.py build/suite
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402

SUITE = None
FERRITE = ['Zentora', 'Tamvelo', 'Korvane', 'Quendra', 'Fenwyra']
POWDER = ['Brisolt', 'Sorbelle', 'Ulmatra']
# The shipped files of a suite folder (not the user catalogues earlier runs may have made).
CATALOGUES = ['Bases_Cores/FerritesCores.txt', 'Bases_Cores/PowderCores.txt', 'Zentora/MalvikCores.txt']
DATA = ['Wire.txt', 'Ferrites_Materials', 'Powder_Materials'] + CATALOGUES
# Far beyond any result a real design has; the absurd files used to give 100 to 309 digits.
LONGEST_NUMBER = 15


def read_text(path):
    with open(path, 'rb') as f:
        data = f.read()
    bom = data.startswith(b'\xff\xfe')
    return data[2:].decode('utf-16-le') if bom else data.decode('utf-16-le'), bom


def setting(key, value):
    """Every line `key = …` gets `value`."""
    return lambda text: re.sub(r'(?m)^(%s[ \t]*=).*?(?=\r?$)' % re.escape(key), r'\g<1> ' + value, text)


def every_value_times(factor):
    """Every `key = number` line of a record gets its number times `factor`."""
    def change(text):
        return re.sub(r'(?m)^(\w+ = )([-0-9.,eE+]+)(?=\r?$)',
                      lambda m: m.group(1) + '%.6g' % (float(m.group(2).replace(',', '.')) * factor), text)
    return change


# What is made absurd, in which files, how, which programs read it, and what their message names.
CASES = [
    ('a wire 1e308 mm thick', ['Wire.txt'], setting('d69', '1e308'), FERRITE + POWDER + ['Ostrina'],
     ['Wire.txt', 'у провода № 69: d69 = 1e+308']),
    ('Ae = 1e300 in every core record', CATALOGUES, setting('Ae', '1e300'), FERRITE + POWDER,
     ['Cores.txt', 'у сердечника "', 'Ae = 1e+300']),
    ('every value of every core record ×1e9', CATALOGUES, every_value_times(1e9), FERRITE + POWDER,
     ['Cores.txt', 'у сердечника "']),
    ('mu = 1e300 in every ferrite material', ['Ferrites_Materials/*.txt'], setting('mu', '1e300'), FERRITE,
     ['Ferrites_Materials', ': mu = 1e+300', 'не загружен']),
    ('k1 = 1e300 in every powder material', ['Powder_Materials/*.txt'], setting('k1', '1e300'), POWDER,
     ['Powder_Materials', ': k1 = 1e+300', 'не загружен']),
]


def files_below(root):
    return sorted(os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root) for f in fs)


class AbsurdDataFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Each program's default inputs: the settings file its first start writes.
        cls.inputs = {}
        with tempfile.TemporaryDirectory() as root:
            cls.copy_data(root)
            script = os.path.join(root, 'end.txt')
            with open(script, 'w') as f:
                f.write('end\n')
            for program in sorted(set(FERRITE + POWDER + ['Ostrina'])):
                folder = os.path.join(root, program)
                os.makedirs(folder, exist_ok=True)
                subprocess.run([cls.exe(program), '--script', script], cwd=folder, capture_output=True, timeout=60)
                [settings] = glob.glob(os.path.join(folder, '*.ini'))
                with open(settings, 'rb') as f:
                    cls.inputs[program] = f.read()

    @staticmethod
    def exe(program):
        return os.path.join(SUITE, program, program)

    @staticmethod
    def copy_data(root):
        for item in DATA:
            source, target = os.path.join(SUITE, item), os.path.join(root, item)
            if os.path.isdir(source):
                shutil.copytree(source, target)
            else:
                os.makedirs(os.path.dirname(target), exist_ok=True)
                shutil.copy(source, target)

    def test_each_program_tells_the_bad_value_and_computes_nothing_of_it(self):
        for what, patterns, change, programs, told in CASES:
            with tempfile.TemporaryDirectory() as root:
                self.copy_data(root)
                for pattern in patterns:
                    paths = glob.glob(os.path.join(root, pattern))
                    self.assertTrue(paths, pattern)
                    for path in paths:
                        text, bom = read_text(path)
                        changed = change(text)
                        self.assertNotEqual(changed, text, path)
                        with open(path, 'wb') as f:
                            f.write(headless.utf16(changed, bom))
                for program in programs:
                    with self.subTest(what=what, program=program):
                        folder = os.path.join(root, program)
                        os.makedirs(folder, exist_ok=True)
                        saved = os.path.join(root, 'in.sav')
                        with open(saved, 'wb') as f:
                            f.write(self.inputs[program])
                        before = files_below(root)
                        done = subprocess.run([self.exe(program), '--calc', saved, '--program-folder', folder],
                                              capture_output=True, text=True, timeout=120)
                        state = headless.one_state(self, done)
                        messages = [m['text'] for m in state['messages']]
                        shown = [c.get('text') or '' for c in state['controls'].values()]
                        shown += list(state['hints'].values()) + messages
                        numbers = [n for t in shown for n in re.findall(r'\d[\d.,]*(?:e[-+]?\d+)?', t)]
                        self.assertLessEqual(max(map(len, numbers), default=0), LONGEST_NUMBER,
                                             max(numbers, key=len))
                        self.assertTrue(any(all(t in m for t in told) for m in messages), messages)
                        self.assertTrue(all(m['caption'] == 'Внимание!' for m in state['messages']))
                        self.assertEqual(files_below(root), before)


if __name__ == '__main__':
    SUITE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
