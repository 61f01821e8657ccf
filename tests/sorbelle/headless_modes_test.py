#!/usr/bin/env python3
"""Sorbelle's --calc and --script modes through the real executable, in a suite folder
holding the test fixture. Every label of --calc is compared with the independent working
of reference_pfc.py.

    python3 tests/sorbelle/headless_modes_test.py build/suite/Sorbelle/Sorbelle
"""

import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
import headless  # noqa: E402
import reference_pfc as ref  # noqa: E402
from headless import texts, utf16  # noqa: E402

EXE = None

CORES = ("[D 10.2/5.1/4]\r\nOD = 10.2\r\nID = 5.1\r\nH = 4\r\nAe = 9.5\r\nle = 23\r\n\r\n"
         "[D 12.7/7.6/4.8]\r\nOD = 12.7\r\nID = 7.6\r\nH = 4.8\r\nAe = 11.5\r\nle = 31\r\n\r\n"
         "[D 14/8.9/5.5]\r\nOD = 14\r\nID = 8.9\r\nH = 5.5\r\nAe = 13.4\r\nle = 34.3\r\n\r\n"
         "[D 16.5/10.2/6.4]\r\nOD = 16.5\r\nID = 10.2\r\nH = 6.4\r\nAe = 19.2\r\nle = 39.9\r\n\r\n"
         "[D 20.3/12.7/6.4]\r\nOD = 20.3\r\nID = 12.7\r\nH = 6.4\r\nAe = 22.1\r\nle = 50.3\r\n\r\n"
         "[D 23.6/14.4/8.9]\r\nOD = 23.6\r\nID = 14.4\r\nH = 8.9\r\nAe = 37.5\r\nle = 58.8\r\n\r\n"
         "[D 26.9/14.7/11.2]\r\nOD = 26,9\r\nID = 14.7\r\nH = 11.2\r\nAe = 65.4\r\nle = 63.5\r\n\r\n"
         "[D 46.7/24.1/18]\r\nOD = 46.7\r\nID = 24.1\r\nH = 18\r\nAe = 199\r\nle = 107\r\n\r\n")
RING_NAMES = {ref.RING_10: 'D 10.2/5.1/4', ref.RING_20: 'D 20.3/12.7/6.4', ref.RING_26: 'D 26.9/14.7/11.2',
              ref.RING_47: 'D 46.7/24.1/18'}

# Result labels and core fields by the names of the independent working.
CONTROLS = dict(Ae=1028, An=1029, Ve=1031, I1=1070, I2=1071, D1=1076, D2=1077, Cout=1079, Lreq=1060, LreqUnit=1061,
                Cin=1069, CinUnit=1080, mu=1055, AL=1052, N=1064, L=1062, LUnit=1063, L0=1081, L0Unit=1082, dI1=1074,
                dI2=1075, Ip1=1072, Ip2=1073, Bpk=1057, Bac=1058, capacitorRms=1078, Iw1=1083, Iw2=1084, Isw1=1085,
                Isw2=1086, wire=1065, strands=1066, Jmax=1067, fill=1068, length=1110, coreLoss=1059,
                copperLoss=1107, totalLoss=1108, rise=1109, currentLimit=1087, R=1111, RUnit=1017)

FIELD_TOO_LARGE = ("Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
                   "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.")
WIRE_DOES_NOT_FIT = ("Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
                     "1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.")


def message_text(tag):
    if tag == 'field':
        return FIELD_TOO_LARGE
    if tag == 'nofit':
        return WIRE_DOES_NOT_FIT
    _, given, standard = tag.split()
    return 'Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм' % (given, standard)


def saved_file(kw, texts):
    """A saved-inputs file for one case: the inputs of design() as the window's texts, and
    last the line naming Sorbelle."""
    values = dict(core=RING_NAMES[kw.get('core', ref.RING_26)], mater=kw.get('m', ref.KOOL_MU_125)['name'],
                  stek=str(kw.get('rings', 1)), Fconv='100', Irip='40', j='5', Umin='85', Umax='265', U2min='320',
                  U2nom='400', U2max='420', P2='100', dprov='0,63', yes_d='0')
    names = dict(ringCount='stek', ripple='Irip', J='j', P2='P2', diameter='dprov', useDiameter='yes_d')
    for field, text in texts.items():
        values[names[field]] = str(text)
    order = ['core', 'mater', 'stek', 'Fconv', 'Irip', 'j', 'Umin', 'Umax', 'U2min', 'U2nom', 'U2max', 'P2', 'dprov',
             'yes_d']
    return ''.join('%s\t= %s\r\n' % (key, values[key]) for key in order) + 'program\t= Sorbelle\r\n'


class Suite(headless.SuiteFolder):
    def __init__(self):
        super().__init__(EXE, 'suite/Sorbelle')
        self.write('suite/Wire.txt', headless.wire_table_text(ref.WIRES))
        for m in (ref.KOOL_MU_125, ref.MICROMETALS_TEST, ref.FLAT_2700):
            self.write('suite/Powder_Materials/%s.txt' % m['name'], headless.powder_material_text(m))
        self.write('suite/Bases_Cores/PowderCores.txt', CORES)


