/*
 * Allocation hooks of the mixing and list generators: each creates its node data without throwing,
 * tagged with its source line and file.
 */
#include "splimix.h"

#include "susi0_alloc.h"

NodeData* MixSpline_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) MixSpline_EXPeriment; }

NodeData* FromList_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) FromList_EXPeriment; }
