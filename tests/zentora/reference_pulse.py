# Independent working of Zentora's pulse transformer for the fixture of the C++ tests: a
# ferrite whose loss table is the pure power law Pv = 40·F^1.5·B^2.6 (mW/cm³, F in kHz, B in T,
# tabulated from 0.05 to 0.3 T, Bmmax 0.36 T, mu 2200), so both loss lookups have closed
# forms; the fixture's wire table; the ring given in each case.
# Run:  python3 tests/zentora/reference_pulse.py    (prints every case's label texts)
import math

D_ = [0.1, 0.2, 0.3, 0.4, 0.5, 0.53, 0.6, 0.63, 0.71, 0.8, 0.9, 1, 1.25, 1.5, 2]
DIZ = [0.15, 0.25, 0.35, 0.45, 0.55, 0.58, 0.65, 0.68, 0.76, 0.85, 0.95, 1.08, 1.33, 1.58, 2.08]
S_ = [math.pi * d * d / 4 for d in D_]
MU, BMMAX, BTOP = 2200, 0.36, 0.3
MU0 = 1.2566370614359173e-06
RING = dict(OD=41.8, ID=26.2, OH=12.5, Ae=99.6, le=103.0)


def pv(F, B):
    return 40 * F ** 1.5 * B ** 2.6


def b_for(F, p):
    return min((p / (40 * F ** 1.5)) ** (1 / 2.6), BMMAX)


def f(x, n):
    s = '%.*f' % (n, x)
    return '0' + s[2:] if s.startswith('-0') and float(s) == 0 else s


def tidy(x):
    s = '%.3f' % x
    return s.rstrip('0').rstrip('.')


def skin(d, delta):
    return 0.25 * d * d / (d * delta - delta * delta) if 2 * delta < d else 1.0


def standard(d):
    d = min(d, D_[-1])
    for i, w in enumerate(D_):
        if w >= d:
            return i
    return len(D_) - 1


def choose_wire(I, j, Aeff, delta):
    A = I / j
    n = int(A / Aeff + 1) if A > Aeff else 1
    As = A / n
    for i, d in enumerate(D_):
        if S_[i] / skin(d, delta) >= As:
            return i, n
    return len(D_) - 1, n


def layer_table(diz, hole, t0):
    w, ws = 1.05 * diz, 1.15 * diz
    m = min(int(0.5 * hole / w), 99) if hole > 0 else 0
    caps, lens, total, d, l = [0], [t0], 0, hole, 1
    while l <= m and w <= d:
        h = ws / (d - ws) if d != ws else 2
        if 0 < h <= 1:
            c, t = int(2 * math.pi / (2 * math.asin(h))), lens[l - 1] + (4 * w if l % 2 else 2 * w)
        elif w < d:
            c, t = 1, lens[l - 1] + 2 * w
        else:
            c, t = 0, 0
        caps.append(c)
        lens.append(t)
        total += c
        d -= 2 * w
        l += 1
    caps.append(0)
    lens.append(0)
    return caps, lens, total


def wind(windings, ring, Hs, Ta, Pcore):
    """windings: list of dicts (code, i, n, N, two, k, I) in winding order."""
    ID, OD = ring['ID'], ring['OD']
    hole, t0 = ID, 2 * Hs + OD - ID
    out = {}
    Sw = None
    for wd in windings:
        diz = DIZ[wd['i']]
        w = 1.05 * diz
        caps, lens, total = layer_table(diz, hole, t0)
        C = wd['N'] * wd['n'] * (2 if wd['two'] else 1)
        if C > total:
            return wd['code'], out, None
        length, l, b = 0.0, 1, hole
        while C > caps[l]:
            C -= caps[l]
            length += caps[l] * lens[l]
            b -= 2 * w
            l += 1
        r = C
        length += r * lens[l]
        L = r / caps[l] + (l - 1)
        ell = length / 1000 / wd['n']
        R = ell * 0.0175 / S_[wd['i']] / wd['n']
        out[wd['code']] = dict(L=L, ell=ell, R=R)
        hole = hole - 2 * w * L
        v = b
        if r >= 2:
            A = math.pi / 4 * (ID * ID - v * v + (v * v - (v - 2 * w) ** 2) * r / caps[l])
        else:
            A = math.pi / 4 * (ID * ID - v * v + w * w)
        Dw = math.sqrt(OD * OD + 4 * A / math.pi)
        Hw = Hs + 2 * A / (math.pi * ID)
        Sw = math.pi * (Dw * Dw / 2 + Dw * Hw) / 100
        t0 = 4 * w + lens[l]
    dT = 0.0
    for _ in range(5):
        q = (Ta + dT - 20) * 0.00428 + 1
        for wd in windings:
            out[wd['code']]['P'] = q * out[wd['code']]['R'] * wd['k'] * wd['I'] ** 2
        Pcu = sum(out[wd['code']]['P'] for wd in windings)
        Ptot = Pcu + Pcore
        dT = (1000 * Ptot / Sw) ** 0.9
    return 0, out, dict(Pcu=Pcu, Ptot=Ptot, dT=dT, T=Ta + dT)


