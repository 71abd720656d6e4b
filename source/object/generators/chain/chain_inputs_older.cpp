/*
 * Holds the switched-on walks of Hflat_II, an older flattener Hflat whose optional check object
 * decides which objects are appended, and the older collection entry points.
 * run_II_3_zur_abschreckung appends one object and then runs run_II_2 on its children and on its
 * siblings, while `level` sets the depth that each node records. The older collection splices
 * Hflat's nodes onto the end of a caller's Hflat_list.
 */
#include "object/generators/chain/chain_inputs_older.h"

#include "my_standards/scene/susi0_scandoc.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/chain/chain_inputs.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// --- The switched-on flattenings of Hflat_II ---

Bool Hflat_II::run_II_2(BaseObject* first, int) {
  const LONG base = level;
  LONG depth = 0;
  BaseObject* object = first;
  while (object) {
    const bool on = gruen_kreuz(object);
    if (on && !check_and_append_II(object, base + depth)) return FALSE;
    BaseObject* down = object->GetDown();
    // An object's children are walked only when the object and its first child are both switched
    // on; otherwise the whole subtree is skipped.
    if (on && down && gruen_kreuz(down)) {
      ++depth;
      object = down;
    } else {
      object = next_after_flat_subtree(object, depth);
    }
  }
  return TRUE;
}

Bool Hflat_II::run_II_3_zur_abschreckung(BaseObject* object, int flag) {
  if (!object || (flag != 0 && rot_kreuz(object))) return TRUE;
  if (!check_and_append_II(object)) return FALSE;
  // The children's nodes are recorded one level deeper; `level` is restored before the siblings
  // are walked, so they record the object's own level.
  ++level;
  const Bool children = run_II_2(object->GetDown(), flag);
  --level;
  return children && run_II_2(object->GetNext(), flag);
}

// --- The older flattener ---

Bool Hflat_check_my::do_check(BaseObject* object, void*) { return object && gruen_kreuz(object); }

Bool Hflat_check_my::do_check_(BaseObject* object, void*) {
  if (!object) return FALSE;
  TSplineObjectHandler handle;
  // The fetched spline goes into a local handle that is dropped at once, so only the fetch's
  // success is used.
  return neu_do_check_and_get_realspline_plus_matrix(object, handle, asking_, FETCH_MODE_DOCUMENT,
                                                     ehelp_cg_real_spline);
}

Bool Hflat::check_and_append(BaseObject* object) {
  // An object that fails the check is skipped, and the walk goes on.
  if (check_object && !check_object->do_check(object, user_value)) return TRUE;
  return nodes.append(object);
}

Bool Hflat::run(BaseObject* first) {
  LONG depth = 0;
  for (BaseObject* object = first; object; object = next_in_flat_walk(object, depth)) {
    if (!check_and_append(object)) return FALSE;
  }
  return TRUE;
}

// --- The older collection ---

Bool Simpadd_EXPeriment::create_input_splinelist(BaseObject* op, LONG mode, void* holder) {
  if (!op) return FALSE;
  // A non-zero mode only scans op's document and answers FALSE.
  if (mode != 0) {
    scan_doc(op->GetDocument(), nullptr, &dummy_scandoc_func, nullptr);
    return FALSE;
  }
  if (!holder) return FALSE;
  Hflat_check_my check(op);
  Hflat flat(&check);
  if (!flat.run(find_down(op, 1)) || flat.empty()) return FALSE;
  auto& list = *static_cast<Hflat_list*>(holder);
  list.splice_after(list.last, flat.nodes);
  return TRUE;
}

LONG Simpadd_EXPeriment_GetContour_handle_hidesubs(BaseObject* op, BaseDocument*, Real, BaseThread*, LONG,
                                                   SaEXP_GC_inobjlist& inputs) {
  const BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  // Answers 1 only when the touch option is set and the list has nodes; otherwise the dependence
  // list is left as it is.
  if (!bc || !bc->GetBool(SIMPADD_TOUCH_INPUTS, FALSE) || inputs.all.empty()) return 0;
  Simpadd_EXPeriment_GetContour_handle_hidesubs(op, inputs.all);
  return 1;
}
