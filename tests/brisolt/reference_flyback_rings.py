#!/usr/bin/env python3
"""Independent working of Brisolt's flyback transformer on a stack of powder rings, written
from the design rules (not from the program): every label text of the window for a set of
inputs, and the messages in order. The fixture (wires, materials, rings) is defined here and
written into the suite folder of the headless test.

    python3 tests/brisolt/reference_flyback_rings.py      # prints every case
"""

import math
from decimal import Decimal, ROUND_HALF_UP

MU0 = 1.2566370614359172  # nH/mm

WIRES = [0.1, 0.15, 0.2, 0.25, 0.3, 0.355, 0.38, 0.4, 0.45, 0.5, 0.56, 0.6, 0.63, 0.71, 0.8, 0.9, 1.0, 1.12,
         1.25, 1.5, 1.8, 2.0]

KOOL_MU_60 = dict(name='60u Kool Mu Magnetics', mui=60, H=[0, 1000, 5000, 20000, 60000],
                  mu=[1, 0.98, 0.85, 0.5, 0.2], k=[80.0, 2.0, 1.4])
KOOL_MU_125 = dict(name='125u Kool Mu Magnetics', mui=125, H=[0, 1000, 10000, 40000], mu=[1, 0.9, 0.5, 0.2],
                   k=[100.0, 2.0, 1.5])
MICROMETALS = dict(name='-26 MicroMetals Yellow-White', mui=75, H=[0, 5000, 20000], mu=[1, 0.6, 0.2],
                   k=[1e9, 3e8, 2e6, 1e-3])
# Roll-off data that end early: the fields of a design run past them.
SHORT = dict(name='300u Short Test', mui=300, H=[0, 500, 1500], mu=[1, 0.95, 0.6], k=[100.0, 2.0, 1.5])
MATERIALS = [KOOL_MU_60, KOOL_MU_125, MICROMETALS, SHORT]

# name: OD, ID, H, Ae, le. Sorted, "D 26.9/14.7/11.2" is the seventh entry.
RINGS = {
    'D 10.2/5.1/4': (10.2, 5.1, 4, 9.5, 23),
    'D 12.7/7.6/4.8': (12.7, 7.6, 4.8, 11.5, 31),
    'D 14/8.9/5.5': (14, 8.9, 5.5, 13.4, 34.3),
    'D 16.5/10.2/6.4': (16.5, 10.2, 6.4, 19.2, 39.9),
    'D 20.3/12.7/6.4': (20.3, 12.7, 6.4, 22.1, 50.3),
    'D 23.6/14.4/8.9': (23.6, 14.4, 8.9, 37.5, 58.8),
    'D 26.9/14.7/11.2': (26.9, 14.7, 11.2, 65.4, 63.5),
    'D 32.8/20.1/10.7': (32.8, 20.1, 10.7, 67.8, 81.4),
    # The default ring with a narrower hole: only the window changes, so the defaults fill
    # 0.3004 (shown "0.300", no warning) and 0.3009 of it.
    'D 32.8/12.43/10.7': (32.8, 12.43, 10.7, 67.8, 81.4),
    'D 32.8/12.42/10.7': (32.8, 12.42, 10.7, 67.8, 81.4),
    'D 46.7/24.1/18': (46.7, 24.1, 18, 199, 107),
}

FIELD = ('Напряженность магнитного поля получается слишком велика.\nРасчеты прерваны.\n'
         'Выберите сердечник с меньшей проницаемостью или выберите сердечник большего размера.')
FILL = ('Коэффициент заполнения окна больше 0,3.\n'
        'Просчитайте размещаемость обмотки или выберите сердечник большего размера.')


def replaced(given, standard):
    return 'Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм' % (given, standard)


def fixed(value, decimals):
    q = Decimal(1).scaleb(-decimals)
    text = str(Decimal(value).quantize(q, rounding=ROUND_HALF_UP))
    return text[1:] if text.startswith('-') and set(text[1:]) <= set('0.') else text


def tidy(d):
    text = fixed(d, 3)
    return text.rstrip('0').rstrip('.') if '.' in text else text


