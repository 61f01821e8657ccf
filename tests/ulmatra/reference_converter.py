# Independent working of Ulmatra's converter choke for the fixture of the C++ tests (the
# wires, materials and rings of tests/ulmatra/ulmatra_session.cpp), written apart from the
# program, in SI units inside.
# It prints, per case, every label text the program must show, the messages in order, the
# field texts the calculation rewrites and the two hint texts:
#     python3 tests/ulmatra/reference_converter.py
import math
from decimal import Decimal, ROUND_HALF_UP

MU0 = 4e-7 * math.pi

WIRES = [(0.1, 0.15), (0.2, 0.25), (0.3, 0.35), (0.4, 0.45), (0.5, 0.55), (0.53, 0.58), (0.6, 0.65), (0.63, 0.68),
         (0.71, 0.76), (0.8, 0.85), (0.9, 0.95), (1, 1.08), (1.06, 1.14), (1.25, 1.33), (1.5, 1.58), (2, 2.08)]

MICROMETALS26 = dict(name='-26 MicroMetals Yellow-White', mui=75, H=[0, 5000, 20000], mu=[1, 0.6, 0.2],
                     k=[0.001, 0.07, 0.48, 19])
KOOLMU125 = dict(name='125u Kool Mu Magnetics', mui=125, H=[0, 1000, 10000, 40000], mu=[1, 0.9, 0.5, 0.2],
                 k=[100, 2, 1.5, 0])

# OD, ID, H (mm), Ae (mm²), le (mm) of one ring
T106 = (26.9, 14.5, 11.1, 65.9, 64.9)
D10 = (10.2, 5.1, 4, 9.5, 23)
D46 = (46.7, 24.1, 18, 199, 107)

STOP_LOW = ("Выходное напряжение слишком мало по сравнению с максимальным входным напряжением.\n"
            "Исправьте исходные данные.")
STOP_HIGH = ("Выходное напряжение слишком велико по сравнению с минимальным входным напряжением.\n"
             "Исправьте исходные данные.")
STOP_FIELD = ("Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n"
              "Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.")
STOP_DROP = ("Падение на транзисторе слишком велико.\nНеправильно выбран транзистор.\n"
             "Велико сопротивление канала\nили напряжение насыщения.")
STOP_FIT = ("Расчеты прерваны.\nНевозможно разместить такое количество провода в окне магнитопровода.\n"
            "   1. Выберите сердечник большего размера.\n   2. Увеличьте число магнитопроводов в пакете.")
WARN_FILL = ("Коэффициент заполнения окна больше 0,4.\n"
             "Просчитайте размещаемость обмотки или выберите сердечник большего размера.")


def fmt(x, n):
    """printf %.nf with exact halves rounded away from zero, no negative zero."""
    q = Decimal(x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP)
    s = format(q, 'f')
    if s.startswith('-') and Decimal(s) == 0:
        s = s[1:]
    return s


def tidy(x):
    s = fmt(x, 3)
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    return s


def inductance(uh):
    return (fmt(uh / 1000, 3), 'мГн') if uh >= 1000 else (fmt(uh, 3), 'мкГн')


def resistance(ohm):
    if ohm > 1:
        return fmt(ohm, 3), 'Ом'
    if ohm > 0.001:
        return fmt(ohm * 1e3, 3), 'мОм'
    return fmt(ohm * 1e6, 3), 'мкОм'


def rolloff_tables(m):
    H, mu, mui = m['H'], m['mu'], m['mui']
    r = [0.0] * 801
    B = [0.0] * 801
    r[0] = 1.0
    for k in range(1, 801):
        Hk = 100.0 * k
        if Hk >= H[-1]:
            r[k] = mu[-1]
        else:
            j = max(i for i in range(len(H)) if H[i] <= Hk)
            if H[j] == 0:
                r[k] = mu[j]
            else:
                a = math.log(mu[j + 1] / mu[j]) / math.log(H[j + 1] / H[j])
                r[k] = mu[j] * (Hk / H[j]) ** a
        # flux density: trapezoid of mu0*mui*r over one 100 A/m step, in T
        B[k] = B[k - 1] + MU0 * mui * (r[k - 1] + r[k]) / 2 * 100.0
        if Hk >= H[-1]:
            break
    return r, B


def lookup(T, H):
    x = H / 100.0
    i = int(x)
    if i >= 800:
        return T[800]
    return T[i] + (T[i + 1] - T[i]) * (x - i)


