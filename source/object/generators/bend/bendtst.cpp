#include "object/generators/bend/bendtst.h"

#include "hostsdk/hs_nodedata.h"

#include "my_standards/core/susi0_alloc.h"

ObjectBend_EXPeriment_Hdraw_handle_color_coll ObjectBend_EXPeriment::col_coll;

NodeData* ObjectBend_EXPeriment::AllocGenSpli() { return new (std::nothrow, __LINE__, __FILE__) ObjectBend_EXPeriment; }
