#!/usr/bin/env python3
# Ostrina's window through `--script` of the real executable: the shape change with its
# labels, hints and flux density, the bobbin sizes following typed dimensions, the check box
# that typing a bobbin size turns on, the comment file written (UTF-16LE, no byte-order
# mark) and read back, its name kept inside the program folder, save and load.
#
#   headless_modes_test.py PATH/TO/Ostrina
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import reference_transformer as ref  # noqa: E402
from headless import utf16  # noqa: E402

failures = []


def check(name, cond, detail=''):
    if not cond:
        failures.append('%s: %s' % (name, detail))


def script(exe, folder, lines):
    path = os.path.join(folder, 'actions.txt')
    with open(path, 'w', encoding='utf-8') as fh:
        fh.write('\n'.join(lines) + '\n')
    r = subprocess.run([exe, '--script', path, '--program-folder', folder], capture_output=True, timeout=60)
    states = [json.loads(line) for line in r.stdout.decode('utf-8').splitlines() if line.strip()]
    return r.returncode, states, r.stderr.decode('utf-8')


def text(state, cid):
    return state['controls'][str(cid)]['text']


def main():
    exe = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        folder = os.path.join(root, 'Ostrina')
        os.makedirs(folder)
        with open(os.path.join(root, 'Wire.txt'), 'wb') as fh:
            fh.write(utf16(''.join('d%d\t= %r\r\ndiz%d\t= %r\r\nm%d\t= %r\r\n' % (n + 1, d, n + 1, z, n + 1, m)
                                   for n, (d, z, m) in enumerate(ref.WIRES))))

        # Shape changes: labels, hints, the hidden window height, the bobbin length, flux density.
        code, s, err = script(exe, folder, ['type 1006 "1,7"', 'radio 1009', 'dump', 'radio 1007', 'dump',
                                            'radio 1000', 'dump', 'end'])
        check('shapes', code == 0, err)
        sh, shl, ring = s
        check('Ш flux', text(sh, 1006) == '1.2', text(sh, 1006))
        check('ШЛ flux', text(shl, 1006) == '1.5', text(shl, 1006))
        check('ring labels', [text(ring, i) for i in (1020, 1021, 1022, 1055, 1057, 1097)] ==
              ['D, мм', 'd, мм', 'H, мм', '', '(D-d)/2+', 'H+'], str([text(ring, i) for i in (1020, 1021, 1022, 1055)]))
        check('ring hides Hok', not ring['controls']['1004']['visible'] and not ring['controls']['1065']['enabled'])
        check('ring hints', [ring['hints'][str(i)] for i in (1001, 1003, 1002)] ==
              ['Внешний диаметр кольца', 'Внутренний диаметр кольца', 'Высота кольца'])
        check('bobbin labels', [text(sh, i) for i in (1020, 1021, 1022, 1055, 1057, 1097)] ==
              ['Ls, мм', 'Hs, мм', 'Lok, мм', 'Hok, мм', 'Ls+', 'Hs+'])
        check('bobbin hints', [sh['hints'][str(i)] for i in (1001, 1003, 1002)] ==
              ['Ширина стали', 'Высота стали', 'Ширина окна'])
        check('shape change keeps results', text(ring, 1014) == text(sh, 1014) != '')
        # The ring's follow-up on the change: (D - d)/2 + 1 = (25 - 32)/2 + 1 and H + 1 = 26.
        check('ring follow-up', (text(ring, 1067), text(ring, 1066)) == ('-2.5', '26.0'),
              str((text(ring, 1067), text(ring, 1066))))

        # Typing: D = 40, d = 20 shows 11.0; a calculation with the check box off shows 12.0.
        code, s, err = script(exe, folder, ['radio 1000', 'type 1001 "40"', 'type 1003 "20"', 'type 1002 "15"',
                                            'dump', 'click 1', 'dump', 'radio 1007', 'type 1001 "30,5"', 'type 1004 "50"',
                                            'dump', 'type 1066 "3"', 'dump', 'end'])
        typed, calculated, shl, boxed = s
        check('ring typing', (text(typed, 1067), text(typed, 1066)) == ('11.0', '16.0'),
              str((text(typed, 1067), text(typed, 1066))))
        check('ring calculation', (text(calculated, 1067), text(calculated, 1066), text(calculated, 1065)) ==
              ('12.0', '17.0', ''), str((text(calculated, 1067), text(calculated, 1066))))
        check('comma becomes point', text(shl, 1001) == '30.5' and text(shl, 1067) == '32.5' and text(shl, 1065) == '48.0',
              str((text(shl, 1001), text(shl, 1067), text(shl, 1065))))
        check('typing a bobbin size checks the box', typed['controls']['1073']['checked'] == 0 and
              boxed['controls']['1073']['checked'] == 1)

        # Save: the proposed name, the file, and loading it back.
        code, s, err = script(exe, folder, ["type 1024 \"6\"", "type 1026 \"1\"", "click 4", 'dump', 'click 1', 'end'])
        chooser = s[0]
        name = 'ШЛ 25x32x25x40, 1,5Т, 3,5А-мм2, 20Вх5А, 6Вх1А.sav'
        check('save name', text(chooser, 1001) == name, text(chooser, 1001))
        check('saved', os.path.exists(os.path.join(folder, name)))
        code, s, err = script(exe, folder, ['radio 1000', 'type 1024 ""', 'type 1026 ""', 'click 3',
                                            'select 1000 "%s"' % name, 'click 1', 'dump', 'end'])
        loaded = s[-1]
        check('load', text(loaded, 1024) == "6" and text(loaded, 1030) != '' and
              loaded['controls']['1007']['checked'] == 1 and loaded['controls']['1004']['visible'],
              str((text(loaded, 1024), text(loaded, 1030))))

        # The comment file: proposed name, UTF-16LE without a BOM, the core block and the
        # winding data inserted after each section's title.
        code, s, err = script(exe, folder, ['type 1023 "10"', 'check 1068 1', 'click 5', 'dump', 'click 1', 'dump', 'end'])
        chooser, main_state = s
        cname = 'ШЛ 25x32x25x40, 1,5Т, 3,5А-мм2, 10Вх5А.txt'
        check('comment name', text(chooser, 1001) == cname, text(chooser, 1001))
        raw = open(os.path.join(folder, cname), 'rb').read()
        check('no BOM', not raw.startswith(b'\xff\xfe'))
        body = raw.decode('utf-16-le')
        c = main_state['controls']
        head = ('Сердечник: броневой ШЛ\r\nСталь 25x32\r\nОкно 25x40\r\nАмплитуда индукции 1.5 Т\r\n'
                'Плотность тока 3.5 А/мм2\r\n\r\n')
        primary = ('Номинальное напряжение 220 В\r\nМаксимальное напряжение 253 В\r\nЧисло витков %s\r\n'
                   'Диаметр провода %s мм\r\nЧисло жил 1\r\n\r\n' % (c['1014']['text'], c['1015']['text']))
        secondary = ('Номинальное напряжение 10 В\r\nНоминальный ток 5 А\r\nЧисло витков %s\r\nДиаметр провода %s мм\r\n'
                     'Число жил %s\r\nДве секции со средней точкой\r\n\r\n'
                     % (c['1029']['text'], c['1032']['text'], c['1032']['text'].partition('x')[2] or '1'))
        comment = c['1099']['text']
        first = comment.index('\n', comment.index('Первичная обмотка')) + 1
        comment = comment[:first] + primary + comment[first:]
        second = comment.index('\n', comment.index('1-я вторичная обмотка')) + 1
        comment = comment[:second] + secondary + comment[second:]
        check('comment file', body == head + comment, repr(body))
        check('comment field unchanged', 'Номинальное напряжение' not in c['1099']['text'])

        # A stopped calculation writes only the core lines; a typed name cannot leave the folder.
        code, s, err = script(exe, folder, ['type 1025 "80"', 'click 5', 'type 1001 "../up/x"', 'click 1', 'end'])
        written = os.path.join(folder, '.._up_x.txt')
        check('name kept in the folder', os.path.exists(written) and not os.path.exists(os.path.join(root, 'up')),
              str(os.listdir(folder)))
        if os.path.exists(written):
            body = open(written, 'rb').read().decode('utf-16-le')
            check('stopped comment file', body == head, repr(body))

        # The ring's core block; the hole left after each winding in its comment.
        code, s, err = script(exe, folder, ['radio 1000', 'type 1001 "100"', 'type 1003 "60"', 'type 1002 "40"',
                                            'click 5', 'type 1001 "ring"', 'click 1', 'dump', 'end'])
        ring_state = s[-1]
        raw = open(os.path.join(folder, 'ring.txt'), 'rb').read().decode('utf-16-le')
        check('ring comment file', raw.startswith('Сердечник: кольцо\r\nВнешний диаметр 100 мм\r\nВнутренний диаметр '
                                                  '60 мм\r\nВысота кольца 40 мм\r\nАмплитуда индукции 1.5 Т\r\n')
              and 'Число витков %s\r\n' % text(ring_state, 1014) in raw
              and 'Внутренний диаметр после намотки первичной обмотки' in raw, repr(raw[:200]))

        # Help ("Помощь " with its trailing space, a Latin "OK") and About.
        with open(os.path.join(folder, 'ReadMe.txt'), 'wb') as fh:
            fh.write(utf16('Справка'))
        code, s, err = script(exe, folder, ['menu 57670', 'dump', 'click 1', 'menu 57664', 'dump', 'end'])
        helpbox, about = s
        check('help', helpbox['caption'] == 'Помощь ' and text(helpbox, 1) == 'OK' and text(helpbox, 1000) == 'Справка',
              str((helpbox['caption'], text(helpbox, 1))))
        about_texts = [v.get('text') for v in about['controls'].values()]
        check('about', all(t in json.dumps(about, ensure_ascii=False) for t in
                           ('Ostrina - Программа расчета сетевого силового трансформатора', 'Версия 4.1', '22.07.2015')),
              str(about_texts))

    for f in failures:
        print('FAIL', f)
    print('%d failures' % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
