#!/usr/bin/env python3
"""Tamvelo through the real executable, in a suite folder holding the test fixture:
--calc of settings files (every result label against the independent working of
reference_pushpull.py, every branch and message) and --script of the main window and its
core chooser.

    python3 tests/tamvelo/headless_modes_test.py build/suite/Tamvelo/Tamvelo
"""

import json
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402
import reference_pushpull as ref  # noqa: E402
from headless import utf16  # noqa: E402

EXE = None

WIRES = headless.wire_table_text((d, round(d + 0.05, 3)) for d in ref.WIRES)
# Pv = 40·F^1.5·B^2.6 mW/cm³ at 25…400 kHz and 50…300 mT.
FLUX = [50, 100, 200, 300]
FREQS = [25, 50, 100, 200, 400]
MATERIAL = ("mu\t= 2200\r\nBmax\t= 0.32\r\nBmmax\t= 0.36\r\n\r\n[Flux density]\r\n" +
            "".join("B%d\t= %d\r\n" % (i + 1, b) for i, b in enumerate(FLUX)) + "\r\n[Frequencies]\r\n" +
            "".join("F%d\t= %d\r\n" % (i + 1, f) for i, f in enumerate(FREQS)) + "\r\n" +
            "".join("[F_%d]\r\n" % f + "".join("B_%d\t= %r\r\n" % (b, ref.pv(f, b / 1000)) for b in FLUX) + "\r\n"
                    for f in FREQS))
CORES = ("[E 25/13/7]\r\nAe = 52\r\nAn = 87\r\nle = 57.5\r\nmu = 1800\r\n\r\n"
         "[E 42/21/15]\r\nAe = 178\r\nAn = 256\r\nle = 97\r\nmu = 2000\r\n\r\n"
         "[EI 30/10]\r\nAe = 60\r\nAn = 50\r\nle = 60\r\nmu = 1900\r\n\r\n"
         "[ER 28/17/11]\r\nAe = 81.4\r\nAn = 77\r\nle = 64\r\nmu = 1950\r\n\r\n"
         "[ETD 29/16/10]\r\nAe = 76\r\nAn = 95\r\nle = 72\r\nmu = 1900\r\n\r\n"
         "[EFD 20/10/7]\r\nAe = 31\r\nAn = 28\r\nle = 47\r\nmu = 1500\r\n\r\n"
         "[P 18/11]\r\nAe = 43\r\nAn = 20\r\nle = 26\r\nmu = 2000\r\n\r\n"
         "[PQ 20/20]\r\nAn = 30\r\nle = 45\r\nmu = 2000\r\n\r\n"
         "[R 16.0/9.6/6.3]\r\nAe = 19.97\r\nAn = 9,6\r\nle = 38.52\r\n\r\n"
         "[R 36.0/23.0/15.0]\r\nAe = 95.89\r\nAn = 23\r\nle = 89.65\r\n\r\n")
# What the chooser hands over for each core (a ring's An is its inner circle, shown "%.2f").
CORE_DATA = {
    'E 25/13/7': dict(Ae=52, An=87, le=57.5, mu=1800, shape=0),
    'E 42/21/15': dict(Ae=178, An=256, le=97, mu=2000, shape=0),
    'EI 30/10': dict(Ae=60, An=50, le=60, mu=1900, shape=1),
    'ER 28/17/11': dict(Ae=81.4, An=77, le=64, mu=1950, shape=2),
    'ETD 29/16/10': dict(Ae=76, An=95, le=72, mu=1900, shape=3),
    'EFD 20/10/7': dict(Ae=31, An=28, le=47, mu=1500, shape=5),
    'R 16.0/9.6/6.3': dict(Ae=19.97, An=72.38, le=38.52, mu=2200, shape=4),
    'R 36.0/23.0/15.0': dict(Ae=95.89, An=415.48, le=89.65, mu=2200, shape=4),
}
RESULTS = [1036, 1031, 1032, 1100, 1046, 1102, 1033, 1029, 1098, 1131, 1055, 1053, 1063,
           1037, 1043, 1044, 1091, 1111, 1112, 1113, 1114, 1050, 1051, 1052, 1093, 1062, 1064, 1065, 1066,
           1034, 1039, 1041, 1087, 1035, 1040, 1042, 1089]
