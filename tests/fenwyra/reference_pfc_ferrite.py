# Independent working of Fenwyra's PFC choke on a gapped ferrite core for the fixture of
# the tests (wires, power-law ferrites and cores below), written from the design rules
# apart from the program. Every result is rounded as the window shows it (halves away from
# zero, on the exact value of the double). Run it to print the cases:
#     python3 tests/fenwyra/reference_pfc_ferrite.py
import math
from decimal import Decimal, ROUND_HALF_UP

WIRES = [(0.1, 0.15), (0.2, 0.25), (0.3, 0.35), (0.4, 0.45), (0.5, 0.55), (0.53, 0.58), (0.6, 0.65), (0.63, 0.68),
         (0.71, 0.76), (0.8, 0.85), (0.9, 0.95), (1, 1.08), (1.25, 1.33), (1.5, 1.58), (2, 2.08)]
AREA = [d * d * math.pi / 4 for d, _ in WIRES]

# Ferrites whose loss table is an exact power law Pv = k·F^a·B^b (mW/cm³, kHz, T): the
# program's table lookups then give the law itself, inside the table and beyond it.
N87 = dict(name='N87 Epcos', k=40.0, a=1.5, b=2.6, mu=2200, Bmax=0.32, Bmmax=0.36, F=[25, 50, 100, 200, 400],
           B=[50, 100, 200, 300])
PC40 = dict(name='PC40 TDK', k=25.0, a=1.4, b=2.5, mu=2300, Bmax=0.39, Bmmax=0.4, F=[25, 50, 100, 200],
            B=[50, 100, 200, 300])
# N87's table with one cell left empty: the forward lookup at 100 kHz below 100 mT needs it.
HOLE_LOW = dict(N87, name='Hole Low', hole=(100, 50))
# ... and here the flux density for 200 mW/cm³ at 100 kHz needs it.
HOLE_HIGH = dict(N87, name='Hole High', hole=(100, 200))
MATERIALS = [N87, PC40, HOLE_LOW, HOLE_HIGH]

# name: Ae, An, le, mu, k1, k2
CORES = {
    'E 36/18/11': (120, 140, 80, 1800, 0, 0),
    'E 20/10/6': (32, 50, 46, 1800, 160, -0.7),
    'EI 30/10': (60, 50, 60, 1900, 0, 0),
    'ER 35/20/11': (100, 120, 90, 2000, 0, 0),
    'ETD 29/16/10': (76, 95, 72, 1900, 0, 0),
    'ETD 34/17/11': (97, 123, 79, 1900, 0, 0),
    'EFD 20/10/7': (31, 28, 47, 1500, 0, 0),
    'RM 10': (98, 60, 44, 2000, 0, 0),
    'R 16/10/7': (20, 78, 39, 2000, 0, 0),
}

MU0 = 1.2566370614359172  # nH/mm for Ae in mm², lengths in mm
LIMIT = 1000  # design passes before the program gives up


def fixed(value, decimals):
    q = Decimal(1).scaleb(-decimals)
    text = str(Decimal(value).quantize(q, rounding=ROUND_HALF_UP))
    return text[1:] if text.startswith('-') and set(text[1:]) <= set('0.') else text


def tidy(d):
    text = fixed(d, 3)
    return text.rstrip('0').rstrip('.') if '.' in text else text


def inductance(uH):
    return (fixed(uH / 1000, 3), 'мГн') if uH >= 1000 else (fixed(uH, 3), 'мкГн')


def ceil_whole(x):
    return math.floor(x) + (1 if math.floor(x) < x else 0)


def loss(m, F, B):
    return m['k'] * F ** m['a'] * B ** m['b']


def material_text(m):
    lines = ['mu\t= %s' % m['mu'], 'Bmax\t= %s' % m['Bmax'], 'Bmmax\t= %s' % m['Bmmax'], '', '[Flux density]']
    lines += ['B%d\t= %s' % (i + 1, b) for i, b in enumerate(m['B'])]
    lines += ['', '[Frequencies]'] + ['F%d\t= %s' % (i + 1, f) for i, f in enumerate(m['F'])]
    for f in m['F']:
        lines += ['', '[F_%s]' % f]
        for b in m['B']:
            cell = 0 if m.get('hole') == (f, b) else loss(m, f, b / 1000)
            lines.append('B_%s\t= %r' % (b, cell))
    return '\r\n'.join(lines) + '\r\n'


