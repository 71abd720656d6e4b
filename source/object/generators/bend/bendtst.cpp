// The bend object's node: allocation, defaults, enabling, dirty handling and
// the release of its bender collection.
#include "object/generators/bend/bendtst.h"

#include "hostsdk/hs_description.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_alloc.h"

// The single colour set shared by every bend object; Init asks it to load, and it loads only once.
ObjectBend_EXPeriment_Hdraw_handle_color_coll ObjectBend_EXPeriment::col_coll;

NodeData* ObjectBend_EXPeriment::AllocGenSpli() { return new (std::nothrow, __LINE__, __FILE__) ObjectBend_EXPeriment; }

NodeData* ObjectBend_EXPeriment::AllocGenSpli2() {
  auto* data = new (std::nothrow, __LINE__, __FILE__) ObjectBend_EXPeriment;
  // The marker is set only when the allocation succeeded; a null result is passed on unchanged.
  if (data) data->marker = bend_marker_stored_spline;
  return data;
}

Bool ObjectBend_EXPeriment::Init(GeListNode* node) {
  Gravitation_::Init(node);
  // own_node is stored before the defaults are written, so it is set even when the node has no
  // container.
  own_node = static_cast<BaseObject*>(node);
  col_coll.load_all();
  return do_Init(node);
}

Bool ObjectBend_EXPeriment::do_Init(GeListNode* node) {
  auto* list = static_cast<BaseList2D*>(node);
  BaseContainer* bc = list ? list->GetDataInstance() : nullptr;
  // Without a data container, no defaults are written and Init still succeeds.
  if (!bc) return TRUE;
  bc->SetReal(BEND_RANGE_START, 0.0);
  // With these defaults, a tag at the default relative position 0.3333 gets the absolute position
  // (1 - 0.3333) * 0 + 0.3333 * 1000 = 333.3.
  bc->SetReal(BEND_RANGE_END, 1000.0);
  bc->SetLong(BEND_SHOWN_COUNT, 33);
  bc->SetReal(BEND_CUT_START, 0.0);
  bc->SetReal(BEND_CUT_END, 1.0);
  return TRUE;
}

void ObjectBend_EXPeriment::Free(GeListNode*) { Free_Hptr_collection_rec(); }

Bool ObjectBend_EXPeriment::GetDEnabling(GeListNode*, const DescID& id, const GeData&, DESCFLAGS_ENABLE,
                                         const BaseContainer*) {
  // Only the first level of the description ID decides, so sub-elements of 80400 or 80300 are
  // disabled too.
  const LONG first = id[0].id;
  return (first == BEND_SHOWN_COUNT || first == BEND_SHOWN_GREYED) ? FALSE : TRUE;
}

Bool ObjectBend_EXPeriment::ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const LMatrix& op_mg,
                                         const LMatrix& mod_mg, Real lod, LONG flags, BaseThread* thread) {
  return do_ModifyObject(mod, doc, op, op_mg, mod_mg, lod, flags, thread);
}

Bool ObjectBend_EXPeriment::do_ModifyObject(BaseObject*, BaseDocument*, BaseObject*, const LMatrix&, const LMatrix&,
                                            Real, LONG, BaseThread*) {
  return TRUE;
}

void ObjectBend_EXPeriment::CheckDirty(BaseObject* op, BaseDocument*) {
  if (!op) return;
  // Marking the object dirty on every check makes the host re-evaluate it each time.
  op->SetDirty(DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_CACHE);
  if (BaseObject* parent = op->GetUp()) parent->Message(MSG_UPDATE);
}

Bool ObjectBend_EXPeriment::doGetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC&) {
  if (node && description) description->LoadDescription(node->GetType());
  return TRUE;
}

SplineObject* ObjectBend_EXPeriment::ObjectBend_EXPeriment_create_spliobj(LONG count, LONG, LONG kind, LONG flags) {
  // The count goes straight to the allocation, and the second argument is never read.
  const bool accepted = kind == create_spliobj_key_a || kind == create_spliobj_key_b;
  return accepted && flags == 256 ? SplineObject::Alloc(count, SPLINETYPE_LINEAR) : nullptr;
}

LONG ObjectBend_EXPeriment::get_size_of_Tbend_infoA() { return static_cast<LONG>(sizeof(Tbend_infoA)); }

Bool ObjectBend_EXPeriment::Alloc_Hptr_collection_rec(LONG capacity) { return collection.allocate(capacity); }

void ObjectBend_EXPeriment::Free_Hptr_collection_rec() {
  collection.release();
  // Clearing the snapshot after the release keeps Draw from showing a bender taken from data that
  // is gone.
  publish_draw_snapshot(nullptr);
}
