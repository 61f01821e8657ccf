#!/usr/bin/env python3
""""Удалить из базы" in every window that adds cores to a user catalogue, through --script of
the real executables: a core added and removed again leaves the user file as it was, Cancel
keeps the core, the shipped cores stay, and a file that cannot be rewritten loses nothing.

    python3 tests/user_catalogue/core_removal_test.py build/suite/Halvorn/Halvorn build/suite/Korvane/Korvane ...
"""

import os
import resource
import shutil
import signal
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402
from headless import utf16  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data')
EXES = {}


def record(name, values):
    return '[%s]\r\n%s\r\n' % (name, ''.join('%s = %s\r\n' % kv for kv in values))


def ring(name, od, i_d, h, ae, le):
    return record(name, [('OD', od), ('ID', i_d), ('H', h), ('Ae', ae), ('le', le)])


def ferrite(name, ae, an, le, mu):
    return record(name, [('Ae', ae), ('An', an), ('le', le), ('mu', mu)])


class Family:
    """A catalogue family: its files, the shipped and user cores of the fixture, and the core
    the scripts add. The user file holds two cores, first and second in the lists as well."""

    def __init__(self, folder, shipped_file, user_file, shipped, user, added, listed):
        self.folder, self.shipped_file, self.user_file = folder, shipped_file, user_file
        self.shipped, self.user, self.added = shipped, user, added
        self.listed = listed  # the core list of the fixture, as the windows order it


POWDER = Family(
    'Powder_Materials', 'PowderCores.txt', 'UserPowderCores.txt',
    shipped=[('R 33/20/11', ring('R 33/20/11', 33, 19.9, 10.7, 65.6, 81.4)),
             ('R 20/10/7', ring('R 20/10/7', 20.3, 12.7, 6.35, 22.6, 50.3)),
             ('R 27/14/11', ring('R 27/14/11', 26.9, 14.7, 11.2, 65.4, 63.5))],
    user=[('Мое 40/24/15', ring('Мое 40/24/15', 40, 24, 15, 107, 98)),
          ('Мое 47/24/18', ring('Мое 47/24/18', 46.7, 24.1, 18, 199, 107))],
    added=('R 25/15/10', ['25', '15', '10', '48', '60']),
    # The powder lists are sorted: the added ring goes between R 20 and R 27.
    listed=['R 20/10/7', 'R 27/14/11', 'R 33/20/11', 'Мое 40/24/15', 'Мое 47/24/18'])

FERRITE = Family(
    'Ferrites_Materials', 'FerritesCores.txt', 'UserFerritesCores.txt',
    shipped=[('E 20/10/6', ferrite('E 20/10/6', 32, 33, 46, 1500)),
             ('E 25/13/7', ferrite('E 25/13/7', 52, 61, 57.5, 1750)),
             ('E 30/15/7', ferrite('E 30/15/7', 60, 80, 67, 1700))],
    user=[('E 32/16/9', ferrite('E 32/16/9', 83, 97, 74, 1800)),
          ('E 42/21/15', ferrite('E 42/21/15', 178, 178, 97, 1900))],
    added=('E 28/14/8', ['60', '70', '62', '1800']),
    # The ferrite lists keep the files' order: the added core goes last.
    listed=['E 20/10/6', 'E 25/13/7', 'E 30/15/7', 'E 32/16/9', 'E 42/21/15'])


class Program:
    """A window with an add mode: `opens` are the actions that bring it up with the E shape
    (the ferrite windows), `add_mode` the check box, `fields` the fields the added core's
    values go into, in the family's `added` order."""

    def __init__(self, name, family, core, add_mode, fields, add, remove, opens=''):
        self.name, self.family, self.core = name, family, core
        self.add_mode, self.fields, self.add, self.remove, self.opens = add_mode, fields, add, remove, opens

    def adds(self):
        name, values = self.family.added
        typed = ''.join('type %d "%s"\n' % (f, v) for f, v in zip(self.fields, values))
        return 'click %d\ntype %d "%s"\n%sclick %d\n' % (self.add_mode, self.core, name, typed, self.add)


