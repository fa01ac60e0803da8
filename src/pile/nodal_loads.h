// Distributed loads and soil movements of the current case at the nodes of a
// pile, resampled from the pile's tables and from the projected soil-movement
// profile; and the clearing of node arrays. Node arrays are indexed by node
// number (head = 1); entries 1..NINCP+1 are written. No status.
#pragma once

#include <cstdint>

#include "pile/slot_array.h"

namespace torva {

// DEPTB1/DEPTB2: distributed load in y/z of pile IP at its nodes (PROP is
// not used: the property is KPROP(IP)). DEPTB3/DEPTB4: soil movement in y/z
// from the pile's soil-movement table. Positions are measured along the pile
// from its head; a node outside the table gets 0.
void DEPTB1(const int32_t& PROP, const int32_t& IP, NodeReal& OUT);
void DEPTB2(const int32_t& PROP, const int32_t& IP, NodeReal& OUT);
void DEPTB3(const int32_t& PROP, const int32_t& IP, NodeReal& OUT);
void DEPTB4(const int32_t& PROP, const int32_t& IP, NodeReal& OUT);
// DEPTB5/DEPTB6: soil movement in y/z from the profile projected onto pile
// IP, by node depth; 0 outside the profile and above the ground line.
void DEPTB5(const int32_t& IP, NodeReal& OUT);
void DEPTB6(const int32_t& IP, NodeReal& OUT);
// ZNODE1/ZNODE2/ZNODE3: ARR(1..NINCP+1) := 0 for pile IP.
void ZNODE1(const int32_t& IP, NodeReal& ARR);
void ZNODE2(const int32_t& IP, NodeReal& ARR);
void ZNODE3(const int32_t& IP, NodeReal& ARR);

}  // namespace torva
