# Independent working of Halvorn's choke design for the fixture of the C++ tests
# (wires, 125u material and rings of tests/support/halvorn_session.cpp), written apart from
# the program in SI units. Run it to see where the expected numbers of
# halvorn_calculation_test.cpp come from:  python3 tests/halvorn/reference_choke.py
import math
wires=[(0.1,0.15),(0.2,0.25),(0.3,0.35),(0.4,0.45),(0.5,0.55),(0.53,0.58),(0.6,0.65),(0.63,0.68),(0.71,0.76),(0.8,0.85),(0.9,0.95),(1,1.08),(1.25,1.33),(1.5,1.58),(2,2.08)]
S=[math.pi*d*d/4 for d,_ in wires]
mat=dict(mui=125,H=[0,1000,10000,40000],mu=[1,0.9,0.5,0.2],k=[100,2,1.5,0])
def rfun(Hk,m):
    H,mu=m['H'],m['mu']
    if Hk>=H[-1]: return mu[-1]
    j=max(i for i in range(len(H)) if H[i]<=Hk)
    if H[j]==0: return mu[j]
    a=math.log(mu[j+1]/mu[j])/math.log(H[j+1]/H[j])
    return mu[j]*(Hk/H[j])**a
def tables(m):
    r=[0.0]*801;B=[0.0]*801;r[0]=1
    for k in range(1,801):
        Hk=100*k
        r[k]=rfun(Hk,m)
        B[k]=B[k-1]+(m['mui']*r[k-1]+m['mui']*r[k])/2*4*math.pi*1e-7*100
        if Hk>=m['H'][-1]: break
    return r,B
def look(T,H):
    x=H/100;i=int(x);return T[i]+(T[i+1]-T[i])*(x-i)
def design(L=20,Uon=24,Uoff=12,Ir=10,Imin=1,F=100,J=7,use=0,minmode=False,n=1,core=(26.9,14.7,11.2,65.4,63.5),m=mat,dw=1,used=False):
    OD,ID,H,Ae1,le=core
    Ae=n*Ae1;Hs=n*H;An=math.pi/4*ID*ID;Ve=Ae*le/1000
    r,B=tables(m)
    D=Uoff/Uon if use==0 else Uoff/(Uoff+Uon)
    ton=D/F*1000; Vt=(Uon-Uoff)*ton if use==0 else Uon*ton
    Id=Ir
    if minmode: L=Vt/(2*Imin); Id=Imin
    mu0=4*math.pi*1e-7
    AL0=mu0*m['mui']*(Ae*1e-6)/(le*1e-3)*1e6  # µH per turn²
    AL=AL0
    for it in range(10):
        N=math.ceil(math.sqrt(L/AL)); Hf=N*Id/(le*1e-3)
        
        if Hf>m['H'][-1]: return dict(toolarge=True)
        AL=look(r,Hf)*m['mui']*mu0*(Ae*1e-6)/(le*1e-3)*1e6
    Ld=AL*N*N
    Hr=Ir*N/(le*1e-3); mur=look(r,Hr)*m['mui']; ALr=mur*mu0*(Ae*1e-6)/(le*1e-3)*1e6
    Lr=ALr*N*N; L0=AL0*N*N
    dI=Vt/Lr; Ipk=Ir+dI/2; Hpk=Ipk*N/(le*1e-3); Bpk=look(B,Hpk)
    Bac=0.5*(Vt*1e-6)/(N*Ae*1e-6)
    Pv=m['k'][0]*Bac**m['k'][1]*F**m['k'][2]
    Irms=math.sqrt(Ir**2+dI**2/12); Sreq=Irms/J
    if used:
        i=next(k for k,(d,_) in enumerate(wires) if d>=dw); Sw=S[i]; mm=max(1,Sreq/Sw); k=math.floor(mm); mm=k+1 if mm/k>1.1 else k
    else:
        mm=math.ceil(Sreq/S[-1]) if Sreq>S[-1] else 1
        i=next(k for k in range(len(S)) if S[k]>=Sreq/mm); Sw=S[i]
    diz=wires[i][1]; Scu=mm*Sw; Jmax=Irms/Scu; fill=N*Scu/An
    # layers
    pr=pa=1.15*diz; caps=[];lens=[2*Hs+OD-ID]; Dw=ID; l=1
    while pr<=Dw:
        f=pa/(Dw-pa) if Dw>pa else 9
        if 0<f<=1: caps.append(int(math.pi/math.asin(f))); lens.append(lens[-1]+(4*pr if l%2 else 2*pr))
        elif pr<Dw: caps.append(1); lens.append(lens[-1]+2*pr)
        else: caps.append(0); lens.append(0)
        Dw-=2*pr; l+=1
    P=N*mm; tot=sum(caps)
    if P>tot: return dict(nofit=True,N=N,wire=wires[i][0],m=mm,Jmax=Jmax,fill=fill)
    caps.append(0); lens.append(0)
    ls=0;l=0;Dw=ID;per=[]
    while P-caps[l]>0: P-=caps[l]; ls+=caps[l]*lens[l+1]; per.append(caps[l]); l+=1; Dw-=2*pr
    per.append(P)
    length=(ls+P*lens[l+1])/mm/1000; layers=l+P/caps[l]
    area=math.pi/4*(ID**2-Dw**2+(Dw**2-(Dw-2*pr)**2)*P/caps[l]) if P>1 else math.pi/4*(ID**2-Dw**2+pr**2)
    Dout=math.sqrt(OD**2+4*area/math.pi); Hw=Hs+2*area/(math.pi*OD); A=math.pi*(Dout*Hw+Dout**2/2)/100
    Pc=Ve*Pv/1000; dT=0
    for _ in range(5):
        R=0.0175*length*(1+0.00428*(dT+5))/(Sw*mm); Pcu=R*Irms**2; Pt=Pc+Pcu; dT=(1000*Pt/A)**0.833
    return dict(N=N,Lr=Lr,L0=L0,Ld=Ld,mu=mur,AL=ALr*1000,Bpk=Bpk,Bac=Bac,wire=wires[i][0],m=mm,layers=layers,per=per,fill=fill,Jmax=Jmax,length=length,R=R,Pc=Pc,Pcu=Pcu,Pt=Pt,dT=dT,Ipk=Ipk,dI=dI,boundary=dI/2+0.0005,Ae=Ae,An=An,Ve=Ve)
if __name__=='__main__':
    small=(10.2,5.1,4,9.5,23)
    cases=dict(default={}, minmode=dict(minmode=True), other=dict(use=1,Uon=20,Uoff=30,L=50,Ir=3),
               stack3=dict(n=3,L=100,Ir=5), desired=dict(used=True,dw=0.51,J=4), discontinuous=dict(L=3,Ir=1),
               fill=dict(L=40,Ir=2,core=small), dc=dict(Uon=12), nofit=dict(L=20,Ir=3,core=small), toolarge=dict(L=200,Ir=100))
    for name,kw in cases.items(): print(name, design(**kw))
