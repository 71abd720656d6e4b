// Tween generator, and the hidden helper object of the tweens.
#pragma once

#include "object/framework/gravitation.h"

class ObjectTween_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1018162;
  static NodeData* Alloc();
};

// Hidden object; no data beyond its class.
class Ttweenhelper : public ObjectData {
 public:
  static constexpr LONG plugin_id = 1024320;
  static NodeData* Alloc();
  // Holds nothing, so there is nothing to release.
  void Free(GeListNode* node) override;
};
