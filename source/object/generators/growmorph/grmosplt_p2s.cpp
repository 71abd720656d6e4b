// The growth object's service for the path-to-spline command: the recorded
// spline's point count, and a growth track keyed so that the grown spline
// follows the recorded motion at its own speed.
#include <new>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_time.h"
#include "hostsdk/hs_track.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_doctime.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"

namespace {

enum : LONG {
  step_point_count = 2,
  step_make_track = 3,
  step_key_track = 4,
};

// A path shorter than this has no direction to grow along.
constexpr Real shortest_path = 0.00001;

// Sample i as an index into the spline's points; wide, so that no recorded
// first sample can overflow it.
long long point_of_sample(LONG i, const T_P2S_gromo_parms& rec) {
  return static_cast<long long>(i) - rec.first_sample;
}

// The growth track: the object's track of the growth end.
DescLevel growth_track_level(const BaseObject& op) { return DescLevel(gromo_ids::growth_end, DA_REAL, op.GetType()); }

CTrack* find_growth_track(BaseObject* op) {
  return get_CTrack(op, gromo_ids::growth_end, DA_REAL, op->GetType(), nullptr);
}

void make_growth_track(BaseObject* op) {
  if (find_growth_track(op)) return;
  CTrack* track = CTrack::Alloc(op, growth_track_level(*op));
  if (track) op->InsertTrackSorted(track);
}

// The share of the path length covered at each sample, length[0..n-1]; the
// total length is answered. Samples before the spline's first point cover 0.
Real covered_lengths(const T_P2S_gromo_parms& rec, Real* length) {
  const LONG n = rec.sample_count;
  const LONG m = rec.spline->GetPointCount();
  const LVector* p = rec.spline->GetPointR();
  Real total = 0.0;
  for (LONG i = 0; i < n; ++i) {
    const long long k = point_of_sample(i, rec);
    if (k >= 1 && k < m) total += (p[k] - p[k - 1]).GetLength();
    length[i] = total;
  }
  return total;
}

// One key per sample from the spline's first point to its last: 0 at the
// first, 1 at the last, the covered share between.
void key_growth_track(CTrack& track, const T_P2S_gromo_parms& rec, const Real* share) {
  for (LONG i = 0; i < rec.sample_count; ++i) {
    const long long k = point_of_sample(i, rec);
    if (k < 0 || (k > 0 && i > rec.last_sample)) continue;
    Real value = share[i];
    if (k == 0) value = 0.0;
    else if (i == rec.last_sample) value = 1.0;
    track.SetKey(BaseTime(rec.sample_times[i]), value);
  }
}

void key_along_path(BaseObject* op, const T_P2S_gromo_parms& rec) {
  if (!rec.spline || !rec.sample_times || rec.sample_count < 1) return;
  // Without memory for the lengths nothing is keyed.
  Real* length = new (std::nothrow, __LINE__, __FILE__) Real[static_cast<std::size_t>(rec.sample_count) + 1]();
  if (!length) return;
  const Real total = covered_lengths(rec, length);
  CTrack* track = total > shortest_path ? find_growth_track(op) : nullptr;
  if (track) {
    for (LONG i = 0; i < rec.sample_count; ++i) length[i] /= total;
    key_growth_track(*track, rec, length);
  }
  delete[] length;
}

}  // namespace

LONG GroMo_EXPerimentSplit::call_from_p2s_dia(BaseObject* op, LONG what, LONG, void* data) {
  if (what == 0) return p2s_probe_answer;
  auto* rec = static_cast<T_P2S_gromo_parms*>(data);
  if (!rec || !op || what != 1 || rec->sub_step >= 0) return p2s_answer;
  BaseContainer* bc = op->GetDataInstance();
  switch (rec->step) {
    case step_point_count:
      if (bc && rec->spline) {
        bc->SetLong(gromo_ids::point_count, rec->spline->GetPointCount());
        bc->SetLong(gromo_ids::recorder_word, 0);
      }
      break;
    case step_make_track:
      make_growth_track(op);
      break;
    case step_key_track:
      key_along_path(op, *rec);
      break;
    default:
      break;
  }
  return p2s_answer;
}
