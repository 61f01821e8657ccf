# Independent working of Sorbelle's PFC choke for the fixture of the C++ tests (wires,
# materials and rings of tests/support/fixture_data.cpp), written from the design rules
# apart from the program. Every result is rounded as the window shows it (halves away from
# zero, on the exact value of the double). Run it to see where the expected texts of
# sorbelle_calculation_test.cpp come from:   python3 tests/sorbelle/reference_pfc.py
import math
from decimal import Decimal, ROUND_HALF_UP

WIRES = [(0.1, 0.15), (0.2, 0.25), (0.3, 0.35), (0.4, 0.45), (0.5, 0.55), (0.53, 0.58), (0.6, 0.65), (0.63, 0.68),
         (0.71, 0.76), (0.8, 0.85), (0.9, 0.95), (1, 1.08), (1.25, 1.33), (1.5, 1.58), (2, 2.08)]
AREA = [d * d * math.pi * 0.25 for d, _ in WIRES]

KOOL_MU_125 = dict(name='125u Kool Mu Magnetics', mui=125, H=[0, 1000, 10000, 40000], mu=[1, 0.9, 0.5, 0.2],
                   k=[100, 2, 1.5, 0])
# A MicroMetals material whose four coefficients give a loss worth reading.
MICROMETALS_TEST = dict(name='-52 MicroMetals Test', mui=75, H=[0, 5000, 20000], mu=[1, 0.6, 0.2], k=[1, 1, 1, 0.1])
# A flat roll-off that ends at 2700 A/m: between the crest field and the peak field of
# the defaults on the 26.9 mm ring.
FLAT_2700 = dict(name='Flat 2700', mui=125, H=[0, 2700], mu=[1, 1], k=[100, 2, 1.5, 0])

RING_26 = (26.9, 14.7, 11.2, 65.4, 63.5)      # OD, ID, H, Ae, le
RING_47 = (46.7, 24.1, 18, 199, 107)
RING_10 = (10.2, 5.1, 4, 9.5, 23)
RING_20 = (20.3, 12.7, 6.4, 22.1, 50.3)

MU0 = 4 * math.pi * 1e-7


def fixed(value, decimals):
    q = Decimal(1).scaleb(-decimals)
    text = str(Decimal(value).quantize(q, rounding=ROUND_HALF_UP))
    return text[1:] if text.startswith('-') and set(text[1:]) <= set('0.') else text


def tidy(d):
    text = fixed(d, 3)
    if '.' in text:
        text = text.rstrip('0').rstrip('.')
    return text


def inductance(microhenry):
    return (fixed(microhenry / 1000, 3), 'мГн') if microhenry >= 1000 else (fixed(microhenry, 3), 'мкГн')


def resistance(ohm):
    if ohm > 1:
        return fixed(ohm, 3), 'Ом'
    if ohm > 0.001:
        return fixed(ohm * 1000, 3), 'мОм'
    return fixed(ohm * 1e6, 3), 'мкОм'


def tables(m):
    """Roll-off and flux density on the 100 A/m grid, the last point's field ending them."""
    r = [0.0] * 801
    B = [0.0] * 801
    r[0] = 1.0
    H, mu = m['H'], m['mu']
    for k in range(1, 801):
        Hk = 100 * k
        if Hk >= H[-1]:
            r[k] = mu[-1]
        else:
            j = max(i for i in range(len(H)) if H[i] <= Hk)
            a = 0.0 if H[j] == 0 else math.log(mu[j + 1] / mu[j]) / math.log(H[j + 1] / H[j])
            r[k] = mu[j] * (Hk / H[j]) ** a if H[j] > 0 else mu[j]
        B[k] = B[k - 1] + m['mui'] * (r[k - 1] + r[k]) / 2 * MU0 * 100
        if Hk >= H[-1]:
            break
    return r, B


def interpolate(T, H):
    x = H / 100
    i = int(x)
    return T[i] + (T[i + 1] - T[i]) * (x - i)


def loss_density(Bac, F, m):
    k = m['k']
    if 'MicroMetals' in m['name']:
        return 1000 * F / (k[0] / Bac ** 3 + k[1] / Bac ** 2.3 + k[2] / Bac ** 1.65) + k[3] * F * F * Bac * Bac
    return k[0] * Bac ** k[1] * F ** k[2]


