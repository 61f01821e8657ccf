#!/usr/bin/env python3
# Zentora --calc on saved files against the independent working of reference_pulse.py: a
# suite folder with the fixture's wire table, the power-law ferrite and one ring; one saved
# file per case covering the three schemes with one to three secondaries, each rectifier,
# both controller kinds, both switch kinds, stabilisation on and off, both winding orders,
# mains supply and every stop. The load ends in the optimisation start, so every label of
# the state object is compared with the reference, the labels a stopped run did not reach
# must be empty, and the messages must be the reference's, in order.
# Run:  calc_acceptance.py ZENTORA_EXECUTABLE
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_pulse as ref  # noqa: E402

WIRES = ''.join('d%d\t= %s\r\ndiz%d\t= %s\r\n' % (i + 1, ('%g' % d), i + 1, ('%g' % z))
                for i, (d, z) in enumerate(zip(ref.D_, ref.DIZ)))
FLUX = [50, 100, 200, 300]
FREQ = [25, 50, 100, 200, 400]
FERRITE = ('mu\t= 2200\r\nBmax\t= 0.32\r\nBmmax\t= 0.36\r\n\r\n[Flux density]\r\n' +
           ''.join('B%d\t= %d\r\n' % (i + 1, b) for i, b in enumerate(FLUX)) + '\r\n[Frequencies]\r\n' +
           ''.join('F%d\t= %d\r\n' % (i + 1, f) for i, f in enumerate(FREQ)) + '\r\n' +
           ''.join('[F_%d]\r\n' % f + ''.join('B_%d\t= %r\r\n' % (b, ref.pv(f, b / 1000)) for b in FLUX) + '\r\n'
                   for f in FREQ))
RING_NAME = '41,8/26,2/12,5 N87 Epcos'
RINGS = '[%s]\r\nOD = 41,8\r\nID = 26.2\r\nOH = 12.5\r\nAe = 99.6\r\nle = 103\r\n' % RING_NAME

OUT_IDS = dict(Umin=[1053, 1058, 1059], Unom=[1111, 1112, 1113], Umax=[1062, 1063, 1064],
               **{'amp.min': [1157, 1159, 1161], 'amp.nom': [1158, 1160, 1162], 'amp.max': [1163, 1164, 1165]},
               turns=[1050, 1054, 1056], skin=[1087, 1088, 1089], J=[1154, 1155, 1156], Imin=[1019, 1020, 1024],
               L=[1093, 1094, 1097])
WINDING_IDS = dict(layers=[1150, 1151, 1152, 1153], length=[1034, 1035, 1037, 1038], R=[1039, 1041, 1052, 1079],
                   loss=[1080, 1081, 1084, 1085])
WHOLE_IDS = dict(B=1061, Iin=1131, Imag=1045, Ipk=1046, N1=1047, L1=1048, L1unit=1100, Pall=1115, Pcore=1107,
                 Pcu=1108, Pd=1114, Pg=1043, Pout=1044, Ptot=1105, Ptr=1110, T=1101, Unas=1008, dT=1125,
                 dmax=1109, dtime=1006, D=1005, eta=1132, fill=1060, n1=1106, skin1=1086, wire1=1049, J1=1147,
                 tdmax=1028)
# Every label a run fills; a stopped run leaves the ones it did not reach empty.
RESULT_IDS = sorted({i for k, i in WHOLE_IDS.items() if k not in ('Unas', 'dtime', 'D', 'tdmax')} |
                    {i for ids in OUT_IDS.values() for i in ids if i not in (1019, 1020, 1024)} |
                    {i for ids in WINDING_IDS.values() for i in ids})


def label_id(key):
    if key in WHOLE_IDS:
        return WHOLE_IDS[key]
    if key.startswith('out'):
        return OUT_IDS[key[5:]][int(key[3])]
    if key.startswith('w'):
        return WINDING_IDS[key[3:]][int(key[1])]
    return None


def text(x):
    return ('%g' % x).replace('.', ',') if isinstance(x, float) else str(x)


def saved_file(kw):
    """The saved inputs of a case, in the key order of the program's writer."""
    outs = list(kw.get('outs', ((24, 15, 1.5, 0.6, 0),))) + [None] * 3
    dn = list(kw.get('dn', ((0.63, 2), (0.63, 4)))) + [(0, 0)] * 3
    U = kw.get('U', (260, 290, 330))
    keys = [('core', RING_NAME), ('mater', 'N87 Epcos'), ('schema', kw.get('scheme', 1)), ('F', text(kw.get('F', 50))),
            ('ki', text(kw.get('D', 0.45))), ('dtime', text(kw.get('td', 1.2))), ('dtyes', int(kw.get('sg', False))),
            ('ki', text(kw.get('D', 0.45))), ('Rds', text(kw.get('Rds', 0.7))), ('Unas', text(kw.get('Usat', 0.0))),
            ('rds', int(kw.get('rds', True))), ('ko', text(kw.get('ko', 0.2))), ('j', text(kw.get('j', 7))),
            ('Umin', text(U[0])), ('Unom', text(U[1])), ('Umax', text(U[2])), ('setevoe', int(kw.get('mains', False))),
            ('stab', int(kw.get('stab', False)))]
    keys += [('U2_%d' % (k + 1), text(outs[k][0]) if outs[k] else '') for k in range(3)]
    keys += [('I2_%d' % (k + 1), text(outs[k][1]) if outs[k] else '') for k in range(3)]
    keys += [('I2%dmin' % (k + 1), text(outs[k][2]) if outs[k] else '') for k in range(3)]
    keys += [('Ud%d' % (k + 1), text(outs[k][3]) if outs[k] else '') for k in range(3)]
    keys += [('vypr%d' % (k + 1), outs[k][4] if outs[k] else 0) for k in range(3)]
    keys += [('pri_sec', kw.get('order', 0)), ('stek', text(kw.get('ns', 1))), ('tamax', text(kw.get('Ta', 40))),
             ('tdmax', text(kw.get('Tmax', 100))), ('w11', text(kw.get('N1', 42))), ('d11', text(dn[0][0]))]
    keys += [('d2%d' % (k + 1), text(dn[k + 1][0]) if outs[k] else '') for k in range(3)]
    keys += [('n11', text(dn[0][1]))]
    keys += [('n2%d' % (k + 1), text(dn[k + 1][1]) if outs[k] else '') for k in range(3)]
    keys += [('enable', int(kw.get('lock', False)))]
    body = ''.join('%s\t= %s\r\n' % (k, v) for k, v in keys)
    return b'\xff\xfe' + body.encode('utf-16-le')