def loss_density(Bac, F, m):  # mW/cm³
    k = m['k']
    if 'MicroMetals' in m['name']:
        f = F * 1e3
        return f / (k[0] / Bac ** 3 + k[1] / Bac ** 2.3 + k[2] / Bac ** 1.65) + k[3] * F * F * Bac * Bac
    return k[0] * Bac ** k[1] * F ** k[2]


def layers_of(ID, Hs, OD, diz):
    """Passes per layer and mean turn length per layer (mm); pitch 1.15 × diz both ways."""
    p = 1.15 * diz
    caps, lens = [], []
    length = 2 * Hs + OD - ID
    hole = ID
    layer = 1
    while p <= hole:
        s = p / (hole - p) if hole > p else 2.0
        if 0 < s <= 1:
            caps.append(int(math.pi / math.asin(s)))
            length += 4 * p if layer % 2 == 1 else 2 * p
            lens.append(length)
        elif p < hole:
            caps.append(1)
            length += 2 * p
            lens.append(length)
        else:
            caps.append(0)
            lens.append(0.0)
        hole -= 2 * p
        layer += 1
    return caps, lens


def design(topology='boost', Umin=10.8, Umax=14.4, Uout=19, Iout=7, rip=40, F=100, Dmax=0.9, fet=True,
           Rds=0.008, Usat=0.2, Ud=0.6, J=5, Uth=1, dw=1.06, used=False, n=1, ring=T106, m=MICROMETALS26):
    out = dict(messages=[], labels={}, fields={}, hints={})
    L_ = out['labels']
    OD, ID, Hring, Ae1, le = ring
    # core data of the loaded ring
    An = math.pi / 4 * ID ** 2
    Ae = n * Ae1
    Ve = Ae * le / 1000  # cm³
    out['fields']['An'] = fmt(An, 1)
    out['fields']['Ve'] = fmt(Ve, 2)
    if rip < 1:
        rip = 1
        out['fields']['ripple'] = '1'
    elif rip > 200:
        rip = 200
        out['fields']['ripple'] = '200'
    r = rip / 100.0
    U0 = Uout + Ud
    U = [Umin, Umax]
    IL = [0.0, 0.0]
    for _ in range(20):
        drop = [i * Rds for i in IL] if fet else [Usat, Usat]
        big = max(drop)
        if big > 0.05 * Umin:
            if fet:
                out['fields']['Usat'] = fmt(big, 3)
            out['messages'].append(STOP_DROP)
            return out
        if topology == 'boost':
            D = [(U0 - U[c]) / (U0 - drop[c]) for c in (0, 1)]
        elif topology == 'buck':
            D = [U0 / (U[c] + Ud - drop[c]) for c in (0, 1)]
        else:
            D = [U0 / (U[c] - drop[c] + U0) for c in (0, 1)]
        if D[1] / F * 1000 < 0.1:
            out['messages'].append(STOP_LOW)
            return out
        if D[0] > Dmax:
            out['messages'].append(STOP_HIGH)
            return out
        IL = [Iout] * 2 if topology == 'buck' else [Iout / (1 - d) for d in D]
    usw = drop
    period = 1e-3 / F  # s
    if topology == 'buck':
        volt_s = [(U[c] - usw[c] - Uout) * D[c] * period for c in (0, 1)]
    else:
        volt_s = [(U[c] - usw[c]) * D[c] * period for c in (0, 1)]
    if topology == 'buck':
        Lreq = max(volt_s) / (r * Iout)
        Id = Iout
    else:
        Lreq = max(volt_s[c] / (r * IL[c]) for c in (0, 1))
        Id = IL[0]
    # ripple percentages at the required inductance, before the turns are known
    for c, key in ((0, 'ripple_min'), (1, 'ripple_max')):
        L_[key] = fmt(volt_s[c] / Lreq / IL[c] * 100, 1)
    r_tab, B_tab = rolloff_tables(m)
    limit = min(m['H'][-1], 80000)
    Ae_m, le_m = Ae * 1e-6, le * 1e-3
    AL0 = MU0 * m['mui'] * Ae_m / le_m  # H per turn²
    AL = AL0
    for _ in range(10):
        N = math.ceil(math.sqrt(Lreq / AL))
        Hf = N * Id / le_m
        if Hf > limit:
            out['messages'].append(STOP_FIELD)
            if fet:
                out['fields']['Usat'] = fmt(max(usw), 3)
            return out
        mue = lookup(r_tab, Hf) * m['mui']
        AL = MU0 * mue * Ae_m / le_m
    L = AL * N * N
    L0 = AL0 * N * N
    dI = [v / L for v in volt_s]
    Ipk = [IL[c] + dI[c] / 2 for c in (0, 1)]
    Iv = [Ipk[c] - dI[c] for c in (0, 1)]
    Irms = [math.sqrt(Iv[c] ** 2 + Iv[c] * dI[c] + dI[c] ** 2 / 3) for c in (0, 1)]
    Itr = [math.sqrt(D[c]) * Irms[c] for c in (0, 1)]
    if topology == 'buck':
        Icap = max(dI) / 2 / math.sqrt(3)
        Iin = [D[c] * Iout for c in (0, 1)]
    else:
        X = [Iv[c] - Iout for c in (0, 1)]
        Icap = max(math.sqrt((1 - D[c]) * (X[c] ** 2 + X[c] * dI[c] + dI[c] ** 2 / 3) + D[c] * Iout ** 2)
                   for c in (0, 1))
        Iin = [IL[c] for c in (0, 1)] if topology == 'boost' else [Iout * D[c] / (1 - D[c]) for c in (0, 1)]
    for c, key in ((0, 'ripple_min'), (1, 'ripple_max')):
        L_[key] = fmt(dI[c] / IL[c] * 100, 1)
    if fet:
        out['fields']['Usat'] = fmt(max(usw), 3)
    Hpk = N * max(Ipk) / le_m
    if Hpk > limit:
        out['messages'].append(STOP_FIELD)
        return out
    Bpk = lookup(B_tab, Hpk)
    Bac = 0.5 * max(volt_s) / (Ae_m * N)
    Pv = loss_density(Bac, F, m)
    Rs = Uth / max(Ipk) / 1.5
    I = max(Irms)
    Sreq = I / J
    S = [math.pi * d * d / 4 for d, _ in WIRES]
    # the desired diameter becomes a table diameter
    want = min(dw, WIRES[-1][0])
    idx = next(i for i, (d, _) in enumerate(WIRES) if d >= want)
    if WIRES[idx][0] != want:
        out['messages'].append('Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм'
                               % (tidy(want), tidy(WIRES[idx][0])))
        out['fields']['diameter'] = tidy(WIRES[idx][0])
    if used:
        x = max(1.0, Sreq / S[idx])
        k = math.floor(x)
        strands = k + 1 if x / k > 1.1 else k
        w = idx
    else:
        strands = math.ceil(Sreq / S[-1]) if Sreq > S[-1] else 1
        w = next(i for i in range(len(S)) if S[i] >= Sreq / strands)
    Scu = strands * S[w]
    L_['wire'], L_['wire_unit'] = tidy(WIRES[w][0]), 'мм'
    fill = N * Scu / An
    caps, lens = layers_of(ID, n * Hring, OD, WIRES[w][1])
    P = N * strands
    if P > sum(caps):
        out['messages'].append(STOP_FIT)
        return out
    pitch = 1.15 * WIRES[w][1]
    done, lsum, l, hole = 0, 0.0, 0, ID
    left = P
    while left > caps[l]:
        left -= caps[l]
        lsum += caps[l] * lens[l]
        l += 1
        hole -= 2 * pitch
    strand_m = (lsum + left * lens[l]) / strands / 1000
    nlayers = l + left / caps[l]
    if left > 1:
        area = math.pi / 4 * (ID ** 2 - hole ** 2 + (hole ** 2 - (hole - 2 * pitch) ** 2) * left / caps[l])
    else:
        area = math.pi / 4 * (ID ** 2 - hole ** 2 + pitch ** 2)
    Dout = math.sqrt(OD ** 2 + 4 * area / math.pi)
    Hw = n * Hring + 2 * area / (math.pi * OD)
    surface = math.pi * (Dout * Hw + Dout ** 2 / 2) / 100  # cm²
    Pcore = Ve * Pv / 1000
    rise = 0.0
    for _ in range(5):
        R = 0.0175 * strand_m * (1 + 0.00428 * (rise + 5)) / (S[w] * strands)
        Pcu = R * I * I
        Ptot = Pcore + Pcu
        rise = (1000 * Ptot / surface) ** 0.833
    L_['Lreq'], L_['Lreq_unit'] = inductance(Lreq * 1e6)
    L_['L'], L_['L_unit'] = inductance(L * 1e6)
    L_['L0'], L_['L0_unit'] = inductance(L0 * 1e6)
    L_['AL'] = fmt(AL * 1e9, 1)
    L_['mu'] = fmt(mue, 1)
    L_['N'] = str(N)
    L_['strands'] = str(strands)
    L_['fill'] = fmt(fill, 3)
    L_['length'] = fmt(strand_m, 3)
    L_['R'], L_['R_unit'] = resistance(R)
    L_['Jmax'] = fmt(I / Scu, 3)
    L_['Bpk'] = fmt(Bpk, 3)
    L_['core_loss'], L_['copper_loss'], L_['total_loss'] = fmt(Pcore, 3), fmt(Pcu, 3), fmt(Ptot, 3)
    L_['rise'] = fmt(rise, 0)
    L_['Rs'], L_['Rs_unit'] = fmt(Rs, 3), 'Ом'
    for c, s in ((0, 'min'), (1, 'max')):
        L_['Iin_' + s] = fmt(Iin[c], 3)
        L_['Ipk_' + s] = fmt(Ipk[c], 3)
        L_['Irms_' + s] = fmt(Irms[c], 3)
        L_['Itr_' + s] = fmt(Itr[c], 3)
        L_['D_' + s] = fmt(D[c], 3)
    L_['Icap'] = fmt(Icap, 3)
    out['hints']['layers'] = 'Число слоев ' + fmt(nlayers, 3)
    out['hints']['Bac'] = 'Амплитуда переменной составляющей индукции ' + fmt(Bac, 3) + ' T'
    if fill > 0.4:
        out['messages'].append(WARN_FILL)
    return out


