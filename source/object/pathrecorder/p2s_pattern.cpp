/*
 * Places each recorded spline into copies of a hierarchy the user chose. handle_pattern_mech turns
 * how root A, unit C and spline B relate into a pattern code. The caller keeps a Tp2s_placement
 * that handle_first_spline starts and handle_new_spline carries on, with one call per result. Each
 * placer clones part of the pattern, finds B's counterpart in the clone with find_analog_varB, and
 * lets the result take that object's place through replace_analog_var.
 */
#include "object/pathrecorder/p2s_pattern.h"

#include "hostsdk/hs_link.h"
#include "my_standards/scene/susi0_tags.h"

namespace {

constexpr LONG no_transfer = 256;

bool is_proper_ancestor(const BaseObject* a, const BaseObject* of) {
  // Starting at of's parent means no object counts as its own proper ancestor.
  for (const BaseObject* up = of ? of->GetUp() : nullptr; up; up = up->GetUp()) {
    if (up == a) return true;
  }
  return false;
}

// The first result always takes over the replaced object's first child and tags; with growth
// added, later results take nothing over.
LONG later_transfer(const T_P2S_parms& p) { return p.add_growth ? no_transfer : 0; }

// Code 16: a copy of A per result, s taking the copy's place.
bool place_one_object(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p) {
  BaseObject* copy = nullptr;
  if (!copy_patternobj(p.pattern_root, copy, 1)) return false;
  if (!place.first_done) {
    copy->InsertUnderLast(place.parent);
    replace_analog_var(s, copy, 0);
  } else {
    copy->InsertAfter(place.last);
    replace_analog_var(s, copy, later_transfer(p));
  }
  // The copy is freed by the replace, so the result itself is the anchor after which the next copy
  // goes.
  place.last = s;
  return true;
}

// Code 32: one copy of A, every result side by side in B's place.
bool place_b_below_a(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p) {
  // Only the first result makes a copy; each later one goes after the previous result under that
  // single copy of A.
  if (place.first_done) {
    s->InsertAfter(place.last);
    place.last = s;
    return true;
  }
  BaseObject* copy = nullptr;
  if (!copy_patternobj(p.pattern_root, copy, 1)) return false;
  copy->InsertUnderLast(place.parent);
  BaseObject* b = nullptr;
  if (!find_analog_varB(p.pattern_root, p.pattern_spline, copy, b, TRUE)) return false;
  replace_analog_var(s, b, 0);
  place.last = s;
  return true;
}

// Codes 48 and 64: the unit repeated once per result, each holding one result
// in B's place.
bool place_repeated(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p) {
  if (!place.first_done) {
    BaseObject* copy = nullptr;
    if (!copy_patternobj(p.pattern_root, copy, 1)) return false;
    copy->InsertUnderLast(place.parent);
    BaseObject* unit = copy;
    if (p.pattern_unit != p.pattern_root && !find_analog_varB(p.pattern_root, p.pattern_unit, copy, unit, TRUE)) {
      return false;
    }
    BaseObject* b = nullptr;
    if (!find_analog_varB(p.pattern_unit, p.pattern_spline, unit, b, TRUE)) return false;
    replace_analog_var(s, b, 0);
    // The unit and the result inside it are kept so that the next result clones this filled unit,
    // keeping its name, and finds its own place where the previous result sits.
    place.last = unit;
    place.last_spline = s;
    return true;
  }
  BaseObject* copy = nullptr;
  if (!place.last || !copy_patternobj(place.last, copy, 2)) return false;
  copy->InsertAfter(place.last);
  BaseObject* b = nullptr;
  if (!find_analog_varB(place.last, place.last_spline, copy, b, TRUE)) return false;
  replace_analog_var(s, b, later_transfer(p));
  place.last = copy;
  place.last_spline = s;
  return true;
}

bool place_by_code(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p) {
  switch (place.code) {
    case p2s_pattern_one_object:
      return place_one_object(place, s, p);
    case p2s_pattern_b_below_a:
      return place_b_below_a(place, s, p);
    case p2s_pattern_repeat_all:
    case p2s_pattern_repeat_unit:
      return place_repeated(place, s, p);
    default:
      s->InsertUnderLast(place.parent);
      return true;
  }
}

}  // namespace

