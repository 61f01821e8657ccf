#!/usr/bin/env python3
"""Quendra's --calc and --script modes through the real executable, in a suite folder
holding the test fixture. Every label of --calc is compared with the independent working
of reference_zcs.py; the scripts drive the window's events, the clamp calculator, the
example circuit, the core group and the ".sav-inv" files.

    python3 tests/quendra/headless_modes_test.py build/suite/Quendra/Quendra
"""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402
import reference_zcs as ref  # noqa: E402
from headless import one_state, states, texts  # noqa: E402

EXE = None

# The power law of reference_zcs.loss tabulated at 25…400 kHz and 50…300 mT.
def material_text(mat):
    bs, fs = [50, 100, 200, 300], [25, 50, 100, 200, 400]
    lines = ['mu\t= %d' % mat['mu'], 'Bmax\t= %s' % mat['Bmax'], 'Bmmax\t= %s' % mat['Bmmax'], '', '[Flux density]']
    lines += ['B%d\t= %d' % (j + 1, b) for j, b in enumerate(bs)] + ['', '[Frequencies]']
    lines += ['F%d\t= %d' % (i + 1, f) for i, f in enumerate(fs)]
    for f in fs:
        lines += ['', '[F_%d]' % f] + ['B_%d\t= %r' % (b, ref.loss(f, b / 1000)) for b in bs]
    return '\r\n'.join(lines) + '\r\n'


def core_text(name, c):
    text = '[%s]\r\nAe = %s\r\nAn = %s\r\nle = %s\r\nmu = %s\r\n' % (name, c['Ae'], c['An'], c['le'], c['mu'])
    if c['k1']:
        text += 'k1 = %s\r\nk2 = %s\r\n' % (c['k1'], c['k2'])
    return text + '\r\n'


# The cores of the working, the shapes "Другая" lists, a ring it does not, and a core without
# a window area.
CATALOGUE = ''.join(core_text(n, c) for n, c in ref.CORES.items()) + (
    '[EQ 20/6]\r\nAe = 59\r\nAn = 20\r\nle = 25\r\nmu = 2000\r\n\r\n'
    '[EP 13]\r\nAe = 19.5\r\nAn = 14\r\nle = 24\r\nmu = 2000\r\n\r\n'
    '[RM 8]\r\nAe = 52\r\nAn = 30\r\nle = 38\r\nmu = 2000\r\n\r\n'
    '[PQ 20/16]\r\nAe = 62\r\nAn = 40\r\nle = 37\r\nmu = 2000\r\n\r\n'
    '[P 18/11]\r\nAe = 43\r\nAn = 20\r\nle = 26\r\nmu = 2000\r\n\r\n'
    '[R 16/10/7]\r\nAe = 20\r\nAn = 78\r\nle = 39\r\nmu = 2000\r\n\r\n'
    '[E 99/1/1]\r\nAe = 30\r\nAn = 0\r\nle = 40\r\nmu = 2000\r\n\r\n')

# Result labels by the names of the working.
CONTROLS = dict(AL=1100, mue=1101, Bpk=1102, Blim=1103, loss=1104, fill=1105, Ur=1106, spike=1107, Ipk=1108,
                Rsense=1109, L=1110, LUnit=1111, Jp=1112, I_min=1120, I_nom=1121, I_max=1122, f_min=1123,
                f_nom=1124, f_max=1125, D_min=1126, D_nom=1127, D_max=1128, Uout1=1130, Uout2=1131, Uout3=1132,
                Urev1=1133, Urev2=1134, Urev3=1135, Ic1=1136, Ic2=1137, Ic3=1138, J1=1139, J2=1140, J3=1141)
HINTS = dict(flux_hint=1102, hint_min=1120, hint_nom=1121, hint_max=1122, hint1=1139, hint2=1140, hint3=1141)

KEYS = ['core', 'mater', 'zazor', 'yes_al', 'Umin', 'Unom', 'Umax', 'setevoe', 'Fconv', 'Utrmax', 'Rds', 'Unas',
        'rds', 'Uthres', 'U21', 'U22', 'U23', 'I21', 'I22', 'I23', 'Ud1', 'Ud2', 'Ud3', 'd11', 'd21', 'd22', 'd23',
        'w1', 'w21', 'w22', 'w23', 'n1', 'n21', 'n22', 'n23', 'Uclamp', 'Ures', 'Ceq', 'Ls', 'TL1', 'TLs']


