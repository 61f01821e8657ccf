#!/usr/bin/env python3
"""Brisolt's --calc and --script modes through the real executable, in a suite folder holding
the fixture of reference_flyback_rings.py. Every label and tool tip of --calc is compared with
that independent working.

    python3 tests/brisolt/headless_modes_test.py build/suite/Brisolt/Brisolt
"""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402
import reference_flyback_rings as ref  # noqa: E402
from headless import one_state, texts, utf16  # noqa: E402

EXE = None

# Result labels and rewritten fields by the names of the independent working.
CONTROLS = dict(Ae=1067, An=1068, Ve=1070, AL=1103, mue=1104, Bpk=1105, coreLoss=1107, fill=1108, L=1109,
                LUnit=1110, N1=1111, wireP=1112, JP=1113, UrOut=1114, spike=1115, Ipk=1116, Rsense=1117, C=1118,
                I0=1120, I1=1121, I2=1122, D0=1123, D1=1124, D2=1125, k0=1126, k1=1127, k2=1128)
for _i in range(5):
    CONTROLS.update({'turns%d' % _i: 1130 + _i, 'wire%d' % _i: 1135 + _i, 'Uout%d' % _i: 1140 + _i,
                     'Urev%d' % _i: 1145 + _i, 'Ic%d' % _i: 1150 + _i, 'J%d' % _i: 1155 + _i})
RESULTS = {key: control for key, control in CONTROLS.items() if key not in ('Ae', 'An', 'Ve')}
# Tool tips by the names of the independent working, with the first text of each area.
HINTS = dict(inductanceHint=(1109, 'Индуктивность первичной обмотки, не более'),
             fluxHint=(1105, 'Амплитуда переменной составляющей индукции'),
             skinHint=(1112, 'Диаметр провода по скин-эффекту'),
             hintI0=(1120, 'Действующий ток'), hintI1=(1121, 'Действующий ток'), hintI2=(1122, 'Действующий ток'))
for _i in range(5):
    HINTS['hint%d' % _i] = (1155 + _i, 'Действующий ток')

CLAMP_KEYS = [('Uclamp', '100'), ('Ures', '20'), ('Ceq', '65'), ('Ls', '31'), ('TL1', '2'), ('TLs', '0,28')]


def text_of(value):
    return ('%.6g' % value) if isinstance(value, float) else str(value)


def saved_file(kw, **typed):
    """A saved-inputs file for one case of design(), naming Brisolt in its last line; `typed`
    replaces a key's text."""
    sec = list(kw.get('secondaries', ((24, 2, 0.8, 0.6), (14, 0.02, 0.8, 0.2))))
    sec += [('', '', '', '')] * (5 - len(sec))
    values = [
        ('core', kw.get('core', 'D 32.8/20.1/10.7')), ('mater', kw.get('m', ref.KOOL_MU_60)['name']),
        ('stek', text_of(kw.get('rings', 1))), ('Umin', text_of(kw.get('Umin', 200))),
        ('Unom', text_of(kw.get('Unom', 290))), ('Umax', text_of(kw.get('Umax', 350))),
        ('setevoe', '1' if kw.get('ac') else '0'), ('Fconv', text_of(kw.get('F', 100))),
        ('Umirror', text_of(kw.get('Ur', 125))), ('Utrmax', text_of(kw.get('Usw', 600))), ('j', text_of(kw.get('J', 5))),
        ('Rds', text_of(kw.get('Rds', 1.2))), ('Unas', text_of(kw.get('Usat', 1))),
        ('rds', '1' if kw.get('rds', True) else '0'), ('Iccm', text_of(kw.get('kc', 50))),
        ('Uthres', text_of(kw.get('Uth', 1)))]
    for column, key in enumerate(['U2', 'I2', 'Ud']):
        values += [('%s%d' % (key, i + 1), text_of(s[column])) for i, s in enumerate(sec)]
    values.append(('d11', text_of(kw.get('d1', 0.38))))
    values += [('d2%d' % (i + 1), text_of(s[3])) for i, s in enumerate(sec)]
    values.append(('yes_d', '1' if kw.get('use_d') else '0'))
    values += CLAMP_KEYS + [('program', 'Brisolt')]
    values = [(key, typed.get(key, text)) for key, text in values]
    return ''.join('%s\t= %s\r\n' % kv for kv in values)


class Suite(headless.SuiteFolder):
    def __init__(self):
        super().__init__(EXE, 'suite/Brisolt')
        self.write('suite/Wire.txt', headless.wire_table_text((d, round(d + 0.05, 3)) for d in ref.WIRES))
        for m in ref.MATERIALS:
            self.write('suite/Powder_Materials/%s.txt' % m['name'], headless.powder_material_text(m))
        self.write('suite/Bases_Cores/PowderCores.txt', ''.join(
            '[%s]\r\nOD = %s\r\nID = %s\r\nH = %s\r\nAe = %s\r\nle = %s\r\n\r\n' % ((name,) + ring)
            for name, ring in ref.RINGS.items()))
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'brisolt', 'ReadMe.txt'),
                  encoding='utf-8') as f:
            self.write('suite/Brisolt/ReadMe.txt', f.read())


