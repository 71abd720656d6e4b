/*
 * Gives SuperSweep_EXPeriment an Alloc through a nothrow operator new overload tagged with line
 * and file.
 */
#include "supsweep.h"

#include "susi0_alloc.h"

NodeData* SuperSweep_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) SuperSweep_EXPeriment; }
