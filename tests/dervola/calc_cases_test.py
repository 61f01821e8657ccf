#!/usr/bin/env python3
# `Dervola --calc` on saved-inputs files, one for every case of the independent working
# (reference_group_choke.py): every branch of the calculation and every message. The
# program's state object must show exactly the working's texts in every result label, the
# rewritten fields and the messages, in order.
#
#   calc_cases_test.py PATH/TO/Dervola
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_group_choke as ref  # noqa: E402

RESULT_LABELS = [1048, 1104, 1053, 1106, 1051, 1055, 1049, 1056, 1057, 1058, 1054, 1059, 1060, 1061, 1050, 1062,
                 1063, 1064, 1002, 1052, 1132, 1148, 1105, 1107, 1108, 1109]
DIAMETER_FIELDS = [1039, 1040, 1036, 1038]
KOOL_MU_125 = ('125u Kool Mu\r\nmu_0\t= 125\r\nH0\t= 0\r\nmu_H0\t= 1\r\nH1\t= 1000\r\nmu_H1\t= 0,9\r\n'
               'H2\t= 10000\r\nmu_H2\t= 0.5\r\nH3\t= 40000\r\nmu_H3\t= 0.2\r\nk0\t= 100\r\nk1\t= 2\r\nk2\t= 1.5\r\n')


def utf16(text, bom=True):
    return (b'\xff\xfe' if bom else b'') + text.encode('utf-16-le')


def number(x):
    return repr(x) if isinstance(x, float) else str(x)


def lay_out_suite(root):
    os.makedirs(os.path.join(root, 'Dervola'))
    os.makedirs(os.path.join(root, 'Powder_Materials'))
    os.makedirs(os.path.join(root, 'Bases_Cores'))
    with open(os.path.join(root, 'Wire.txt'), 'wb') as f:
        f.write(utf16(''.join('d%d\t= %s\r\ndiz%d\t= %s\r\n' % (n + 1, number(d), n + 1, number(diz))
                              for n, (d, diz) in enumerate(ref.WIRES))))
    mm = ref.MATERIALS['-26 MicroMetals Yellow-White']
    text = 'mu_0\t= %d\r\n' % mm['mui'] + ''.join('k%d\t= %s\r\n' % (i, number(k)) for i, k in enumerate(mm['k']))
    text += ''.join('H%d\t= %s\r\nmu_H%d\t= %s\r\n' % (i, number(h), i, number(m))
                    for i, (h, m) in enumerate(zip(mm['H'], mm['mu'])))
    with open(os.path.join(root, 'Powder_Materials', '-26 MicroMetals Yellow-White.txt'), 'wb') as f:
        f.write(utf16(text))
    with open(os.path.join(root, 'Powder_Materials', '125u Kool Mu Magnetics.txt'), 'wb') as f:
        f.write(utf16(KOOL_MU_125))
    cores = ''.join('[%s]\r\nOD = %s\r\nID = %s\r\nH = %s\r\nAe = %s\r\nle = %s\r\n\r\n' % ((name,) + tuple(map(number, v)))
                    for name, v in ref.RINGS.items())
    with open(os.path.join(root, 'Bases_Cores', 'PowderCores.txt'), 'wb') as f:
        f.write(utf16(cores, bom=False))


def saved_file(core='T106', material='-26 MicroMetals Yellow-White', rings=1, F=66, J=9, Uimp=26,
               U=(12, 5, 12, 5), I=(10, 10, 1, 1), Imin=(0.4, 0.4, 0.1, 0.1), Ud=(0.8, 0.6, 0.8, 0.6),
               d=(1.25, 1.25, 0.38, 0.38), use_d=False, bipolar=(0, 0, 0, 0)):
    lines = [('core', core), ('mater', material), ('stek', str(rings)), ('F', number(F)), ('j', number(J)),
             ('Uimp', number(Uimp))]
    for key, values in (('U', U), ('I', I), ('Imin', Imin), ('Ud', Ud)):
        lines += [('%s%d' % (key, k + 1), number(v)) for k, v in enumerate(values)]
    lines += [('d%d1' % (k + 1), number(v)) for k, v in enumerate(d)]
    lines += [('use_d', '1' if use_d else '0')] + [('double%d' % (k + 1), str(b)) for k, b in enumerate(bipolar)]
    return utf16(''.join('%s\t= %s\r\n' % kv for kv in lines))


