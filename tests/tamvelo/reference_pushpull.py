# Independent working of Tamvelo's quick push-pull design for the fixture of the tests: a
# ferrite whose loss table is the pure power law Pv = 40·F^1.5·B^2.6 (mW/cm³, F in kHz,
# B in T), so the table lookups are exact and the design flux density has a closed form;
# the fixture's wire table (0.1 to 2 mm); the cores of the fixture catalogue.
# design(...) gives the text of every result label (by control number), the tool tips of
# the core label and of the voltage rows, and the messages in order.
import math
from decimal import Decimal, ROUND_HALF_UP

WIRES = [0.1, 0.2, 0.3, 0.4, 0.5, 0.53, 0.6, 0.63, 0.71, 0.8, 0.9, 1, 1.25, 1.5, 2]
MU0 = 1.2566370614359173e-06
MATERIAL = dict(mu=2200, Bmmax=0.36)


def fixed(x, n):
    """printf "%.nf" with an exact half rounded away from zero, as the suite shows numbers."""
    text = str(Decimal(x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))
    return text[1:] if text.startswith('-') and float(text) == 0 else text


def tidy(d):
    t = '%.3f' % d
    return t.rstrip('0').rstrip('.')


def area(d):
    return math.pi * d * d / 4


def first_wire_from(d):
    d = min(d, WIRES[-1])
    return next(i for i, w in enumerate(WIRES) if w >= d)


def ceil_(x):
    return math.floor(x) + (1 if math.floor(x) < x else 0)


def b_design(F):
    return min((200 / (40 * F ** 1.5)) ** (1 / 2.6), MATERIAL['Bmmax'])


def pv(F, B):
    return 40 * F ** 1.5 * B ** 2.6


def standard(text, messages):
    """The desired-diameter field fitted to the wire table: (index, field text)."""
    d = float(text.replace(',', '.')) if text else 0.0
    if d > WIRES[-1]:
        d = WIRES[-1]
    i = first_wire_from(d)
    shown = tidy(d) if d != float(text.replace(',', '.') or 0) else text.replace(',', '.')
    if WIRES[i] != d:
        messages.append('Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм'
                        % (shown, tidy(WIRES[i])))
    return i


def wire(I, j, use, desired, delta, Aeff):
    A = I / j
    if use:
        i = desired
        S = area(WIRES[i])
        eff = math.pi * (WIRES[i] * delta - delta * delta) if S > Aeff else S
        n = A / eff if A > eff else 1.0
        n = math.floor(n) + 1 if n / math.floor(n) > 1.1 else math.floor(n)
    else:
        n = ceil_(A / Aeff if A > Aeff else 1.0)
        i = first_wire_from(math.sqrt(4 * (A / n) / math.pi))
        S = area(WIRES[i])
    return '%sx%s' % (tidy(WIRES[i]), fixed(n, 0)), n * S


