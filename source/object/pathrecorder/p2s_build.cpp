// Splines from the recorded columns: one per element under a null parent, or
// one spline with a segment per element.
#include <algorithm>
#include <new>

#include "hostsdk/hs_draw.h"
#include "hostsdk/hs_message.h"
#include "object/framework/gravitation.h"
#include "object/pathrecorder/p2s_gromo_parms.h"
#include "object/pathrecorder/p2s_pattern.h"
#include "object/pathrecorder/p2s_run.h"

namespace {

// Kinds of reference that builder_reference can report: none, a plain spline, or an object fed as
// a path table.
constexpr LONG ref_none = 0;
constexpr LONG ref_spline = 1;
constexpr LONG ref_path_table = 2;

// With valid_only FALSE every row counts; a row or column outside the table leaves flag at 0, so
// it is skipped whenever valid_only is set.
bool row_used(Tobjpos_tab* tab, LONG row, LONG column, Bool valid_only) {
  int flag = 0;
  LVector v;
  tab->get_bool_and_vector(row, column, flag, v);
  return !valid_only || flag != 0;
}

// Outside the table, the default vector is returned.
LVector row_position(Tobjpos_tab* tab, LONG row, LONG column) {
  int flag = 0;
  LVector v;
  tab->get_bool_and_vector(row, column, flag, v);
  return v;
}

// An object of ref's type fed with the column as a path table; null when it
// does not accept one.
BaseObject* path_table_object(LONG rows, BaseObject* ref, Tobjpos_tab* tab, LONG column, Bool valid_only) {
  // A fresh object of the reference's type is made, not a copy of the reference.
  BaseObject* op = BaseObject::Alloc(ref->GetType());
  if (!op) return nullptr;
  // The object is fed only if it answers p2s_cmd_accept_table with that same value; otherwise it
  // is freed.
  if (send_private_objmsg(op, p2s_cmd_accept_table) != p2s_cmd_accept_table) {
    BaseObject::Free(op);
    return nullptr;
  }
  // The reserve message gets the full row count, even though skipped rows are never sent.
  send_private_objmsg(op, p2s_cmd_reserve, &rows);
  LVector last;
  // Each used row sends its time first and then its position. The last position sent is repeated
  // with the done message; with no used rows, done gets the default vector.
  for (LONG r = 0; r < rows; ++r) {
    if (!row_used(tab, r, column, valid_only)) continue;
    double t = 0.0;
    tab->get_time_Real(r, t);
    Real seconds = t;
    last = row_position(tab, r, column);
    send_private_objmsg(op, p2s_cmd_time, &seconds);
    send_private_objmsg(op, p2s_cmd_position, &last);
  }
  send_private_objmsg(op, p2s_cmd_done, &last);
  return op;
}

// The reference the builder shapes its splines after, and its kind.
BaseObject* builder_reference(BaseObject* pattern_spline, LONG& kind) {
  // kind is reset first, so a null answer always comes with ref_none.
  kind = ref_none;
  if (!pattern_spline) return nullptr;
  if (pattern_spline->IsInstanceOf(HOST_OBJECT_SPLINE)) {
    kind = ref_spline;
    return pattern_spline;
  }
  // Anything other than a spline counts only if it is an instance of type 5154 and answers
  // p2s_cmd_path_table with that same value.
  if (pattern_spline->IsInstanceOf(5154) &&
      send_private_objmsg(pattern_spline, p2s_cmd_path_table) == p2s_cmd_path_table) {
    kind = ref_path_table;
    return pattern_spline;
  }
  return nullptr;
}

// A growth object over s, keyed along the recorded path; s itself when the
// growth object cannot be made.
BaseObject* with_growth(T_P2S_parms& p, Tobjpos_tab* tab, SplineObject* s, LONG i, const Tp2s_row_range& range) {
  BaseObject* g = BaseObject::Alloc(plugin_ids::growth_object);
  auto* growth = g ? dynamic_cast<Gravitation_*>(g->GetNodeData()) : nullptr;
  if (!growth) {
    BaseObject::Free(g);
    return s;
  }
  // The first call passes 0 with steps at -1; the calls after it pass 1 with steps 1, 2, 3, 4 and
  // 99, in that order. The column is the same one the spline was built from, and the sample range
  // is the one make_spline_fromlist2 reported.
  T_P2S_gromo_parms rec;
  rec.step = -1;
  rec.sub_step = -1;
  rec.spline_index = i;
  rec.sample_count = p.sample_count;
  rec.spline = s;
  rec.column = tab->get_spalte(i + p2s_first_element_column);
  rec.sample_times = tab->time_array();
  rec.first_sample = range.first;
  rec.last_sample = range.last;
  growth->call_from_p2s_dia(g, 0, 0, &rec);
  for (LONG step : {1, 2, 3, 4, 99}) {
    rec.step = step;
    growth->call_from_p2s_dia(g, 1, 0, &rec);
  }
  g->Message(MSG_UPDATE);
  EventAdd(EVENT_0);
  // s goes under g, so placing g carries the spline with it.
  s->InsertUnder(g);
  return g;
}

}  // namespace