def calc(exe, root, content):
    path = os.path.join(root, 'in.sav')
    with open(path, 'wb') as f:
        f.write(content)
    run = subprocess.run([exe, '--calc', path, '--program-folder', os.path.join(root, 'Dervola')],
                         capture_output=True, timeout=60)
    return run.returncode, run.stdout.decode('utf-8'), run.stderr.decode('utf-8')


failures = []


def check(name, cond, detail=''):
    if not cond:
        failures.append('%s: %s' % (name, detail))


def compare(name, state, expected, messages, extra_fields=None):
    controls = state['controls']
    for cid in RESULT_LABELS + [1028, 1029, 1031]:
        want = expected.get(cid, '')
        got = controls[str(cid)]['text']
        check(name, got == want, 'label %d shows %r, the working %r' % (cid, got, want))
    for cid, want in (extra_fields or {}).items():
        got = controls[str(cid)]['text']
        check(name, got == want, 'field %d shows %r, expected %r' % (cid, got, want))
    got_messages = [m['text'] for m in state['messages']]
    check(name, got_messages == messages, 'messages %r, the working %r' % (got_messages, messages))


def main(exe):
    root = tempfile.mkdtemp(prefix='dervola-calc-')
    lay_out_suite(root)
    startup_messages = ref.design()[1]

    for name, kw in ref.CASES.items():
        expected, messages = ref.design(**kw)
        args = dict(kw)
        args['core'] = kw.get('core', 'T106 26.9/14.5/11.1')
        status, out, err = calc(exe, root, saved_file(**args))
        check(name, status == 0 and out.count('\n') == 1, 'status %d, %s' % (status, err))
        if status != 0:
            continue
        state = json.loads(out)
        # The desired diameters of the outputs that got their wires are made standard; the
        # others keep their texts.
        d = kw.get('d', (1.25, 1.25, 0.38, 0.38))
        fields = {cid: expected.get(cid, number(d[k])) for k, cid in enumerate(DIAMETER_FIELDS)}
        fields[1034] = args['core']
        fields[1153] = kw.get('material', '-26 MicroMetals Yellow-White')
        fields[1014] = str(kw.get('rings', 1))
        compare(name, state, expected, startup_messages + messages, fields)

    # Names that only begin a list entry, a ring count above 3 and decimal commas: the load
    # takes the entries' whole names, keeps 3 rings and shows points.
    expected, messages = ref.design(**ref.CASES['stack of three rings, Kool Mu'])
    content = saved_file(core='d 23.6', material='125U', rings=7)
    content = content.replace(utf16('j\t= 9\r\n', bom=False), utf16('j\t= 9,0\r\n', bom=False))
    status, out, err = calc(exe, root, content)
    state = json.loads(out)
    compare('prefixes, 7 rings, a comma', state, expected, messages,
            {1034: 'D 23.6/14.4/8.9', 1153: '125u Kool Mu Magnetics', 1014: '3', 1009: '9.0'})

    # Refusals: every result label empty, the core fields showing the ring.
    refusals = [
        (dict(F=0), 'Расчеты прерваны.\nЗначение "Частота, кГц" должно быть больше нуля.'),
        (dict(U=(12, -5, 12, 5)),
         'Расчеты прерваны.\nЗначение "Выходное напряжение, В (выход 2)" должно быть от 0.01 до 100000.'),
        (dict(Imin=(0, 0, 0, 0)), 'Расчеты прерваны.\nЗначение "Минимальный выходной ток, А" должно быть больше нуля '
                                  'хотя бы у одного выхода.'),
        (dict(Uimp=12), 'Расчеты прерваны.\nВыходное напряжение первого выхода должно быть меньше амплитуды импульса на '
                        'вторичной обмотке трансформатора первого выхода.'),
    ]
    for kw, message in refusals:
        status, out, err = calc(exe, root, saved_file(core='T106', **kw))
        compare('refusal %r' % kw, json.loads(out), {1028: '66.87', 1029: '164.7', 1031: '4.08'},
                startup_messages + [message])

    check('no file written', sorted(os.listdir(os.path.join(root, 'Dervola'))) == [], os.listdir(root))
    subprocess.run(['rm', '-rf', root])
    for f in failures:
        print('FAIL:', f.replace('\n', '\\n'))
    print('%d cases of the independent working through --calc; %d failures' % (len(ref.CASES) + 5, len(failures)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
