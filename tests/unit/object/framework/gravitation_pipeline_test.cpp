// The generator base class in the host's evaluation: execution priorities,
// update messages, dirty marks, cache reuse or rebuild per cache policy, and
// the generator's tags copied onto its result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/generators/bend/bendtst.h"
#include "object/framework/gravitation.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/helix/Hel_X.h"
#include "hostctl/scene_fixture.h"
#include "object/generators/tween/objtween.h"
#include "unit/object/module/registered_module.h"
#include "object/generators/list/fromlist.h"
#include "object/generators/mix/splimix.h"
#include "support/param_name.h"
#include "object/generators/sweep/supsweep.h"
#include "object/module/gravitation_register.h"

namespace {

using hostctl::Obj;
using Types = std::vector<LONG>;

// Static cast with no type check, valid only for nodes whose node data is a Gravitation_.
Gravitation_& DataOf(BaseObject* op) { return *static_cast<Gravitation_*>(op->GetNodeData()); }

// Tag types in list order from the first tag, so comparisons check order as well as content.
Types TagTypes(const BaseObject* op) {
  Types types;
  for (const BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) types.push_back(t->GetType());
  return types;
}

// --- Priorities and update messages, with the module's own registrations ---

struct PriorityCase {
  const char* name;
  LONG type;
  Types want;        // what the base's AddToExecution asks for
  Types host_asks;   // what the host gets when it asks the registered generator
  bool keeps_base;   // the generator keeps the base's AddToExecution
};

// The seven priorities asked for by List, Bend and Tween.
const Types kSevenPriorities = {900, 1000, 2000, 3000, 4000, 5000, 5100};

class PriorityTest : public ::testing::TestWithParam<PriorityCase> {
 protected:
  // Registration is checked in the test body rather than in a SetUp.
  RegisteredModule module_;
};

TEST_P(PriorityTest, EachGeneratorTypeJoinsAtItsPriorities) {
  const PriorityCase& tc = GetParam();
  ASSERT_TRUE(module_.ok());
  BaseObject* op = BaseObject::Alloc(tc.type);
  ASSERT_NE(op, nullptr);
  PriorityList list;
  // Qualified, so this is the base's AddToExecution even where a generator overrides it.
  EXPECT_TRUE(DataOf(op).Gravitation_::AddToExecution(op, &list));
  Types asked;
  for (const PriorityList::Entry& e : list.GetEntries()) {
    asked.push_back(e.priority);
    // Every entry must name the node itself, with no flags.
    EXPECT_EQ(e.node, op);
    EXPECT_EQ(e.flags, 0);
  }
  EXPECT_EQ(asked, tc.want);
  if (tc.keeps_base) {
    // JoinedPriorities shows what the host actually asked for under the module's registration
    // flags, which can be less than what the base wants.
    EXPECT_EQ(hostctl::JoinedPriorities(op), tc.host_asks);
  }
  BaseObject::Free(op);
}

INSTANTIATE_TEST_SUITE_P(
    Generators, PriorityTest,
    ::testing::Values(PriorityCase{"Grid", Gravitation_::grid_plugin_id, {5000}, {5000}, true},
                      PriorityCase{"List", FromList_EXPeriment::plugin_id, kSevenPriorities, kSevenPriorities, true},
                      PriorityCase{"Mixing", MixSpline_EXPeriment::plugin_id, {5000}, {5000}, true},
                      PriorityCase{"Helix", Hel_X_EXPeriment::plugin_id, {5000}, {5000}, true},
                      PriorityCase{"Growth", GroMo_EXPerimentSplit::plugin_id_gro, {5000}, {5000}, true},
                      PriorityCase{"Morph", GroMo_EXPerimentSplit::plugin_id_moo, {5000}, {5000}, true},
                      // Registered without OBJECT_CALL_ADDEXECUTION: never asked.
                      PriorityCase{"Bend", ObjectBend_EXPeriment::plugin_id, kSevenPriorities, {}, true},
                      PriorityCase{"Tween", ObjectTween_EXPeriment::plugin_id, kSevenPriorities, {}, true}),
    ParamName());

// List joins at seven priorities and gets eight updates per pass, one per priority plus a second
// one at 1000; Grid joins once at 5000 and gets one.
TEST(UpdateMessageTest, EveryPassSendsOnePerJoinedPriorityAndTwoAt1000) {
  RegisteredModule module;
  ASSERT_TRUE(module.ok());
  hostctl::SceneFixture scene({Obj("List", FromList_EXPeriment::plugin_id), Obj("Grid", Gravitation_::grid_plugin_id),
                               Obj("Bend", ObjectBend_EXPeriment::plugin_id)});
  ASSERT_TRUE(scene.ok());
  for (int pass = 1; pass <= 2; ++pass) {
    scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    // The counts add up over passes, so after pass 2 List has 16.
    EXPECT_EQ(hostctl::MessagesReceived(*scene["List"], MSG_UPDATE), 8 * pass);
    EXPECT_EQ(hostctl::MessagesReceived(*scene["Grid"], MSG_UPDATE), pass);
    EXPECT_EQ(hostctl::MessagesReceived(*scene["Bend"], MSG_UPDATE), 0);  // never asked to join
  }
}

struct ExecuteCase {
  const char* name;
  LONG priority;
  // MSG_UPDATE count expected after one Execute: 2 at priority 1000 and 1 at any other priority.
  std::int64_t updates;
};

class ExecuteTest : public ::testing::TestWithParam<ExecuteCase> {};

TEST_P(ExecuteTest, MarksTheObjectDirtyAndSendsItsUpdate) {
  hostctl::SceneGuard guard;
  // A plain host object paired with a standalone Gravitation_, so Execute is exercised without a
  // registered generator.
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  Gravitation_ data;
  const ULONG matrix = op->GetDirty(DIRTYFLAGS_MATRIX);
  const ULONG values = op->GetDirty(DIRTYFLAGS_DATA);
  const ULONG cache = op->GetDirty(DIRTYFLAGS_CACHE);
  // Execute raises the matrix, data and cache dirty counters by one each.
  EXPECT_EQ(data.Execute(op, nullptr, nullptr, GetParam().priority, 0), EXECUTIONRESULT_OK);
  EXPECT_EQ(op->GetDirty(DIRTYFLAGS_MATRIX), matrix + 1);
  EXPECT_EQ(op->GetDirty(DIRTYFLAGS_DATA), values + 1);
  EXPECT_EQ(op->GetDirty(DIRTYFLAGS_CACHE), cache + 1);
  EXPECT_EQ(hostctl::MessagesReceived(*op, MSG_UPDATE), GetParam().updates);
  // CheckDirty raises only the matrix and data counters, leaving cache at +1.
  data.CheckDirty(op, nullptr);
  EXPECT_EQ(op->GetDirty(DIRTYFLAGS_MATRIX), matrix + 2);
  EXPECT_EQ(op->GetDirty(DIRTYFLAGS_DATA), values + 2);
  EXPECT_EQ(op->GetDirty(DIRTYFLAGS_CACHE), cache + 1);
  // A null object still gets EXECUTIONRESULT_OK.
  EXPECT_EQ(data.Execute(nullptr, nullptr, nullptr, 1000, 0), EXECUTIONRESULT_OK);
  BaseObject::Free(op);
}

INSTANTIATE_TEST_SUITE_P(Priorities, ExecuteTest,
                         ::testing::Values(ExecuteCase{"At900", 900, 1}, ExecuteCase{"At1000", 1000, 2},
                                           ExecuteCase{"At5100", 5100, 1}),
                         ParamName());

// --- Cache policies, with build operations that answer a spline ---

struct Builds {
  // Number of build calls, including those that answer null.
  int count = 0;
  // When set, the build answers nullptr instead of a spline.
  bool answer_null = false;
  // When set, the built spline is moved to (5, 6, 7).
  bool moved_output = false;
};
// Global because the registered allocators take no arguments and the doubles must reach shared
// state; PipelineTest::SetUp resets it.
Builds g_builds;

// A spline with two children, the first with a child of its own.
SplineObject* NewOutput() {
  // Counted before the null check, so a null answer still counts as a build.
  ++g_builds.count;
  if (g_builds.answer_null) return nullptr;
  SplineObject* out = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  BaseObject* a = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* a1 = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* b = BaseObject::Alloc(HOST_OBJECT_NULL);
  a->SetName("A");
  a1->SetName("A1");
  b->SetName("B");
  // B goes under first and A after it, so A ends up as the first child, as the tree in the comment
  // above requires and the tag test's GetDown walk expects.
  b->InsertUnder(out);
  a->InsertUnder(out);
  a1->InsertUnder(a);
  if (g_builds.moved_output) out->SetMl(MatrixMove(LVector(5, 6, 7)));
  return out;
}

// A build that lists its switched-on children, as a build that reads them does.
void ListInputs(BaseObject* op) {
  // Starts a new dependence list and adds only children whose deform mode is on, so a switched-off
  // child is never listed.
  op->NewDependenceList();
  for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
    if (c->GetDeformMode()) op->AddDependence(nullptr, c);
  }
}

