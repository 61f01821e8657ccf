# Independent working of Korvane's flyback design for the fixture of the C++ tests: a
# ferrite whose loss table is the pure power law Pv = 40·F^1.5·B^2.6 (mW/cm³, F in kHz,
# B in T), so the table lookups are exact and the allowed flux density has a closed form;
# the fixture's wire table; core E 25/13/7 (Ae 52, An 87, le 57.5, mu 1800).
# Run:  python3 tests/korvane/reference_flyback.py
import math
WIRES = [0.1, 0.2, 0.3, 0.4, 0.5, 0.53, 0.6, 0.63, 0.71, 0.8, 0.9, 1, 1.25, 1.5, 2]
MU0 = 4e-7 * math.pi * 1e9 / 1e3  # nH per mm
MAT = dict(mu=2200, Bmax=0.32, Bmmax=0.36)

def pv(F, B):
    return 40 * F ** 1.5 * B ** 2.6

def b_at(F, p):
    return min((p / (40 * F ** 1.5)) ** (1 / 2.6), MAT['Bmmax'])

def ceil_(x):
    return math.floor(x) + (1 if math.floor(x) < x else 0)

def wire(I, J, delta, Sd, use, dwant):
    A = I / J
    if use:
        d = dwant
    else:
        s = ceil_(A / Sd if A > Sd else 1)
        dc = math.sqrt(4 * A / (math.pi * s))
        d = next((w for w in WIRES if w >= dc), WIRES[-1])
    Acu = math.pi * d * d / 4
    Aeff = math.pi * (d * delta - delta ** 2) if Acu > Sd else Acu
    if use:
        s = A / Aeff if A > Aeff else 1
        s = math.floor(s) + 1 if s / math.floor(s) > 1.1 else math.floor(s)
    return d, Acu, Aeff, s

