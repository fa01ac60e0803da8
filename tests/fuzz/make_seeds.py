#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpus (tests/fuzz/corpus/seed_*):
small input data files that between them reach every section of the input,
every cross-section type and shape, every soil code and every load option.
The examples (example_*) and the reader's bad-input files (bad_*) sit beside
them. Run from the repository root after changing the input layout."""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
FLAGS = " ".join(["1"] * 25)


def options(**kw):
    names = ["IUNITS", "NDIMEN", "KCAPOP", "KCAPFE", "KOPT5", "KALDUS", "KOPT7", "KPMULT", "KMPHI",
             "KNSYM", "KFAXLD", "IPAR44", "UNUSED", "KSBAVG", "KBATTR", "KOPT16", "KOPT17", "KGENLD",
             "KCRVMX", "KKIPS", "KRFDEP", "KOPT22", "KPLOT", "KBINPL"]
    v = {n: 0 for n in names}
    v.update(IUNITS=1, NDIMEN=3)
    v.update(kw)
    return "OPTIONS\n" + " ".join(str(v[n]) for n in names) + "\n"


def case(name, ltype=1, kltype=0, capopt=0, levels=(), push=None, nload=1, dlines=0, smoves=0,
         ktol=0, skip=0, static=1):
    t = f"0 0 0 {static} 3 100 100\n1.0E-5 1.0E-5 1.0 0.01\n{name}\n"
    t += f"{ltype} {capopt} 0 0 0 0 0 {kltype}\n"
    kpush, npush = (0, 0) if push is None else (1, len(push))
    t += f"1 5 1.0 {ktol} 0.01 0.001 1 {skip} 1 {kpush} {npush}\n0\n{FLAGS}\n"
    t += f"{nload}\n" + "".join("400000.0 20000.0 1000.0 10000.0 500.0 200.0 0.0 0.0 0.0\n"
                                for _ in range(nload))
    t += f"{dlines}\n" + "".join("1 1 1 4 1 1 1.0 1 0.5\n" for _ in range(dlines))
    t += f"{len(levels)}\n" + "".join(f"{x}\n" for x in levels)
    if kltype == 1:
        t += "0 1 0 1 0 1\n0.1 10.0 0.2 20.0 0.3 30.0\n0.4 40.0 0.5 50.0 0.6 60.0\n1.0 2.0 3.0\n"
    if not push:
        t += "0\n"
    else:
        t += f"{len(push)}\n" + "".join(f"{x}\n" for x in push) + "1 0 1 0 1 0 1 0\n"
    t += f"{smoves}\n" + "".join("1 1 1 4 1 1 1.0 1 1.0\n" for _ in range(smoves))
    return t


SETS = ("DISTRIBUTED LOAD SETS\n1\n2\n0.0 100.0\n10.0 50.0\n"
        "SOIL MOVEMENT SETS\n1\n2\n0.0 0.5\n8.0 0.0\n")
GROUPS3D = "PILE GROUPS\n4\n" + "".join(
    f"{c} {c} 1 0 0 0 0 0 1 1\n1.0E6 1.0E6 1.0 1.0 1.0 1.0 1.0\n0.0 {y} {z} 0.0 90.0 0.0 0.0\n"
    for c, y, z in ((1, -3.0, -3.0), (2, 3.0, -3.0), (3, -3.0, 3.0), (2, 3.0, 3.0)))
PROPS = "PILE PROPERTIES\n1\n1 2\n60 60.0 1\n0.0 30.0 1\n30.0 60.0 2\n"
PIPE = ("1 0 1 0\n'PIPE'\n24.0 23.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
        "11.2E6 36.9 2550.0 2550.0 0.0 5100.0 9.0E6 100.0 29.0E6 0.0 75.4 0 9.0E6 90.0 0\n"
        "0 0 0.5 0 0 0\n'NONE'\n")
SAND = "1\n1 4\n0.0 80.0\n2 9\n" + "60.0 0.0 34.0 90.0 0.0 0.0 0.0 0.0 0.0\n" * 2
TAIL3D = "AXIAL CURVE PILE GROUPS\n1\n1\nTORSION CURVE PILE GROUPS\n1\n1\nMOMENT-CURVATURE SETS\n0\n"
FAMILIES = "MOMENT-CURVATURE FAMILY 1\n0\nMOMENT-CURVATURE FAMILY 2\n0\n"


def run3d(title, cases, sections, layers=SAND, opts=None, tail=TAIL3D, families=FAMILIES, extra=""):
    t = f"{title}\nFUZZ SEED\n" + (opts or options())
    t += "PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n"
    t += f"LOAD CASES\n{len(cases)} 1 1 5 0\n{FLAGS}\n" + "".join(cases)
    t += "LOAD COMBINATIONS\n0 0 0 0 0\n" + SETS + GROUPS3D + PROPS
    t += sections
    t += "SOIL LAYERS\n" + layers + tail + families + extra
    return t


def elastic(shape, tapered=False, family=0, t7=0, t10=0):
    t = f"1 0 {shape} 0\n'SHAPE {shape}'\n24.0 22.0 20.0 18.0 16.0 14.0 1.0 0.5\n"
    t += f"11.2E6 36.9 2550.0 2550.0 0.0 5100.0 9.0E6 100.0 29.0E6 0.0 75.4 {t10} 8.0E6 90.0 {1 if tapered else 0}\n"
    if tapered:
        t += "20.0 18.0 16.0 14.0 12.0 10.0 0.8 0.4\n"
        t += "11.2E6 30.0 2000.0 2000.0 0.0 4000.0 8.0E6 90.0 29.0E6 0.0 70.0 7.0E6 80.0\n"
    t += f"{family} 0 0.5 {t7} 0 0\n'W14X89'\n"
    return t


def family(nsets, fam2=False, knsym=False, ndim=3):
    """A moment-curvature family section: one curve of three points per set
    (and per second-axis block in three dimensions)."""
    curve = "100.0\n7.0\n" + ("0.5\n" if knsym else "")
    if fam2:
        curve += "2\n" + ("3\n" if knsym else "")
    curve += "0 3\n0.0 0.0\n3000.0 0.002\n4000.0 0.02\n"
    t = f"MOMENT-CURVATURE FAMILY {2 if fam2 else 1}\n{nsets}\n"
    for s in range(1, nsets + 1):
        t += f"{s} 1\n" + curve
        if ndim == 3:
            t += f"{s} 1\n" + curve
    return t


def nonlinear(ntype, emb=0, hflag=0, aisc=0, casing=True, bilinear=0):
    cd, ct = ("950.0", "12.0") if casing else ("0.0", "0.0")
    t = "1 0 1 1\n'NONLINEAR'\n"
    t += "900.0 636172.5 3.22E10 3.22E10 0.0 0.0 0.0 2.5E7 2827.4\n"
    t += f"{ntype} 600.0 600.0 900.0 200.0 50.0 12.0 20.0 {cd} {ct} 0.0\n"
    t += f"0.0 28000.0 2.0E8 350000.0 2.0E8 350000.0 {emb} {hflag} {aisc} 0\n"
    t += "'INNER STEEL'\n"
    t += "0 0 0 0 2 510.0 25.0 75.0 2.0E8 420000.0 1\n"
    t += "0 0 0 0 0 0 113.0 12.0 150.0 420000.0\n"
    t += "1 510.0 0.0 350.0 25.0\n2 510.0 350.0 0.0 25.0\n"
    t += "1 0 0 0 1 140.0 15.0 50.0 1.86E6 150.0\n1 140.0 0.0 300.0 15.0\n"
    t += "1 0 0 0.0 0.0\n1.0\n"
    t += f"0 0 0 0 0 0 0 0 0.0 0.0 0.0 0 0.0 0.0 0.0 {bilinear if ntype != 10 else 0}\n"
    return t


def xs(*secs):
    return f"CROSS SECTIONS\n{len(secs)}\n" + "".join(secs)


SOIL_VALUES = {  # soil code: (gamma, c, phi, k, Erock, e50, rqd, fs, qt), US units
    1: (110, 600, 0, 0, 0, 0.02, 0, 0, 0), 2: (110, 2000, 0, 500, 0, 0.005, 0, 0, 0),
    3: (110, 2000, 0, 0, 0, 0.005, 0, 0, 0), 4: (60, 0, 34, 90, 0, 0, 0, 0, 0),
    5: (60, 0, 34, 90, 0, 0, 0, 0, 0), 6: (150, 500000, 0, 0, 1.0E6, 0.0005, 50, 0, 0),
    7: (150, 500000, 0, 0, 0, 0, 0, 0, 0), 8: (110, 0, 30, 100, 0, 0, 0, 0, 0),
    9: (110, 300, 25, 100, 0, 0.01, 0, 0, 0), 10: (110, 300, 25, 100, 0, 0.01, 0, 0, 0),
    11: (110, 0, 0, 500, 0, 0, 0, 0, 0), 12: (60, 0, 30, 90, 0, 0, 0, 0, 0),
    13: (110, 1000, 0, 0, 0, 0.007, 0, 0, 0), 14: (110, 1000, 0, 0, 0, 0.007, 0, 2000, 50000),
}


def soil(codes, thick=5.0):
    t = f"{len(codes)}\n"
    for k, c in enumerate(codes):
        v = " ".join(str(x) for x in SOIL_VALUES[c])
        t += f"0 {c}\n{k * thick} {(k + 1) * thick}\n2 9\n{v}\n{v}\n"
    return t


def write(name, text, prefix="seed_"):
    with open(os.path.join(OUT, prefix + name + ".inp"), "w") as f:
        f.write(text)


def bad_inputs():
    """The reader's bad-input files: each ends the run with an input error."""
    head = "T\nT\n" + options() + "PILE CAP\n0 0 0 0 0 0\n"
    case0 = "0 0 0 0 0 0 0\n0 0 0 0\nCASE\n0 0 0 0 0 0 0 1\n0 0 1 0 0 0 0 0 0 0 0\n0\n25*0\n"
    bad = {
        "one_title": "ONLY ONE TITLE\n",
        "bad_integer": "T\nT\nOPTIONS\n1 X 0\n",
        "dimension_4": "T\nT\n" + options(NDIMEN=4),
        "movement_short": "T\nT\n" + options(KPMULT=4) + "0.5\n",
        "count_1e20": head + "LOAD CASES\n1e20 0 0 0 0\n",
        "dof_minus_1e20": head + "LOAD CASES\n1 0 0 0 0\n" + case0 + "0\n0\n0\n-1e20 0 0 0 0 0\n",
        "cases_101": head + "LOAD CASES\n101 0 0 0 0\n",
        "negative_counts": head + "LOAD CASES\n1 0 0 0 0\n" + case0.replace(" 0 0\n0\n25", " 0 -5\n0\n25")
                           + "-1\n-2\n-3\n0 0 0 0 0 0\n1 2 3 4 5 6\n7 8 9 10 11 12\n1 2 3\n-4\n-5\n"
                           "LOAD COMBINATIONS\n-1 0 0 0 0\nDISTRIBUTED LOAD SETS\n-1\n"
                           "SOIL MOVEMENT SETS\n-1\nPILE GROUPS\n-1\nPILE PROPERTIES\n-1\n"
                           "CROSS SECTIONS\n-1\nSOIL LAYERS\n-1\nAXIAL CURVE PILE GROUPS\n-1\n"
                           "TORSION CURVE PILE GROUPS\n-1\nMOMENT-CURVATURE SETS\n-1\n",
        "real_with_two_points": head + "LOAD CASES\n1 0 0 0 0\n" + case0 + "1\n1 2 1.2.3 4 5 6 7 8 9\n",
        "unclosed_quote": head.replace("PILE CAP\n", "PILE CAP\n'12.0 12.0\n"),
    }
    for name, text in bad.items():
        write(name, text, "bad_")


