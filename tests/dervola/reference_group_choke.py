# Independent working of Dervola's group-stabilisation choke for the test fixture (the wires,
# materials and rings below; the C++ tests' fixture holds the same data), written apart from
# the program in SI units. design() returns the text of every label and rewritten field, keyed
# by control number, and the messages in order, as the window must show them.
#
#   python3 tests/dervola/reference_group_choke.py      prints the cases, as the C++ tests hold them
import math
from decimal import Decimal, ROUND_HALF_UP

WIRES = [(0.1, 0.15), (0.2, 0.25), (0.3, 0.35), (0.38, 0.43), (0.4, 0.45), (0.5, 0.55), (0.53, 0.58), (0.6, 0.65),
         (0.63, 0.68), (0.71, 0.76), (0.8, 0.85), (0.9, 0.95), (1, 1.08), (1.25, 1.33), (1.5, 1.58), (2, 2.08)]

MATERIALS = {
    '-26 MicroMetals Yellow-White': dict(mui=75, H=[0, 5000, 20000], mu=[1, 0.6, 0.2], k=[0.001, 0.0694053, 0.477258, 19]),
    '125u Kool Mu Magnetics': dict(mui=125, H=[0, 1000, 10000, 40000], mu=[1, 0.9, 0.5, 0.2], k=[100, 2, 1.5, 0]),
}

# name: (OD, ID, H, Ae, le) in mm and mm²
RINGS = {
    'D 10.2/5.1/4': (10.2, 5.1, 4, 9.5, 23),
    'D 12.7/7.6/4.8': (12.7, 7.6, 4.8, 11.5, 31),
    'D 14/8.9/5.5': (14, 8.9, 5.5, 13.4, 34.3),
    'D 16.5/10.2/6.4': (16.5, 10.2, 6.4, 19.2, 39.9),
    'D 20.3/12.7/6.4': (20.3, 12.7, 6.4, 22.1, 50.3),
    'D 23.6/14.4/8.9': (23.6, 14.4, 8.9, 37.5, 58.8),
    'D 26.9/14.7/11.2': (26.9, 14.7, 11.2, 65.4, 63.5),
    'D 46.7/24.1/18': (46.7, 24.1, 18, 199, 107),
    'T106 26.9/14.5/11.1': (26.92, 14.48, 11.1, 66.87, 61.04),
}

MU0 = 4e-7 * math.pi  # H/m

FIELD_TOO_LARGE = ('Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n'
                   'Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.')
FILL_ABOVE = ('Коэффициент заполнения окна больше 0,4.\n'
              'Просчитайте размещаемость обмотки или выберите сердечник большего размера.')


def no_fit(output):
    return ('Расчеты прерваны.\nНевозможно разместить обмотку выхода %d в окне магнитопровода.\n'
            '   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.' % output)


def fixed(x, n):
    """printf "%.nf" with exact halves rounded away from zero."""
    return str(Decimal(x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))


def tidy(text):
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    return text


def inductance(uH):
    return (fixed(uH / 1000, 3), 'мГн') if uH >= 1000 else (fixed(uH, 3), 'мкГн')


def roll_off_table(m):
    """Relative permeability r and flux density B (T) at 0, 100, ... 80000 A/m."""
    H, mu, mui = m['H'], m['mu'], m['mui']
    r, B = [0.0] * 801, [0.0] * 801
    r[0] = 1.0
    for k in range(1, 801):
        Hk = 100.0 * k
        last = Hk >= H[-1]
        if last:
            r[k] = mu[-1]
        else:
            j = max(i for i in range(len(H)) if H[i] <= Hk)
            if H[j] == 0:
                r[k] = mu[j]
            else:
                r[k] = mu[j] * (Hk / H[j]) ** (math.log(mu[j + 1] / mu[j]) / math.log(H[j + 1] / H[j]))
        B[k] = B[k - 1] + mui * (r[k - 1] + r[k]) / 2 * MU0 * 100
        if last:
            break
    return r, B


def interpolate(table, H):
    x = H / 100
    i = int(x)
    return table[i] + (table[i + 1] - table[i]) * (x - i)


