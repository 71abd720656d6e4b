/*
 * Maps a branch position, given as a fraction, onto the trunk segment that carries it and the
 * fraction within that segment. TsegmentClassifierAparent orders the requested range, owns one
 * TsegmentClassifierA and collects one length per segment through put_len. Once every length is
 * in, getsegdes runs init and then the classification of the chosen description mode, which writes
 * one Hsegdes_record per segment. Queries through fill_Tres_from_percent read only those records,
 * so they see the last classification or the unset defaults. Setting the range or a length marks
 * the classifier dirty, and the next getsegdes classifies again.
 */
#include "object/generators/branch/branch_classifier.h"

#include <cmath>
#include <new>

#include "my_standards/core/susi0_alloc.h"

namespace {

// A range whose ends lie this close together is one point.
constexpr Real collapsed_tolerance = 5e-10;
// Start and end given this close together are widened to a small range.
constexpr Real requested_point_tolerance = 5e-7;
constexpr Real collapsed_widening = 0.01;
// How close (in length units) a range end must come to a segment end to count as on it.
constexpr Real boundary_tolerance = 5e-6;
// Queries look a little short of the fraction asked, so that 1.0 lands inside the last segment.
constexpr Real query_shrink = 0.999;
// What fill_from_percent answers for a flag, mode 2 for an unknown type, and mode 1 for an unknown type.
constexpr LONG answer_flagged = 9999;
constexpr LONG answer_unknown_type = 88888;

// The closed test serves mode 1's whole window, so a = hi still counts. The half-open test serves
// mode 2, so a fraction on a shared window end goes only to the later segment.
bool in_closed(Real a, const Real (&w)[2]) { return a >= w[0] && a <= w[1]; }
bool in_half_open(Real a, const Real (&w)[2]) { return a >= w[0] && a < w[1]; }

// These are the classes whose windows a mode-2 query searches; NONE, BEFORE and AFTER carry the
// placeholder windows.
bool describable_class(LONG c) {
  return c == SEGCLASS_RANGE_STARTS || c == SEGCLASS_INSIDE || c == SEGCLASS_RANGE_ENDS ||
         c == SEGCLASS_STARTS_AND_ENDS;
}

// The status offset of a found class: 0, 100, 200, 300 for classes 4, 5, 6, 8.
LONG class_status_step(LONG c) {
  // This is called only for describable classes, so the default stands for class 8 alone.
  switch (c) {
    case SEGCLASS_RANGE_STARTS: return 0;
    case SEGCLASS_INSIDE: return 100;
    case SEGCLASS_RANGE_ENDS: return 200;
    default: return 300;
  }
}

void set_windows(Hsegdes_record& d, Real whole0, Real whole1, Real range0, Real range1) {
  d.whole_window[0] = whole0;
  d.whole_window[1] = whole1;
  d.range_window[0] = range0;
  d.range_window[1] = range1;
}

Real limit_unit(Real v) {
  if (v > 1.0) v = 1.0;
  if (v < 0.0) v = 0.0;
  return v;
}

}  // namespace

// --- TsegmentClassifierA ---

Bool TsegmentClassifierA::createarrs() {
  // With no segments this succeeds without arrays, so arrays_ready stays false and every query
  // through the parent answers -1.
  if (count < 1) return TRUE;
  // The && chain stops at the first refused allocation; release_arrays then frees the arrays
  // already made, so no partial set survives.
  const bool ok = given_lengths.alloc(count) && lengths.alloc(count) && start_offsets.alloc(count) &&
                  end_offsets.alloc(count) && start_fractions.alloc(count) && end_fractions.alloc(count) &&
                  filled.alloc(count) && nonzero.alloc(count) && descriptions.alloc(count);
  if (!ok) release_arrays();
  return ok ? TRUE : FALSE;
}

// descriptions is allocated last in createarrs, so its count stands for all nine arrays.
bool TsegmentClassifierA::arrays_ready() const { return count > 0 && descriptions.count == count; }

void TsegmentClassifierA::release_arrays() {
  given_lengths.release();
  lengths.release();
  start_offsets.release();
  end_offsets.release();
  start_fractions.release();
  end_fractions.release();
  filled.release();
  nonzero.release();
  descriptions.release();
}

