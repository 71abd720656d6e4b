// The viewport drawing of the selected bender tag, through the host's
// recording BaseDraw: when it draws, what it draws, and that it never shows
// what an earlier evaluation stored.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

#include "hostctl/draw.h"
#include "support/param_name.h"
#include "unit/object/generators/bend/bend_fixture.h"

namespace {

using bend_test::Bender;
using bend_test::BendFixture;
using bend_test::ExpectNear;
using bend_test::kPi;

const Bender kEighthArcs{.u = 0.5, .r1 = 50, .a1 = kPi / 8, .r2 = 50, .a2 = kPi / 8};

class BendDrawTest : public BendFixture {
 protected:
  // Evaluates the contour once, as the host does before it draws.
  void Evaluate() {
    SplineObject* s = Contour();
    SplineObject::Free(s);
  }
  hostctl::DrawRecord DrawHandles() { return hostctl::DrawObject(op_, DRAWPASS_HANDLES); }
  static LVector Color(int k) { return ObjectBend_EXPeriment::col_coll.colors[k]; }
  static LVector First(const hostctl::DrawnStrip& s) { return s.vertices.front().position; }
  static LVector Last(const hostctl::DrawnStrip& s) { return s.vertices.back().position; }
};

struct QuietCase {
  std::string name;
  DRAWPASS pass;
  int object_state;  // 0 shown, 1 switched off, 2 hidden through its parent, 3 hidden itself
};

class BendQuietDrawTest : public BendDrawTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(BendQuietDrawTest, DrawsNothing) {
  const QuietCase& c = GetParam();
  BaseObject* parent = BaseObject::Alloc(HOST_OBJECT_NULL);
  op_->InsertUnder(parent);
  Select(AddBender(kEighthArcs));
  Evaluate();
  ASSERT_FALSE(DrawHandles().strips.empty());
  if (c.object_state == 1) op_->SetDeformMode(FALSE);
  if (c.object_state == 2) {
    parent->SetEditorMode(MODE_OFF);
    op_->SetEditorMode(MODE_UNDEF);
  }
  if (c.object_state == 3) op_->SetEditorMode(MODE_OFF);
  const hostctl::DrawRecord record = hostctl::DrawObject(op_, c.pass);
  EXPECT_EQ(record.result, DRAWRESULT_OK);
  EXPECT_TRUE(record.strips.empty());
  op_->Remove();
  BaseObject::Free(parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, BendQuietDrawTest,
                         ::testing::Values(QuietCase{"ObjectPass", DRAWPASS_OBJECT, 0},
                                           QuietCase{"BoxPass", DRAWPASS_BOX, 0},
                                           QuietCase{"HighlightPass", DRAWPASS_HIGHLIGHTS, 0},
                                           QuietCase{"SwitchedOff", DRAWPASS_HANDLES, 1},
                                           QuietCase{"HiddenThroughItsParent", DRAWPASS_HANDLES, 2},
                                           QuietCase{"HiddenItself", DRAWPASS_HANDLES, 3}),
                         ParamName());

TEST_F(BendDrawTest, EighthArcsDrawAxisTangentsRadiiAndMarkers) {
  op_->SetMl(LMatrix(LVector(0, 0, 10), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  Select(AddBender(kEighthArcs));
  Evaluate();
  const hostctl::DrawRecord record = DrawHandles();
  EXPECT_EQ(record.result, DRAWRESULT_OK);
  // Axis, then the arc before (equal radii) and the arc after.
  ASSERT_EQ(record.strips.size(), 7u);
  const int colors[] = {6, 1, 0, 2, 4, 3, 5};
  const std::size_t sizes[] = {2, 2, 4, 10, 2, 4, 10};
  for (std::size_t k = 0; k < 7; ++k) {
    ASSERT_EQ(record.strips[k].vertices.size(), sizes[k]) << k;
    for (const hostctl::DrawnVertex& v : record.strips[k].vertices) {
      EXPECT_EQ(v.color, Color(colors[k])) << k;
      EXPECT_EQ(v.flags, NOCLIP_D);
    }
  }
  const LVector P = First(record.strips[0]);
  // The drawn point lies on the bent line at the sample of u = 0.5, where
  // the arc before has turned the line by pi/8.
  EXPECT_NEAR(P.z, 10, 1e-9);
  const LVector tA(std::cos(kPi / 8), std::sin(kPi / 8), 0);
  ExpectNear(Last(record.strips[0]), P + LVector(0, 0, 100), 1e-9);
  ExpectNear(Last(record.strips[1]), P - tA * 100, 1e-9);
  ExpectNear(Last(record.strips[4]), P + tA * 100, 1e-9);
  for (std::size_t group : {2u, 5u}) {
    const hostctl::DrawnStrip& radii = record.strips[group];
    const LVector C = radii.vertices[1].position;
    EXPECT_EQ(First(radii), P);
    EXPECT_NEAR(Len(C - P), 50, 1e-9);
    EXPECT_NEAR(Len(Last(radii) - C), 50, 1e-9);
    for (const hostctl::DrawnVertex& v : record.strips[group + 1].vertices) EXPECT_NEAR(Len(v.position - C), 40, 1e-9);
    // The marker ends on the radius line to P.
    ExpectNear(Last(record.strips[group + 1]), C + (P - C) * 0.8, 1e-9);
  }
  // Both centres lie on the side of positive angles.
  ExpectNear(record.strips[2].vertices[1].position, record.strips[5].vertices[1].position, 1e-9);
}

TEST_F(BendDrawTest, LargerArcIsDrawnFirst) {
  Select(AddBender({.u = 0.5, .r1 = 30, .a1 = 0.3, .r2 = 80, .a2 = -0.3}));
  Evaluate();
  const hostctl::DrawRecord record = DrawHandles();
  ASSERT_EQ(record.strips.size(), 7u);
  EXPECT_EQ(record.strips[1].vertices[0].color, Color(4));  // the arc after
  EXPECT_EQ(record.strips[4].vertices[0].color, Color(1));
  // A negative angle puts the centre on the other side.
  const LVector P = First(record.strips[0]);
  const LVector after_centre = record.strips[2].vertices[1].position;
  const LVector before_centre = record.strips[5].vertices[1].position;
  EXPECT_NEAR(Len(after_centre - P), 80, 1e-9);
  EXPECT_NEAR(Len(before_centre - P), 30, 1e-9);
  EXPECT_LT((after_centre - P) * (before_centre - P), 0);
}

TEST_F(BendDrawTest, ArcWithoutAngleDrawsItsTangentOnly) {
  Select(AddBender({.u = 0.5, .r1 = 20, .a1 = 0, .r2 = 50, .a2 = kPi / 8}));
  Evaluate();
  const hostctl::DrawRecord record = DrawHandles();
  ASSERT_EQ(record.strips.size(), 5u);
  EXPECT_EQ(record.strips[4].vertices[0].color, Color(1));
  EXPECT_EQ(record.strips[4].vertices.size(), 2u);
}

TEST_F(BendDrawTest, OnlyTheSelectedTagIsDrawn) {
  AddBender({.u = 0.2, .r1 = 10, .a1 = 0.2});
  BaseTag* selected = AddBender({.u = 0.6, .r1 = 10, .a1 = 0.2});
  Evaluate();
  EXPECT_TRUE(DrawHandles().strips.empty());  // nothing selected
  Select(selected);
  Evaluate();
  const hostctl::DrawRecord record = DrawHandles();
  ASSERT_FALSE(record.strips.empty());
  EXPECT_GT(First(record.strips[0]).x, 500);
}

TEST_F(BendDrawTest, NothingBeforeTheFirstEvaluation) {
  Select(AddBender(kEighthArcs));
  EXPECT_TRUE(DrawHandles().strips.empty());
  EXPECT_EQ(bend().GetHandleCount(op_), 0);
}

// Three tags, the third selected and drawn; then the third and the first
// are deleted: what the earlier evaluation stored is not drawn.
TEST_F(BendDrawTest, DeletedSelectionLeavesNothingStale) {
  BaseTag* first = AddBender({.u = 0.2, .r1 = 10, .a1 = 0.2});
  AddBender({.u = 0.4, .r1 = 10, .a1 = 0.2});
  BaseTag* third = AddBender({.u = 0.8, .r1 = 10, .a1 = 0.2});
  Select(third);
  Evaluate();
  ASSERT_FALSE(DrawHandles().strips.empty());
  BaseTag::Free(third);
  BaseTag::Free(first);
  Evaluate();
  EXPECT_TRUE(DrawHandles().strips.empty());
}

// A selected tag whose position moves beyond the line's samples is not
// drawn with the samples an earlier evaluation stored.
TEST_F(BendDrawTest, SelectionBeyondTheSamplesIsNotDrawnFromEarlierSamples) {
  BaseTag* tag = AddBender(kEighthArcs);
  Select(tag);
  Evaluate();
  ASSERT_FALSE(DrawHandles().strips.empty());
  tag->GetDataInstance()->SetReal(BENDER_RELATIVE_POSITION, 1.5);
  Evaluate();
  EXPECT_TRUE(DrawHandles().strips.empty());
  tag->GetDataInstance()->SetReal(BENDER_RELATIVE_POSITION, 1.0);  // the last sample pair
  Evaluate();
  EXPECT_EQ(DrawHandles().strips.size(), 7u);
}

// Counts strips and vertices without allocating: the host's heap
// bookkeeping belongs to the thread that evaluates.
class CountingDraw final : public BaseDraw {
 public:
  void SetMatrix_Matrix(BaseObject*, const LMatrix&) override {}
  void LineStripBegin() override { ++strips; }
  void LineStrip(const LVector&, const LVector&, LONG) override { ++vertices; }
  void LineStripEnd() override {}
  int strips = 0;
  int vertices = 0;
};

// The viewport may draw while another thread evaluates: with 200 tags every
// evaluation makes the collection again, and the drawing still reads only
// what a finished evaluation published (run under AddressSanitizer).
TEST_F(BendDrawTest, DrawingWhileAnotherThreadEvaluatesReadsOnlyPublishedState) {
  for (int k = 0; k < 200; ++k) AddBender({.u = k / 200.0, .r1 = 5, .a1 = 0.01, .r2 = 5, .a2 = -0.01});
  Select(op_->GetFirstTag()->GetNext());
  Evaluate();
  std::atomic<bool> done{false};
  std::thread evaluator([&] {
    for (int k = 0; k < 30; ++k) Evaluate();
    done = true;
  });
  int draws = 0, partial = 0;
  BaseDrawHelp help(op_->GetMg());
  while (!done.load() || draws == 0) {
    CountingDraw draw;
    bend().Draw(op_, DRAWPASS_HANDLES, &draw, &help);
    // Axis, two tangents of 2, two radius strips of 4, two markers.
    if (draw.strips != 7 || draw.vertices < 2 + 2 + 2 + 4 + 4 + 2) ++partial;
    ++draws;
  }
  evaluator.join();
  EXPECT_GT(draws, 0);
  EXPECT_EQ(partial, 0);
}

}  // namespace
