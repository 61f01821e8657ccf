#!/usr/bin/env python3
"""The Windows build under Wine, against the Linux build.

    windows_test.py LINUX_BUILD WINDOWS_BUILD

1. Every --calc run of the Linux tests is recorded: each test of LINUX_BUILD whose command
   names a program's executable runs again with a recorder in its place, which keeps the
   saved file and the folders the program reads (program folder, data folder).
2. Each recorded case runs with the Linux executable and with the Windows .exe under Wine
   (WINEDEBUG=-all, a fresh WINEPREFIX in WINDOWS_BUILD); standard output and exit status
   must be equal byte for byte, once file names are written the Linux way (Windows writes
   Z:\\tmp\\x where Linux writes /tmp/x). The first case of each program runs again from a
   folder and a file with Cyrillic names.
3. Each program's window opens under Wine and Xvfb from another current folder, is
   screenshot into WINDOWS_BUILD/screenshots, closes with Esc and leaves its settings file
   in its own folder, as a program started from a shortcut must.

When this file runs under a program's name it is the recorder (step 1).
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

RECORD_ENV = 'SUITE_CALC_RECORD'
REAL_ENV = 'SUITE_CALC_REAL_'
MAX_TREE_BYTES = 64 * 1024 * 1024


# ---- the recorder ------------------------------------------------------------------------

def option(args, name):
    for k in range(len(args) - 1):
        if args[k] == name:
            return args[k + 1]
    return None


def tree_files(root):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for f in sorted(files):
            path = os.path.join(folder, f)
            if os.path.isfile(path):
                yield path


def keep_tree(record, root):
    """Copies a folder into record/trees/<hash of its content> once; returns the hash."""
    digest = hashlib.sha256()
    total = 0
    for path in tree_files(root):
        with open(path, 'rb') as f:
            data = f.read()
        total += len(data)
        if total > MAX_TREE_BYTES:
            return None
        digest.update(os.path.relpath(path, root).encode('utf-8', 'surrogateescape') + b'\0')
        digest.update(hashlib.sha256(data).digest())
    key = digest.hexdigest()[:16]
    target = os.path.join(record, 'trees', key)
    if not os.path.isdir(target):
        partial = target + '.%d' % os.getpid()
        shutil.copytree(root, partial, symlinks=False, ignore_dangling_symlinks=True)
        try:
            os.rename(partial, target)
        except OSError:
            shutil.rmtree(partial, ignore_errors=True)
    return key


def record_case(program, args):
    record = os.environ[RECORD_ENV]
    saved = os.path.abspath(option(args, '--calc'))
    program_folder = os.path.abspath(option(args, '--program-folder') or os.getcwd())
    data_option = option(args, '--data-folder')
    data_folder = os.path.abspath(data_option) if data_option else os.path.dirname(program_folder.rstrip('/'))

    # One tree holds both folders when the program folder is inside the data folder.
    roots = {}
    if os.path.isdir(data_folder) and (program_folder + '/').startswith(data_folder.rstrip('/') + '/'):
        roots['data'] = data_folder
    else:
        if os.path.isdir(data_folder):
            roots['data'] = data_folder
        if os.path.isdir(program_folder):
            roots['program'] = program_folder
    case = {'program': program, 'explicit_data': bool(data_option), 'trees': {}}
    for role, root in roots.items():
        key = keep_tree(record, root)
        if key is None:
            return  # too large to keep: not a case
        case['trees'][role] = key
    base = roots.get('data')
    if base and (program_folder + '/').startswith(base.rstrip('/') + '/'):
        case['program_folder'] = ['data', os.path.relpath(program_folder, base)]
    elif 'program' in roots:
        case['program_folder'] = ['program', '.']
    else:
        case['program_folder'] = ['missing', os.path.basename(program_folder)]

    cases = os.path.join(record, 'cases')
    os.makedirs(cases, exist_ok=True)
    folder = tempfile.mkdtemp(prefix=program + '-', dir=cases)
    case['file'] = os.path.basename(saved) or 'in.sav'
    if os.path.isfile(saved):
        shutil.copyfile(saved, os.path.join(folder, case['file']))
    with open(os.path.join(folder, 'case.json'), 'w') as f:
        json.dump(case, f)


def recorder():
    program = os.path.basename(sys.argv[0])
    real = os.environ[REAL_ENV + program]
    args = sys.argv[1:]
    if option(args, '--calc') is not None:
        try:
            record_case(program, args)
        except Exception as e:  # a case that cannot be kept is left out, the test goes on
            print('recorder: %s' % e, file=sys.stderr)
    os.execv(real, [real] + args)


# ---- recording: the Linux tests that run a program's executable --------------------------

def programs_of(suite):
    return sorted(p for p in os.listdir(suite)
                  if os.path.isfile(os.path.join(suite, p, p)) and os.access(os.path.join(suite, p, p), os.X_OK))


def record_tests(linux_build, record):
    suite = os.path.join(linux_build, 'suite')
    programs = programs_of(suite)
    listing = json.loads(subprocess.run(['ctest', '--test-dir', linux_build, '--show-only=json-v1'],
                                        check=True, capture_output=True, text=True).stdout)
    bin_folder = os.path.join(record, 'bin')
    env = dict(os.environ)
    env[RECORD_ENV] = record
    wrappers = {}
    for p in programs:
        real = os.path.realpath(os.path.join(suite, p, p))
        os.makedirs(os.path.join(bin_folder, p), exist_ok=True)
        wrapper = os.path.join(bin_folder, p, p)
        if not os.path.exists(wrapper):
            os.symlink(os.path.realpath(__file__), wrapper)
        # Tests that read what lies beside the executable (ReadMe.txt, a catalogue) find it.
        for f in os.listdir(os.path.dirname(real)):
            beside = os.path.join(bin_folder, p, f)
            if f != p and not os.path.lexists(beside):
                os.symlink(os.path.join(os.path.dirname(real), f), beside)
        env[REAL_ENV + p] = real
        wrappers[real] = wrapper
    ran = 0
    for test in listing.get('tests', []):
        command = test.get('command') or []
        if not any(os.path.realpath(c) in wrappers for c in command if c.startswith('/')):
            continue
        command = [wrappers.get(os.path.realpath(c), c) if c.startswith('/') else c for c in command]
        test_env = dict(env)
        cwd = None
        for prop in test.get('properties', []):
            if prop['name'] == 'ENVIRONMENT':
                for item in prop['value']:
                    k, _, v = item.partition('=')
                    test_env[k] = v
            elif prop['name'] == 'WORKING_DIRECTORY':
                cwd = prop['value']
        done = subprocess.run(command, env=test_env, cwd=cwd, capture_output=True, timeout=900)
        if done.returncode != 0:
            sys.stdout.write(done.stdout.decode('utf-8', 'replace')[-3000:])
            sys.stdout.write(done.stderr.decode('utf-8', 'replace')[-3000:])
            raise SystemExit('FAIL: %s fails on Linux while recording' % test['name'])
        ran += 1
    return programs, ran


# ---- replay --------------------------------------------------------------------------------

def windows_path(path):
    return 'Z:' + path.replace('/', '\\')


def linux_file_names(text, roots):
    r"""Writes the file names of a Windows run the Linux way: Z:\x\y (JSON "Z:\\x\\y") → /x/y."""
    for root in sorted(roots, key=len, reverse=True):
        forms = [json.dumps(windows_path(root), ensure_ascii=False)[1:-1],
                 json.dumps('Z:' + root, ensure_ascii=False)[1:-1]]
        for form in forms:
            out, at = [], 0
            while True:
                k = text.find(form, at)
                if k < 0:
                    out.append(text[at:])
                    break
                out.append(text[at:k] + root)
                at = k + len(form)
                # The rest of this file name: up to a quote or a line end of the JSON text.
                while at < len(text):
                    if text.startswith('\\\\', at):
                        out.append('/')
                        at += 2
                    elif text[at] == '"' or text.startswith('\\"', at) or text.startswith('\\n', at):
                        break
                    else:
                        out.append(text[at])
                        at += 1
            text = ''.join(out)
    return text


class Xvfb:
    """A private X server on a display it picks itself. It runs before Wine boots: Wine's
    desktop process starts during the boot and keeps the display it found then."""
    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24',
                                      '-nolisten', 'tcp'], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise SystemExit('FAIL: Xvfb did not start')
        self.display = ':' + number
        for _ in range(200):
            if subprocess.run(['xdotool', 'getdisplaygeometry'], env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True).returncode == 0:
                break
            time.sleep(0.05)

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


class Wine:
    def __init__(self, build, display):
        self.env = dict(os.environ)
        self.env.update({'WINEPREFIX': os.path.join(build, 'wineprefix'), 'WINEDEBUG': '-all',
                         'WINEDLLOVERRIDES': 'mscoree,mshtml=', 'WINEARCH': 'win64', 'DISPLAY': display})
        self.wine = shutil.which('wine') or '/usr/lib/wine/wine64'
        shutil.rmtree(self.env['WINEPREFIX'], ignore_errors=True)
        started = time.time()
        subprocess.run([self.wine, 'wineboot', '-i'], env=self.env, capture_output=True, timeout=600)
        # The server stays up between the runs (stopped at the end): each start is quicker.
        subprocess.Popen(['wineserver', '-p'], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).wait(60)
        self.boot_seconds = time.time() - started

    def run(self, exe, args, cwd=None, timeout=300):
        # Output through files: a wineserver started by this run would hold pipes open.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            done = subprocess.run([self.wine, exe] + args, env=self.env, cwd=cwd, stdout=out, stderr=err,
                                  stdin=subprocess.DEVNULL, timeout=timeout)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(done.args, done.returncode, out.read(), err.read())

    def stop(self):
        subprocess.run(['wineserver', '-k'], env=self.env, capture_output=True, timeout=60)


def case_arguments(case, folder, trees_root, windows):
    def where(path):
        return windows_path(path) if windows else path
    trees = {role: os.path.join(trees_root, key) for role, key in case['trees'].items()}
    role, rel = case['program_folder']
    program_folder = os.path.join(folder, 'missing', rel) if role == 'missing' else \
        os.path.normpath(os.path.join(trees[role], rel))
    args = ['--calc', where(os.path.join(folder, case['file'])), '--program-folder', where(program_folder)]
    if case['explicit_data'] and 'data' in trees:
        args += ['--data-folder', where(trees['data'])]
    return args


def compare(linux_exe, windows_exe, wine, case, folder, trees_root, label, failures):
    linux = subprocess.run([linux_exe] + case_arguments(case, folder, trees_root, False),
                           capture_output=True, timeout=300)
    win = wine.run(windows_exe, case_arguments(case, folder, trees_root, True))
    roots = [folder, trees_root]
    win_out = linux_file_names(win.stdout.decode('utf-8', 'replace'), roots)
    lin_out = linux.stdout.decode('utf-8', 'replace')
    if win.returncode != linux.returncode or win_out != lin_out:
        failures.append(label)
        print('FAIL: %s: Linux status %d, Windows %d' % (label, linux.returncode, win.returncode))
        for k, (a, b) in enumerate(zip(lin_out, win_out)):
            if a != b:
                print('  first difference at %d:\n  Linux:   %r\n  Windows: %r' %
                      (k, lin_out[max(0, k - 120):k + 120], win_out[max(0, k - 120):k + 120]))
                break
        else:
            print('  Linux %d bytes, Windows %d bytes; Windows stderr: %s' %
                  (len(lin_out), len(win_out), win.stderr.decode('utf-8', 'replace')[-500:]))


def cyrillic_copy(case_folder, record, work):
    """The case again from folders and a file with Cyrillic names."""
    with open(os.path.join(case_folder, 'case.json')) as f:
        case = json.load(f)
    folder = os.path.join(work, 'Расчёты дросселей', case['program'])
    trees = os.path.join(work, 'Данные пакета')
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(case_folder, folder)
    for key in case['trees'].values():
        if not os.path.isdir(os.path.join(trees, key)):
            shutil.copytree(os.path.join(record, 'trees', key), os.path.join(trees, key))
    source = os.path.join(folder, case['file'])
    case['file'] = 'исходные данные ' + case['file']
    if os.path.exists(source):
        os.rename(source, os.path.join(folder, case['file']))
    return case, folder, trees


def resource_string(exe, key):
    """A value of the version information in an .exe (UTF-16LE key, padding, value)."""
    with open(exe, 'rb') as f:
        data = f.read()
    at = data.find((key + '\0').encode('utf-16-le'))
    if at < 0:
        return None
    at += len(key + '\0') * 2
    at += (4 - at % 4) % 4  # values start on a 32-bit boundary
    end = at
    while end + 1 < len(data) and data[end:end + 2] != b'\0\0':
        end += 2
    return data[at:end].decode('utf-16-le', 'replace')


def check_versions(programs, suite, wine, failures):
    """The version information of each .exe is the version its About box shows."""
    script = os.path.join(suite, 'about-script.txt')
    with open(script, 'w') as f:
        f.write('menu 57664\ndump\nend\n')
    for p in programs:
        exe = os.path.join(suite, p, p + '.exe')
        done = wine.run(exe, ['--script', windows_path(script), '--program-folder', windows_path(os.path.join(suite, p))])
        shown = None
        for line in done.stdout.decode('utf-8', 'replace').splitlines():
            state = json.loads(line)
            if state.get('dialog') == 'CAboutDlg':
                shown = state['controls'].get('1001', {}).get('text')
        version = resource_string(exe, 'FileVersion')
        if not shown or shown != 'Версия %s' % version:
            failures.append(p + ' version')
            print('FAIL: %s: About box shows %r, the .exe says %r' % (p, shown, version))
    os.remove(script)


def xdotool(env, *args):
    return subprocess.run(['xdotool'] + list(args), env=env, capture_output=True, text=True, timeout=30).stdout


def window_smoke(programs, windows_suite, wine, work, failures):
    """Each program's window from a copy of the suite, started from another folder."""
    shots = os.path.join(work, 'screenshots')
    suite = os.path.join(work, 'smoke-suite')
    shutil.rmtree(suite, ignore_errors=True)
    shutil.copytree(windows_suite, suite)
    os.makedirs(shots, exist_ok=True)
    check_versions(programs, suite, wine, failures)
    env = wine.env
    times = {}
    for p in programs:
        folder = os.path.join(suite, p)
        for f in os.listdir(folder):
            if f.lower().endswith('.ini'):
                os.remove(os.path.join(folder, f))
        started = time.time()
        proc = subprocess.Popen([wine.wine, os.path.join(folder, p + '.exe')], env=env, cwd='/',
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = ''
        while time.time() - started < 120 and proc.poll() is None:
            ids = xdotool(env, 'search', '--onlyvisible', '--classname', '^%s.exe$' % p.lower()).split()
            if ids:
                window = ids[0]
                break
            time.sleep(0.1)
        if not window:
            failures.append(p + ' window')
            print('FAIL: %s: no window under Wine' % p)
            proc.kill()
            continue
        times[p] = time.time() - started
        time.sleep(3)  # the first paint, and any start-up message
        # A start-up message (a desired diameter the shipped wire table lacks) is answered.
        for _ in range(10):
            boxes = [w for w in xdotool(env, 'search', '--onlyvisible', '--classname',
                                        '^%s.exe$' % p.lower()).split()
                     if xdotool(env, 'getwindowname', w).strip() == 'Внимание!']
            if not boxes:
                break
            xdotool(env, 'windowfocus', boxes[0])
            time.sleep(0.3)
            xdotool(env, 'key', 'Return')
            time.sleep(1)
        subprocess.run(['import', '-window', 'root', os.path.join(shots, p + '.png')], env=env,
                       capture_output=True, timeout=60)
        xdotool(env, 'windowfocus', window)
        time.sleep(0.3)
        xdotool(env, 'key', 'Escape')
        try:
            status = proc.wait(timeout=60)
        except subprocess.TimeoutExpired:
            proc.kill()
            status = -1
        # The settings file (Zentora's has a name of its own) is written in the program's folder.
        written = [f for f in os.listdir(folder) if f.lower().endswith('.ini')]
        ok = len(written) == 1
        if ok:
            with open(os.path.join(folder, written[0]), 'rb') as f:
                ok = f.read(2) == b'\xff\xfe'
        if status != 0 or not ok:
            failures.append(p + ' window')
            print('FAIL: %s: Esc gave status %d; settings file in its own folder: %s' % (p, status, written))
    return times


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    linux_build, windows_build = (os.path.abspath(a) for a in sys.argv[1:])
    record = os.path.join(windows_build, 'calc-record')
    shutil.rmtree(record, ignore_errors=True)
    os.makedirs(record)
    started = time.time()
    programs, tests = record_tests(linux_build, record)
    cases_root = os.path.join(record, 'cases')
    cases = sorted(os.listdir(cases_root)) if os.path.isdir(cases_root) else []
    print('recorded %d --calc runs from %d Linux tests (%.0f s)' % (len(cases), tests, time.time() - started))

    windows_suite = os.path.join(windows_build, 'suite')
    missing = [p for p in programs if not os.path.isfile(os.path.join(windows_suite, p, p + '.exe'))]
    if missing:
        raise SystemExit('FAIL: no Windows build of %s' % ', '.join(missing))
    xvfb = Xvfb()
    wine = Wine(windows_build, xvfb.display)
    print('fresh Wine prefix in %.0f s' % wine.boot_seconds)
    failures = []
    try:
        started = time.time()
        first = set()
        by_program = {}
        for name in cases:
            folder = os.path.join(cases_root, name)
            with open(os.path.join(folder, 'case.json')) as f:
                case = json.load(f)
            p = case['program']
            by_program[p] = by_program.get(p, 0) + 1
            linux_exe = os.path.join(linux_build, 'suite', p, p)
            windows_exe = os.path.join(windows_suite, p, p + '.exe')
            compare(linux_exe, windows_exe, wine, case, folder, os.path.join(record, 'trees'), name, failures)
            if p not in first:
                first.add(p)
                c, f, trees = cyrillic_copy(folder, record, os.path.join(windows_build, 'calc-cyrillic'))
                compare(linux_exe, windows_exe, wine, c, f, trees, name + ' (Cyrillic names)', failures)
        without = [p for p in programs if p not in by_program]
        print('compared %s (%.0f s)%s' % (', '.join('%s %d' % kv for kv in sorted(by_program.items())),
                                           time.time() - started,
                                           '; no --calc test of ' + ', '.join(without) if without else ''))
        times = window_smoke(programs, windows_suite, wine, windows_build, failures)
        print('start to window under Wine: ' + ', '.join('%s %.1f s' % kv for kv in sorted(times.items())))
    finally:
        wine.stop()
        xvfb.stop()
    if failures:
        raise SystemExit('%d failures: %s' % (len(failures), ', '.join(failures)))
    print('Windows build: every --calc output equals Linux, every window opened (screenshots in %s)' %
          os.path.join(windows_build, 'screenshots'))


if __name__ == '__main__':
    if os.path.basename(sys.argv[0]) not in ('windows_test.py',) and RECORD_ENV in os.environ:
        recorder()
    else:
        main()