def number_text(x):
    """A number as a user types it: a decimal comma, no needless digits."""
    return ('%r' % x).rstrip('0').rstrip('.').replace('.', ',') if isinstance(x, float) else str(x)


def saved_file(kw, **texts):
    """A saved-inputs file of the inputs of design(); `texts` replace single keys' texts."""
    sec = kw.get('sec', ref.SECONDARIES)
    v = dict(core=kw.get('core', 'E 20/10/6'), mater=kw.get('mat', ref.N87)['name'], zazor=kw.get('g', 0.25),
             yes_al=int(kw.get('al_mode', False)), Umin=kw.get('Umin', 130), Unom=kw.get('Unom', 300),
             Umax=kw.get('Umax', 350), setevoe=int(kw.get('ac', False)), Fconv=kw.get('F', 100),
             Utrmax=kw.get('Usw', 600), Rds=kw.get('Rds', 3.0), Unas=kw.get('Usat', 1.0),
             rds=int(kw.get('rds', True)), Uthres=kw.get('Uth', 0.7), d11=kw.get('d1', 0.25), w1=kw.get('N1', 85),
             n1=kw.get('s1', 1), Uclamp='90', Ures='20', Ceq='60', Ls='25', TL1='1.7', TLs='0,24')
    for i in range(3):
        for key, k in (('U2', 0), ('I2', 1), ('Ud', 2), ('w2', 3), ('d2', 4), ('n2', 5)):
            v['%s%d' % (key, i + 1)] = sec[i][k]
    v.update(texts)
    return ''.join('%s\t= %s\r\n' % (key, number_text(v[key])) for key in KEYS)


class Suite(headless.SuiteFolder):
    def __init__(self):
        super().__init__(EXE, 'suite/Quendra')
        self.write('suite/Wire.txt', headless.wire_table_text(ref.WIRES))
        for mat in (ref.N87, ref.PC40):
            self.write('suite/Ferrites_Materials/%s.txt' % mat['name'], material_text(mat))
        self.write('suite/Bases_Cores/FerritesCores.txt', CATALOGUE)

    def read(self, relative):
        data = super().read(relative)
        return data[2:].decode('utf-16-le') if data.startswith(b'\xff\xfe') else data.decode('utf-16-le')

    def calc(self, saved):
        return super().calc(saved, 'in.sav-inv')


TWO = ((12, 1.5, 0.7, 8, 0.63, 2), (5, 0.5, 0.5, 4, 0.4, 1), (0, 0, 0, 0, 0, 0))
ONE = ((12, 1, 0.7, 8, 0.5, 1), (0, 1, 0.8, 0, 0, 0), (0, 0, 0, 0, 0, 0))
# Every branch: gap by the core's power law and by the fringing model, no gap, AL; each
# shape; DC and AC; the switch drop from Rds(on) and from Uнас.; one to three secondaries
# (one with a current but no voltage, so not in use); parallel wires; the two warnings and
# the standard diameters.
CASES = {
    'defaults': dict(),
    'fringing gap': dict(core='E 25/13/7', g=0.5),
    'no gap': dict(core='E 25/13/7', g=0),
    'AL mode': dict(al_mode=True, g=150, N1=60),
    'mains supply': dict(ac=True, Umin=207, Unom=230, Umax=253),
    'saturation voltage': dict(rds=False, Usat=1.5, Umin=100, Unom=150, Umax=200, Usw=400),
    'one secondary': dict(core='EI 30/10', g=0.4, N1=70, sec=ONE, d1=0.3),
    'two secondaries with parallel wires': dict(core='ER 28/14/11', g=0.6, N1=48, s1=3, d1=0.4, sec=TWO),
    'ETD and thick wires': dict(core='ETD 29/16/10', g=1.0, N1=40, d1=0.9, s1=2, F=50,
                                sec=((24, 3, 0.8, 9, 1.25, 3), (12, 1, 0.6, 5, 0.8, 1), (5, 0.2, 0.4, 2, 0.5, 1))),
    'other shape': dict(core='EFD 20/10/7', g=0.3, N1=60, d1=0.2, F=200,
                        sec=((5, 1, 0.5, 3, 0.5, 2), (0, 0, 0, 0, 0, 0), (0, 0, 0, 0, 0, 0))),
    'prefix of a material name': dict(mat=ref.PC40, g=0.35),
}