// Only the mixing double lists its inputs before building, which is what the dependence cache
// policy compares on the next pass.
class MixingDouble : public MixSpline_EXPeriment {
 public:
  SplineObject* do_GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) override {
    ListInputs(op);
    return NewOutput();
  }
};
class GrowthDouble : public GroMo_EXPerimentSplit {
 public:
  SplineObject* GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) override { return NewOutput(); }
};
class HelixDouble : public Hel_X_EXPeriment {
 public:
  SplineObject* GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) override { return NewOutput(); }
};

NodeData* AllocMixing() { return new MixingDouble; }
NodeData* AllocGrowth() { return new GrowthDouble; }
NodeData* AllocHelix() { return new HelixDouble; }
// A plain TagData, enough for tags of the three types registered in SetUp to exist.
NodeData* AllocTag() { return new TagData; }

// The generators registered as the module registers them, with build
// operations of their own; and the tag types the copies are about.
class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears the build count and switches left over from an earlier test.
    g_builds = Builds();
    t_HostOS = hostctl::OsTable();
    // The generators are registered under their real plugin IDs, but with allocators that create
    // the doubles.
    ASSERT_TRUE(my_RegisterObjectPlugin(MixSpline_EXPeriment::plugin_id, "Mix", 0x808c, &AllocMixing, String(), 0));
    ASSERT_TRUE(
        my_RegisterObjectPlugin(GroMo_EXPerimentSplit::plugin_id_gro, "Grow", 0x808c, &AllocGrowth, String(), 0));
    ASSERT_TRUE(my_RegisterObjectPlugin(Hel_X_EXPeriment::plugin_id, "Helix", 0x808c, &AllocHelix, String(), 0));
    // Bend keeps its real allocator, so its tag exclusions come from its own code.
    ASSERT_TRUE(my_RegisterObjectPlugin(ObjectBend_EXPeriment::plugin_id, "Bend", 0x84,
                                        &ObjectBend_EXPeriment::AllocGenSpli, String(), 0));
    // Three tag types the copy tests put on generators, registered so tags of these types can be
    // created.
    for (LONG tag : {1028682, 1028513, 1029026}) {
      ASSERT_TRUE(HostRegisterTagPlugin(Filename(), tag, "tag", 0, &AllocTag, "", nullptr, 0));
    }
  }

  // Together with scene_guard_, puts module and scene state back after each test.
  ModuleStateGuard state_;
  hostctl::SceneGuard scene_guard_;
};

