// Tween generator, and the hidden helper object of the tweens.
#pragma once

#include "object/framework/gravitation.h"
#include "object/module/plugin_ids.h"

class ObjectTween_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::tween_generator;
  static NodeData* Alloc();

  // A blend value handed over by a sweep that placed a copy of the tween:
  // while on, the value replaces the tween's own unless discard is set.
  LONG pending_blend_on = 0;
  double pending_blend_value = 1.0;
  LONG pending_blend_discard = 0;
};

// Hidden object; no data beyond its class.
class Ttweenhelper : public ObjectData {
 public:
  static constexpr LONG plugin_id = plugin_ids::tween_helper;
  static NodeData* Alloc();
  // Holds nothing, so there is nothing to release.
  void Free(GeListNode* node) override;
};
