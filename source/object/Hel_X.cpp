/*
 * Creates the object through the allocation form that records this line and file, and answers no
 * contour.
 */
#include "Hel_X.h"

#include "susi0_alloc.h"

NodeData* Hel_X_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Hel_X_EXPeriment; }

SplineObject* Hel_X_EXPeriment::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
