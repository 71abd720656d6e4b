#include "object/generators/tween/objtween.h"

#include "hostsdk/hs_node.h"
#include "hostsdk/hs_nodedata.h"

#include "my_standards/core/susi0_alloc.h"

NodeData* ObjectTween_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) ObjectTween_EXPeriment; }

NodeData* Ttweenhelper::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Ttweenhelper; }

void Ttweenhelper::Free(GeListNode* node) { (void)node; }