LONG TsegmentClassifierA::init() {
  total = 0.0;
  // Without arrays this still answers 1 and leaves total at 0.
  if (!arrays_ready()) return 1;
  for (LONG i = 0; i < count; ++i) {
    lengths.data[i] = given_lengths.data[i];
    total += lengths.data[i];
    start_offsets.data[i] = 0.0;
    end_offsets.data[i] = 0.0;
  }
  // Offsets accumulate the lengths before each segment: lengths 2, 3, 5 give T = 10, starts 0, 2,
  // 5, ends 2, 5, 10, and fractions 0, 0.2, 0.5 up to 0.2, 0.5, 1.
  for (LONG i = 0; i < count; ++i) {
    if (i > 0) start_offsets.data[i] = start_offsets.data[i - 1] + lengths.data[i - 1];
    end_offsets.data[i] = start_offsets.data[i] + lengths.data[i];
    // A trunk of length 0 has no fractions; 0 keeps NaN out of every description.
    const bool measurable = total > 0.0 && std::isfinite(total);
    start_fractions.data[i] = measurable ? start_offsets.data[i] / total : 0.0;
    end_fractions.data[i] = measurable ? end_offsets.data[i] / total : 0.0;
  }
  return 1;
}

Hsegdes_record* TsegmentClassifierA::getsegdes(LONG i, Eseglen_descriptionAmode wanted) {
  if (!arrays_ready()) return nullptr;
  // A collapsed range skips classification, so the descriptions keep their last state. Otherwise
  // work is redone only when the mode changes or a length or the range was put.
  if (!collapsed && (wanted != mode || dirty)) {
    init();
    mode = wanted;
    dirty = 0;
    // A trunk of length 0, or lengths or a range that are no numbers, describe
    // no segment: every query then finds none.
    const bool measurable = total > 0.0 && std::isfinite(total) && std::isfinite(lo) && std::isfinite(hi);
    if (measurable && mode == ESEGLEN_ALL_SAME) classify_all_same();
    if (measurable && mode == ESEGLEN_SUM_THEM) classify_sum_them();
  }
  // The record is answered even when nothing was classified; its valid is then 0 unless an earlier
  // classification set it.
  return i >= 0 && i < count ? &descriptions.data[i] : nullptr;
}

void TsegmentClassifierA::classify_all_same() {
  for (LONG i = 0; i < count; ++i) {
    Hsegdes_record& d = descriptions.data[i];
    nonzero.data[i] = lengths.data[i] != 0.0 ? 1 : 0;
    d.valid = 1;
    d.length = lengths.data[i];
    // A zero-length segment keeps its other fields from before; mode-1 queries reject it by
    // zero_length.
    if (!nonzero.data[i]) {
      d.zero_length = 1;
      continue;
    }
    d.zero_length = 0;
    d.segment_start = 0.0;
    d.segment_end = 1.0;
    d.range_at_start = 0.0;
    d.range_at_end = 1.0;
    // Both windows are the range itself, e.g. lo 0.2 and hi 0.8 give [0.2, 0.8] for every segment.
    d.whole_window[0] = d.range_window[0] = lo;
    d.whole_window[1] = d.range_window[1] = hi;
  }
}

void TsegmentClassifierA::find_range_segments(Real l0, Real l1, LONG& first, LONG& last) const {
  first = -1;
  last = -1;
  // The intervals are closed, so an l0 on a shared end picks the earlier segment. The end search
  // starts at first, so last never precedes first, and with no start segment last stays -1.
  for (LONG i = 0; i < count && first < 0; ++i) {
    if (nonzero.data[i] && l0 >= start_offsets.data[i] && l0 <= end_offsets.data[i]) first = i;
  }
  for (LONG i = first < 0 ? count : first; i < count && last < 0; ++i) {
    if (nonzero.data[i] && l1 >= start_offsets.data[i] && l1 <= end_offsets.data[i]) last = i;
  }
}

