// Queries on a bound spline handle: arc length, uniform-parameter points and
// tangents, matrices, and the accessors that forward to the host's spline.
//
// Each pool entry measures one segment at a time and shares the measurement
// with all its handles. A handle keeps a copy of the entry's length-data
// pointer together with the entry's length generation at that time; the copy
// is used only while the generation still matches and the entry still
// describes segment 0, so no handle reads data that another handle freed or
// measured for another segment.
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_tag.h"

#include "object/splines/pool/gravitation_splinehandler.h"

namespace {

// Answers of a handle that holds no spline.
constexpr Real kNaturalWithoutSpline = 0.33333333;
// GetLength answers this when the handle is unbound or holds no length-data pointer.
constexpr Real kLengthWithoutLengthData = 100.0;
constexpr LONG kPointLocal = 1;
constexpr LONG kPointWorld = 2;
// Tangent modes are matched against mode & 0xf0, so the low four bits are ignored: 0x13 selects
// world, 0x05 local.
constexpr LONG kTangentLocal = 0x00;
constexpr LONG kTangentWorld = 0x10;

}  // namespace

// --- Length cache ---

int TSplineObjectHandler::MakeLengthReady(LONG segment, LVector* points, bool always) {
  // An unbound handle gets 0 and keeps its cached copy unchanged.
  TSplineObjectHandlerEntry* entry = find_inlist();
  if (!entry) return 0;
  // Fast path for unforced segment-0 queries only: the handle's copy is trusted while the entry's
  // generation is the one it copied and the entry still describes segment 0. If another handle
  // measured segment 2 meanwhile, cache_segment is 2, so this fails and segment 0 is measured
  // again.
  if (!always && length_ready_ && length_generation_ == entry->length_generation && entry->cache_segment == 0 &&
      segment == 0) {
    return 1;
  }
  // Measuring happens only when the entry is not ready or describes another segment; otherwise the
  // handle just adopts the entry's current measurement, even when `always` is set.
  if (!entry->length_ready || entry->cache_segment != segment) {
    entry->cache_segment = segment;
    // One length-data object per entry, allocated on first need and reused by later measurements.
    if (!entry->length_data) entry->length_data = SplineLengthData::Alloc();
    // Without length data nothing is ready: the next query asks the host again.
    entry->length_ready = entry->length_data ? entry->length_data->Init(get_spline(), segment, points) : FALSE;
    // Raised even when Init fails, so every other handle's copy stops matching and none reads data
    // described for a different segment.
    ++entry->length_generation;
  }
  // Copied after measuring, so the handle's generation equals the entry's and the fast path holds
  // until the entry changes.
  length_data_ = entry->length_data;
  length_generation_ = entry->length_generation;
  length_ready_ = entry->length_ready;
  return length_ready_;
}

// Forces past the handle's own copy; the entry itself is measured again only as MakeLengthReady
// decides.
int TSplineObjectHandler::InitLength(LONG segment, LVector* points) { return MakeLengthReady(segment, points, true); }

int TSplineObjectHandler::InfoInitLength() { return MakeLengthReady(0, nullptr, true); }

void TSplineObjectHandler::FreeLength() {
  TSplineObjectHandlerEntry* entry = find_inlist();
  // Freeing is shared by all handles of the entry; length_outdated then raises the generation so
  // their copies no longer pass the fast path.
  if (entry && entry->spline) {
    SplineLengthData::Free(entry->length_data);
    entry->length_outdated();
  }
  length_ready_ = FALSE;
  length_data_ = nullptr;
}

// Unlike FreeLength, the length data stays allocated and the next MakeLengthReady measures into
// it.
void TSplineObjectHandler::MeasureAgain() {
  if (TSplineObjectHandlerEntry* entry = find_inlist()) entry->length_outdated();
  length_ready_ = FALSE;
}

Real TSplineObjectHandler::GetLength() {
  // Unforced: an up-to-date copy costs no call to the host.
  MakeLengthReady(0, nullptr, false);
  if (!IsBound() || !length_data_) return kLengthWithoutLengthData;
  return length_data_->GetLength();
}

Real TSplineObjectHandler::NaturalParameter(Real t) {
  // Reads the copy made by the preceding MakeLengthReady, so callers refresh it first.
  if (!IsBound() || !get_spline()) return kNaturalWithoutSpline;
  return length_data_ ? length_data_->UniformToNatural(t) : t;
}

Real TSplineObjectHandler::wrap_UniformToNatural(Real t) {
  MakeLengthReady(0, nullptr, false);
  return NaturalParameter(t);
}

// --- Points and tangents ---

LVector TSplineObjectHandler::InfoEvalSplinePointUTN(Real t, LONG mode) {
  MakeLengthReady(0, nullptr, false);
  SplineObject* spline = get_spline();
  // An unknown mode answers the zero vector even when a spline exists.
  if (!spline || (mode != kPointLocal && mode != kPointWorld)) return {};
  const LVector p = spline->GetSplinePoint(NaturalParameter(t), 0, nullptr);
  // World points go through GetMg, so a captured matrix applies when matrix_flag is set.
  return mode == kPointLocal ? p : GetMg() * p;
}

