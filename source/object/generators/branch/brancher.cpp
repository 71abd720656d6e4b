#include "object/generators/branch/brancher.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"

NodeData* Simpbranch_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Simpbranch_EXPeriment; }

SplineObject* Simpbranch_EXPeriment::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
