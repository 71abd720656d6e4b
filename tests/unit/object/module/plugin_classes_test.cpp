/*
 * Checks the module's node allocators, the serial counters of its marker tags, some globals that
 * exist at load time, how the grid answers private messages, and how the sound lists are freed.
 * Every allocator case runs the same check through hostctl's allocation counters. One call must
 * add exactly one counted allocation, and when the next allocation is made to fail, the allocator
 * must answer null. Marker tags must take serials in order, only when the allocation succeeds, and
 * the counter must wrap from its top value to its bottom one. Tests that touch module globals keep
 * a ModuleStateGuard alive for their whole run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "object/module/gravitation_entry.h"
#include "object/generators/bend/bendtst.h"
#include "object/generators/branch/brancher.h"
#include "object/glue/glooer.h"
#include "object/sound/tag/grav_tween.h"
#include "object/generators/sweep/soundvartag_part.h"
#include "object/generators/growmorph/grav_tween_gromo.h"
#include "object/generators/tween/soundvartag_tween.h"
#include "object/generators/mix/soundvartag_mixa.h"
#include "object/generators/helix/soundvartag_hel_x.h"
#include "object/framework/gravitation.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/helix/Hel_X.h"
#include "unit/object/module/module_state_guard.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/chain/Smplconc.h"
#include "object/sound/store/sndpatch2.h"
#include "object/generators/list/fromlist.h"
#include "object/generators/mix/splimix.h"
#include "support/param_name.h"
#include "object/generators/sweep/supsweep.h"
#include "object/commands/gravitation_info.h"
#include "object/module/gravitation_register.h"
#include "object/pathrecorder/gravitation_p2s.h"

namespace {

// One allocator under test; name labels the instantiated test through ParamName.
struct AllocatorCase {
  const char* name;
  DataAllocator alloc;
};

// Both guards are fixture members, so they live around every allocation and forced failure that a
// test makes.
class AllocatorTest : public ::testing::TestWithParam<AllocatorCase> {
 protected:
  ModuleStateGuard guard_;
  hostctl::AllocFailureGuard failures_;
};

// A passing case needs two things: one successful call made exactly one counted allocation, and a
// forced failure of the next allocation turns into a null answer.
TEST_P(AllocatorTest, TakesItsNodeFromTheHostAndAnswersNullWhenMemoryRunsOut) {
  // hostctl's OS table is installed before the counters are read, so the allocator's request is
  // the one that the stats and the failure switch see.
  t_HostOS = hostctl::OsTable();
  const auto before = hostctl::GetAllocStats();
  hostctl::NodeDataPtr node(GetParam().alloc());
  ASSERT_NE(node, nullptr);
  // Exactly one more allocation is expected, so an allocator that makes anything besides its node
  // would fail here.
  EXPECT_EQ(hostctl::GetAllocStats().total_allocs, before.total_allocs + 1);
  // Number 1 makes the very next allocation fail, and the allocator must then return null.
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(GetParam().alloc(), nullptr);
}

// Growth and Morph come from two allocators of the same class, and the sound tags' allocators are
// free functions rather than static members.
INSTANTIATE_TEST_SUITE_P(
    Allocators, AllocatorTest,
    ::testing::Values(AllocatorCase{"Grid", &Gravitation_::Alloc_fuer_SuperLoft},
                      AllocatorCase{"Sweep", &SuperSweep_EXPeriment::Alloc},
                      AllocatorCase{"Tween", &ObjectTween_EXPeriment::Alloc},
                      AllocatorCase{"TweenHelper", &Ttweenhelper::Alloc},
                      AllocatorCase{"Helix", &Hel_X_EXPeriment::Alloc},
                      AllocatorCase{"Bend", &ObjectBend_EXPeriment::AllocGenSpli},
                      AllocatorCase{"BenderTag", &ObjectBend_EXPerimentBenderTag::Alloc},
                      AllocatorCase{"Branch", &Simpbranch_EXPeriment::Alloc},
                      AllocatorCase{"BranchInfoTag", &Simpbranch_EXPerimentBranchinfoTag::Alloc},
                      AllocatorCase{"Chain", &Simpadd_EXPeriment::Alloc},
                      AllocatorCase{"Mix", &MixSpline_EXPeriment::Alloc},
                      AllocatorCase{"List", &FromList_EXPeriment::Alloc},
                      AllocatorCase{"Growth", &GroMo_EXPerimentSplit::Alloc_Gro},
                      AllocatorCase{"Morph", &GroMo_EXPerimentSplit::Alloc_Moo},
                      AllocatorCase{"Glue", &Object_Glue_A_EXPeriment::Alloc},
                      AllocatorCase{"SweepSound", &Alloc_SoundVarTagA},
                      AllocatorCase{"GrowthSound", &Alloc_SoundVarTagC_A},
                      AllocatorCase{"MorphSound", &Alloc_SoundVarTagC_B},
                      AllocatorCase{"MixSound", &Alloc_SoundVarTagB},
                      AllocatorCase{"HelixSound", &Alloc_SoundVarTagM},
                      AllocatorCase{"TweenSound", &Alloc_SoundVarTagE},
                      AllocatorCase{"SceneHook", &TSceneHook_p2s_A::Alloc},
                      AllocatorCase{"Restore", &Restore_Object_Alloc}),
    ParamName());

// The serial of a marker tag, from its allocator.
template <class Tag>
LONG SerialOf(const hostctl::NodeDataPtr& node) {
  // Precondition: the node holds a Tag, because the static_cast does not check the type.
  return static_cast<const Tag*>(node.get())->serial;
}

template <class Tag>
void ExpectSerialsTakenOnlyOnSuccess() {
  // Tag::num is read before allocating, as the serial the next tag will take; the two allocations
  // below must get first and first + 1.
  const LONG first = Tag::num;
  hostctl::NodeDataPtr a(Tag::Alloc());
  hostctl::NodeDataPtr b(Tag::Alloc());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SerialOf<Tag>(a), first);
  EXPECT_EQ(SerialOf<Tag>(b), first + 1);
  // The failure guard is opened only for the failing part of this helper.
  hostctl::AllocFailureGuard failures;
  hostctl::FailAllocationNumber(1);
  // The failed allocation must not use up a serial, so the next success gets first + 2.
  EXPECT_EQ(Tag::Alloc(), nullptr);
  hostctl::NodeDataPtr c(Tag::Alloc());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(SerialOf<Tag>(c), first + 2);
}

TEST(MarkerTagTest, BenderAndBranchInfoTagsCountOnTheirOwn) {
  ModuleStateGuard guard;
  t_HostOS = hostctl::OsTable();
  // Recording the branch-info counter first shows that the bender tag's allocations leave it
  // untouched, so each tag type keeps its own counter.
  const LONG branch_before = Simpbranch_EXPerimentBranchinfoTag::num;
  ExpectSerialsTakenOnlyOnSuccess<ObjectBend_EXPerimentBenderTag>();
  EXPECT_EQ(Simpbranch_EXPerimentBranchinfoTag::num, branch_before);
  ExpectSerialsTakenOnlyOnSuccess<Simpbranch_EXPerimentBranchinfoTag>();
}

TEST(MarkerTagTest, SerialCounterWrapsWithoutOverflow) {
  ModuleStateGuard guard;
  const LONG saved = ObjectBend_EXPerimentBenderTag::num;
  // Starting from the largest LONG, the tag takes MAXLONGl as its serial, and the counter must
  // then read MINLONGl.
  ObjectBend_EXPerimentBenderTag::num = MAXLONGl;
  hostctl::NodeDataPtr tag(ObjectBend_EXPerimentBenderTag::Alloc());
  EXPECT_EQ(SerialOf<ObjectBend_EXPerimentBenderTag>(tag), MAXLONGl);
  EXPECT_EQ(ObjectBend_EXPerimentBenderTag::num, MINLONGl);
  // The counter is a static, so it is set back to the value read before the test.
  ObjectBend_EXPerimentBenderTag::num = saved;
}

TEST(LoadTimeStateTest, ProvidersAndColoursExistBeforeTheFirstCall) {
  // Putting the six provider pointers in a set checks them at once: a duplicate would make the
  // size smaller than 6, and a null would show up in count(nullptr).
  const std::set<const Task_parms_4_objects*> providers = {
      glob_Task_parms_4_objects_normal_obj,     glob_Task_parms_4_objects_oldemitter_obj,
      glob_Task_parms_4_objects_supersweep_obj, glob_Task_parms_4_objects_vorlix_obj,
      glob_Task_parms_4_objects_tidepart_obj,   glob_Task_parms_4_objects_tidepart_obj_V14};
  EXPECT_EQ(providers.size(), 6U);
  EXPECT_EQ(providers.count(nullptr), 0U);
  // The bend colour table is loaded by the first bend object (which earlier
  // tests may have made); until then it reads as a fresh table does.
  const ObjectBend_EXPeriment_Hdraw_handle_color_coll fresh{};
  EXPECT_EQ(fresh.loaded, 0);
  for (const LVector& c : fresh.colors) EXPECT_EQ(c, LVector());
}

struct QueryCase {
  const char* name;
  // type is the message type passed to Message; sub_command is written into the record.
  LONG type;
  LONG sub_command;
};

class PrivateQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(PrivateQueryTest, RegisteredGeneratorsLeaveTheRecordAsItWas) {
  hostctl::NodeDataPtr grid(Gravitation_::Alloc_fuer_SuperLoft());
  // The record starts as 1018159, 1000, the case's sub-command and 0.
  Tprivate_message_record record{1018159, 1000, GetParam().sub_command, 0};
  // Message must return true, and every field of the record must read back unchanged.
  EXPECT_TRUE(grid->Message(nullptr, GetParam().type, &record));
  EXPECT_EQ(record.message_id, 1018159);
  EXPECT_EQ(record.version, 1000);
  EXPECT_EQ(record.sub_command, GetParam().sub_command);
  EXPECT_EQ(record.answer, 0);
  // A null record is answered with true for the same message types.
  EXPECT_TRUE(grid->Message(nullptr, GetParam().type, nullptr));
}

// The cases are the matching ID with sub-command 8192, the same ID with another sub-command, and a
// different message type.
INSTANTIATE_TEST_SUITE_P(Messages, PrivateQueryTest,
                         ::testing::Values(QueryCase{"SpecialSplineQuery", 1018159, 8192},
                                           QueryCase{"OtherSubCommand", 1018159, 1000},
                                           QueryCase{"OtherMessage", 5, 8192}),
                         ParamName());

// A block of a sound list with entries in the given slots.
Tmy_new_single_sound_liste* NewBlock(std::initializer_list<int> slots, Tmy_new_single_sound_liste* next) {
  // The block is value-initialised, so next and every slot start out null; only the listed slots
  // get an entry.
  auto* block = new Tmy_new_single_sound_liste{};
  block->next = next;
  // Slots index entries directly; the tests below use slots 0, 1, 2, 5 and 63.
  for (int slot : slots) block->entries[slot] = new Tmy_new_single_sound_info;
  return block;
}

class SoundListTest : public ::testing::Test {
 protected:
  ModuleStateGuard guard_;
};

TEST_F(SoundListTest, BothListsAreFreedAndTheirHeadsCleared) {
  // The sanitizer build reports any block or entry left behind.
  Tmy_new_single_sound_liste_first_record = NewBlock({0, 5}, NewBlock({63}, nullptr));
  // The second list is a single block with no entries, so an empty block must be freed as well.
  Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record = NewBlock({}, nullptr);
  // The call must free both lists and set both head pointers to null.
  glob_Tmy_new_single_sound_liste_first_entfernen();
  EXPECT_EQ(Tmy_new_single_sound_liste_first_record, nullptr);
  EXPECT_EQ(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record, nullptr);
  glob_Tmy_new_single_sound_liste_first_entfernen();  // lists without blocks are skipped
}

TEST_F(SoundListTest, PluginEndReleasesTheSoundLists) {
  Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record = NewBlock({1, 2}, nullptr);
  // OnPluginEnd must release the second list in the same way; this test does not set the first
  // list's head.
  OnPluginEnd();
  EXPECT_EQ(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record, nullptr);
}

}  // namespace
