// The sweep's output: the placement tree (frames, offsets onto the cross-
// section, passes and indices) and the copies and instances the builders
// make of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/generators/shared/pseudo_objects.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/sweep/supsweep_shapes.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/odd_real_settings.h"
#include "unit/object/generators/sweep/sweep_runtime_fixture.h"

namespace {

using param_print::PrintTo;
using namespace sweep_ids;

class SweepOutputTest : public sweep_test::SweepRuntimeFixture {
 protected:
  void TearDown() override {
    TPseudoBaseObject_deletelist(head_);
    BaseObject::Free(output_);
    SweepRuntimeFixture::TearDown();
  }

  // A half circle of radius 500 in the xy plane, smooth, so that it has a
  // normal everywhere.
  SplineObject* AddArc() {
    std::vector<LVector> points;
    for (int i = 0; i <= 8; ++i) {
      const Real a = std::numbers::pi * i / 8;
      points.push_back(LVector(500 * std::cos(a), 500 * std::sin(a), 0));
    }
    SplineObject* path = spline_test::MakeSpline(points, SPLINETYPE_AKIMA);
    if (path) path->InsertUnderLast(op_);
    return path;
  }
  SplineObject* AddLine(const LVector& end) {
    SplineObject* path = spline_test::MakeSpline({LVector(0, 0, 0), end});
    if (path) path->InsertUnderLast(op_);
    return path;
  }

  // The placement tree for the current children and settings.
  TPseudoBaseObject* Tree() {
    TPseudoBaseObject_deletelist(head_);
    if (!Prepare()) return nullptr;
    for (LONG step : {10, 20, 30}) Step(step);
    sweep().hilfsarrays_berechnen(0);
    head_ = sweep().schleifen_durchlauf_instances_II(op_, nullptr, 0);
    return head_;
  }
  static std::vector<const TPseudoBaseObject*> Records(const TPseudoBaseObject* head) {
    std::vector<const TPseudoBaseObject*> records;
    for (const TPseudoBaseObject* r = head ? head->down : nullptr; r; r = r->next) records.push_back(r);
    return records;
  }

  // The sweep's output, kept for the test's end.
  BaseObject* Evaluate() {
    BaseObject::Free(output_);
    output_ = sweep().GetVirtualObjects(op_, nullptr);
    return output_;
  }
  std::vector<BaseObject*> Children() const {
    std::vector<BaseObject*> children;
    for (BaseObject* c = output_ ? output_->GetDown() : nullptr; c; c = c->GetNext()) children.push_back(c);
    return children;
  }
  // What a child shows: the part it copies (by name) or "inst:" and the name
  // of the copy it links.
  static std::string Shows(BaseObject* child) {
    if (child->GetType() != HOST_OBJECT_INSTANCE) return NameOf(child);
    auto* target = static_cast<BaseObject*>(child->GetDataInstance()->GetLink(INSTANCEOBJECT_LINK, nullptr));
    return std::string("inst:") + (target ? NameOf(target) : "none");
  }
  static std::string NameOf(BaseObject* object) {
    char name[64] = {};
    object->GetName().GetCString(name, sizeof(name));
    return name;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    for (BaseObject* c : Children()) shown.push_back(Shows(c));
    return shown;
  }
  BaseObject* NamedPart(const char* name, LONG type = HOST_OBJECT_PLAIN) {
    BaseObject* part = Add(type);
    if (part) part->SetName(String(name));
    return part;
  }

  // Keeps the placements at u = 0, 1/9, ... below `below`: the mask curve
  // falls from 1 to 0, and u = 1, which wraps to x = 0, goes as the last of
  // its pass.
  void KeepPlacementsBelow(Real below) {
    StoreLineCurve(bc(), mask_curve, 1, 0);
    bc().SetBool(mask_on, TRUE);
    bc().SetReal(mask_threshold, 1 - below);
    bc().SetLong(placement_filter, 300138);
  }

