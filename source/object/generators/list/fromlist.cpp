/*
 * Builds the list generator's output. As registered, GetContour answers an empty linear spline and
 * every parameter is greyed. A separate path turns the include list into a one-segment spline.
 * That path evaluates the list into a Tsimple_objectlist_header_neu and makes a spline with one
 * point per entry through new_list_spline. It moves each world position into the generator's
 * space, then finish_list_spline sets tangents, resets the placement and sends the two messages.
 * The older _kucken form reads the include list directly instead.
 */
#include "object/generators/list/fromlist.h"

#include <new>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_splinetransform.h"

namespace {

// Messages sent to a finished list spline: the host's link message, then the update.
constexpr LONG list_spline_link_message = 7;
constexpr LONG list_spline_update_message = 5;

// Null when op has no container, no entry under FROMLIST_OBJECTS, or no include-list data there.
// Both contour paths then end with the plain spline of an empty list.
InExcludeData* object_list_of(BaseObject* op) {
  BaseContainer* bc = op->GetDataInstance();
  GeData* data = bc ? bc->GetDataPointerWritable(FROMLIST_OBJECTS) : nullptr;
  return data ? static_cast<InExcludeData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_INEXCLUDE_LIST)) : nullptr;
}

// Made through BaseObject::Alloc with the host's spline type rather than SplineObject::Alloc; it
// is the answer for a list with no entries. Null when allocation fails.
SplineObject* plain_spline_object() {
  BaseObject* plain = BaseObject::Alloc(HOST_OBJECT_SPLINE);
  return static_cast<SplineObject*>(plain);
}

// A spline of `count` points of the stored type in one segment closed as
// stored; null when the host cannot make it.
SplineObject* new_list_spline(BaseObject* op, LONG count) {
  const BaseContainer* bc = op->GetDataInstance();
  // Read once, because the container flag and the segment record must agree on closure.
  const Bool closed = bc->GetBool(FROMLIST_CLOSED, FALSE);
  SplineObject* spline = SplineObject::Alloc(count, Long_to_SPLINETYPE(bc->GetLong(FROMLIST_TYPE, 0)));
  if (!spline) return nullptr;
  // Without the segment tag or a writable segment array, the single segment record could not be
  // written, so the half-made spline is freed rather than returned.
  if (!spline->MakeVariableTag(HOST_TAG_SEGMENT, 1) || !spline->GetSegmentW()) {
    SplineObject::Free(spline);
    return nullptr;
  }
  spline->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, closed);
  // The one segment spans all count points. For a closed _kucken spline, count already includes
  // the repeated first point.
  spline->GetSegmentW()[0] = {count, closed};
  return spline;
}

// Default tangents, placement reset, and the two messages of a finished spline.
SplineObject* finish_list_spline(SplineObject* spline) {
  // Called only after every point has been written.
  spline->SetDefaultCoeff();
  spline->SetMl(LMatrix());
  spline->Message(list_spline_link_message);
  spline->Message(list_spline_update_message);
  return spline;
}

// Null for a missing entry or one that is not an object, such as a tag. The caller then writes no
// point for that index.
BaseObject* object_entry(InExcludeData& list, BaseDocument* doc, LONG i) {
  BaseList2D* entry = list.ObjectFromIndex(doc, i);
  return entry && entry->IsInstanceOf(HOST_BASE_OBJECT) ? static_cast<BaseObject*>(entry) : nullptr;
}

}  // namespace

// Nothrow new: null when memory runs out.
NodeData* FromList_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) FromList_EXPeriment; }

Bool FromList_EXPeriment::Init(GeListNode* node) {
  // The base class initialises first. Only the list defaults decide the result.
  Gravitation_::Init(node);
  return FromList_EXPeriment_Init(node);
}

Bool FromList_EXPeriment::FromList_EXPeriment_Init(GeListNode* node) {
  auto* op = static_cast<BaseList2D*>(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return FALSE;
  bc->SetBool(FROMLIST_CLOSED, FALSE);
  // The type is stored as a LONG, and both contour paths turn it back with Long_to_SPLINETYPE.
  bc->SetLong(FROMLIST_TYPE, SPLINETYPE_to_Long(SPLINETYPE_LINEAR));
  return TRUE;
}

Bool FromList_EXPeriment::GetDEnabling(GeListNode*, const DescID&, const GeData&, DESCFLAGS_ENABLE,
                                       const BaseContainer*) {
  return FALSE;
}

SplineObject* FromList_EXPeriment::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) {
  // Ignores op, children and parameters; a new spline for every call.
  return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
}

// --- The list path ---

Bool FromList_EXPeriment::FromList_EXPeriment_Message(GeListNode*, LONG, void*) { return TRUE; }

SplineObject* FromList_EXPeriment::FromList_EXPeriment_GetContour_2_experiment(BaseObject* op, BaseDocument* doc,
                                                                               Real lod, BaseThread* bt) {
  // Forwards unchanged; the callee reads neither lod nor the thread.
  return FromList_EXPeriment_GetContour(op, doc, lod, bt);
}

SplineObject* FromList_EXPeriment::FromList_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real,
                                                                  BaseThread*) {
  if (!op || !op->GetDataInstance()) return nullptr;
  // When rot_kreuz answers true for op, the list is not read at all and an empty spline of the
  // stored type comes back.
  if (rot_kreuz(op)) {
    return SplineObject::Alloc(0, Long_to_SPLINETYPE(op->GetDataInstance()->GetLong(FROMLIST_TYPE, 0)));
  }
  Tsimple_objectlist_header_neu entries;
  // Variant 2 is the one that fills entries; a FALSE here means memory ran out, and no spline is
  // made.
  if (!evaluate_InExcludeData(doc, object_list_of(op), entries, 2, 0)) return nullptr;
  const LONG count = entries.getcount();
  if (count == 0) return plain_spline_object();
  SplineObject* spline = new_list_spline(op, count);
  if (!spline) return nullptr;
  // The inverse global matrix moves world positions into op's space. For example, op at (100,0,0)
  // without rotation and an entry at (110,0,0) give the point (10,0,0).
  const LMatrix to_local = !op->GetMg();
  LONG i = 0;
  // i advances with every node. A node without an object keeps its index, and its point is not
  // written.
  for (const auto* node = entries.first_node(); node; node = node->next, ++i) {
    if (node->value.object) spline->GetPointW()[i] = to_local * node->value.position;
  }
  return finish_list_spline(spline);
}

SplineObject* FromList_EXPeriment::FromList_EXPeriment_GetContour_kucken(BaseObject* op, BaseDocument* doc, Real,
                                                                         BaseThread*) {
  if (!op || !op->GetDataInstance()) return nullptr;
  InExcludeData* list = object_list_of(op);
  // Counts every entry, whatever its type or flags.
  const LONG count = list ? list->GetObjectCount() : 0;
  if (count == 0) return plain_spline_object();
  const Bool closed = op->GetDataInstance()->GetBool(FROMLIST_CLOSED, FALSE);
  // A closed spline repeats its first point at the end.
  SplineObject* spline = new_list_spline(op, closed ? count + 1 : count);
  if (!spline) return nullptr;
  const LMatrix to_local = !op->GetMg();
  for (LONG i = 0; i < count; ++i) {
    if (BaseObject* object = object_entry(*list, doc, i)) spline->GetPointW()[i] = to_local * object->GetMg().off;
  }
  // Closes the spline by copying point 0 into the extra last slot.
  if (closed) spline->GetPointW()[count] = spline->GetPointW()[0];
  return finish_list_spline(spline);
}
