// Sweep generator: copies, instances or a loft of part objects along a path.
#pragma once

#include "object/framework/gravitation.h"
#include "object/module/plugin_ids.h"

class SuperSweep_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::sweep_generator;
  static NodeData* Alloc();
};