def tables(m):
    """r and B on the grid of 100 A/m, filled up to the first grid point at or above the last point."""
    r = [0.0] * 801
    B = [0.0] * 801
    r[0] = 1.0
    H, mu = m['H'], m['mu']
    for k in range(1, 801):
        Hk = 100.0 * k
        last = Hk >= H[-1]
        if last:
            r[k] = mu[-1]
        else:
            j = max(i for i in range(len(H)) if H[i] <= Hk)
            a = math.log(mu[j + 1] / mu[j]) / math.log(H[j + 1] / H[j]) if H[j] > 0 else 0.0
            r[k] = mu[j] * (Hk / H[j]) ** a if H[j] > 0 else mu[j]
        B[k] = B[k - 1] + (m['mui'] * r[k - 1] + m['mui'] * r[k]) / 2 * MU0 * 0.0001
        if last:
            break
    return r, B


def lookup(T, H):
    x = H / 100
    i = int(x)
    return T[i] + (T[i + 1] - T[i]) * (x - i)


def loss_density(Bac, F, m):
    k = m['k']
    if 'MicroMetals' in m['name']:
        f = 1000 * F
        return f / (k[0] / Bac ** 3 + k[1] / Bac ** 2.3 + k[2] / Bac ** 1.65) + k[3] * F * F * Bac * Bac
    return k[0] * Bac ** k[1] * F ** k[2]


def standard(d):
    """The first table wire not thinner than d (the thickest above the table)."""
    for w in WIRES:
        if w >= d:
            return w
    return WIRES[-1]


def ceil_rule(x):
    t = math.trunc(x)
    return t + 1 if t < x else t


