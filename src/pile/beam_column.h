// Beam-column solution of one lateral direction of a pile by central finite
// differences: (EI y'')'' + Q y'' + Es y = W on equally spaced nodes, with a
// prescribed head deflection, a pinned, fixed or spring-restrained head and a
// free tip. Arrays are indexed by node slot (head at slot 4, tip at n + 4) and
// belong to the caller; nothing here allocates or writes shared data.
#pragma once

#include <cstdint>

#include "pile/slot_array.h"
#include "run/tables_piles.h"

namespace torva {

// Head connection codes; any code other than PIN and FIX is a rotational spring.
inline constexpr int32_t kHeadPin = 1;
inline constexpr int32_t kHeadFix = 2;
inline constexpr int32_t kHeadRes = 3;

// The input's increment limit leaves the fictitious slots below the tip inside the arrays.
static_assert(kMaxIncrements + 6 <= kLlpSlots);

// Recursion coefficients of one direction: y(s) = A(s) + B(s) y(s+1) + C(s) y(s+2).
struct LlpRows {
  SlotReal A, B, C;
};

// llp_head_rows: the rows of slots 1 to 4 of one direction, formed once per
// solver call from the head deflection YT, the rotation argument R (a fixed
// head has slope -R), the connection KCON, the rotational spring R0, the
// rigidity at the head EI4 and the spacing H (all in). ROWS slots 1..4 out.
// INFO (out): 0, or 3 when the spring row cannot be formed (2 EI4 + H R0 <= 0).
void llp_head_rows(const double& YT, const double& R, const int32_t& KCON, const double& R0, const double& EI4,
                   const double& H, LlpRows& ROWS, int32_t& INFO);

// LLPSLV: deflections Y(1..N+6) of one direction for N increments of length H,
// given the rigidity EI (slots 4..N+5), axial force Q, soil modulus ES and
// load W (slots 5..N+4) and the head rows in ROWS (in); ROWS slots 5..N+4 are
// working storage. INFO (out): 0; -1 when N is outside 1..200; m when the
// pivot of slot m is not finite or negligible against its row; N+5 when the
// tip system is singular or the tip rigidity is not positive. On a non-zero
// INFO, Y is left as it was: a singular system has no deflections to give.
void LLPSLV(const int32_t& N, const double& H, const SlotReal& EI, const SlotReal& Q, const SlotReal& ES,
            const SlotReal& W, LlpRows& ROWS, SlotReal& Y, int32_t& INFO);

}  // namespace torva
