#include "object/generators/chain/Smplconc.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"

NodeData* Simpadd_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Simpadd_EXPeriment; }

SplineObject* Simpadd_EXPeriment::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
