// Input tables of the curve, profile and plot sections (see tables_curves.h)
// and their clearing.
#include "run/tables_curves.h"

#include "run/read_sections.h"

namespace torva {

int32_t NPYPRT = 0;
Array<int32_t, 1> PYCGRP{kMaxPyPrint};
Array<double, 2> PYCPRT{kMaxPyPrint, Dim(0, kMaxPyPrintDefl)};
Array<int32_t, 1> PYCNY{kMaxPyPrint};

int32_t NPYUSR = 0;
Array<int32_t, 1> KPYUS{kMaxPySets};
Array<int32_t, 1> NPYUC{kMaxPySets};
Array<double, 2> PYUX{kMaxPySets, kMaxPyCurves};
Array<int32_t, 2> NPYUP{kMaxPySets, kMaxPyCurves};
Array<double, 3> PYUY{kMaxPySets, kMaxPyCurves, kMaxPyPoints};
Array<double, 3> PYUP{kMaxPySets, kMaxPyCurves, kMaxPyPoints};

int32_t NAXCRV = 0, NTQCRV = 0;

int32_t NAXUSR = 0;
Array<int32_t, 1> KAXUS{kMaxUserCurves};
Array<int32_t, 1> NAXUP{kMaxUserCurves};
Array<double, 2> AXCRV{kMaxUserCurves, kMaxUserCurvePoints};
Array<double, 2> AXCRVD{kMaxUserCurves, kMaxUserCurvePoints};

int32_t NTQUSR = 0;
Array<int32_t, 1> KTQUS{kMaxUserCurves};
Array<int32_t, 1> NTQUP{kMaxUserCurves};
Array<double, 2> TQCRV{kMaxUserCurves, kMaxUserCurvePoints};
Array<double, 2> TQCRVR{kMaxUserCurves, kMaxUserCurvePoints};

int32_t NMPSET = 0;
Array<int32_t, 1> KMPUS{kMaxMphiSets};
Array<int32_t, 1> NMPUC{kMaxMphiSets};
Array<double, 2> MPUAXL{kMaxMphiSets, kMaxMphiCurves};
Array<int32_t, 2> NMPUP{kMaxMphiSets, kMaxMphiCurves};
Array<double, 3> MPUM{kMaxMphiSets, kMaxMphiCurves, kMaxMphiPoints};
Array<double, 3> MPUK{kMaxMphiSets, kMaxMphiCurves, kMaxMphiPoints};

#define FAMILY_TABLES(S, NP, AX, VB, M, K)                              \
  Array<int32_t, 1> S{kMaxFamilySets};                                 \
  Array<int32_t, 2> NP{kMaxFamilySets, Dim(0, kMaxMphiCurves)};        \
  Array<double, 2> AX{kMaxFamilySets, kMaxMphiCurves};                 \
  Array<double, 2> VB{kMaxFamilySets, kMaxMphiCurves};                 \
  Array<double, 3> M{kMaxFamilySets, kMaxMphiCurves, Dim(0, kMaxMphiPoints)}; \
  Array<double, 3> K{kMaxFamilySets, kMaxMphiCurves, Dim(0, kMaxMphiPoints)};

int32_t NMC1 = 0, NMC2 = 0;
FAMILY_TABLES(KMC1S, MC1NP, MC1AXL, MC1VB, MC1M, MC1K)
FAMILY_TABLES(KMC1S2, MC1NP2, MC1AX2, MC1VB2, MC1M2, MC1K2)
FAMILY_TABLES(KMC2S, MC2NP, MC2AXL, MC2VB, MC2M, MC2K)
FAMILY_TABLES(KMC2S2, MC2NP2, MC2AX2, MC2VB2, MC2M2, MC2K2)
#undef FAMILY_TABLES
Array<int32_t, 3> MC2IX{kMaxFamilySets, kMaxMphiCurves, 2};
Array<int32_t, 3> MC2IX2{kMaxFamilySets, kMaxMphiCurves, 2};

int32_t NRFLS = 0;
Array<int32_t, 1> KRFLS{kMaxRfSets};
Array<int32_t, 1> RFLNP{kMaxRfSets};
Array<double, 2> RFLZ{kMaxRfSets, kMaxRfPoints};
Array<double, 2> RFLPF{kMaxRfSets, kMaxRfPoints};
Array<double, 2> RFLYF{kMaxRfSets, kMaxRfPoints};

Array<double, 1> SMPROF{kMaxSmPoints};
Array<double, 1> SMPRP1{kMaxSmPoints};
Array<double, 1> SMPRP2{kMaxSmPoints};
Array<double, 2> SMPRSC{kMaxSmPoints, 2};
Array<double, 2> SMPRIN{kMaxSmPoints, 2};

int32_t NPLCRV = 0, NPYYL2 = 0;
Array<int32_t, 1> NPLDEP{3};
Array<double, 1> PYYLST{kMaxPlotDefl};
Array<double, 1> PYYLS2{kMaxPlotDefl};

namespace {

// The point tables of the moment-curvature sets are large (tens of MB at
// full capacity) and mostly never touched; zeroing them whole would map
// every page for every run. Only the points a run can have stored are
// zeroed: those within the counts it stored, which were checked against
// the capacities before anything was written.
// Family set s: curves MCnNP(s, 0), points MCnNP(s, k), point 0 included.
void zero_family(int32_t nsets, Array<int32_t, 2>& np, Array<double, 3>& M, Array<double, 3>& K) {
  for (int32_t s = 1; s <= nsets; ++s)
    for (int32_t k = 1; k <= np(s, 0); ++k)
      for (int32_t p = 0; p <= np(s, k); ++p) M(s, k, p) = K(s, k, p) = 0.0;
  np.zero();
}

}  // namespace

void clear_curve_tables() {
  NPYPRT = 0;
  PYCGRP.zero();
  PYCPRT.zero();
  PYCNY.zero();

  NPYUSR = 0;
  KPYUS.zero();
  NPYUC.zero();
  PYUX.zero();
  NPYUP.zero();
  PYUY.zero();
  PYUP.zero();

  NAXCRV = NTQCRV = 0;
  KGLST1.zero();
  KGLST2.zero();

  NAXUSR = 0;
  KAXUS.zero();
  NAXUP.zero();
  AXCRV.zero();
  AXCRVD.zero();
  NTQUSR = 0;
  KTQUS.zero();
  NTQUP.zero();
  TQCRV.zero();
  TQCRVR.zero();

  // User sets: points within the stored counts (see above).
  for (int32_t s = 1; s <= NMPSET; ++s)
    for (int32_t k = 1; k <= NMPUC(s); ++k)
      for (int32_t p = 1; p <= NMPUP(s, k); ++p) MPUM(s, k, p) = MPUK(s, k, p) = 0.0;
  NMPSET = 0;
  KMPUS.zero();
  NMPUC.zero();
  MPUAXL.zero();
  NMPUP.zero();

  // Both axes of both families share the set count of their family.
  zero_family(NMC1, MC1NP, MC1M, MC1K);
  zero_family(NMC1, MC1NP2, MC1M2, MC1K2);
  zero_family(NMC2, MC2NP, MC2M, MC2K);
  zero_family(NMC2, MC2NP2, MC2M2, MC2K2);
  NMC1 = NMC2 = 0;
  for (auto* t : {&KMC1S, &KMC1S2, &KMC2S, &KMC2S2}) t->zero();
  for (auto* t : {&MC1AXL, &MC1AX2, &MC2AXL, &MC2AX2, &MC1VB, &MC1VB2, &MC2VB, &MC2VB2}) t->zero();
  MC2IX.zero();
  MC2IX2.zero();

  NRFLS = 0;
  KRFLS.zero();
  RFLNP.zero();
  RFLZ.zero();
  RFLPF.zero();
  RFLYF.zero();

  SMPROF.zero();
  SMPRP1.zero();
  SMPRP2.zero();
  SMPRSC.zero();
  SMPRIN.zero();

  NPLCRV = NPYYL2 = 0;
  NPLDEP.zero();
  PYYLST.zero();
  PYYLS2.zero();
}

}  // namespace torva
