#include "object/generators/helix/Hel_X.h"

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "my_standards/core/susi0_alloc.h"

NodeData* Hel_X_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Hel_X_EXPeriment; }

SplineObject* Hel_X_EXPeriment::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
