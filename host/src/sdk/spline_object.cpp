// Splines and line objects of the stand-in host.
#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "scene_internal.h"
#include "spline_geometry.h"
#include "spline_internal.h"

namespace {

// The object's variable tag of that type, null when it has none.
VariableTag* TagOf(const BaseObject& op, LONG type) { return static_cast<VariableTag*>(op.GetTag(type)); }

// The variable tags a view reads, found in one walk over the spline's tags:
// the first of each type, as GetTag finds it. Every point and tangent query
// views its segment anew, so the walk is worth keeping to one.
struct SplineTags {
  const VariableTag* points = nullptr;
  const VariableTag* tangents = nullptr;
  const VariableTag* segments = nullptr;

  explicit SplineTags(const SplineObject& spline) {
    for (const BaseTag* t = spline.GetFirstTag(); t; t = t->GetNext()) {
      const VariableTag** slot = SlotFor(t->GetType());
      if (slot && !*slot) *slot = static_cast<const VariableTag*>(t);
    }
  }
  LONG point_count() const { return points ? points->GetDataCount() : 0; }
  LONG segment_count() const { return segments ? segments->GetDataCount() : 0; }
  const Segment* segment_records() const {
    return segments ? static_cast<const Segment*>(segments->GetDataAddressR()) : nullptr;
  }

 private:
  // Where a tag of `type` goes; null for the tags no view reads.
  const VariableTag** SlotFor(LONG type) {
    if (type == HOST_TAG_POINT) return &points;
    if (type == HOST_TAG_TANGENT) return &tangents;
    if (type == HOST_TAG_SEGMENT) return &segments;
    return nullptr;
  }
};

// The view of `count` points from point `first` on, both within the spline.
void FillView(const SplineObject& spline, const SplineTags& tags, LONG first, LONG count, bool closed,
              const LVector* pnts, hostimpl::SegmentView* view) {
  const LVector* own = tags.points ? static_cast<const LVector*>(tags.points->GetDataAddressR()) : nullptr;
  const LVector* base = pnts ? pnts : own;
  const Tangent* tangents = tags.tangents ? static_cast<const Tangent*>(tags.tangents->GetDataAddressR()) : nullptr;
  const bool tangents_fit = tangents && tags.tangents->GetDataCount() == tags.point_count();
  view->points = base ? base + first : nullptr;
  view->tangents = tangents_fit ? tangents + first : nullptr;
  view->count = base ? count : 0;
  view->closed = closed;
  view->type = spline.GetInterpolationType();
}

// Segment `segment`, a record that exists, when the records before it claim
// `before` points together.
void ViewRecordedSegment(const SplineObject& spline, const SplineTags& tags, LONG segment, LLONG before,
                         const LVector* pnts, hostimpl::SegmentView* view) {
  const LONG points = tags.point_count();
  const Segment& seg = tags.segment_records()[segment];
  const LONG first = static_cast<LONG>(std::min<LLONG>(before, points));
  FillView(spline, tags, first, std::clamp<LONG>(seg.cnt, 0, points - first), seg.closed != FALSE, pnts, view);
}

// The whole point array: the one segment of a spline without records.
void ViewUnrecordedSpline(const SplineObject& spline, const SplineTags& tags, const LVector* pnts,
                          hostimpl::SegmentView* view) {
  FillView(spline, tags, 0, tags.point_count(), spline.IsClosed() != FALSE, pnts, view);
}

// The default tangents of one viewed segment into its place in `out`, which
// runs parallel to the spline's points.
void StoreDefaultTangents(const hostimpl::SegmentView& view, const LVector* points, Tangent* out) {
  if (view.count == 0) return;
  hostimpl::DefaultTangents(view.points, view.count, view.closed, view.type, out + (view.points - points));
}

}  // namespace