def layers(OD, ID, Hs, diz):
    """Passes per layer and mean turn length per layer (index 0: the bare core)."""
    pitch = 1.15 * diz
    caps, lengths = [None], [2 * Hs + OD - ID]
    hole, layer = ID, 1
    while pitch <= hole:
        f = pitch / (hole - pitch) if hole > pitch else float('inf')
        if 0 < f <= 1:
            caps.append(int(math.pi / math.asin(f)))
            lengths.append(lengths[-1] + (4 if layer % 2 else 2) * pitch)
        elif pitch < hole:
            caps.append(1)
            lengths.append(lengths[-1] + 2 * pitch)
        else:
            caps.append(0)
            lengths.append(0)
        hole -= 2 * pitch
        layer += 1
    caps.append(0)
    lengths.append(0)
    return caps, lengths


def design(Umin=85, Umax=265, F=100, ripple=40, J=5, U2min=320, U2nom=400, P2=100, dw=0.63, use_d=False, rings=1,
           core=RING_26, m=KOOL_MU_125):
    """Every label text of the window after one calculation, and the messages, in order."""
    out, messages = {}, []
    OD, ID, H1, Ae1, le = core
    ripple = min(max(ripple, 1), 200)
    r = ripple / 100
    Ae, Hs = rings * Ae1, rings * H1
    An = math.pi * ID * ID / 4
    Ve = Ae * le / 1000  # cm³
    out.update(Ae=fixed(Ae, 2), An=fixed(An, 1), Ve=fixed(Ve, 2))

    # The mains side, SI units.
    Io = P2 / U2nom
    Pin = P2 / 0.92 / 0.99
    I1, I2 = Pin / Umin, Pin / Umax
    crest = math.sqrt(2) * I1
    ripple_design = r * crest
    D1 = (U2nom - math.sqrt(2) * Umin) / U2nom
    D2 = (U2nom - math.sqrt(2) * Umax) / U2nom
    volt_seconds_1 = math.sqrt(2) * Umin * D1 / (F * 1e3)   # V·s
    volt_seconds_2 = math.sqrt(2) * Umax * D2 / (F * 1e3)
    Lreq = volt_seconds_1 / ripple_design                   # H
    Cin = r * I1 / 2 / math.pi / (F * 1e3) / (0.06 * Umin)  # F
    Cout = P2 * 2 * 0.02 / (U2nom ** 2 - U2min ** 2) / 0.8  # F
    out.update(I1=fixed(I1, 3), I2=fixed(I2, 3), D1=fixed(D1, 3), D2=fixed(D2, 3), Cout=fixed(Cout * 1e6, 1))
    out['Lreq'], out['LreqUnit'] = inductance(Lreq * 1e6)
    out['Cin'], out['CinUnit'] = (fixed(Cin * 1e6, 1), 'мкФ') if Cin * 1e9 >= 1000 else (fixed(Cin * 1e9, 1), 'нФ')

    # Turns under the crest current's bias, ten rounds.
    rolloff, flux = tables(m)
    AL0 = m['mui'] * MU0 * (Ae * 1e-6) / (le * 1e-3)  # H per turn²
    AL = AL0
    for _ in range(10):
        N = math.ceil(math.sqrt(Lreq / AL))
        field = N * crest / (le * 1e-3)
        if field > m['H'][-1]:
            messages.append('field')
            return out, messages
        mu = interpolate(rolloff, field) * m['mui']
        AL = mu * MU0 * (Ae * 1e-6) / (le * 1e-3)
    out.update(mu=fixed(mu, 1), AL=fixed(AL * 1e9, 1), N=str(N))
    L, L0 = N * N * AL, N * N * AL0
    dI1, dI2 = volt_seconds_1 / L, volt_seconds_2 / L
    Ip1, Ip2 = math.sqrt(2) * I1 + dI1 / 2, math.sqrt(2) * I2 + dI2 / 2
    out['L'], out['LUnit'] = inductance(L * 1e6)
    out['L0'], out['L0Unit'] = inductance(L0 * 1e6)
    out.update(dI1=fixed(dI1, 3), dI2=fixed(dI2, 3), Ip1=fixed(Ip1, 3), Ip2=fixed(Ip2, 3))

    peak_field = Ip1 * N / (le * 1e-3)
    if peak_field > m['H'][-1]:
        messages.append('field')
        return out, messages
    Bpk = flux[int(peak_field / 100)]
    Bac = L * dI1 / 2 / (N * Ae * 1e-6)  # half the flux swing of one period
    out.update(Bpk=fixed(Bpk, 3), Bac=fixed(Bac, 3))
    Pv = loss_density(Bac, F, m)

    def capacitor_rms(Ip, dI, D):
        if Ip - dI - Io > 0:
            a = Ip - dI - Io
            S = (dI * a + a * a + dI * dI / 3) * (1 - D)
        else:
            b = dI + Io - Ip
            S = ((Ip - Io) ** 3 + b ** 3) * (1 - D) / dI / 3
        return math.sqrt(S + Io * Io * D)

    out['capacitorRms'] = fixed(max(capacitor_rms(Ip1, dI1, D1), capacitor_rms(Ip2, dI2, D2)), 3)

    def rms(Ip, dI):
        low = Ip - dI
        return math.sqrt(low * low + low * dI + dI * dI / 3)

    Iw1, Iw2 = rms(Ip1, dI1), rms(Ip2, dI2)
    out.update(Iw1=fixed(Iw1, 3), Iw2=fixed(Iw2, 3), Isw1=fixed(math.sqrt(D1) * Iw1, 3),
               Isw2=fixed(math.sqrt(D2) * Iw2, 3))
    out['_Iw1'] = Iw1
    need = Iw1 / J  # mm²

    # The desired diameter: the next table diameter up, the largest at most.
    dw = min(dw, WIRES[-1][0])
    standard = next(i for i, (d, _) in enumerate(WIRES) if d >= dw)
    if WIRES[standard][0] != dw:
        messages.append('diameter %s %s' % (tidy(dw), tidy(WIRES[standard][0])))

    if use_d:
        wire = standard
        x = max(need / AREA[wire], 1)
    else:
        x = need / AREA[-1] if AREA[-1] < need else 1
    n = math.floor(x)
    if x / n > 1.1:
        n += 1
    if not use_d:
        fits = [i for i in range(len(WIRES)) if AREA[i] >= need / n]
        wire = fits[0] if fits else len(WIRES) - 1
    copper = n * AREA[wire]
    out.update(wire=tidy(WIRES[wire][0]), strands=str(n), Jmax=fixed(Iw1 / copper, 3), fill=fixed(copper * N / An, 3))
    out['_x'] = x

    caps, lengths = layers(OD, ID, Hs, WIRES[wire][1])
    passes = N * n
    if sum(c for c in caps if c) < passes:
        messages.append('nofit')
        return out, messages

    # Lay the passes in, layer after layer.
    pitch = 1.15 * WIRES[wire][1]
    left, layer, hole, total_length = passes, 1, ID, 0.0
    while left - caps[layer] > 0:
        left -= caps[layer]
        total_length += caps[layer] * lengths[layer]
        layer += 1
        hole -= 2 * pitch
    strand = (total_length + left * lengths[layer]) / n / 1000  # m
    if left > 1:
        area = math.pi / 4 * (ID ** 2 - hole ** 2 + (hole ** 2 - (hole - 2 * pitch) ** 2) * left / caps[layer])
    else:
        area = math.pi / 4 * (ID ** 2 - hole ** 2 + pitch ** 2)
    Dout = math.sqrt(OD ** 2 + 4 * area / math.pi)
    Hout = Hs + 2 * area / (math.pi * OD)
    surface = math.pi * (Dout ** 2 / 2 + Dout * Hout) / 100  # cm²

    core_loss = Pv * Ve / 1000
    R25 = strand * 0.0175 * 1.0214 / AREA[wire] / n
    rise = 0.0
    for _ in range(5):
        R = (1 + 0.00428 * (rise + 25 - 20)) * 0.0175 * strand / AREA[wire] / n
        Pcu = R * Iw1 ** 2
        Ptot = Pcu + core_loss
        rise = (1000 * Ptot / surface) ** 0.833
    out.update(length=fixed(strand, 3), coreLoss=fixed(core_loss, 3), copperLoss=fixed(Pcu, 3),
               totalLoss=fixed(Ptot, 3), rise=fixed(rise, 0), currentLimit=fixed(1.2 * Ip1, 3))
    out['R'], out['RUnit'] = resistance(R25)
    return out, messages