class CalcMode(headless.SuiteForTheClass):
    suite_class = Suite

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.startup = ref.design()[1]  # the start-up calculates the defaults

    def check_case(self, kw, saved, told=()):
        """`told`: what the load tells of a missing core or material before the calculation."""
        expected, messages = ref.design(**kw)
        state = one_state(self, self.suite.calc(saved))
        shown = texts(state)
        for key, control in CONTROLS.items():
            self.assertEqual(shown[control], expected.get(key, ''), '%s (%d)' % (key, control))
        for key, control in HINTS.items():
            self.assertEqual(state['hints'][str(control)], expected[key], key)
        self.assertEqual(shown[1013], expected['d1'])
        for i in range(3):
            if expected['d2%d' % (i + 1)] is not None:
                self.assertEqual(shown[1032 + i], expected['d2%d' % (i + 1)])
        self.assertEqual([m['text'] for m in state['messages']], self.startup + list(told) + messages)
        self.assertTrue(all(m['caption'] == 'Внимание!' for m in state['messages']))
        return state, expected, messages

    def test_every_label_of_every_case_matches_the_independent_working(self):
        seen = set()
        for name, kw in CASES.items():
            with self.subTest(name):
                typed = {'mater': 'PC4'} if kw.get('mat') is ref.PC40 else {}
                state, expected, messages = self.check_case(kw, saved_file(kw, **typed))
                shown = texts(state)
                self.assertEqual(shown[1055], kw.get('core', 'E 20/10/6'))
                self.assertEqual(shown[1056], kw.get('mat', ref.N87)['name'])
                seen.update(m[:20] for m in messages)
        # Between them the cases show both warnings and replace a diameter.
        self.assertEqual(seen, {ref.FLUX[:20], ref.FILL[:20], 'Указанный желаемый д'})
        self.assertFalse(os.path.exists(os.path.join(self.suite.program, 'Quendra.ini')))

    def test_a_material_no_entry_begins_with_falls_back_to_n87(self):
        state, _, _ = self.check_case(dict(), saved_file(dict(), mater='Ferrite X'),
                                      ['Материал "Ferrite X" не найден.\nВыбран материал "N87 Epcos".'])
        self.assertEqual(texts(state)[1056], 'N87 Epcos')

    def test_refused_inputs_name_their_field_and_compute_nothing(self):
        secondary2 = 'Расчеты прерваны.\nЗначение "%s" вторичной обмотки 2 должно быть от 1 до 1000000000.'
        for key, text, message in [
                ('Fconv', '0', 'Расчеты прерваны.\nЗначение "Частота преобразования, кГц" должно быть больше нуля.'),
                ('Umax', '', 'Расчеты прерваны.\nЗначение "Питание (мин., ном., макс.), В" должно быть больше нуля.'),
                ('w1', '0', 'Расчеты прерваны.\nЗначение "Число витков" первичной обмотки должно быть от 1 до '
                            '1000000000.'),
                ('n1', '0', 'Расчеты прерваны.\nЗначение "Число проводов" первичной обмотки должно быть от 1 до '
                            '1000000000.'),
                ('w22', '0', secondary2 % 'Число витков'),
                ('n22', '0,5', secondary2 % 'Число проводов'),
                ('I23', '0', 'Расчеты прерваны.\nУ вторичной обмотки 3 задано напряжение, но не задан ток.'),
                ('U21', '0', 'Расчеты прерваны.\nЗадайте напряжение и ток первой вторичной обмотки.'),
                ('core', 'E 99/1/1', 'Расчеты прерваны.\nЗначение "Площадь окна, An" должно быть от 0.01 до '
                                     '1000000.'),
                ('zazor', '-1', 'Расчеты прерваны.\nЗначение "Величина немагнитного зазора, мм" должно быть от '
                                '0.0001 до 100.')]:
            with self.subTest(key):
                state = one_state(self, self.suite.calc(saved_file(dict(), **{key: text})))
                shown = texts(state)
                self.assertEqual([m['text'] for m in state['messages']], self.startup + [message])
                for name, control in CONTROLS.items():
                    self.assertEqual(shown[control], '', name)
                self.assertEqual(state['hints']['1102'], 'Амплитуда переменной составляющей индукции')

    def test_a_stopped_run_shows_what_it_computed_and_nothing_else(self):
        # A channel resistance that takes the whole supply at the first operating point.
        kw = dict(Rds=1000.0, Umin=20, Unom=30, Umax=40)
        expected, messages = ref.design(**kw)
        self.assertEqual(messages, [ref.SWITCH_DROP])
        state = one_state(self, self.suite.calc(saved_file(kw)))
        shown = texts(state)
        self.assertEqual([m['text'] for m in state['messages']], self.startup + messages)
        for name in ('Ur', 'spike', 'AL', 'mue', 'L', 'LUnit'):
            self.assertNotEqual(expected[name], '')
        for name, control in CONTROLS.items():
            self.assertEqual(shown[control], expected.get(name, ''), name)

    def test_unreadable_inputs_and_a_missing_wire_table(self):
        done = self.suite.calc_of_a_missing_file('none.sav-inv')
        self.assertEqual(done.returncode, 2)
        done = self.suite.calc_without_data('x.sav-inv')
        self.assertEqual(done.returncode, 2)
        self.assertIn('Wire.txt', done.stderr)