OUT_KEYS = [(1012, 1017, 1025), (1013, 1018, 1026), (1014, 1019, 1027), (1048, 1049, 1054)]


def settings(core='R 36.0/23.0/15.0', mater='PowerLaw', schema=0, F='50', U=('10,8', '12', '14,4'), setevoe=0,
             dtyes=0, stab=1, cooler=0, outs=(('25', '200', '0,63', 0),), d11='0,63', yes_d=1):
    outs = list(outs) + [('', '', '0,63', 0)] * (4 - len(outs))
    lines = [('core', core), ('mater', mater), ('schema', schema), ('Fconv', F), ('Umin', U[0]), ('Unom', U[1]),
             ('Umax', U[2]), ('setevoe', setevoe), ('dtyes', dtyes), ('stab', stab), ('cooler', cooler)]
    lines += [('vypr%d' % (k + 1), o[3]) for k, o in enumerate(outs)]
    lines += [('U2_%d' % (k + 1), o[0]) for k, o in enumerate(outs)]
    lines += [('P2_%d' % (k + 1), o[1]) for k, o in enumerate(outs)]
    lines += [('d11', d11)] + [('d2%d' % (k + 1), o[2]) for k, o in enumerate(outs)] + [('yes_d', yes_d)]
    return "".join("%s\t= %s\r\n" % kv for kv in lines)


def number(text):
    return float(text.replace(',', '.')) if text else 0.0


class Suite(headless.SuiteFolder):
    def __init__(self):
        super().__init__(EXE, 'Tamvelo')
        for folder in ('Ferrites_Materials', 'Bases_Cores'):
            os.makedirs(os.path.join(self.root, folder))
        self.write('Wire.txt', WIRES)
        self.write('Ferrites_Materials/PowerLaw Test.txt', MATERIAL)
        # The same losses with a lower permeability.
        self.write('Ferrites_Materials/Other Test.txt', MATERIAL.replace('mu\t= 2200', 'mu\t= 1500'))
        self.write('Bases_Cores/FerritesCores.txt', CORES)

    def states(self, mode, text, expect=0):
        """The states of a --calc or --script run of `text`, which ends with the status `expect`."""
        path = self.path('input.txt')
        with open(path, 'wb') as f:
            f.write(utf16(text) if mode == '--calc' else text.encode('utf-8'))
        p = self.run(mode, path, '--program-folder', self.program)
        assert p.returncode == expect, (p.returncode, p.stderr)
        return [json.loads(line) for line in p.stdout.splitlines()]


def texts(state):
    return {int(k): v['text'] for k, v in state['controls'].items()}