// Takes x as the host's own parameter: no length data is built or read.
LVector TSplineObjectHandler::InfoEvalSplinePoint_noUTN_sollweg(Real x, LONG mode) {
  SplineObject* spline = get_spline();
  if (!spline || (mode != kPointLocal && mode != kPointWorld)) return {};
  const LVector p = spline->GetSplinePoint(x, 0, nullptr);
  return mode == kPointLocal ? p : GetMg() * p;
}

Bool TSplineObjectHandler::StartLengthWalk(SplineLengthWalk& walk) {
  MakeLengthReady(0, nullptr, false);
  SplineObject* spline = get_spline();
  // A walk is started only on data that MakeLengthReady has just made current for segment 0.
  if (!IsBound() || !spline || !length_data_) return FALSE;
  return walk.Init(spline, length_data_, 0, nullptr);
}

int TSplineObjectHandler::InfoEvalSplineTangentDirectionUTN(Real t, LVector* direction, LONG mode) {
  MakeLengthReady(0, nullptr, false);
  LVector tangent(1, 0, 0);
  int usable = 0;
  if (SplineObject* spline = get_spline()) {
    const LVector host = spline->GetSplineTangent(NaturalParameter(t), 0, nullptr);
    // A zero tangent from the host counts as unusable, and the fallback (1, 0, 0) is reported with
    // 0.
    if (host != LVector()) {
      tangent = host;
      usable = 1;
    }
  }
  switch (mode & 0xf0) {
    case kTangentLocal:
      if (direction) *direction = tangent;
      return usable;
    case kTangentWorld:
      if (direction) *direction = !GetMg().TransformVector(tangent);
      return usable;
    // Any other mode returns 0 without writing *direction.
    default:
      return 0;
  }
}

LVector TSplineObjectHandler::GetSplinePoint(Real x, LONG segment, LVector* points) {
  SplineObject* spline = get_spline();
  return spline ? spline->GetSplinePoint(x, segment, points) : LVector();
}

LVector TSplineObjectHandler::GetSplineTangent(Real x, LONG segment, LVector* points) {
  SplineObject* spline = get_spline();
  return spline ? spline->GetSplineTangent(x, segment, points) : LVector();
}

// --- Matrices ---

LMatrix TSplineObjectHandler::GetMg() {
  // A captured matrix wins even when the handle holds no spline.
  if (matrix_flag) return captured_matrix;
  SplineObject* spline = get_spline();
  if (!spline) return LMatrix();
  // A nonzero choice asks for the parent's global matrix instead.
  return matrix_getter_choice == 0 ? spline->GetMg() : spline->GetUpMg();
}

LMatrix TSplineObjectHandler::GetMl() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetMl() : LMatrix();
}

void TSplineObjectHandler::SetMl(const LMatrix& m, int) {
  if (SplineObject* spline = get_spline()) spline->SetMl(m);
}

// Without a spline nothing is set or captured, and matrix_flag keeps its value.
void TSplineObjectHandler::SetMg(const LMatrix& m, int, int capture) {
  SplineObject* spline = get_spline();
  if (!spline) return;
  spline->SetMg(m);
  if (capture) {
    matrix_flag = TRUE;
    captured_matrix = m;
  }
}

// --- Forwarding accessors ---

const LVector* TSplineObjectHandler::GetPointR() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetPointR() : nullptr;
}

LVector* TSplineObjectHandler::GetPointW() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetPointW() : nullptr;
}

const Tangent* TSplineObjectHandler::GetTangentR() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetTangentR() : nullptr;
}

Tangent* TSplineObjectHandler::GetTangentW() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetTangentW() : nullptr;
}

const Segment* TSplineObjectHandler::GetSegmentR() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetSegmentR() : nullptr;
}

LONG TSplineObjectHandler::GetPointCount() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetPointCount() : 0;
}

LONG TSplineObjectHandler::GetSegmentCount(int at_least_one) {
  SplineObject* spline = get_spline();
  if (!spline) return 0;
  const LONG count = spline->GetSegmentCount();
  // With at_least_one a count of 0 becomes 1; a handle without spline answers 0 either way.
  return (count == 0 && at_least_one) ? 1 : count;
}

Bool TSplineObjectHandler::IsClosed() {
  SplineObject* spline = get_spline();
  return spline ? spline->IsClosed() : FALSE;
}

LONG TSplineObjectHandler::GetInterpolationType() {
  SplineObject* spline = get_spline();
  // A handle without spline reports linear interpolation.
  return spline ? spline->GetInterpolationType() : SPLINETYPE_LINEAR;
}

BaseContainer* TSplineObjectHandler::GetDataInstance() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetDataInstance() : nullptr;
}

BaseContainer TSplineObjectHandler::GetData() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetData() : BaseContainer();
}

Bool TSplineObjectHandler::SetData(const BaseContainer& bc, int merge) {
  SplineObject* spline = get_spline();
  if (!spline) return FALSE;
  // The host's answer is not read: TRUE whenever a spline exists.
  spline->SetData(bc, merge);
  return TRUE;
}

String TSplineObjectHandler::GetName() {
  SplineObject* spline = get_spline();
  return spline ? spline->GetName() : String();
}

void TSplineObjectHandler::SetName(const String& name) {
  if (SplineObject* spline = get_spline()) spline->SetName(name);
}

Bool TSplineObjectHandler::Message(LONG id, void* data) {
  SplineObject* spline = get_spline();
  // FALSE without a spline, otherwise the host's own answer.
  return spline ? spline->Message(id, data) : FALSE;
}
