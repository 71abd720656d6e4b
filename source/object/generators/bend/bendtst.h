// Bend generator and the bender tags that mark where it bends.
#pragma once

#include "object/framework/gravitation.h"
#include "object/framework/gravitation_serialtag.h"

// The bend generator's handle colours.
struct ObjectBend_EXPeriment_Hdraw_handle_color_coll {
  LVector colors[8];
};

class ObjectBend_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::bend_generator;
  static NodeData* AllocGenSpli();

  // Shared by all bend objects; all zero when the module is loaded.
  static ObjectBend_EXPeriment_Hdraw_handle_color_coll col_coll;
};

class ObjectBend_EXPerimentBenderTag : public TserialTag<ObjectBend_EXPerimentBenderTag> {
 public:
  static constexpr LONG plugin_id = plugin_ids::bender_tag;
};