LONG TsegmentClassifierA::class_of(LONG i, LONG first, LONG last, Real l0, Real l1) const {
  // Without a start segment no segment lies in the range.
  if (first < 0) return SEGCLASS_NONE;
  // Trace: lengths 2, 3, 5 with l0 1 and l1 6 give first 0 and last 2, so segment 0 is class 4,
  // segment 1 class 5 and segment 2 class 6.
  if (i < first) return SEGCLASS_BEFORE;
  const bool starts_on_boundary = std::fabs(l0 - start_offsets.data[i]) <= boundary_tolerance;
  const bool ends_on_boundary = std::fabs(l1 - end_offsets.data[i]) <= boundary_tolerance;
  // For a range inside one segment: touching both ends gives INSIDE, only the start RANGE_ENDS,
  // only the end RANGE_STARTS, and neither STARTS_AND_ENDS.
  if (i == first && i == last) {
    if (starts_on_boundary) return ends_on_boundary ? SEGCLASS_INSIDE : SEGCLASS_RANGE_ENDS;
    return ends_on_boundary ? SEGCLASS_RANGE_STARTS : SEGCLASS_STARTS_AND_ENDS;
  }
  // Past the start segment, a segment of length 0 before the end segment is classed AFTER, which
  // ends any mode-2 query there.
  if (i == first) return starts_on_boundary ? SEGCLASS_INSIDE : SEGCLASS_RANGE_STARTS;
  // A range that runs past the trunk's end has no end segment: the rest lies in it.
  if (last < 0 || i < last) return nonzero.data[i] ? SEGCLASS_INSIDE : SEGCLASS_AFTER;
  if (i == last) return ends_on_boundary ? SEGCLASS_INSIDE : SEGCLASS_RANGE_ENDS;
  return SEGCLASS_AFTER;
}

void TsegmentClassifierA::describe_windows(Hsegdes_record& d, LONG i, Real l0, Real l1) const {
  const Real span = l1 - l0;
  d.segment_start = start_fractions.data[i];
  d.segment_end = end_fractions.data[i];
  // A zero span gives 0 here instead of dividing by zero.
  d.range_at_start = span != 0.0 ? (start_offsets.data[i] - l0) / span : 0.0;
  d.range_at_end = span != 0.0 ? (end_offsets.data[i] - l0) / span : 0.0;
  // With T 10 and range 0.1..0.6 (l0 1, l1 6, span 5), segment 0 gets whole window 0.1..0.2 and
  // range window 0..0.2. Segment 1 gets 0.2..0.5 and 0.2..0.8, and segment 2 gets 0.5..0.6 and
  // 0.8..1.
  switch (d.seg_class) {
    case SEGCLASS_RANGE_STARTS:
      set_windows(d, lo, d.segment_end, 0.0, d.range_at_end);
      break;
    case SEGCLASS_INSIDE:
      set_windows(d, d.segment_start, d.segment_end, d.range_at_start, d.range_at_end);
      break;
    case SEGCLASS_RANGE_ENDS:
      set_windows(d, d.segment_start, hi, d.range_at_start, 1.0);
      break;
    case SEGCLASS_STARTS_AND_ENDS:
      set_windows(d, lo, hi, 0.0, 1.0);
      break;
    default:
      set_windows(d, segdes_no_whole_window, segdes_no_whole_window, segdes_no_range_window,
                  segdes_no_range_window);
      break;
  }
}

void TsegmentClassifierA::classify_sum_them() {
  // These are the range ends as lengths along the trunk: T 10, lo 0.1 and hi 0.6 give l0 1 and l1
  // 6.
  const Real l0 = total * lo;
  const Real l1 = total * hi;
  LONG last_nonzero = -1;
  for (LONG i = 0; i < count; ++i) {
    Hsegdes_record& d = descriptions.data[i];
    nonzero.data[i] = lengths.data[i] != 0.0 ? 1 : 0;
    if (nonzero.data[i]) last_nonzero = i;
    d.valid = 1;
    d.zero_length = nonzero.data[i] ? 0 : 1;
    d.seg_class = SEGCLASS_NONE;
    d.last_nonzero = last_nonzero;
    d.length = lengths.data[i];
    // total is positive here, since getsegdes calls this only for a measurable trunk.
    d.share = lengths.data[i] / total;
  }
  LONG first = -1;
  LONG last = -1;
  find_range_segments(l0, l1, first, last);
  for (LONG i = 0; i < count; ++i) {
    Hsegdes_record& d = descriptions.data[i];
    d.seg_class = class_of(i, first, last, l0, l1);
    describe_windows(d, i, l0, l1);
  }
}

LONG TsegmentClassifierA::fill_from_percent(Tresult_classifier_record& rec, LONG flag,
                                            Eseglen_descriptionAmode type) {
  if (flag != 0) return answer_flagged;
  // Dispatch follows the mode last classified, not a mode asked for. Before any classification the
  // mode is NONE, and the mode-1 path answers.
  if (mode == ESEGLEN_SUM_THEM) return fill_from_percent_Eseglenmode_segs_sum_them(rec, type);
  return fill_from_percent_Eseglenmode_segs_all_same(rec, type);
}