CASES = [
    ('boost, defaults, field-effect transistor', {}),
    ('boost, bipolar transistor 0.2 V', dict(fet=False)),
    ('buck 18…30 V to 12 V 5 A, field-effect', dict(topology='buck', Umin=18, Umax=30, Uout=12, Iout=5, rip=30,
                                                   Rds=0.02)),
    ('buck, bipolar 0.5 V', dict(topology='buck', Umin=18, Umax=30, Uout=12, Iout=5, rip=30, fet=False, Usat=0.5)),
    ('inverting 10.8…14.4 V to 12 V 2 A, field-effect', dict(topology='inv', Uout=12, Iout=2, rip=50, Rds=0.03)),
    ('inverting, bipolar 0.3 V, Kool Mu', dict(topology='inv', Uout=12, Iout=2, rip=50, fet=False, Usat=0.3,
                                               m=KOOLMU125)),
    ('boost, defaults on Kool Mu', dict(m=KOOLMU125)),
    ('desired 0,51 mm becomes 0.53 mm and is used', dict(used=True, dw=0.51)),
    ('desired 1.25 mm in use, strands by the 1.1 rule', dict(used=True, dw=1.25, Iout=12, rip=60, ring=D46)),
    ('a stack of two rings, ripple 250 % clamped', dict(n=2, rip=250)),
    ('ripple 0,5 % clamped to 1 % on the large ring', dict(rip=0.5, Iout=1, ring=D46)),
    ('fill factor above 0.4', dict(Iout=3, J=3, rip=20)),
    ('output too low: buck, on-time at Umax below 0.1 µs', dict(topology='buck', Umin=18, Umax=30, Uout=0.01, Ud=0,
                                                               F=5000)),
    ('output too high: buck above the supply', dict(topology='buck', Umin=10, Umax=14, Uout=12)),
    ('output too low: boost below the supply', dict(Uout=12)),
    ('drop too large: field-effect, second pass', dict(Rds=0.05)),
    ('drop too large: bipolar', dict(fet=False, Usat=0.6)),
    ('field too large in the turns design', dict(Iout=30, ring=D10)),
    ('field too large at the peak current', dict(Iout=11, rip=100, ring=D10)),
    ('wire does not fit', dict(ring=D10, Iout=3)),
]

NAMED = {STOP_LOW: 'kOutputTooLow', STOP_HIGH: 'kOutputTooHigh', STOP_FIELD: 'kFieldTooLarge',
         STOP_DROP: 'kDropTooLarge', STOP_FIT: 'kWireDoesNotFit', WARN_FILL: 'kFillAbove'}


def cpp(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def as_cpp(name, res):
    pairs = lambda d: '{' + ', '.join('{%s, %s}' % (cpp(k), cpp(v)) for k, v in d.items()) + '}'
    msgs = '{' + ', '.join(NAMED.get(m, cpp(m)) for m in res['messages']) + '}'
    return '// %s\n{%s,\n %s,\n %s,\n %s}' % (name, pairs(res['labels']), pairs(res['fields']), pairs(res['hints']),
                                          msgs)


if __name__ == '__main__':
    import sys
    for name, kw in CASES:
        res = design(**kw)
        if '--cpp' in sys.argv:
            print(as_cpp(name, res) + ',')
            continue
        print('==', name)
        for k in ('messages', 'fields', 'hints', 'labels'):
            print(' ', k, res[k])