def core_text():
    out = ''
    for name, (Ae, An, le, mu, k1, k2) in CORES.items():
        out += '[%s]\r\nAe = %s\r\nAn = %s\r\nle = %s\r\nmu = %s\r\n' % (name, Ae, An, le, mu)
        if k1:
            out += 'k1 = %s\r\nk2 = %s\r\n' % (k1, k2)
        out += '\r\n'
    return out


GAP_RAISED = ('Заданная величина зазора не достаточна.\n'
              'Величина зазора установлена равной минимальному требуемому значению.')
AL_LOWERED = ('Заданная величина индуктивности сердечника велика.\n'
              'Величина индуктивности сердечника установлена равной максимальному требуемому значению.')
FILL = ('Коэффициент заполнения окна больше 0.4.\n'
        'Просчитайте размещаемость обмотки или выберите сердечник большего размера.')


def replaced(given, standard):
    return 'Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм' % (given, standard)


def design(core='E 36/18/11', m=N87, Umin=85, Umax=265, F=100, ripple=40, J=5, U2min=320, U2nom=400, P2=100,
           d=0.63, d_text='0.63', use_d=0, zazor=1, al=0):
    """Returns (labels by name, messages, the zazor text, the ripple text, the diameter text)."""
    Ae, An, le, mu, k1, k2 = CORES[core]
    out, messages = {}, []
    ripple_text = str(ripple)
    if ripple < 1:
        ripple, ripple_text = 1, '1.0'
    elif ripple > 200:
        ripple, ripple_text = 200, '200.0'
    r = ripple / 100
    g0 = le / mu - le / m['mu']
    # The mains side.
    Pin = P2 / 0.92 / 0.99
    I1, I2 = Pin / Umin, Pin / Umax
    dI = r * math.sqrt(2) * I1
    D1, D2 = (U2nom - math.sqrt(2) * Umin) / U2nom, (U2nom - math.sqrt(2) * Umax) / U2nom
    V1 = math.sqrt(2) * Umin * D1 / F * 1000
    V2 = math.sqrt(2) * Umax * D2 / F * 1000
    Lreq = V1 / dI
    Cin = r * I1 * 0.5 / math.pi / F / Umin / 0.06 * 1e6
    Cout = P2 * 2 * 0.02 / (U2nom ** 2 - U2min ** 2) / 0.8 * 1e6
    out.update(I1=fixed(I1, 3), I2=fixed(I2, 3), D1=fixed(D1, 3), D2=fixed(D2, 3))
    out['Lreq'], out['LreqUnit'] = inductance(Lreq)
    out['Cin'], out['CinUnit'] = (fixed(Cin, 2), 'нФ') if Cin < 1000 else (fixed(Cin / 1000, 2), 'мкФ')
    out['Cout'] = fixed(Cout, 2) if Cout < 1000 else fixed(Cout, 0)
    Blim = min((200 / (m['k'] * F ** m['a'])) ** (1 / m['b']), m['Bmmax'])
    zazor_text = None
    passes = 0
    while True:
        passes += 1
        assert passes <= LIMIT
        Ff = 1
        if al:
            AL = zazor / 1000
        elif zazor > 0 and not (k1 and k2):
            Ff = 1 + zazor / math.sqrt(Ae) * math.log(le / (3 * zazor))
            lg = (zazor + g0) / Ff
            AL = MU0 * Ae / (lg + (le - lg) / m['mu']) / 1000
        elif zazor > 0:
            AL = k1 * zazor ** k2 / 1000
        else:
            AL = m['mu'] * MU0 * Ae / le / 1000
        mue = le * AL * 1000 / (Ae * MU0)
        N = ceil_whole(math.sqrt(Lreq / AL))
        L = N * N * AL
        dI1, dI2 = V1 / L, V2 / L
        Ip1, Ip2 = math.sqrt(2) * I1 + dI1 / 2, math.sqrt(2) * I2 + dI2 / 2
        Ballow = min(2 * Blim * Ip1 / dI1, m['Bmax'])
        Bac = L * dI1 / N / Ae / 2
        Bpk = Ip1 * L / N / Ae
        Io = P2 / U2nom

        def cap_rms(Ip, d_i, D):
            if Ip - d_i - Io > 0:
                a = Ip - d_i - Io
                S = (d_i * a + a * a + d_i * d_i / 3) * (1 - D)
            else:
                b = d_i + Io - Ip
                S = ((Ip - Io) ** 3 + b ** 3) * (1 - D) / d_i / 3
            return math.sqrt(S + Io * Io * D)

        N2 = ceil_whole(Ip1 * Lreq / (Ballow * 0.995 * Ae))
        ALmax = N2 * Ballow * 0.995 * Ae / Ip1 / N2 ** 2
        if al:
            need = math.floor(ALmax * 1000)
            required = fixed(need, 0)
            if need >= zazor:
                break
            zazor, zazor_text = need, required
        else:
            if k1 and k2:
                need = (ALmax * 1000 / k1) ** (1 / k2)
            else:
                g0p = MU0 * Ae / ALmax / 1000 - le / m['mu'] - g0
                for _ in range(10):
                    x = g0p * Ff
                    if x > 0:
                        need, Ff = x, 1 + x / math.sqrt(Ae) * math.log(le / (3 * x))
                    else:
                        need, Ff = 0, 1
            required = fixed(need + 0.005, 2)
            if need <= zazor:
                break
            zazor, zazor_text = float(required), required
    out.update(required=required, N=str(N), dI1=fixed(dI1, 3), dI2=fixed(dI2, 3), Ip1=fixed(Ip1, 3),
               Ip2=fixed(Ip2, 3), Blim=fixed(Ballow, 3), Bpk=fixed(Bpk, 3),
               coreLoss=fixed(loss(m, F, Bac) * le * Ae / 1000 / 1000, 3),
               capacitorRms=fixed(max(cap_rms(Ip1, dI1, D1), cap_rms(Ip2, dI2, D2)), 3))
    out['L'], out['LUnit'] = inductance(L)
    hint = 'Амплитуда переменной составляющей индукции %s T' % fixed(Bac, 3)
    # The winding.
    Iw = math.sqrt(dI1 * (Ip1 - dI1) + (Ip1 - dI1) ** 2 + dI1 ** 2 / 3)
    Isw = math.sqrt(D1) * Iw
    Areq = Iw / J
    d = min(d, WIRES[-1][0])
    i = next(k for k, (dk, _) in enumerate(WIRES) if dk >= d)
    if WIRES[i][0] != d:
        messages.append(replaced(tidy(d) if d_text is None else d_text, tidy(WIRES[i][0])))
        d_text = tidy(WIRES[i][0])
    if use_d:
        x = max(Areq / AREA[i], 1)
        n = math.floor(x)
        if x / n > 1.1:
            n += 1
        wire = i
    else:
        x = Areq / AREA[-1] if AREA[-1] < Areq else 1
        n = ceil_whole(x)
        wire = next((k for k in range(len(WIRES)) if AREA[k] >= Areq / n), len(WIRES) - 1)
    Acu = n * AREA[wire]
    fill = N * Acu / An
    Ilim = m['Bmax'] / Bpk * Ip1 * 1.2
    out.update(wire=tidy(WIRES[wire][0]), strands=str(n), Jmax=fixed(Iw / Acu, 3), fill=fixed(fill, 3))
    out['report'] = ('Индуктивность сердечника, нГн/виток^2\t%d\r\nЭффективная магнитная проницаемость\t%s\r\n\r\n'
                     'Действующий ток в обмотке, максимальный\t%s A\r\nДействующий ток в ключе, максимальный\t%s A\r\n'
                     '\r\nНастройка ограничения тока не более\t%s A\r\n'
                     % (int(AL * 1000), fixed(mue, 1),
                        fixed(Iw, 3), fixed(Isw, 3), fixed(Ilim, 3)))
    if zazor_text is not None:
        messages.append(AL_LOWERED if al else GAP_RAISED)
    if fill > 0.4:
        messages.append(FILL)
    return dict(labels=out, messages=messages, zazor=zazor_text, ripple=ripple_text, diameter=d_text, hint=hint,
                AL=AL * 1000, passes=passes, Iw=Iw)


def gap_for_al(AL, core, m):
    """The gap (mm) that gives the core inductance factor AL (nH per turn²), as the AL to gap switch writes it."""
    Ae, An, le, mu, k1, k2 = CORES[core]
    if k1 and k2:
        g = (AL / k1) ** (1 / k2)
    else:
        g0 = le / mu - le / m['mu']
        g0p = MU0 * Ae / AL - le / m['mu'] - g0
        Ff, g = 1, 0
        for _ in range(10):
            x = g0p * Ff
            g, Ff = (x, 1 + x / math.sqrt(Ae) * math.log(le / (3 * x))) if x > 0 else (0, 1)
    return fixed(g + 0.005, 2)


if __name__ == '__main__':
    for core in CORES:
        if core.startswith('R '):
            continue
        for al, z in ((0, 1), (0, 0.1), (1, 100), (1, 3000)):
            res = design(core=core, al=al, zazor=z)
            print(core, al, z, res['passes'], res['zazor'], res['labels']['required'], res['labels']['N'],
                  res['labels']['fill'], res['messages'])
