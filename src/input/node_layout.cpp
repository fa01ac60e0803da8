// Node layout of the run: the increments of every property, the spans of the
// per-pile tables, and the checks that every pile can be laid out on the
// profile (the layout of one pile: pile/pile_layout.cpp).
#include "input/node_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

#include "base/sp.h"
#include "base/status.h"
#include "fio/format.h"
#include "fio/units.h"
#include "input/curve_tables.h"
#include "input/sections.h"
#include "input/soil.h"
#include "run/labels.h"
#include "run/run.h"
#include "run/tables.h"
#include "run/tables_curves.h"
#include "run/tables_options.h"
#include "run/tables_piles.h"
#include "run/units.h"
#include "state/pile_pass_words.h"

namespace torva {

namespace {

constexpr double kFlatRatio = 1.0E-12;


// A layer of user p-y curves (soil code 5) takes its springs from the user
// set the pile group names. A pile that reaches such a layer (from the top
// of the soil, or its head when that lies higher, down to its tip, ends
// included) with no usable set would run on no springs there: refused.
void user_set_reaches(int32_t ip, double drop, const std::string& group, int32_t& ISTAT) {
  const int32_t s = std::abs(KPYSET(ip));
  const bool usable = KOPT5 == 1 && s >= 1 && s <= kMaxPySets && PYGNC(s) >= 2;
  if (usable) return;
  const double top = std::min(CORX(ip), ZLAYER(1)), tip = CORX(ip) + drop;
  for (int32_t L = 1; L <= NLAYER; ++L) {
    if (KSOIL(L) != kUserPy || ZLBOT(L) < top || ZLAYER(L) > tip) continue;
    std::string why;
    if (KOPT5 != 1)
      why = "USER P-Y CURVES ARE NOT IN USE (OPTION 5)";
    else if (s == 0)
      why = "THE GROUP NAMES NO USER P-Y SET";
    else
      why = "USER P-Y SET " + std::to_string(s) + " HAS FEWER THAN 2 CURVES";
    input_error(ISTAT, group + " REACHES LAYER " + std::to_string(L) + " OF USER P-Y CURVES (SOIL CODE 5), BUT " + why);
    return;
  }
}

// Whether pile ip meets the soil layers anywhere: its p-y springs (unless
// they come from a user set), or a generated axial or torque-rotation curve
// (a group of a generated-curve list, or a group whose selector asks for one).
bool on_the_profile(int32_t ip) {
  if (!user_curves(ip)) return true;
  if (KAXCRV(ip) <= 0 || (NDIMEN == 3 && KTRCRV(ip) <= 0)) return true;
  // The lists are generated whole once any group asks for a generated curve.
  auto listed = [ip](const Array<int32_t, 1>& selector, const Array<int32_t, 1>& list, int32_t n) {
    bool asked = false;
    for (int32_t g = 1; g <= NPILES && !asked; ++g) asked = selector(g) == 0;
    for (int32_t c = 1; c <= n && asked; ++c)
      if (list(c) == ip) return true;
    return false;
  };
  return listed(KAXCRV, KGLST1, NAXCRV) || (NDIMEN == 3 && listed(KTRCRV, KGLST2, NTQCRV));
}

}  // namespace

double vertical_increment(int32_t ip, double h) {
  return KBATTR == 1 ? std::cos(BATANG(ip)) * h : h;
}

// The depths are accumulated node by node, as the layout accumulates them,
// so that the check before the curves and the layout agree to the last bit.
double tip_depth(int32_t ip) {
  const int32_t prop = KPROP(ip);
  const int32_t n = NINCP(prop);
  const double dv = vertical_increment(ip, n > 0 ? PLEN(prop) / n : 0.0);
  double x = CORX(ip);
  for (int32_t i = 2; i <= n + 1; ++i) x += dv;
  return x;
}

void check_pile_tips(int32_t& ISTAT) {
  if (NLAYER < 1) return;
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const int32_t prop = KPROP(ip);
    if (prop < 1 || prop > NPPROP || NINCP(prop) < 1 || !on_the_profile(ip)) continue;
    const double tip = tip_depth(ip);
    if (tip > ZLBOT(NLAYER) + kTipMargin) {
      deepest_layer_error(PLEN(prop), ip, tip);
      ISTAT = status::kBelowDeepestLayer;
      return;
    }
  }
}

namespace {

// The closing lines' detail of a member below the profile: the pile group
// WHO (0: the pile cap), how deep it reaches and the bottom of the profile,
// lengths in the unit the engineer typed them in (feet in a run in feet), so
// that a length typed in the wrong unit shows as such.
std::string below_detail(int32_t who, double depth, const std::string& len) {
  constexpr const char* kPile =
      "(5X,'PILE GROUP',I5,': TIP DEPTH',E11.3,' (',A,') IS BELOW THE BOTTOM',E11.3,' (',A,') OF LAYER',I3,"
      "', THE DEEPEST')";
  constexpr const char* kCap =
      "(5X,'PILE CAP: DEPTH',E11.3,' (',A,') IS BELOW THE BOTTOM',E11.3,' (',A,') OF LAYER',I3,"
      "', THE DEEPEST')";
  std::string detail =
      who > 0 ? fio::format_text(kPile, {who, CVO12(depth), len, CVO12(ZLBOT(NLAYER)), len, NLAYER})
              : fio::format_text(kCap, {CVO12(depth), len, CVO12(ZLBOT(NLAYER)), len, NLAYER});
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  return detail;
}

std::string length_label() {
  std::string len(unit_label(kLabLayoutShort));
  while (!len.empty() && len.back() == ' ') len.pop_back();
  return len;
}

}  // namespace

