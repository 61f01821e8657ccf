#!/usr/bin/env python3
"""Every program with a core catalogue, through `--calc` on the shipped data: a file naming a
core and a material that do not exist is calculated on the program's default core and its
fallback material, and the user is told both, in that order, before the calculation. The
design must be the one of a file naming those two outright; an empty core name takes the
default core without a word.

    missing_core_and_material_test.py DATA_FOLDER PROGRAM=EXECUTABLE...
"""

import os
import re
import shutil
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402

MISSING_CORE = 'Нет такого сердечника'
MISSING_MATERIAL = 'Нет такого материала'

# program: (settings file, core control, material control, the default core as its list
# shows it, the material a name no entry begins with gives on loading).
PROGRAMS = {
    'Halvorn': ('Halvorn.ini', 1034, 1153, 'D 26.9/14.7/11.2', '125u Kool Mu Magnetics'),
    'Sorbelle': ('Sorbelle.ini', 1034, 1153, 'D 26.9/14.7/11.2', '-1 MicroMetals Blue'),  # the first entry
    'Dervola': ('Dervola.ini', 1034, 1153, 'T106 26.9/14.5/11.1', '-26 MicroMetals Yellow-White'),
    'Ulmatra': ('Ulmatra.ini', 1041, 1153, 'T106 26.9/14.5/11.1', '125u Kool Mu Magnetics'),
    'Brisolt': ('Brisolt.ini', 1055, 1056, 'D 32.8/20.1/10.7', '60u Kool Mu Magnetics'),
    'Korvane': ('Korvane.ini', 1055, 1056, 'E 25/13/7', '3C90 Ferroxcube'),  # the first entry
    'Quendra': ('Quendra.ini', 1055, 1056, 'E 20/10/6', 'N87 Epcos'),
    'Fenwyra': ('Fenwyra.ini', 1000, 1001, 'E 36/18/11', 'N87 Epcos'),
    'Zentora': ('MalvikIT.ini', 1134, 1135, '41,8/26,2/12,5 N87 Epcos', 'N87 Epcos'),
    # Tamvelo reads the file as its settings; its start-up takes the first entry.
    'Tamvelo': ('Tamvelo.ini', 1047, 1153, 'R 36.0/23.0/15.0', '3C90 Ferroxcube'),
}

DATA_FOLDER = None
EXECUTABLES = {}


def named(inputs, core, material):
    """The inputs with the core and the material keys set to `core` and `material`."""
    for key, value in (('core', core), ('mater', material)):
        inputs = re.sub(r'^%s\t= .*$' % key, lambda _: '%s\t= %s' % (key, value), inputs, count=1, flags=re.M)
    return inputs


class MissingCoreAndMaterial(unittest.TestCase):

    def suite_of(self, program):
        """A suite folder holding the shipped data, and the program's own inputs: the
        settings file its window writes when closed at once (its defaults)."""
        suite = headless.SuiteFolder(EXECUTABLES[program], program)
        self.addCleanup(suite.tmp.cleanup)
        shutil.copytree(DATA_FOLDER, suite.root, dirs_exist_ok=True)
        shutil.copy(os.path.join(DATA_FOLDER, 'MalvikCores.txt'), suite.program)
        headless.states(self, suite.script('click 2\n'))
        settings = suite.read(os.path.join(program, PROGRAMS[program][0]))
        self.assertEqual(settings[:2], b'\xff\xfe')
        return suite, settings[2:].decode('utf-16-le')

    def test_a_missing_core_and_material_take_the_defaults_and_are_told(self):
        for program, (_, core_id, material_id, default_core, fallback_material) in PROGRAMS.items():
            with self.subTest(program=program):
                suite, inputs = self.suite_of(program)
                outright = headless.one_state(self, suite.calc(named(inputs, default_core, fallback_material)))
                missing = headless.one_state(self, suite.calc(named(inputs, MISSING_CORE, MISSING_MATERIAL)))
                told = [m['text'] for m in missing['messages']]
                pair = ['Материал "%s" не найден.\nВыбран материал "%s".' % (MISSING_MATERIAL, fallback_material),
                        'Сердечник "%s" не найден в каталоге.\nВыбран сердечник "%s".' % (MISSING_CORE, default_core)]
                self.assertIn(pair[0], told)
                at = told.index(pair[0])
                self.assertEqual(told[at:at + 2], pair)
                # Nothing else differs from the file that names the two outright: the same
                # messages of the calculation, results, lists and hints.
                self.assertEqual(told[:at] + told[at + 2:], [m['text'] for m in outright['messages']])
                self.assertEqual(missing['controls'], outright['controls'])
                self.assertEqual(missing['hints'], outright['hints'])
                shown = headless.texts(missing)
                self.assertEqual((shown[core_id], shown[material_id]), (default_core, fallback_material))

    def test_an_empty_core_name_takes_the_default_core_without_a_word(self):
        for program, (_, core_id, _, default_core, fallback_material) in PROGRAMS.items():
            with self.subTest(program=program):
                suite, inputs = self.suite_of(program)
                outright = headless.one_state(self, suite.calc(named(inputs, default_core, fallback_material)))
                empty = headless.one_state(self, suite.calc(named(inputs, '', fallback_material)))
                self.assertEqual(empty['messages'], outright['messages'])
                self.assertEqual(empty['controls'], outright['controls'])
                self.assertEqual(headless.texts(empty)[core_id], default_core)


if __name__ == '__main__':
    DATA_FOLDER = sys.argv[1]
    for argument in sys.argv[2:]:
        name, executable = argument.split('=', 1)
        EXECUTABLES[name] = executable
    unittest.main(argv=sys.argv[:1])
