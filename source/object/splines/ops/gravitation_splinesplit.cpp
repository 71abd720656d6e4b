#include "object/splines/ops/gravitation_splinesplit.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

Tmyobjlist* last_node_of(Tmyobjlist& list) {
  Tmyobjlist* n = &list;
  while (n->next) n = n->next;
  return n;
}

// The spline of a node that stands for one, else null.
SplineObject* node_spline(Tmyobjlist* node) {
  return node->objtype == HOST_OBJECT_SPLINE ? node->handle.get_spline() : nullptr;
}

bool target_frame(TSplineObjectHandler& source, LONG matrixMode, const void* matrix, LMatrix& frame) {
  switch (matrixMode) {
    case SPLIT_FRAME_OWN:
    case SPLIT_FRAME_OWN_TOO:
      frame = source.GetMg();
      return true;
    case SPLIT_FRAME_GIVEN:
      if (!matrix) return false;
      frame = *static_cast<const LMatrix*>(matrix);
      return true;
    default:
      frame = LMatrix();
      return true;
  }
}

// Source coordinates to those of the target frame. In the source's own frame
// the points keep their coordinates: going through the inverse would, for a
// singular matrix (an object scaled to 0 on one axis), take the identity and
// leave the points moved by the matrix, which the piece's matrix then applies
// a second time.
LMatrix points_into_frame(const LMatrix& mg, const LMatrix& frame) { return frame == mg ? LMatrix() : !frame * mg; }

struct PieceJob {
  SplineObject* source;
  const Tspline_run* run;
  LMatrix points_into_frame;  // source coordinates to the frame's
  LMatrix frame;
  LONG number;                // running number of the piece
  LONG owner_flag;
};

void fill_piece(SplineObject* piece, const PieceJob& job) {
  piece->SetMg(job.frame);
  SplineObject_setclosed(piece, job.run->closed);
  const LVector* in = job.source->GetPointR() + job.run->first;
  LVector* out = piece->GetPointW();
  for (LONG j = 0; j < job.run->count; ++j) out[j] = job.points_into_frame * in[j];
  Tangent* out_t = spline_tangents_w(piece);
  if (!out_t) return;
  const Tangent* in_t = spline_tangents_r(job.source);
  for (LONG j = 0; j < job.run->count; ++j) {
    // The tangents turn with the points; without any they start at zero.
    out_t[j] = in_t ? Tangent{job.points_into_frame.TransformVector(in_t[job.run->first + j].vl),
                              job.points_into_frame.TransformVector(in_t[job.run->first + j].vr)}
                    : Tangent{};
  }
}

// Makes one piece and appends its node after `tail`; null when the host
// cannot make it or the node cannot be appended (the piece is then freed).
Tmyobjlist* make_piece(const PieceJob& job, Tmyobjlist* tail) {
  SplineObject* piece = SplineObject::Alloc(job.run->count, job.source->GetInterpolationType());
  if (!piece) return nullptr;
  piece->Message(MSG_UPDATE);
  TSplineObjectHandler local;
  local.creation_tag = SPLIT_HANDLE_TAG;
  local.set_spline(piece, 0, 0);
  if (!local.IsBound()) {
    SplineObject::Free(piece);
    return nullptr;
  }
  local.closed_word = job.run->closed;
  if (job.owner_flag == SPLIT_PIECES_TO_POOL) local.set_owner(owner_level_pool, 0, 0);
  Tmyobjlist* node = tail->neu_append(job.number, owner_level_pool, local, HOST_OBJECT_SPLINE, 0);
  if (!node) {
    // Nobody else knows the piece: its one handle takes it along.
    local.set_owner(owner_level_pool, 0, 1);
    return nullptr;
  }
  fill_piece(piece, job);
  return node;
}

// Removes the pieces appended after `before` and frees their splines: a split
// that could not make every piece leaves the list as it found it, since part
// of a spline's segments would pass for all of them.
void drop_pieces_after(Tmyobjlist* before) {
  Tmyobjlist* first = before->next;
  if (!first) return;
  // Their one handles take the pieces along.
  first->set_all_owner(owner_level_pool, 0, 1);
  delete first;
}

bool run_chosen(LONG selectMode, LONG wanted, LONG index) {
  if (selectMode == SPLIT_SELECT_FIRST) return index == 0;
  if (selectMode == SPLIT_SELECT_INDEX) return index == wanted;
  return true;
}

