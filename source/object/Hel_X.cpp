#include "Hel_X.h"

#include "susi0_alloc.h"

NodeData* Hel_X_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Hel_X_EXPeriment; }

SplineObject* Hel_X_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  (void)op;
  (void)doc;
  (void)lod;
  (void)bt;
  return nullptr;
}
