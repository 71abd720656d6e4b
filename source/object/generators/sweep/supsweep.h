// Sweep generator: copies, instances or a loft of part objects along a path.
#pragma once

#include "object/framework/gravitation.h"

class SuperSweep_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1018445;
  static NodeData* Alloc();
};
