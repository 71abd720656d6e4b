// The glue object's geometry: resolving its link into the used points of a
// selection, taking the selection's host in its current state, and the frame
// the object measures its place in at each used point.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_spline.h"
#include "object/glue/glue_state.h"

// Kinds of geometry records, and the mark of a link resolved from a selection tag.
enum : LONG {
  glue_info_query = 0x99999,    // link test and execution
  glue_info_capture = 0x77777,  // switching gluing on
  glue_info_result = 0x97979,   // rebuilding the glued place
  glue_selection_resolved = 0x110011,
};

// One record for a query, a capture or a result, told apart by `kind`. It
// owns its index list, its state's arrays and its geometry.
struct Hcheck_get_geometry_info {
  explicit Hcheck_get_geometry_info(LONG record_kind) : kind(record_kind) {}
  ~Hcheck_get_geometry_info() { BaseObject::Free(geometry); }
  Hcheck_get_geometry_info(const Hcheck_get_geometry_info&) = delete;
  Hcheck_get_geometry_info& operator=(const Hcheck_get_geometry_info&) = delete;

  LONG kind;
  LONG ok = -1;       // 1 once the link resolved to a usable selection
  LONG found = 0;     // 1 when a capture's link resolved
  LONG captured = 0;  // -1 while a capture computes, 1 once its coefficients (or a result) are computed
  T_auto_bDelete_array<LONG> used_points;  // ascending
  LONG selection_kind = 0;
  BaseObject* source_object = nullptr;  // the selection tag's object
  BaseObject* geometry = nullptr;       // the source's current state (a PointObject), owned
  LMatrix source_matrix;                // the source's global matrix
  LVector glued_position;               // B
  LVector centre;                       // A
  Bool is_spline = FALSE;
  Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand state;

  const PointObject* points() const { return static_cast<const PointObject*>(geometry); }
};

// The link test: TRUE for another glue object (info untouched) and for a
// usable point, edge or polygon selection tag; a query record then receives
// the tag's object, used points and kind. FALSE for anything else, no target
// or a flag other than 0.
Bool Object_Glue_A_EXPeriment_check_inputgeometry(GeListNode* node, BaseList2D* target, Hcheck_get_geometry_info* info,
                                                  LONG flag);

// Takes the current state of the record's source object into `geometry`
// (as a spline when is_spline, else as a polygon object, baked in doc) and
// its global matrix into source_matrix. FALSE when nothing could be made.
Bool glue_take_current_geometry(Hcheck_get_geometry_info& info, BaseDocument* doc);

// TRUE when every used point indexes a point of the geometry.
Bool glue_used_points_in_geometry(const Hcheck_get_geometry_info& info);

// Used point k in world space; the caller checks the indices first.
LVector glue_world_point(const Hcheck_get_geometry_info& info, LONG k);

// The frame at used point k, from it and its two cyclic successors: the edge
// direction, the side direction and the normal, each a unit vector or zero.
struct Tglue_frame {
  LVector edge, side, normal;
};
Tglue_frame glue_frame_at(const Hcheck_get_geometry_info& info, LONG k);
