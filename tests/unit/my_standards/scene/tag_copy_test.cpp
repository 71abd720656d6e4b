// Copying tags onto results: order, filters, reach, host mode, the
// per-generator exclusion lists, and the tag cursor.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "object/sound/tag/grav_tween.h"
#include "object/generators/tween/soundvartag_tween.h"
#include "object/generators/mix/soundvartag_mixa.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/susi0.h"
#include "object/framework/plugin_table.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;
using Types = std::vector<LONG>;

// Lists an object's tag types from its first tag on, so tests compare both which tags exist and
// their order.
Types TagTypes(const BaseObject* op) {
  Types types;
  for (const BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) types.push_back(t->GetType());
  return types;
}

// G holds the tags to copy; R (with its own tag) and its neighbours receive.
class TagCopyTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
  // G carries TEXTURE, UVW and POINT. R carries SEGMENT and has the children R1 (with R11) and R2.
  // S follows R and has the child S1.
  SceneFixture scene_{{
      Obj("G").Tags({HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_POINT}),
      Obj("R").Tags({HOST_TAG_SEGMENT}).Children({Obj("R1").Children({Obj("R11")}), Obj("R2")}),
      Obj("S").Children({Obj("S1")}),
  }};
};

// Mode 1 copies only listed types and mode 2 only unlisted ones; any other mode copies every tag,
// as the cases below show.
struct FilterCase {
  const char* name;
  LONG list_mode;
  std::optional<Types> list;  // without the terminator; nullopt: a null list
  Types want;                 // R's tags afterwards
};

class TagFilterTest : public TagCopyTest, public ::testing::WithParamInterface<FilterCase> {};

// Each copy goes in at the front, so G's TEXTURE, UVW, POINT arrive as POINT, UVW, TEXTURE ahead
// of R's own SEGMENT; G keeps all three.
TEST_P(TagFilterTest, CopiesStandReversedBeforeTheTargetsOwnTags) {
  const FilterCase& c = GetParam();
  Types list;
  if (c.list) {
    list = *c.list;
    // Lists handed to the copy end in -1.
    list.push_back(-1);
  }
  copy_alltags_to_obj_do_copy_tags(scene_["G"], scene_["R"], c.list_mode, c.list ? list.data() : nullptr);
  EXPECT_EQ(TagTypes(scene_["R"]), c.want);
  EXPECT_EQ(TagTypes(scene_["G"]), (Types{HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_POINT}));
}

// A null list acts as an empty one: unlisted mode then copies everything and listed mode copies
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Filters, TagFilterTest,
    ::testing::Values(
        FilterCase{"unlisted_of_empty_list", 2, Types{},
                   {HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_TEXTURE, HOST_TAG_SEGMENT}},
        FilterCase{"listed_only", 1, Types{HOST_TAG_UVW}, {HOST_TAG_UVW, HOST_TAG_SEGMENT}},
        FilterCase{"unlisted_only", 2, Types{HOST_TAG_UVW},
                   {HOST_TAG_POINT, HOST_TAG_TEXTURE, HOST_TAG_SEGMENT}},
        FilterCase{"other_mode_copies_all", 0, Types{HOST_TAG_UVW},
                   {HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_TEXTURE, HOST_TAG_SEGMENT}},
        FilterCase{"null_list_is_empty_unlisted", 2, std::nullopt,
                   {HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_TEXTURE, HOST_TAG_SEGMENT}},
        FilterCase{"null_list_is_empty_listed", 1, std::nullopt, {HOST_TAG_SEGMENT}}),
    ParamName());

// siblings and descend turn on reaching the target's following siblings and its descendants;
// reached holds the objects that must receive copies.
struct ReachCase {
  const char* name;
  int siblings;
  int descend;
  std::set<std::string> reached;
};