class CalcMode(headless.SuiteForTheClass):
    suite_class = Suite

    def test_every_label_of_every_case_matches_the_independent_working(self):
        for name, (kw, typed) in ref.CASES.items():
            with self.subTest(name):
                expected, tags = ref.design(**kw)
                done = self.suite.calc(saved_file(kw, typed))
                self.assertEqual(done.returncode, 0, done.stderr)
                lines = done.stdout.splitlines()
                self.assertEqual(len(lines), 1)
                state = json.loads(lines[0])
                shown = texts(state)
                for key, control in CONTROLS.items():
                    self.assertEqual(shown[control], expected.get(key, ''), '%s (%d)' % (key, control))
                # The start-up calculates the defaults without a message; the load selects
                # the core (a calculation) and calculates once more.
                self.assertEqual([m['text'] for m in state['messages']], [message_text(t) for t in tags] * 2)
                self.assertTrue(all(m['caption'] == 'Внимание!' for m in state['messages']))
                self.assertEqual(shown[1043], str(min(max(kw.get('ripple', 40), 1), 200)))
        self.assertFalse(os.path.exists(os.path.join(self.suite.program, 'Sorbelle.ini')))

    def test_a_refused_file_leaves_no_result_of_the_start_up(self):
        kw, typed = ref.CASES['defaults']
        for field, value, message in [
                ('stek', '0', 'Расчеты прерваны.\nЗначение "Число колец в пакете" должно быть больше нуля.'),
                ('Fconv', '', 'Расчеты прерваны.\nЗначение "Частота преобразования, кГц" должно быть больше нуля.'),
                ('P2', '1e308', 'Расчеты прерваны.\nЗначение "Номинальная мощность, Вт" должно быть от 0.001 до '
                                '1000000.')]:
            with self.subTest(field):
                lines = saved_file(kw, typed).split('\r\n')
                saved = '\r\n'.join('%s\t= %s' % (field, value) if l.startswith(field + '\t') else l for l in lines)
                done = self.suite.calc(saved)
                self.assertEqual(done.returncode, 0)
                state = json.loads(done.stdout)
                shown = texts(state)
                self.assertEqual([m['text'] for m in state['messages']], [message] * 2)
                for key, control in CONTROLS.items():
                    if key in ('Ae', 'An', 'Ve'):
                        continue
                    self.assertEqual(shown[control], '', key)
                self.assertEqual(shown[1028], '65.40')

    def test_unreadable_inputs_and_a_missing_wire_table(self):
        done = self.suite.calc_of_a_missing_file('none.sav')
        self.assertEqual(done.returncode, 2)
        done = self.suite.calc_without_data('x.sav')
        self.assertEqual(done.returncode, 2)
        self.assertIn('Wire.txt', done.stderr)
        self.assertEqual(self.suite.run('--frobnicate').returncode, 64)


class ScriptMode(headless.SuiteForEachTest):
    suite_class = Suite

    def test_the_picture_dialog_opens_and_closes(self):
        done = self.suite.script('menu 32772\ndump\nclick 1\ndump\nend\n')
        self.assertEqual(done.returncode, 0, done.stderr)
        first, second = [json.loads(line) for line in done.stdout.splitlines()]
        self.assertEqual(first['dialog'], 'CHints')
        self.assertEqual(first['caption'], 'Типовая схема корректора коэффициента мощности')
        self.assertEqual(first['controls']['1']['text'], 'ОК')
        self.assertEqual(second['dialog'], 'CSorbelleDlg')

    def test_save_and_load_through_the_file_choosers(self):
        done = self.suite.script('type 1048 1000\nselect 1034 "D 46.7/24.1/18"\nclick 5\ndump\ntype 1001 kw\n'
                                 'click 1\nend\n')
        self.assertEqual(done.returncode, 0, done.stderr)
        chooser = json.loads(done.stdout.splitlines()[0])
        self.assertEqual(chooser['dialog'], 'CSaveFileDlg')
        self.assertEqual(chooser['controls']['1001']['text'],
                         'D 46.7x24.1x18, 125u Kool Mu Magnetics, 100кГц, 265В, 420Вх1000Вт.sav')
        with open(os.path.join(self.suite.program, 'kw.sav'), 'rb') as f:
            self.assertEqual(f.read(), utf16(saved_file(dict(P2=1000, core=ref.RING_47), dict(P2='1000'))
                                             .replace('dprov\t= 0,63', 'dprov\t= 0.63')))
        # A fresh start shows the defaults; loading the file brings back the 1 kW design.
        done = self.suite.script('click 6\ndump\nselect 1000 kw.sav\nclick 1\ndump\nend\n')
        opened, main = [json.loads(line) for line in done.stdout.splitlines()]
        self.assertEqual(opened['dialog'], 'COpenFileDlg')
        self.assertEqual(opened['controls']['1000']['items'], ['kw.sav', 'Sorbelle.ini'])
        expected, _ = ref.design(**ref.BIG)
        shown = texts(main)
        for key, control in CONTROLS.items():
            self.assertEqual(shown[control], expected.get(key, ''), key)
        self.assertEqual(shown[1034], 'D 46.7/24.1/18')

    def test_adding_a_ring(self):
        done = self.suite.script('check 1032 1\ntype 1034 "HF 40/24/15"\ntype 1120 40\ntype 1021 24\n'
                                 'type 1022 15\ntype 1028 107\ntype 1030 98\nclick 7\ndump\nend\n')
        self.assertEqual(done.returncode, 0, done.stderr)
        state = json.loads(done.stdout)
        self.assertEqual(state['controls']['1034']['text'], 'HF 40/24/15')
        self.assertIn('HF 40/24/15', state['controls']['1034']['items'])
        self.assertFalse(state['controls']['1120']['enabled'])
        with open(os.path.join(self.suite.root, 'suite', 'Bases_Cores', 'UserPowderCores.txt'), 'rb') as f:
            self.assertEqual(f.read().decode('utf-16-le'),
                             '[HF 40/24/15]\r\nOD = 40\r\nID = 24\r\nH = 15\r\nAe = 107\r\nle = 98\r\n\r\n')

    def test_mistakes_stop_the_run(self):
        done = self.suite.script('dump\nclick 4242\n')
        self.assertEqual(done.returncode, 65)
        self.assertIn('line 2', done.stderr)


if __name__ == '__main__':
    EXE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