def design(Umin=200, Unom=290, Umax=350, ac=False, F=100, Ur=124, auto=False, Usw=600, rds=True, Rds=3.0, Usat=1.0,
           J=5, kc=0.0, Uth=1, d1=0.3, use=False, sec=((12, 2, 0.8, 0.5), (14, 0.02, 0.8, 0.2)), al_mode=False,
           g=0.25, core=dict(Ae=52, An=87, le=57.5, mu=1800, k1=0, k2=0)):
    Ae, An, le, muc, k1, k2 = core['Ae'], core['An'], core['le'], core['mu'], core['k1'], core['k2']
    mui, Bmax, Bmmax = MAT['mu'], MAT['Bmax'], MAT['Bmmax']
    g0 = le / muc - le / mui
    delta = 2.0871 / math.sqrt(F); Sd = math.pi * delta ** 2
    if ac: Umin, Unom, Umax = Umin * 1.35, Unom * 1.35, Umax * 1.35
    dU = 0.05 * Umin
    if rds: Usat = 0.0
    P2 = sum((u + ud) * i for u, i, ud, _ in sec); Pout = sum(u * i for u, i, _, _ in sec)
    eta = 0.95 * Pout / P2; W = 1000 * P2 / (F * eta)
    Blim_ac = min(b_at(F, 200), 0.5 * (1 - kc) * Bmax)
    if auto:
        Ur = 0.9 * Umin
        if Usw - 2 * Ur - Umax < 0: Ur = 0.5 * (Usw - Umax)
    U1 = sec[0][0] + sec[0][2]
    adjusted = False; x = g
    while True:
        Ffr = 1
        if al_mode: AL = x
        elif x > 0 and k1 and k2: AL = k1 * x ** k2
        elif x > 0:
            Ffr = 1 + x / math.sqrt(Ae) * math.log(le / (3 * x)); t = (x + g0) / Ffr
            AL = Ae * MU0 / (t + (le - t) / mui)
        else: AL = mui * MU0 * Ae / le
        n = Ur / U1
        for _ in range(10):
            D = Ur / (Umin - Usat + Ur)
            Nmin = 500 * D * (Umin - Usat) / (F * Ae * Blim_ac)
            Lmax = 500000 * (1 + kc) * D * D * (Umin - Usat) ** 2 / ((1 - kc) * F * F * W)
            Ipk = 1000 * D * (Umin - Usat) / ((1 - kc) * F * Lmax)
            if rds: Usat = 0.5 * Ipk * (1 + kc) * Rds
        Nmin = ceil_(Nmin); N1 = Nmin; N2 = ceil_(N1 / n)
        while U1 * N1 / N2 < Ur: N1 += 1
        N1 -= 1
        ALreq = 1000 * Lmax / N1 ** 2
        if al_mode:
            ALr = math.floor(ALreq); required = ALr
            if ALr >= x: break
            x = ALr; adjusted = True
        else:
            if k1 and k2: greq = (ALreq / k1) ** (1 / k2)
            else:
                for _ in range(10):
                    greq = (Ae * MU0 / ALreq - le / mui - g0) * Ffr
                    if greq < 0: greq, Ffr = 0, 1
                    if greq > 0: Ffr = 1 + greq / math.sqrt(Ae) * math.log(le / (3 * greq))
                    if greq == 0: Ffr = 1
            required = greq + 0.005
            if greq <= x: break
            x = float('%.2f' % (greq + 0.005)); adjusted = True
    r = math.sqrt(1000 * Lmax / AL)
    if n >= 1:
        N2 = math.trunc(r / n) or 1; N1 = math.trunc(N2 * n)
    else:
        N1 = math.trunc(r) or 1; N2 = math.trunc(N1 / n)
    N1 = max(N1, Nmin)
    Urp = N1 / N2 * U1
    while Urp > Ur: N2 += 1; Urp = N1 / N2 * U1
    while Urp < Ur: N1 += 1; Urp = N1 / N2 * U1
    N1 -= 1; Urp = N1 / N2 * U1
    L = N1 ** 2 * AL / 1000
    def point(U):
        D = Urp / (U + Urp); dI = 1000 * D * U / (F * L); k = (2 * W - L * dI ** 2) / (2 * W + L * dI ** 2)
        if k < 0: k = 0; dI = math.sqrt(2 * W / L); D = dI * L * F / (1000 * U)
        return D, dI, k, dI / (1 - k)
    res = {}
    for name, U in (('max', Umax), ('nom', Unom)):
        D, dI, k, Ip = point(U)
        res[name] = (D, 100 * k, 0.5 * (1 + k) * Ip * D, math.sqrt(D) * Ip * math.sqrt(k * k + k * (1 - k) + (1 - k) ** 2 / 3))
    if rds: Usat = 0
    for _ in range(10):
        D, dI, k, Ip = point(Umin - Usat)
        if rds: Usat = 0.5 * Ip * (1 + k) * Rds
    Iavg = 0.5 * (1 + k) * Ip * D; Irms = math.sqrt(D) * Ip * math.sqrt(k * k + k * (1 - k) + (1 - k) ** 2 / 3)
    res['min'] = (D, 100 * k, Iavg, Irms)
    Bac = L * dI / (2 * N1 * Ae); Ve = le * Ae / 1000
    Blim = min(2 * Blim_ac / (1 - k), Bmax); Bpk = L * Ip / (N1 * Ae)
    dw, Acu, Aeff, s = wire(Irms, J, delta, Sd, use, d1)
    copper = Acu * s * N1
    out = dict(AL=math.trunc(AL), mue=le * AL / (Ae * MU0), required=required, adjusted=adjusted, N1=N1, N2=N2,
               Ur=Urp, spike=Usw - Urp - Umax, L=L, Lmax=Lmax, Nmin=Nmin, Ipk=Ip, Usat=Usat, Bac=Bac,
               loss=pv(F, Bac) * Ve / 1000, Blim=Blim, Bpk=Bpk, Rsense=Uth * Bpk / (Ip * Bmmax), C=Iavg * 4282 / dU,
               wire1=(dw, s), J1=Irms / Aeff / s, points=res, skin=2 * delta)
    secs = []
    for i, (u, I2, ud, d2) in enumerate(sec):
        Ni = N2 if i == 0 else ceil_((u + ud) / U1 * N2)
        Ip2 = 2 * I2 / ((1 + k) * (1 - D))
        I2rms = math.sqrt(1 - D) * Ip2 * math.sqrt(k * k + k * (1 - k) + (1 - k) ** 2 / 3)
        m, w = k * Ip2, (1 - k) * Ip2
        if m > I2:
            e = m - I2; S = (e * e + e * w + w * w / 3) * (1 - D)
        else:
            a, b = I2 - m, Ip2 - I2; S = (a ** 3 + b ** 3) * (1 - D) / (3 * (1 - k) * Ip2)
        dw2, Acu2, Aeff2, s2 = wire(I2rms, J, delta, Sd, use, d2)
        copper += Acu2 * s2 * Ni
        Uo = u if i == 0 else U1 * Ni / N2 - ud
        secs.append(dict(N=Ni, wire=(dw2, s2), Uout=Uo, Urev=Ni * Umax / N1 + Uo, Ic=math.sqrt(S + I2 * I2 * D),
                         J=I2rms / Aeff2 / s2, Irms=I2rms))
    out['sec'] = secs; out['fill'] = copper / An
    return out