class ScriptMode(headless.SuiteForEachTest):
    suite_class = Suite

    def test_the_clamp_calculator_gets_the_last_results_and_its_values_are_kept(self):
        defaults, _ = ref.design()
        done = self.suite.script('menu 8\ndump\ntype 1007 33\ntype 1009 "15"\nclick 2\n'
                                 'click 3\ntype 1001 kept\nclick 1\nclick 2\n')
        clamp, main = states(self, done)
        self.assertEqual(clamp['dialog'], 'CClamperDlg')
        shown = texts(clamp)
        self.assertEqual(shown[1000], defaults['Ur'])
        self.assertEqual(shown[1005], defaults['Ipk'])
        self.assertEqual(shown[1006], '100')
        self.assertEqual(shown[1020], defaults['L'])
        self.assertEqual(shown[1021], defaults['LUnit'])
        self.assertEqual([shown[i] for i in (1002, 1007, 1008, 1009, 1022, 1023)], ['90', '25', '60', '20', '1.7',
                                                                                   '0.24'])
        self.assertEqual(main['dialog'], 'CQuendraDlg')
        for relative in ('suite/Quendra/kept.sav-inv', 'suite/Quendra/Quendra.ini'):
            text = self.suite.read(relative)
            self.assertIn('Ls\t= 33\r\n', text, relative)
            self.assertIn('Ures\t= 15\r\n', text, relative)
            self.assertIn('w22\t= 18\r\n', text, relative)

    def test_the_example_circuit(self):
        example, main = states(self, self.suite.script('menu 9\ndump\nclick 1\ndump\nend\n'))
        self.assertEqual(example['dialog'], 'CExample')
        self.assertEqual(example['caption'], 'Пример схемы')
        self.assertEqual(example['controls']['1']['text'], 'ОК')
        self.assertEqual(main['dialog'], 'CQuendraDlg')

    def test_shape_radios_list_their_cores(self):
        dumps = states(self, self.suite.script('radio 1051\ndump\nradio 1052\ndump\nradio 1054\ndump\n'
                                               'radio 1053\ndump\nend\n'))
        items = [d['controls']['1055']['items'] for d in dumps]
        self.assertEqual(items[0], ['EI 30/10'])
        self.assertEqual(items[1], ['ER 28/14/11'])
        self.assertEqual(items[2], ['EFD 20/10/7', 'EQ 20/6', 'EP 13', 'RM 8', 'PQ 20/16', 'P 18/11'])
        self.assertEqual(items[3], ['ETD 29/16/10'])
        # Each shape calculates its first core: ER's with the defaults.
        expected, _ = ref.design(core='ER 28/14/11')
        self.assertEqual(texts(dumps[1])[1102], expected['Bpk'])
        self.assertEqual(texts(dumps[1])[1067], '81')

    def test_adding_cores_by_dimensions_and_by_data(self):
        done = self.suite.script(
            'check 1072 1\ndump\ntype 1055 "30/15/7"\ntype 1071 2000\n'
            'type 1060 30\ntype 1061 20\ntype 1062 7\ntype 1063 7\ntype 1064 15\ntype 1065 10\nclick 6\ndump\n'
            'radio 1054\ncheck 1073 1\ntype 1055 "PM 50/39"\ntype 1067 370\ntype 1068 200\ntype 1069 69\n'
            'type 1071 2500\nclick 6\ndump\nend\n')
        adding, added, other = states(self, done)
        self.assertTrue(adding['controls']['1060']['enabled'])
        self.assertFalse(adding['controls']['1066']['enabled'])  # I only for EI
        self.assertIn('E 30/15/7', added['controls']['1055']['items'])
        self.assertEqual(added['controls']['1055']['text'], 'E 30/15/7')
        self.assertFalse(added['controls']['1060']['enabled'])
        self.assertEqual(other['controls']['1055']['text'], 'PM 50/39')
        self.assertEqual(other['controls']['1067']['text'], '370')
        self.assertEqual(texts(other)[1101], ref.fmt(69 * int(texts(other)[1100]) / (370 * ref.MU0), 1))
        user = self.suite.read('suite/Bases_Cores/' + [f for f in os.listdir(os.path.join(self.suite.root, 'suite',
                                                                                             'Bases_Cores'))
                                                       if f != 'FerritesCores.txt'][0])
        self.assertIn('[E 30/15/7]', user)
        self.assertIn('[PM 50/39]', user)

    def test_save_proposes_the_name_and_load_restores_every_input(self):
        done = self.suite.script('click 3\ndump\ntype 1001 "design"\nclick 1\n'
                                 'type 1006 "550"\ntype 1011 "1,1"\ntype 1012 "90"\ntype 1037 "4"\nradio 1004\n'
                                 'click 4\nselect 1000 "design.sav-inv"\nclick 1\ndump\nend\n')
        chooser, main = states(self, done)
        self.assertEqual(chooser['dialog'], 'CSaveFileDlg')
        self.assertEqual(chooser['controls']['1001']['text'],
                         'E 20x10x6, N87 Epcos, 0.25мм, 100кГц, 130В, (119.0В), 5Вx2А, 24Вx0.1А, 5Вx0.01А.sav-inv')
        shown = texts(main)
        self.assertEqual([shown[i] for i in (1000, 1006, 1011, 1012, 1037)], ['130', '600', '0.7', '85', '1'])
        self.assertEqual(main['controls']['1003']['checked'], 1)
        expected, _ = ref.design()
        self.assertEqual(shown[1123], expected['f_min'])
        saved = self.suite.read('suite/Quendra/design.sav-inv')
        self.assertTrue(saved.startswith('core\t= E 20/10/6\r\nmater\t= N87 Epcos\r\nzazor\t= 0.25\r\n'))

    def test_gap_mode_supply_and_switch_radios(self):
        dumps = states(self, self.suite.script(
            'radio 1041\ndump\nradio 1040\ndump\nradio 1004\ndump\nradio 1003\ndump\nradio 1007\ndump\nend\n'))
        al, gap, ac, dc, sat = dumps
        defaults, _ = ref.design()
        self.assertEqual(texts(al)[1042], defaults['AL'])
        self.assertEqual(texts(al)[1100], defaults['AL'])
        # Back to the gap by the core's power law AL = 160·g^-0.7, from the AL of the gap run.
        c = ref.CORES['E 20/10/6']
        AL = c['k1'] * 0.25 ** c['k2']
        self.assertEqual(texts(gap)[1042], ref.fmt((int(AL) / c['k1']) ** (1 / c['k2']) + 0.005, 2))
        self.assertEqual([texts(ac)[i] for i in (1000, 1001, 1002)], ['207', '230', '253'])
        self.assertEqual(texts(ac)[1123], texts(gap)[1123])  # no calculation on the supply radios
        self.assertEqual([texts(dc)[i] for i in (1000, 1001, 1002)], ['279', '311', '342'])
        self.assertTrue(sat['controls']['1010']['enabled'])
        self.assertFalse(sat['controls']['1009']['enabled'])

    def test_a_calculation_writes_no_settings(self):
        states(self, self.suite.script('end\n'))  # a first start writes the defaults at once
        before = self.suite.read('suite/Quendra/Quendra.ini')
        states(self, self.suite.script('type 1012 "90"\nclick 1\nend\n'))
        self.assertEqual(self.suite.read('suite/Quendra/Quendra.ini'), before)
        states(self, self.suite.script('type 1012 "90"\nclick 2\n'))
        self.assertIn('w1\t= 90\r\n', self.suite.read('suite/Quendra/Quendra.ini'))


if __name__ == '__main__':
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