struct PolicyCase {
  const char* name;
  LONG type;
  int change;  // 0 nothing, 1 a child's parameter set, 2 a child switched off, 3 the generator's parameter set
  // Whether the second pass must build again and replace the cache.
  bool rebuilt;
};

class CachePolicyTest : public PipelineTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(CachePolicyTest, CacheIsReusedOrBuiltAgain) {
  const PolicyCase& tc = GetParam();
  hostctl::SceneFixture scene({Obj("G", tc.type).Children({Obj("A"), Obj("B")})});
  ASSERT_TRUE(scene.ok());
  // Caches only: neither Execute nor CheckDirty marks the generator.
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  // The first cache is kept so identity can show reuse as opposed to a rebuild.
  BaseObject* first = scene["G"]->GetCache();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(g_builds.count, 1);
  if (tc.change == 1) scene["A"]->SetParameter(DescLevel(7), GeData(Real{1}), DESCFLAGS_0);
  // Switching B off changes which children the mixing double lists.
  if (tc.change == 2) scene["B"]->SetDeformMode(FALSE);
  if (tc.change == 3) scene["G"]->SetParameter(DescLevel(7), GeData(Real{1}), DESCFLAGS_0);
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  EXPECT_EQ(g_builds.count, tc.rebuilt ? 2 : 1);
  EXPECT_EQ(scene["G"]->GetCache() == first, !tc.rebuilt);
}