// With the split-first key: does some input have several segments?
bool some_input_has_segments(Tmyobjlist& list) {
  LONG nodes = 0, segments = 0;
  for (Tmyobjlist* n = &list; n; n = n->next) {
    if (SplineObject* spline = node_spline(n)) {
      ++nodes;
      segments += spline->GetSegmentCount() == 0 ? 1 : spline->GetSegmentCount();
    }
  }
  return segments != nodes;
}

void split_every_input(Tmyobjlist& list, Tmyobjlist& pieces) {
  Tmyobjlist* tail = &pieces;
  for (Tmyobjlist* n = &list; n; n = n->next) {
    if (!node_spline(n)) continue;
    neu_splinelist_from_segments(n->handle, *tail, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr,
                                 SPLIT_PIECES_TO_POOL);
    tail = last_node_of(*tail);
  }
}

void copy_into_joined(SplineObject* joined, Tmyobjlist& working) {
  LVector* points = joined->GetPointW();
  Tangent* tangents = spline_tangents_w(joined);
  Segment* records = joined->GetSegmentW();
  LONG q = 0, i = 0;
  for (Tmyobjlist* n = &working; n; n = n->next) {
    SplineObject* spline = node_spline(n);
    if (!spline) continue;
    const LONG count = spline->GetPointCount();
    if (records) records[i] = Segment{count, spline->IsClosed()};
    const LVector* in = spline->GetPointR();
    const Tangent* in_t = spline_tangents_r(spline);
    for (LONG j = 0; j < count; ++j) {
      points[q + j] = in[j];
      if (tangents && in_t) tangents[q + j] = in_t[j];
    }
    q += count;
    ++i;
  }
}

// A number the identity mapping of a copy keeps bit for bit: a sum with a
// zero turns a negative zero positive, a product of zero and infinity is no
// number.
bool keeps_bits(Real x) { return std::isfinite(x) && !(x == 0.0 && std::signbit(x)); }
bool keeps_bits(const LVector& v) { return keeps_bits(v.x) && keeps_bits(v.y) && keeps_bits(v.z); }
bool keeps_bits(const LMatrix& m) {
  return keeps_bits(m.off) && keeps_bits(m.v1) && keeps_bits(m.v2) && keeps_bits(m.v3);
}

bool points_keep_bits(const LVector* points, LONG count) {
  for (LONG i = 0; i < count; ++i) {
    if (!keeps_bits(points[i])) return false;
  }
  return true;
}

bool tangents_keep_bits(const Tangent* tangents, LONG count) {
  for (LONG i = 0; i < count; ++i) {
    if (!keeps_bits(tangents[i].vl) || !keeps_bits(tangents[i].vr)) return false;
  }
  return true;
}

// Appends a handle to each of the first `count` pieces to `list`: all of them,
// answering how many, or none, answering SPLIT_NO_MEMORY.
LONG append_handles(TmplTsimpleListHdler<TSplineObjectHandler>& list, Tmyobjlist& pieces, LONG count) {
  TmplTsimpleListHdler<TSplineObjectHandler> taken;
  LONG appended = 0;
  for (Tmyobjlist* n = pieces.next; n && appended < count; n = n->next, ++appended) {
    if (!taken.append(n->handle)) return SPLIT_NO_MEMORY;
  }
  list.splice_after(list.last, taken);
  return appended;
}

}  // namespace

LONG neu_splinelist_from_segments(TSplineObjectHandler& source, Tmyobjlist& list, LONG matrixMode, LONG selectMode,
                                  void* matrix, void* segmentIndex, LONG ownerFlag) {
  SplineObject* spline = source.get_spline();
  const Tspline_runs runs(spline);
  LMatrix frame;
  if (!runs.valid() || !target_frame(source, matrixMode, matrix, frame)) return 0;
  if (selectMode == SPLIT_SELECT_INDEX && !segmentIndex) return 0;
  const LONG wanted = selectMode == SPLIT_SELECT_INDEX ? *static_cast<const LONG*>(segmentIndex) : 0;
  const LMatrix into_frame = points_into_frame(source.GetMg(), frame);
  Tmyobjlist* const before = last_node_of(list);
  Tmyobjlist* tail = before;
  LONG made = 0;
  for (const Tspline_run& run : runs) {
    if (!run_chosen(selectMode, wanted, run.index)) continue;
    const PieceJob job{spline, &run, into_frame, frame, made, ownerFlag};
    Tmyobjlist* node = make_piece(job, tail);
    if (!node) {
      drop_pieces_after(before);
      return SPLIT_NO_MEMORY;
    }
    tail = node;
    ++made;
  }
  return made;
}

Tsegment_piece::Tsegment_piece() : runs_(nullptr), at_(runs_.begin()) { piece_.creation_tag = SPLIT_HANDLE_TAG; }