// The fatal message names what the engineer must change: the member, how
// deep it reaches and the bottom of the profile.
void deepest_layer_error(const double& length, const int32_t& who, const double& depth) {
  constexpr const char* kHead =
      "(/,/,/,5X,'**** FATAL ERROR ****',/,5X,'THE PILE LENGTH, ',E10.2,'(',A,')',"
      "', EXTENDS BELOW THE',/,5X,'BOTTOM OF THE DEEPEST LAYER.')";
  const std::string len = length_label();
  const std::string detail = below_detail(who, depth, len);
  {
    std::scoped_lock hold(fio::unit_lock(kUnitResults), fio::unit_lock(kUnitRuntime));
    for (int32_t u : {kUnitResults, kUnitRuntime}) {
      fio::write_fmt(u, kHead, {CVO12(length), len});
      fio::write_fmt(u, "(A)", {detail});
    }
  }
  // The first member met is the one the closing lines name. The piles of a
  // pass run in any order and write no shared word: the pass's caller names
  // its lowest failing pile after the loop (deepest_layer_name).
  if (in_pile_pass()) return;
  if (DEPERR.empty()) DEPERR = detail.substr(detail.find_first_not_of(' '));
}

void deepest_layer_name(int32_t ip, int32_t code) {
  if (code != status::kBelowDeepestLayer && code != status::kBelowDeepestLayer2D) return;
  if (!DEPERR.empty() || NLAYER < 1) return;
  const std::string detail = below_detail(ip, tip_depth(ip), length_label());
  DEPERR = detail.substr(detail.find_first_not_of(' '));
}

int32_t pile_nodes(int64_t ip) {
  if (ip < 1 || ip > NPILES) return 0;
  const int32_t prop = KPROP(static_cast<int32_t>(ip));
  if (prop < NINCP.lbound(1) || prop > NINCP.ubound(1)) return 0;
  const int32_t n = NINCP(prop);
  return n >= 1 && n <= kMaxIncrements ? n + 1 : 0;
}

bool pile_node_span(int64_t ip, int32_t& first, int32_t& last) {
  const int32_t n = pile_nodes(ip);
  first = 1;
  last = n;
  return n > 0;
}

bool pile_slot_span(int64_t ip, int32_t& first, int32_t& last) {
  const int32_t n = pile_nodes(ip);
  first = 4;
  last = n + 3;
  return n > 0;
}

void NODSET(int32_t& ISTAT) {
  // Only a pile's own nodes are stored, cleared and read: checked builds
  // hold every access to them.
  for (Array<double, 3>* t : {&RESNOD, &RESMIN, &RESMAX, &EQKNOD}) t->limit_rows(pile_slot_span);
  for (Array<double, 2>* t : {&DLDEP, &DLVALY, &DLVALZ, &SMDEP, &SMVALY, &SMVALZ, &DLBAK1, &DLBAK2, &SMBAK1, &SMBAK2})
    t->limit_rows(pile_node_span);
  for (int32_t p = 1; p <= NPPROP + 1; ++p) HINCP(p) = NINCP(p) > 0 ? PLEN(p) / NINCP(p) : 0.0;
  if (NLAYER >= 1) ZLAYER(NLAYER + 1) = ZLBOT(NLAYER);
  for (int32_t ip = 1; ip <= NPILES; ++ip) {
    const double h = HINCP(KPROP(ip));
    const double dv = vertical_increment(ip, h);
    const std::string group = "PILE GROUP " + std::to_string(ip);
    // A right-angle batter leaves cos() at about 6E-17, not 0: a vertical
    // increment below 1.0E-12 of the axial one counts as none.
    if (!(h > 0.0) || !(dv > kFlatRatio * h)) {
      input_error(ISTAT, group + ": NO VERTICAL INCREMENT (PILE LENGTH 0, OR HORIZONTAL OR UPWARD "
                                 "AXIS WITH DEPTHS ADJUSTED FOR BATTER)");
      return;
    }
    if (user_curves(ip) || NLAYER < 1) continue;
    // The walk above the head takes one virtual node per vertical increment.
    const double above = (CORX(ip) - ZLAYER(1)) / dv;
    if (above > kMaxVirtualNodes) {
      input_error(ISTAT, group + ": HEAD MORE THAN " + std::to_string(kMaxVirtualNodes) +
                             " VERTICAL INCREMENTS BELOW THE TOP OF THE SOIL");
      return;
    }
    user_set_reaches(ip, dv * NINCP(KPROP(ip)), group, ISTAT);
    if (ISTAT != 0) return;
  }
}

bool user_curves(int32_t ip) { return KOPT5 == 1 && KPYSET(ip) > 0; }

}  // namespace torva
