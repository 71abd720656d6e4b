// Glue object: keeps itself placed on a selection of a linked object.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "object/module/plugin_ids.h"

class Object_Glue_A_EXPeriment : public ObjectData {
 public:
  static constexpr LONG plugin_id = plugin_ids::glue_object;
  static NodeData* Alloc();
};
