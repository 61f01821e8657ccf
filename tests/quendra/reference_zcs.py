"""Independent working of Quendra's inverse calculation (a given flyback transformer in
zero-current switching) for the fixture of the headless tests: ferrites whose loss table is
the pure power law Pv = 40·F^1.5·B^2.6 (mW/cm³, F in kHz, B in T), so that both table lookups
are exact and the flux density of an allowed loss has a closed form; the fixture's wire table;
the cores of the test catalogue. design() gives every label text the window shows and the
messages in order.

    python3 tests/quendra/reference_zcs.py      # prints the defaults case
"""
import math
from decimal import Decimal, ROUND_HALF_UP

WIRES = [(0.1, 0.15), (0.2, 0.25), (0.3, 0.35), (0.4, 0.45), (0.5, 0.55), (0.53, 0.58), (0.6, 0.65),
         (0.63, 0.68), (0.71, 0.76), (0.8, 0.85), (0.9, 0.95), (1, 1.08), (1.25, 1.33), (1.5, 1.58), (2, 2.08)]
MU0 = 4e-7 * math.pi * 1e6  # 4π·10^-7 H/m in nH/mm

# The fixture's materials: the same loss law, their own limits and permeability.
N87 = dict(name='N87 Epcos', mu=2200, Bmax=0.32, Bmmax=0.36)
PC40 = dict(name='PC40 TDK', mu=2300, Bmax=0.30, Bmmax=0.39)

# The test catalogue's cores (Ae, An, le in mm², mm², mm).
CORES = {
    'E 20/10/6': dict(Ae=32, An=50, le=46, mu=1800, k1=160, k2=-0.7),
    'E 25/13/7': dict(Ae=52, An=87, le=57.5, mu=1800, k1=0, k2=0),
    'EI 30/10': dict(Ae=60, An=50, le=60, mu=1900, k1=0, k2=0),
    'ER 28/14/11': dict(Ae=81, An=60, le=64, mu=2000, k1=0, k2=0),
    'ETD 29/16/10': dict(Ae=76, An=95, le=72, mu=1900, k1=0, k2=0),
    'EFD 20/10/7': dict(Ae=31, An=28, le=47, mu=1500, k1=0, k2=0),
}


def fmt(x, n):
    """printf "%.nf" with an exact half rounded away from zero and no negative zero."""
    s = str(Decimal(x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_UP))
    if s.startswith('-') and float(s) == 0:
        s = s[1:]
    return s


def tidy(x):
    s = fmt(x, 3).rstrip('0').rstrip('.')
    return s


def loss(F, B):
    return 40 * F ** 1.5 * B ** 2.6


def flux_at(F, p, mat):
    return min((p / (40 * F ** 1.5)) ** (1 / 2.6), mat['Bmmax'])


def standard(d):
    """The wire of a wanted diameter: the first not smaller, the largest above all; the message."""
    given = tidy(min(d, WIRES[-1][0]))
    chosen = next((w for w, _ in WIRES if w >= d), WIRES[-1][0])
    message = None
    if chosen != d:
        message = 'Указанный желаемый диаметр %s мм заменен на ближайший стандартный диаметр %s мм' % (
            given, tidy(chosen))
    return chosen, message


FLUX = ('Амплитуда индукции получилась больше допустимой.\n'
        'Выберите другое значение зазора или выберите сердечник большего размера.')
FILL = ('Коэффициент заполнения окна больше 0,3.\n'
        'Просчитайте размещаемость обмотки или выберите сердечник большего размера.')

SWITCH_DROP = 'Расчеты прерваны.\nПадение напряжения на ключе больше напряжения питания.'

SECONDARIES = ((5, 2, 0.6, 4, 0.71, 2), (24, 0.1, 0.8, 18, 0.25, 1), (5, 0.01, 0.6, 4, 0.2, 1))


