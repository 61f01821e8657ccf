#!/usr/bin/env python3
# Independent working of Ostrina's mains transformer: from the inputs of a saved file to the
# text of every result label, the comment, the rewritten fields and the messages, written
# out from the rules of the calculation by hand, without the program's code.
import math
from decimal import Decimal, ROUND_HALF_UP

# The wire table of the tests: bare diameter, diameter over the enamel, mass g/m.
WIRES = [
    (0.1, 0.12, 0.07), (0.2, 0.23, 0.28), (0.3, 0.34, 0.63), (0.4, 0.44, 1.12), (0.5, 0.55, 1.75),
    (0.6, 0.65, 2.52), (0.8, 0.86, 4.47), (1.0, 1.08, 6.98), (1.25, 1.33, 10.9), (1.5, 1.59, 15.7),
    (2.0, 2.1, 27.9),
]

SHAPE_LIMIT = [1.7, 1.7, 1.7, 1.2, 1.2]
ORDINAL = ['первой', 'второй', 'третьей', 'четвертой', 'пятой']
ENDING = ['ой', 'ой', 'ей', 'ой', 'ой']
DERATE = {2: 0.99, 3: 0.96, 4: 0.93, 5: 0.9, 6: 0.87}
OVERFULL_MESSAGE = ('Расчет прерван!\nОкно сердечника слишком заполнено.\nПолная заданная мощность слишком велика.\n'
                    'Уменьшите полную заданную мощность.')
OVERFULL_COMMENT = ('Расчет прерван!\r\nОкно сердечника слишком заполнено.\r\nПолная заданная мощность сишком велика.\r\n'
                    'Уменьшите полную заданную мощность.')


def f(x, n):
    """printf "%.nf" with an exact half away from zero, never "-0"."""
    s = str(Decimal(x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))
    if s.startswith('-') and float(s) == 0:
        s = s[1:]
    return s


def tidy(d):
    s = '%.3f' % d
    return s.rstrip('0').rstrip('.')


def power_text(p):
    return f(p, 1) if p >= 10000 else f(p, 2)


def num(text):
    text = text.replace(',', '.').strip()
    try:
        return float(text) if text else 0.0
    except ValueError:
        return 0.0


DEFAULTS = dict(core=2, lst='25', hst='32', lok='25', hok='40', hkar='27', hkar1='34', lkar='38', megsl='0,1',
                megob='0,3', razmery=0, Bm='1,5', F='50', j='3,5', U1nom='220', U1max='253',
                U2=['20', '', '', '', ''], I2=['5', '', '', '', ''], tap=[0] * 5, d11='', d2=[''] * 5, use_d=0)


