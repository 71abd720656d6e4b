// The bend object's older evaluation, kept beside the live one
// (bend_contour.cpp): only the arc after each bender acts, as two tilt angles
// integrated over 2773 samples, and the selected bender's sample is written
// into a diagnostic sub-container of the object. Whoever wants the older
// shape of a bend object, to hold it against the live one, may call it on
// the object; the object's own output always comes from the live evaluation.
#include <algorithm>
#include <array>
#include <cmath>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_autoarray.h"
#include "my_standards/math/susi0_sort.h"
#include "my_standards/scene/susi0_params.h"
#include "object/generators/bend/bendtst.h"

namespace {

constexpr LONG kStraightPoints = 123;
constexpr LONG kSamples = 2773;
constexpr LONG kDiagnosticId = 19104886;
constexpr LONG kMaxTags = ObjectBend_EXPeriment::older_contour_max_tags;
const char* const kDiagnosticMarker = "bend diagnostic";

// One step from sample k - 1 to sample k (index k; index 0 unused).
struct Tstep {
  Real length = 0.0;
  Real a1 = 0.0;   // tilt increment towards +Z
  Real a2 = 0.0;   // tilt increment towards +Y
  Real c = 1.0;    // step cosine
};

// Position-sorted companion of the older evaluation.
struct Hlocsort {
  BaseTag* tag = nullptr;
  Real u = 0.0;
  Real r2 = 0.0;
  Real theta2 = 0.0;
};

// The older evaluation's bender record.
struct Hlocsort_cmpl_older {
  BaseTag* tag = nullptr;
  Real u = 0.0;
  Real r2 = 0.0;
  Real r1 = 0.0;
  Real theta2 = 0.0;
  Real theta1 = 0.0;
  Real alpha = 0.0;
  Bool enabled = FALSE;
};

// 1 when i goes before j by u, then r2, then theta2; 2 when after; 0 equal.
LONG compare_older(const Hlocsort_cmpl_older& i, const Hlocsort_cmpl_older& j) {
  const Real keys_i[] = {i.u, i.r2, i.theta2};
  const Real keys_j[] = {j.u, j.r2, j.theta2};
  for (int k = 0; k < 3; ++k) {
    if (keys_i[k] < keys_j[k]) return 1;
    if (keys_i[k] > keys_j[k]) return 2;
  }
  return 0;
}

class Tposition_companions final : public TBaseSortRecord {
 public:
  explicit Tposition_companions(Hlocsort* records) : records_(records) {}
  void exchanged(LONG i, LONG j) override { std::swap(records_[i], records_[j]); }

 private:
  Hlocsort* records_;
};

struct Tolder_tags {
  std::array<Real, kMaxTags> positions{};
  std::array<Hlocsort, kMaxTags> sorted{};
  std::array<Hlocsort_cmpl_older, kMaxTags> records{};
  LONG count = 0;
};

// Every bender tag with a container, at most kMaxTags.
void collect_tags(BaseObject* op, Tolder_tags& tags) {
  T_gettag_struct walk(op, plugin_ids::bender_tag);
  for (BaseTag* t = walk.get_next_tag(); t && tags.count < kMaxTags; t = walk.get_next_tag()) {
    const BaseContainer* bc = t->GetDataInstance();
    if (!bc) continue;
    const auto k = static_cast<std::size_t>(tags.count++);
    const Tbender_settings set = read_bender_settings(*bc);
    tags.positions[k] = set.u;
    tags.sorted[k] = {t, set.u, set.radius_after, set.angle_after};
    tags.records[k] = {t, set.u, set.radius_after, set.radius_before, set.angle_after, set.angle_before, set.twist,
                       bc->GetBool(BENDER_ON, FALSE)};
  }
}

void sort_tags(Tolder_tags& tags) {
  Tposition_companions companions(tags.sorted.data());
  sortieren_Real_otherarr__(tags.count, SORT_AUFSTEIGEND, tags.positions.data(), &companions);
  // The candidate stays only while it goes strictly before.
  Hlocsort_cmpl_older* records = tags.records.data();
  for (LONG s = 0; s + 1 < tags.count; ++s) {
    LONG candidate = s;
    for (LONG q = s + 1; q < tags.count; ++q) {
      if (compare_older(records[candidate], records[q]) != 1) candidate = q;
    }
    if (candidate != s) std::swap(records[s], records[candidate]);
  }
}

void straight_steps(const LVector* points, Real start, Real end, Tstep* steps) {
  steps[1] = {(end - start) / (kSamples - 1), 0.0, 0.0, 1.0};
  for (LONG k = 2; k < kSamples; ++k) steps[k] = {points[k].x - points[k - 1].x, 0.0, 0.0, 1.0};
}

// Writes the selected sample into the object's diagnostic sub-container.
void write_diagnostics(BaseContainer& bc, const LVector* points, LONG linked_sample) {
  BaseContainer copy = bc.GetContainer(kDiagnosticId);
  if (copy.GetId() == -1 || !bc.GetDataPointer(kDiagnosticId)) copy.SetId(kDiagnosticId);
  copy.SetString(99, kDiagnosticMarker);
  if (linked_sample < 0) {
    copy.SetLong(10, -1);
    return;
  }
  const LONG i = linked_sample;
  const LVector from = i == kSamples - 1 ? points[i - 1] : points[i];
  const LVector to = i == kSamples - 1 ? points[i] : points[i + 1];
  LVector d = to - from;
  const Real len = d.GetLength();
  d = len > 0.0 ? d / len : LVector(0, 0, 0);
  copy.SetLong(10, i);
  copy.SetVector(20, points[i]);
  copy.SetVector(40, d);
  copy.SetVector(30, LVector(-d.z, 0, d.x));
  bc.SetContainer(kDiagnosticId, copy);
}

// Whether op carries a bender tag at all, whatever its values.
bool has_bender_tags(BaseObject* op) {
  Hloc_gettag_all walk(op);
  return walk.get_next_tag() != nullptr;
}

}  // namespace