LONG TsegmentClassifierA::fill_from_percent_Eseglenmode_segs_all_same(Tresult_classifier_record& rec,
                                                                      Eseglen_descriptionAmode type) {
  rec.status = SEGSTATUS_ERROR_MARK;
  if (type != ESEGLEN_WHOLE_LENGTH && type != ESEGLEN_RELATIVE_TO_RANGE) return answer_unknown_type;
  const LONG k = rec.segment;
  // A segment that is not the trunk's, not described (a collapsed range, a
  // trunk of length 0) or of length 0 carries no branch.
  const bool known = arrays_ready() && k >= 0 && k < count;
  const Hsegdes_record* d = known ? &descriptions.data[k] : nullptr;
  if (!d || !d->valid || d->zero_length) {
    rec.result = -1;
    return -1;
  }
  const Real a = query_shrink * rec.fraction;
  if (type == ESEGLEN_RELATIVE_TO_RANGE) {
    rec.result = k;
    rec.status = SEGSTATUS_ALL_SAME_RANGE;
    // This is a linear blend across the range window: lo 0.2, hi 0.8 and fraction 0.5 give a =
    // 0.4995 and local 0.2 + 0.6 × 0.4995 ≈ 0.4997.
    rec.local = (1.0 - a) * d->range_window[0] + a * d->range_window[1];
    return k;
  }
  if (!in_closed(a, d->whole_window)) {
    rec.result = -1;
    rec.status = SEGSTATUS_OUTSIDE_RANGE;
    return -1;
  }
  rec.result = k;
  rec.status = SEGSTATUS_ALL_SAME_WHOLE;
  // segment_start and segment_end are 0 and 1 in mode 1, so local equals a.
  rec.local = (1.0 - a) * d->segment_start + a * d->segment_end;
  return k;
}

LONG TsegmentClassifierA::fill_from_percent_Eseglenmode_segs_sum_them(Tresult_classifier_record& rec,
                                                                      Eseglen_descriptionAmode type) {
  const bool whole = type == ESEGLEN_WHOLE_LENGTH;
  if (!whole && type != ESEGLEN_RELATIVE_TO_RANGE) return answer_flagged;
  // Only type 4 starts from nothing found. A type-3 query keeps the record's incoming result,
  // status and local until a segment matches or a BEFORE or AFTER segment is met.
  if (whole) {
    rec.result = -1;
    rec.status = SEGSTATUS_NOTHING_FOUND;
    rec.local = -0.1234;
  }
  if (!arrays_ready()) return -1;
  const Real a = query_shrink * rec.fraction;
  // Segments are scanned in order: BEFORE segments only note their status, the first AFTER segment
  // ends the search, and the first describable segment whose window holds a answers.
  for (LONG i = 0; i < count; ++i) {
    const Hsegdes_record& d = descriptions.data[i];
    if (d.seg_class == SEGCLASS_BEFORE) {
      rec.result = -1;
      rec.status = whole ? SEGSTATUS_WHOLE_BEFORE : SEGSTATUS_RANGE_BEFORE;
      continue;
    }
    if (d.seg_class == SEGCLASS_AFTER) {
      rec.result = -1;
      rec.status = whole ? SEGSTATUS_WHOLE_STOPPED : SEGSTATUS_RANGE_STOPPED;
      return -1;
    }
    if (!describable_class(d.seg_class)) continue;
    if (!in_half_open(a, whole ? d.whole_window : d.range_window)) continue;
    const Real x0 = whole ? d.segment_start : d.range_at_start;
    const Real x1 = whole ? d.segment_end : d.range_at_end;
    rec.result = i;
    rec.status = (whole ? SEGSTATUS_WHOLE_FOUND : SEGSTATUS_RANGE_FOUND) + class_status_step(d.seg_class);
    // This is the position within the found segment's own span. In the traced example, fraction
    // 0.3 gives a = 0.2997 in segment 1's whole window 0.2..0.5, local (0.2997 − 0.2) / 0.3 ≈
    // 0.332, and status 300 + 100.
    rec.local = x0 != x1 ? (x0 - a) / (x0 - x1) : 0.0;
    return i;
  }
  // This is reached when no window holds a, for example when every class is NONE.
  return -1;
}

