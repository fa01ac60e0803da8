// Title, options and pile-cap sections of the input data file.
#include <cstdint>
#include <string>

#include "fio/format.h"
#include "fio/units.h"
#include "run/labels.h"
#include "run/read_records.h"
#include "run/read_sections.h"
#include "run/run.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"

namespace torva {


// READ_TITLE: the two 80-character title records, then the title block of
// the runtime file. ISTAT := 37 at end of file.
void read_title(int32_t& ISTAT) {
  InputSection s(ISTAT, "TITLE");
  if (!s.text(TITLE, kTitleWidth, "TITLE")) return;
  if (!s.text(TITLE2, kTitleWidth, "TITLE2")) return;
  fio::write_fmt(kUnitRuntime, "(/,12X,A,/,/,/,\"     READING * TITLE AND VERSION\")", {TITLE});
}

// READ_OPTIONS: the options record and, when KPMULT is 3 or 4, the movement
// record; then the graphics data file is opened and the unit labels set.
// ISTAT := 37 for an unreadable record or NDIMEN other than 2 or 3; 38 for
// a graphics data file that cannot be opened.
void read_options(int32_t& ISTAT) {
  InputSection s(ISTAT, "OPTIONS");
  if (!s.header()) return;
  int32_t unused = 0;
  if (!s.record("OPTIONS RECORD (IUNITS ... KBINPL)", [&](fio::ListRead& r) {
        r(IUNITS)(NDIMEN)(KCAPOP)(KCAPFE)(KOPT5)(KALDUS)(KOPT7)(KPMULT)(KMPHI)(KNSYM)(KFAXLD)
            (IPAR44)(unused)(KSBAVG)(KBATTR)(KOPT16)(KOPT17)(KGENLD)(KCRVMX)(KKIPS)(KRFDEP)
            (KOPT22)(KPLOT)(KBINPL);
      }))
    return;
  // Only a two- or three-dimensional analysis has pile-group records and a
  // solution; any other dimension would read the rest of the file astray.
  if (!s.ref("NDIMEN", NDIMEN, 2, 3)) return;
  if (KPMULT == 3 || KPMULT == 4) {
    if (!s.record("PMOVY, PMOVZ", [&](fio::ListRead& r) { r(PMOVY)(PMOVZ); })) return;
  }

  // Unit 19 for the curve writers of the axial and torsional curves.
  IUPLOT = 19;
  const fio::Mode mode = KBINPL != 0 ? fio::Mode::kWriteUnformatted : fio::Mode::kWriteBlocks;
  if (!fio::open_unit(kUnitGraphics, FPLTDT, mode)) {
    CHKFIL(ISTAT);  // a run file that cannot be written: status 38
    return;
  }

  const int32_t code = IUNITS == 2 ? -1 : (IUNITS == 1 ? 1 : 0);
  SETUNITS(code, KKIPS);
  SETLAB(NDIMEN, code, KKIPS);
}

// READ_PILE_CAP: the pile-cap record, the discarded block when its sixth
// value is 1, and the optional lateral-model and plate records selected by
// KCAPOP and KCAPFE. ISTAT := 37 for an unreadable record (a count of 0 or
// less in the discarded block reads nothing).
void read_pile_cap(int32_t& ISTAT) {
  InputSection s(ISTAT, "PILE CAP");
  if (!s.header()) return;
  double fifth = 0.0;
  int32_t block = 0;
  if (!s.record("CAPLEN, CAPWID, CAPTK, CAPDEQ", [&](fio::ListRead& r) {
        r(CAPLEN)(CAPWID)(CAPTK)(CAPDEQ)(fifth)(block);
      }))
    return;

  // A block written by the front end for its own use: consumed, not kept.
  if (block == 1) {
    int32_t n = 0;
    if (!s.record("DISCARDED BLOCK COUNT", [&](fio::ListRead& r) { r(n); })) return;
    if (!s.count("DISCARDED BLOCK COUNT", n, INT32_MAX)) return;
    for (int32_t k = 1; k <= n; ++k) {
      int32_t m = 0;
      const std::string what = "DISCARDED BLOCK LIST " + std::to_string(k);
      if (!s.record(what, [&](fio::ListRead& r) { r(m); })) return;
      if (!s.count(what + " COUNT", m, INT32_MAX)) return;
      for (int32_t j = 1; j <= m; ++j) {
        double v = 0.0;
        if (!s.record(what + " VALUE " + std::to_string(j), [&](fio::ListRead& r) { r(v); }))
          return;
      }
    }
  }

  KCPLAT = 0;
  NINCCP = 2;
  if (KCAPOP == 2) {
    if (!s.record("KCPLAT, NINCCP", [&](fio::ListRead& r) { r(KCPLAT)(NINCCP); })) return;
  } else if (KCAPOP > 2) {
    if (!s.record("KCPLAT, KCPPAS, NINCCP, CPK50, CPFULT, CPYMAX", [&](fio::ListRead& r) {
          r(KCPLAT)(KCPPAS)(NINCCP)(CPK50)(CPFULT)(CPYMAX);
        }))
      return;
  }
  // The cap member of the lateral springs is laid out in NINCCP increments
  // over the cap thickness, in the node slots of one pile.
  if (KCAPOP > 0 && KCPLAT == 1) {
    if (NINCCP < 1)
      return (void)s.fail("NINCCP = " + std::to_string(NINCCP) +
                          ": THE PILE CAP NEEDS AT LEAST ONE INCREMENT");
    if (!s.amount("NINCCP", NINCCP, kMaxIncrements)) return;
  }
  if (KCAPFE > 0) {
    if (!s.record("CPFOF1, CPFOF2, NXCAP, NYCAP, CPFEM, CPFNU", [&](fio::ListRead& r) {
          r(CPFOF1)(CPFOF2)(NXCAP)(NYCAP)(CPFEM)(CPFNU);
        }))
      return;
  }
}

}  // namespace torva
