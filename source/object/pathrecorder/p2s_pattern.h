// Pattern placement: every recorded spline put into copies of a hierarchy the
// user chose (root A, spline B, unit C; an empty C stands for A).
#pragma once

#include "hostsdk/hs_object.h"
#include "object/pathrecorder/p2s_parms.h"

class Tobjpos_tab;

// Pattern codes.
enum : LONG {
  p2s_pattern_one_object = 16,    // A, B and C are one object
  p2s_pattern_b_below_a = 32,     // B (= C) lies below A
  p2s_pattern_repeat_all = 48,    // B lies below A (= C)
  p2s_pattern_repeat_unit = 64,   // C below A, B below C
  p2s_pattern_none = 80,          // no usable pattern
};

struct Hhelp_addinfo {
  T_P2S_parms* parms = nullptr;
  Tobjpos_tab* tab = nullptr;
};

// The placement state carried from one result to the next.
struct Tp2s_placement {
  LONG code = p2s_pattern_none;
  BaseObject* parent = nullptr;
  BaseObject* last = nullptr;
  BaseObject* last_spline = nullptr;
  Bool first_done = FALSE;
};

// The pattern code of A, B and C; sets C to A when C is empty.
LONG handle_pattern_mech(BaseObject*& A, BaseObject*& B, BaseObject*& C);
// Place s by the code, the first result of a run and each later one; a
// result that cannot be placed goes under the parent.
void handle_first_spline(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p);
void handle_new_spline(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p);

Bool copy_patternobj(BaseObject* src, BaseObject*& copy, LONG naming);
Bool find_analog_varB(BaseObject* orig, BaseObject* target, BaseObject* copy, BaseObject*& found, Bool below_only);
// transfer 256: x is simply replaced; else x's first child and tags (but its
// point and tangent tags) go to s.
void replace_analog_var(BaseObject* s, BaseObject* x, LONG transfer);