def design(scheme=0, mains=0, U=(10.8, 12, 14.4), ctl=0, F=50.0, stab=1, cooler=0,
           outs=((25, 200, '0.63', 0),), d1='0.63', use=1, core=None):
    """outs: (U2, P2, desired diameter text, rectifier) per existing output, in order 1..4
    (an output of voltage 0 is a gap). core: Ae, An, le, mu, shape (An already the window)."""
    labels, msgs = {}, []
    Ae, An, le, mu, shape = core['Ae'], core['An'], core['le'], core['mu'], core['shape']
    Ve = le * Ae / 1000
    hints = {'1047': 'Данные сердечника:\nСечение: %s мм2\nОкно: %s мм2\nДлина средней линии: %s мм\nОбъем: %s см3'
             % (fixed(Ae, 2), fixed(An, 2), fixed(le, 2), fixed(Ve, 3))}
    delta = 2.0871 / math.sqrt(F)
    Aeff = math.pi * (2.86 * delta * delta - delta * delta)
    labels['1036'] = tidy(WIRES[first_wire_from(2.86 * delta)])
    Umin, Unom, Umax = U
    if mains:
        Umin, Unom, Umax = Umin * 1.35, Unom * 1.35, Umax * 1.35
    Usat = min(0.02 * Unom, 2.5)
    j = 8 if cooler else 5

    def up(u):
        return {0: u - Usat, 1: 0.5 * u - Usat, 2: u - 2 * Usat}[scheme]
    Up = [up(Umin), up(Unom), up(Umax)]
    D = 0.45 if ctl == 0 else 0.5 - 1.2 * F / 1000
    Dmin = D
    Bm = b_design(F)
    N1 = ceil_(Up[2] * 250 / (F * Bm * Ae))
    labels['1031'] = '%d+%d' % (N1, N1) if scheme == 0 else '%d' % N1
    L1 = mu * MU0 * N1 * N1 * Ae / le
    labels['1032'], labels['1100'] = (fixed(L1, 3), 'мГн') if L1 >= 0.1 else (fixed(L1 * 1000, 1), 'мкГн')
    labels['1046'] = fixed(Up[2] * 250 / (F * N1 * Ae), 3)
    Pcore = pv(F, Up[1] * 250 / (F * N1 * Ae)) * Ve / 1000
    labels['1102'] = fixed(Pcore, 3)

    ids = dict(turns=[1034, 1039, 1041, 1087], wire=[1035, 1040, 1042, 1089], umin=[1037, 1043, 1044, 1091],
               unom=[1111, 1112, 1113, 1114], umax=[1050, 1051, 1052, 1093], L=[1062, 1064, 1065, 1066])
    amps = [['', '', '', ''] for _ in range(3)]
    copper, power, reflected, shares = 0.0, 0.0, 0.0, []
    regulated = False
    for k, (u2, p2, dtext, rect) in enumerate(outs):
        if u2 == 0:
            continue
        I = p2 / u2
        Ud = 1.2 if rect == 2 else 0.6
        E = u2 + Ud
        if stab:
            N2 = ceil_(0.5 * E * N1 / (Dmin * Up[0]))
            if not regulated:
                Dmin = 0.5 * E * N1 / (Up[0] * N2)
                D = 0.5 * E * N1 / (Up[1] * N2)
                regulated = True
            un = 2 * D * Up[1] * N2 / N1 - Ud
            labels[str(ids['unom'][k])] = fixed(un, 1)
        else:
            N2 = ceil_(0.5 * E * N1 / (D * Up[1]))
            v = [2 * D * p * N2 / N1 - Ud for p in Up]
            n = 1 if v[2] < 1000 else 0
            un = v[1]
            for name, x in zip(('umin', 'unom', 'umax'), v):
                labels[str(ids[name][k])] = fixed(x, n)
        for p in range(3):
            amps[p][k] = fixed(Up[p] * N2 / N1, 1)
        labels[str(ids['L'][k])] = fixed((un + Ud) * 1000 * (0.5 - D) * 5 / (F * I), 2)
        desired = standard(dtext, msgs)
        labels[str(ids['turns'][k])] = ('%d+%d' % (N2, N2)) if rect != 2 else '%d' % N2
        f = 1.0
        if rect == 0:
            Irms = math.sqrt(2 * D + 1) * I / 2
            f = math.sqrt((2 * D + 1) * 0.5 / D)
        elif rect == 1:
            Irms = math.sqrt(2 * D) * I / 2
        else:
            Irms = math.sqrt(2 * D) * I
        text, cu = wire(Irms, j, use, desired, delta, Aeff)
        labels[str(ids['wire'][k])] = text
        copper += cu * N2 * (2 if rect != 2 else 1)
        power += un * I
        reflected += N2 * I
        shares.append((f, un * I))
    heads = ['Минимальная', 'Номинальная', 'Максимальная']
    for p, first in zip(range(3), ('1037', '1111', '1050')):
        hints[first] = '%s амплитуда вторичных обмоток, Вольт\n1. %s\n2. %s\n3. %s\n4. %s' % (heads[p], *amps[p])
    labels['1055'] = fixed(power, 1)
    Iref = reflected / N1 + Pcore / Up[1]
    Iin = 2 * D * Iref * (0.5 if scheme == 1 else 1)
    Imag = D * Up[1] / (L1 * F) * 0.5
    labels['1029'], labels['1098'], labels['1131'] = fixed(Imag, 3), fixed(Imag + Iref, 3), fixed(Iin, 3)
    Pin = Iin * Unom
    Irms1, fp = (math.sqrt(D) * Iref, math.sqrt(2)) if scheme == 0 else (math.sqrt(2 * D) * Iref, 1.0)
    desired1 = standard(d1, msgs)
    text, cu = wire(Irms1, j, use, desired1, delta, Aeff)
    labels['1033'] = text
    copper += cu * N1 * (2 if scheme == 0 else 1)
    fill = copper / An
    labels['1053'] = fixed(fill, 3)
    eta = power / Pin
    labels['1063'] = fixed(math.sqrt(2 * D) * (Up[1] / N1) * An * j * 0.3 /
                           (sum(f * p / power for f, p in shares) + fp / eta) - Pcore, 1)
    if shape == 4 and N1 < 4:
        msgs.append('Число витков в первичной обмотке получилось менее четырех!\nУменьшите заданную частоту. '
                    'Либо решите проблему с намоткой такого малого числа витков.')
    if fill > 0.3:
        msgs.append('Коэффициент заполнения окна больше 0,3.\nПросчитайте размещаемость обмоток или выберите '
                    'сердечник большего размера.')
    return labels, hints, msgs


if __name__ == '__main__':
    ring = dict(Ae=95.89, An=float(fixed(area(23), 2)), le=89.65, mu=2200, shape=4)
    for k, v in design(core=ring)[0].items():
        print(k, v)
