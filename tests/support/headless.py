"""What the tests of the headless modes share: a temporary suite folder holding UTF-16 data
files with the program's folder below it, runs of the real executable in it, and the JSON
states the runs print.

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
    import headless
"""

import json
import os
import subprocess
import tempfile
import unittest


def utf16(text, bom=True):
    """The bytes of a suite file: UTF-16LE, with the byte-order mark unless `bom` is false."""
    return (b'\xff\xfe' if bom else b'') + text.encode('utf-16-le')


def wire_table_text(wires):
    """Wire.txt of (diameter, diameter with insulation) pairs, in the order given."""
    return ''.join('d%d\t= %s\r\ndiz%d\t= %s\r\n' % (i + 1, d, i + 1, z) for i, (d, z) in enumerate(wires))


def powder_material_text(m):
    """A powder material file of an independent working's material (mui, H, mu, k)."""
    lines = ['mu_0\t= %s' % m['mui']]
    for i, (h, mu) in enumerate(zip(m['H'], m['mu'])):
        lines += ['H%d\t= %s' % (i, h), 'mu_H%d\t= %s' % (i, mu)]
    lines += ['k%d\t= %r' % (i, k) for i, k in enumerate(m['k'])]
    return '\r\n'.join(lines) + '\r\n'


def texts(state):
    """The texts of a state's controls by control number (None where a control has none)."""
    return {int(k): v.get('text') for k, v in state['controls'].items()}


def one_state(test, done):
    """The one state a successful run printed."""
    test.assertEqual(done.returncode, 0, done.stderr)
    lines = done.stdout.splitlines()
    test.assertEqual(len(lines), 1)
    return json.loads(lines[0])


def states(test, done):
    """Every state a successful run printed, in order."""
    test.assertEqual(done.returncode, 0, done.stderr)
    return [json.loads(line) for line in done.stdout.splitlines()]


class SuiteFolder:
    """A temporary suite folder; `program` is the program's folder relative to its root."""

    def __init__(self, exe, program):
        self.exe = exe
        self.tmp = tempfile.TemporaryDirectory()
        self.root = self.tmp.name
        self.program = os.path.join(self.root, program)
        os.makedirs(self.program)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def write(self, relative, text):
        """Writes a UTF-16 file (with its folders) below the root; returns its path."""
        path = self.path(relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(utf16(text))
        return path

    def read(self, relative):
        with open(self.path(relative), 'rb') as f:
            return f.read()

    def run(self, *args, cwd=None):
        return subprocess.run([self.exe, *args], capture_output=True, text=True, cwd=cwd, timeout=60)

    def calc(self, saved, name='in.sav'):
        """--calc of a saved-inputs file written as `name` at the root."""
        return self.run('--calc', self.write(name, saved), '--program-folder', self.program)

    def calc_of_a_missing_file(self, name='in.sav'):
        """--calc of a file `name` at the root that is not there."""
        return self.run('--calc', self.path(name), '--program-folder', self.program)

    def calc_without_data(self, name='in.sav'):
        """--calc of an empty file `name` from a program folder whose data folder holds nothing."""
        empty = os.path.join(self.root, 'empty', os.path.basename(self.program))
        os.makedirs(empty, exist_ok=True)
        return self.run('--calc', self.write(name, ''), '--program-folder', empty)

    def script(self, lines):
        """--script of the actions `lines`, started in the program's folder."""
        path = self.path('script.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(lines)
        return self.run('--script', path, cwd=self.program)


class SuiteForTheClass(unittest.TestCase):
    """Tests that share one suite folder of `suite_class` for the whole class."""

    @classmethod
    def setUpClass(cls):
        cls.suite = cls.suite_class()

    @classmethod
    def tearDownClass(cls):
        cls.suite.tmp.cleanup()


class SuiteForEachTest(unittest.TestCase):
    """Tests that each get a fresh suite folder of `suite_class`."""

    def setUp(self):
        self.suite = self.suite_class()
        self.addCleanup(self.suite.tmp.cleanup)