PROGRAMS = [
    Program('Halvorn', POWDER, 1034, 1032, [1120, 1021, 1022, 1028, 1030], add=6, remove=5),
    Program('Dervola', POWDER, 1034, 1032, [1120, 1021, 1022, 1028, 1030], add=6, remove=5),
    Program('Sorbelle', POWDER, 1034, 1032, [1120, 1021, 1022, 1028, 1030], add=7, remove=8),
    Program('Ulmatra', POWDER, 1041, 1033, [1120, 1021, 1022, 1029, 1031], add=6, remove=5),
    Program('Brisolt', POWDER, 1055, 1072, [1060, 1061, 1062, 1067, 1069], add=6, remove=5),
    # Entry by data: Ae, An, le, µ.
    Program('Korvane', FERRITE, 1055, 1073, [1067, 1068, 1069, 1071], add=6, remove=5, opens='radio 1050\n'),
    Program('Quendra', FERRITE, 1055, 1073, [1067, 1068, 1069, 1071], add=6, remove=5, opens='radio 1050\n'),
    Program('Fenwyra', FERRITE, 1000, 1003, [1029, 1030, 1031, 1028], add=8, remove=7, opens='radio 1011\n'),
    # Tamvelo adds cores in its core chooser, opened by "Выбор сердечника".
    Program('Tamvelo', FERRITE, 1137, 1151, [1144, 1145, 1146, 1003], add=6, remove=7, opens='click 3\nradio 1004\n'),
]


def question(name):
    return 'Удалить сердечник "%s" из базы пользователя?' % name


def shipped_refusal(name):
    return ('Сердечник "%s" входит в базу, поставляемую с программой, и не может быть удален.\n'
            'Удалить из базы можно только сердечники, добавленные пользователем.' % name)


NONE_CHOSEN = 'Выберите в списке сердечник, который нужно удалить из базы.'


def no_room_to_write():
    """Every file write of the started program fails as on a full disk (for root as well)."""
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)


