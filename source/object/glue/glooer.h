// Glue object: keeps itself placed on a selection of a linked object.
#pragma once

#include "hostsdk/hs_nodedata.h"

class Object_Glue_A_EXPeriment : public ObjectData {
 public:
  static constexpr LONG plugin_id = 1029851;
  static NodeData* Alloc();
};