def length_text(ell, two, always3):
    if two:
        ell /= 2
    s = f(ell, 3 if always3 or ell < 10 else 2)
    return '2 x ' + s if two else s


def resistance_text(R, two):
    if two:
        R /= 2
    s = f(R * 1000, 3 if R < 0.01 else 1 if R < 0.1 else 0)
    return '2 x ' + s if two else s


def design(mode='auto', F=50, D=0.45, td=1.2, sg=False, Rds=0.7, Usat=0.0, rds=True, ko=0.2, j=7, Ta=40, ns=1,
           U=(260, 290, 330), mains=False, stab=False, lock=False, scheme=1,
           outs=((24, 15, 1.5, 0.6, 0),), Tmax=100, order=0, N1=42, dn=((0.63, 2), (0.63, 4)), ring=RING,
           material='Power law'):
    """Returns (labels, messages). outs: (U2, I2, Imin, Ud, rectifier) per existing output k = 0..2
    (None for an absent one). dn: (diameter, strands) of the primary and each secondary."""
    t = {}
    msgs = []
    if Tmax - Ta < 10:
        Tmax = Ta + 10
        t['tdmax'] = f(Tmax, 0)
    Aes, Hs = ns * ring['Ae'], ns * ring['OH']
    Wa = math.pi * ring['ID'] ** 2 / 4
    Ve = Aes * ring['le']
    t['core_hint'] = 'Сечение: %.4f см2\nОкно: %.2f см2\nДлина средней линии: %.2f см\nОбъем: %.3f см3' % (
        Aes / 100, Wa / 100, ring['le'] / 10, Ve / 1000)
    delta = 2.0871 / math.sqrt(F)
    dmax = D_[standard(min(2 * 1.43 * delta, D_[-1]))]
    t['dmax'] = '%.3f мм' % dmax
    Aeff = math.pi * (dmax * delta - delta ** 2) if 2 * delta < dmax else math.pi * dmax ** 2 / 4
    outs = list(outs) + [None] * (3 - len(outs))
    # The group "Оптимизация".
    given = {}
    if mode == 'opt':
        names = ['первичной', 'первой вторичной', 'второй вторичной', 'третьей вторичной']
        for i in range(4):
            if i > 0 and outs[i - 1] is None:
                continue
            d, n = dn[i]
            d = min(d, D_[-1])
            idx = standard(d)
            if D_[idx] != d:
                msgs.append('Указанный диаметр %s обмотки %.3f заменен на ближайший стандартный диаметр %.3f'
                            % (names[i], d, D_[idx]))
            given[i] = (idx, n, skin(D_[idx], delta))
    if sg:
        D = 0.5 - F * td / 1000
        t['D'] = f(D, 3)
    else:
        td = (0.5 - D) * 1000 / F
        t['dtime'] = f(td, 3)
    if mains:
        U = tuple(u * 1.35 for u in U)
    U2 = [o[0] if o else 0 for o in outs]
    I2 = [(o[1] * 2 if o[4] == 1 else o[1]) if o else 0 for o in outs]
    Imin = [o[2] if o else 0 for o in outs]
    Ud = [(o[3] * 2 if o[4] == 2 else o[3]) if o else 0 for o in outs]
    rect = [o[4] if o else 0 for o in outs]
    limit = (0.025 if scheme == 1 else 0.05) * U[0]
    Ptot = 0.0
    if mode == 'auto':
        Acu = ko * Wa
        De = math.sqrt(ring['OD'] ** 2 + 4 * Acu / math.pi)
        He = Hs + 2 * Acu / (math.pi * ring['ID'])
        Se = math.pi * (De * De / 2 + De * He) / 100
        Pallow = (Tmax - Ta) ** 1.1111111111111112 * Se
        Bm = b_for(F, 0.5 * Pallow * 1000 / Ve)
        Ptot = Pallow / 1000
    Pout0 = sum(U2[k] * I2[k] for k in range(3))
    Iref = Pout0 / 0.93 / (D * U[1]) if scheme == 1 else Pout0 / 0.93 / (2 * D * U[1])
    passes = 1
    resume = False
    while True:
        if not resume:
            Dmin = Dnom = Dmax = D
            if rds:
                Usat = Iref * Rds
                t['Unas'] = f(Usat, 3)
            if Usat > limit:
                msgs.append('Расчет прерван. Падение на транзисторах слишком велико.\nНеправильно выбраны '
                            'транзисторы.\nВелико сопротивление канала или напряжение насыщения.')
                return t, msgs
            Up = [u - Usat if scheme == 0 else 0.5 * u - Usat if scheme == 1 else u - 2 * Usat for u in U]
            if mode == 'auto':
                x = Up[0] * D * 500 / (F * Bm * Aes) if stab and lock else Up[2] * 250 / (F * Bm * Aes)
                N1 = int(x) + 1
        resume = False
        N2 = [0, 0, 0]
        win = {}
        shape = [1, 1, 1]
        Unomk = [0, 0, 0]
        for k in range(3):
            if U2[k] == 0:
                continue
            E = U2[k] + Ud[k]
            if not stab:
                N2[k] = math.ceil(E * 0.5 * N1 / (D * Up[1]))
                if k == 0 and mode == 'auto':
                    N1 = int(2 * N2[0] * D * Up[1] / E)
                Uk = [2 * D * Up[p] * N2[k] / N1 - Ud[k] for p in range(3)]
                t['out%d.Umin' % k], t['out%d.Unom' % k], t['out%d.Umax' % k] = f(Uk[0], 1), f(Uk[1], 1), f(Uk[2], 1)
                Unomk[k] = Uk[1]
            else:
                N2[k] = math.ceil(E * 0.5 * N1 / (D * Up[0]) if k == 0 else E * 0.5 * N1 / (Dmin * Up[0]))
                if k == 0:
                    Dmin = 0.5 * E * N1 / (Up[0] * N2[0])
                    Dnom = 0.5 * E * N1 / (Up[1] * N2[0])
                    Dmax = 0.5 * E * N1 / (Up[2] * N2[0])
                Unomk[k] = 2 * Dnom * Up[1] * N2[k] / N1 - Ud[k]
                t['out%d.Unom' % k] = f(Unomk[k], 1)
            t['out%d.amp' % k] = tuple(f(Up[p] * N2[k] / N1, 2) for p in range(3))
            t['out%d.turns' % k] = '%d+%d' % (N2[k], N2[k]) if rect[k] in (0, 1) else '%d' % N2[k]
            if rect[k] == 0:
                I = math.sqrt(2 * Dmin + 1) * I2[k] / 2
                shape[k] = math.sqrt((2 * Dnom + 1) * 0.5 / Dnom)
            elif rect[k] == 1:
                I = math.sqrt(2 * Dmin) * I2[k] / 2
            else:
                I = math.sqrt(2 * Dmin) * I2[k]
            if mode == 'auto':
                i, n = choose_wire(I, j, Aeff, delta)
                k_ = skin(D_[i], delta)
                t['out%d.d' % k], t['out%d.n' % k] = tidy(D_[i]), '%d' % n
            else:
                i, n, k_ = given[k + 1]
            t['out%d.skin' % k] = f(k_, 4)
            t['out%d.J' % k] = f(I * k_ / (n * S_[i]), 3)
            two = rect[k] in (0, 1)
            win[k + 1] = dict(code=k + 2, i=i, n=n, N=N2[k], two=two, k=k_, I=I,
                              area=n * S_[i] * N2[k] * (2 if two else 1))
            if Imin[k] == 0:
                Imin[k] = I2[k] / (20 if rect[k] == 1 else 10)
                t['out%d.Imin' % k] = f(Imin[k], 3)
            t['out%d.L' % k] = f((Unomk[k] + Ud[k]) * 1000 * (0.5 - Dnom) / (F * Imin[k]) * 0.5, 2)
        t['N1'] = '%d+%d' % (N1, N1) if scheme == 0 else '%d' % N1
        L1 = MU0 * MU * N1 * N1 * Aes / ring['le']
        t['L1'], t['L1unit'] = (f(L1, 3), 'мГн') if L1 >= 1 else (f(L1 * 1000, 1), 'мкГн')
        if not stab:
            t['duty'] = 'Коэффициент заполнения импульса\n%.5f' % Dnom
        else:
            t['duty'] = ('Коэффициент заполнения импульса\nПитание: мин.      ном.     макс.\n               '
                         '%.5f  %.5f  %.5f' % (Dmin, Dnom, Dmax))
        B = Up[2] * Dmax * 500 / (F * N1 * Aes)
        t['B'] = f(B, 3)
        if mode == 'opt' and B > BMMAX:
            msgs.append('Индукция выше допустимого предела %.3f T.\nУвеличьте число витков в первичной обмотке.'
                        % BMMAX)
            return t, msgs
        if B > BTOP:
            if mode == 'opt':
                msgs.append('Слишком велика индукция.\nНет данных для расчета потерь в материале сердечника.\n'
                            'Увеличьте число витков в первичной обмотке.\nТаблица потерь материала "%s" '
                            'кончается на 0.300 Тл, а индукция на частоте %s кГц равна %.3f Тл.'
                            % (material, ('%.3f' % F).rstrip('0').rstrip('.'), B))
                return t, msgs
            Bm *= BTOP / B
            continue
        Pcore = pv(F, B) * Ve / 1e6
        t['Pcore'] = f(Pcore, 3)
        P = [Unomk[k] * I2[k] for k in range(3)]
        Pout = sum(P)
        Iref = sum(N2[k] * I2[k] for k in range(3)) / N1
        Iin = 2 * Dnom * Iref + Ptot / Up[1]
        if scheme == 1:
            Iin /= 2
        Imag = Up[1] * Dnom / (L1 * F) * 0.5
        fp = math.sqrt(2) if scheme == 0 else 1
        I1 = math.sqrt(Dnom) * Iref if scheme == 0 else math.sqrt(2 * Dnom) * Iref
        if mode == 'auto':
            i1, n1 = choose_wire(I1, j, Aeff, delta)
            k1 = skin(D_[i1], delta)
        else:
            i1, n1, k1 = given[0]
        t['wire1'], t['n1'], t['skin1'] = tidy(D_[i1]), '%d' % n1, f(k1, 4)
        t['_rms'] = [I1] + [win[k + 1]['I'] if k + 1 in win else 0 for k in range(3)]
        t['J1'] = f(I1 * k1 / (n1 * S_[i1]), 3)
        win[0] = dict(code=1, i=i1, n=n1, N=N1, two=scheme == 0, k=k1, I=I1,
                      area=n1 * S_[i1] * N1 * (2 if scheme == 0 else 1))
        fill = sum(w['area'] for w in win.values()) / Wa
        t['fill'] = f(fill, 3)
        if rds:
            Usat = Iref * Rds
            t['Unas'] = f(Usat, 3)
        t['Pout'], t['Imag'], t['Ipk'], t['Iin'] = f(Pout, 1), f(Imag, 3), f(Imag + Iref, 3), f(Iin, 3)
        Ptr = Usat * Iref * Dnom * 2
        Pd = sum(Ud[k] * I2[k] for k in range(3))
        Pall = Ptr + Ptot + Pd
        eta = Pout / (Pout + Pall)
        t['Ptr'], t['Pd'], t['Pall'], t['eta'] = f(Ptr, 3), f(Pd, 3), f(Pall, 3), f(100 * eta, 2)
        sf = sum(shape[k] * P[k] / Pout for k in range(3) if U2[k])
        t['Pg'] = f(math.sqrt(2 * Dnom) * (Up[1] / N1) * Wa * j * ko / (sf + fp / eta) - Ptot, 1)
        seq = [0, 1, 2, 3] if order == 0 else [1, 2, 3, 0]
        ws = [win[i] for i in seq if i in win]
        code, laid, heat = wind(ws, ring, Hs, Ta, Pcore)
        for c, v in laid.items():
            t['w%d.layers' % (c - 1)] = f(v['L'], 3)
        if code:
            msgs.append(['Не удалось намотать первичную обмотку.', 'Не удалось намотать первую вторичную обмотку.',
                         'Не удалось намотать вторую вторичную обмотку.',
                         'Не удалось намотать третью вторичную обмотку.'][code - 1])
            return t, msgs
        Ptot, T = heat['Ptot'], heat['T']
        t['Pcu'], t['Ptot'], t['dT'], t['T'] = f(heat['Pcu'], 3), f(Ptot, 3), f(heat['dT'], 1), f(T, 1)
        for idx, wd in win.items():
            v = laid[wd['code']]
            t['w%d.length' % idx] = length_text(v['ell'], wd['two'], idx == 1 and rect[0] == 2)
            t['w%d.R' % idx] = resistance_text(v['R'], wd['two'])
            t['w%d.loss' % idx] = f(v['P'], 3)
        if passes < 3:
            passes += 1
            continue
        if mode == 'auto' and Tmax < T and ko * N1 / (N1 + 1) > fill and Pcore > heat['Pcu']:
            N1 += 1
            resume = True
            continue
        break
    if Usat > limit:
        msgs.append('Падение на транзисторах слишком велико.\nНеправильно выбраны транзисторы.\n'
                    'Велико сопротивление канала\nили напряжение насыщения.')
    if mode == 'auto' and N1 < 4:
        msgs.append('Число витков в первичной обмотке получилось менее четырех!\nУменьшите заданную частоту.\n'
                    'Либо решите проблему с намоткой такого малого числа витков.')
    return t, msgs