class Suite(headless.SuiteFolder):
    def __init__(self, program):
        super().__init__(EXES[program.name], program.name)
        self.p = program
        f = program.family
        shutil.copy(os.path.join(DATA, 'Wire.txt'), self.path('Wire.txt'))
        shutil.copytree(os.path.join(DATA, f.folder), self.path(f.folder))
        self.write('Bases_Cores/' + f.shipped_file, ''.join(text for _, text in f.shipped))
        # As the programs write it: UTF-16LE without a byte-order mark.
        self.user_bytes = utf16(''.join(text for _, text in f.user), bom=False)
        with open(self.path('Bases_Cores/' + f.user_file), 'wb') as out:
            out.write(self.user_bytes)

    def user_file(self):
        return self.read('Bases_Cores/' + self.p.family.user_file)

    def states(self, test, actions, **run):
        """The states that `dump` printed after the window opened and `actions` ran."""
        path = self.path('script.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(self.p.opens + actions + 'end\n')
        done = subprocess.run([self.exe, '--script', path], capture_output=True, text=True, cwd=self.program,
                              timeout=60, **run)
        return headless.states(test, done)


def core_list(state, program):
    box = state['controls'][str(program.core)]
    return box['items'], box['text'], box['selected']


class CoreRemoval(unittest.TestCase):
    """Each test runs its check in a fresh suite folder of every program."""

    def suite(self, program):
        suite = Suite(program)
        self.addCleanup(suite.tmp.cleanup)
        return suite

    def each_program(self, check):
        for program in PROGRAMS:
            with self.subTest(program.name):
                check(program, self.suite(program))

    def test_an_added_core_removed_leaves_the_user_file_as_before(self):
        self.each_program(self.added_and_removed)

    def added_and_removed(self, p, suite):
        added = p.family.added[0]
        after_adding, after_removing = suite.states(self, p.adds() + 'dump\nanswer ok\nclick %d\ndump\n' % p.remove)
        items, text, _ = core_list(after_adding, p)
        self.assertIn(added, items)
        self.assertEqual(text, added)
        self.assertEqual(suite.user_file(), suite.user_bytes)
        self.assertEqual(after_removing['messages'][0], {'caption': 'Внимание!', 'text': question(added), 'answer': 'ok'})
        # The entry that took its place is shown and calculated, as choosing it in the list
        # would: the ring after it in the sorted powder list, the last one of a ferrite list.
        following = 'R 27/14/11' if p.family is POWDER else p.family.listed[-1]
        items, text, selected = core_list(after_removing, p)
        self.assertEqual(items, p.family.listed)
        self.assertEqual((text, selected), (following, items.index(following)))
        chosen, = self.suite(p).states(self, 'select %d "%s"\ndump\n' % (p.core, following))
        self.assertEqual(after_removing['controls'], chosen['controls'])

    def test_cancel_keeps_the_core_and_ok_shows_the_next_one(self):
        self.each_program(self.cancelled_then_removed)

    def cancelled_then_removed(self, p, suite):
        # The core is chosen in the list while the add mode is on; removing it ends that mode.
        first, second = (name for name, _ in p.family.user)
        cancelled, removed = suite.states(
            self, 'click %d\nselect %d "%s"\nanswer cancel\nclick %d\ndump\nanswer ok\nclick %d\ndump\n' %
            (p.add_mode, p.core, first, p.remove, p.remove))
        self.assertEqual(cancelled['messages'][-1], {'caption': 'Внимание!', 'text': question(first), 'answer': 'cancel'})
        self.assertEqual(core_list(cancelled, p), (p.family.listed, first, p.family.listed.index(first)))
        self.assertEqual(cancelled['controls'][str(p.add_mode)]['checked'], 1)
        self.assertEqual(removed['messages'][0]['text'], question(first))
        items, text, _ = core_list(removed, p)
        self.assertEqual(items, [name for name in p.family.listed if name != first])
        self.assertEqual(text, second)
        self.assertEqual(removed['controls'][str(p.add_mode)]['checked'], 0)
        self.assertEqual(suite.user_file(), utf16(p.family.user[1][1], bom=False))

    def test_shipped_cores_and_no_choice_are_refused(self):
        self.each_program(self.refused)

    def refused(self, p, suite):
        shipped = p.family.shipped[1][0]
        refused, nothing_chosen = suite.states(
            self, 'select %d "%s"\nclick %d\ndump\nclick %d\nclick %d\ndump\n' %
            (p.core, shipped, p.remove, p.add_mode, p.remove))
        self.assertEqual(refused['messages'][-1]['text'], shipped_refusal(shipped))
        self.assertEqual(core_list(refused, p)[:2], (p.family.listed, shipped))
        # The add mode clears the choice: the name typed there is no core of the list.
        self.assertEqual([m['text'] for m in nothing_chosen['messages']], [NONE_CHOSEN])
        self.assertEqual(suite.user_file(), suite.user_bytes)

    def test_a_user_file_that_cannot_be_written_loses_nothing(self):
        self.each_program(self.not_written)

    def not_written(self, p, suite):
        suite.states(self, '')  # the first start writes the settings
        user = p.family.user[0][0]
        state, = suite.states(self, 'select %d "%s"\nanswer ok\nclick %d\ndump\n' % (p.core, user, p.remove),
                              preexec_fn=no_room_to_write)
        told = [m['text'] for m in state['messages'] if m['text'].startswith('Сердечник "%s" не удален' % user)]
        self.assertEqual(len(told), 1, state['messages'])
        self.assertIn('Не удалось записать файл', told[0])
        self.assertIn(p.family.user_file, told[0])
        self.assertEqual(core_list(state, p), (p.family.listed, user, p.family.listed.index(user)))
        self.assertEqual(suite.user_file(), suite.user_bytes)
        self.assertEqual(sorted(os.listdir(suite.path('Bases_Cores'))),
                         sorted([p.family.shipped_file, p.family.user_file]))


if __name__ == '__main__':
    for exe in sys.argv[1:]:
        EXES[os.path.basename(exe)] = exe
    del sys.argv[1:]
    unittest.main()