def loss_density(Bac, F, name, m):
    """mW/cm³ for Bac in T and F in kHz."""
    k = m['k']
    if 'MicroMetals' in name:
        return 1000 * F / (k[0] / Bac ** 3 + k[1] / Bac ** 2.3 + k[2] / Bac ** 1.65) + k[3] * F * F * Bac * Bac
    return k[0] * Bac ** k[1] * F ** k[2]


def round_half_up(x):
    whole = math.floor(x)
    return whole + 1 if x - whole >= 0.5 else whole


def layer(hole, turn, diz, passes, strands):
    """One winding laid from the hole and turn length left for it (mm). None when it does not fit."""
    pr, pa = 1.05 * diz, 1.15 * diz
    caps, lens, D, n = [], [turn], hole, 1
    while pr <= D:
        f = pa / (D - pa) if D != pa else float('inf')
        if 0 < f <= 1:
            caps.append(int(math.pi / math.asin(f)))
            lens.append(lens[-1] + (4 * pr if n % 2 == 1 else 2 * pr))
        elif pr < D:
            caps.append(1)
            lens.append(lens[-1] + 2 * pr)
        else:
            caps.append(0)
            lens.append(0.0)
        D -= 2 * pr
        n += 1
    if passes > sum(caps):
        return None
    left, used, length, per = passes, 0, 0.0, []
    while left - caps[used] > 0:
        left -= caps[used]
        length += caps[used] * lens[used + 1]
        per.append(caps[used])
        used += 1
    per.append(left)
    last_hole = hole - used * 2 * pr  # the hole at the start of the last layer
    return dict(layers=used + left / caps[used], per=per, strand_m=(length + left * lens[used + 1]) / strands / 1000,
                last_hole=last_hole, last_passes=left, last_cap=caps[used], last_turn=lens[used + 1], pr=pr)


