/*
 * Creates the glue object's node data through the nothrow allocation overload that also takes the
 * source line and file.
 */
#include "glooer.h"

#include "susi0_alloc.h"

NodeData* Object_Glue_A_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Object_Glue_A_EXPeriment; }