def design(Umin=130, Unom=300, Umax=350, ac=False, F=100, Usw=600, rds=True, Rds=3.0, Usat=1.0, Uth=0.7, N1=85,
           d1=0.25, s1=1, sec=SECONDARIES, al_mode=False, g=0.25, core='E 20/10/6', mat=N87):
    """Label texts by name and the messages. `sec` holds (U2, I2, Ud, N2, d2, s2) per winding."""
    c = CORES[core]
    Ae, An, le, muc, k1, k2 = c['Ae'], c['An'], c['le'], c['mu'], c['k1'], c['k2']
    mui = mat['mu']
    out, messages = {}, []
    # 2. Residual gap and skin depth.
    g0 = le / muc - le / mui
    delta = 2.0871 / math.sqrt(F)
    Sd = math.pi * delta ** 2
    # 3. Bus.
    dU = 0.05 * Umin
    if ac:
        U1 = 1.35 * Umin - dU
        Umin, Unom, Umax = 1.35 * Umin, 1.35 * Unom, 1.35 * Umax
    else:
        U1 = Umin
    used = [w for w in sec if w[0] != 0]
    # 4. Power.
    P2 = sum((u + ud) * i for u, i, ud, _, _, _ in used)
    Pout = sum(u * i for u, i, _, _, _, _ in used)
    eta = 0.95 * Pout / P2
    # 5. Turns ratio and reflected voltage.
    n = N1 / sec[0][3]
    Ur = n * (sec[0][0] + sec[0][2])
    out['Ur'] = fmt(Ur, 1)
    out['spike'] = fmt(Usw - Ur - Umax, 1)
    # 6. AL.
    if al_mode:
        AL = g
    elif g <= 0:
        AL = mui * MU0 * Ae / le
    elif k1 and k2:
        AL = k1 * g ** k2
    else:
        Ffr = 1 + (g / math.sqrt(Ae)) * math.log(le / (3 * g))
        t = (g + g0) / Ffr
        p = t + (le - t) / mui
        AL = Ae * MU0 / p
    out['AL'] = str(math.trunc(AL))
    out['mue'] = fmt(le * AL / (Ae * MU0), 1)
    # 7. Primary inductance, µH.
    L = N1 ** 2 * AL / 1000
    out['L'], out['LUnit'] = (fmt(L / 1000, 3), 'мГн') if L >= 1000 else (fmt(L, 3), 'мкГн')
    # 8. Ringing quarter period, µs.
    tq = math.pi / 2 * math.sqrt(L * 6e-05)
    # 9. Operating points: Umax, Unom, U1; the drop goes on from one to the next.
    drop = Usat if (not rds or 0 <= Usat < Umax) else 0
    points = {}
    for name, U in (('max', Umax), ('nom', Unom), ('min', U1)):
        for _ in range(3):
            if U - drop <= 0:  # the switch would take the whole supply: the run stops here
                return out, messages + [SWITCH_DROP]
            Ipk = 2 * P2 * (Ur + U - drop) / ((U - drop) * Ur * eta)
            if rds:
                drop = 0.5 * Ipk * Rds
        if U - drop <= 0:
            return out, messages + [SWITCH_DROP]
        ton = Ipk * L / (U - drop)
        toff = Ipk * L / Ur
        T = ton + toff + tq
        D = ton / T
        points[name] = dict(f=1000 / T, D=D, Iavg=0.5 * D * Ipk, Irms=math.sqrt(D / 3) * Ipk, Ipk=Ipk)
    for name in ('min', 'nom', 'max'):
        p = points[name]
        out['f_' + name] = fmt(p['f'], 1)
        out['D_' + name] = fmt(p['D'], 3)
        out['I_' + name] = fmt(p['Iavg'], 3)
        out['hint_' + name] = 'Действующий ток %s A' % fmt(p['Irms'], 3)
    low = points['min']
    Ipk, D, Irms = low['Ipk'], low['D'], low['Irms']
    out['Ipk'] = fmt(Ipk, 3)
    # 10. Flux limit.
    Blim = min(2 * flux_at(F, 200, mat), mat['Bmax'])
    out['Blim'] = '(не более %s T)' % fmt(Blim, 3)
    # 11. Flux, loss, sense resistor.
    Bac = Ipk * L / (2 * N1 * Ae)
    out['flux_hint'] = 'Амплитуда переменной составляющей индукции %s T' % fmt(Bac, 3)
    out['loss'] = fmt(loss(F, Bac) * (le * Ae / 1000) / 1000, 3)
    Bpk = Ipk * L / (N1 * Ae)
    out['Bpk'] = fmt(Bpk, 3)
    out['Rsense'] = fmt(Uth * Bpk / (Ipk * mat['Bmmax']), 3)

    # 12. Primary winding.
    def wire(d):
        d, message = standard(d)
        if message:
            messages.append(message)
        Acu = math.pi * d * d / 4
        Aeff = math.pi * (d * delta - delta ** 2) if Acu > Sd else Acu
        return d, Acu, Aeff

    dw, Acu, Aeff = wire(d1)
    out['d1'] = tidy(dw)
    out['Jp'] = fmt(Irms / (Aeff * s1), 3)
    copper = s1 * Acu * N1
    # 13. Secondaries in use.
    for i, (U2, I2, Ud, N2, d2, s2) in enumerate(sec):
        k = str(i + 1)
        if U2 == 0:
            for key in ('Uout', 'Urev', 'Ic', 'J'):
                out[key + k] = ''
            out['hint' + k] = 'Действующий ток'
            out['d2' + k] = None
            continue
        Ipk2 = 2 * I2 / (1 - D)
        I2rms = math.sqrt((1 - D) / 3) * Ipk2
        dw, Acu2, Aeff2 = wire(d2)
        out['d2' + k] = tidy(dw)
        out['J' + k] = fmt(I2rms / (Aeff2 * s2), 3) + ' А/мм2'
        out['hint' + k] = 'Действующий ток %s A' % fmt(I2rms, 3)
        copper += s2 * Acu2 * N2
        Ic = math.sqrt((I2 ** 3 + (Ipk2 - I2) ** 3) * (1 - D) / (3 * Ipk2) + I2 ** 2 * D)
        out['Ic' + k] = fmt(Ic, 3) + ' А'
        Uout = sec[0][0] if i == 0 else (sec[0][0] + sec[0][2]) * N2 / sec[0][3] - Ud
        out['Uout' + k] = fmt(Uout, 2) + ' В'
        out['Urev' + k] = fmt(N2 * Umax / N1 + Uout, 0) + ' В'
    # 14. Window fill.
    fill = copper / An
    out['fill'] = fmt(fill, 3)
    # 15. Warnings.
    if Blim + 0.0005 < Bpk:
        messages.append(FLUX)
    if fill > 0.3:
        messages.append(FILL)
    out['_Bpk'], out['_Blim'], out['_fill'] = Bpk, Blim, fill
    return out, messages


if __name__ == '__main__':
    result, shown = design()
    for key in sorted(result):
        print(key, result[key])
    print(shown)