class TagReachTest : public TagCopyTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TagReachTest, CloneModeReachesSiblingsAndDescendantsAsAsked) {
  const ReachCase& c = GetParam();
  const LONG list[] = {HOST_TAG_UVW, -1};
  // Clone mode with list mode 2 and a list holding only UVW: each reached object gets POINT and
  // TEXTURE, while UVW stays behind.
  EXPECT_TRUE(copy_alltags_to_obj(scene_["G"], scene_["R"], 1, c.siblings, c.descend, 2, list));
  for (const char* name : {"R", "R1", "R11", "R2", "S", "S1"}) {
    Types want = {HOST_TAG_POINT, HOST_TAG_TEXTURE};
    if (std::string(name) == "R") want.push_back(HOST_TAG_SEGMENT);
    // An object out of reach keeps what it had: R its SEGMENT, the others nothing.
    if (!c.reached.count(name)) want = std::string(name) == "R" ? Types{HOST_TAG_SEGMENT} : Types{};
    EXPECT_EQ(TagTypes(scene_[name]), want) << name;
  }
  EXPECT_EQ(TagTypes(scene_["G"]).size(), 3u);
}

// descend alone reaches only the first-child chain R, R1, R11; R2 also needs siblings. siblings
// alone adds S without S1.
INSTANTIATE_TEST_SUITE_P(Reach, TagReachTest,
                         ::testing::Values(ReachCase{"everything", 1, 1, {"R", "R1", "R11", "R2", "S", "S1"}},
                                           ReachCase{"first_children_only", 0, 1, {"R", "R1", "R11"}},
                                           ReachCase{"siblings_only", 1, 0, {"R", "S"}},
                                           ReachCase{"target_only", 0, 0, {"R"}}),
                         ParamName());

// A target's own points, UVWs or segments stay its first tag of their type:
// a copy of such a variable tag is not put in front of them. Targets without
// one still get the copy.
TEST(VariableTagCopyTest, ATypeTheTargetCarriesAsVariableTagIsNotCopied) {
  hostctl::SceneGuard scene_guard;
  SceneFixture scene({Obj("G").Tags({HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_SEGMENT, HOST_TAG_POINT}),
                      Obj("R").Tags({HOST_TAG_POINT, HOST_TAG_UVW}).Children({Obj("R1").Tags({HOST_TAG_SEGMENT})})});
  ASSERT_TRUE(scene.ok());
  EXPECT_TRUE(copy_alltags_to_obj(scene["G"], scene["R"], 1, 0, 1, 2, nullptr));
  // R already carries POINT and UVW, so only SEGMENT and TEXTURE go in front of them. R1 carries
  // SEGMENT, so it gets POINT, UVW and TEXTURE but no second SEGMENT.
  EXPECT_EQ(TagTypes(scene["R"]), (Types{HOST_TAG_SEGMENT, HOST_TAG_TEXTURE, HOST_TAG_POINT, HOST_TAG_UVW}));
  EXPECT_EQ(TagTypes(scene["R1"]), (Types{HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_TEXTURE, HOST_TAG_SEGMENT}));
}

// With the translator allocation failing, clone mode still copies all three tags onto S. In clone
// mode a null source or target also answers true.
TEST_F(TagCopyTest, CloneModeSurvivesWithoutTranslatorAndNullLists) {
  hostctl::FailSceneAllocationNumber(1);  // the translator
  EXPECT_TRUE(copy_alltags_to_obj(scene_["G"], scene_["S"], 1, 0, 0, 2, nullptr));
  EXPECT_EQ(TagTypes(scene_["S"]), (Types{HOST_TAG_POINT, HOST_TAG_UVW, HOST_TAG_TEXTURE}));
  EXPECT_TRUE(copy_alltags_to_obj(nullptr, scene_["S"], 1, 1, 1, 2, nullptr));
  EXPECT_TRUE(copy_alltags_to_obj(scene_["G"], nullptr, 1, 1, 1, 2, nullptr));
}

// Allocation 2 is the TEXTURE clone, so S ends with only POINT and UVW.
TEST_F(TagCopyTest, AFailedCloneIsLeftOut) {
  hostctl::FailSceneAllocationNumber(2);  // the first tag's node, after its translator
  copy_alltags_to_obj_do_copy_tags(scene_["G"], scene_["S"], 0, nullptr);
  EXPECT_EQ(TagTypes(scene_["S"]), (Types{HOST_TAG_POINT, HOST_TAG_UVW}));
}