class CalcMode(headless.SuiteForTheClass):
    suite_class = Suite

    def expect_design(self, state, kw, expected, messages):
        shown = texts(state)
        for key, control in CONTROLS.items():
            self.assertEqual(shown[control], expected.get(key, ''), '%s (%d)' % (key, control))
        for key, (control, first) in HINTS.items():
            self.assertEqual(state['hints'][str(control)], expected.get(key, first), key)
        self.assertEqual(state['hints']['1135'], expected.get('skinHint', 'Диаметр провода по скин-эффекту'))
        self.assertEqual(shown[1012], expected.get('Usat', text_of(kw.get('Usat', 1))))
        self.assertEqual([m['text'] for m in state['messages']], messages)
        self.assertTrue(all(m['caption'] == 'Внимание!' for m in state['messages']))

    def test_every_label_of_every_case_matches_the_independent_working(self):
        for name, kw in ref.CASES.items():
            if kw.get('auto'):
                continue  # "Авто" is no saved input: ScriptMode turns it on
            with self.subTest(name):
                expected, messages = ref.design(**kw)
                state = one_state(self, self.suite.calc(saved_file(kw)))
                # The start-up design of the defaults shows no message; the load calculates once.
                self.expect_design(state, kw, expected, messages)
                self.assertEqual(texts(state)[1055], kw.get('core', 'D 32.8/20.1/10.7'))
        self.assertFalse(os.path.exists(os.path.join(self.suite.program, 'Brisolt.ini')))

    def test_refused_inputs_name_the_field_and_leave_every_result_empty(self):
        positive = 'Расчеты прерваны.\nЗначение "%s" должно быть больше нуля.'
        owned = 'Расчеты прерваны.\nЗначение "%s" вторичной обмотки %d должно быть больше нуля.'
        cases = [
            (dict(U21='-12'), owned % ('U ном, В', 1)),
            (dict(U22='-12'), owned % ('U ном, В', 2)),
            (dict(U21=''), owned % ('U ном, В', 1)),
            (dict(I23='0', U23='5'), owned % ('I ном, А', 3)),
            (dict(Ud2='-1'), owned % ('Ud f, В', 2)),
            (dict(Umin='0'), positive % 'Питание (мин., ном., макс.), В'),
            (dict(Umax='-350'), positive % 'Питание (мин., ном., макс.), В'),
            (dict(Fconv=''), positive % 'Частота преобразования, кГц'),
            (dict(j='0'), positive % 'Плотность тока, А/мм2'),
            (dict(Umirror='0'), positive % 'Отраженное напряжение, не более, В'),
            (dict(Utrmax='-1'), positive % 'Макс. допуст. напряжение на ключе, В'),
            (dict(Uthres='0'), positive % 'Пороговое напряжение датчика тока, В'),
            (dict(stek='0'), 'Расчеты прерваны.\nЗначение "Число колец в пакете" должно быть от 1 до 3.'),
            (dict(stek='5'), 'Расчеты прерваны.\nЗначение "Число колец в пакете" должно быть от 1 до 3.'),
            (dict(Iccm='-5'), 'Расчеты прерваны.\nЗначение "Неразрывность тока, %" должно быть от 0 до 70.'),
            (dict(Fconv='1e308'), 'Расчеты прерваны.\nЗначение "Частота преобразования, кГц" должно быть от 0.01 '
                                  'до 10000.'),
            (dict(rds='0', Unas='400'),
             'Расчеты прерваны.\nПадение напряжения на ключе больше минимального напряжения питания.'),
        ]
        for typed, message in cases:
            with self.subTest(typed):
                state = one_state(self, self.suite.calc(saved_file({}, **typed)))
                self.assertEqual([m['text'] for m in state['messages']], [message])
                shown = texts(state)
                for key, control in RESULTS.items():
                    self.assertEqual(shown[control], '', key)
                for key, (control, first) in HINTS.items():
                    if key == 'skinHint' and 'ключе' in message:
                        continue  # the skin depth comes before the switch drop is known
                    self.assertEqual(state['hints'][str(control)], first, key)
                self.assertEqual(shown[1067], '67.80')  # the ring's data are still shown

    def test_a_material_or_core_name_that_is_only_a_prefix_loads_the_whole_entry(self):
        expected, _ = ref.design(m=ref.KOOL_MU_125, core='D 46.7/24.1/18')
        state = one_state(self, self.suite.calc(saved_file({}, mater='125u kool', core='D 46.7')))
        shown = texts(state)
        self.assertEqual(shown[1056], '125u Kool Mu Magnetics')
        self.assertEqual(shown[1055], 'D 46.7/24.1/18')
        self.assertEqual(shown[1103], expected['AL'])

    def test_unknown_material_and_core_fall_back(self):
        # The fallback material and the default core take the places of those the file
        # names, and the user is told of both before the design on them.
        expected, messages = ref.design()
        state = one_state(self, self.suite.calc(saved_file({}, mater='Nothing Like It', core='X 1/2/3')))
        material = state['controls']['1056']
        self.assertEqual((material['text'], material['items'][material['selected']]), ('60u Kool Mu Magnetics',) * 2)
        shown = texts(state)
        self.assertEqual(shown[1055], 'D 32.8/20.1/10.7')
        self.assertEqual(shown[1111], expected['N1'])
        self.assertEqual(shown[1103], expected['AL'])
        # The start-up designs the defaults, the load the same design once more.
        self.assertEqual([m['text'] for m in state['messages']], messages + [
            'Материал "Nothing Like It" не найден.\nВыбран материал "60u Kool Mu Magnetics".',
            'Сердечник "X 1/2/3" не найден в каталоге.\nВыбран сердечник "D 32.8/20.1/10.7".'] + messages)

    def test_unreadable_inputs_and_bad_options(self):
        done = self.suite.calc_of_a_missing_file('none.sav')
        self.assertEqual(done.returncode, 2)
        self.assertEqual(self.suite.run('--frobnicate').returncode, 64)