Hloc_gettag_all::Hloc_gettag_all(BaseObject* op) : T_gettag_struct(op, plugin_ids::bender_tag) {}

SplineObject* ObjectBend_EXPeriment::do_GetContour_ohje_1(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return nullptr;
  const Real start = container_real(*bc, BEND_RANGE_START, 0.0);
  const Real end = container_real(*bc, BEND_RANGE_END, 0.0);
  if (!has_bender_tags(op)) {
    SplineObject* line = SplineObject::Alloc(kStraightPoints, SPLINETYPE_CUBIC);
    LVector* p = line ? line->GetPointW() : nullptr;
    if (!p) {
      SplineObject::Free(line);
      return nullptr;
    }
    for (LONG k = 0; k < kStraightPoints; ++k) {
      const Real t = static_cast<Real>(k) / (kStraightPoints - 1);
      p[k] = LVector((1.0 - t) * start + t * end, 0, 0);
    }
    return line;
  }

  const BaseList2D* linked = bc->GetLink(BEND_SELECTED_TAG, nullptr);
  SplineObject* S = SplineObject::Alloc(kSamples, SPLINETYPE_CUBIC);
  LVector* points = S ? S->GetPointW() : nullptr;
  T_auto_bDelete_array<Tstep> total, own;
  auto* tags = new (std::nothrow, __LINE__, __FILE__) Tolder_tags;
  if (!points || !tags || !total.alloc(kSamples) || !own.alloc(kSamples)) {
    SplineObject::Free(S);
    delete tags;
    return nullptr;
  }
  for (LONG k = 0; k < kSamples; ++k) {
    const Real t = static_cast<Real>(k) / (kSamples - 1);
    points[k] = LVector((1.0 - t) * start + t * end, 0, 0);
  }
  straight_steps(points, start, end, total.data);
  straight_steps(points, start, end, own.data);

  collect_tags(op, *tags);
  LONG linked_sample = -1;
  if (tags->count > 0) {
    sort_tags(*tags);
    for (LONG k = 0; k < tags->count; ++k) {
      const Hlocsort& at = tags->sorted[static_cast<std::size_t>(k)];
      const Hlocsort_cmpl_older& bender = tags->records[static_cast<std::size_t>(k)];
      straight_steps(points, start, end, own.data);
      const Real X = (1.0 - at.u) * start + at.u * end;
      const Real w = std::trunc(at.u * (kSamples - 1));
      const LONG W = w >= 0.0 && w <= kSamples - 1 ? static_cast<LONG>(w) : (w < 0.0 ? -1 : kSamples - 1);
      if (at.tag == linked) linked_sample = W >= 0 ? W : -1;
      if (bender.r2 != 0.0 && bender.theta2 != 0.0) {
        for (LONG j = std::max<LONG>(W + 1, 1); j < kSamples; ++j) {
          if ((points[j - 1].x - X) / bender.r2 > std::fabs(bender.theta2)) continue;
          const Real delta = own.data[j].length / bender.r2;
          const Real sign = bender.theta2 < 0.0 ? -1.0 : 1.0;
          own.data[j].a1 = sign * std::cos(bender.alpha) * delta;
          own.data[j].a2 = sign * std::sin(bender.alpha) * delta;
          own.data[j].c = std::cos(delta);
          Real tilt1 = 0.0, tilt2 = 0.0;
          comp_klapp_a_b(bender.alpha, delta, tilt1, tilt2);
        }
      }
      for (LONG j = 1; j < kSamples; ++j) {
        total.data[j].a1 += own.data[j].a1;
        total.data[j].a2 += own.data[j].a2;
      }
    }
    Real phi1 = 0.0, phi2 = 0.0;
    LVector p(start, 0, 0);
    points[0] = p;
    for (LONG k = 1; k < kSamples; ++k) {
      const Real length = total.data[k].length;
      phi1 += total.data[k].a1;
      phi2 += total.data[k].a2;
      p.x += length * own.data[k].c;
      p.y += std::sin(phi2) * length;
      p.z += std::sin(phi1) * length;
      points[k] = p;
    }
    write_diagnostics(*bc, points, linked_sample);
  }
  delete tags;
  S->Message(MSG_UPDATE);
  return S;
}
