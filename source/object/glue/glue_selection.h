// Selection helpers of the glue object, shared with whoever needs the points
// a selection tag uses: the used points of a point, edge or polygon selection,
// what a link field points at, and glue objects among an object's ancestors.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_polygon.h"
#include "hostsdk/hs_select.h"
#include "my_standards/core/susi0_autoarray.h"

// Kinds of a resolved point selection (Hcheck_selobj_structA::kind).
enum : LONG {
  selection_kind_unset = -1,
  selection_kind_points = 1,         // a point selection on a polygon object
  selection_kind_spline_points = 2,  // a point selection on a spline
};

// Modes of check_selection_object.
enum : LONG {
  selection_check_centre = 0,  // the centre and number of the used points
  selection_check_list = 1,    // the kind, and the used indices when asked for
};

// What check_selection_object finds out about a selection tag.
struct Hcheck_selobj_structA {
  LONG magic = 99;
  LONG used_count = 0;               // mode 0
  LVector centre;                    // mode 0: mean of the used points, local coordinates
  BaseObject* host = nullptr;        // the tag's object on success
  LONG kind = selection_kind_unset;  // mode 1, point selections only
  LONG ok = 0;                       // 1 on success
  Bool want_list = FALSE;            // mode 1: fill `list`
  T_auto_bDelete_array<LONG> list;   // the used point indices, ascending

  LONG list_count() const { return list.count; }
};

// 0 when the tag (of `type`: a point, edge or polygon selection) sits on an
// object of the right kind, selects something and uses at least one point;
// the record is then filled for `mode`. -1 for every unusable case.
LONG check_selection_object(SelectionTag* tag, LONG type, Hcheck_selobj_structA& s, LONG mode);

// Each fills `flags` with one entry per point of op (how often the selection
// uses the point) and answers the number of points used at least once. 0,
// with flags left alone, when flag is not 0, op has no points (no polygons,
// for edges and polygons), bs selects nothing or memory runs out. Selected
// elements and polygon corners outside op's counts are skipped.
LONG get_points_usedarr_from_pointselection(PointObject* op, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags,
                                            LONG flag);
LONG get_points_usedarr_from_edgeselection(PolygonObject* op, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags,
                                           LONG flag);
LONG get_points_usedarr_from_polyselection(PolygonObject* op, BaseSelect* bs, T_auto_bDelete_array<LONG>& flags,
                                           LONG flag);

// TRUE for the three selection tag types.
Bool is_selection_tag_type(LONG type);

// What a link points at: the glue object's ID for a glue object (mode 0
// only), the tag type for a point, edge or polygon selection tag, -1 for
// anything else, no target, or a mode other than 0 and 1.
LONG check_glue_linkfeld_linkedlink(BaseList2D* target, LONG mode);

// The nearest ancestor of op that is a glue object (in mode 1 only one that
// is switched on); *has_parent tells whether that ancestor has a parent
// itself. Null, with *has_parent 0, when there is none.
BaseObject* get_up_glue(BaseObject* op, LONG* has_parent, LONG mode);
