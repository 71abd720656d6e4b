#include "object/generators/sweep/supsweep.h"

#include "hostsdk/hs_nodedata.h"

#include "my_standards/core/susi0_alloc.h"

NodeData* SuperSweep_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) SuperSweep_EXPeriment; }