LONG handle_pattern_mech(BaseObject*& A, BaseObject*& B, BaseObject*& C) {
  if (!C) C = A;
  if (!A || !B) return p2s_pattern_none;
  // The bits are 8 for A above C, 4 for A is C, 2 for C above B and 1 for C is B. For example, A =
  // C with B below gives 4 + 2 = 6, repeat_all, and A above C = B gives 8 + 1 = 9, b_below_a.
  const LONG code = 8 * is_proper_ancestor(A, C) + 4 * (A == C) + 2 * is_proper_ancestor(C, B) + (C == B);
  switch (code) {
    case 5:
      return p2s_pattern_one_object;
    case 9:
      return p2s_pattern_b_below_a;
    case 6:
      return p2s_pattern_repeat_all;
    case 10:
      return p2s_pattern_repeat_unit;
    case 3:
    case 7:
      return 0;
    default:
      return p2s_pattern_none;
  }
}

void handle_first_spline(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p) {
  // first_done must be FALSE during the call so the placer takes its first-result branch, and TRUE
  // afterwards so later calls build on its state.
  place.first_done = FALSE;
  handle_new_spline(place, s, p);
  place.first_done = TRUE;
}

void handle_new_spline(Tp2s_placement& place, BaseObject* s, const T_P2S_parms& p) {
  // A result that finds no place in the pattern still reaches the document.
  if (!place_by_code(place, s, p) && !s->GetUp()) s->InsertUnderLast(place.parent);
}

Bool copy_patternobj(BaseObject* src, BaseObject*& copy, LONG naming) {
  copy = nullptr;
  if (!src) return FALSE;
  AliasTrans* trans = AliasTrans::Alloc();
  if (!trans) return FALSE;
  trans->Init(src->GetDocument());
  copy = src->GetClone(COPYFLAGS_0, trans);
  if (copy) {
    trans->Translate(TRUE);
    // naming 2 keeps the source's name; any other value adds a prefix, so "Path" becomes
    // "cpy_Path".
    copy->SetName(naming == 2 ? src->GetName() : String("cpy_") + src->GetName());
  }
  AliasTrans::Free(trans);
  return copy ? TRUE : FALSE;
}

Bool find_analog_varB(BaseObject* orig, BaseObject* target, BaseObject* copy, BaseObject*& found, Bool below_only) {
  if (!orig || !copy) return FALSE;
  if (below_only) {
    if (!orig->GetDown() || !copy->GetDown()) return FALSE;
    orig = orig->GetDown();
    copy = copy->GetDown();
  }
  // Both trees are stepped in pairs, siblings and then children, depth first, so the answer is the
  // object at target's position in orig, provided both share one shape.
  for (; orig && copy; orig = orig->GetNext(), copy = copy->GetNext()) {
    if (orig == target) {
      found = copy;
      return TRUE;
    }
    if (orig->GetDown() && copy->GetDown() && find_analog_varB(orig->GetDown(), target, copy->GetDown(), found, FALSE)) {
      return TRUE;
    }
  }
  return FALSE;
}

void replace_analog_var(BaseObject* s, BaseObject* x, LONG transfer) {
  // s is inserted before x is freed, so it takes x's place among its siblings.
  s->InsertBefore(x);
  if (transfer != no_transfer) {
    if (BaseObject* child = x->GetDown()) {
      child->Remove();
      child->InsertUnder(s);
    }
    while (x->GetTag(HOST_TAG_POINT)) x->KillTag(HOST_TAG_POINT);
    while (x->GetTag(HOST_TAG_TANGENT)) x->KillTag(HOST_TAG_TANGENT);
    // The point and tangent tags were removed first so that copying x's tags does not carry them
    // onto s.
    copy_alltags_to_obj(x, s, 0, 0, 0, 0, nullptr);
  }
  BaseObject::Free(x);
}