  TPseudoBaseObject* head_ = nullptr;
  BaseObject* output_ = nullptr;
};

bool Near(const LVector& a, const LVector& b, Real eps = 1e-9) { return (a - b).GetLength() <= eps; }

// --- Placement tree ---

TEST_F(SweepOutputTest, AlongXTheFrameLooksDownThePath) {
  ASSERT_NE(AddLine(LVector(900, 0, 0)), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  const auto records = Records(Tree());
  ASSERT_EQ(records.size(), 10u);
  for (size_t i = 0; i < records.size(); ++i) {
    const TPseudoBaseObject& r = *records[i];
    EXPECT_TRUE(Near(r.frame.v3, LVector(1, 0, 0))) << i;
    EXPECT_TRUE(Near(r.frame.v2, LVector(0, 1, 0))) << i;
    EXPECT_TRUE(Near(r.frame.v1, LVector(0, 0, 1))) << i;
    EXPECT_TRUE(Near(r.position, LVector(100.0 * static_cast<Real>(i), 0, 0), 1e-6)) << i;
    EXPECT_EQ(r.type, HOST_OBJECT_INSTANCE);
    EXPECT_EQ(r.active, 1);
  }
}

TEST_F(SweepOutputTest, AnUprightPathTakesTheYAxisAsUp) {
  ASSERT_NE(AddLine(LVector(0, 0, 900)), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  const auto records = Records(Tree());
  ASSERT_FALSE(records.empty());
  EXPECT_TRUE(Near(records[0]->frame.v1, LVector(-1, 0, 0)));
  EXPECT_TRUE(Near(records[0]->frame.v2, LVector(0, 1, 0)));
}

// Runs restart the index at 1 and count the pass; the head keeps the last
// run's count of entries, the end entry included; an emptied entry counts.
TEST_F(SweepOutputTest, PassesCountRunsAndIndicesRestart) {
  ASSERT_NE(AddPath({100, 100}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  ASSERT_TRUE(Prepare());
  for (LONG step : {10, 20, 30}) Step(step);
  sweep().hilfsarrays_berechnen(0);
  rt().params[1].segment = -1;  // emptied, as the mask does
  head_ = sweep().schleifen_durchlauf_instances_II(op_, nullptr, 0);
  const auto records = Records(head_);
  ASSERT_EQ(records.size(), 19u);
  EXPECT_EQ(records[0]->index, 1);
  EXPECT_EQ(records[1]->index, 3);
  EXPECT_EQ(records[8]->pass, 1);
  EXPECT_EQ(records[9]->pass, 2);
  EXPECT_EQ(records[9]->index, 1);
  EXPECT_EQ(records[18]->index, 10);
  EXPECT_EQ(head_->pass, 2);
  EXPECT_EQ(head_->index, 11);
}

TEST_F(SweepOutputTest, AnArrayThatStartsWithItsEndPlacesNothing) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  bc().SetLong(spacing, 7);
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(head_->down, nullptr);
  EXPECT_EQ(head_->pass, 1);
  EXPECT_EQ(head_->index, 0);
}

// --- Offsets ---

struct OffsetCase {
  std::string name;
  Real blend;        // 310500
  Real angle_start;  // 310400
  Real angle_end;    // 310410
  Real size_b;       // 310300
  Real distance;     // from the path point
};

class SweepOffsetTest : public SweepOutputTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SweepOffsetTest, PlacementsSitOnTheCrossSectionOutline) {
  const OffsetCase& tc = GetParam();
  ASSERT_NE(AddArc(), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  StoreLineCurve(bc(), size_a_curve, 1, 1);
  StoreLineCurve(bc(), size_b_curve, 1, 1);
  bc().SetReal(size_b, tc.size_b);
  bc().SetReal(ellipse_to_rectangle, tc.blend);
  bc().SetReal(angle_start, tc.angle_start);
  bc().SetReal(angle_range, tc.angle_end);
  std::vector<LVector> on_path;
  for (const TPseudoBaseObject* r : Records(Tree())) on_path.push_back(r->position);
  bc().SetLong(offset_mode, 1);
  const auto records = Records(Tree());
  ASSERT_EQ(records.size(), on_path.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_NEAR((records[i]->position - on_path[i]).GetLength(), tc.distance, 1e-6) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SweepOffsetTest,
    ::testing::Values(OffsetCase{"CircleOfRadius100", 0, 0, 2 * std::numbers::pi, 100, 100},
                      OffsetCase{"RectangleCorner", 1, std::numbers::pi / 4, std::numbers::pi / 4, 100,
                                 100 * std::numbers::sqrt2},
                      OffsetCase{"ASizeTooSmallStaysOnThePath", 0, 0, 2 * std::numbers::pi, 0.00005, 0},
                      OffsetCase{"ASizeOfZeroStaysOnThePath", 1, 0, 2 * std::numbers::pi, 0, 0}),
    ParamName());

// The first offset placement of an evaluation draws four numbers from the
// part seed, the first salted.
TEST_F(SweepOutputTest, TheFirstOffsetDrawsFromThePartSeed) {
  T_makerandom r{4077057, 0, 0, 3};
  const Real expected[4] = {0.42347, 0.74645, 0.66443, 0.78850};
  for (Real e : expected) EXPECT_NEAR(interpretieren_von_T_makerandom(r, 0, 1), e, 5e-6);
  ASSERT_NE(AddArc(), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  bc().SetLong(offset_mode, 1);
  ASSERT_NE(Tree(), nullptr);
  EXPECT_EQ(rt().part_random.mr_seeded, 1);
}

// A rail that the plane across the path meets at one placement only: that
// placement is offset along the rail's frame, every other one finds no rail
// frame and no path normal, and stays on its path point.
TEST_F(SweepOutputTest, PlacementsWithoutARailFrameStayOnThePath) {
  ASSERT_NE(AddLine(LVector(900, 0, 0)), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  SplineObject* rail = spline_test::MakeSpline(
      {LVector(450, -1000, 100), LVector(450, -900, 100), LVector(550, 900, 100), LVector(550, 1000, 100)});
  ASSERT_NE(rail, nullptr);
  rail->InsertUnderLast(op_);
  rail->SetDeformMode(FALSE);  // no part
  bc().SetBool(rail_on, TRUE);
  bc().SetLink(rail_link, rail);
  bc().SetLong(rail_mode, 0);
  std::vector<LVector> on_path;
  for (const TPseudoBaseObject* r : Records(Tree())) on_path.push_back(r->position);
  bc().SetLong(offset_mode, 1);
  const auto records = Records(Tree());
  ASSERT_EQ(records.size(), 10u);
  for (size_t i = 0; i < records.size(); ++i) {
    const Real moved = (records[i]->position - on_path[i]).GetLength();
    if (i == 5) {
      EXPECT_GT(moved, 1.0);
    } else {
      EXPECT_EQ(moved, 0.0) << i;
    }
  }
}

// Offset mode 2 moves each placement as mode 1 does and turns it into the
// cross-section's axes: X the path's normal, Y its binormal, Z their cross
// product, whatever the orientation setting says (mode 1 keeps that
// setting's path frame, whose X axis stands across the arc's plane).
TEST_F(SweepOutputTest, OffsetModeTwoOffsetsAndTurnsIntoTheSectionAxes) {
  ASSERT_NE(AddArc(), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  StoreLineCurve(bc(), size_a_curve, 1, 1);
  StoreLineCurve(bc(), size_b_curve, 1, 1);
  std::vector<LVector> on_path;
  for (const TPseudoBaseObject* r : Records(Tree())) on_path.push_back(r->position);
  bc().SetLong(offset_mode, 1);
  std::vector<LVector> offset;
  std::vector<LMatrix> kept_frame;
  for (const TPseudoBaseObject* r : Records(Tree())) {
    offset.push_back(r->position);
    kept_frame.push_back(r->frame);
  }
  ASSERT_EQ(offset.size(), on_path.size());
  bc().SetLong(offset_mode, 2);
  for (const LONG orientation_value : {0, 1}) {
    SCOPED_TRACE(orientation_value);
    bc().SetLong(orientation, orientation_value);
    const auto records = Records(Tree());
    ASSERT_EQ(records.size(), on_path.size());
    for (size_t i = 0; i < records.size(); ++i) {
      SCOPED_TRACE(i);
      const LVector moved = records[i]->position - on_path[i];
      const LMatrix& f = records[i]->frame;
      EXPECT_NEAR((records[i]->position - offset[i]).GetLength(), 0, 1e-9);
      EXPECT_NEAR(moved.GetLength(), 100, 1e-6);
      EXPECT_EQ(f.off, LVector(0, 0, 0));
      EXPECT_NEAR(f.v1.GetLength(), 1, 1e-9);
      EXPECT_NEAR(f.v2.GetLength(), 1, 1e-9);
      EXPECT_NEAR(f.v1 * f.v2, 0, 1e-9);
      EXPECT_NEAR((f.v3 - f.v1 % f.v2).GetLength(), 0, 1e-9);
      // The offset lies in the plane of the first two axes.
      EXPECT_NEAR(moved * f.v3, 0, 1e-6);
      EXPECT_GT((f.v1 - kept_frame[i].v1).GetLength(), 0.5);
    }
  }
}

const std::vector<odd_reals::RealSetting> kSweepReals = {
    {"DensityPhaseOffset", density_phase_offset}, {"DensityPhaseRate", density_phase_rate},
    {"MaskPhaseOffset", mask_phase_offset},       {"MaskPhaseRate", mask_phase_rate},
    {"MaskThreshold", mask_threshold},            {"SizeA", size_a},
    {"SizeAVariation", size_a_variation},         {"SizeAPhaseOffset", size_a_phase_offset},
    {"SizeAPhaseRate", size_a_phase_rate},        {"SizeB", size_b},
    {"SizeBVariation", size_b_variation},         {"SizeBPhaseOffset", size_b_phase_offset},
    {"SizeBPhaseRate", size_b_phase_rate},        {"AngleStart", angle_start},
    {"AngleRange", angle_range},                  {"EllipseToRectangle", ellipse_to_rectangle},
    {"Turn", turn},
};

// Offset placements along the arc, density and mask curves on, so that every
// real setting takes part.
class SweepOddSettings : public SweepOutputTest, public ::testing::WithParamInterface<odd_reals::OddCase> {
 protected:
  odd_reals::Shape Placements(const odd_reals::OddReal* value) {
    odd_reals::Store(bc(), std::get<0>(GetParam()).id, value);
    odd_reals::Shape shape;
    for (const TPseudoBaseObject* r : Records(Tree())) {
      shape.points.insert(shape.points.end(), {r->position, r->frame.off, r->frame.v1, r->frame.v2, r->frame.v3});
    }
    return shape;
  }
};

TEST_P(SweepOddSettings, GiveFinitePlacementsAsIfAbsent) {
  ASSERT_NE(AddArc(), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  StoreLineCurve(bc(), size_a_curve, 1, 1);
  StoreLineCurve(bc(), size_b_curve, 1, 1);
  bc().SetLong(offset_mode, 1);
  bc().SetBool(density_curve_on, TRUE);
  bc().SetBool(mask_on, TRUE);
  const odd_reals::OddReal& value = std::get<1>(GetParam());
  const odd_reals::Shape absent = Placements(nullptr);
  odd_reals::ExpectAsAbsent(absent, Placements(&value), value);
}

INSTANTIATE_TEST_SUITE_P(Reals, SweepOddSettings, odd_reals::EveryOddValueOf(kSweepReals), odd_reals::OddCaseName());

TEST(SweepShapeTest, ShapesAnswerMinusOneWithoutASize) {
  EXPECT_EQ(compute_ellipsen_pkt_von_winkel(100, 0.00005, 0.3, nullptr, 0), -1.0);
  EXPECT_EQ(compute_rechteck_pkt_von_winkel(0.00005, 100, 0.3, nullptr, 0), -1.0);
  EXPECT_NEAR(compute_ellipsen_pkt_von_winkel(200, 100, std::numbers::pi / 2, nullptr, 0), 100, 1e-9);
  EXPECT_NEAR(compute_rechteck_pkt_von_winkel(200, 100, std::numbers::pi / 2, nullptr, 0), 100, 1e-9);
  EXPECT_NEAR(compute_rechteck_pkt_von_winkel(200, 100, 0, nullptr, 0), 200, 1e-9);
}

// A sweep scaled to nothing has no inverse: positions stay finite.
TEST_F(SweepOutputTest, ASweepScaledToNothingGivesFinitePositions) {
  ASSERT_NE(AddLine(LVector(900, 0, 0)), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  LMatrix flat;
  flat.v1 = LVector(0, 0, 0);
  op_->SetMl(flat);
  for (const TPseudoBaseObject* r : Records(Tree())) {
    EXPECT_TRUE(std::isfinite(r->position.x) && std::isfinite(r->frame.v1.x));
  }
}

// --- Output ---

struct OrderCase {
  std::string name;
  LONG kind;
  std::vector<std::string> shown;
};

class SweepOrderTest : public SweepOutputTest, public ::testing::WithParamInterface<OrderCase> {};

// Parts A, B, A, B in turn over four placements.
TEST_P(SweepOrderTest, ChildrenComeInTheBuildersOrder) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  ASSERT_NE(NamedPart("B", HOST_OBJECT_POLYGON), nullptr);
  bc().SetLong(output_kind, GetParam().kind);
  KeepPlacementsBelow(0.4);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(Shown(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepOrderTest,
                         ::testing::Values(OrderCase{"Instances", output_instances, {"B", "inst:B", "inst:A", "A"}},
                                           OrderCase{"Copies", output_copies, {"B", "A", "B", "A"}}),
                         ParamName());

struct OnePartCase {
  std::string name;
  LONG kind;
  Bool render;
};

class SweepOnePartTest : public SweepOutputTest, public ::testing::WithParamInterface<OnePartCase> {};

// One part over five placements: one copy, then four instances of it.
TEST_P(SweepOnePartTest, OneCopyAndInstancesOfIt) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(NamedPart("P"), nullptr);
  bc().SetLong(output_kind, GetParam().kind);
  KeepPlacementsBelow(0.5);
  ASSERT_NE(Evaluate(), nullptr);
  const std::vector<BaseObject*> children = Children();
  ASSERT_EQ(children.size(), 5u);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"P", "inst:P", "inst:P", "inst:P", "inst:P"}));
  for (size_t i = 1; i < children.size(); ++i) {
    EXPECT_EQ(children[i]->GetDataInstance()->GetBool(INSTANCEOBJECT_RENDERINSTANCE), GetParam().render) << i;
    EXPECT_EQ(hostctl::MessagesReceived(*children[i], 7), 1) << i;
    EXPECT_EQ(hostctl::MessagesReceived(*children[i], 5), 1) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepOnePartTest,
                         ::testing::Values(OnePartCase{"Instances", output_instances, FALSE},
                                           OnePartCase{"RenderInstances", output_render_instances, TRUE}),
                         ParamName());

TEST_F(SweepOutputTest, DefaultsPlaceTenChildrenAlongThePath) {
  ASSERT_NE(AddPath({900}), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  ASSERT_NE(NamedPart("B"), nullptr);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::DescribeOutput(output_), "null children=10");
  EXPECT_EQ(Children()[0]->GetMl().off.x, 100.0);  // B at the second placement
}

struct FilterCase {
  std::string name;
  LONG rule;
  size_t children;
};

class SweepFilterTest : public SweepOutputTest, public ::testing::WithParamInterface<FilterCase> {};

// Three segments of ten placements: the first of each pass, or the tenth
// (one below the head's index of 11), is left out.
TEST_P(SweepFilterTest, TheFirstLastSwitchDropsOnePlacementPerPass) {
  ASSERT_NE(AddPath({100, 100, 100}), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  bc().SetLong(placement_filter, GetParam().rule);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(Children().size(), GetParam().children);
}

INSTANTIATE_TEST_SUITE_P(Rules, SweepFilterTest,
                         ::testing::Values(FilterCase{"KeepAll", 300136, 30u}, FilterCase{"DropFirst", 300137, 27u},
                                           FilterCase{"DropLast", 300138, 27u}),
                         ParamName());

// The host's splines an evaluation makes do not grow with the path's
// segments: every segment is read through the same spline, in both placement
// modes, for instances and copies alike, also where neighbouring segments
// differ in points.
struct SplinesMadeCase {
  std::string name;
  LONG kind;
  LONG mode;
  size_t children_per_segment;  // along a path of eight segments of equal length
};

class SweepSplinesMadeTest : public SweepOutputTest, public ::testing::WithParamInterface<SplinesMadeCase> {
 protected:
  // A path of `segments` straight segments of length 100 side by side, the
  // k-th of k % 3 + 2 points, so that the spline the segments are read
  // through changes size from one to the next.
  static SplineObject* PathOfVaryingPoints(LONG segments) {
    std::vector<LVector> points;
    std::vector<Segment> records;
    for (LONG k = 0; k < segments; ++k) {
      const LONG count = k % 3 + 2;
      for (LONG j = 0; j < count; ++j) points.push_back(LVector(100.0 * j / (count - 1), 1000.0 * k, 0));
      records.push_back(Segment{count, FALSE});
    }
    return segments == 1 ? spline_test::MakeSpline(points) : spline_test::MakeSegmented(points, records);
  }
  // Puts such a path first under the sweep, in place of the one there, and
  // answers the splines the host made for the second of two evaluations
  // along it.
  std::int64_t SplinesMadeAlong(LONG segments) {
    BaseObject* old_path = op_->GetDown();
    BaseObject::Free(old_path);
    SplineObject* path = PathOfVaryingPoints(segments);
    if (!path) return -1;
    path->InsertUnder(op_);
    Evaluate();
    const std::int64_t before = hostctl::NodesMade(HOST_OBJECT_SPLINE);
    Evaluate();
    return hostctl::NodesMade(HOST_OBJECT_SPLINE) - before;
  }
};

TEST_P(SweepSplinesMadeTest, DoNotGrowWithThePathsSegments) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  bc().SetLong(output_kind, GetParam().kind);
  bc().SetLong(placement_mode, GetParam().mode);
  const std::int64_t along_one = SplinesMadeAlong(1);
  ASSERT_GE(along_one, 0);
  const std::int64_t along_eight = SplinesMadeAlong(8);
  EXPECT_EQ(Children().size(), 8 * GetParam().children_per_segment);
  EXPECT_EQ(along_eight, along_one);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SweepSplinesMadeTest,
    ::testing::Values(SplinesMadeCase{"InstancesPerSegment", output_instances, placements_per_segment, 10u},
                      SplinesMadeCase{"CopiesPerSegment", output_copies, placements_per_segment, 10u},
                      SplinesMadeCase{"InstancesOverTheWholePath", output_instances, 3002320, 1u},
                      SplinesMadeCase{"CopiesOverTheWholePath", output_copies, 3002320, 1u}),
    ParamName());

// A mask curve rising from 0 to 1 keeps the placements whose phase lies
// above one half; a rate of one turn per second moves that phase by half a
// turn at half a second, and back at one second.
TEST_F(SweepOutputTest, AMaskRateMovesTheKeptPlacementsOverTime) {
  hostctl::SceneFixture scene({hostctl::Obj("keep")});
  ASSERT_TRUE(scene.ok());
  scene.doc()->SetFps(30);
  ASSERT_NE(AddLine(LVector(900, 0, 0)), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  StoreLineCurve(bc(), mask_curve, 0, 1);
  bc().SetBool(mask_on, TRUE);
  bc().SetReal(mask_phase_rate, 1.0);
  const std::vector<Real> later = {500, 600, 700, 800};
  const std::vector<Real> earlier = {100, 200, 300, 400};
  for (const auto& [seconds, kept] : {std::pair{0.0, later}, std::pair{0.5, earlier}, std::pair{1.0, later}}) {
    scene.doc()->SetTime(BaseTime(seconds));
    ASSERT_NE(Evaluate(), nullptr);
    std::vector<Real> xs;
    for (BaseObject* child : Children()) xs.push_back(std::round(child->GetMl().off.x));
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, kept) << seconds;
  }
}

TEST_F(SweepOutputTest, AMaskAtItsTopRemovesEveryPlacement) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  bc().SetBool(mask_on, TRUE);
  bc().SetReal(mask_threshold, 1.0);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::DescribeOutput(output_), "null children=0");
}

// Parts numbered above the table give an empty null object.
TEST_F(SweepOutputTest, ARangeAboveThePartsGivesAnEmptyNullObject) {
  ASSERT_NE(AddPath({100}), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  bc().SetLong(range_a_from, 9);
  bc().SetLong(range_a_to, 12);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::DescribeOutput(output_), "null children=0");
}

// One object named twice by a selection object: one copy serves both entries.
TEST_F(SweepOutputTest, AnObjectListedTwiceSharesOneCopy) {
  ASSERT_NE(AddPath({100}), nullptr);
  BaseObject* selection = Add(HOST_OBJECT_SELECTION);
  BaseObject* a = NamedPart("A");
  InExcludeData names;
  names.InsertObject(a, 0);
  names.InsertObject(selection, 0);  // nested selections are left out
  selection->GetDataInstance()->SetData(SELECTIONOBJECT_LIST, GeData(names));
  ASSERT_NE(Evaluate(), nullptr);
  const std::vector<std::string> shown = Shown();
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "A"), 1);
}

struct TweenCase {
  std::string name;
  LONG kind;
  LONG discard;
};

class SweepTweenPartTest : public SweepOutputTest, public ::testing::WithParamInterface<TweenCase> {};

TEST_P(SweepTweenPartTest, TweenCopiesAreHandedTheirPlacement) {
  ASSERT_NE(AddPath({100}), nullptr);
  BaseObject* tween = Add(ObjectTween_EXPeriment::plugin_id);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN, tween), nullptr);
  bc().SetLong(output_kind, GetParam().kind);
  ASSERT_NE(Evaluate(), nullptr);
  for (BaseObject* child : Children()) {
    if (child->GetType() != ObjectTween_EXPeriment::plugin_id) continue;
    // Message 5 has taken the hand-over: a copy keeps its placement as its
    // blend value, an instance's cancel leaves the default.
    auto* data = static_cast<ObjectTween_EXPeriment*>(child->GetNodeData());
    EXPECT_EQ(data->pending_blend_on, 0);
    EXPECT_EQ(data->pending_blend_discard, GetParam().discard);
    const Real u = GetParam().discard ? -1.0 : child->GetMl().off.x / 100.0;
    EXPECT_NEAR(data->pending_blend_value, u, 1e-9);
    const Real blend = GetParam().discard ? 0.5 : u;
    EXPECT_NEAR(child->GetDataInstance()->GetReal(10600), blend, 1e-9);
    EXPECT_EQ(hostctl::MessagesReceived(*child, 5), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepTweenPartTest,
                         ::testing::Values(TweenCase{"Copies", output_copies, 0},
                                           TweenCase{"Instances", output_instances, 1}),
                         ParamName());

// A turned sweep turns its output once: the parts stand as the path's world
// frame says.
TEST_F(SweepOutputTest, ATurnedSweepShowsItsPartsAsThePathStands) {
  ASSERT_NE(AddLine(LVector(900, 0, 0)), nullptr);
  ASSERT_NE(NamedPart("A"), nullptr);
  LMatrix turned;
  turned.v1 = LVector(0, 0, -1);
  turned.v3 = LVector(1, 0, 0);
  op_->SetMl(turned);
  ASSERT_NE(Evaluate(), nullptr);
  const LMatrix world = op_->GetMg() * Children()[0]->GetMl();
  EXPECT_TRUE(Near(world.v1, LVector(1, 0, 0)));
  EXPECT_TRUE(Near(world.v2, LVector(0, 1, 0)));
  EXPECT_TRUE(Near(world.v3, LVector(0, 0, -1)));
}

// Every allocation failing in turn: no instance without its copy, nothing
// left behind, and a copy made after every earlier one failed still finds
// its place. The tween's copy needs memory of the module's own, so its copies
// can fail.
class SweepWithoutMemoryTest : public SweepOutputTest, public ::testing::WithParamInterface<OnePartCase> {};

TEST_P(SweepWithoutMemoryTest, NoInstanceLinksNothingAndNothingIsLeftBehind) {
  ASSERT_NE(AddPath({100, 100}), nullptr);
  bc().SetLong(output_kind, GetParam().kind);
  BaseObject* tween = NamedPart("A", ObjectTween_EXPeriment::plugin_id);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN, tween), nullptr);
  Evaluate();  // the pool's first block stays for the process
  BaseObject::Free(output_);
  ExpectEveryFailingAllocationGivesAllOrNothing(
      [this] {
        Evaluate();
        for (const std::string& shown : Shown()) EXPECT_NE(shown, "inst:none");
        return Children().size();
      },
      [this] { BaseObject::Free(output_); }, std::size_t{20}, std::size_t{0});
}

INSTANTIATE_TEST_SUITE_P(Kinds, SweepWithoutMemoryTest,
                         ::testing::Values(OnePartCase{"Instances", output_instances, FALSE},
                                           OnePartCase{"Copies", output_copies, FALSE}),
                         ParamName());

}  // namespace
