#!/usr/bin/env python3
# Ulmatra's headless modes through the real executable:
#   --calc of a saved file for every case of the independent working (reference_converter.py),
#          comparing every result label, the rewritten fields, the two hints and the messages;
#   --script runs of the window's events: topology and transistor radios, the ring count
#          limit, save and load through the file choosers, adding a ring;
#   exit statuses.
# Usage: headless_modes_test.py PATH/TO/Ulmatra
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import reference_converter as R  # noqa: E402
from headless import utf16  # noqa: E402

EXE = os.path.abspath(sys.argv[1])
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def write(path, text, bom=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(utf16(text, bom))


def number(x):
    return repr(float(x)).rstrip('0').rstrip('.') if isinstance(x, float) else str(x)


RINGS = {R.T106: 'T106 26.9/14.5/11.1', R.D10: 'D 10.2/5.1/4', R.D46: 'D 46.7/24.1/18'}


def make_suite(root):
    lines = ''.join('d%d\t= %s\r\ndiz%d\t= %s\r\n' % (i + 1, number(d), i + 1, number(z))
                    for i, (d, z) in enumerate(R.WIRES))
    write(os.path.join(root, 'Wire.txt'), lines)
    for m in (R.MICROMETALS26, R.KOOLMU125):
        text = 'mu_0\t= %s\r\n' % number(m['mui'])
        for i, (h, mu) in enumerate(zip(m['H'], m['mu'])):
            text += 'H%d\t= %s\r\nmu_H%d\t= %s\r\n' % (i, number(h), i, number(mu))
        for i, k in enumerate(m['k']):
            text += 'k%d\t= %s\r\n' % (i, number(k))
        write(os.path.join(root, 'Powder_Materials', m['name'] + '.txt'), text)
    cores = ''
    for ring, name in RINGS.items():
        cores += '[%s]\r\nOD = %s\r\nID = %s\r\nH = %s\r\nAe = %s\r\nle = %s\r\n\r\n' % ((name,) + tuple(map(number, ring)))
    write(os.path.join(root, 'Bases_Cores', 'PowderCores.txt'), cores, bom=False)
    os.makedirs(os.path.join(root, 'Ulmatra'), exist_ok=True)


LABELS = dict(Lreq=1032, Lreq_unit=1100, L=1037, L_unit=1104, L0=1053, L0_unit=1106, AL=1065, mu=1067, N=1038,
              strands=1035, wire=1054, wire_unit=1115, fill=1001, length=1110, R=1111, R_unit=1017, Jmax=1008,
              Bpk=1043, core_loss=1105, copper_loss=1107, total_loss=1108, rise=1109, Rs=1063, Rs_unit=1113,
              Iin_min=1131, Iin_max=1155, Ipk_min=1132, Ipk_max=1156, Irms_min=1161, Irms_max=1162, Itr_min=1163,
              Itr_max=1164, ripple_min=1148, ripple_max=1152, D_min=1034, D_max=1036, Icap=1141)
TOPOLOGY = dict(boost=0, buck=1, inv=2)


def saved_file(kw, commas=True):
    p = dict(topology='boost', Umin=10.8, Umax=14.4, Uout=19, Iout=7, rip=40, F=100, Dmax=0.9, fet=True,
             Rds=0.008, Usat=0.2, Ud=0.6, J=5, Uth=1, dw=1.06, used=False, n=1, ring=R.T106, m=R.MICROMETALS26)
    p.update(kw)
    assert p['Dmax'] == 0.9, 'no file holds the largest duty cycle'
    keys = [('core', RINGS[p['ring']]), ('mater', p['m']['name']), ('stek', p['n']),
            ('circuit', TOPOLOGY[p['topology']]), ('Fconv', p['F']), ('rds', 1 if p['fet'] else 0),
            ('Rds', p['Rds']), ('Unas', p['Usat']), ('Umin', p['Umin']), ('Umax', p['Umax']), ('U2', p['Uout']),
            ('I2', p['Iout']), ('Irip', p['rip']), ('Ud', p['Ud']), ('j', p['J']), ('Uthres', p['Uth']),
            ('dprov', p['dw']), ('use_D', 1 if p['used'] else 0), ('program', 'Ulmatra')]
    # Saved texts hold what the fields held: some with a decimal comma.
    text = ''.join('%s\t= %s\r\n' % (k, number(v).replace('.', ',') if commas and k in ('Rds', 'dprov') else number(v))
                   for k, v in keys)
    return text, p


def run(args, cwd=None):
    r = subprocess.run([EXE] + args, cwd=cwd, capture_output=True)
    return r.returncode, r.stdout.decode('utf-8'), r.stderr.decode('utf-8')


def states(out):
    return [json.loads(line) for line in out.splitlines() if line.strip()]


def text(state, cid):
    return state['controls'][str(cid)]['text']


with tempfile.TemporaryDirectory() as tmp:
    suite = os.path.join(tmp, 'suite')
    program = os.path.join(suite, 'Ulmatra')
    make_suite(suite)

    # ---- --calc for every case of the independent working ----------------------------------
    for name, kw in R.CASES:
        saved, p = saved_file(kw)
        write(os.path.join(tmp, 'case.sav'), saved)
        status, out, err = run(['--calc', os.path.join(tmp, 'case.sav'), '--program-folder', program])
        check(status == 0, '%s: --calc status %d %s' % (name, status, err))
        if status != 0:
            continue
        lines = states(out)
        check(len(lines) == 1, '%s: --calc printed %d lines' % (name, len(lines)))
        s = lines[0]
        e = R.design(**kw)
        for label, cid in LABELS.items():
            want = e['labels'].get(label, '')
            check(text(s, cid) == want, '%s: label %s (%d) is "%s", not "%s"' % (name, label, cid, text(s, cid), want))
        check(text(s, 1030) == e['fields']['An'], '%s: An %s' % (name, text(s, 1030)))
        check(text(s, 1042) == e['fields']['Ve'], '%s: Ve %s' % (name, text(s, 1042)))
        usat = e['fields'].get('Usat', '') if p['fet'] else number(p['Usat'])
        check(text(s, 1000) == usat, '%s: saturation-voltage field "%s", not "%s"' % (name, text(s, 1000), usat))
        ripple = e['fields'].get('ripple', number(p['rip']))
        check(text(s, 1016) == ripple, '%s: ripple field "%s", not "%s"' % (name, text(s, 1016), ripple))
        diameter = e['fields'].get('diameter', number(p['dw']))
        check(text(s, 1028) == diameter, '%s: diameter field "%s", not "%s"' % (name, text(s, 1028), diameter))
        check(text(s, 1128) == number(p['Rds']), '%s: the channel resistance shows points' % name)
        check(s['hints']['1038'] == e['hints'].get('layers', 'Число слоев '), '%s: hint %s' % (name, s['hints']['1038']))
        check(s['hints']['1043'] == e['hints'].get('Bac', 'Амплитуда переменной составляющей индукции'),
              '%s: hint %s' % (name, s['hints']['1043']))
        got = [m['text'] for m in s['messages']]
        check(got == e['messages'], '%s: messages %s, not %s' % (name, got, e['messages']))
        check(all(m['caption'] == 'Внимание!' for m in s['messages']), '%s: a caption' % name)
        check(s['controls']['1127']['checked'] == (1 if p['topology'] == 'buck' else 0), '%s: topology' % name)
        check(s['controls']['1000']['enabled'] == (not p['fet']), '%s: saturation field enabled' % name)
        check(s['controls']['1128']['enabled'] == p['fet'], '%s: resistance field enabled' % name)
    check(not os.path.exists(os.path.join(program, 'Ulmatra.ini')), '--calc wrote Ulmatra.ini')

    # ---- exit statuses ------------------------------------------------------------------------
    status, _, _ = run(['--calc', os.path.join(tmp, 'none.sav'), '--program-folder', program])
    check(status == 2, 'an unreadable file gives %d, not 2' % status)
    empty = os.path.join(tmp, 'empty', 'Ulmatra')
    os.makedirs(empty)
    status, _, err = run(['--calc', os.path.join(tmp, 'case.sav'), '--program-folder', empty])
    check(status == 2 and 'Wire.txt' in err, 'no Wire.txt gives %d: %s' % (status, err))
    status, _, _ = run(['--frobnicate'])
    check(status == 64, 'a bad option gives %d, not 64' % status)
    with open(os.path.join(tmp, 'bad.txt'), 'w') as f:
        f.write('dump\nclick 4242\n')
    status, _, err = run(['--script', os.path.join(tmp, 'bad.txt'), '--program-folder', program])
    check(status == 65 and 'line 2' in err, 'an unknown control gives %d: %s' % (status, err))

    # ---- --script: the window's events --------------------------------------------------------
    def script(lines, cwd=program):
        path = os.path.join(tmp, 'script.txt')
        with open(path, 'w') as f:
            f.write('\n'.join(lines) + '\n')
        status, out, err = run(['--script', path], cwd=cwd)
        check(status == 0, 'script %s: status %d %s' % (lines, status, err))
        return states(out)

    boost = R.design()
    buck = R.design(topology='buck', Umin=18, Umax=30, Uout=12, Iout=5, rip=30, Rds=0.02)
    before, after = script(['radio 1127', 'type 1007 18', 'type 1009 30', 'type 1011 12', 'type 1015 5',
                            'type 1016 30', 'type 1128 0.02', 'dump', 'click 1', 'dump', 'end'])
    check(text(before, 1032) == boost['labels']['Lreq'], 'the topology button alone calculated')
    check(before['controls']['1127']['checked'] == 1, 'the buck button is not checked')
    for label in ('Lreq', 'N', 'Iin_min', 'Icap', 'D_max'):
        check(text(after, LABELS[label]) == buck['labels'][label], 'buck after "Рассчитать": %s' % label)

    bipolar, fet = script(['radio 1129', 'dump', 'radio 1130', 'dump', 'end'])
    check(bipolar['controls']['1000']['enabled'] and not bipolar['controls']['1128']['enabled'],
          'the bipolar button does not open the saturation voltage only')
    check(fet['controls']['1128']['enabled'] and not fet['controls']['1000']['enabled'],
          'the field-effect button does not open the channel resistance only')
    check(text(bipolar, 1032) == boost['labels']['Lreq'] and bipolar['messages'] == [],
          'a transistor button calculated')

    (count,) = script(['type 1014 12', 'dump', 'end'])
    check(text(count, 1014) == '9', 'the ring count shows %s, not 9' % text(count, 1014))

    # Save through the save dialog, change the window, load the file back through the open dialog.
    chooser, loaded = script(['click 3', 'dump', 'type 1001 mine', 'click 1', 'radio 1135', 'radio 1129',
                              'type 1011 5', 'click 1', 'click 4', 'select 1000 mine.sav', 'click 1', 'dump', 'end'])
    check(chooser['dialog'] == 'CSaveFileDlg', 'the save dialog did not open')
    check(text(chooser, 1001) == 'T106 26.9x14.5x11.1, -26 MicroMetals Yellow-White,  100kHz, 10.8-14.4V, 19Vх7A.sav',
          'proposed name "%s"' % text(chooser, 1001))
    with open(os.path.join(program, 'mine.sav'), 'rb') as f:
        written = f.read()
    saved, _ = saved_file(dict(Usat=0.102), commas=False)
    check(written == utf16(saved), 'mine.sav holds %r' % written.decode('utf-16'))
    check(loaded['controls']['1126']['checked'] == 1 and loaded['controls']['1130']['checked'] == 1,
          'loading did not restore the radios')
    check(text(loaded, 1011) == '19' and text(loaded, 1032) == boost['labels']['Lreq'], 'loading did not calculate')

    # A ring added to the user catalogue, and the next start lists it.
    (added,) = script(['check 1033 1', 'type 1041 "HF 40/24/15"', 'type 1120 40', 'type 1021 24', 'type 1022 15',
                       'type 1029 107', 'type 1031 98', 'click 6', 'dump', 'end'])
    with open(os.path.join(suite, 'Bases_Cores', 'UserPowderCores.txt'), 'rb') as f:
        check(f.read() == utf16('[HF 40/24/15]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n', False),
              'the user catalogue does not hold the ring')
    check(text(added, 1041) == 'HF 40/24/15' and added['controls']['1033']['checked'] == 0, 'the ring is not selected')

if failures:
    for f in failures:
        print('FAIL:', f)
    sys.exit(1)
print('all %d --calc cases and the --script runs passed' % len(R.CASES))
