#!/usr/bin/env python3
"""Every program's parameter files loaded into every other program, through the real
executables: each saved-inputs file and settings file names the program that wrote it, and a
file of another program is refused with the inputs kept, whether it names its program or is
an older file without the name. A file of the program itself that lacks two keys still loads.

usage: foreign_files_test.py SUITE_DIR   (the built suite: SUITE_DIR/<Program>/<Program>)
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SUITE = None

REFUSED_OTHER = 'Файл "%s" содержит исходные данные программы %s.\nЗагрузка отменена.'
REFUSED_OLDER = 'Файл "%s" не содержит исходных данных этой программы.\nЗагрузка отменена.'
KEEPS_DEFAULTS = ('\nПрограмма работает с исходными данными по умолчанию и не будет их запоминать, '
                  'чтобы не затереть этот файл.')


class Program:
    def __init__(self, name, settings, extension=None, load=None, save=None, text_key=None, integer_key=None):
        self.name = name
        self.settings = settings    # the settings file's name
        self.extension = extension  # of saved-inputs files; None: the settings file is the only file
        self.load = load            # the buttons "Загрузить" and "Сохранить"
        self.save = save
        # Two keys the own-file case leaves out: a text key that is not empty in the defaults,
        # and an integer key (a check box) that the case first sets to 1.
        self.text_key = text_key
        self.integer_key = integer_key

    def exe(self):
        return os.path.join(SUITE, self.name, self.name)


PROGRAMS = [
    Program('Zentora', 'MalvikIT.ini', '.sav', 4, 3, 'j', 'dtyes'),
    Program('Korvane', 'Korvane.ini', '.sav', 4, 3, 'j', 'yes_d'),
    Program('Brisolt', 'Brisolt.ini', '.sav', 4, 3, 'j', 'yes_d'),
    Program('Quendra', 'Quendra.ini', '.sav-inv', 4, 3, 'Uclamp', 'yes_al'),
    Program('Tamvelo', 'Tamvelo.ini', None, None, None, 'U2_1', 'yes_d'),
    Program('Ostrina', 'Ostrina.ini', '.sav', 3, 4, 'j', 'use_d'),
    Program('Dervola', 'Dervola.ini', '.sav', 4, 3, 'j', 'use_d'),
    Program('Ulmatra', 'Ulmatra.ini', '.sav', 4, 3, 'j', 'use_D'),
    Program('Fenwyra', 'Fenwyra.ini', '.sav', 6, 5, 'j', 'yes_d'),
    Program('Sorbelle', 'Sorbelle.ini', '.sav', 6, 5, 'j', 'yes_d'),
    Program('Halvorn', 'Halvorn.ini', '.sav', 4, 3, 'j', 'use_D'),
]

# (loader, writer): older files of the writer (without the program line) hold at least three
# quarters of the loader's keys, so nothing in them tells them from the loader's own older
# files and they load as they always did. The program line is what refuses them now.
LOOKALIKES = {('Korvane', 'Brisolt'), ('Brisolt', 'Korvane'), ('Quendra', 'Korvane'), ('Quendra', 'Brisolt'),
              ('Fenwyra', 'Sorbelle'), ('Sorbelle', 'Fenwyra')}


def utf16_text(data):
    assert data[:2] == b'\xff\xfe'
    return data[2:].decode('utf-16-le')


def utf16_bytes(text):
    return b'\xff\xfe' + text.encode('utf-16-le')


def without_lines(data, keys):
    """The file `data` without the lines of `keys`."""
    lines = utf16_text(data).split('\r\n')
    return utf16_bytes('\r\n'.join(l for l in lines if l.split('\t')[0] not in keys))


def with_value(data, key, value):
    lines = utf16_text(data).split('\r\n')
    return utf16_bytes('\r\n'.join(key + '\t= ' + value if l.split('\t')[0] == key else l for l in lines))


def value_of(data, key):
    for line in utf16_text(data).split('\r\n'):
        if line.split('\t')[0] == key:
            return line.split('= ', 1)[1] if '= ' in line else ''
    return None


class Run:
    """A program folder of its own below a temporary root, on the shipped data folder."""

    def __init__(self, root, program, label=''):
        self.program = program
        self.folder = os.path.join(root, label + program.name)
        os.makedirs(self.folder)
        if program.name == 'Zentora':
            shutil.copy(os.path.join(SUITE, 'Zentora', 'MalvikCores.txt'), self.folder)

    def put(self, name, data):
        with open(os.path.join(self.folder, name), 'wb') as f:
            f.write(data)

    def get(self, name):
        with open(os.path.join(self.folder, name), 'rb') as f:
            return f.read()

    def states(self, *args, cwd=None):
        done = subprocess.run([self.program.exe(), *args, '--data-folder', SUITE], capture_output=True, text=True,
                              cwd=cwd, timeout=120)
        if done.returncode != 0:
            raise AssertionError('%s %s: exit %d, %s' % (self.program.name, args[0], done.returncode, done.stderr))
        return [json.loads(line) for line in done.stdout.splitlines()]

    def script(self, lines):
        """The states that `dump` printed while the actions `lines` ran."""
        path = os.path.join(self.folder, '..', self.program.name + '-script.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
        return self.states('--script', path, cwd=self.folder)

    def calc(self, path):
        return self.states('--calc', path, '--program-folder', self.folder)[0]


def texts(messages):
    return [m['text'] for m in messages]


class ForeignFiles(unittest.TestCase):
    """The files are written once by the programs themselves, then loaded everywhere."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.files = {}  # program name -> [(kind, bytes)]: its saved-inputs file and settings file
        for p in PROGRAMS:
            run = Run(cls.tmp.name, p, 'writer-')
            if p.extension:
                run.script(['click %d' % p.save, 'type 1001 saved', 'click 1', 'click 2'])
            else:
                run.script(['click 2'])
            cls.files[p.name] = ([('saved', run.get('saved' + p.extension))] if p.extension else []) + \
                [('settings', run.get(p.settings))]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_every_file_names_its_program_in_its_last_line(self):
        for p in PROGRAMS:
            for kind, data in self.files[p.name]:
                lines = utf16_text(data).split('\r\n')
                self.assertEqual(lines[-2:], ['program\t= ' + p.name, ''], '%s %s' % (p.name, kind))
                self.assertEqual(sum(l.startswith('program\t') for l in lines), 1)

    def foreign_files(self, loader):
        """(file name in the loader's folder, bytes, expected message) of every other program:
        each file as written, and as an older file without its program line."""
        extension = loader.extension or '.ini'
        cases = []
        for p in PROGRAMS:
            if p is loader:
                continue
            for kind, data in self.files[p.name]:
                name = '%s-%s' % (p.name, kind)
                older = '%s-%s-older' % (p.name, kind)
                if kind == 'settings':
                    name, older = name + '.ini', older + '.ini'
                else:
                    name, older = name + extension, older + extension
                cases.append((name, data, p.name))
                if (loader.name, p.name) not in LOOKALIKES:
                    cases.append((older, without_lines(data, ['program']), None))
        return cases

    def test_another_programs_file_is_refused_and_the_inputs_stay(self):
        for loader in PROGRAMS:
            if loader.load is None:
                continue
            with self.subTest(loader=loader.name):
                run = Run(self.tmp.name, loader, 'load-')
                cases = self.foreign_files(loader)
                lines = ['dump']
                for name, data, _ in cases:
                    run.put(name, data)
                    lines += ['click %d' % loader.load, 'select 1000 "%s"' % name, 'click 1', 'dump']
                states = run.script(lines + ['end'])
                self.assertEqual(len(states), len(cases) + 1)
                before = states[0]['controls']
                for (name, _, other), state in zip(cases, states[1:]):
                    expected = REFUSED_OTHER % (name, other) if other else REFUSED_OLDER % name
                    self.assertEqual(texts(state['messages']), [expected], name)
                    self.assertEqual(state['controls'], before, name)

    def test_tamvelo_refuses_another_programs_file_in_place_of_its_settings(self):
        tamvelo = next(p for p in PROGRAMS if p.name == 'Tamvelo')
        reference = Run(self.tmp.name, tamvelo, 'defaults-').script(['dump', 'end'])[0]
        for name, data, other in self.foreign_files(tamvelo):
            with self.subTest(file=name):
                run = Run(self.tmp.name, tamvelo, 'calc-' + name + '-')
                path = os.path.join(run.folder, name)
                run.put(name, data)
                state = run.calc(path)
                expected = REFUSED_OTHER % (path, other) if other else REFUSED_OLDER % path
                self.assertEqual(texts(state['messages']), [expected] + texts(reference['messages']))
                self.assertEqual(state['controls'], reference['controls'])
                self.assertEqual(sorted(os.listdir(run.folder)), [name])  # nothing written

    def test_another_programs_settings_file_is_refused_and_kept(self):
        for k, p in enumerate(PROGRAMS):
            others = PROGRAMS[k + 1:] + PROGRAMS[:k]
            other = next(o for o in others if (p.name, o.name) not in LOOKALIKES)
            written = dict(self.files[other.name])['settings']
            for data, message in [(written, REFUSED_OTHER % ('%s', other.name)),
                                  (without_lines(written, ['program']), REFUSED_OLDER)]:
                with self.subTest(program=p.name, older=data is not written):
                    run = Run(self.tmp.name, p, 'start-%d-' % len(data))
                    run.put(p.settings, data)
                    states = run.script(['dump', 'click 2'])
                    path = os.path.join(os.path.realpath(run.folder), p.settings)
                    self.assertEqual(texts(states[0]['messages'])[0], message % path + KEEPS_DEFAULTS)
                    self.assertEqual(run.get(p.settings), data)  # not replaced at exit

    def test_an_own_file_lacking_two_keys_loads_them_empty(self):
        for p in PROGRAMS:
            with self.subTest(program=p.name):
                own = self.files[p.name][0][1]
                self.assertNotIn(value_of(own, p.text_key), ('', None))
                self.assertIsNotNone(value_of(own, p.integer_key))
                lacking = without_lines(own, [p.text_key, p.integer_key])
                run = Run(self.tmp.name, p, 'own-')
                if p.extension:
                    # Before the load the check box is set: the load clears it.
                    run.put(p.settings, with_value(dict(self.files[p.name])['settings'], p.integer_key, '1'))
                    run.put('lacking' + p.extension, lacking)
                    states = run.script(['click %d' % p.load, 'select 1000 "lacking%s"' % p.extension,
                                               'click 1', 'click %d' % p.save, 'type 1001 again', 'click 1',
                                               'dump', 'end'])
                    again = run.get('again' + p.extension)
                else:
                    # The settings file lacking the keys is read at start-up and written at
                    # exit; the check box is set in the defaults.
                    self.assertEqual(value_of(own, p.integer_key), '1')
                    run.put(p.settings, lacking)
                    states = run.script(['dump', 'click 2'])
                    again = run.get(p.settings)
                for m in texts(states[-1]['messages']):
                    self.assertNotIn('Загрузка отменена', m)
                self.assertEqual(value_of(again, p.text_key), '')
                self.assertEqual(value_of(again, p.integer_key), '0')


if __name__ == '__main__':
    SUITE = os.path.realpath(sys.argv.pop(1))
    unittest.main()