LONG TsegmentClassifierA::fill_from_percent_adjust(Tresult_classifier_record& rec, LONG, LONG, LONG flag) {
  if (flag != 0 || rec.result < 0 || rec.status < 0) return -1;
  return rec.result;
}

Bool TsegmentClassifierA::put_lo_hi_perc(Real new_lo, Real new_hi) {
  range_start = lo = new_lo;
  range_end = hi = new_hi;
  dirty = 1;
  // A collapse is judged on the values as given. The parent's widening normally keeps the ends
  // apart, but a request of -5 to -5 clamps both ends to 0 and collapses.
  collapsed = std::fabs(lo - hi) <= collapsed_tolerance ? 1 : 0;
  return count != 0 ? TRUE : FALSE;
}

// This restores the working range without marking dirty, so the next getsegdes reclassifies only
// if something else was put.
void TsegmentClassifierA::onput_lo_hi() {
  lo = range_start;
  hi = range_end;
}

// --- TsegmentClassifierAparent ---

TsegmentClassifierAparent::~TsegmentClassifierAparent() { release(); }

void TsegmentClassifierAparent::release() {
  delete classifier;
  classifier = nullptr;
}

Bool TsegmentClassifierAparent::init(LONG n, Real a, Real b, Eseglen_descriptionAmode type,
                                     Eseglen_descriptionAmode mode) {
  // A second init drops the earlier classifier together with its lengths.
  release();
  requested_start = a;
  requested_end = b;
  const Real d = a - b;
  // Nearly equal ends are widened and clamped: 0.5 and 0.5 become 0.49..0.51, and 1 and 1 become
  // 0.99..1.
  if (std::fabs(d) <= requested_point_tolerance) {
    range_kind = RANGE_COLLAPSED;
    start = limit_unit(a - collapsed_widening);
    end = limit_unit(b + collapsed_widening);
  } else if (d > requested_point_tolerance) {
    range_kind = RANGE_REVERSED;
    start = b;
    end = a;
  } else {
    range_kind = RANGE_ORDINARY;
    start = a;
    end = b;
  }
  placement_type = type;
  description_mode = mode;
  classifier = new (std::nothrow, __LINE__, __FILE__) TsegmentClassifierA(n);
  if (!classifier) return FALSE;
  classifier->put_lo_hi_perc(start, end);
  // If the arrays fail, release leaves classifier null, so usable() answers false and every query
  // answers -1.
  if (classifier->createarrs()) return TRUE;
  release();
  return FALSE;
}

Bool TsegmentClassifierAparent::put_len(LONG i, Real length) {
  if (!usable() || i < 0 || i >= classifier->count) return FALSE;
  TsegmentClassifierA& c = *classifier;
  c.filled.data[i] = 1;
  c.dirty = 1;
  c.given_lengths.data[i] = length;
  // Classification runs only once every segment has a length. Later puts reclassify at once,
  // because every filled flag stays 1.
  for (LONG k = 0; k < c.count; ++k) {
    if (!c.filled.data[k]) return TRUE;
  }
  // Index 0 only triggers the classification; the answered description is not used.
  c.getsegdes(0, description_mode);
  return TRUE;
}

LONG TsegmentClassifierAparent::fill_Tres_from_percent(Tresult_classifier_record& rec, LONG flag, LONG) {
  if (!usable()) return -1;
  switch (range_kind) {
    case RANGE_ORDINARY:
      return classifier->fill_from_percent(rec, flag, placement_type);
    case RANGE_REVERSED: {
      // The position is mirrored: fraction 0.3 is queried as 0.7, and the whole mirrored record,
      // fraction and outputs alike, goes back to the caller.
      Tresult_classifier_record reversed = rec;
      reversed.fraction = 1.0 - rec.fraction;
      classifier->fill_from_percent(reversed, flag, placement_type);
      rec = reversed;
      // The answer comes from the record rather than the call, so a 9999 or 88888 answer is not
      // passed on, and a record left with a negative result or status answers -1.
      return reversed.result >= 0 && reversed.status >= 0 ? reversed.result : -1;
    }
    case RANGE_COLLAPSED: {
      Tresult_classifier_record middle = rec;
      // The caller's fraction is ignored: every query lands on the middle of the widened range,
      // e.g. 0.49..0.51 gives 0.5, and the record keeps that fraction.
      middle.fraction = (start + end) / 2;
      const LONG answer = classifier->fill_from_percent(middle, flag, placement_type);
      rec = middle;
      return answer;
    }
    default:
      return -1;
  }
}