class ScriptMode(headless.SuiteForEachTest):
    suite_class = Suite

    def states(self, script):
        return headless.states(self, self.suite.script(script))

    def test_auto_reflected_voltage(self):
        for name in ('auto reflected voltage (0.9 Umin)', 'auto reflected voltage (switch limit)'):
            with self.subTest(name):
                kw = ref.CASES[name]
                self.suite.write('suite/Brisolt/Brisolt.ini', saved_file(kw))
                state = self.states('check 1007 1\ndump\nend\n')[0]
                expected, messages = ref.design(**kw)
                shown = texts(state)
                self.assertEqual(shown[1006], expected['UrField'])
                self.assertFalse(state['controls']['1006']['enabled'])
                for key, control in CONTROLS.items():
                    self.assertEqual(shown[control], expected.get(key, ''), key)
                # Off again: the field is typed into once more and keeps the last limit.
                state = self.states('check 1007 1\ncheck 1007 0\ndump\nend\n')[0]
                self.assertTrue(state['controls']['1006']['enabled'])
                self.assertEqual(texts(state)[1006], expected['UrField'])

    def test_field_rules_supply_conversion_and_switch_kind(self):
        state = self.states('type 1058 4\ntype 1014 85\nradio 1004\ndump\nradio 1003\nradio 1010\ndump\nend\n')
        ac, dc = texts(state[0]), texts(state[1])
        self.assertEqual((ac[1058], ac[1014]), ('3', '70'))
        self.assertEqual((ac[1000], ac[1001], ac[1002]), ('207', '230', '253'))
        self.assertEqual((dc[1000], dc[1001], dc[1002]), ('279', '311', '342'))  # 1.35 × 207, 230, 253
        self.assertTrue(state[1]['controls']['1012']['enabled'])
        self.assertFalse(state[1]['controls']['1011']['enabled'])

    def test_clamp_dialog_takes_the_last_results_and_its_values_are_kept(self):
        expected, _ = ref.design()
        states = self.states('menu 32774\ndump\ntype 1002 80\ntype 1023 "0,3"\nclick 2\n'
                             'click 3\ntype 1001 design\nclick 1\nclick 2\n')
        clamp = texts(states[0])
        self.assertEqual(states[0]['dialog'], 'CClamperDlg')
        self.assertEqual((clamp[1000], clamp[1005], clamp[1006]), (expected['UrOut'], expected['Ipk'], '100'))
        self.assertEqual((clamp[1020], clamp[1021]), (expected['L'], expected['LUnit']))
        self.assertEqual((clamp[1002], clamp[1009], clamp[1008], clamp[1007], clamp[1022]),
                         ('100', '20', '65', '31', '2'))
        self.assertEqual(clamp[1023], '0.28')  # read by the leakage calculation at opening
        for written in ('suite/Brisolt/design.sav', 'suite/Brisolt/Brisolt.ini'):
            text = self.suite.read(written).decode('utf-16-le')
            self.assertIn('\r\nUclamp\t= 80\r\nUres\t= 20\r\nCeq\t= 65\r\nLs\t= 31\r\nTL1\t= 2\r\nTLs\t= 0,3\r\n',
                          text, written)

    def test_a_drain_capacitance_that_absorbs_the_leakage_energy_needs_no_clamp_capacitor(self):
        # Ls = 1 µH and Ceq = 20000 pF: Ct = 1 × Ipk² / 100² µF is far below 20 nF.
        state = self.states('menu 32774\ntype 1007 1\ntype 1008 20000\nclick 1\ndump\nend\n')[0]
        shown = texts(state)
        self.assertEqual(shown[1011], '0.000')
        self.assertEqual(shown[1004], '0.000')
        self.assertIn('не нужен', state['hints']['1011'])

    def test_save_and_load(self):
        states = self.states('type 1021 "-14"\ntype 1021 "14"\ntype 1026 "0,05"\nselect 1055 "D 46.7/24.1/18"\n'
                             'click 3\ndump\nclick 1\nend\n')
        chooser = states[0]
        self.assertEqual(chooser['dialog'], 'CSaveFile')
        self.assertEqual(chooser['controls']['1001']['text'],
                         'D 46.7x24.1x18, 60u Kool Mu Magnetics, 100кГц, 200В, (125В), 24Вx2А, 14Вx0.05А.sav')
        saved = self.suite.read('suite/Brisolt/' + chooser['controls']['1001']['text']).decode('utf-16-le')
        design = dict(core='D 46.7/24.1/18', secondaries=((24, 2, 0.8, 0.6), (14, 0.05, 0.8, 0.2)))
        # The switch drop the calculation wrote goes with the inputs.
        self.assertEqual(saved, '\ufeff' + saved_file(design, Unas=ref.design(**design)[0]['Usat']))
        # A fresh start shows the default core; loading the file brings back the big ring.
        states = self.states('click 4\ndump\nselect 1000 "%s"\nclick 1\ndump\nend\n'
                             % chooser['controls']['1001']['text'])
        self.assertEqual(states[0]['dialog'], 'COpenFile')
        expected, _ = ref.design(core='D 46.7/24.1/18', secondaries=((24, 2, 0.8, 0.6), (14, 0.05, 0.8, 0.2)))
        shown = texts(states[1])
        for key, control in CONTROLS.items():
            self.assertEqual(shown[control], expected.get(key, ''), key)

    def test_adding_a_ring(self):
        states = self.states('check 1072 1\ntype 1055 "HF 40/24/15"\ntype 1060 40\ntype 1061 24\ntype 1062 15\n'
                             'type 1067 107\ntype 1069 98\nclick 1\ndump\nclick 6\ndump\nend\n')
        adding, added = states
        self.assertEqual(texts(adding)[1067], '107')  # a calculation keeps what is typed for the new ring
        self.assertEqual(added['controls']['1055']['text'], 'HF 40/24/15')
        self.assertFalse(added['controls']['1060']['enabled'])
        self.assertEqual(texts(added)[1067], '107.00')
        self.assertEqual(self.suite.read('suite/Bases_Cores/UserPowderCores.txt').decode('utf-16-le'),
                         '[HF 40/24/15]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n')

    def test_a_first_start_writes_the_defaults_and_a_settings_file_without_material_starts_with_60u(self):
        self.assertEqual(self.states('end\n'), [])
        # The new dialog's texts, decimal commas and all.
        defaults = saved_file({}, I22='0,02', Ud1='0,8', Ud2='0,8', d11='0,38', d21='0,6', d22='0,2')
        self.assertEqual(self.suite.read('suite/Brisolt/Brisolt.ini'), utf16(defaults))
        self.suite.write('suite/Brisolt/Brisolt.ini',
                         ''.join(l + '\r\n' for l in saved_file({}, core='X 1/2/3').split('\r\n')
                                 if l and not l.startswith('mater')))
        state = self.states('dump\nend\n')[0]
        self.assertEqual(texts(state)[1056], '60u Kool Mu Magnetics')
        # The remembered core is not there: the default core, and the user is told.
        self.assertEqual(texts(state)[1055], 'D 32.8/20.1/10.7')
        self.assertEqual(state['messages'][0]['text'],
                         'Сердечник "X 1/2/3" не найден в каталоге.\nВыбран сердечник "D 32.8/20.1/10.7".')
        self.assertEqual(texts(state)[1111], ref.design()[0]['N1'])

    def test_help_and_about(self):
        states = self.states('menu 57664\ndump\nclick 1\nmenu 57670\ndump\nclick 1\nend\n')
        self.assertEqual(states[0]['dialog'], 'CAboutDlg')
        self.assertIn('Brisolt - Программа расчета трансформатора обратноходового преобразователя на кольцах',
                      texts(states[0])[1000])
        self.assertEqual(states[1]['dialog'], 'CHelpDlg')
        self.assertIn('Расчеты RCD клампера', json.dumps(states[1], ensure_ascii=False))
        self.assertEqual(states[1]['messages'], [])


if __name__ == '__main__':
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