// Helix builds every pass; Growth rebuilds only when its own parameter changes and ignores a
// child; Mixing rebuilds when a listed child changes or is switched off, or on its own change.
INSTANTIATE_TEST_SUITE_P(
    Policies, CachePolicyTest,
    ::testing::Values(PolicyCase{"AlwaysBuildUnchanged", Hel_X_EXPeriment::plugin_id, 0, true},
                      PolicyCase{"DirtyFlagUnchanged", GroMo_EXPerimentSplit::plugin_id_gro, 0, false},
                      PolicyCase{"DirtyFlagChildChanged", GroMo_EXPerimentSplit::plugin_id_gro, 1, false},
                      PolicyCase{"DirtyFlagOwnChange", GroMo_EXPerimentSplit::plugin_id_gro, 3, true},
                      PolicyCase{"DependencesUnchanged", MixSpline_EXPeriment::plugin_id, 0, false},
                      PolicyCase{"DependencesChildChanged", MixSpline_EXPeriment::plugin_id, 1, true},
                      PolicyCase{"DependencesChildSwitchedOff", MixSpline_EXPeriment::plugin_id, 2, true},
                      PolicyCase{"DependencesOwnChange", MixSpline_EXPeriment::plugin_id, 3, true}),
    ParamName());

// The host program runs every pass (animation, expressions, caches). A
// generator joins the expression pass, and its Execute marks it dirty, so
// with nothing changed between passes each pass builds it again, whatever
// its cache policy.
struct HostPassCase {
  const char* name;
  LONG type;
};

class HostPassSetTest : public PipelineTest, public ::testing::WithParamInterface<HostPassCase> {};

