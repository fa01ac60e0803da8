// Section lookups: a pile's section quantity at a point, from the section
// tables of its property. The distance down the pile is xr = X - XHEAD(IP).
// They only read tables that are final before the analysis: no lock, no
// shared state, nothing written.
#include "base/sp.h"
#include "input/sections.h"
#include "run/tables.h"

namespace torva {
namespace {

// Linear interpolation of a top/bottom table within the section that holds
// xr: the first section reaching down to xr (a point in a gap between two
// sections is on the lower one's line), the ends held beyond the pile.
double interpolate(const Array<double, 3>& t, const int32_t ip, const int32_t prop,
                   const double X) {
  const int32_t n = NSEGP(prop) < 1 ? 1 : NSEGP(prop);
  const double xr = X - XHEAD(ip);
  if (xr < SXTOP(prop, 1)) return t(prop, 1, kTop);
  if (xr > SXBOT(prop, n)) return t(prop, n, kBot);
  int32_t s = 1;
  while (s < n && SXBOT(prop, s) < xr) ++s;
  const double len = SXBOT(prop, s) - SXTOP(prop, s);
  // A section of zero length has one value: its top.
  if (len == 0.0) return t(prop, s, kTop);
  return t(prop, s, kTop) + (xr - SXTOP(prop, s)) * (t(prop, s, kBot) - t(prop, s, kTop)) / len;
}

// The section that holds xr for the per-section values: section s reaches
// down to the top of section s+1, the last one to 1.2 times the pile
// length; 0 when the point lies deeper. The bound is local: the lookups run
// inside the parallel pile passes and must not write the tables.
int32_t holding_section(const int32_t ip, const int32_t prop, const double X) {
  const int32_t n = NSEGP(prop);
  if (n <= 0) return 1;
  const double xr = X - XHEAD(ip);
  for (int32_t s = 1; s <= n; ++s) {
    const double bound = s < n ? SXTOP(prop, s + 1) : sp(1.2f) * PLEN(prop);
    if (bound > xr) return s;
  }
  return 0;
}

// The section whose interval holds xr, the first or last one outside the pile.
int32_t interval_section(const int32_t ip, const int32_t prop, const double X) {
  const int32_t n = NSEGP(prop) < 1 ? 1 : NSEGP(prop);
  const double xr = X - XHEAD(ip);
  if (xr < SXTOP(prop, 1)) return 1;
  if (xr > SXBOT(prop, n)) return n;
  for (int32_t s = 1; s <= n; ++s)
    if (SXBOT(prop, s) >= xr) return s;
  return n;
}

int32_t section_int(const Array<int32_t, 2>& t, const int32_t ip, const int32_t prop,
                    const double X) {
  const int32_t s = holding_section(ip, prop, X);
  return s == 0 ? 0 : t(prop, s);
}

}  // namespace

double SDIAM(const int32_t& IP, const int32_t& PROP, const double& X) {
  const double d = interpolate(SDTAB, IP, PROP, X);
  // A section that carries only stiffness data has no diameter: the last
  // section's top diameter stands in for it.
  if (d < sp(1.0e-5f)) {
    const int32_t n = NSEGP(PROP) < 1 ? 1 : NSEGP(PROP);
    return SDTAB(PROP, n, kTop);
  }
  return d;
}

double SIZ(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SIZTAB, IP, PROP, X);
}
double SIY(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SIYTAB, IP, PROP, X);
}
double SAREA(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SATAB, IP, PROP, X);
}
double SGJ(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SGJTAB, IP, PROP, X);
}
double SEIZ(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SEITAB, IP, PROP, X);
}
double SEIY(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SEIYTB, IP, PROP, X);
}
double SMN(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SMNTAB, IP, PROP, X);
}
double SVN(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SVNTAB, IP, PROP, X);
}
double SMNZ(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SMNZTB, IP, PROP, X);
}
double SMNY(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SMNYTB, IP, PROP, X);
}
double SCURZ(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SCZTAB, IP, PROP, X);
}
double SCURY(const int32_t& IP, const int32_t& PROP, const double& X) {
  return interpolate(SCYTAB, IP, PROP, X);
}

double SMTB4(const int32_t&, const int32_t&, const double&) { return 0.0; }
double SMTB2(const int32_t&, const int32_t&, const double&) { return 0.0; }
double SCON1(const int32_t&, const int32_t&, const double&) { return 0.0; }
double SCON2(const int32_t&, const int32_t&, const double&) { return 0.0; }

double SEMOD(const int32_t& IP, const int32_t& PROP, const double& X) {
  const int32_t s = holding_section(IP, PROP, X);
  return s == 0 ? 0.0 : SETAB(PROP, s, kTop);
}
int32_t SKFLG1(const int32_t& IP, const int32_t& PROP, const double& X) {
  return section_int(KSMPZ, IP, PROP, X);
}
int32_t SKFLG2(const int32_t& IP, const int32_t& PROP, const double& X) {
  return section_int(KSMPY, IP, PROP, X);
}
int32_t SKNLIN(const int32_t& IP, const int32_t& PROP, const double& X) {
  return section_int(KSMCAP, IP, PROP, X);
}
int32_t SKTAPR(const int32_t& IP, const int32_t& PROP, const double& X) {
  return KSTAPR(PROP, interval_section(IP, PROP, X));
}
int32_t SKSTYP(const int32_t& IP, const int32_t& PROP, const double& X) {
  return KSKIND(PROP, interval_section(IP, PROP, X));
}

}  // namespace torva