// Copying tags when each scene allocation in turn fails: a clone that could
// not be made is left out, never inserted as a null tag, and every clone that
// was made sits on an object.
struct FailedCloneCase {
  const char* name;
  void (*copy)(BaseObject* source, BaseObject* target);
  // For one object: 3 on G, 1 on R and 3 copies on R. Clone mode onto R, R1 and S adds three
  // copies to each of the three.
  size_t complete_tags;  // tags on all objects once every clone is made
};

void PrintTo(const FailedCloneCase& c, std::ostream* os) { *os << c.name; }

class FailedCloneTest : public ::testing::TestWithParam<FailedCloneCase> {
 protected:
  // kNames covers every object of the scene built in the test, and kTagTypes every tag type it
  // uses, for counting live tag nodes.
  static constexpr const char* kNames[] = {"G", "R", "R1", "S"};
  static constexpr LONG kTagTypes[] = {HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_POINT, HOST_TAG_SEGMENT};

  static size_t TagsOnObjects(const SceneFixture& scene) {
    size_t count = 0;
    for (const char* name : kNames) count += TagTypes(scene[name]).size();
    return count;
  }
  // Counts the live tag nodes of those types. Matching this against the tags sitting on objects
  // shows a clone that was made but never inserted, or one that was freed while in use.
  static std::int64_t LiveTags() {
    std::int64_t count = 0;
    for (LONG type : kTagTypes) count += hostctl::LiveNodes(type);
    return count;
  }

  hostctl::SceneGuard guard_;
};

TEST_P(FailedCloneTest, NoNullTagIsInsertedAndNoCloneIsLost) {
  const FailedCloneCase& c = GetParam();
  const std::int64_t null_inserts = hostctl::NullTagInsertions();
  // Far more allocations than either copy makes: the last runs fail none.
  constexpr std::int64_t kAllocationsToFail = 64;
  bool complete = false;
  int incomplete_copies = 0;
  // Each pass builds a fresh scene and makes allocation number failing fail, from the copy's first
  // allocation to well past its last.
  for (std::int64_t failing = 1; failing <= kAllocationsToFail; ++failing) {
    SceneFixture scene({Obj("G").Tags({HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_POINT}),
                        Obj("R").Tags({HOST_TAG_SEGMENT}).Children({Obj("R1")}), Obj("S")});
    ASSERT_TRUE(scene.ok());
    hostctl::FailSceneAllocationNumber(failing);
    c.copy(scene["G"], scene["R"]);
    // Cleared before counting and before the next scene is built, so only the copy meets a failing
    // allocation.
    hostctl::ClearSceneFailures();
    const size_t tags = TagsOnObjects(scene);
    // Only the last pass sets complete for the check after the loop, and that pass fails no
    // allocation.
    complete = tags == c.complete_tags;
    if (!complete) ++incomplete_copies;
    EXPECT_EQ(hostctl::NullTagInsertions(), null_inserts) << "allocation " << failing << " failed";
    EXPECT_EQ(LiveTags(), static_cast<std::int64_t>(tags)) << "allocation " << failing << " failed";
  }
  EXPECT_TRUE(complete) << "a copy that fails no allocation is whole";
  // Makes sure at least one failure hit a clone allocation; otherwise the loop would show nothing.
  EXPECT_GT(incomplete_copies, 0) << "no failure reached a clone";
}

INSTANTIATE_TEST_SUITE_P(
    Copies, FailedCloneTest,
    ::testing::Values(
        FailedCloneCase{"onto_one_object",
                        [](BaseObject* source, BaseObject* target) {
                          copy_alltags_to_obj_do_copy_tags(source, target, 0, nullptr);
                        },
                        3 + 1 + 3},
        FailedCloneCase{"clone_mode_onto_siblings_and_children",
                        [](BaseObject* source, BaseObject* target) {
                          EXPECT_TRUE(copy_alltags_to_obj(source, target, 1, 1, 1, 0, nullptr));
                        },
                        3 + 1 + 3 * 3}),
    ParamName());