Tsegment_piece::Tsegment_piece(TSplineObjectHandler& source) : Tsegment_piece() { read(source); }

void Tsegment_piece::read(TSplineObjectHandler& source) {
  piece_.delete_spline();
  loaded_ = -1;
  source_ = source.get_spline();
  frame_ = source.GetMg();
  into_frame_ = points_into_frame(frame_, frame_);
  runs_ = Tspline_runs(source_);
  at_ = runs_.begin();
}

bool Tsegment_piece::hold_points(LONG count) {
  SplineObject* piece = piece_.get_spline();
  if (piece) return piece->GetPointCount() == count || piece->ResizeObject(count, 0);
  piece = SplineObject::Alloc(count, source_->GetInterpolationType());
  if (!piece) return false;
  piece_.set_spline(piece, 0, 0);
  if (!piece_.IsBound()) {
    SplineObject::Free(piece);
    return false;
  }
  piece_.set_owner(owner_level_pool, 0, 0);
  return true;
}

TSplineObjectHandler* Tsegment_piece::load(LONG index) {
  if (index < 0 || index >= runs_.count()) return nullptr;
  if (index == loaded_) return &piece_;
  loaded_ = -1;
  if (index < at_->index) at_ = runs_.begin();
  while (at_->index < index) ++at_;
  if (!hold_points(at_->count)) return nullptr;
  SplineObject* piece = piece_.get_spline();
  piece->Message(MSG_UPDATE);
  piece_.closed_word = at_->closed;
  fill_piece(piece, PieceJob{source_, &*at_, into_frame_, frame_, index, 0});
  piece_.MeasureAgain();
  loaded_ = index;
  return &piece_;
}

bool source_reads_as_its_piece(TSplineObjectHandler& source) {
  const SplineObject* spline = source.get_spline();
  const Tspline_runs runs(spline);
  if (runs.count() != 1) return false;
  const Tspline_run run = *runs.begin();
  const LONG count = spline->GetPointCount();
  const Tangent* tangents = spline_tangents_r(spline);
  if (run.count != count || (run.closed != FALSE) != (spline->IsClosed() != FALSE) || !tangents) return false;
  if (!keeps_bits(source.GetMg()) || !points_keep_bits(spline->GetPointR(), count)) return false;
  return spline->GetInterpolationType() != SPLINETYPE_BEZIER || tangents_keep_bits(tangents, count);
}

LONG neu_segmentedspline_from_splinelist(TSplineObjectHandler& result, Tmyobjlist& list, LONG key) {
  Tmyobjlist pieces;
  Tmyobjlist* working = &list;
  if (key == join_key_split_first && some_input_has_segments(list)) {
    split_every_input(list, pieces);
    working = &pieces;
  }
  LONG segments = 0;
  LLONG points = 0;
  SplineObject* first = nullptr;
  for (Tmyobjlist* n = working; n; n = n->next) {
    SplineObject* spline = node_spline(n);
    if (!spline) continue;
    if (!first) first = spline;
    ++segments;
    points += spline->GetPointCount();
  }
  if (!first) return 0;
  TSplineObjectHandler bound;
  if (!bind_joined_spline(bound, first->GetInterpolationType(), first->IsClosed(), first->GetMg(), points, segments)) {
    return 0;
  }
  copy_into_joined(bound.get_spline(), *working);
  result = bound;
  return 1;
}

LONG bind_joined_spline(TSplineObjectHandler& result, SPLINETYPE type, Bool closed, const LMatrix& mg, LLONG points,
                        LONG segments) {
  if (points < 0 || segments < 1) return 0;
  if (points > INT_MAX) {
    GeBuildPassedLimit(String("its point count would pass 2147483647"));
    return 0;
  }
  SplineObject* joined = SplineObject::Alloc(0, type);
  if (!joined) return 0;
  joined->SetMg(mg);
  SplineObject_setclosed(joined, closed);
  TSplineObjectHandler bound;
  if (joined->ResizeObject(static_cast<LONG>(points), segments == 1 ? 0 : segments)) bound.set_spline(joined, 0, 0);
  if (!bound.IsBound()) {
    SplineObject::Free(joined);
    return 0;
  }
  result = bound;
  return 1;
}