class CalcCases(headless.SuiteForTheClass):
    """Each case: a settings file, the working of the same inputs, and every label compared."""
    suite_class = Suite

    def check(self, core='R 36.0/23.0/15.0', schema=0, F='50', U=('10,8', '12', '14,4'), setevoe=0, dtyes=0, stab=1,
              cooler=0, outs=(('25', '200', '0,63', 0),), d11='0,63', yes_d=1):
        state = self.suite.states('--calc', settings(core, 'PowerLaw', schema, F, U, setevoe, dtyes, stab, cooler,
                                                     outs, d11, yes_d))[0]
        labels, hints, messages = ref.design(
            scheme=schema, mains=setevoe, U=tuple(number(u) for u in U), ctl=dtyes, F=number(F), stab=stab,
            cooler=cooler, outs=[(number(u), number(p), d, r) for u, p, d, r in outs], d1=d11, use=yes_d,
            core=CORE_DATA[core])
        shown = texts(state)
        self.assertEqual(shown[1047], core)
        self.assertEqual(shown[1153], 'PowerLaw Test')  # the prefix became the entry's whole name
        for id_ in RESULTS:
            self.assertEqual(shown[id_], labels.get(str(id_), ''), 'label %d' % id_)
        for id_, hint in hints.items():
            self.assertEqual(state['hints'][id_], hint, 'hint %s' % id_)
        self.assertEqual([m['text'] for m in state['messages']], messages)
        return shown

    def test_ring_push_pull_with_stabilisation(self):
        self.check()

    def test_schemes_supplies_controllers_and_outputs(self):
        cases = [
            # half-bridge on mains, IR2153 at 100 kHz (D = 0.38), no stabilisation, forced cooling,
            # two outputs (bipolar and bridge rectifier), wires chosen by the program.
            dict(core='E 42/21/15', schema=1, F='100', U=('207', '230', '253'), setevoe=1, dtyes=1, stab=0,
                 cooler=1, outs=(('15', '60', '0,63', 1), ('5', '20', '0,63', 2)), yes_d=0),
            # bridge, four outputs with stabilisation, one output gapped out, desired diameters
            # that are no table wires (each fitted with its message).
            dict(core='E 42/21/15', schema=2, F='40', U=('280', '310', '340'), outs=(
                ('48', '240', '0,65', 0), ('', '', '0,63', 0), ('12', '36', '0,3', 2), ('-0', '', '1,1', 1)),
                d11='0,55'),
            dict(core='E 42/21/15', schema=2, F='40', U=('280', '310', '340'), outs=(
                ('48', '240', '0,63', 0), ('24', '48', '0,5', 1), ('12', '36', '0,3', 2), ('5', '5', '0,2', 0))),
            # each shape: EI, ER, ETD and one of the other shapes (EFD).
            dict(core='EI 30/10', stab=0, outs=(('12', '30', '0,63', 0), ('5', '5', '0,63', 2))),
            dict(core='ER 28/17/11', F='80', dtyes=1, outs=(('24', '100', '0,63', 2),)),
            dict(core='ETD 29/16/10', schema=1, F='25', U=('300', '310', '320'), stab=0, cooler=1,
                 outs=(('400', '100', '0,63', 2),)),
            dict(core='EFD 20/10/7', F='200', outs=(('5', '10', '0,63', 0),)),
            # the default ring at 200 kHz: fewer than four primary turns.
            dict(F='200'),
            # a small ring: a window fuller than 0.3.
            dict(core='R 16.0/9.6/6.3', F='200', U=('40', '48', '56'), outs=(('12', '300', '0,63', 0),)),
        ]
        for case in cases:
            with self.subTest(**{k: str(v) for k, v in case.items()}):
                self.check(**case)

    def test_mains_voltages_shown_as_typed_and_computed_multiplied(self):
        shown = self.check(core='E 42/21/15', U=('207', '230', '253'), setevoe=1, outs=(('24', '120', '0,63', 0),))
        self.assertEqual((shown[1009], shown[1108], shown[1011]), ('207', '230', '253'))

    def test_refusals_name_the_field_and_leave_every_result_empty(self):
        cases = [
            (dict(outs=(('25', '200', '0,63', 0), ('12', '', '0,63', 0))),
             'Расчеты прерваны.\nУ выхода 2 задано напряжение, но не задана мощность ("Номинальная мощность, Вт").'),
            (dict(F='0'), 'Расчеты прерваны.\nЗначение "Частота преобразования" должно быть от 0.01 до 10000.'),
            (dict(U=('-5', '12', '14')),
             'Расчеты прерваны.\nЗначение "Диапазон (мин., ном., макс.), В" должно быть от 0.01 до 100000.'),
            (dict(outs=(('25', '-3', '0,63', 0),)),
             'Расчеты прерваны.\nЗначение "Номинальная мощность, Вт" выхода 1 должно быть от 0.001 до 1000000.'),
            (dict(dtyes=1, F='500'),
             'Расчеты прерваны.\nПри частоте 500 кГц мертвое время 1,2 мкс занимает весь полупериод.\n'
             'Уменьшите значение "Частота преобразования".'),
            (dict(d11='-0,5'),
             'Расчеты прерваны.\nЗначение "Диаметр провода (желаемый), мм" первичной обмотки должно быть от 0.01 до 10.'),
            (dict(outs=(('25', '200', '0,63', 0), ('-12', '10', '0,63', 0))),
             'Расчеты прерваны.\nЗначение "Номинальное напряжение, В" выхода 2 должно быть от 0.01 до 100000.'),
            (dict(outs=(('', '', '0,63', 0),)),
             'Расчеты прерваны.\nЗадайте напряжение и мощность хотя бы одного выхода.'),
        ]
        for inputs, message in cases:
            with self.subTest(message=message):
                kw = dict(core='R 36.0/23.0/15.0', mater='PowerLaw', schema=0, F='50', U=('10,8', '12', '14,4'),
                          setevoe=0, dtyes=0, stab=1, cooler=0, outs=(('25', '200', '0,63', 0),), d11='0,63', yes_d=1)
                kw.update(inputs)
                state = self.suite.states('--calc', settings(**kw))[0]
                shown = texts(state)
                self.assertEqual([m['text'] for m in state['messages']], [message])
                for id_ in RESULTS:
                    self.assertEqual(shown[id_], '', 'label %d' % id_)

    def test_a_core_without_a_cross_section_is_refused(self):
        state = self.suite.states('--calc', settings(core='PQ 20/20'))[0]
        self.assertEqual([m['text'] for m in state['messages']],
                         ['Расчеты прерваны.\nЗначение "Площадь сечения сердечника, Ae" должно быть от 0.01 до 1000000.'
                          '\nВыберите другой сердечник кнопкой "Выбор сердечника".'])
        shown = texts(state)
        self.assertEqual(shown[1047], 'PQ 20/20')
        for id_ in RESULTS:
            self.assertEqual(shown[id_], '', 'label %d' % id_)

    def test_a_remembered_core_the_catalogue_lacks_opens_the_default_core_and_is_told(self):
        for core in ('R 99/50/20', 'E 99/9/9'):
            with self.subTest(core):
                state = self.suite.states('--calc', settings(core=core))[0]
                self.assertEqual(texts(state)[1047], 'R 36.0/23.0/15.0')
                self.assertEqual([m['text'] for m in state['messages']],
                                 ['Сердечник "%s" не найден в каталоге.\nВыбран сердечник "R 36.0/23.0/15.0".' % core]
                                 + ref.design(core=CORE_DATA['R 36.0/23.0/15.0'])[2])

    def test_a_catalogue_without_rings_opens_on_its_first_shape(self):
        suite = Suite()
        self.addCleanup(suite.tmp.cleanup)
        suite.write('Bases_Cores/FerritesCores.txt', CORES[CORES.index('[EI 30/10]'):CORES.index('[R 16.0')])
        state = suite.states('--calc', settings())[0]
        self.assertEqual(texts(state)[1047], 'EI 30/10')
        # The default ring is missing too: the first listed core, and the user is told.
        self.assertEqual([m['text'] for m in state['messages']],
                         ['Сердечник "R 36.0/23.0/15.0" не найден в каталоге.\nВыбран сердечник "EI 30/10".']
                         + ref.design(core=CORE_DATA['EI 30/10'])[2])

    def test_a_file_without_tamvelo_inputs_is_refused_and_the_defaults_calculate(self):
        state = self.suite.states('--calc', 'core\t= E 25/13/7\r\n'.replace('core', 'kern'))[0]
        path = os.path.join(self.suite.root, 'input.txt')
        self.assertEqual(state['messages'][0]['text'],
                         'Файл "%s" не содержит исходных данных этой программы.\nЗагрузка отменена.' % path)
        self.assertEqual(texts(state)[1047], 'R 36.0/23.0/15.0')
        self.assertEqual((texts(state)[1023], texts(state)[1012]), ('50', '25'))

    def test_calc_writes_nothing(self):
        before = sorted(os.listdir(self.suite.program)) + sorted(os.listdir(os.path.join(self.suite.root, 'Bases_Cores')))
        self.suite.states('--calc', settings())
        after = sorted(os.listdir(self.suite.program)) + sorted(os.listdir(os.path.join(self.suite.root, 'Bases_Cores')))
        self.assertEqual(before, after)


