#!/usr/bin/env python3
"""Fenwyra's --calc and --script modes through the real executable, in a suite folder
holding the test fixture of reference_pfc_ferrite.py. Every result label of --calc is
compared with that independent working.

    python3 tests/fenwyra/headless_modes_test.py build/suite/Fenwyra/Fenwyra
"""

import json
import os
import shutil
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402
import reference_pfc_ferrite as ref  # noqa: E402
from headless import texts, utf16  # noqa: E402

EXE = None

# Result labels by the names of the independent working.
CONTROLS = dict(required=1055, Bpk=1058, Blim=1057, coreLoss=1059, fill=1068, Lreq=1060, LreqUnit=1061, L=1062,
                LUnit=1063, N=1064, wire=1065, strands=1066, Jmax=1067, Cin=1069, CinUnit=1080, Cout=1079, I1=1070,
                I2=1071, Ip1=1072, Ip2=1073, dI1=1074, dI2=1075, D1=1076, D2=1077, capacitorRms=1078, report=1051)
MAINS_SIDE = ('I1', 'I2', 'D1', 'D2', 'Lreq', 'LreqUnit', 'Cin', 'CinUnit', 'Cout')
FIRST_PASS_BEFORE_LOSS = MAINS_SIDE + ('N', 'L', 'LUnit', 'dI1', 'dI2', 'Ip1', 'Ip2', 'Blim')
FLUX_HINT = 'Амплитуда переменной составляющей индукции'
KEYS = ['core', 'mater', 'zazor', 'yes_al', 'Fconv', 'Irip', 'j', 'Umin', 'Umax', 'U2min', 'U2nom', 'U2max', 'P2',
        'd11', 'yes_d']
DEFAULTS = dict(core='E 36/18/11', mater='N87 Epcos', zazor='1', yes_al='0', Fconv='100', Irip='40', j='5', Umin='85',
                Umax='265', U2min='320', U2nom='400', U2max='420', P2='100', d11='0,63', yes_d='0')
STOP = 'Расчеты прерваны.\n'


def saved_file(**values):
    """A saved-inputs file of Fenwyra's (its last line names the program)."""
    keys = dict(DEFAULTS, **values)
    return ''.join('%s\t= %s\r\n' % (key, keys[key]) for key in KEYS) + 'program\t= Fenwyra\r\n'


def positive(field):
    return STOP + 'Значение "%s" должно быть больше нуля.' % field


# name: (the saved file's values, the independent working's inputs, the texts the fields show after the load
# [, what the user is told of a missing core or material before the calculation's own messages])
CASES = {
    'defaults': (dict(), dict(), dict()),
    'gap raised, commas become points': (dict(zazor='0,1', Umin='85,0'), dict(zazor=0.1), dict(Umin='85.0')),
    'no gap': (dict(zazor='0'), dict(zazor=0), dict()),
    'AL kept': (dict(yes_al='1', zazor='100'), dict(al=1, zazor=100), dict()),
    'AL lowered': (dict(yes_al='1', zazor='3000'), dict(al=1, zazor=3000), dict()),
    'gap law of the core': (dict(core='E 20/10/6'), dict(core='E 20/10/6'), dict()),
    'AL on the core with a gap law': (dict(core='E 20/10/6', yes_al='1', zazor='100'),
                                      dict(core='E 20/10/6', al=1, zazor=100), dict()),
    'EI': (dict(core='EI 30/10'), dict(core='EI 30/10'), dict()),
    'ER': (dict(core='ER 35/20/11', zazor='0.1'), dict(core='ER 35/20/11', zazor=0.1), dict()),
    'ETD by a shortened name': (dict(core='ETD 34'), dict(core='ETD 34/17/11'), dict(core='ETD 34/17/11')),
    'other shape': (dict(core='RM 10', yes_al='1', zazor='3000'), dict(core='RM 10', al=1, zazor=3000), dict()),
    'EFD': (dict(core='EFD 20/10/7'), dict(core='EFD 20/10/7'), dict()),
    'another material': (dict(mater='PC40 TDK', Fconv='50'), dict(m=ref.PC40, F=50), dict()),
    'material by a prefix, ignoring case': (dict(mater='pc4', Fconv='50'), dict(m=ref.PC40, F=50),
                                            dict(mater='PC40 TDK')),
    'unknown material with a j, and the j key on its own line': (
        dict(mater='Unjoined', j='4'), dict(J=4), dict(mater='N87 Epcos'),
        ['Материал "Unjoined" не найден.\nВыбран материал "N87 Epcos".']),
    'empty material': (dict(mater=''), dict(), dict(mater='N87 Epcos')),
    'a core name that is no record header gives the default core': (
        dict(core='20/10/6'), dict(), dict(core='E 36/18/11'),
        ['Сердечник "20/10/6" не найден в каталоге.\nВыбран сердечник "E 36/18/11".']),
    'desired diameter replaced, strands of it': (dict(d11='0.65', yes_d='1', j='2'),
                                                 dict(d=0.65, d_text='0.65', use_d=1, J=2), dict()),
    'desired diameter above the table': (dict(d11='3'), dict(d=3, d_text='2'), dict()),
    'strands of the largest wire': (dict(P2='3000'), dict(P2=3000), dict()),
    'a gap that settles after dozens of passes': (dict(P2='1000', Fconv='400', Irip='150', zazor='2'),
                                                  dict(P2=1000, F=400, ripple=150, zazor=2), dict()),
    'ripple clamped up': (dict(Irip='0'), dict(ripple=0), dict()),
    'ripple clamped down': (dict(Irip='500'), dict(ripple=500), dict()),
}

