/*
 * run_modeling_command fills a ModelingCommandData, picks the main object from the result array
 * and passes the array to free_modeling_results, which frees every other object and then the
 * array; make_triang_polyobj chains a current-state bake and a triangulate through it.
 */
#include "my_standards/scene/susi0_modeling.h"

#include "my_standards/scene/susi0_hostwrappers.h"

namespace {
constexpr LONG kWrapperSite = 0;
}  // namespace

void free_modeling_results(AtomArray*& results, const HostAtom* keep) {
  if (!results) return;
  for (LONG i = 0; i < results->GetCount(); ++i) {
    HostAtom* atom = results->GetIndex(i);
    // The kept atom, null entries and atoms that are not objects are not freed here.
    if (atom == keep || !atom || atom->GetKind() != HostNodeKind::Object) continue;
    auto* op = static_cast<BaseObject*>(atom);
    BaseObject::Free(op);
  }
  call_AtomArray_Free(results, kWrapperSite);
}

BaseObject* run_modeling_command(LONG command, BaseDocument* doc, BaseObject* op, BaseContainer* bc, LONG mode,
                                 LONG flags) {
  ModelingCommandData md;
  md.doc = doc;
  md.op = op;
  md.bc = bc;
  md.mode = mode;
  md.flags = flags;
  const Bool ok = SendModelingCommand(command, md);
  HostAtom* taken = nullptr;
  if (ok && md.result) {
    taken = md.result->GetPreferred();
    if (!taken) taken = md.result->GetIndex(0);
    // A pick that is not an object is dropped, so every result object is freed and null is
    // answered.
    if (taken && taken->GetKind() != HostNodeKind::Object) taken = nullptr;
  }
  free_modeling_results(md.result, taken);
  return static_cast<BaseObject*>(taken);
}

BaseObject* make_triang_polyobj(BaseObject* object) {
  if (!object) return nullptr;
  BaseDocument* doc = object->GetDocument();
  if (!doc) doc = GetActiveDocument();
  BaseContainer settings;
  BaseObject* baked = run_modeling_command(MCOMMAND_CURRENTSTATETOOBJECT, doc, object, &settings);
  if (!baked) return nullptr;
  BaseObject* triangulated = run_modeling_command(MCOMMAND_TRIANGULATE, doc, baked, &settings);
  // When triangulate answers the baked object itself it must survive; otherwise the bake is an
  // intermediate object owned here and is freed.
  if (triangulated != baked) BaseObject::Free(baked);
  return triangulated;
}