namespace hostimpl {

// Segment `segment` of the spline as the geometry functions read it; false
// for a segment that does not exist. Records that claim more points than the
// spline has are cut at its last point.
bool ViewSegment(const SplineObject& spline, LONG segment, const LVector* pnts, SegmentView* view) {
  const SplineTags tags(spline);
  const LONG records = tags.segment_count();
  if (records == 0) {
    if (segment != 0) return false;
    ViewUnrecordedSpline(spline, tags, pnts, view);
    return true;
  }
  if (segment < 0 || segment >= records) return false;
  const Segment* seg = tags.segment_records();
  LLONG before = 0;
  for (LONG k = 0; k < segment; ++k) before += std::max<LONG>(seg[k].cnt, 0);
  ViewRecordedSegment(spline, tags, segment, before, pnts, view);
  return true;
}

void ForEachSegment(const SplineObject& spline, const LVector* pnts,
                    const std::function<void(LONG, const SegmentView&)>& visit) {
  SegmentView view;
  const SplineTags tags(spline);
  const LONG records = tags.segment_count();
  if (records == 0) {
    ViewUnrecordedSpline(spline, tags, pnts, &view);
    visit(0, view);
    return;
  }
  const Segment* seg = tags.segment_records();
  LLONG before = 0;
  for (LONG segment = 0; segment < records; ++segment) {
    ViewRecordedSegment(spline, tags, segment, before, pnts, &view);
    visit(segment, view);
    before += std::max<LONG>(seg[segment].cnt, 0);
  }
}

}  // namespace hostimpl

namespace {

// A variable tag of `count` records holding the first records of `old`.
VariableTag* ResizedCopy(LONG type, LONG count, const VariableTag* old) {
  VariableTag* fresh = VariableTag::Alloc(type, count);
  if (!fresh || !old) return fresh;
  const LONG keep = std::min(count, old->GetDataCount());
  if (keep > 0) {
    std::memcpy(fresh->GetDataAddressW(), old->GetDataAddressR(),
                static_cast<size_t>(keep) * static_cast<size_t>(old->GetDataSize()));
  }
  return fresh;
}

// Puts `fresh` in the place of the object's tag of that type (or first).
void ReplaceTag(BaseObject& op, VariableTag* old, VariableTag* fresh) {
  op.InsertTag(fresh, old);
  BaseTag* gone = old;
  BaseTag::Free(gone);
}

}  // namespace

// --- PointObject ---

PointObject::PointObject(LONG type, LONG info) : BaseObject(type, info) {}
PointObject::~PointObject() = default;

LONG PointObject::RecordCount(LONG tag_type) const {
  const VariableTag* tag = TagOf(*this, tag_type);
  return tag ? tag->GetDataCount() : 0;
}

const void* PointObject::RecordsR(LONG tag_type) const {
  const VariableTag* tag = TagOf(*this, tag_type);
  return tag ? tag->GetDataAddressR() : nullptr;
}

void* PointObject::RecordsW(LONG tag_type) {
  VariableTag* tag = TagOf(*this, tag_type);
  return tag ? tag->GetDataAddressW() : nullptr;
}

LONG PointObject::GetPointCount() const { return RecordCount(HOST_TAG_POINT); }
const LVector* PointObject::GetPointR() const { return static_cast<const LVector*>(RecordsR(HOST_TAG_POINT)); }
LVector* PointObject::GetPointW() { return static_cast<LVector*>(RecordsW(HOST_TAG_POINT)); }

// --- SplineObject ---

SplineObject::SplineObject(LONG type, LONG info) : PointObject(type, info) {}
SplineObject::~SplineObject() = default;

SplineObject* SplineObject::Alloc(LONG pcnt, SPLINETYPE type) {
  if (pcnt < 0 || hostimpl::SplineCallRefused(hostimpl::SplineCall::kSplineAlloc)) return nullptr;
  auto* spline = static_cast<SplineObject*>(BaseObject::Alloc(HOST_OBJECT_SPLINE));
  if (!spline) return nullptr;
  spline->GetDataInstance()->SetLong(SPLINEOBJECT_TYPE, type);
  if (!spline->MakeVariableTag(HOST_TAG_TANGENT, pcnt) || !spline->MakeVariableTag(HOST_TAG_POINT, pcnt)) {
    Free(spline);
  }
  return spline;
}

