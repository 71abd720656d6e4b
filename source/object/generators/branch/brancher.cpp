#include "object/generators/branch/brancher.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"

LONG Simpbranch_EXPerimentBranchinfoTag::num = 0;

NodeData* Simpbranch_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Simpbranch_EXPeriment; }

NodeData* Simpbranch_EXPerimentBranchinfoTag::Alloc() {
  auto* tag = new (std::nothrow, __LINE__, __FILE__) Simpbranch_EXPerimentBranchinfoTag;
  if (tag) tag->serial = take_serial(num);
  return tag;
}

SplineObject* Simpbranch_EXPeriment::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
