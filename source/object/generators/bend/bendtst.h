// Bend generator and the bender tags that mark where it bends.
#pragma once

#include "object/framework/gravitation.h"

// The bend generator's handle colours.
struct ObjectBend_EXPeriment_Hdraw_handle_color_coll {
  LVector colors[8];
};

class ObjectBend_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1029025;
  static NodeData* AllocGenSpli();

  // Shared by all bend objects; all zero when the module is loaded.
  static ObjectBend_EXPeriment_Hdraw_handle_color_coll col_coll;
};

class ObjectBend_EXPerimentBenderTag : public TagData {
 public:
  static constexpr LONG plugin_id = 1029026;
  // A new tag carrying the next serial number; null (no serial taken) when
  // memory runs out.
  static NodeData* Alloc();

  // The serial the next tag gets: 0 when the module is loaded, never reset.
  static LONG num;
  LONG serial = 0;
};