def design(Umin=200, Unom=290, Umax=350, ac=False, F=100, Ur=125, auto=False, Usw=600, rds=True, Rds=1.2,
           Usat=1.0, J=5, kc=50, Uth=1, d1=0.38, use_d=False,
           secondaries=((24, 2, 0.8, 0.6), (14, 0.02, 0.8, 0.2)), rings=1, core='D 32.8/20.1/10.7',
           m=KOOL_MU_60):
    """Returns (texts by label name, messages in order)."""
    out = {}
    msgs = []
    OD, ID, Hr, Ae1, le = RINGS[core]
    Ae = rings * Ae1
    An = math.pi * ID * ID / 4
    Ve = le * Ae / 1000
    out.update(Ae=fixed(Ae, 2), An=fixed(An, 1), Ve=fixed(Ve, 2))
    delta = 2.0871 / math.sqrt(F)
    Sd = math.pi * delta * delta
    out['skinHint'] = 'Диаметр провода по скин-эффекту %s мм' % fixed(2 * delta, 3)
    r, B = tables(m)
    dU = 0.05 * Umin
    if ac:
        U1 = 1.35 * Umin - dU
        Umin, Unom, Umax = 1.35 * Umin, 1.35 * Unom, 1.35 * Umax
    else:
        U1 = Umin
    used = [s for s in secondaries if s[0] != 0]
    P2 = sum((u + ud) * i for u, i, ud, _ in used)
    Pout = sum(u * i for u, i, ud, _ in used)
    eta = 0.95 * Pout / P2
    W = 1000 * P2 / (F * eta)
    sat = 0.0 if rds else Usat
    if auto:
        Ur = 0.9 * Umin
        if 0.9 * Usw - 2 * Ur - Umax < 0:
            Ur = 0.5 * (0.9 * Usw - Umax)
        out['UrField'] = fixed(Ur, 0)
    U21, _, Ud1, _ = secondaries[0]
    n = Ur / (U21 + Ud1)
    k_in = kc / 100
    for _ in range(5):
        D = Ur / (U1 - sat + Ur)
        Lmax = 500000 * (U1 - sat) ** 2 * D * D * (1 + k_in) / ((1 - k_in) * F * F * W)
        dI = 1000 * (U1 - sat) * D / (F * Lmax)
        Ipk = dI / (1 - k_in)
        if rds:
            sat = 0.5 * Ipk * Rds
    lmax = ('%s%s' % (fixed(Lmax, 1), 'мкГн')) if Lmax < 1000 else ('%s%s' % (fixed(Lmax / 1000, 3), 'мГн'))
    out['inductanceHint'] = 'Индуктивность первичной обмотки должна быть не более ' + lmax
    mue = m['mui']
    AL = mue * MU0 * Ae / (1000 * le)
    Hlast = m['H'][-1]
    for _ in range(10):
        N = math.trunc(math.sqrt(Lmax / AL))
        Hdc = 1000 * (Ipk - dI / 2) * N / le
        if Hdc > Hlast:
            msgs.append(FIELD)
            return out, msgs
        mue = m['mui'] * lookup(r, Hdc)
        AL = mue * MU0 * Ae / (1000 * le)
    out['mue'] = fixed(mue, 1)
    N2 = math.trunc(math.sqrt(Lmax / AL) / n)
    N1 = math.trunc(N2 * n)
    UrOut = N1 / N2 * (U21 + Ud1)
    out['UrOut'] = fixed(UrOut, 1)
    out['spike'] = fixed(Usw - UrOut - Umax, 1)
    L = N1 * N1 * AL
    out['N1'] = fixed(N1, 0)
    out['L'], out['LUnit'] = (fixed(L / 1000, 3), 'мГн') if L >= 1000 else (fixed(L, 3), 'мкГн')
    out['AL'] = fixed(AL * 1000, 1)

    def point(U):
        D = UrOut / (U + UrOut)
        dI = 1000 * D * U / (F * L)
        k = (2 * W - L * dI * dI) / (2 * W + L * dI * dI)
        if k < 0:
            k = 0.0
            dI = math.sqrt(2 * W / L)
            D = dI * L * F / (1000 * U)
        Ipk = dI / (1 - k)
        Iavg = 0.5 * (1 + k) * Ipk * D
        Irms = math.sqrt(D) * Ipk * math.sqrt(k * k + k * (1 - k) + (1 - k) ** 2 / 3)
        return D, dI, k, Ipk, Iavg, Irms

    for i, U in ((2, Umax), (1, Unom)):
        D, _, k, _, Iavg, Irms = point(U)
        out['D%d' % i], out['k%d' % i], out['I%d' % i] = fixed(D, 3), fixed(100 * k, 2), fixed(Iavg, 3)
        out['hintI%d' % i] = 'Действующий ток %s A' % fixed(Irms, 3)
    if rds:
        sat = 0.0
    for _ in range(10):
        D, dI, k, Ipk, Iavg, Irms = point(U1 - sat)
        if rds:
            sat = 0.5 * Ipk * (1 + k) * Rds
    if rds:
        out['Usat'] = fixed(sat, 3)
    out['D0'], out['Ipk'], out['k0'], out['I0'] = fixed(D, 3), fixed(Ipk, 3), fixed(100 * k, 2), fixed(Iavg, 3)
    out['hintI0'] = 'Действующий ток %s A' % fixed(Irms, 3)
    Bac = L * dI / (2 * N1 * Ae)
    out['fluxHint'] = 'Амплитуда переменной составляющей индукции %s T' % fixed(Bac, 3)
    Hpk = 1000 * N1 * Ipk / le
    if Hpk > Hlast:
        msgs.append(FIELD)
        return out, msgs
    out['Bpk'] = fixed(lookup(B, Hpk), 3)
    out['coreLoss'] = fixed(loss_density(Bac, F, m) * Ve / 1000, 3)
    out['Rsense'] = fixed(Uth / (1.5 * Ipk), 3)
    out['C'] = fixed(Iavg * 4000 / dU, 0)

    def wire(I, desired):
        A = I / J
        if use_d:
            d = desired
            Acu = math.pi * d * d / 4
            s = A / Acu if A > Acu else 1
            strands = math.trunc(s) + 1 if s / math.trunc(s) > 1.1 else math.trunc(s)
        else:
            s = A / Sd if A > Sd else 1
            strands = ceil_rule(s)
            dc = math.sqrt(4 * A / (math.pi * strands))
            d = standard(dc)
            Acu = math.pi * d * d / 4
        Aeff = math.pi * (d * delta - delta * delta) if Acu > Sd else Acu
        return d, Acu, strands, I / (Aeff * strands)

    def desired(d):
        s = standard(d)
        if s != d:
            msgs.append(replaced(tidy(d), tidy(s)))
        return s

    dp = desired(d1)
    d, Acu, strands, Jp = wire(Irms, dp)
    copper = Acu * strands * N1
    wires = ['витков, провод %s x %d' % (tidy(d), strands), fixed(Jp, 3)]
    rows = {}
    for i, (U2, I2, Ud, dd) in enumerate(secondaries):
        if U2 == 0:
            continue
        n2 = N2 if i == 0 else ceil_rule((U2 + Ud) / (U21 + Ud1) * N2)
        Ipk2 = 2 * I2 / ((1 + k) * (1 - D))
        I2rms = math.sqrt(1 - D) * Ipk2 * math.sqrt(k * k + k * (1 - k) + (1 - k) ** 2 / 3)
        mm, w = k * Ipk2, (1 - k) * Ipk2
        if mm > I2:
            e = mm - I2
            S = (e * e + e * w + w * w / 3) * (1 - D)
        else:
            a, b = I2 - mm, Ipk2 - I2
            S = (a ** 3 + b ** 3) * (1 - D) / (3 * (1 - k) * Ipk2)
        Ic = math.sqrt(S + I2 * I2 * D)
        Uout = U2 if i == 0 else (U21 + Ud1) * n2 / N2 - Ud
        Urev = n2 * Umax / N1 + Uout
        ds, Acus, st, J2 = wire(I2rms, desired(dd))
        copper += Acus * st * n2
        rows[i] = dict(turns=fixed(n2, 0), wire='%s x %d' % (tidy(ds), st),
                       Uout=fixed(Uout, 1 if Uout >= 1000 else 2) + ' В', Urev=fixed(Urev, 0) + ' В',
                       Ic=fixed(Ic, 3) + ' А', J=fixed(J2, 3), hint='Действующий ток %s A' % fixed(I2rms, 3))
    fill = copper / An
    if fill > 0.3005:
        msgs.append(FILL)
    out['wireP'], out['JP'] = wires
    out['fill'] = fixed(fill, 3)
    for i, row in rows.items():
        for key, text in row.items():
            out['%s%d' % (key, i)] = text
    return out, msgs