# name: (the saved file's values, the message, the labels the stopped run computed)
REFUSALS = {
    'mains crest at the output voltage': (
        dict(Umax='283'), STOP + 'Номинальное выходное напряжение должно быть больше амплитуды максимального '
                                 'напряжения питания (400.2 В).', ()),
    'lowest mains above the highest': (
        dict(Umin='270'), STOP + 'Минимальное напряжение питания больше максимального.', ()),
    'output range upside down': (
        dict(U2min='400'), STOP + 'Минимальное выходное напряжение должно быть меньше номинального.', ()),
    'no frequency': (dict(Fconv=''), positive('Частота преобразования, кГц'), ()),
    'no current density': (dict(j='0'), positive('Плотность тока, А/мм2'), ()),
    'no AL': (dict(yes_al='1', zazor='0'), positive('Индуктивность сердечника (AL), нГн/виток^2'), ()),
    'gap beyond reason': (dict(zazor='1000'), STOP + 'Значение "Величина немагнитного зазора, мм" должно быть от '
                                                     '0.0001 до 100.', ()),
    'required gap beyond reason': (
        dict(core='E 20/10/6', P2='10000'),
        STOP + 'Требуемый немагнитный зазор получается больше 100 мм.\n'
               'Выберите сердечник большего размера или другой материал.', 'first pass of E 20/10/6 at 10 kW'),
    'required AL below 1 nH': (
        dict(yes_al='1', zazor='100', P2='100000'),
        STOP + 'Индуктивность сердечника (AL) получается меньше 1 нГн/виток^2.\n'
               'Проверьте исходные данные и данные сердечника.', 'first pass in AL mode at 100 kW'),
    'no loss data for the flux amplitude': (
        dict(mater='Hole Low'),
        STOP + 'Данные материала "Hole Low" не позволяют найти удельные потери в сердечнике при индукции %s Тл и '
               'частоте 100 кГц.\nВ таблице потерь материала нет данных вокруг этой точки.', FIRST_PASS_BEFORE_LOSS),
    'no loss data for the allowed loss': (
        dict(mater='Hole High'),
        STOP + 'Данные материала "Hole High" не позволяют найти индукцию, при которой удельные потери в сердечнике '
               'равны 200 мВт/см3 на частоте 100 кГц.\nВ таблице потерь материала нет данных вокруг этой точки.',
        MAINS_SIDE),
}


