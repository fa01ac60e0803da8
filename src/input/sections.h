// Pile section tables: per property (the pile cap is property NPPROP+1) its
// sections along the pile, each with the top and bottom values of every
// stiffness, geometry and capacity quantity, and the lookups that give a
// quantity at a point of a pile.
#pragma once

#include <cstdint>

#include "base/array.h"

namespace torva {

inline constexpr int32_t kSecProps = 102;    // property rows (the pile cap included)
inline constexpr int32_t kSecSections = 20;  // sections of one property
// Third index of the top/bottom tables.
inline constexpr int32_t kTop = 1;
inline constexpr int32_t kBot = 2;

// Per property.
extern Array<int32_t, 1> NSEGP;   // number of sections (cap: 1)
extern Array<int32_t, 1> NINCP;   // increments along the pile (cap: NINCCP)
extern Array<double, 1> PLEN;     // pile length (cap: its thickness)
extern Array<int32_t, 1> KPTYPE;  // 1 driven pile, 2 drilled shaft (cap: 0)

// Per (property, section): limits along the pile from its head, the cross section.
extern Array<double, 2> SXTOP, SXBOT;
extern Array<int32_t, 2> KSECX;
// Per (property, section, kTop|kBot).
extern Array<double, 3> SDTAB;   // diameter
extern Array<double, 3> SATAB;   // area
extern Array<double, 3> SPTAB;   // perimeter
extern Array<double, 3> SIZTAB;  // moment of inertia about z
extern Array<double, 3> SIYTAB;  // moment of inertia about y
extern Array<double, 3> SGJTAB;  // torsional rigidity GJ
extern Array<double, 3> SETAB;   // Young's modulus
extern Array<double, 3> SEITAB;  // EIz
extern Array<double, 3> SEIYTB;  // EIy
extern Array<double, 3> SMNZTB;  // nominal moment capacity about z
extern Array<double, 3> SMNYTB;  // nominal moment capacity about y (3-D)
extern Array<double, 3> SMNTAB;  // nominal moment capacity of the reports
extern Array<double, 3> SVNTAB;  // nominal shear capacity of the reports
extern Array<double, 3> SCZTAB;  // Mnz / EIz (specified moment capacity)
extern Array<double, 3> SCYTAB;  // Mny / EIy (specified moment capacity, 3-D)
// Per (property, section).
extern Array<int32_t, 2> KSTAPR;  // tapered switch
extern Array<int32_t, 2> KSKIND;  // 0 elastic, 1 nonlinear
extern Array<int32_t, 2> KSMCAP;  // specified-moment-capacity switch
extern Array<int32_t, 2> KSMPZ;   // moment-curvature set, bending about z
extern Array<int32_t, 2> KSMPY;   // moment-curvature set, bending about y

// Steps of the echo that build the tables (in the order they run):
// section_properties: properties 1..NPPROP and the cap property NPPROP+1.
void section_properties();
// echo_table_e: Table E, the properties and their sections.
void echo_table_e();
// section_moduli: numbers the generated moment-curvature sets of the
// nonlinear cross sections and gives every section its modulus and sets.
void section_moduli();
// section_values: the top and bottom values of every section, and the cap's.
void section_values();

// Section lookups. IP the pile (1..NPILES+1), PROP its property, X the
// point on the axis of XHEAD(IP); all in, by reference. They read the
// tables only and write nothing, so the parallel pile passes may call them.
// Interpolated linearly within the section that holds the point:
double SDIAM(const int32_t& IP, const int32_t& PROP, const double& X);
double SIZ(const int32_t& IP, const int32_t& PROP, const double& X);
double SIY(const int32_t& IP, const int32_t& PROP, const double& X);
double SAREA(const int32_t& IP, const int32_t& PROP, const double& X);
double SGJ(const int32_t& IP, const int32_t& PROP, const double& X);
double SEIZ(const int32_t& IP, const int32_t& PROP, const double& X);
double SEIY(const int32_t& IP, const int32_t& PROP, const double& X);
double SMN(const int32_t& IP, const int32_t& PROP, const double& X);
double SVN(const int32_t& IP, const int32_t& PROP, const double& X);
double SMNZ(const int32_t& IP, const int32_t& PROP, const double& X);
double SMNY(const int32_t& IP, const int32_t& PROP, const double& X);
double SCURZ(const int32_t& IP, const int32_t& PROP, const double& X);
double SCURY(const int32_t& IP, const int32_t& PROP, const double& X);
// Quantities the tables do not carry: 0.0.
double SMTB4(const int32_t& IP, const int32_t& PROP, const double& X);
double SMTB2(const int32_t& IP, const int32_t& PROP, const double& X);
double SCON1(const int32_t& IP, const int32_t& PROP, const double& X);
double SCON2(const int32_t& IP, const int32_t& PROP, const double& X);
// Value of the section that holds the point (the last one reaching to 1.2
// times the pile length; 0 beyond):
double SEMOD(const int32_t& IP, const int32_t& PROP, const double& X);
int32_t SKFLG1(const int32_t& IP, const int32_t& PROP, const double& X);
int32_t SKFLG2(const int32_t& IP, const int32_t& PROP, const double& X);
int32_t SKNLIN(const int32_t& IP, const int32_t& PROP, const double& X);
// Switch of the section whose interval holds the point (first or last
// section outside the pile):
int32_t SKTAPR(const int32_t& IP, const int32_t& PROP, const double& X);
int32_t SKSTYP(const int32_t& IP, const int32_t& PROP, const double& X);

}  // namespace torva