def design(core='T106 26.9/14.5/11.1', material='-26 MicroMetals Yellow-White', rings=1, F=66, J=9, Uimp=26,
           U=(12, 5, 12, 5), I=(10, 10, 1, 1), Imin=(0.4, 0.4, 0.1, 0.1), Ud=(0.8, 0.6, 0.8, 0.6),
           d=(1.25, 1.25, 0.38, 0.38), use_d=False, bipolar=(0, 0, 0, 0)):
    OD, ID, Hring, Ae1, le = RINGS[core]
    m = MATERIALS[material]
    out, msgs = {}, []
    Ae, Hs = rings * Ae1, rings * Hring
    An = math.pi * ID ** 2 / 4
    Ve = Ae * le / 1000  # cm³
    out[1028], out[1029], out[1031] = fixed(Ae, 2), fixed(An, 1), fixed(Ve, 2)
    present = [True] + [u != 0 for u in U[1:]]
    k = [(U[i] + Ud[i]) / (U[0] + Ud[0]) for i in range(4)]
    w = [2 if b else 1 for b in bipolar]
    Ieq = sum(k[i] * w[i] * I[i] for i in range(4) if present[i])
    Imin_eq = sum(k[i] * w[i] * Imin[i] for i in range(4) if present[i])
    ton = U[0] / Uimp / (F * 1e3)  # s
    Vt = (Uimp - U[0]) * ton  # V·s
    L = Vt / (2 * Imin_eq)  # H
    r, B = roll_off_table(m)
    Hlast = min(m['H'][-1], 80000)
    Ae_m2, le_m = Ae * 1e-6, le * 1e-3
    AL0 = MU0 * m['mui'] * Ae_m2 / le_m  # H per turn²
    AL = AL0
    for _ in range(10):
        N = math.ceil(math.sqrt(L / AL))
        Hf = N * Imin_eq / le_m
        if Hf > Hlast:
            return out, msgs + [FIELD_TOO_LARGE]
        AL = interpolate(r, Hf) * m['mui'] * MU0 * Ae_m2 / le_m
    Hr = Ieq * N / le_m
    if Hr > Hlast:
        return out, msgs + [FIELD_TOO_LARGE]
    mu_r = interpolate(r, Hr) * m['mui']
    ALr = mu_r * MU0 * Ae_m2 / le_m
    Lr, L0 = ALr * N * N * 1e6, AL0 * N * N * 1e6  # µH
    out[1051], out[1055] = fixed(ALr * 1e9, 1), fixed(mu_r, 1)
    out[1048], out[1104] = inductance(Lr)
    out[1053], out[1106] = inductance(L0)
    suffix = lambda i: 'x2' if bipolar[i] else ''
    out[1049] = '%d%s' % (N, suffix(0))
    dI = Vt * 1e6 / Lr
    Ipk = I[0] + dI / 2
    out[1132], out[1148] = fixed(Ipk, 3), fixed(dI, 3)
    Hpk = N * Ipk / le_m
    if Hpk > Hlast:
        return out, msgs + [FIELD_TOO_LARGE]
    out[1052] = fixed(B[int(Hpk / 100)], 3)
    Bac = 0.5 * Vt / (Ae_m2 * N)
    Pcore = loss_density(Bac, F, material, m) * Ve / 1000  # W
    out[1105] = fixed(Pcore, 3)

    turns_ids, wire_ids, strand_ids = [1049, 1056, 1057, 1058], [1054, 1059, 1060, 1061], [1050, 1062, 1063, 1064]
    diameter_ids = [1039, 1040, 1036, 1038]
    dmax = WIRES[-1][0]
    Smax = math.pi * dmax ** 2 / 4
    windings, copper = [], 0.0
    for i in range(4):
        if not present[i]:
            continue
        Ni = N if i == 0 else round_half_up(N * k[i])
        out[turns_ids[i]] = '%d%s' % (Ni, suffix(i))
        wanted = min(d[i], dmax)
        std = next(j for j, (dj, _) in enumerate(WIRES) if dj >= wanted)
        shown = tidy(fixed(wanted, 3)) if d[i] > dmax else tidy(repr(float(d[i])))
        out[diameter_ids[i]] = tidy(fixed(WIRES[std][0], 3))
        if WIRES[std][0] != wanted:
            msgs.append('Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм'
                        % (shown, out[diameter_ids[i]]))
        Sreq = I[i] / J
        if use_d:
            j = std
            s = max(1.0, Sreq / (math.pi * WIRES[j][0] ** 2 / 4))
            strands = math.floor(s) + 1 if s / math.floor(s) > 1.1 else math.floor(s)
        else:
            strands = math.ceil(Sreq / Smax) if Sreq > Smax else 1
            need = math.sqrt(4 / math.pi * Sreq / strands)
            j = next((j for j, (dj, _) in enumerate(WIRES) if dj >= need), len(WIRES) - 1)
        out[wire_ids[i]], out[strand_ids[i]] = tidy(fixed(WIRES[j][0], 3)), '%d' % strands
        Sw = math.pi * WIRES[j][0] ** 2 / 4
        copper += Ni * Sw * strands * w[i]
        windings.append((i, WIRES[j][1], Ni * strands * w[i], strands, Sw))
    fill = copper / An
    out[1002] = fixed(fill, 3)

    hole, turn, laid = ID, 2 * Hs + OD - ID, []
    for i, diz, passes, strands, Sw in windings:
        lay = layer(hole, turn, diz, passes, strands)
        if lay is None:
            msgs.append(no_fit(i + 1))
            break
        laid.append((i, 0.0175 * lay['strand_m'] / (Sw * strands)))
        pr, Dl, P, c = lay['pr'], lay['last_hole'], lay['last_passes'], lay['last_cap']
        if P < 2:
            S = math.pi / 4 * (ID ** 2 - Dl ** 2 + pr ** 2)
        else:
            S = math.pi / 4 * (ID ** 2 - Dl ** 2 + (Dl ** 2 - (Dl - 2 * pr) ** 2) * P / c)
        Dout = math.sqrt(OD ** 2 + 4 * S / math.pi)
        Hw = Hs + 2 * S / (math.pi * ID)
        A = math.pi * (Dout * Hw + Dout ** 2 / 2) / 100  # cm²
        hole -= lay['layers'] * 2 * pr
        turn = lay['last_turn'] + 4 * pr
    else:
        dT = 0.0
        for _ in range(5):
            Pcu = sum(I[i] ** 2 * R20 * (1 + 0.00428 * (dT + 25 - 20)) for i, R20 in laid)
            Ptot = Pcore + Pcu
            dT = (1000 * Ptot / A) ** 0.833
        out[1107], out[1108], out[1109] = fixed(Pcu, 3), fixed(Ptot, 3), fixed(dT, 1)
    if fill > 0.4:
        msgs.append(FILL_ABOVE)
    return out, msgs