// Host mode (clone flag 0) ignores the list and both reach flags. R keeps SEGMENT first and gets
// TEXTURE, UVW, POINT after it in G's order. A null source or target answers false.
TEST_F(TagCopyTest, HostModeCopiesEveryTagOntoTheTargetAlone) {
  const LONG list[] = {HOST_TAG_UVW, -1};
  EXPECT_TRUE(copy_alltags_to_obj(scene_["G"], scene_["R"], 0, 1, 1, 1, list));
  EXPECT_EQ(TagTypes(scene_["R"]), (Types{HOST_TAG_SEGMENT, HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_POINT}));
  EXPECT_TRUE(TagTypes(scene_["R1"]).empty());
  EXPECT_TRUE(TagTypes(scene_["S"]).empty());
  EXPECT_FALSE(copy_alltags_to_obj(scene_["G"], nullptr, 0, 0, 0, 0, nullptr));
  EXPECT_FALSE(copy_alltags_to_obj(nullptr, scene_["R"], 0, 0, 0, 0, nullptr));
}

// When the translator cannot be allocated, host mode answers false, copies nothing and leaves no
// extra nodes alive.
TEST_F(TagCopyTest, HostModeAnswersFalseWithoutTranslator) {
  const std::int64_t before = hostctl::LiveNodesTotal();
  hostctl::FailSceneAllocationNumber(1);
  EXPECT_FALSE(copy_alltags_to_obj(scene_["G"], scene_["S"], 0, 0, 0, 0, nullptr));
  EXPECT_TRUE(TagTypes(scene_["S"]).empty());
  EXPECT_EQ(hostctl::LiveNodesTotal(), before);
}

// The generators leave their sound variation tags (and the tween its own) on
// the generator when they copy its tags onto their results.
TEST(GeneratorTagCopyTest, ExclusionListsKeepSoundTagsOffTheResults) {
  hostctl::SceneGuard scene_guard;
  hostctl::RegistryGuard registry;
  // Both sound tag types are registered so the scene can hold tags of these IDs.
  ASSERT_TRUE(HostRegisterTagPlugin(Filename(), 1028515, "mix sound", 0x2000000B, &Alloc_SoundVarTagB, "", nullptr, 0));
  ASSERT_TRUE(HostRegisterTagPlugin(Filename(), 1028517, "tween sound", 0x2000000B, &Alloc_SoundVarTagE, "", nullptr, 0));
  SceneFixture scene({Obj("G").Tags({HOST_TAG_TEXTURE, 1028515, HOST_TAG_UVW, 1028517}),
                      Obj("R").Children({Obj("R1").Children({Obj("R11")}), Obj("R2")}), Obj("S")});
  ASSERT_TRUE(scene.ok());
  // The list for 1018443 holds both sound IDs, so every reached object, S included, gets only UVW
  // and TEXTURE.
  EXPECT_TRUE(copy_alltags_to_obj(scene["G"], scene["R"], 1, 1, 1, 2,
                                  get_copy_alltags_to_obj_list_negative_tags(1018443, 0)));
  for (const char* name : {"R", "R1", "R11", "R2", "S"}) {
    EXPECT_EQ(TagTypes(scene[name]), (Types{HOST_TAG_UVW, HOST_TAG_TEXTURE})) << name;
  }
  EXPECT_TRUE(copy_alltags_to_obj(scene["G"], scene["S"], 1, 0, 0, 2,
                                  get_copy_alltags_to_obj_list_negative_tags(1018162, 0)));
  // S carries a UVW tag from the first copy: no second one goes in front of it.
  EXPECT_EQ(TagTypes(scene["S"]), (Types{1028515, HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_TEXTURE}));
  // The copied sound tag has node data of its own, not G's.
  EXPECT_NE(scene["S"]->GetTag(1028515)->GetNodeData(), scene["G"]->GetTag(1028515)->GetNodeData());
}

struct ExclusionCase {
  const char* name;
  LONG generator;
  LONG flag;
  // nullopt means the list getter answers a null pointer.
  std::optional<Types> want;  // without the terminator
};

class ExclusionListTest : public ::testing::TestWithParam<ExclusionCase> {};

TEST_P(ExclusionListTest, ChoosesTheListByGeneratorType) {
  const ExclusionCase& c = GetParam();
  const LONG* list = get_copy_alltags_to_obj_list_negative_tags(c.generator, c.flag);
  if (!c.want) {
    EXPECT_EQ(list, nullptr);
    return;
  }
  ASSERT_NE(list, nullptr);
  // Reads up to the -1 terminator, which is not stored in got.
  Types got;
  while (*list != -1) got.push_back(*list++);
  EXPECT_EQ(got, *c.want);
}