// Unlike the caches-only passes above, the expression pass marks the generator dirty, so the build
// count equals the pass number under every policy.
TEST_P(HostPassSetTest, EveryPassBuildsAgain) {
  hostctl::SceneFixture scene({Obj("G", GetParam().type).Children({Obj("A"), Obj("B")})});
  ASSERT_TRUE(scene.ok());
  for (int pass = 1; pass <= 3; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0));
    EXPECT_EQ(g_builds.count, pass);
    ASSERT_NE(scene["G"]->GetCache(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Policies, HostPassSetTest,
                         ::testing::Values(HostPassCase{"AlwaysBuild", Hel_X_EXPeriment::plugin_id},
                                           HostPassCase{"DirtyFlag", GroMo_EXPerimentSplit::plugin_id_gro},
                                           HostPassCase{"Dependences", MixSpline_EXPeriment::plugin_id}),
                         ParamName());

// B is off, so only A is listed; the second pass reuses the cache, and only the listed child is
// consumed.
TEST_F(PipelineTest, ChildrenListedByTheCacheTestAreConsumed) {
  hostctl::SceneFixture scene({Obj("G", MixSpline_EXPeriment::plugin_id).Children({Obj("A"), Obj("B").Off()})});
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  EXPECT_EQ(g_builds.count, 1);
  EXPECT_EQ(hostctl::DependenceList(*scene["G"]), std::vector<BaseObject*>{scene["A"]});
  EXPECT_TRUE(hostctl::IsConsumed(*scene["A"]));
  EXPECT_FALSE(hostctl::IsConsumed(*scene["B"]));
}

TEST_F(PipelineTest, MixingResultStandsAtTheIdentity) {
  // The build moves its spline to (5, 6, 7), and M itself stands at (1, 0, 0).
  g_builds.moved_output = true;
  hostctl::SceneFixture scene({Obj("M", MixSpline_EXPeriment::plugin_id).Ml(MatrixMove(LVector(1, 0, 0))),
                               Obj("H", Hel_X_EXPeriment::plugin_id)});
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  // Mixing's cache ends at the identity, carrying neither the build's offset nor M's move; Helix's
  // cache keeps the build's offset.
  EXPECT_EQ(scene["M"]->GetCache()->GetMg(), LMatrix());
  EXPECT_EQ(scene["H"]->GetCache()->GetMg().off, LVector(5, 6, 7));
}

TEST_F(PipelineTest, BuildThatAnswersNullLeavesNoCacheAndCopiesNoTags) {
  hostctl::SceneFixture scene({Obj("H", Hel_X_EXPeriment::plugin_id).Tags({HOST_TAG_TEXTURE})});
  g_builds.answer_null = true;
  // Texture tags alive before the build, so any copy made for the missing result would show in the
  // count.
  const std::int64_t tags = hostctl::LiveNodes(HOST_TAG_TEXTURE);
  // A direct call counts as the first build; the pass below makes the second.
  EXPECT_EQ(DataOf(scene["H"]).GetVirtualObjects(scene["H"], nullptr), nullptr);
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  EXPECT_EQ(scene["H"]->GetCache(), nullptr);
  EXPECT_EQ(hostctl::LiveNodes(HOST_TAG_TEXTURE), tags);
  EXPECT_EQ(g_builds.count, 2);
}

TEST(DispatchTest, TypesWithoutBuildOperationInTheBaseAnswerNull) {
  RegisteredModule module;
  ASSERT_TRUE(module.ok());
  // Qualified base calls for three types that have no build operation in the base, each answering
  // null.
  for (LONG type : {SuperSweep_EXPeriment::plugin_id, ObjectTween_EXPeriment::plugin_id,
                    ObjectBend_EXPeriment::plugin_id}) {
    BaseObject* op = BaseObject::Alloc(type);
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(DataOf(op).Gravitation_::GetVirtualObjects(op, nullptr), nullptr) << type;
    BaseObject::Free(op);
  }
  Gravitation_ data;
  BaseObject* host_object = BaseObject::Alloc(HOST_OBJECT_NULL);
  // Also null for a host object with no generator type, and for no object at all.
  EXPECT_EQ(data.GetVirtualObjects(host_object, nullptr), nullptr);
  EXPECT_EQ(data.GetVirtualObjects(nullptr, nullptr), nullptr);
  BaseObject::Free(host_object);
}

TEST_F(PipelineTest, ResultAndEverythingBelowItGetTheGeneratorsTagsInReverse) {
  // 1028682 is the Helix's own sound tag type and is left out of the copies.
  hostctl::SceneFixture scene({Obj("H", Hel_X_EXPeriment::plugin_id).Tags({1028682, HOST_TAG_TEXTURE, HOST_TAG_UVW})});
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  BaseObject* out = scene["H"]->GetCache();
  ASSERT_NE(out, nullptr);
  const Types want = {HOST_TAG_UVW, HOST_TAG_TEXTURE};
  // The copies stand before the spline's own point and tangent tags.
  EXPECT_EQ(TagTypes(out), (Types{HOST_TAG_UVW, HOST_TAG_TEXTURE, HOST_TAG_POINT, HOST_TAG_TANGENT}));
  // A, A1 below A, and B: every object under the result gets the same copies.
  for (BaseObject* below : {out->GetDown(), out->GetDown()->GetDown(), out->GetDown()->GetNext()}) {
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(TagTypes(below), want) << below->GetName().str();
  }
  // The generator keeps its own tags, in their original order.
  EXPECT_EQ(TagTypes(scene["H"]), (Types{1028682, HOST_TAG_TEXTURE, HOST_TAG_UVW}));
}

struct CopyCase {
  const char* name;
  LONG generator_type;
  Types want;  // on the result and on its follower
};

class TagExclusionTest : public PipelineTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(TagExclusionTest, EachGeneratorLeavesOutItsOwnList) {
  const CopyCase& tc = GetParam();
  // G carries four tags in the order 1028513, 1029026, texture, 1028682.
  hostctl::SceneFixture scene({Obj("G", HOST_OBJECT_NULL).Tags({1028513, 1029026, HOST_TAG_TEXTURE, 1028682}),
                               Obj("R").Children({Obj("R1")}), Obj("F")});
  // The lists go by the generator's type; a stand-in object of that type
  // carries the tags.
  BaseObject* generator = BaseObject::Alloc(tc.generator_type);
  ASSERT_NE(generator, nullptr);
  // All of G's tags go to the generator, in the same order.
  scene["G"]->CopyTagsTo(generator, -1, -1, -1, nullptr);
  BaseObject* result = scene["R"];
  // A standalone base instance does the copy, so the exclusion lists depend only on the
  // generator's type.
  Gravitation_ data;
  data.handle_copy_tags(generator, result);
  EXPECT_EQ(TagTypes(result), tc.want);
  EXPECT_EQ(TagTypes(scene["R1"]), tc.want);
  // The copy reaches the result, its child and the following object alike.
  EXPECT_EQ(TagTypes(scene["F"]), tc.want);  // the result's follower
  // A null result is accepted and copies nothing.
  data.handle_copy_tags(generator, nullptr);
  BaseObject::Free(generator);
}

// The kept tags appear reversed: Helix keeps 1029026 and texture and shows texture then 1029026,
// while Bend drops only 1029026 and shows 1028682, texture, 1028513.
INSTANTIATE_TEST_SUITE_P(
    Generators, TagExclusionTest,
    ::testing::Values(CopyCase{"Helix", Hel_X_EXPeriment::plugin_id, {HOST_TAG_TEXTURE, 1029026}},
                      CopyCase{"Mixing", MixSpline_EXPeriment::plugin_id, {HOST_TAG_TEXTURE, 1029026}},
                      CopyCase{"Growth", GroMo_EXPerimentSplit::plugin_id_gro, {HOST_TAG_TEXTURE, 1029026}},
                      CopyCase{"Bend", ObjectBend_EXPeriment::plugin_id, {1028682, HOST_TAG_TEXTURE, 1028513}}),
    ParamName());

}  // namespace
