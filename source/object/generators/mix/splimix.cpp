/*
 * Allocates the mixing generator and routes the host's GetContour through the virtual
 * do_GetContour. Its result passes through finite_spline_or_empty before it reaches the host.
 */
#include "object/generators/mix/splimix.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_emptyresult.h"

NodeData* MixSpline_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) MixSpline_EXPeriment; }

SplineObject* MixSpline_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  // Going through the virtual lets a subclass replace the build while the filtering still applies.
  return finite_spline_or_empty(do_GetContour(op, doc, lod, bt));
}

SplineObject* MixSpline_EXPeriment::do_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  return MixSplineA_GetContour(op, doc, lod, bt);
}
