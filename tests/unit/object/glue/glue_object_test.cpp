// The glue object through the host: capture, following the selection,
// blends, the cases where it stays put, switching off, copies, the button,
// and its captured state in scene files.
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/commands.h"
#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "my_standards/math/susi0_geometry.h"
#include "object/glue/glue_selection.h"
#include "support/param_name.h"
#include "support/test_generator.h"
#include "unit/object/glue/glue_fixture.h"

namespace {

using glue_test::ExpectNear;
using glue_test::GlueFixture;
using glue_test::Moved;

class GlueObjectTest : public GlueFixture {};

TEST_F(GlueObjectTest, NewObjectIsOffJoinsAheadOfTheGeneratorsAndStaysPut) {
  const BaseContainer* bc = glue_->GetDataInstance();
  EXPECT_FALSE(bc->GetBool(glue_param_on, TRUE));
  EXPECT_EQ(bc->GetReal(glue_param_position_blend), 1.0);
  EXPECT_EQ(bc->GetReal(glue_param_direction_blend), 0.0);
  EXPECT_EQ(hostctl::JoinedPriorities(glue_), std::vector<LONG>{glue_execution_priority});
  Link(glue_, triangle_);
  Pass();
  EXPECT_EQ(glue_->GetMg(), Moved(LVector(3, 2, 5)));
  EXPECT_EQ(Record(glue_).capture_count, 0);
}

TEST_F(GlueObjectTest, CapturedObjectMovesWithTheHost) {
  Capture(triangle_);
  EXPECT_EQ(Record(glue_).used_count, 3);
  Pass();
  ExpectNear(glue_->GetMg(), Moved(LVector(3, 2, 5)));
  MoveHost(LVector(10, 0, 0));
  Pass();
  ExpectNear(glue_->GetMg(), Moved(LVector(13, 2, 5)));
}

TEST_F(GlueObjectTest, TurningTheHostTurnsTheGluedPositionButKeepsTheOrientation) {
  Capture(triangle_);
  host_->SetMl(LMatrix(LVector(), LVector(0, 1, 0), LVector(-1, 0, 0), LVector(0, 0, 1)));
  Pass();
  ExpectNear(glue_->GetMg(), Moved(LVector(-2, 3, 5)));
}

TEST_F(GlueObjectTest, PositionBlendZeroPutsItAtTheCentreOfThePoints) {
  Capture(triangle_);
  glue_->GetDataInstance()->SetReal(glue_param_position_blend, 0.0);
  MoveHost(LVector(0, 0, 1));
  Pass();
  ExpectNear(glue_->GetMg().off, LVector(10.0 / 3, 10.0 / 3, 1));
}

TEST_F(GlueObjectTest, BlendsThatAreNoNumbersReadAsTheirPresets) {
  Capture(triangle_);
  glue_->GetDataInstance()->SetReal(glue_param_position_blend, std::numeric_limits<Real>::quiet_NaN());
  glue_->GetDataInstance()->SetReal(glue_param_direction_blend, std::numeric_limits<Real>::infinity());
  Pass();
  ExpectNear(glue_->GetMg(), Moved(LVector(3, 2, 5)));
}

// Settings that are finite one by one can overflow together, in the new
// matrix or in a point it would carry: the object then keeps the matrix it
// had, and what it carries stays finite. It carries a polygon object "Marker"
// at `offset` whose one point sits at `point`: right below it, under a null
// below it, or as the output of a generator below it (in the generator's
// cache, which the host built before the move). It was captured with axes
// `axis_length` long, then set back to unit axes.
enum class Carried { kChild, kUnderANull, kInAGeneratorsCache };

struct OverflowCase {
  std::string name;
  Real axis_length;
  Real position_blend;
  LVector offset;
  LVector point;
  Carried carried;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

// A generator whose output is a polygon object of one point at g_far_point.
constexpr LONG kFarPointGenerator = 1000502;
LVector g_far_point;

class FarPoint : public ObjectData {
 public:
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override {
    PolygonObject* output = PolygonObject::Alloc(1, 0);
    if (output) output->GetPointW()[0] = g_far_point;
    return output;
  }
};

NodeData* AllocFarPoint() { return new FarPoint; }

class GlueOverflowTest : public GlueFixture, public ::testing::WithParamInterface<OverflowCase> {
 protected:
  void SetUp() override {
    GlueFixture::SetUp();
    ASSERT_TRUE(RegisterTestGenerator(kFarPointGenerator, "Far point", &AllocFarPoint));
  }