LONG bind_leading_points(TSplineObjectHandler& source, LONG count, TSplineObjectHandler& result) {
  SplineObject* spline = source.get_spline();
  const Tspline_runs runs(spline);
  if (!runs.valid() || count < 1 || count >= runs.point_count()) return 0;
  // Every run starts where the one before it ends, the first at point 0.
  LONG kept_runs = 0;
  for (const Tspline_run& run : runs) {
    if (run.first >= count) break;
    ++kept_runs;
  }
  SplineObject* cut = SplineObject::Alloc(0, spline->GetInterpolationType());
  if (!cut) return SPLIT_NO_MEMORY;
  TSplineObjectHandler bound;
  // A source without records keeps none: its one run follows its own closed flag.
  if (cut->ResizeObject(count, spline->GetSegmentCount() > 0 ? kept_runs : 0)) bound.set_spline(cut, 0, 0);
  if (!bound.IsBound()) {
    SplineObject::Free(cut);
    return SPLIT_NO_MEMORY;
  }
  bound.set_owner(owner_level_pool, 0, 0);
  cut->SetMg(source.GetMg());
  SplineObject_setclosed(cut, spline->IsClosed());
  if (Segment* records = cut->GetSegmentW()) {
    for (const Tspline_run& run : runs) {
      if (run.index >= kept_runs) break;
      records[run.index] = Segment{std::min(run.count, count - run.first), run.closed};
    }
  }
  std::copy_n(spline->GetPointR(), count, cut->GetPointW());
  Tangent* out_t = spline_tangents_w(cut);
  const Tangent* in_t = spline_tangents_r(spline);
  if (out_t && in_t) std::copy_n(in_t, count, out_t);
  cut->Message(MSG_UPDATE);
  result = bound;
  return 1;
}

LONG bind_uniform_joined_spline(TSplineObjectHandler& result, SPLINETYPE type, Bool closed, const LMatrix& mg,
                                LONG segments, LONG points_per_segment) {
  if (!bind_joined_spline(result, type, closed, mg, static_cast<LLONG>(segments) * points_per_segment, segments)) {
    return 0;
  }
  // A single segment has no record.
  if (Segment* records = result.get_spline()->GetSegmentW()) {
    for (LONG k = 0; k < segments; ++k) records[k] = Segment{points_per_segment, closed};
  }
  return 1;
}

LONG decompose_segmented(TmplTsimpleListHdler<TSplineObjectHandler>& list, SplineObject* source, LONG key, LONG,
                         LONG) {
  if (key != caller_key_branch_decompose || !source) return 0;
  // A spline fails its clone only for want of memory.
  TSplineObjectHandler clone;
  if (!neu_do_check_and_get_realspline_plus_matrix(source, clone, nullptr, FETCH_MODE_DOCUMENT, ehelp_cg_clone)) {
    return SPLIT_NO_MEMORY;
  }
  Tmyobjlist pieces;
  const LONG made = neu_splinelist_from_segments(clone, pieces, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr,
                                                 nullptr, 0);
  pieces.set_all_owner(owner_level_pool, 0, 0);
  if (made < 0) return made;
  return append_handles(list, pieces, made);
}

LONG resample_segmented_spline(LONG skip, TSplineObjectHandler& source, LONG pointsPerSegment, SPLINETYPE type,
                               SplineObject*& result, void*) {
  SplineObject* spline = source.get_spline();
  if (skip != 0 || !spline || pointsPerSegment < 1) return 0;
  const LONG segments = spline->GetSegmentCount();
  const LLONG total = static_cast<LLONG>(segments) * pointsPerSegment;
  if (segments == 0) return 0;
  if (total > INT_MAX) {
    GeBuildPassedLimit(String("its point count would pass 2147483647"));
    return 0;
  }
  // Every segment needs its piece, or the result would have holes. One piece
  // refilled segment after segment reads each as the split's own would.
  Tsegment_piece piece(source);
  if (piece.count() < segments) return 0;
  SplineObject* resampled = SplineObject::Alloc(static_cast<LONG>(total), type);
  if (!resampled) return 0;
  if (!resampled->ResizeObject(static_cast<LONG>(total), segments)) {
    SplineObject::Free(resampled);
    return 0;
  }
  Segment* records = resampled->GetSegmentW();
  LVector* out = resampled->GetPointW();
  for (LONG i = 0; i < segments; ++i) {
    TSplineObjectHandler* loaded = piece.load(i);
    if (!loaded) {
      SplineObject::Free(resampled);
      return 0;
    }
    records[i].cnt = pointsPerSegment;
    for (LONG j = 0; j < pointsPerSegment; ++j) {
      const Real t = j == 0 ? 0.0 : static_cast<Real>(j) / static_cast<Real>(pointsPerSegment - 1);
      out[i * pointsPerSegment + j] = loaded->InfoEvalSplinePointUTN(t, 2);
    }
  }
  result = resampled;
  return 1;
}
