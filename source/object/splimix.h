// Mixing generator (two child splines blended into one) and the list generator.
#pragma once

#include "gravitation.h"

class MixSpline_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1018443;
  static NodeData* Alloc();
};

class FromList_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1028534;
  static NodeData* Alloc();
};