  // The marker below the glue object, as the case places it.
  void AddMarker() {
    const OverflowCase& c = GetParam();
    if (c.carried == Carried::kInAGeneratorsCache) {
      g_far_point = c.point;
      BaseObject* generator = BaseObject::Alloc(kFarPointGenerator);
      ASSERT_NE(generator, nullptr);
      generator->SetMl(Moved(c.offset));
      generator->InsertUnder(glue_);
      hostctl::EvaluateGenerator(generator);
      ASSERT_NE(generator->GetCache(), nullptr);
      generator_ = generator;
      return;
    }
    PolygonObject* marker = PolygonObject::Alloc(1, 0);
    ASSERT_NE(marker, nullptr);
    marker->GetPointW()[0] = c.point;
    marker->SetMl(Moved(c.offset));
    BaseObject* up = glue_;
    if (c.carried == Carried::kUnderANull) {
      up = BaseObject::Alloc(HOST_OBJECT_NULL);
      up->InsertUnder(glue_);
    }
    marker->InsertUnder(up);
    marker_ = marker;
  }
  // Where the marker's point is now; in a generator's cache, in the cache
  // the host holds now.
  LVector MarkerPoint() const {
    const BaseObject* marker = generator_ ? generator_->GetCache() : marker_;
    if (!marker) return LVector();
    const LMatrix mg = generator_ ? generator_->GetMg() * marker->GetMl() : marker->GetMg();
    return mg * static_cast<const PolygonObject*>(marker)->GetPointR()[0];
  }