# The cases the tests use, each a branch of the calculation; shared by the C++ test's table
# (printed below) and the --calc test (which imports this file).
CASES = {
    'defaults': {},
    'bipolar outputs 1 and 3': dict(bipolar=(1, 0, 1, 0)),
    'bipolar output 2': dict(bipolar=(0, 1, 0, 0)),
    'defaults on Kool Mu': dict(material='125u Kool Mu Magnetics'),
    'output 2 absent, output 3 over output 1': dict(U=(12, 0, 12, 5)),
    'only output 1': dict(U=(12, 0, 0, 0)),
    'outputs 1 and 4, output 4 bipolar': dict(U=(12, 0, 0, 3.3), I=(10, 10, 1, 2), Imin=(0.4, 0.4, 0.1, 0.2),
                                              bipolar=(0, 0, 0, 1)),
    'exact half rounds up: 23 x 0.5 = 11.5 gives 12':
        dict(U=(5, 2, 0, 0), Ud=(1.4, 1.2, 0, 0), I=(5, 2, 0, 0), Imin=(0.25, 0.1, 0, 0), Uimp=12, F=100,
             core='D 26.9/14.7/11.2'),
    'just under a half rounds down: 23 x 0.4996 = 11.49 gives 11':
        dict(U=(5, 1.9975, 0, 0), Ud=(1.4, 1.2, 0, 0), I=(5, 2, 0, 0), Imin=(0.25, 0.1, 0, 0), Uimp=12, F=100,
             core='D 26.9/14.7/11.2'),
    'desired diameters in use, fill above 0.4': dict(use_d=True, d=(0.8, 1.1, 0.38, 0.2), J=5),
    'desired diameter above the table': dict(d=(3, 1.25, 0.38, 0.38)),
    'three strands of 2 mm': dict(core='D 46.7/24.1/18', U=(12, 0, 5, 0), I=(30, 0, 2, 0), Imin=(1, 0, 0.2, 0), J=4),
    'stack of three rings, Kool Mu': dict(rings=3, material='125u Kool Mu Magnetics', core='D 23.6/14.4/8.9'),
    'field too large while searching the turns': dict(core='D 10.2/5.1/4', F=10, I=(30, 10, 5, 5),
                                                      Imin=(20, 5, 5, 5)),
    'field too large at rated current': dict(I=(50, 10, 1, 1)),
    'field too large at the peak current': dict(core='D 12.7/7.6/4.8', U=(12, 0, 0, 0), I=(10, 0, 0, 0),
                                                Imin=(0.5, 0, 0, 0)),
    'fill above 0.4': dict(core='D 26.9/14.7/11.2', U=(12, 0, 5, 0), I=(20, 0, 2, 0), Imin=(1, 0, 0.2, 0), J=6),
    'winding 3 does not fit': dict(core='D 14/8.9/5.5', I=(4, 4, 1, 1), Imin=(0.4, 0.4, 0.2, 0.1)),
}


if __name__ == '__main__':
    # As the C++ tests hold them: {control, text} pairs and the messages.
    for name, kw in CASES.items():
        out, msgs = design(**kw)
        print('// ' + name)
        print('{' + ', '.join('{%d, "%s"}' % (key, out[key]) for key in sorted(out)) + '}')
        for msg in msgs:
            print('  ! ' + msg.replace('\n', '\\n'))