# The cases of the headless test: the inputs of design() and, where a field's text differs
# from what str() of the value gives, the text typed.
CASES = {
    'defaults': dict(),
    'two rings, 125u': dict(rings=2, m=KOOL_MU_125),
    'three rings, big ring': dict(rings=3, core='D 46.7/24.1/18', secondaries=((12, 8, 0.5, 1.0),)),
    'saturation switch, AC supply': dict(rds=False, Usat=1.5, ac=True, Umin=207, Unom=230, Umax=253),
    'auto reflected voltage (0.9 Umin)': dict(auto=True, Umin=100, Unom=150, Umax=200),
    'auto reflected voltage (switch limit)': dict(auto=True),
    'discontinuous current': dict(kc=0, secondaries=((5, 3, 0.5, 0.8), (12, 0.5, 0.7, 0.3), (15, 0.1, 0.7, 0.2))),
    'five secondaries, desired diameters': dict(use_d=True, d1=0.42, secondaries=(
        (24, 1, 0.8, 0.6), (12, 0.5, 0.6, 0.4), (5, 1.5, 0.4, 0.63), (15, 0.2, 0.7, 0.25), (3.3, 0.3, 0.4, 0.3))),
    'four secondaries, MicroMetals': dict(m=MICROMETALS, core='D 26.9/14.7/11.2', secondaries=(
        (24, 1, 0.8, 0.6), (12, 0.5, 0.6, 0.4), (5, 1, 0.4, 0.63), (15, 0.2, 0.7, 0.25))),
    'three secondaries, high voltage output': dict(F=50, secondaries=((1200, 0.05, 2, 0.2), (24, 0.2, 0.8, 0.3),
                                                                        (12, 0.1, 0.6, 0.2))),
    'field too large in the turns search': dict(m=SHORT, secondaries=((24, 10, 0.8, 0.6),)),
    'field too large at the peak current': dict(m=SHORT, secondaries=((24, 5, 0.8, 0.6),)),
    'fill 0.300 is no warning': dict(core='D 32.8/12.43/10.7'),
    'fill 0.301 warns': dict(core='D 32.8/12.42/10.7'),
    'fill above 0.3': dict(core='D 14/8.9/5.5', F=50, secondaries=((24, 1, 0.8, 0.6), (14, 0.02, 0.8, 0.2))),
}

if __name__ == '__main__':
    for name, kw in CASES.items():
        texts, messages = design(**kw)
        print(name, texts, messages)
