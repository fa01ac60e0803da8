// Pile section tables: per property (the pile cap is property NPPROP+1) its
// sections along the pile, each with the top and bottom values of every
// stiffness, geometry and capacity quantity, and the lookups that give a
// quantity at a point of a pile.
#pragma once

#include <cstdint>

#include "run/tables_sections.h"

namespace torva {

// Empties every section table (the start of every build).
void clear_section_tables();

// Steps of the echo that build the tables (in the order they run):
// section_properties: properties 1..NPPROP and the cap property NPPROP+1.
void section_properties();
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