class Suite(headless.SuiteFolder):
    def __init__(self):
        super().__init__(EXE, 'suite/Fenwyra')
        self.write('suite/Wire.txt', headless.wire_table_text(ref.WIRES))
        for m in ref.MATERIALS:
            self.write('suite/Ferrites_Materials/%s.txt' % m['name'], ref.material_text(m))
        self.write('suite/Bases_Cores/FerritesCores.txt', ref.core_text())

    def calc(self, saved):
        done = super().calc(saved)
        assert done.returncode == 0, done.stderr
        lines = done.stdout.splitlines()
        assert len(lines) == 1, lines
        return json.loads(lines[0])

    def script(self, lines):
        done = super().script(lines)
        assert done.returncode == 0, done.stderr
        return [json.loads(line) for line in done.stdout.splitlines()]


def messages(state):
    assert all(m['caption'] == 'Внимание!' for m in state['messages']), state['messages']
    return [m['text'] for m in state['messages']]


class CalcMode(headless.SuiteForTheClass):
    suite_class = Suite

    def test_every_label_of_every_case_matches_the_independent_working(self):
        start = ref.design()
        self.assertEqual(start['messages'], [])
        for name, (values, kw, fields, *told) in CASES.items():
            with self.subTest(name):
                expected = ref.design(**kw)
                state = self.suite.calc(saved_file(**values))
                shown = texts(state)
                for key, control in CONTROLS.items():
                    self.assertEqual(shown[control], expected['labels'][key], '%s (%d)' % (key, control))
                # The start-up calculates the defaults without a message, the load once more.
                self.assertEqual(messages(state), sum(told, []) + expected['messages'])
                self.assertEqual(state['hints']['1058'], expected['hint'])
                self.assertEqual(shown[1043], expected['ripple'])
                self.assertEqual(shown[1049], expected['diameter'] or values.get('d11', '0.63').replace(',', '.'))
                self.assertEqual(shown[1050], expected['zazor'] or values.get('zazor', '1').replace(',', '.'))
                for field, text in dict(dict(core=kw.get('core', 'E 36/18/11'),
                                             mater=kw.get('m', ref.N87)['name']), **fields).items():
                    control = dict(core=1000, mater=1001).get(field, {'Umin': 1040}.get(field))
                    self.assertEqual(shown[control], text, field)
                al = values.get('yes_al') == '1'
                self.assertEqual(shown[1016], 'Требуемая величина AL, не более' if al else
                                 'Требуемый немагнитный зазор, не менее')
                self.assertEqual(shown[1082], '' if al else 'мм')
                self.assertEqual(state['controls']['1139' if al else '1136']['checked'], 1)
        self.assertFalse(os.path.exists(os.path.join(self.suite.program, 'Fenwyra.ini')))

    def test_each_shape_shows_its_own_list(self):
        for core, radio in [('E 36/18/11', 1011), ('EI 30/10', 1012), ('ER 35/20/11', 1013), ('ETD 29/16/10', 1014),
                            ('RM 10', 1015)]:
            with self.subTest(core):
                state = self.suite.calc(saved_file(core=core))
                self.assertEqual(state['controls'][str(radio)]['checked'], 1)
                items = state['controls']['1000']['items']
                self.assertIn(core, items)
                self.assertNotIn('R 16/10/7', items)
                Ae, An, le, mu, _, _ = ref.CORES[core]
                shown = texts(state)
                self.assertEqual([shown[1029], shown[1030], shown[1031], shown[1028]],
                                 [str(Ae), str(An), str(le), str(mu)])
                self.assertEqual(shown[1032], ref.fixed(le * Ae / 1000, 3))
        self.assertEqual(self.suite.calc(saved_file(core='RM 10'))['controls']['1000']['items'],
                         ['EFD 20/10/7', 'RM 10'])

    def test_refusals_leave_empty_what_the_stopped_run_did_not_reach(self):
        for name, (values, message, reached) in REFUSALS.items():
            with self.subTest(name):
                state = self.suite.calc(saved_file(**values))
                shown = texts(state)
                if name == 'no loss data for the flux amplitude':
                    full = ref.design()
                    bac = full['hint'].split()[-2]
                    message = message % bac
                    expected = {k: full['labels'][k] for k in reached}
                elif isinstance(reached, str):
                    expected = {}  # checked below: the run stops inside its first pass
                else:
                    expected = {k: ref.design()['labels'][k] for k in reached}
                self.assertEqual(messages(state), [message])
                for key, control in CONTROLS.items():
                    if isinstance(reached, str) and key in MAINS_SIDE:
                        continue
                    if isinstance(reached, str) and key in ('N', 'L', 'LUnit', 'dI1', 'dI2', 'Ip1', 'Ip2', 'Blim',
                                                             'Bpk', 'coreLoss', 'capacitorRms'):
                        self.assertNotEqual(shown[control], '', key)
                        continue
                    self.assertEqual(shown[control], expected.get(key, ''), '%s (%d)' % (key, control))
                # The AC flux amplitude is computed before the loss lookup that fails at it.
                if name == 'no loss data for the flux amplitude':
                    self.assertEqual(state['hints']['1058'], ref.design()['hint'])
                elif not isinstance(reached, str):
                    self.assertEqual(state['hints']['1058'], FLUX_HINT)

    def test_unreadable_inputs_and_bad_options(self):
        done = self.suite.calc_of_a_missing_file('none.sav')
        self.assertEqual(done.returncode, 2)
        done = self.suite.calc_without_data('x.sav')
        self.assertEqual(done.returncode, 2)
        self.assertEqual(self.suite.run('--frobnicate').returncode, 64)