// The list expected for most generator types below.
const Types kSoundTags = {1028513, 1028514, 1028515, 1028516, 1028517, 1028682, 1029142, 1029144};

// 1018162 and 1029025 each get a one-entry list. 1018445, a host object type, and a call with flag
// 1 get none.
INSTANTIATE_TEST_SUITE_P(
    Generators, ExclusionListTest,
    ::testing::Values(ExclusionCase{"tween", 1018162, 0, Types{1028517}},
                      ExclusionCase{"bend", 1029025, 0, Types{1029026}},
                      ExclusionCase{"grid", 1018163, 0, kSoundTags},
                      ExclusionCase{"dormant_1018440", 1018440, 0, kSoundTags},
                      ExclusionCase{"info_id", 1018441, 0, kSoundTags},
                      ExclusionCase{"concatenation", 1018442, 0, kSoundTags},
                      ExclusionCase{"mixing", 1018443, 0, kSoundTags},
                      ExclusionCase{"dormant_1018444", 1018444, 0, kSoundTags},
                      ExclusionCase{"list", 1028534, 0, kSoundTags},
                      ExclusionCase{"helix", 1028681, 0, kSoundTags},
                      ExclusionCase{"chaining", 1029027, 0, kSoundTags},
                      ExclusionCase{"branch", 1029028, 0, kSoundTags},
                      ExclusionCase{"growth", 1029141, 0, kSoundTags},
                      ExclusionCase{"morph", 1029143, 0, kSoundTags},
                      ExclusionCase{"sweep_has_none", 1018445, 0, std::nullopt},
                      ExclusionCase{"host_type_has_none", HOST_OBJECT_SPLINE, 0, std::nullopt},
                      ExclusionCase{"flag_set", 1018162, 1, std::nullopt}),
    ParamName());

// Accepts only tags whose parameter 1 is set.
class MarkedTags : public T_gettag_struct {
 public:
  using T_gettag_struct::T_gettag_struct;
  // Reads parameter 1 as a bool. The unmarked tags t0 and t2 are skipped, so an unset parameter
  // counts as false.
  LONG check_geeignet(BaseTag* tag) override { return tag->GetDataInstance()->GetBool(1); }
};

// get_next_tag returns each following tag of the cursor's type that check_geeignet accepts. After
// answering nullptr, current is null and the next call starts again at the first tag.
TEST_F(TagCopyTest, TagCursorStepsThroughAcceptedTagsOfItsType) {
  SceneFixture tags({Obj("T").Tags({HOST_TAG_TEXTURE, HOST_TAG_UVW, HOST_TAG_TEXTURE, HOST_TAG_TEXTURE})});
  BaseObject* t = tags["T"];
  BaseTag* t0 = t->GetTag(HOST_TAG_TEXTURE, 0);
  BaseTag* t1 = t->GetTag(HOST_TAG_TEXTURE, 1);
  BaseTag* t2 = t->GetTag(HOST_TAG_TEXTURE, 2);
  // Only the second TEXTURE tag is marked; the UVW tag between the first two is skipped by type.
  t1->GetDataInstance()->SetBool(1, TRUE);

  T_gettag_struct all(t, HOST_TAG_TEXTURE);
  // The base check accepts anything, even a null tag.
  EXPECT_TRUE(all.check_geeignet(nullptr));
  EXPECT_EQ(all.get_next_tag(), t0);
  EXPECT_EQ(all.get_next_tag(), t1);
  EXPECT_EQ(all.get_next_tag(), t2);
  EXPECT_EQ(all.get_next_tag(), nullptr);
  EXPECT_EQ(all.current, nullptr);
  EXPECT_EQ(all.get_next_tag(), t0);  // a finished walk starts over

  MarkedTags marked(t, HOST_TAG_TEXTURE);
  EXPECT_EQ(marked.get_next_tag(), t1);
  EXPECT_EQ(marked.get_next_tag(), nullptr);

  // A cursor without an object yields nothing.
  T_gettag_struct none(nullptr, HOST_TAG_TEXTURE);
  EXPECT_EQ(none.get_next_tag(), nullptr);
}

}  // namespace
