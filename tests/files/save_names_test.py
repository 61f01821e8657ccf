#!/usr/bin/env python3
"""Names given in the save dialogs, through the real executables' --script: every typed name
stays in the program folder, a name too long to be written is refused (typed) or cut
(proposed), and no save replaces the program's own files.

usage: save_names_test.py SUITE_DIR   (the built suite: SUITE_DIR/<Program>/<Program>)
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SUITE = None

TOO_LONG = 'Слишком длинное имя файла: файл с таким именем не записать.\nСократите имя.'
OWN_FILE = 'Файл "%s" нужен самой программе, заменять его нельзя.\nВыберите другое имя.'

# Control numbers: Halvorn's "Сохранить" and its field Uon; Ostrina's "Сохранить" and
# "Сохранить в файле"; the choosers' name field.
HALVORN_SAVE, HALVORN_UON = 3, 1004
OSTRINA_SAVE, OSTRINA_SAVE_COMMENT = 4, 5
NAME = 1001


class ProgramFolder(unittest.TestCase):
    """Each test: a suite root holding the program's folder (with its ReadMe.txt), on the
    shipped data folder."""

    program = None

    def setUp(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        self.root = tmp.name
        self.folder = os.path.join(self.root, self.program)
        os.makedirs(self.folder)
        shutil.copy(os.path.join(SUITE, self.program, 'ReadMe.txt'), self.folder)

    def script(self, lines):
        path = os.path.join(self.root, 'script.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write('\n'.join(lines) + '\n')
        done = subprocess.run([os.path.join(SUITE, self.program, self.program), '--script', path,
                               '--data-folder', SUITE], capture_output=True, text=True, cwd=self.folder, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        return [json.loads(line) for line in done.stdout.splitlines()]

    def saved(self):
        """The files the run left in the program folder besides the settings and the help."""
        return sorted(set(os.listdir(self.folder)) - {self.program + '.ini', 'ReadMe.txt'})

    def messages(self, state):
        return [m['text'] for m in state['messages']]


class OstrinaNames(ProgramFolder):
    program = 'Ostrina'

    def test_typed_paths_stay_in_the_program_folder(self):
        outside = os.path.join(self.root, 'outside')
        cases = [
            ('../escaped', '.._escaped.sav'),
            (outside, outside.replace('/', '_') + '.sav'),
            ('..\\\\windows', '.._windows.sav'),
            ('C:\\\\x', 'C__x.sav'),
        ]
        lines = []
        for typed, _ in cases:
            lines += ['click %d' % OSTRINA_SAVE, 'type %d "%s"' % (NAME, typed), 'click 1']
        self.script(lines + ['end'])
        self.assertEqual(self.saved(), sorted(written for _, written in cases))
        self.assertEqual(sorted(os.listdir(self.root)), ['Ostrina', 'script.txt'])

    def test_the_comment_never_replaces_the_help_text(self):
        with open(os.path.join(self.folder, 'ReadMe.txt'), 'rb') as f:
            help_text = f.read()
        states = self.script([
            'click %d' % OSTRINA_SAVE_COMMENT, 'select 1000 ReadMe.txt', 'click 1',
            'type %d readme' % NAME, 'click 1',
            'type %d Ostrina.ini' % NAME, 'click 1',  # written as Ostrina.ini.txt
            'dump', 'end'])
        self.assertEqual(self.messages(states[0]), [OWN_FILE % 'ReadMe.txt'] * 2)
        with open(os.path.join(self.folder, 'ReadMe.txt'), 'rb') as f:
            self.assertEqual(f.read(), help_text)
        self.assertEqual(self.saved(), ['Ostrina.ini.txt'])


class HalvornNames(ProgramFolder):
    program = 'Halvorn'

    def test_a_typed_name_too_long_is_refused_and_the_dialog_stays(self):
        letters = 'Ж' * 113  # 226 bytes: with ".sav" 230
        states = self.script(['click %d' % HALVORN_SAVE, 'type %d %s' % (NAME, letters), 'click 1',
                              'dump', 'type %d %s' % (NAME, letters[1:]), 'click 1', 'end'])
        self.assertEqual(states[0]['dialog'], 'CSaveFileDlg')  # still open after the refusal
        self.assertEqual(self.messages(states[0])[-1], TOO_LONG)
        self.assertEqual(self.saved(), [letters[1:] + '.sav'])

    def test_a_proposed_name_too_long_is_cut_to_fit(self):
        # The proposed name holds Uon as typed; 2-byte letters make the cut fall into one.
        uon = '12' + 'Ж' * 150
        states = self.script(['type %d %s' % (HALVORN_UON, uon), 'click %d' % HALVORN_SAVE, 'dump', 'click 1',
                              'end'])
        proposed = states[0]['controls'][str(NAME)]['text']
        self.assertLessEqual(len(proposed.encode('utf-8')), 229)
        self.assertGreater(len(proposed.encode('utf-8')), 226)
        self.assertTrue(proposed.endswith('Ж.sav'), proposed)
        self.assertIn(', 12ЖЖЖ', proposed)
        self.assertEqual(self.saved(), [proposed])


if __name__ == '__main__':
    SUITE = os.path.realpath(sys.argv.pop(1))
    unittest.main()
