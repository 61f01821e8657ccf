#!/usr/bin/env python3
# `Ostrina --calc` on saved-inputs files, one for every branch of the independent working
# (reference_transformer.py): the five shapes, centre taps on the ring and on a bobbin, the
# desired diameters, the window overfull at the primary and at a secondary, the bobbin sizes
# typed by the user, and the refusals of inputs that make a result undefined. Every result
# label, the rewritten fields, the comment and the messages must be exactly the working's.
#
#   calc_cases_test.py PATH/TO/Ostrina
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_transformer as ref  # noqa: E402

KEYS = ['core', 'lst', 'hst', 'lok', 'hok', 'hkar', 'hkar1', 'lkar', 'megsl', 'megob', 'razmery', 'Bm', 'F', 'j',
        'U1nom', 'U1max']
FIELD_IDS = {'hkar': 1067, 'hkar1': 1066, 'lkar': 1065, 'd11': 1092, 'd21': 1087, 'd22': 1088, 'd23': 1089,
             'd24': 1090, 'd25': 1091}


def utf16(text):
    return b'\xff\xfe' + text.encode('utf-16-le')


def saved(inp):
    v = dict(ref.DEFAULTS)
    v.update(inp)
    lines = ['%s\t= %s\r\n' % (k, v[k]) for k in KEYS]
    lines += ['U2_%d\t= %s\r\n' % (k + 1, x) for k, x in enumerate(v['U2'])]
    lines += ['I2_%d\t= %s\r\n' % (k + 1, x) for k, x in enumerate(v['I2'])]
    lines += ['double2_%d\t= %d\r\n' % (k + 1, x) for k, x in enumerate(v['tap'])]
    lines += ['d11\t= %s\r\n' % v['d11']] + ['d2%d\t= %s\r\n' % (k + 1, x) for k, x in enumerate(v['d2'])]
    lines += ['use_d\t= %d\r\n' % v['use_d']]
    return utf16(''.join(lines))


def secondaries(*pairs, taps=()):
    U = [p[0] for p in pairs] + [''] * (5 - len(pairs))
    I = [p[1] for p in pairs] + [''] * (5 - len(pairs))
    return {'U2': U, 'I2': I, 'tap': [1 if k in taps else 0 for k in range(5)]}


CASES = {
    'defaults (ШЛ)': {},
    'ring with a centre-tapped secondary': dict(core=0, lst='100', hst='60', lok='40', **secondaries(('24', '3'), ('12', '2'), taps=(1,))),
    'ПЛ with a centre tap': dict(core=1, lst='20', hst='40', lok='32', hok='80', **secondaries(('30', '2'), ('15', '1,5'), taps=(0,))),
    'Ш above its flux limit': dict(core=3, lst='32', hst='40', lok='20', hok='56', Bm='1,3'),
    'ШЛ at 1.3 T (no warning)': dict(Bm='1,3', lst='32', hst='40', lok='32', hok='56'),
    'ПЛ above its flux limit': dict(core=1, lst='20', hst='40', lok='32', hok='80', Bm='1,8'),
    'Г': dict(core=4, lst='25', hst='32', lok='25', hok='64', Bm='1,2', **secondaries(('9', '4'), ('', ''), ('36', '0,5'))),
    'desired diameters': dict(use_d=1, lst='32', hst='40', lok='32', hok='56', d11='0,45', d2=['1', '5', '', '', ''], **secondaries(('20', '5'), ('6', '2'))),
    'five secondaries': dict(core=2, lst='32', hst='50', lok='32', hok='80', **secondaries(('12', '1'), ('15', '1'), ('24', '0,5'), ('5', '2'), ('30', '0,3'))),
    'bobbin sizes typed': dict(razmery=1, lst='32', hst='40', lok='32', hok='56', hkar='35', hkar1='43', lkar='52'),
    'bobbin size 0 computes them': dict(razmery=1, hkar='0', hkar1='36', lkar='35'),
    'ring overfull at the primary': dict(core=0, lst='20', hst='8', lok='5'),
    'ШЛ overfull at a secondary': dict(**secondaries(('20', '60'))),
    'ring overfull at a secondary': dict(core=0, lst='100', hst='60', lok='40', **secondaries(('24', '20'))),
    'ring overfull at the second secondary': dict(core=0, lst='100', hst='60', lok='40', **secondaries(('24', '5'), ('48', '10'))),
}

# Refusals: the fields, the message; every result label stays empty.
REFUSALS = {
    'zero frequency': (dict(F='0'), 'Расчеты прерваны.\nЗначение "Номинальная частота, Гц" должно быть от 1 до 100000.'),
    'negative flux density': (dict(Bm='-1'), 'Расчеты прерваны.\nЗначение "Амплитуда индукции, не более, Тл" должно быть от 0.01 до 5.'),
    'zero current density': (dict(j=''), 'Расчеты прерваны.\nЗначение "Плотность тока, А/мм2" должно быть от 0.1 до 100.'),
    'zero window height': (dict(hok='0'), 'Расчеты прерваны.\nЗначение "Hok, мм" должно быть от 0.1 до 1000.'),
    'ring inner diameter too large': (dict(core=0, lst='20', hst='30', lok='10'),
                                      'Расчеты прерваны.\nВнутренний диаметр кольца "d, мм" должен быть меньше внешнего "D, мм".'),
    'secondary without a current': (secondaries(('20', '5'), ('12', '')),
                                    'Расчеты прерваны.\nЗначение "Ток 2-й вторичной обмотки, А" должно быть от 0.0001 до 10000.'),
    'no secondary': (secondaries(), 'Расчеты прерваны.\nНе задана ни одна вторичная обмотка: введите напряжение и ток '
                                    'хотя бы одной вторичной обмотки.'),
}
BOBBIN_TOO_SHORT = ('Расчеты прерваны.\nЗначение "Длина каркаса под намотку, мм" меньше шага намотки провода: на каркасе '
                    'не помещается ни одного витка.')