class Scripts(headless.SuiteForEachTest):
    suite_class = Suite

    def setUp(self):
        super().setUp()
        self.suite.write('Tamvelo/Tamvelo.ini', settings())

    def script(self, lines, expect=0):
        return self.suite.states('--script', "\n".join(lines) + "\nend\n", expect)

    def test_without_the_shipped_catalogue_the_window_opens_with_no_core(self):
        os.remove(os.path.join(self.suite.root, 'Bases_Cores', 'FerritesCores.txt'))
        state = self.script(['dump'])[0]
        self.assertEqual([m['text'] for m in state['messages']], [
            'В папке "Bases_Cores" отсутствует файл "FerritesCores.txt"',
            'В базе нет ни одного сердечника формы "R".\nВыберите другую форму или добавьте сердечник этой формы в базу.',
            'Расчеты прерваны.\nЗначение "Площадь сечения сердечника, Ae" должно быть от 0.01 до 1000000.'
            '\nВыберите другой сердечник кнопкой "Выбор сердечника".'])
        self.assertEqual(texts(state)[1047], 'R 36.0/23.0/15.0')
        self.assertEqual(texts(state)[1031], '')

    def test_help_and_about(self):
        readme = os.path.join(os.path.dirname(EXE), 'ReadMe.txt')
        with open(readme, 'rb') as src, open(os.path.join(self.suite.program, 'ReadMe.txt'), 'wb') as dst:
            dst.write(src.read())
        about, help_ = self.script(['menu 57664', 'dump', 'click 1', 'menu 57670', 'dump'])
        self.assertEqual(about['dialog'], 'CAboutDlg')
        self.assertEqual([about['controls'][i]['text'] for i in ('1000', '1001', '1002')],
                         ['Tamvelo - Расчет импульсного трансформатора двухтактного преобразователя', 'Версия 4.11',
                          '01.08.2015'])
        self.assertEqual(help_['dialog'], 'CHelpDlg')
        self.assertIn('Tamvelo - расчет импульсного трансформатора', help_['controls']['1000']['text'])

    def test_supply_radios_convert_the_fields(self):
        states = self.script(['radio 1008', 'dump', 'radio 1007', 'dump', 'radio 1007', 'dump'])
        fields = [tuple(texts(s)[i] for i in (1009, 1108, 1011)) for s in states]
        self.assertEqual(fields, [('207', '230', '253'), ('279', '311', '342'), ('279', '311', '342')])

    def test_chooser_shapes_selection_and_apply(self):
        states = self.script(['click 3', 'dump', 'radio 1004', 'dump', 'select 1137 "E 42/21/15"', 'dump',
                              'radio 1080', 'dump', 'radio 1005', 'dump', 'click 1', 'dump'])
        opened, e, chosen, other, ei, main = states
        self.assertEqual(opened['dialog'], 'CCoresDlg')
        self.assertEqual(opened['caption'], 'Выбор сердечника')
        c = opened['controls']
        self.assertEqual(c['1137']['items'], ['R 16.0/9.6/6.3', 'R 36.0/23.0/15.0'])
        self.assertEqual(c['1137']['text'], 'R 36.0/23.0/15.0')
        self.assertEqual(c['1008']['checked'], 1)
        # The ring's An is its inner diameter: the window is the circle, µ is the material's.
        self.assertEqual([c[i]['text'] for i in ('1144', '1145', '1146', '1003', '1147')],
                         ['95.89', '415.48', '89.65', '2200', '8.597'])
        # Index 1 kept on E's list of two.
        self.assertEqual(e['controls']['1137']['items'], ['E 25/13/7', 'E 42/21/15'])
        self.assertEqual(e['controls']['1137']['text'], 'E 42/21/15')
        self.assertEqual(texts(chosen)[1003], '2000')
        # EFD and the pot core are other shapes; rings are not.
        self.assertEqual(other['controls']['1137']['items'], ['EFD 20/10/7', 'P 18/11', 'PQ 20/20'])
        self.assertEqual(other['controls']['1137']['text'], 'P 18/11')
        self.assertEqual(ei['controls']['1137']['text'], 'EI 30/10')  # one item: the last
        self.assertEqual(main['dialog'], 'CTamveloDlg')
        self.assertEqual(texts(main)[1047], 'EI 30/10')
        labels, _, _ = ref.design(core=CORE_DATA['EI 30/10'])
        self.assertEqual(texts(main)[1031], labels['1031'])

    def test_a_ring_takes_the_permeability_of_a_newly_chosen_material(self):
        states = self.script(['select 1153 "Other Test"', 'dump'])
        ring = dict(CORE_DATA['R 36.0/23.0/15.0'], mu=1500)
        labels, _, _ = ref.design(core=ring)
        shown = texts(states[0])
        for id_ in RESULTS:
            self.assertEqual(shown[id_], labels.get(str(id_), ''), 'label %d' % id_)

    def test_shape_switch_in_an_add_mode_keeps_what_was_typed(self):
        states = self.script(['click 3', 'radio 1004', 'check 1149 1', 'type 1137 "20/10/6"', 'type 1133 "20"',
                              'radio 1007', 'dump', 'radio 1008', 'dump'])
        etd, ring = (s['controls'] for s in states)
        self.assertEqual((etd['1137']['text'], etd['1133']['text'], etd['1140']['enabled']), ('20/10/6', '20', True))
        self.assertEqual((ring['1133']['text'], ring['1140']['enabled'], ring['1003']['enabled']), ('20', False, False))

    def test_cancel_leaves_core_and_results(self):
        states = self.script(['dump', 'click 3', 'radio 1004', 'click 2', 'dump'])
        self.assertEqual(states[0]['controls'], states[1]['controls'])

    def test_ring_added_by_dimensions_gets_a_record_without_mu(self):
        states = self.script(['click 3', 'check 1149 1', 'dump', 'type 1137 "36/23/15"', 'type 1133 "36"',
                              'type 1097 "23"', 'type 1134 "15"', 'click 6', 'dump', 'click 1', 'dump'])
        adding, added, main = states
        c = adding['controls']
        self.assertEqual([c[i]['enabled'] for i in ('1133', '1097', '1134', '1140', '1138', '1010', '1142', '1003')],
                         [True, True, True, False, False, False, False, False])
        c = added['controls']
        self.assertEqual(c['1137']['text'], 'R 36/23/15')
        self.assertEqual(c['1149']['checked'], 0)
        # Ae = (36 − 23)·15/2, An = the inner diameter 23 (the list shows its circle), le = π·59/2.
        with open(os.path.join(self.suite.root, 'Bases_Cores', 'UserFerritesCores.txt'), 'rb') as f:
            record = f.read().decode('utf-16-le').lstrip('\ufeff')
        self.assertEqual(record, '[R 36/23/15]\r\nAe = 97.50\r\nAn = 23.00\r\nle = 92.7\r\n\r\n')
        self.assertEqual([c[i]['text'] for i in ('1144', '1145', '1146', '1003')],
                         ['97.50', ref.fixed(math.pi * 23 * 23 / 4, 2), '92.7', '2200'])
        self.assertEqual(texts(main)[1047], 'R 36/23/15')

    def test_core_added_by_data_and_the_refusals(self):
        states = self.script(['click 3', 'radio 1080', 'check 1151 1', 'click 6', 'type 1137 "PQ 20/16"', 'click 6',
                              'type 1003 "2300"', 'click 6', 'type 1144 "62"', 'type 1145 "30"',
                              'type 1146 "37.6"', 'click 6', 'dump', 'check 1149 1', 'dump'])
        added, refused_dimensions = states
        self.assertEqual([m['text'] for m in added['messages']],
                         ['Вы забыли перед добавлением ввести название сердечника.',
                          'Вы забыли перед добавлением ввести магнитную проницаемость.',
                          'Вы забыли перед добавлением ввести все данные.'])
        c = added['controls']
        self.assertEqual(c['1137']['text'], 'PQ 20/16')
        self.assertEqual([c[i]['text'] for i in ('1144', '1145', '1146', '1003', '1147')],
                         ['62', '30', '37.6', '2300', '2.331'])
        self.assertEqual(refused_dimensions['controls']['1149']['checked'], 0)  # not for "Другая"

    def test_e_core_added_by_dimensions_counts_the_whole_window(self):
        states = self.script(['click 3', 'radio 1004', 'check 1149 1', 'type 1137 "30/15/7"', 'type 1003 "2000"',
                              'type 1133 "30"', 'type 1097 "19.5"', 'type 1134 "7"', 'type 1140 "7"',
                              'type 1138 "15"', 'type 1010 "10"', 'click 6', 'dump'])
        c = states[0]['controls']
        # Ae = D·C; An = (B − D)·h; le = (B − D) + (A − B)/2 + D/2 + 4h + (H − h).
        self.assertEqual(c['1137']['text'], 'E 30/15/7')
        # 12.5 + 5.25 + 3.5 + 40 + 5 = 66.25 exactly: the half rounds away from zero.
        self.assertEqual([c[i]['text'] for i in ('1144', '1145', '1146')], ['49.00', '125.00', '66.3'])


def main():
    global EXE
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main()


if __name__ == '__main__':
    main()