def current_density_for(ratio, wire, **kw):
    """The current density at which the winding needs `ratio` times the copper of `wire`
    (the winding current does not depend on the current density)."""
    out, _ = design(**kw)
    return out['_Iw1'] / (ratio * AREA[wire])


def density_text(ratio, wire, **kw):
    return '%.6f' % current_density_for(ratio, wire, **kw)


BIG = dict(P2=1000, core=RING_47)
# name: (inputs of design(), the field texts the C++ test types)
CASES = {
    'defaults': ({}, {}),
    'two rings': (dict(rings=2), dict(ringCount='2')),
    'desired 0,620 mm used: 0.63 mm, two strands': (dict(dw=0.62, use_d=True), dict(diameter='0,620', useDiameter=1)),
    'MicroMetals loss formula': (dict(m=MICROMETALS_TEST), {}),
    '1 kW on the 46.7 mm ring': (BIG, dict(P2='1000')),
    'ripple 300 % is 200 %': (dict(ripple=300), dict(ripple='300')),
    'ripple 0 % is 1 %; the winding does not fit': (dict(ripple=0), dict(ripple='0')),
    'the winding does not fit on the 10.2 mm ring': (dict(core=RING_10), {}),
    '20 W on the 20.3 mm ring: resistance in Ом': (dict(P2=20, core=RING_20), dict(P2='20')),
    'field too large in the turns search': (dict(P2=1500, core=RING_20), dict(P2='1500')),
    'peak field beyond the material data': (dict(m=FLAT_2700), {}),
}
for ratio in (1.05, 1.12):
    J = density_text(ratio, 7, use_d=True)
    CASES['desired 0.63 mm used, x = %.2f' % ratio] = (dict(use_d=True, J=float(J)), dict(useDiameter=1, J=J))