BOBBIN_TOO_WIDE = ('Расчеты прерваны.\nКаркас не помещается в окне сердечника: ширина каркаса ("Ls+") больше, чем '
                   'ширина стали и окна вместе.')

failures = []


def check(name, cond, detail=''):
    if not cond:
        failures.append('%s: %s' % (name, detail))


def run(exe, root, inp):
    path = os.path.join(root, 'in.sav')
    with open(path, 'wb') as fh:
        fh.write(saved(inp))
    r = subprocess.run([exe, '--calc', path, '--program-folder', os.path.join(root, 'Ostrina')], capture_output=True,
                       timeout=60)
    if r.returncode != 0:
        return r.returncode, None
    return 0, json.loads(r.stdout.decode('utf-8').splitlines()[-1])


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'Ostrina'))
        with open(os.path.join(root, 'Wire.txt'), 'wb') as fh:
            fh.write(utf16(''.join('d%d\t= %r\r\ndiz%d\t= %r\r\nm%d\t= %r\r\n' % (n + 1, d, n + 1, z, n + 1, m)
                                   for n, (d, z, m) in enumerate(ref.WIRES))))
        for name, inp in CASES.items():
            code, state = run(exe, root, inp)
            if state is None:
                check(name, False, 'exit %d' % code)
                continue
            labels, fields, comment, msgs, _ = ref.calculate(inp)
            c = state['controls']
            # The start-up calculates the defaults first; the loaded file's run comes last.
            shown = [m['text'] for m in state['messages']]
            start = ref.calculate({})[3]
            check(name, shown[len(start):] == msgs, 'messages %r, expected %r' % (shown[len(start):], msgs))
            for label in ref.ALL_LABELS:
                want = labels.get(label, '')
                check(name, c[str(label)]['text'] == want, '%d shows %r, expected %r' % (label, c[str(label)]['text'], want))
            for key, text in fields.items():
                if key == 'razmery':
                    check(name, c['1073']['checked'] == text, 'razmery %r' % c['1073']['checked'])
                else:
                    check(name, c[str(FIELD_IDS[key])]['text'] == text, '%s %r, expected %r' % (key, c[str(FIELD_IDS[key])]['text'], text))
            check(name, c['1099']['text'] == comment, 'comment %r\nexpected %r' % (c['1099']['text'], comment))
            for v in c.values():
                check(name, all(bad not in v.get('text', '') for bad in ('nan', 'inf')), 'nan/inf shown')

        for name, (inp, message) in REFUSALS.items():
            code, state = run(exe, root, inp)
            if state is None:
                check(name, False, 'exit %d' % code)
                continue
            c = state['controls']
            check(name, state['messages'][-1]['text'] == message, 'message %r' % state['messages'][-1]['text'])
            for label in ref.ALL_LABELS + [1099]:
                check(name, c[str(label)]['text'] == '', '%d shows %r after a refusal' % (label, c[str(label)]['text']))

        # A bobbin shorter than one pitch stops at the primary's layout: what was computed
        # before (power, steel, turns, the wire) shows, the rest is empty, the efficiency too.
        inp = dict(razmery=1, lkar='0,5')
        code, state = run(exe, root, inp)
        labels = ref.calculate({})[0]
        c = state['controls']
        check('short bobbin', state['messages'][-1]['text'] == BOBBIN_TOO_SHORT, state['messages'][-1]['text'])
        for label in (1064, 1098, 1014):
            check('short bobbin', c[str(label)]['text'] == labels[label], '%d %r' % (label, c[str(label)]['text']))
        check('short bobbin', c['1015']['text'] != '', 'no wire')
        for label in [1012, 1011, 1013, 1056, 1016, 1018, 1063, 1074, 1029, 1099]:
            check('short bobbin', c[str(label)]['text'] == '', '%d shows %r' % (label, c[str(label)]['text']))

        # A typed bobbin wider than steel and window together leaves no build space: the power and
        # the steel section show, nothing after them.
        code, state = run(exe, root, dict(razmery=1, hkar='80'))
        c = state['controls']
        check('bobbin wider than the window', state['messages'][-1]['text'] == BOBBIN_TOO_WIDE,
              state['messages'][-1]['text'])
        check('bobbin wider than the window', (c['1064']['text'], c['1098']['text']) == ('100.00', '7.20'))
        for label in [1014, 1015, 1012, 1013, 1056, 1029, 1099]:
            check('bobbin wider than the window', c[str(label)]['text'] == '', '%d shows %r' % (label, c[str(label)]['text']))

    for f in failures:
        print('FAIL', f)
    print('%d cases, %d failures' % (len(CASES) + len(REFUSALS) + 2, len(failures)))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