def main():
    os.makedirs(OUT, exist_ok=True)
    bad_inputs()
    one = [case("AXIAL AND LATERAL")]
    sec2 = xs(PIPE, PIPE.replace("'PIPE'", "'PIPE 2'"))
    # Every soil code, layered treatment on; the pile runs through all 14 layers.
    write("soil_codes", run3d("EVERY SOIL CODE", one, sec2, soil(range(1, 15), 4.0),
                              options(KOPT16=1, KOPT17=1, KGENLD=1)))
    write("soil_codes_si", run3d("EVERY SOIL CODE SI", one, sec2, soil(range(1, 15), 1.5),
                                 options(IUNITS=2, KOPT16=1, KGENLD=1, KCRVMX=1)))
    # Every load type code, and every load option once.
    cases = [case(f"LOAD TYPE {k}", ltype=k) for k in range(12)]
    cases += [
        case("SPECIFIED DOF", kltype=1, nload=0),
        case("CAP STIFFNESS DEFAULT LEVELS", capopt=1),
        case("CAP STIFFNESS LEVELS", capopt=1, levels=(0.5, 1.0)),
        case("CAP STIFFNESS TARGET", capopt=2,
             levels=(0.5, 1.0, 1.0, 2, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 5.0, 20, 1.0, 0.0)),
        case("CAP STIFFNESS TOTAL LOAD", capopt=1,
             levels=(0.5, 0.0, 1, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 5.0, 20, 0.0, 0.0)),
        case("PUSHOVER DEFAULT FACTORS", push=()),
        case("PUSHOVER FACTORS", push=(0.25, 0.5, 1.0)),
        case("DISTRIBUTED AND SOIL MOVEMENT", dlines=2, smoves=1),
        case("TWO TOLERANCES, CYCLIC", ktol=1, static=0),
        case("NOT ANALYSED", skip=1),
    ]
    comb = ("LOAD COMBINATIONS\n1 1 2 10 0\n" + FLAGS + "\n0 0 0 1 0 100 100\n1.0E-5 1.0E-5 1.0 0.01\n"
            "COMBINATION\n1.0 1.0 2\n1 1 0 0.0 0.0 0 0 0\n0\n" + FLAGS + "\n2\n1 1.2\n2 1.6\n")
    loads = run3d("EVERY LOAD OPTION", cases, sec2).replace("LOAD COMBINATIONS\n0 0 0 0 0\n", comb)
    write("load_options", loads)
    # Elastic cross sections of every shape, tapered and not, AISC families.
    shapes = [elastic(s) for s in range(5)] + [elastic(s, tapered=True) for s in range(5)]
    shapes += [elastic(5, family=f, t7=f % 2) for f in (0, 1, 2, 3, 11, 12)]
    shapes += [elastic(1, t10=1), elastic(3, tapered=True, t10=1)]
    write("elastic_shapes", run3d("ELASTIC SHAPES", one, xs(*shapes)))
    two_d = run3d("ELASTIC SHAPES 2D", one, xs(*shapes), opts=options(NDIMEN=2))
    two_d = two_d.replace(GROUPS3D, "PILE GROUPS\n2\n2 3 1 0 0 0 1\n0.0 3.0 1.0 1.0 1.0\n0.0 -2.5 0.0 0.0\n"
                                    "1 3 1 0 0 0 1\n0.0 3.0 0.8 1.0 1.0\n0.0 2.5 10.0 0.0\n")
    two_d = two_d.replace("TORSION CURVE PILE GROUPS\n1\n1\n", "")
    write("elastic_shapes_2d", two_d)
    # Nonlinear sections of every type; casings with every embedded steel
    # section; steel strengths of pipe, I, H and rolled shapes.
    def nonlinear_set(bilinear):
        nl = [nonlinear(t, bilinear=bilinear) for t in range(1, 11)]
        nl += [nonlinear(3, emb=e, hflag=h, aisc=a, casing=c, bilinear=bilinear)
               for e, h, a, c in ((0, 0, 0, False), (1, 0, 0, True), (2, 0, 0, True), (2, 1, 0, True),
                                  (3, 0, 0, True), (3, 0, 12, True))]
        nl += [nonlinear(8, hflag=1, bilinear=bilinear), nonlinear(9, aisc=3, bilinear=bilinear),
               nonlinear(9, aisc=12, bilinear=bilinear)]
        return nl
    nl = nonlinear_set(0)
    write("nonlinear_sections", run3d("NONLINEAR SECTIONS", one, xs(*nl), opts=options(IUNITS=2, KMPHI=1),
                                      families=family(len(nl)) + family(0, fam2=True)))
    nl = nonlinear_set(1)
    write("nonlinear_sections_nsym",
          run3d("NONLINEAR SECTIONS NSYM", one, xs(*nl), opts=options(IUNITS=2, KMPHI=1, KNSYM=1),
                families=family(len(nl), knsym=True) + family(len(nl), fam2=True, knsym=True)))
    # Options that switch sections on: p-y print, user curves, reduction
    # factors, soil movement profile, plot selection, binary plot file,
    # closely-spaced piles with defined movements, cap options, generic units.
    extra_py = ("P-Y CURVES TO PRINT\n1\n1 10.0\n3\n0.1 0.5 1.0\n")
    user_py = "USER P-Y CURVES\n1\n1 2\n0.0\n3\n0.0 0.0\n0.5 500.0\n2.0 900.0\n40.0\n2\n0.0 0.0\n1.0 800.0\n"
    t = run3d("SECTIONS BY OPTION", one, sec2,
              opts=options(KCAPOP=3, KCAPFE=1, KOPT5=1, KALDUS=1, KOPT7=1, KPMULT=4, IPAR44=1,
                           KRFDEP=1, KOPT22=1, KPLOT=1, KBINPL=1, KFAXLD=1, KSBAVG=1, KBATTR=1))
    t = t.replace("PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n",
                  "0.5 -0.25\nPILE CAP\n12.0 12.0 4.0 8.0 0.0 1\n2\n1\n5.0\n0\n"
                  "1 2 10 500.0 20000.0 0.5\n0.1 0.2 4 6 3.0E6 0.2\n")
    t = t.replace("AXIAL CURVE PILE GROUPS\n", extra_py + user_py + "AXIAL CURVE PILE GROUPS\n")
    t = t.replace("MOMENT-CURVATURE SETS\n0\n",
                  "USER AXIAL CURVES\n1\n1 3\n0.0 0.0\n1000.0 0.05\n2000.0 0.2\n"
                  "USER TORQUE CURVES\n1\n1 2\n0.0 0.0\n50.0 0.01\n"
                  "MOMENT-CURVATURE SETS\n1\n1 1\n0.0\n0 3\n0.0 0.0\n1000.0 0.001\n1500.0 0.01\n")
    t += ("REDUCTION FACTORS\n1\n1 2\n0.0 0.8 1.0\n5.0 1.0 1.0\n"
          "SOIL MOVEMENT PROFILE\n2\n0.0 0.5 0.1\n10.0 0.0 0.0\n"
          "PLOT SELECTION\n10 1 1\n2\n0.1\n0.5\n1\n0.2\n")
    write("sections_by_option", t)
    write("generic_units_kips",
          run3d("GENERIC UNITS", one, sec2, opts=options(IUNITS=3, KKIPS=1, KPMULT=3, KCAPOP=2)).replace(
              "PILE CAP\n", "1.0 0.0\nPILE CAP\n").replace("PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n",
                                                          "PILE CAP\n12.0 12.0 4.0 0.0 0.0 0\n1 4\n"))


if __name__ == "__main__":
    main()