void SplineObject::Free(SplineObject*& op) { HostNodeAccess::Free(op); }

const Tangent* SplineObject::GetTangentR() const { return static_cast<const Tangent*>(RecordsR(HOST_TAG_TANGENT)); }
Tangent* SplineObject::GetTangentW() { return static_cast<Tangent*>(RecordsW(HOST_TAG_TANGENT)); }
LONG SplineObject::GetSegmentCount() const { return RecordCount(HOST_TAG_SEGMENT); }
const Segment* SplineObject::GetSegmentR() const { return static_cast<const Segment*>(RecordsR(HOST_TAG_SEGMENT)); }
Segment* SplineObject::GetSegmentW() { return static_cast<Segment*>(RecordsW(HOST_TAG_SEGMENT)); }

Bool SplineObject::ResizeObject(LONG pcnt, LONG scnt) {
  if (pcnt < 0 || scnt < 0 || hostimpl::SplineCallRefused(hostimpl::SplineCall::kResizeObject)) return FALSE;
  // Every new array is made before any old one goes, so a failure changes nothing.
  struct Change {
    LONG type;
    LONG count;
    VariableTag* old;
    VariableTag* fresh = nullptr;
  };
  std::vector<Change> changes = {{HOST_TAG_POINT, pcnt, TagOf(*this, HOST_TAG_POINT)}};
  if (VariableTag* tangents = TagOf(*this, HOST_TAG_TANGENT)) changes.push_back({HOST_TAG_TANGENT, pcnt, tangents});
  if (scnt > 0) changes.push_back({HOST_TAG_SEGMENT, scnt, TagOf(*this, HOST_TAG_SEGMENT)});
  for (Change& c : changes) {
    c.fresh = ResizedCopy(c.type, c.count, c.old);
    if (c.fresh) continue;
    for (Change& undo : changes) {
      BaseTag* unused = undo.fresh;
      BaseTag::Free(unused);
    }
    return FALSE;
  }
  for (Change& c : changes) ReplaceTag(*this, c.old, c.fresh);
  if (scnt == 0) KillTag(HOST_TAG_SEGMENT);
  return TRUE;
}

Bool SplineObject::IsClosed() const { return GetDataInstance()->GetBool(SPLINEOBJECT_CLOSED); }

SPLINETYPE SplineObject::GetInterpolationType() const {
  const LONG type = GetDataInstance()->GetLong(SPLINEOBJECT_TYPE);
  return (type < SPLINETYPE_LINEAR || type > SPLINETYPE_BEZIER) ? SPLINETYPE_LINEAR : static_cast<SPLINETYPE>(type);
}

Bool SplineObject::SetDefaultCoeff() {
  const LONG points = GetPointCount();
  VariableTag* tag = TagOf(*this, HOST_TAG_TANGENT);
  if (!tag) tag = MakeVariableTag(HOST_TAG_TANGENT, points);
  if (!tag || (tag->GetDataCount() != points && !tag->Resize(points))) return FALSE;
  Tangent* out = GetTangentW();
  const SplineTags tags(*this);
  const LONG records = tags.segment_count();
  const LVector* points_base = GetPointR();
  hostimpl::SegmentView view;
  if (records == 0) {
    ViewUnrecordedSpline(*this, tags, nullptr, &view);
    StoreDefaultTangents(view, points_base, out);
    return TRUE;
  }
  // The points before each segment are summed on the way, not recounted for
  // every segment: splines with many segments stay linear.
  const Segment* seg = tags.segment_records();
  LLONG before = 0;
  for (LONG s = 0; s < records; ++s) {
    ViewRecordedSegment(*this, tags, s, before, nullptr, &view);
    StoreDefaultTangents(view, points_base, out);
    before += std::max<LONG>(seg[s].cnt, 0);
  }
  return TRUE;
}

LVector SplineObject::GetSplinePoint(Real t, LONG segment, const LVector* pnts) const {
  hostimpl::SegmentView view;
  return hostimpl::ViewSegment(*this, segment, pnts, &view) ? hostimpl::SegmentPoint(view, t) : LVector();
}

