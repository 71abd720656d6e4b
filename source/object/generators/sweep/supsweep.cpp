// The sweep generator as the host sees it: allocation, initialisation,
// copies, enabling, execution and the requests for its output.
#include "object/generators/sweep/supsweep.h"

#include <algorithm>
#include <iterator>

#include "hostsdk/hs_description.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"
#include "object/generators/sweep/supsweep_ids.h"

namespace {

// Smooth shading of the copies: no angle limit, 80 degrees.
constexpr Real sweep_phong_angle = 1.3962634015954636;

// Everything Execute marks on the first child, so that it is evaluated again
// with the sweep that reads it.
constexpr LONG first_child_dirt = DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_SELECT | DIRTYFLAGS_CACHE;

}  // namespace

NodeData* SuperSweep_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) SuperSweep_EXPeriment; }

Bool SuperSweep_EXPeriment::Init(GeListNode* node) {
  Gravitation_::Init(node);
  auto* op = static_cast<BaseObject*>(node);
  if (!op) return TRUE;
  SuperSweep_EXPeriment_InitContainer_help(op->GetDataInstance(), 0);
  op->SetPhong(TRUE, FALSE, sweep_phong_angle);
  return TRUE;
}

void SuperSweep_EXPeriment::Free(GeListNode*) {}

Bool SuperSweep_EXPeriment::CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags,
                                   AliasTrans* trn) {
  auto* copy = dynamic_cast<SuperSweep_EXPeriment*>(dest);
  if (!copy) return TRUE;
  Gravitation_::CopyTo(dest, snode, dnode, flags, trn);
  // The curve pointers of the records are refilled before their next use.
  copy->parms = parms;
  std::copy(std::begin(density_table), std::end(density_table), std::begin(copy->density_table));
  copy->runtime_daten = nullptr;
  return TRUE;
}

Bool SuperSweep_EXPeriment::GetDEnabling(GeListNode*, const DescID& id, const GeData&, DESCFLAGS_ENABLE,
                                         const BaseContainer*) {
  const LONG first = id[0].id;
  return first == sweep_ids::evaluation_switch || first == sweep_ids::make_tag_button ? FALSE : TRUE;
}

Bool SuperSweep_EXPeriment::Message(GeListNode* node, LONG type, void* data) {
  return SuperSweep_EXPeriment_Message(node, type, data);
}

LONG SuperSweep_EXPeriment::Execute(BaseObject* op, BaseDocument*, BaseThread*, LONG, EXECUTIONFLAGS) {
  BaseObject* first_child = op ? op->GetDown() : nullptr;
  if (first_child) first_child->SetDirty(first_child_dirt);
  return EXECUTIONRESULT_OK;
}

// The contour slot carries splines only: an evaluation that answers any other
// object hands nothing through it rather than an object of the wrong kind.
SplineObject* SuperSweep_EXPeriment::GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  BaseObject* result = GetVirtualObjects(op, nullptr);
  if (!result || result->GetType() == HOST_OBJECT_SPLINE) return static_cast<SplineObject*>(result);
  BaseObject::Free(result);
  return nullptr;
}

LONG SuperSweep_EXPeriment::p2s_recorded_object_count() const { return part_count + 1; }