class ScriptMode(headless.SuiteForEachTest):
    suite_class = Suite

    def test_shape_radios_refill_the_list(self):
        etd, other, e = self.suite.script('radio 1014\ndump\nradio 1015\ndump\nradio 1011\ndump\nend\n')
        self.assertEqual(etd['controls']['1000']['items'], ['ETD 29/16/10', 'ETD 34/17/11'])
        self.assertEqual(etd['controls']['1000']['text'], 'ETD 29/16/10')
        expected = ref.design(core='ETD 29/16/10')
        self.assertEqual(texts(etd)[1051], expected['labels']['report'])
        self.assertEqual(messages(etd), expected['messages'])
        self.assertEqual(other['controls']['1000']['items'], ['EFD 20/10/7', 'RM 10'])
        # Each core's design raises the gap it found too small, and the next core starts from it.
        efd = ref.design(core='EFD 20/10/7', zazor=float(expected['zazor']))
        self.assertEqual(texts(other)[1051], efd['labels']['report'])
        self.assertEqual(texts(other)[1050], efd['zazor'])
        self.assertEqual(e['controls']['1000']['text'], 'E 36/18/11')
        self.assertEqual(texts(e)[1051], ref.design(zazor=float(efd['zazor']))['labels']['report'])

    def test_gap_and_al_switch_keep_the_core_inductance_factor(self):
        first, al, gap = self.suite.script('dump\nradio 1139\ndump\nradio 1136\ndump\nend\n')
        self.assertTrue(first['hints']['1050'].startswith('Сердечники изготавливаются с готовыми зазорами.\n'))
        self.assertEqual(first['hints']['1058'], ref.design()['hint'])
        start = ref.design()
        shown = texts(al)
        self.assertEqual(shown[1050], str(int(start['AL'])))
        self.assertEqual([shown[1016], shown[1082]], ['Требуемая величина AL, не более', ''])
        after_al = ref.design(al=1, zazor=int(start['AL']))
        self.assertEqual(shown[1055], after_al['labels']['required'])
        self.assertEqual(texts(gap)[1050], ref.gap_for_al(after_al['AL'], 'E 36/18/11', ref.N87))
        self.assertEqual([texts(gap)[1016], texts(gap)[1082]], ['Требуемый немагнитный зазор, не менее', 'мм'])

    def test_frequency_stays_within_the_material_table(self):
        n87, pc40, typed = self.suite.script('type 1042 450\ndump\nselect 1001 "PC40 TDK"\ntype 1042 300\ndump\n'
                                              'type 1042 150\ndump\nend\n')
        self.assertEqual(texts(n87)[1042], '400')
        self.assertEqual(texts(pc40)[1042], '200')
        self.assertEqual(texts(typed)[1042], '150')

    def test_adding_cores_by_dimensions_and_by_data(self):
        # A user file a hand edit left with U+0000 characters in it.
        user = self.suite.path('suite/Bases_Cores/UserFerritesCores.txt')
        with open(user, 'wb') as f:
            f.write(utf16('[E 99]\r\nAe = 1\r\n') + b'\x00\x00\x00\x00' + utf16('\r\n')[2:])
        states = self.suite.script(
            'check 1002 1\ndump\ntype 1000 "42/21/15"\ntype 1021 42\ntype 1022 29.5\ntype 1023 15\ntype 1024 12\n'
            'type 1025 21\ntype 1026 15\ntype 1028 2000\nclick 8\ndump\n'
            'radio 1015\ncheck 1002 1\ndump\ncheck 1003 1\ntype 1000 "PQ 20/16"\ntype 1029 62\ntype 1030 40\n'
            'type 1031 37.6\ntype 1028 2300\nclick 8\ndump\n'
            'check 1003 1\nselect 1001 "PC40 TDK"\ndump\nend\n')
        dims, added, other_dims, data, material_while_adding = states
        self.assertTrue(dims['controls']['1024']['enabled'])
        self.assertFalse(dims['controls']['1027']['enabled'])  # I: EI only
        self.assertFalse(dims['controls']['1029']['enabled'])
        self.assertEqual(added['controls']['1000']['text'], 'E 42/21/15')
        self.assertIn('E 42/21/15', added['controls']['1000']['items'])
        self.assertEqual([texts(added)[i] for i in (1029, 1030, 1031)], ['180.00', '210.00', '95.8'])
        self.assertFalse(added['controls']['1021']['enabled'])
        self.assertEqual(other_dims['controls']['1002']['checked'], 0)  # no dimension rules for "Другая"
        self.assertEqual(data['controls']['1000']['text'], 'PQ 20/16')
        self.assertEqual(data['controls']['1015']['checked'], 1)
        # While a core is being added, another material changes no result.
        self.assertEqual(texts(material_while_adding)[1051], texts(data)[1051])
        self.assertEqual(texts(material_while_adding)[1042], texts(data)[1042])
        with open(user, 'rb') as f:
            self.assertEqual(f.read(), utf16('[E 99]\r\nAe = 1\r\n\r\n'
                                             '[E 42/21/15]\r\nAe = 180.00\r\nAn = 210.00\r\nle = 95.8\r\nmu = 2000\r\n\r\n'
                                             '[PQ 20/16]\r\nAe = 62\r\nAn = 40\r\nle = 37.6\r\nmu = 2300\r\n\r\n'))

    def test_the_picture_dialog_opens_and_closes(self):
        first, second = self.suite.script('menu 32772\ndump\nclick 1\ndump\nend\n')
        self.assertEqual(first['dialog'], 'CHints')
        self.assertEqual(first['caption'], 'Типовая схема корректора коэффициента мощности')
        self.assertEqual(first['controls']['1']['text'], 'ОК')
        self.assertEqual(second['dialog'], 'CFenwyraDlg')
        shutil.copy(os.path.join(os.path.dirname(EXE), 'ReadMe.txt'), self.suite.program)
        about, help_ = self.suite.script('menu 57664\ndump\nclick 1\nmenu 57670\ndump\nclick 1\nend\n')
        self.assertEqual([texts(about)[i] for i in (1000, 1001, 1002)],
                         ['Fenwyra - Расчет дросселя для корректора коэффициента мощности', 'Версия 3.1', '23.07.2015'])
        self.assertTrue(texts(help_)[1000].startswith('Fenwyra — расчет дросселя для корректора'))

    def test_save_and_load_through_the_file_choosers(self):
        chooser, _ = self.suite.script('type 1048 300\nselect 1001 "PC40 TDK"\ntype 1042 50\nradio 1139\nclick 5\n'
                                       'dump\ntype 1001 design\nclick 1\ndump\nend\n')
        self.assertEqual(chooser['dialog'], 'CSaveFileDlg')
        self.assertEqual(chooser['controls']['1001']['text'], 'E 36x18x11, PC40 TDK, 50кГц, 265В, 420В, 300Вт.sav')
        kw = dict(m=ref.PC40, F=50, P2=300)
        al = str(int(ref.design(**kw)['AL']))
        expected = ref.design(al=1, zazor=int(al), **kw)
        with open(os.path.join(self.suite.program, 'design.sav'), 'rb') as f:
            self.assertEqual(f.read(), utf16(saved_file(mater='PC40 TDK', zazor=expected['zazor'] or al, yes_al='1',
                                                        Fconv='50', P2='300', d11='0.63')))
        # A fresh start shows the defaults; loading the file brings the design back.
        opened, main = self.suite.script('click 6\ndump\nselect 1000 design.sav\nclick 1\ndump\nend\n')
        self.assertEqual(opened['dialog'], 'COpenFileDlg')
        shown = texts(main)
        self.assertEqual(shown[1001], 'PC40 TDK')
        self.assertEqual(shown[1051], expected['labels']['report'])
        self.assertEqual(shown[1016], 'Требуемая величина AL, не более')

    def test_a_loaded_core_no_list_holds_gives_the_default_core_and_is_told(self):
        with open(os.path.join(self.suite.program, 'other.sav'), 'wb') as f:
            f.write(utf16(saved_file(core='29/16/10', P2='200')))
        # The core shown before the load (of another shape) does not stay.
        opened, main = self.suite.script('radio 1014\nclick 6\ndump\nselect 1000 other.sav\nclick 1\ndump\nend\n')
        self.assertEqual(main['controls']['1000']['text'], 'E 36/18/11')
        self.assertEqual(main['controls']['1011']['checked'], 1)
        expected = ref.design(P2=200)  # the file's gap of 1 mm
        self.assertEqual(messages(main), ['Сердечник "29/16/10" не найден в каталоге.\nВыбран сердечник "E 36/18/11".']
                         + expected['messages'])
        self.assertEqual(texts(main)[1051], expected['labels']['report'])

    def test_settings_are_remembered_at_exit_and_an_unknown_material_falls_back(self):
        self.suite.script('type 1048 250\nselect 1001 "PC40 TDK"\nclick 2\n')
        with open(os.path.join(self.suite.program, 'Fenwyra.ini'), 'rb') as f:
            written = f.read()
        gap = ref.design(m=ref.PC40, P2=250)['zazor'] or '1'
        self.assertEqual(written, utf16(saved_file(mater='PC40 TDK', P2='250', d11='0.63', zazor=gap)))
        # The settings name a material the folder lacks: the start-up takes "N87 Epcos".
        self.suite.write('suite/Fenwyra/Fenwyra.ini', saved_file(mater='Ferrit 2000', P2='250'))
        state, = self.suite.script('dump\nend\n')
        self.assertEqual(texts(state)[1001], 'N87 Epcos')
        self.assertEqual(texts(state)[1051], ref.design(P2=250)['labels']['report'])

    def test_a_shape_without_cores_empties_the_results(self):
        self.suite.write('suite/Bases_Cores/FerritesCores.txt',
                         ''.join(record + '\r\n\r\n' for record in ref.core_text().split('\r\n\r\n')[:-1]
                                 if not record.startswith('[ER ')))
        state, = self.suite.script('radio 1013\ndump\nend\n')
        self.assertEqual(messages(state), ['В базе нет ни одного сердечника формы "ER".\n'
                                           'Выберите другую форму или добавьте сердечник этой формы в базу.'])
        self.assertEqual(state['controls']['1000']['items'], [])
        for key, control in CONTROLS.items():
            self.assertEqual(texts(state)[control], '', key)
        self.assertEqual(texts(state)[1029], '')

    def test_mistakes_stop_the_run(self):
        done = self.suite.run('--script', self.suite.path('none.txt'))
        self.assertNotEqual(done.returncode, 0)
        path = self.suite.path('bad.txt')
        with open(path, 'w', encoding='utf-8') as f:
            f.write('dump\nclick 4242\n')
        done = self.suite.run('--script', path, cwd=self.suite.program)
        self.assertEqual(done.returncode, 65)
        self.assertIn('line 2', done.stderr)
        # A disabled field cannot be typed into.
        with open(path, 'w', encoding='utf-8') as f:
            f.write('type 1029 5\n')
        self.assertEqual(self.suite.run('--script', path, cwd=self.suite.program).returncode, 65)


if __name__ == '__main__':
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