def marked(kw, t):
    """The red marks follow the labels they mark, in a stopped run too: the fill factor when
    it is shown above the fill asked for, the temperature when it is shown above the limit."""
    ko, Ta, Tmax = kw.get('ko', 0.2), kw.get('Ta', 40), kw.get('Tmax', 100)
    Tmax = max(Tmax, Ta + 10)
    return ('fill' in t and ko < float(t['fill']), 'T' in t and Tmax < float(t['T']))


CASES = {
    'defaults_auto': dict(),
    'defaults_opt': dict(mode='opt'),
    'pushpull_three_outputs_auto': dict(scheme=0, outs=((12, 8, 0, 0.5, 0), (5, 3, 0.3, 0.4, 2), (15, 1, 0, 0.7, 1))),
    'bridge_stab_lock_sg_mains_auto': dict(scheme=2, stab=True, lock=True, sg=True, td=1.5, mains=True,
                                           U=(207, 230, 253), outs=((48, 5, 0, 0.8, 2), (12, 2, 0.2, 0.6, 0))),
    'halfbridge_stab_usat_order1_opt': dict(mode='opt', stab=True, rds=False, Usat=1.5, order=1, N1=30,
                                            outs=((24, 6, 0.5, 0.6, 0), (12, 1, 0, 0.5, 1)),
                                            dn=((0.62, 1), (0.9, 2), (0.5, 1))),
    'hot_auto': dict(Tmax=45, Ta=40, ko=0.3, j=4),
    'drop_stop_auto': dict(Rds=5),
    'not_wound_opt': dict(mode='opt', N1=200, dn=((1.5, 6), (0.63, 4))),
    'flux_limit_opt': dict(mode='opt', N1=5),
    'beyond_table_opt': dict(mode='opt', N1=22),
    'reduced_flux_auto': dict(F=25, Ta=20, Tmax=100, ring=dict(OD=10.0, ID=6.0, OH=4.0, Ae=7.828, le=24.07),
                              outs=((12, 0.5, 0, 0.5, 2),), U=(20, 24, 28), Rds=0.05),
    'few_turns_auto': dict(F=400, outs=((5, 2, 0, 0.5, 2),), U=(20, 24, 28), ns=3, Rds=0.05),
}

def strands_for(I, d, F=50, j=7):
    """The strand count a diameter spin gives a wire of diameter d for the RMS current I."""
    i = D_.index(d)
    return int(I * skin(d, 2.0871 / math.sqrt(F)) / (j * S_[i])) + 1


if __name__ == '__main__':
    t, _ = design(mode='opt')
    print('== spin: primary 0.63 -> 0.71 mm, strands', strands_for(t['_rms'][0], 0.71),
          '; secondary 1 0.63 -> 0.6 mm, strands', strands_for(t['_rms'][1], 0.6))
    for name, kw in CASES.items():
        labels, messages = design(**kw)
        labels['marks'] = marked(kw, labels)
        print('==', name)
        for k in sorted(labels):
            if k.startswith('_'):
                continue
            print('  ', k, repr(labels[k]))
        for m in messages:
            print('  MSG', repr(m))
