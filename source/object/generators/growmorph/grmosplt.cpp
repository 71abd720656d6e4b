#include "object/generators/growmorph/grmosplt.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"

namespace {
NodeData* alloc_with_marker(LONG marker) {
  auto* node = new (std::nothrow, __LINE__, __FILE__) GroMo_EXPerimentSplit;
  if (node) node->variant_marker = marker;
  return node;
}
}  // namespace

NodeData* GroMo_EXPerimentSplit::Alloc_Gro() { return alloc_with_marker(marker_gro); }

NodeData* GroMo_EXPerimentSplit::Alloc_Moo() { return alloc_with_marker(marker_moo); }

SplineObject* GroMo_EXPerimentSplit::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
