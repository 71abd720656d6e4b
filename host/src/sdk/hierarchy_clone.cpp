// BaseObject::GetHierarchyClone: a copy of a hierarchy as evaluated.
#include "evaluation.h"
#include "scene_internal.h"

namespace {

// The objects of root's subtree, root first, in tree order.
template <typename Visit>
void ForEachInSubtree(BaseObject* root, Visit visit) {
  for (BaseObject* op = root; op; op = NextInTree(op, root, true)) visit(*op);
}

// A copy of op as evaluated; null with ok untouched when op shows nothing (a
// generator without cache), null with ok FALSE when a copy failed.
BaseObject* CopyAsEvaluated(const BaseObject& op, AliasTrans& trans, LONG nesting, bool& ok) {
  if (host_eval::IsGenerator(op)) {
    const BaseObject* cache = op.GetCache();
    if (!cache || nesting >= kMaxCacheNesting) return nullptr;
    BaseObject* copy = CopyAsEvaluated(*cache, trans, nesting + 1, ok);
    if (copy) copy->SetMl(op.GetMl() * copy->GetMl());
    return copy;
  }
  BaseObject* copy = op.GetClone(COPYFLAGS_NO_HIERARCHY, &trans);
  if (!copy) {
    ok = false;
    return nullptr;
  }
  for (const BaseObject* child = op.GetDown(); child && ok; child = child->GetNext()) {
    if (BaseObject* part = CopyAsEvaluated(*child, trans, nesting, ok)) part->InsertUnderLast(copy);
  }
  if (!ok) BaseObject::Free(copy);
  return copy;
}

}  // namespace

BaseObject* BaseObject::GetHierarchyClone(HierarchyHelp* hh, BaseObject* op, LONG flags, Bool* dirty,
                                          AliasTrans* trans) {
  (void)flags;
  if (!op) return nullptr;
  const LONG nesting = hh ? hh->nesting : 0;
  BaseDocument* doc = op->GetDocument();
  ForEachInSubtree(op, [doc, nesting](BaseObject& o) {
    if (!host_eval::IsConsumed(o) && host_eval::IsGenerator(o)) host_eval::EvaluateGenerator(o, doc, nesting);
  });
  AliasTrans* own = trans ? nullptr : AliasTrans::Alloc();
  AliasTrans* use = trans ? trans : own;
  bool ok = use != nullptr;
  BaseObject* copy = ok ? CopyAsEvaluated(*op, *use, nesting, ok) : nullptr;
  if (copy && own) own->Translate(TRUE);
  AliasTrans::Free(own);
  ForEachInSubtree(op, [](BaseObject& o) { host_eval::MarkConsumed(o); });
  if (dirty) *dirty = TRUE;
  return copy;
}