BaseObject* make_spline_fromlist2(LONG rows, SPLINETYPE type, BaseObject* ref, LONG ref_kind, Tobjpos_tab* tab,
                                  LONG column, Bool valid_only, Tp2s_row_range& rec, LONG mode) {
  // rows is clamped to the table. For example, a sample_count of 500 on a 300-row table builds
  // from 300 rows, and a negative count builds from none.
  rows = std::clamp<LONG>(rows, 0, tab->get_zeilenzahl());
  LONG points = rows;
  // In these two modes, only used rows become points; the other modes size the spline to all rows.
  if (mode == p2s_mode_source_only || mode == p2s_mode_elements_only) {
    points = 0;
    for (LONG r = 0; r < rows; ++r) points += row_used(tab, r, column, valid_only) ? 1 : 0;
    // Only elements-only mode refuses an empty column; source-only mode goes on to build a spline
    // with no points.
    if (mode == p2s_mode_elements_only && points == 0) return nullptr;
  }
  // The closed flag is copied only from a plain spline reference; in every other case the spline
  // is open.
  const Bool closed = ref_kind == ref_spline && ref ? ref->GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED) : FALSE;
  // A path-table reference skips the spline entirely, and rec is not written.
  if (ref_kind == ref_path_table && ref) return path_table_object(rows, ref, tab, column, valid_only);
  SplineObject* s = SplineObject::Alloc(points, type);
  if (!s) return nullptr;
  LVector* out = s->GetPointW();
  LONG first = -1, last = -1, k = 0;
  // first and last record table rows, not point indices: if the used rows run from 3 to 40, first
  // is 3 and last is 40.
  for (LONG r = 0; r < rows && k < points; ++r) {
    if (!row_used(tab, r, column, valid_only)) continue;
    if (first < 0) first = r;
    last = r;
    out[k++] = row_position(tab, r, column);
  }
  // The range is written only when the caller has set magic; p2s_build_one_spline does not set it,
  // so its range is never touched.
  if (rec.magic == p2s_row_range_magic) {
    rec.first = first;
    rec.last = last;
  }
  s->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, closed);
  s->SetDefaultCoeff();
  return s;
}

LONG p2s_build_splines(T_P2S_parms& p, Tobjpos_tab* tab) {
  Tp2s_placement place;
  place.parent = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!place.parent) return 0;
  // A pattern code is computed only when both the pattern root and the pattern spline are linked.
  place.code = p.pattern_root && p.pattern_spline
                   ? handle_pattern_mech(p.pattern_root, p.pattern_spline, p.pattern_unit)
                   : p2s_pattern_none;
  LONG ref_kind = ref_none;
  // The reference is resolved once and shared by every element.
  BaseObject* ref = builder_reference(p.pattern_spline, ref_kind);
  // Element i reads column i + p2s_first_element_column, and its name comes from that same column
  // with "pth_" in front.
  for (LONG i = 0; i < p.element_count; ++i) {
    // Each element asks for its own row range: none is carried over.
    Tp2s_row_range range;
    range.magic = p2s_row_range_magic;
    BaseObject* s = make_spline_fromlist2(p.sample_count, SPLINETYPE_LINEAR, ref, ref_kind, tab,
                                          i + p2s_first_element_column, TRUE, range, p2s_mode_elements_only);
    // An element with no used rows is skipped and never reaches the placement helpers.
    if (!s) continue;
    String name;
    tab->get_objname(i + p2s_first_element_column, name);
    s->SetName(String("pth_") + name);
    s->SetMg(LMatrix());
    s->Message(MSG_UPDATE);
    BaseObject* result = s;
    // Growth only over a real spline with the rows it was built from.
    if (p.add_growth && s->GetType() == HOST_OBJECT_SPLINE && range.first >= 0) {
      result = with_growth(p, tab, static_cast<SplineObject*>(s), i, range);
    }
    // place.first_done is never set in this function, so which helper runs depends on what the
    // placement helpers do to place.
    if (place.first_done) {
      handle_new_spline(place, result, p);
    } else {
      handle_first_spline(place, result, p);
    }
  }
  // The parent goes under the reference when one is linked, and otherwise at the top of the
  // document.
  if (p.reference) {
    place.parent->Message(MSG_UPDATE);
    place.parent->InsertUnder(p.reference);
  } else {
    p.doc->InsertObject(place.parent, nullptr, nullptr);
  }
  p.doc->Message(MSG_UPDATE);
  EventAdd(EVENT_0);
  // Answers 0 in every case; the parent is inserted even when no element produced a spline.
  return 0;
}

void p2s_build_one_spline(T_P2S_parms& p, Tobjpos_tab* tab) {
  SplineObject* all = SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  if (!all) return;
  // One segment per element in every mode, trimmed to those made afterwards.
  const LONG elements = std::max<LONG>(p.element_count, 0);
  if (!all->ResizeObject(elements * p.sample_count, elements)) {
    SplineObject::Free(all);
    return;
  }
  LONG points = 0, segments = 0;
  for (LONG j = 0; j < elements; ++j) {
    Tp2s_row_range range;
    // Each piece is built as a cubic spline with no reference, but only its points are copied; the
    // combined spline stays linear.
    BaseObject* piece = make_spline_fromlist2(p.sample_count, SPLINETYPE_CUBIC, nullptr, ref_none, tab,
                                              j + p2s_first_element_column, TRUE, range, p2s_mode_elements_only);
    if (!piece) continue;
    auto* spline = static_cast<SplineObject*>(piece);
    const LONG k = spline->GetPointCount();
    // Each element with points becomes one open segment; empty elements add none.
    all->GetSegmentW()[segments++] = Segment{k, FALSE};
    std::copy_n(spline->GetPointR(), k, all->GetPointW() + points);
    points += k;
    SplineObject::Free(spline);
  }
  // The spline is trimmed to what was filled. For example, if one of the 4 elements is empty and
  // the others give 290 points, the result has 290 points in 3 segments.
  all->ResizeObject(points, segments);
  p.doc->InsertObject(all, nullptr, nullptr);
  p.doc->Message(MSG_UPDATE);
  EventAdd(EVENT_0);
}