def calculate(inp, wires=WIRES):
    """Returns (labels, fields, comment, messages, shares): labels by control number."""
    v = dict(DEFAULTS)
    v.update(inp)
    d = [w[0] for w in wires]
    diz = [w[1] for w in wires]
    mass = [w[2] for w in wires]
    area = [math.pi * x * x / 4 for x in d]
    last = len(wires) - 1
    shape = v['core']
    L = {}
    fields = {}
    msgs = []
    Ls, Hs, Lok, Hok = (num(v[k]) for k in ('lst', 'hst', 'lok', 'hok'))
    hkar, hkar1, lkar = num(v['hkar']), num(v['hkar1']), num(v['lkar'])
    megsl, megob = num(v['megsl']), num(v['megob'])
    Bm, F, j, U1nom, U1max = (num(v[k]) for k in ('Bm', 'F', 'j', 'U1nom', 'U1max'))
    U2 = [num(x) for x in v['U2']]
    I2 = [num(x) for x in v['I2']]
    tap = v['tap']
    desired = [num(v['d11'])] + [num(x) for x in v['d2']]
    use = [k for k in range(5) if U2[k] * I2[k] != 0]

    P = sum(U2[k] * I2[k] * (2 if tap[k] else 1) for k in use)
    L[1064] = power_text(P)
    if Bm > SHAPE_LIMIT[shape]:
        msgs.append('Для отечественных ленточных сердечников амплитуда индукции не должна превышать 1,7 Тесла'
                    if shape <= 2 else
                    'Для отечественных пластинчатых сердечников амплитуда индукции не должна превышать 1,2 Тесла')
    razmery = v['razmery']
    if hkar == 0 or hkar1 == 0 or (shape != 0 and lkar == 0):
        razmery = 0
    if not razmery:
        if shape == 0:
            hkar, hkar1 = (Ls - Hs) / 2 + 2, Lok + 2
            fields['lkar'] = ''
        else:
            hkar, hkar1, lkar = Ls + 2, Hs + 2, Hok - 2
            fields['lkar'] = f(lkar, 1)
        fields['hkar'], fields['hkar1'] = f(hkar, 1), f(hkar1, 1)
    fields['razmery'] = razmery

    if shape == 0:
        Dm = (Ls + Hs) / 2
        le = math.pi * Dm
        S = Lok * (Ls - Hs) / 2 * 0.9
        Aw = math.pi * Hs * Hs / 4
        Q = Dm - hkar
    else:
        le = 2 * Hok + 2 * Lok + 2 * Ls
        S = Ls * Hs * 0.9
        Aw = Hok * Lok
        Q = (Lok - hkar + Ls) / 2 if shape in (1, 4) else Lok - (hkar - Ls) / 2
    P0 = 2 * hkar1 + 2 * hkar
    L[1098] = f(S / 100, 2)

    E = 2 * math.pi * F * Bm * S * 1e-6 / math.sqrt(2)
    N1 = math.floor(U1max / E + 0.5)
    if shape in (1, 4) and N1 % 2:
        N1 += 1
    L[1014] = f(N1, 0)
    mur = 13000 if shape == 0 else 5000
    H = U1nom * Bm / U1max / mur / 1.256637e-6
    Imu = H * le / 1000 / N1
    w = 1 + len(use)

    def wire_for(A, k):
        # k = 0 primary, 1..5 secondaries
        if v['use_d']:
            want = min(desired[k], d[last])
            i = next(i for i in range(last + 1) if d[i] >= want)
            if d[i] != want:
                who = 'первичной обмотки' if k == 0 else ORDINAL[k - 1] + ' вторичной обмотки'
                msgs.append('Указанный желаемый диаметр %s %s заменен на ближайший стандартный диаметр %s'
                            % (who, f(want, 3), f(d[i], 3)))
            desired[k] = d[i]
            n = math.ceil(A / area[i])
        else:
            n = math.ceil(A / area[last]) if area[last] < A else 1
            i = next((i for i in range(last + 1) if area[i] > A / n), last)
        fields['d11' if k == 0 else 'd2%d' % k] = tidy(d[i])
        text = tidy(d[i]) + ('x%d' % n if n > 1 else '')
        return i, n, text

    def ring_layers(D, t, p):
        caps = []
        while 2 * t <= D:
            x = p / (D - p)
            if not (0 < x <= 1):
                break
            caps.append(math.floor(2 * math.pi / (2 * math.asin(x))))
            D -= 2 * t
        return caps

    def ring_fill(caps, passes, first_len, t):
        # (length mm, layers, last turn length, list text); None when it does not fit
        if sum(caps) < passes:
            return None
        length, rest, k, text = 0.0, passes, 0, ''
        while True:
            turn = first_len + 4 * t * k
            if rest <= caps[k]:
                length += rest * turn
                text += '%d. %d\r\n\r\n' % (k + 1, rest)
                return length, k + rest / caps[k], turn, text
            length += caps[k] * turn
            text += '%d. %d,  ' % (k + 1, caps[k])
            rest -= caps[k]
            k += 1

    dU1, loss2, dU2 = 0.0, [0.0] * 5, [0.0] * 5
    strands = [1] * 6
    shares = [0] * 6
    W = 900
    comment = ''
    for _ in range(3):
        shares = [0] * 6
        copper = 0.0
        comment = ''
        Ia = (P + sum(loss2)) / (U1nom - dU1)
        I1 = math.sqrt(Imu ** 2 + Ia ** 2)
        i, n, L[1015] = wire_for(I1 / j, 0)
        strands[0] = n
        t, p = diz[i] + megsl, 1.15 * diz[i]
        if shape == 0:
            res = ring_fill(ring_layers(Q, t, p), n * N1, P0 + 8 * t, t)
            if res is None:
                L[1056] = f(0, 3)
                return L, fields, OVERFULL_COMMENT, msgs + [OVERFULL_MESSAGE], shares
            length, layers, lastturn, listing = res
            hole = Q - 2 * t * layers - 2 * megob
            nxt = lastturn + 4 * megob
            comment += ('        Первичная обмотка\r\nВнутренний диаметр после намотки первичной обмотки должен быть '
                        'равен примерно %s мм\r\nЧисло витков по слоям должно быть не менее (кроме последнего слоя):'
                        '\r\n' % f(hole, 1)) + listing
            shares[0] = int((Q - hole) / Q * W)
            measure = 0.91 * area[i] * N1 * n / (math.pi / 4 * (Q * Q - hole * hole))
        else:
            fpl = math.floor(lkar / p)
            layers = n * N1 / fpl / (2 if shape in (1, 4) else 1)
            length = n * N1 * (P0 + 4 * t * layers)
            b = megob + t * layers
            nxt = P0 + 8 * t * layers
            head = ('Количество витков первичной и каждой вторичной обмоток делится поровну между двумя катушками.'
                    '\r\n\r\n' if shape in (1, 4) else '')
            comment += head + ('        Первичная обмотка\r\nШирина катушки после намотки первичной обмотки должна быть '
                               'равна примерно %s мм.\r\nЧисло витков в слое должно быть не менее %s%s\r\n\r\n'
                               % (f(2 * b + hkar, 1), f(fpl, 0), '.' if shape in (1, 4) else ''))
            shares[0] = int(b / Q * W)
            measure = math.floor((Q - w * megob) / t) * fpl * (2 if shape in (1, 4) else 1) * area[i] / Aw
        measure *= DERATE.get(w, 1)
        R1 = length / 1000 * 0.0175 / area[i] / n ** 2
        L[1063], L[1018], L[1074] = f(length / 1000, 1), f(R1, 2), f(layers, 2)
        copper += N1 * n * area[i]
        dU1 = R1 * 1.2 * I1
        E1 = (U1nom - dU1) / N1
        L[1011], L[1019], L[1016] = f(1 / E1, 3), f(100 * dU1 / U1nom, 2), f(I1, 3)
        U0 = U1nom - R1 * Imu
        loss1 = 1.2 * R1 * I1 ** 2
        comment += '        Вторичные обмотки\r\n\r\n'
        for k in use:
            i, n, L[[1032, 1033, 1034, 1044, 1052][k]] = wire_for(I2[k] / j, k + 1)
            strands[k + 1] = n
            t, p = diz[i] + megsl, 1.15 * diz[i]
            sec = 2 if tap[k] else 1
            while True:
                N2 = math.floor((U2[k] + dU2[k]) / E1 + 0.5)
                if shape in (1, 4) and N2 % 2:
                    N2 += 1
                if shape == 0:
                    res = ring_fill(ring_layers(hole, t, p), n * N2 * sec, nxt + 4 * t, t)
                    after = None if res is None else hole - 2 * t * res[1] - 2 * megob
                    if res is None or after < 0.25 * Q:
                        L[1056] = f(copper / Aw, 3)
                        return L, fields, OVERFULL_COMMENT, msgs + [OVERFULL_MESSAGE], shares
                    length, layers, lastturn, listing = res
                    R2 = length / 1000 * 0.0175 / area[i] / n ** 2 / sec
                    shown = length / 1000
                else:
                    fpl = math.floor(lkar / p)
                    layers = n * N2 / fpl / (2 if shape in (1, 4) else 1) * sec
                    bb = b + t * layers + megob
                    if bb > Q:
                        L[1056] = f(copper / Aw, 3)
                        return L, fields, OVERFULL_COMMENT, msgs + [OVERFULL_MESSAGE], shares
                    length = n * N2 * (nxt + 4 * t * layers)
                    R2 = length / 1000 * 0.0175 / area[i] / n ** 2   # one section as it stands
                    shown = length / 1000 * sec
                old = dU2[k]
                dU2[k] = R2 * 1.2 * I2[k]
                if abs(dU2[k] - old) <= 0.01:
                    break
            if shape == 0:
                comment += ('    %d-я вторичная обмотка\r\nВнутренний диаметр после намотки %d-%s вторичной обмотки '
                            'должен быть равен примерно %s мм\r\nЧисло витков по слоям должно быть не менее (кроме '
                            'последнего слоя):\r\n' % (k + 1, k + 1, ENDING[k], f(after, 1))) + listing
                hole, nxt = after, lastturn + 4 * megob
                shares[k + 1] = int((Q - hole) / Q * W)
            else:
                comment += ('    %d-я вторичная обмотка\r\nШирина катушки после намотки %d-%s вторичной обмотки '
                            'должна быть равна примерно %s мм.\r\nЧисло витков в слое должно быть не менее %s.\r\n\r\n'
                            % (k + 1, k + 1, ENDING[k], f(2 * bb + hkar, 1), f(fpl, 0)))
                nxt, b = nxt + 8 * t * layers, bb
                shares[k + 1] = int(b / Q * W)
            c = [1029, 1030, 1031, 1043, 1051][k]
            L[c] = f(N2, 0)
            L[[1035, 1036, 1037, 1045, 1053][k]] = f(R2, 3)
            L[[1038, 1039, 1040, 1046, 1054][k]] = f(U0 * N2 / N1, 2)
            L[1080 + k] = f(N2 * E1 - R2 * 1.2 * I2[k], 2)
            L[1075 + k] = f(layers, 2)
            L[1058 + k] = f(shown, 1)
            loss2[k] = 1.2 * R2 * I2[k] ** 2 * sec
            copper += N2 * n * area[i] * sec
        L[1056] = f(copper / Aw, 3)
        eta = P / (P + loss1 + sum(loss2))
        L[1013] = f(eta * 100, 2)
        L[1012] = power_text(Aw * j * measure * E1 * eta / (eta + 1))
    return L, fields, comment, msgs, shares


ALL_LABELS = ([1064, 1098, 1012, 1011, 1013, 1056, 1014, 1015, 1016, 1018, 1019, 1063, 1074]
              + [1029, 1030, 1031, 1043, 1051, 1032, 1033, 1034, 1044, 1052, 1035, 1036, 1037, 1045, 1053]
              + list(range(1058, 1063)) + [1038, 1039, 1040, 1046, 1054] + list(range(1080, 1085))
              + list(range(1075, 1080)))

if __name__ == '__main__':
    labels, fields, comment, msgs, shares = calculate({})
    for k in sorted(labels):
        print(k, labels[k])
    print(fields, msgs, shares)
    print(comment)