CASES = {
    'defaults': dict(),
    'pushpull_three_outputs': dict(scheme=0, N1=60, outs=((12, 8, 0, 0.5, 0), (5, 3, 0.3, 0.4, 2), (15, 1, 0, 0.7, 1)),
                                   dn=((0.5, 2), (0.8, 2), (0.8, 1), (0.5, 1))),
    'bridge_two_outputs_stab_lock_sg3525_mains': dict(scheme=2, stab=True, lock=True, sg=True, td=1.5, mains=True,
                                                      U=(207, 230, 253), N1=40,
                                                      outs=((48, 5, 0, 0.8, 2), (12, 2, 0.2, 0.6, 0)),
                                                      dn=((0.9, 1), (0.9, 2), (0.5, 1))),
    'halfbridge_stab_saturation_secondaries_first': dict(stab=True, rds=False, Usat=1.5, order=1, N1=30,
                                                         outs=((24, 6, 0.5, 0.6, 0), (12, 1, 0, 0.5, 1)),
                                                         dn=((0.62, 1), (0.9, 2), (0.5, 1))),
    'halfbridge_bipolar_output': dict(outs=((15, 4, 0, 0.7, 1),), dn=((0.5, 1), (1.1, 1))),
    'pushpull_bridge_rectifier_stack': dict(scheme=0, ns=2, N1=30, outs=((12, 10, 1, 0.5, 2),), dn=((0.9, 2), (1.0, 3))),
    'drop_stop': dict(Rds=5),
    'winding_does_not_fit': dict(N1=200, dn=((1.5, 6), (0.63, 4))),
    'secondary_does_not_fit': dict(outs=((24, 15, 1.5, 0.6, 0), (12, 2, 0, 0.5, 0)),
                                   dn=((0.63, 2), (0.63, 4), (2.0, 40))),
    'flux_above_limit': dict(N1=5),
    'flux_beyond_loss_table': dict(N1=22),
    'hot_and_full': dict(Tmax=50, ko=0.05),
}


def main():
    exe = os.path.abspath(sys.argv[1])
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, 'Ferrites_Materials'))
        os.makedirs(os.path.join(root, 'Zentora'))
        for path, body in (('Wire.txt', WIRES), ('Ferrites_Materials/N87 Epcos.txt', FERRITE),
                           ('Zentora/MalvikCores.txt', RINGS)):
            with open(os.path.join(root, path), 'wb') as fh:
                fh.write(b'\xff\xfe' + body.encode('utf-16-le'))
        for name, kw in CASES.items():
            sav = os.path.join(root, 'Zentora', name + '.sav')
            with open(sav, 'wb') as fh:
                fh.write(saved_file(kw))
            run = subprocess.run([exe, '--calc', sav, '--program-folder', os.path.join(root, 'Zentora')],
                                 capture_output=True, timeout=60)
            if run.returncode != 0:
                print('FAIL %s: exit %d %s' % (name, run.returncode, run.stderr.decode()))
                failures += 1
                continue
            state = json.loads(run.stdout.decode().splitlines()[-1])
            controls, hints = state['controls'], state['hints']
            labels, messages = ref.design(mode='opt', material='N87 Epcos', **kw)
            problems = []
            seen = set()
            for key, value in labels.items():
                if key.startswith('_'):
                    continue
                values = value if isinstance(value, tuple) else (value,)
                keys = [key + '.' + p for p in ('min', 'nom', 'max')] if isinstance(value, tuple) else [key]
                for k, v in zip(keys, values):
                    if k == 'core_hint':
                        got = hints.get('1029')
                    elif k == 'duty':
                        got = hints.get('1050')
                    else:
                        i = label_id(k)
                        if i is None:
                            continue
                        seen.add(i)
                        got = controls[str(i)]['text']
                    if got != v:
                        problems.append('%s: %r, expected %r' % (k, got, v))
            for i in RESULT_IDS:
                if i not in seen and controls[str(i)]['text'] != '':
                    problems.append('label %d not reached but shows %r' % (i, controls[str(i)]['text']))
            got_messages = [m['text'] for m in state['messages']]
            if got_messages != messages:
                problems.append('messages %r, expected %r' % (got_messages, messages))
            for p in problems:
                print('FAIL %s: %s' % (name, p))
            failures += bool(problems)
            if not problems:
                print('ok   %s (%d labels)%s' % (name, len(seen), ''.join('\n       ' + m.split('\n')[0]
                                                                        for m in messages)))
    print('%d of %d cases failed' % (failures, len(CASES)))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