def first_pass(Umin=200, F=100, Ur=124, J=5, rds=True, Rds=3.0, Usat=1.0, kc=0.0, sec=((12, 2, 0.8, 0.5), (14, 0.02, 0.8, 0.2)),
               al_mode=False, g=0.25, core=dict(Ae=52, An=87, le=57.5, mu=1800, k1=0, k2=0)):
    """The first design pass only, for inputs that each lie in a plausible range but together
    ask for more than a wound part can be: the core's AL, the minimum turns, and the AL and
    the power-law gap the trial turns require."""
    Ae, le, muc, k1, k2 = core['Ae'], core['le'], core['mu'], core['k1'], core['k2']
    mui, Bmax = MAT['mu'], MAT['Bmax']
    g0 = le / muc - le / mui
    if rds: Usat = 0.0
    P2 = sum((u + ud) * i for u, i, ud, _ in sec); Pout = sum(u * i for u, i, _, _ in sec)
    W = 1000 * P2 / (F * 0.95 * Pout / P2)
    Blim_ac = min(b_at(F, 200), 0.5 * (1 - kc) * Bmax)
    if al_mode: AL = g
    elif g > 0 and k1 and k2: AL = k1 * g ** k2
    elif g > 0:
        Ffr = 1 + g / math.sqrt(Ae) * math.log(le / (3 * g)); t = (g + g0) / Ffr
        AL = Ae * MU0 / (t + (le - t) / mui)
    else: AL = mui * MU0 * Ae / le
    for _ in range(10):
        D = Ur / (Umin - Usat + Ur)
        Nmin = 500 * D * (Umin - Usat) / (F * Ae * Blim_ac)
        Lmax = 500000 * (1 + kc) * D * D * (Umin - Usat) ** 2 / ((1 - kc) * F * F * W)
        Ipk = 1000 * D * (Umin - Usat) / ((1 - kc) * F * Lmax)
        if rds: Usat = 0.5 * Ipk * (1 + kc) * Rds
    Nmin = ceil_(Nmin)
    U1 = sec[0][0] + sec[0][2]; n = Ur / U1
    N1 = Nmin; N2 = ceil_(N1 / n)
    N1 = max(math.ceil(Ur * N2 / U1) - 1, 1) if Nmin < 1e9 else None
    ALreq = 1000 * Lmax / N1 ** 2 if N1 else None
    return dict(AL=AL, Nmin=Nmin, ALreq=ALreq, greq=(ALreq / k1) ** (1 / k2) if ALreq and k1 and k2 else None)

if __name__ == '__main__':
    # Refusals beyond what a wound part can be (limit: 10^9 turns or strands, AL of at least
    # 1 nH, a gap of at most 100 mm).
    print('tiny core: AL', first_pass(core=dict(Ae=0.01, An=87, le=57.5, mu=1800, k1=0, k2=0))['AL'])
    print('tiny core at 10 Hz and 100 kV, AL 100: Nmin',
          first_pass(Umin=1e5, F=0.01, rds=False, Usat=0, al_mode=True, g=100,
                     core=dict(Ae=0.01, An=87, le=57.5, mu=1800, k1=0, k2=0))['Nmin'])
    print('law AL = 10^6/g: required gap', first_pass(core=dict(Ae=52, An=87, le=57.5, mu=1800, k1=1e6, k2=-1))['greq'])
    d = design(J=0.1, use=True, d1=0.01, rds=False, sec=((12, 10000, 0.8, 0.01),))
    print('12 V 10 kA on wires of 0.01 mm at 0.1 A/mm2: strands of the primary',
          d['points']['min'][3] / 0.1 / (math.pi * 0.01 ** 2 / 4), 'and of the secondary',
          d['sec'][0]['Irms'] / 0.1 / (math.pi * 0.01 ** 2 / 4))

    for name, kw in dict(default={}, al=dict(al_mode=True, g=300), kc=dict(kc=0.3, g=0.5),
                         sat=dict(rds=False, Usat=2, ac=True, Umin=207, Unom=230, Umax=253),
                         power=dict(g=0.25, core=dict(Ae=52, An=87, le=57.5, mu=1800, k1=160, k2=-0.7)),
                         fill=dict(J=1), auto=dict(auto=True),
                         diameters=dict(use=True, d1=0.5, sec=((12, 2, 0.8, 0.8), (14, 0.02, 0.8, 0.2))),
                         one=dict(sec=((5, 4, 0.5, 0.5),)),
                         five=dict(sec=((12, 2, 0.8, 0.5), (14, 0.02, 0.8, 0.2), (5, 1, 0.5, 0.5), (24, 0.5, 1, 0.3),
                                        (3.3, 1.5, 0.4, 0.5)))).items():
        print(name, design(**kw))