for ratio in (1.05, 1.12, 2.05, 2.25):
    J = density_text(ratio, len(WIRES) - 1, **BIG)
    CASES['automatic wire, x = %.2f' % ratio] = (dict(BIG, J=float(J)), dict(P2='1000', J=J))


def cpp_case(name, kw, texts):
    """One row of the case table of sorbelle_calculation_test.cpp."""
    out, messages = design(**kw)
    ring = {RING_26: 'kRing26', RING_47: 'kRing47', RING_10: 'kRing10', RING_20: 'kRing20'}[kw.get('core', RING_26)]
    material = {'125u Kool Mu Magnetics': 'kKoolMu', '-52 MicroMetals Test': 'kMicroMetals',
                'Flat 2700': 'kFlat2700'}[kw.get('m', KOOL_MU_125)['name']]
    setters = ', '.join('f.%s = %s' % (k, v if isinstance(v, int) else '"%s"' % v) for k, v in texts.items())
    pairs = ['{"%s", "%s"}' % (k, v) for k, v in out.items() if not k.startswith('_')]
    lines, line = [], '      '
    for pair in pairs:
        if len(line) + len(pair) + 2 > 118:
            lines.append(line.rstrip())
            line = '      '
        line += pair + ', '
    lines.append(line.rstrip().rstrip(','))
    shown = []
    for m in messages:
        words = m.split()
        shown.append({'field': 'kFieldTooLarge', 'nofit': 'kWireDoesNotFit'}.get(m) or
                     'replaced("%s", "%s")' % (words[1], words[2]))
    return '    {"%s", [](PfcFields& f) { %s; }, %s, %s,\n     {\n%s},\n     {%s}},' % (
        name, setters or '(void)f', ring, material, '\n'.join(lines), ', '.join(shown))


if __name__ == '__main__':
    import sys
    for name, (kw, texts) in CASES.items():
        if '--cpp' in sys.argv:
            print(cpp_case(name, kw, texts))
            continue
        out, messages = design(**kw)
        print('==', name, messages, 'x = %.4f' % out['_x'] if '_x' in out else '')
        print(' ', {k: v for k, v in out.items() if not k.startswith('_')})