LVector SplineObject::GetSplineTangent(Real t, LONG segment, const LVector* pnts) const {
  hostimpl::SegmentView view;
  return hostimpl::ViewSegment(*this, segment, pnts, &view) ? hostimpl::SegmentTangent(view, t) : LVector();
}

LineObject* SplineObject::GetLineObject(BaseDocument*, Real, BaseThread*) const {
  const BaseContainer& bc = *GetDataInstance();
  const bool subdivide = bc.GetLong(SPLINEOBJECT_INTERPOLATION) != SPLINEOBJECT_INTERPOLATION_NONE;
  const LONG steps = subdivide ? std::max<LONG>(bc.GetLong(SPLINEOBJECT_SUB), 0) + 1 : 1;
  std::vector<LVector> points;
  std::vector<LinePosition> positions;
  std::vector<Segment> records;
  const LONG segments = std::max<LONG>(GetSegmentCount(), 1);
  for (LONG s = 0; s < segments; ++s) {
    hostimpl::SegmentView view;
    if (!hostimpl::ViewSegment(*this, s, nullptr, &view)) continue;
    const size_t before = points.size();
    const LONG intervals = hostimpl::IntervalCount(view);
    // One division of whole numbers, so positions such as 1/9 come out exact.
    const Real steps_in_segment = Real(intervals) * steps;
    for (LONG i = 0; i < intervals; ++i) {
      for (LONG k = 0; k < steps; ++k) {
        points.push_back(hostimpl::IntervalPoint(view, i, Real(k) / steps));
        positions.push_back({0.0, (Real(i) * steps + k) / steps_in_segment});
      }
    }
    // An open run ends on its last point; a closed one returns to its first.
    if (view.count == 1 || (view.count > 1 && !view.closed)) {
      points.push_back(view.points[view.count - 1]);
      positions.push_back({0.0, view.count == 1 ? 0.0 : 1.0});
    }
    records.push_back({static_cast<LONG>(points.size() - before), view.closed ? TRUE : FALSE});
  }
  auto* line = static_cast<LineObject*>(HostNodeAccess::NewHostNode(HOST_OBJECT_LINE, HostNodeKind::Object));
  if (!line) return nullptr;
  VariableTag* p = line->MakeVariableTag(HOST_TAG_POINT, static_cast<LONG>(points.size()));
  VariableTag* r = line->MakeVariableTag(HOST_TAG_SEGMENT, static_cast<LONG>(records.size()));
  VariableTag* t = line->MakeVariableTag(HOST_TAG_LINE_POSITION, static_cast<LONG>(positions.size()));
  if (!p || !r || !t) {
    LineObject::Free(line);
    return nullptr;
  }
  std::copy(points.begin(), points.end(), static_cast<LVector*>(p->GetDataAddressW()));
  std::copy(records.begin(), records.end(), static_cast<Segment*>(r->GetDataAddressW()));
  std::copy(positions.begin(), positions.end(), static_cast<LinePosition*>(t->GetDataAddressW()));
  return line;
}

// --- LineObject ---

LineObject::LineObject(LONG type, LONG info) : PointObject(type, info) {}
LineObject::~LineObject() = default;

void LineObject::Free(LineObject*& op) { HostNodeAccess::Free(op); }

LONG LineObject::GetSegmentCount() const { return RecordCount(HOST_TAG_SEGMENT); }
const Segment* LineObject::GetSegmentR() const { return static_cast<const Segment*>(RecordsR(HOST_TAG_SEGMENT)); }

// --- The spline an object stands for ---

SplineObject* BaseObject::GetRealSpline() {
  if (GetType() == HOST_OBJECT_SPLINE) return static_cast<SplineObject*>(this);
  if (contour_ || !(GetInfo() & OBJECT_ISSPLINE)) return contour_;
  PluginBinding* plugin = HostNodeAccess::Plugin(*this);
  // The contour stays with the object until an evaluation gives the object a
  // new output: a handle that holds it must not lose it to the next request.
  if (plugin) contour_ = plugin->GetContour(this, GetDocument(), 1.0, nullptr);
  return contour_;
}
