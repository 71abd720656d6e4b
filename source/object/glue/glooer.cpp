#include "object/glue/glooer.h"

#include "my_standards/core/susi0_alloc.h"

NodeData* Object_Glue_A_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Object_Glue_A_EXPeriment; }
