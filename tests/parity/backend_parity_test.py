#!/usr/bin/env python3
"""The real windows behave as the headless backend does.

For each program, scripts are made by exploring its main window headless: every button and
menu command, and what each opens (the save, open and comment file choosers, help, About,
pictures, the clamp calculator, the core chooser); every check box, radio button and combo
of the main window (the shape and mode switches, the add-core mode); every control of each
dialog that opens. Each script then runs twice from fresh copies of the same folder: on the
headless backend (`--script`) and acted out on the real wx windows under Xvfb with a window
manager (`--script --windowed`). The dumps must be equal line by line, and the windowed run
must not find a widget showing something else than its dialog holds.

    backend_parity_test.py SUITE_DIR [PROGRAM...]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

PROGRAMS = ['Halvorn', 'Korvane', 'Brisolt', 'Quendra', 'Tamvelo', 'Ostrina', 'Dervola', 'Ulmatra',
            'Fenwyra', 'Sorbelle', 'Zentora']
# Every menu command of the suite; a program answers its own and refuses the others.
MENU_COMMANDS = [57670, 57664, 32774, 8, 9, 32772, 102]
DATA = ['Wire.txt', 'Powder_Materials', 'Ferrites_Materials', 'Bases_Cores']
IDCANCEL = 2


def quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"') + '"'


class Program:
    """One program's executable and a fresh copy of its folder and the data for each run."""

    def __init__(self, suite, name, scratch):
        self.suite, self.name, self.scratch = suite, name, scratch
        self.exe = os.path.join(suite, name, name)
        self.runs = 0

    def fresh_folder(self):
        self.runs += 1
        root = os.path.join(self.scratch, '%s-%d' % (self.name, self.runs))
        for item in DATA:
            source = os.path.join(self.suite, item)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(root, item))
            elif os.path.exists(source):
                os.makedirs(root, exist_ok=True)
                shutil.copy(source, root)
        folder = os.path.join(root, self.name)
        os.makedirs(folder)
        for entry in os.listdir(os.path.join(self.suite, self.name)):
            # The program's own shipped files; never a settings or saved file a run left.
            if entry.endswith('.txt'):
                shutil.copy(os.path.join(self.suite, self.name, entry), folder)
        return root, folder

    def run(self, script, windowed=False):
        root, folder = self.fresh_folder()
        path = os.path.join(root, 'script.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(script)
        args = [self.exe, '--script', path, '--program-folder', folder] + (['--windowed'] if windowed else [])
        try:
            done = subprocess.run(args, capture_output=True, text=True, timeout=300)
        finally:
            shutil.rmtree(root, ignore_errors=True)
        return done


def dumps(done):
    return [json.loads(line) for line in done.stdout.splitlines() if line.startswith('{')]


class Explorer:
    """Builds the scripts of one program from what its windows show, headless."""

    def __init__(self, program):
        self.program = program
        start = program.run('dump\n')
        if start.returncode != 0:
            raise RuntimeError('%s does not start headless: %s' % (program.name, start.stderr))
        self.main = dumps(start)[0]

    def works(self, script):
        return self.program.run(script).returncode == 0

    def greedy(self, opening, actions, closing=''):
        """`opening`, then each of `actions` (with a dump after it) that still runs, then `closing`."""
        script = opening
        for action in actions:
            candidate = script + action + '\ndump\n'
            if self.works(candidate + closing):
                script = candidate
        return script + closing

    @staticmethod
    def actions_on(state, skip=()):
        """A person's actions on every control a dialog shows: checks, radios, combos, lists, spins."""
        actions = []
        for key, c in state['controls'].items():
            if int(key) in skip or not (c['enabled'] and c['visible']):
                continue
            if c['kind'] in ('check', 'radio'):
                actions.append('click %s' % key)
            elif c['kind'] in ('combo', 'list') and len(c['items']) >= 2:
                actions += ['select-index %s 1' % key, 'select-index %s 0' % key]
            elif c['kind'] == 'list' and c['items']:
                actions.append('select-index %s 0' % key)
            elif c['kind'] == 'spin':
                actions += ['spin %s up' % key, 'spin %s down' % key]
        return actions

    @staticmethod
    def typing_on(state):
        """Another value typed into every field a dialog shows (a number one more)."""
        actions = []
        for key, c in state['controls'].items():
            if c['kind'] == 'edit' and c['enabled'] and c['visible']:
                try:
                    value = '%g' % (float(c['text'].replace(',', '.')) + 1)
                except ValueError:
                    value = c['text'] + '1'
                actions.append('type %s %s' % (key, quoted(value)))
        return actions

    def openers(self):
        """(opening action, the state of what it opened) for each button and menu command."""
        found = []
        candidates = ['click %s' % k for k, c in self.main['controls'].items()
                      if c['kind'] == 'button' and c['enabled'] and c['visible'] and int(k) != IDCANCEL]
        candidates += ['menu %d' % m for m in MENU_COMMANDS]
        for action in candidates:
            done = self.program.run(action + '\ndump\n')
            states = dumps(done)
            if done.returncode == 0 and states:
                found.append((action, states[0]))
        return found

    def scripts(self):
        main_class = self.main['dialog']
        scripts = {'start': 'dump\n'}
        buttons_staying = []
        for action, state in self.openers():
            if state['dialog'] == main_class:
                buttons_staying.append(action)
                continue
            name = state['dialog'] + ' by ' + action
            scripts[name] = self.dialog_script(action, state)
        switches = self.greedy('', self.actions_on(self.main))
        scripts['switches and buttons'] = self.greedy(switches, buttons_staying)
        scripts['typing'] = self.greedy('', self.typing_on(self.main) + buttons_staying)
        # The fields the switches opened (a core being added, say) typed into, then each button.
        switched = dumps(self.program.run(switches))
        if len(switched) >= 2:
            scripts['switches, typing and buttons'] = self.greedy(switches, self.typing_on(switched[-2]) +
                                                                  buttons_staying)
        return scripts

    def dialog_script(self, opening, state):
        """What a person does in a dialog that `opening` shows."""
        name = state['dialog']
        head = opening + '\ndump\n'
        if 'Save' in name:
            # The proposed name saved as it stands (Enter), then a typed name.
            field = next(k for k, c in state['controls'].items() if c['kind'] == 'edit')
            return (head + 'click 1\ndump\n' + opening + '\ndump\ntype %s %s\ndump\nclick 1\ndump\n' %
                    (field, quoted('проект 1')) + opening + '\ndump\nclick %d\ndump\n' % IDCANCEL)
        if 'Open' in name:
            lists = [k for k, c in state['controls'].items() if c['kind'] == 'list']
            opening_twice = head + 'click 1\ndump\n'  # nothing chosen: the dialog stays
            if lists and state['controls'][lists[0]]['items']:
                return opening_twice + 'select-index %s 0\ndump\nclick 1\ndump\n' % lists[0]
            return opening_twice + 'click %d\ndump\n' % IDCANCEL
        return self.greedy(head, self.actions_on(state) + self.typing_on(state), 'click %d\ndump\n' % IDCANCEL)


def compare(program, name, script):
    """Differences between the two backends' runs of one script, as lines (none: equal)."""
    headless = program.run(script)
    windowed = program.run(script, windowed=True)
    problems = []
    if windowed.returncode != headless.returncode:
        problems.append('exit %d in the windows, %d headless: %s' %
                        (windowed.returncode, headless.returncode, windowed.stderr.strip()[-400:]))
    problems += [line for line in windowed.stderr.splitlines() if line.startswith('window differs')]
    a, b = headless.stdout.splitlines(), windowed.stdout.splitlines()
    for k in range(max(len(a), len(b))):
        left = a[k] if k < len(a) else '(none)'
        right = b[k] if k < len(b) else '(none)'
        if left != right:
            problems.append('dump %d differs:\n  headless: %s\n  windows:  %s' % (k + 1, left[:3000], right[:3000]))
            break
    return ['%s, %s: %s' % (program.name, name, p) for p in problems]


def main():
    suite = os.path.abspath(sys.argv[1])
    names = sys.argv[2:] or PROGRAMS
    scratch = tempfile.mkdtemp(prefix='parity-')
    failures, count = [], 0
    try:
        for name in names:
            program = Program(suite, name, scratch)
            for script_name, script in Explorer(program).scripts().items():
                count += 1
                found = compare(program, script_name, script)
                print('%-9s %-50s %s' % (name, script_name, 'same' if not found else 'DIFFERENT'), flush=True)
                failures += found
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print(f)
    print('%d passed, %d failed' % (count - len({f.split(':')[0] for f in failures}),
                                     len({f.split(':')[0] for f in failures})))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