  const BaseObject* marker_ = nullptr;
  const BaseObject* generator_ = nullptr;
};

TEST_P(GlueOverflowTest, PlacementThatLeavesTheFiniteRangeKeepsTheOldMatrix) {
  const Real a = GetParam().axis_length;
  glue_->SetMl(LMatrix(LVector(3, 2, 5), LVector(a, 0, 0), LVector(0, a, 0), LVector(0, 0, a)));
  Capture(triangle_);
  glue_->SetMl(Moved(LVector(3, 2, 5)));
  AddMarker();
  ASSERT_TRUE(marker_ || generator_);
  glue_->GetDataInstance()->SetReal(glue_param_position_blend, GetParam().position_blend);
  const LMatrix before = glue_->GetMg();
  MoveHost(LVector(10, 0, 0));
  Pass();
  EXPECT_EQ(glue_->GetMg(), before);
  EXPECT_TRUE(vector_is_finite(MarkerPoint()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GlueOverflowTest,
    ::testing::Values(
        OverflowCase{"PositionBlendOverflowsTheMatrix", 1, 1e308, LVector(), LVector(), Carried::kChild},
        OverflowCase{"CapturedAxesOf1e308CarryAPointPastTheEnd", 1e308, 1, LVector(), LVector(10, 0, 0),
                     Carried::kChild},
        OverflowCase{"ChildPlacedPastTheEnd", 1, 1e307, LVector(0, 0, 1.5e308), LVector(), Carried::kChild},
        OverflowCase{"PointPastTheEnd", 1, 1e307, LVector(), LVector(0, 0, 1.5e308), Carried::kChild},
        OverflowCase{"GrandchildPointPastTheEnd", 1, 1e307, LVector(), LVector(0, 0, 1.5e308),
                     Carried::kUnderANull},
        OverflowCase{"GeneratorOutputPointPastTheEnd", 1, 1e307, LVector(), LVector(0, 0, 1.5e308),
                     Carried::kInAGeneratorsCache}),
    ParamName());

// Near the end of the finite range a placement that keeps every point finite
// is still taken.
TEST_F(GlueObjectTest, PlacementFarOutThatStaysFiniteIsTaken) {
  Capture(triangle_);
  PolygonObject* marker = PolygonObject::Alloc(1, 0);
  marker->GetPointW()[0] = LVector(0, 0, 1e307);
  marker->InsertUnder(glue_);
  glue_->GetDataInstance()->SetReal(glue_param_position_blend, 1e307);
  MoveHost(LVector(10, 0, 0));
  Pass();
  EXPECT_GT(glue_->GetMg().off.z, 1e307);
  EXPECT_TRUE(vector_is_finite(marker->GetMg() * marker->GetPointR()[0]));
}

// The glue object sits 5 units from the points' centre along the direction
// given; direction blend 1 then turns its y axis that way.
struct DirectionCase {
  std::string name;
  LVector away;  // from the centre of the triangle
  LMatrix axes;  // expected axes (offset unused)
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class GlueDirectionTest : public GlueFixture, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(GlueDirectionTest, DirectionBlendOneTurnsTheYAxisTowardTheGluedPosition) {
  const LVector at = LVector(10.0 / 3, 10.0 / 3, 0) + GetParam().away;
  glue_->SetMl(Moved(at));
  Capture(triangle_);
  glue_->GetDataInstance()->SetReal(glue_param_direction_blend, 1.0);
  Pass();
  LMatrix expected = GetParam().axes;
  expected.off = at;
  ExpectNear(glue_->GetMg(), expected);
}

INSTANTIATE_TEST_SUITE_P(Directions, GlueDirectionTest,
                         ::testing::Values(DirectionCase{"AlongZ", LVector(0, 0, 5),
                                                         LMatrix(LVector(), LVector(1, 0, 0), LVector(0, 0, 1),
                                                                 LVector(0, -1, 0))},
                                           DirectionCase{"AlongY", LVector(0, 5, 0), Moved(LVector())},
                                           // Along the captured x axis no frame is left: the captured axes stay.
                                           DirectionCase{"AlongTheCapturedXAxis", LVector(5, 0, 0), Moved(LVector())}),
                         ParamName());

// After the capture the host moves by (10, 0, 0) and something else changes
// that leaves the captured coefficients without matching points: the object
// stays where it is.
struct StayPutCase {
  std::string name;
  void (*change)(PolygonObject* host, SelectionTag* points);
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const StayPutCase& c, std::ostream* os) { *os << c.name; }

class GlueStayPutTest : public GlueFixture, public ::testing::WithParamInterface<StayPutCase> {};

TEST_P(GlueStayPutTest, ObjectStaysWhereItIs) {
  auto* points = static_cast<SelectionTag*>(host_->MakeTag(HOST_TAG_POINT_SELECTION));
  for (LONG i : {0, 1, 2}) points->GetBaseSelect()->Select(i);
  Capture(points);
  Pass();
  const LMatrix before = glue_->GetMg();
  MoveHost(LVector(10, 0, 0));
  GetParam().change(host_, points);
  Pass();
  EXPECT_EQ(glue_->GetMg(), before);
  EXPECT_TRUE(IsOn(glue_));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, GlueStayPutTest,
    ::testing::Values(StayPutCase{"SelectionShrunkToTwoPoints",
                                  [](PolygonObject*, SelectionTag* points) {
                                    points->GetBaseSelect()->DeselectAll();
                                    points->GetBaseSelect()->Select(0);
                                    points->GetBaseSelect()->Select(1);
                                  }},
                      StayPutCase{"SelectionGrownToFourPoints",
                                  [](PolygonObject*, SelectionTag* points) { points->GetBaseSelect()->Select(3); }},
                      StayPutCase{"HostDeformedToFewerPoints",
                                  [](PolygonObject* host, SelectionTag*) {
                                    hostctl::SetObjectDeformCache(host, PolygonObject::Alloc(2, 0));
                                  }}),
    ParamName());

TEST_F(GlueObjectTest, TwoSelectedPointsCannotBeCaptured) {
  auto* points = static_cast<SelectionTag*>(host_->MakeTag(HOST_TAG_POINT_SELECTION));
  points->GetBaseSelect()->Select(0);
  points->GetBaseSelect()->Select(1);
  Link(glue_, points);
  SwitchOn(glue_);
  EXPECT_EQ(Record(glue_).capture_count, 0);
  EXPECT_EQ(Record(glue_).used_count, -1);
}

// A capture must load again: more used points than a scene file may hold are
// not captured at all.
struct CaptureSizeCase {
  const char* name;
  LONG points;
  bool captured;
};

class GlueCaptureSizeTest : public GlueFixture, public ::testing::WithParamInterface<CaptureSizeCase> {};

TEST_P(GlueCaptureSizeTest, CapturesNoMorePointsThanAFileMayHold) {
  PolygonObject* big = PolygonObject::Alloc(GetParam().points, 0);
  ASSERT_NE(big, nullptr);
  LVector* p = big->GetPointW();
  for (LONG i = 0; i < GetParam().points; ++i) p[i] = LVector(i % 317, i / 317, (i * 7) % 13);
  doc_->InsertObject(big, nullptr, nullptr);
  auto* all = static_cast<SelectionTag*>(big->MakeTag(HOST_TAG_POINT_SELECTION));
  for (LONG i = 0; i < GetParam().points; ++i) all->GetBaseSelect()->Select(i);
  Link(glue_, all);
  SwitchOn(glue_);
  EXPECT_EQ(Record(glue_).capture_count, GetParam().captured ? 1 : 0);
  EXPECT_EQ(Record(glue_).used_count, GetParam().captured ? GetParam().points : -1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GlueCaptureSizeTest,
                         ::testing::Values(CaptureSizeCase{"AtTheBound", glue_max_used_points, true},
                                           CaptureSizeCase{"AboveTheBound", glue_max_used_points + 1, false}),
                         ParamName());

TEST_F(GlueObjectTest, PointsOfASplineAreFollowedToo) {
  SplineObject* spline = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
  spline->GetPointW()[1] = LVector(10, 0, 0);
  spline->GetPointW()[2] = LVector(0, 0, 10);
  doc_->InsertObject(spline, nullptr, nullptr);
  auto* points = static_cast<SelectionTag*>(spline->MakeTag(HOST_TAG_POINT_SELECTION));
  for (LONG i : {0, 1, 2}) points->GetBaseSelect()->Select(i);
  Capture(points);
  spline->SetMl(Moved(LVector(0, -4, 0)));
  Pass();
  ExpectNear(glue_->GetMg(), Moved(LVector(3, -2, 5)));
}

TEST_F(GlueObjectTest, DropTestAcceptsSelectionTagsAndOtherGlueObjects) {
  BaseObject* other = MakeGlue("Other", LVector());
  BaseTag* phong = host_->MakeTag(HOST_TAG_PHONG);
  struct Drop {
    GeListNode* element;
    Bool accepted;
  };
  for (const Drop& d : {Drop{triangle_, TRUE}, Drop{other, TRUE}, Drop{glue_, FALSE}, Drop{host_, FALSE},
                        Drop{phong, FALSE}, Drop{nullptr, FALSE}}) {
    DescriptionCheckDragAndDrop drop;
    drop.id = DescID(glue_param_link);
    drop.element = d.element;
    EXPECT_TRUE(glue_->Message(MSG_DESCRIPTION_CHECKDRAGANDDROP, &drop));
    EXPECT_EQ(drop.result, d.accepted) << (d.element ? static_cast<BaseList2D*>(d.element)->GetName().str() : "none");
  }
}

TEST_F(GlueObjectTest, LinkedGlueObjectSwitchesGluingOffAndNeverPlaces) {
  BaseObject* other = MakeGlue("Other", LVector());
  Link(glue_, other);
  SwitchOn(glue_);
  EXPECT_FALSE(IsOn(glue_));
  EXPECT_EQ(Record(glue_).capture_count, 0);
  glue_->GetDataInstance()->SetBool(glue_param_on, TRUE);  // set behind the object's back
  Pass();
  EXPECT_EQ(glue_->GetMg(), Moved(LVector(3, 2, 5)));
}

// A glue object may not follow a selection on an object that lies under a
// switched-on glue object.
TEST_F(GlueObjectTest, EnabledGlueAncestorOfTheHostSwitchesGluingOff) {
  BaseObject* outer = MakeGlue("Outer", LVector());
  host_->InsertUnder(outer);
  Link(glue_, triangle_);
  SwitchOn(glue_);
  EXPECT_FALSE(IsOn(glue_));
  outer->SetDeformMode(FALSE);
  SwitchOn(glue_);
  EXPECT_TRUE(IsOn(glue_));
}

TEST_F(GlueObjectTest, DuplicateStaysPutUntilGluingIsSwitchedOnInIt) {
  Capture(triangle_);
  BaseObject* copy = glue_->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  doc_->InsertObject(copy, nullptr, nullptr);
  EXPECT_TRUE(IsOn(copy));
  MoveHost(LVector(10, 0, 0));
  Pass();
  EXPECT_EQ(copy->GetMg(), Moved(LVector(3, 2, 5)));
  ExpectNear(glue_->GetMg().off, LVector(13, 2, 5));
  Changed(copy, glue_param_on);
  MoveHost(LVector(0, 1, 0));
  Pass();
  ExpectNear(copy->GetMg().off, LVector(3, 3, 5));
}

TEST_F(GlueObjectTest, ButtonRunsBothCommandsOnEachChildAndRestoresTheActiveObject) {
  BaseObject* first = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* second = BaseObject::Alloc(HOST_OBJECT_NULL);
  first->InsertUnderLast(glue_);
  second->InsertUnderLast(glue_);
  doc_->SetActiveObject(host_);
  hostctl::ClearCalledCommands();
  DescriptionCommand other;
  other.id = DescID(glue_param_position_blend);
  glue_->Message(MSG_DESCRIPTION_COMMAND, &other);
  EXPECT_TRUE(hostctl::CalledCommands().empty());
  DescriptionCommand button;
  button.id = DescID(glue_param_child_commands);
  EXPECT_TRUE(glue_->Message(MSG_DESCRIPTION_COMMAND, &button));
  std::vector<std::pair<LONG, BaseObject*>> calls;
  for (const hostctl::CalledCommand& c : hostctl::CalledCommands()) calls.emplace_back(c.id, c.active);
  EXPECT_EQ(calls, (std::vector<std::pair<LONG, BaseObject*>>{
                       {1011985, first}, {1011983, first}, {1011985, second}, {1011983, second}}));
  EXPECT_EQ(doc_->GetActiveObject(), host_);
  hostctl::ClearCalledCommands();
}

TEST_F(GlueObjectTest, SceneFileKeepsTheCapture) {
  Capture(triangle_);
  HyperFile* out = hostctl::NewWritingHyperFile();
  std::string error;
  ASSERT_TRUE(hostctl::WriteDocument(doc_, out, &error)) << error;
  HyperFile* in = hostctl::NewReadingHyperFile(hostctl::HyperFileBytes(out));
  BaseDocument* loaded = hostctl::ReadDocument(in, &error);
  HyperFile::Free(out);
  HyperFile::Free(in);
  ASSERT_NE(loaded, nullptr) << error;
  hostctl::OpenDocument(loaded);
  BaseObject* glue = loaded->SearchObject(String("Glue"));
  BaseObject* host = loaded->SearchObject(String("Host"));
  EXPECT_EQ(Record(glue).capture_count, 1);
  host->SetMl(Moved(LVector(0, 0, -5)));
  loaded->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  ExpectNear(glue->GetMg(), Moved(LVector(3, 2, 0)));
}

TEST_F(GlueObjectTest, LinkClassifierAndAncestorSearch) {
  BaseObject* outer = MakeGlue("Outer", LVector());
  BaseObject* middle = MakeGlue("Middle", LVector());
  middle->InsertUnder(outer);
  host_->InsertUnder(middle);
  EXPECT_EQ(check_glue_linkfeld_linkedlink(glue_, 0), Object_Glue_A_EXPeriment::plugin_id);
  EXPECT_EQ(check_glue_linkfeld_linkedlink(glue_, 1), -1);
  EXPECT_EQ(check_glue_linkfeld_linkedlink(triangle_, 1), HOST_TAG_POLYGON_SELECTION);
  EXPECT_EQ(check_glue_linkfeld_linkedlink(host_, 0), -1);
  EXPECT_EQ(check_glue_linkfeld_linkedlink(triangle_, 2), -1);
  LONG has_parent = -5;
  EXPECT_EQ(get_up_glue(host_, &has_parent, 1), middle);
  EXPECT_EQ(has_parent, 1);
  middle->SetDeformMode(FALSE);
  EXPECT_EQ(get_up_glue(host_, &has_parent, 1), outer);
  EXPECT_EQ(has_parent, 0);
  EXPECT_EQ(get_up_glue(host_, &has_parent, 0), middle);
  EXPECT_EQ(get_up_glue(outer, &has_parent, 0), nullptr);
  EXPECT_EQ(has_parent, 0);
}

}  // namespace
