// The bend object and its bender tags: defaults, enabling, the add, next and
// previous commands, the position sync between relative and absolute tag
// positions, the selected-tag link, dirty handling and the bubble help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/draw.h"
#include "hostctl/scene.h"
#include "support/param_name.h"
#include "unit/object/generators/bend/bend_fixture.h"

namespace {

using bend_test::Bender;
using bend_test::BendFixture;
using bend_test::kPi;

class BendObjectTest : public BendFixture {};

// The -1 passed to each getter is the fallback for a missing entry, so every match shows the
// default was really written into the object. The zero marker and zero collection capacity show
// nothing has been collected before any evaluation.
TEST_F(BendObjectTest, NewObjectHoldsTheDefaultsAndNoSelection) {
  EXPECT_EQ(bc().GetReal(BEND_RANGE_START, -1), 0.0);
  EXPECT_EQ(bc().GetReal(BEND_RANGE_END, -1), 1000.0);
  EXPECT_EQ(bc().GetLong(BEND_SHOWN_COUNT, -1), 33);
  EXPECT_EQ(bc().GetReal(BEND_CUT_START, -1), 0.0);
  EXPECT_EQ(bc().GetReal(BEND_CUT_END, -1), 1.0);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(bend().marker, 0);
  EXPECT_EQ(bend().collection.capacity, 0);
  EXPECT_EQ(op_->GetFirstTag(), nullptr);
}

// The enabled ids are asked with a one-level DescID. The two disabled ones are asked with a second
// DescLevel of 5 added, so they are expected to be recognised by their first level alone.
// Streaming the id names the failing case.
TEST_F(BendObjectTest, OnlyTheTwoShownParametersAreDisabled) {
  for (LONG id : {80100, 80200, 80150, 80250, 80550, 80451, 80510, 80520, 80401}) {
    EXPECT_TRUE(bend().GetDEnabling(op_, DescID(DescLevel(id)), GeData(), 0, nullptr)) << id;
  }
  for (LONG id : {80400, 80300}) {
    EXPECT_FALSE(bend().GetDEnabling(op_, DescID(DescLevel(id), DescLevel(5)), GeData(), 0, nullptr)) << id;
  }
}

// One bender already exists, so the new tag must go to the front of the list and not be that older
// tag. The expected defaults come from the default range 0..1000: relative 0.5 gives absolute 0 +
// 0.5 * 1000 = 500.
TEST_F(BendObjectTest, AddCommandPutsASelectedBenderFirstAndPostsOneEvent) {
  BaseTag* older = AddBender({});
  // Taking a snapshot of the event counter lets the test check that the command added exactly one
  // event, whatever the fixture posted before.
  const std::int64_t events = hostctl::EventsAdded();
  Command(BEND_BUTTON_ADD_TAG);
  BaseTag* tag = op_->GetFirstTag();
  ASSERT_NE(tag, older);
  ASSERT_EQ(tag->GetType(), ObjectBend_EXPerimentBenderTag::plugin_id);
  const BaseContainer& t = *tag->GetDataInstance();
  EXPECT_EQ(t.GetReal(BENDER_RELATIVE_POSITION), 0.5);
  EXPECT_EQ(t.GetReal(BENDER_ABSOLUTE_POSITION), 500.0);
  EXPECT_EQ(t.GetReal(BENDER_RADIUS_AFTER), 50.0);
  EXPECT_EQ(t.GetReal(BENDER_RADIUS_BEFORE), 50.0);
  EXPECT_EQ(t.GetReal(BENDER_ANGLE_AFTER), kPi / 8);
  EXPECT_EQ(t.GetReal(BENDER_ANGLE_BEFORE), kPi / 8);
  // The type check, together with a fallback of 9 that is not returned, shows the twist is stored
  // as a real 0 and not merely absent.
  EXPECT_EQ(t.GetType(BENDER_TWIST), DA_REAL);
  EXPECT_EQ(t.GetReal(BENDER_TWIST, 9), 0.0);
  EXPECT_TRUE(t.GetBool(BENDER_ON));
  EXPECT_EQ(Selected(), tag);
  EXPECT_EQ(hostctl::EventsAdded(), events + 1);
}

// With start and end both 200 the width is zero, so 200 + 0.5 * 0 leaves the range start, 200, as
// the absolute position.
TEST_F(BendObjectTest, AddCommandOnAnEmptyRangeWritesItsStart) {
  bc().SetReal(BEND_RANGE_START, 200);
  bc().SetReal(BEND_RANGE_END, 200);
  Command(BEND_BUTTON_ADD_TAG);
  EXPECT_EQ(op_->GetFirstTag()->GetDataInstance()->GetReal(BENDER_ABSOLUTE_POSITION), 200.0);
}

TEST_F(BendObjectTest, AddCommandWithoutATagChangesNothing) {
  // A scene allocation is made to fail during the command, so no tag can be made. The failures are
  // cleared before the checks so they cannot reach later allocations in teardown.
  hostctl::FailSceneAllocationNumber(1);
  const std::int64_t events = hostctl::EventsAdded();
  Command(BEND_BUTTON_ADD_TAG);
  hostctl::ClearSceneFailures();
  EXPECT_EQ(op_->GetFirstTag(), nullptr);
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_EQ(hostctl::EventsAdded(), events);
}

// Absolute positions are rescaled from the relative ones: 0.25 * 2000 = 500 and 0.6 * 2000 = 1200,
// while the relative value stays 0.25.
TEST_F(BendObjectTest, RangeEditMovesEveryAbsolutePosition) {
  BaseTag* a = AddBender({.u = 0.25});
  BaseTag* b = AddBender({.u = 0.6});
  bc().SetReal(BEND_RANGE_END, 2000);
  Changed(op_, BEND_RANGE_END);
  EXPECT_EQ(a->GetDataInstance()->GetReal(BENDER_ABSOLUTE_POSITION), 500.0);
  EXPECT_EQ(b->GetDataInstance()->GetReal(BENDER_ABSOLUTE_POSITION), 1200.0);
  EXPECT_EQ(a->GetDataInstance()->GetReal(BENDER_RELATIVE_POSITION), 0.25);
  // Other parameters move nothing.
  bc().SetReal(BEND_RANGE_END, 4000);
  // The range end is changed again, but the change is reported as the cut end, so the sync is
  // keyed on which parameter was named.
  Changed(op_, BEND_CUT_END);
  EXPECT_EQ(a->GetDataInstance()->GetReal(BENDER_ABSOLUTE_POSITION), 500.0);
}

struct SyncCase {
  std::string name;
  // The bend object's range, written before the tag is added.
  Real start, end;
  LONG edited;  // the tag parameter the user typed
  Real typed;
  // Both positions as read back after the change message.
  Real want_relative, want_absolute;
};

class BenderSyncTest : public BendFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(BenderSyncTest, EditedPositionSetsTheOther) {
  const SyncCase& c = GetParam();
  bc().SetReal(BEND_RANGE_START, c.start);
  bc().SetReal(BEND_RANGE_END, c.end);
  BaseTag* tag = AddBender({.u = 0.4});
  // 77 is a sentinel that no case derives from the range, so any case expecting 77 shows the
  // absolute position was left untouched.
  tag->GetDataInstance()->SetReal(BENDER_ABSOLUTE_POSITION, 77.0);
  tag->GetDataInstance()->SetReal(c.edited, c.typed);
  Changed(tag, c.edited);
  EXPECT_DOUBLE_EQ(tag->GetDataInstance()->GetReal(BENDER_RELATIVE_POSITION), c.want_relative);
  EXPECT_DOUBLE_EQ(tag->GetDataInstance()->GetReal(BENDER_ABSOLUTE_POSITION), c.want_absolute);
}

// The cases are traced on 0..1000. Relative 0.3 gives 300, and 1.5 gives 1500 with no clamp.
// Absolute 250 gives 0.25. Absolute -50 is clamped to 0 with relative 0, and 1500 to 1000 with
// relative 1. On the empty range 200..200 neither direction divides by the zero width: the typed
// value is kept and the other keeps 77 or 0.4. A twist edit changes neither position.
INSTANTIATE_TEST_SUITE_P(
    Edits, BenderSyncTest,
    ::testing::Values(SyncCase{"RelativeSetsAbsolute", 0, 1000, BENDER_RELATIVE_POSITION, 0.3, 0.3, 300},
                      SyncCase{"RelativeIsNotClamped", 0, 1000, BENDER_RELATIVE_POSITION, 1.5, 1.5, 1500},
                      SyncCase{"AbsoluteSetsRelative", 0, 1000, BENDER_ABSOLUTE_POSITION, 250, 0.25, 250},
                      SyncCase{"AbsoluteBelowTheRange", 0, 1000, BENDER_ABSOLUTE_POSITION, -50, 0, 0},
                      SyncCase{"AbsoluteAboveTheRange", 0, 1000, BENDER_ABSOLUTE_POSITION, 1500, 1, 1000},
                      SyncCase{"EmptyRangeRelative", 200, 200, BENDER_RELATIVE_POSITION, 0.9, 0.9, 77},
                      SyncCase{"EmptyRangeAbsolute", 200, 200, BENDER_ABSOLUTE_POSITION, 150, 0.4, 150},
                      SyncCase{"OtherParameter", 0, 1000, BENDER_TWIST, 1.0, 0.4, 77}),
    ParamName());

// The host is a null object, so after a relative edit the absolute entry is still DA_NIL. The sync
// wrote nothing there.
TEST_F(BendObjectTest, TagOnAnotherObjectKeepsItsPositions) {
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseTag* tag = AddBender(other, {.u = 0.4});
  tag->GetDataInstance()->SetReal(BENDER_RELATIVE_POSITION, 0.9);
  Changed(tag, BENDER_RELATIVE_POSITION);
  EXPECT_EQ(tag->GetDataInstance()->GetType(BENDER_ABSOLUTE_POSITION), DA_NIL);
  BaseObject::Free(other);
}

// Three tags in list order with the given positions; the one at `selected`
// is linked first (-1: none), then the commands run in order.
struct StepCase {
  std::string name;
  std::vector<Real> positions;
  // The list index of the tag linked before the commands run, or -1 for none.
  int selected;
  std::vector<LONG> commands;
  std::vector<int> want;  // the selected tag's list index after each command
};

class BendStepTest : public BendFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(BendStepTest, SelectionStepsByPosition) {
  const StepCase& c = GetParam();
  std::vector<BaseTag*> tags;
  for (Real u : c.positions) tags.push_back(AddBender({.u = u}));
  // Select sets the link directly, so no link check runs here.
  if (c.selected >= 0) Select(tags[static_cast<std::size_t>(c.selected)]);
  for (std::size_t k = 0; k < c.commands.size(); ++k) {
    Command(c.commands[k]);
    // Each command's result is compared against the tag at the expected list index, not against a
    // position.
    EXPECT_EQ(Selected(), tags[static_cast<std::size_t>(c.want[k])]) << "after command " << k;
  }
}

// Short names that keep the case table below readable.
constexpr LONG kNext = BEND_BUTTON_NEXT_TAG;
constexpr LONG kPrev = BEND_BUTTON_PREVIOUS_TAG;

// Sorted by position, {0.7, 0.2, 0.5} is list order 1, 2, 0. Next from 2 therefore gives 0, then
// wraps to 1, then 2, and previous from 1 wraps to 0, then 2, then 1. Without a selection both
// commands take list index 0 first. With the tie, the sorted order is 1, 0, 2, so next from 1
// gives 0, 2, 1.
INSTANTIATE_TEST_SUITE_P(
    Commands, BendStepTest,
    ::testing::Values(StepCase{"NextWraps", {0.7, 0.2, 0.5}, 2, {kNext, kNext, kNext}, {0, 1, 2}},
                      StepCase{"PreviousWraps", {0.7, 0.2, 0.5}, 1, {kPrev, kPrev, kPrev}, {0, 2, 1}},
                      StepCase{"NoSelectionTakesTheFirstInList", {0.7, 0.2, 0.5}, -1, {kNext, kNext}, {0, 1}},
                      StepCase{"NoSelectionPreviousTakesTheFirstInList", {0.7, 0.2, 0.5}, -1, {kPrev}, {0}},
                      StepCase{"OneTagIsAlwaysSelected", {0.7}, -1, {kPrev, kNext}, {0, 0}},
                      // Equal positions: the later-listed tag sorts first.
                      StepCase{"TieSortsTheLaterFirst", {0.5, 0.5, 0.9}, 1, {kNext, kNext, kNext}, {0, 2, 1}}),
    ParamName());

// A selection that names none of the sorted tags (through the messages the
// link check prevents it): next takes the first by position, previous the last.
TEST_F(BendObjectTest, StepWithoutACurrentEntrySelectsAnEnd) {
  BaseTag* a = AddBender({.u = 0.7});
  BaseTag* b = AddBender({.u = 0.2});
  AddBender({.u = 0.5});
  // The foreign tag sits on a second bend object, so the only thing wrong with it is that it is
  // not among op_'s sorted tags.
  BaseObject* other = BaseObject::Alloc(ObjectBend_EXPeriment::plugin_id);
  BaseTag* foreign = AddBender(other, {.u = 0.1});
  Select(foreign);
  bend().step_selection(op_, true);
  EXPECT_EQ(Selected(), b);
  Select(foreign);
  bend().step_selection(op_, false);
  EXPECT_EQ(Selected(), a);
  BaseObject::Free(other);
}

// With no benders both commands leave the link empty.
TEST_F(BendObjectTest, StepWithoutTagsChangesNothing) {
  Command(kNext);
  Command(kPrev);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(BendObjectTest, DeletedSelectionIsEmptiedAndMessage7RefillsIt) {
  BaseTag* first = AddBender({.u = 0.7});
  BaseTag* second = AddBender({.u = 0.2});
  Select(second);
  // The linked tag is freed while still linked. The update message must then notice the dangling
  // link.
  BaseTag::Free(second);
  op_->Message(MSG_UPDATE);
  EXPECT_EQ(bc().GetLink(BEND_SELECTED_TAG, nullptr), nullptr);
  // The entry is emptied but keeps its alias-link type rather than being removed, so the later
  // refill writes into the same slot.
  EXPECT_EQ(bc().GetType(BEND_SELECTED_TAG), DA_ALIASLINK);
  op_->Message(MSG_INSTANCE_LINKED);
  EXPECT_EQ(Selected(), first);
}

// The fourth argument decides what happens to a refused link. With 0 the check answers false but
// keeps the texture tag linked; with 1 it also clears the link. An empty link and the object's own
// bender are both accepted.
TEST_F(BendObjectTest, LinkCheckRefusesTagsThatAreNotItsBenders) {
  BaseTag* own = AddBender({});
  BaseTag* texture = op_->MakeTag(HOST_TAG_TEXTURE);
  EXPECT_TRUE(bend().On_do_Message_check_linkentry_ok(op_, 0, nullptr, 1));
  Select(own);
  EXPECT_TRUE(bend().On_do_Message_check_linkentry_ok(op_, 0, nullptr, 1));
  Select(texture);
  EXPECT_FALSE(bend().On_do_Message_check_linkentry_ok(op_, 0, nullptr, 0));
  EXPECT_EQ(Selected(), texture);
  EXPECT_FALSE(bend().On_do_Message_check_linkentry_ok(op_, 0, nullptr, 1));
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(BendObjectTest, MessagesWithoutTheirRecordOrContainerAnswerTrue) {
  // Null data for these message types, and an id the object does not handle, all answer true
  // rather than failing.
  for (LONG type : {LONG{MSG_DESCRIPTION_CHECKUPDATE}, LONG{MSG_DESCRIPTION_COMMAND}, LONG{12345}}) {
    EXPECT_TRUE(bend().Message(op_, type, nullptr)) << type;
  }
  EXPECT_TRUE(bend().Message(nullptr, MSG_INSTANCE_LINKED, nullptr));
  EXPECT_TRUE(bend().do_Init(nullptr));
}

// The data and matrix counters are read together, so one CheckDirty adds 2 to their combined count
// while the cache counter adds 1. The single MSG_UPDATE goes to the parent.
TEST_F(BendObjectTest, CheckDirtyMarksTheObjectAndUpdatesItsParent) {
  BaseObject* parent = BaseObject::Alloc(HOST_OBJECT_NULL);
  op_->InsertUnder(parent);
  const ULONG before = op_->GetDirty(DIRTYFLAGS_CACHE);
  const ULONG data_before = op_->GetDirty(DIRTYFLAGS_DATA | DIRTYFLAGS_MATRIX);
  bend().CheckDirty(op_, nullptr);
  EXPECT_EQ(op_->GetDirty(DIRTYFLAGS_CACHE), before + 1);
  EXPECT_EQ(op_->GetDirty(DIRTYFLAGS_DATA | DIRTYFLAGS_MATRIX), data_before + 2);
  EXPECT_EQ(hostctl::MessagesReceived(*parent, MSG_UPDATE), 1);
  op_->Remove();
  bend().CheckDirty(op_, nullptr);  // no parent: nothing sent
  EXPECT_EQ(hostctl::MessagesReceived(*parent, MSG_UPDATE), 1);
  BaseObject::Free(parent);
}

TEST_F(BendObjectTest, ModifyObjectChangesNothing) {
  // A full copy of the container is taken so that any write made by ModifyObject would show as a
  // difference.
  const BaseContainer before = bc();
  EXPECT_TRUE(bend().ModifyObject(op_, nullptr, op_, LMatrix(), LMatrix(), 1.0, 0, nullptr));
  EXPECT_EQ(bc(), before);
}

TEST_F(BendObjectTest, TagExecuteUpdatesOnlyABendObject) {
  BaseTag* tag = AddBender({});
  // The node data is cast to the tag's own class so that Execute can be called on it directly.
  auto& data = *static_cast<ObjectBend_EXPerimentBenderTag*>(tag->GetNodeData());
  EXPECT_EQ(data.Execute(tag, nullptr, op_, nullptr, 0, 0), EXECUTIONRESULT_OK);
  EXPECT_EQ(hostctl::MessagesReceived(*op_, MSG_UPDATE), 1);
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseTag* elsewhere = AddBender(other, {});
  // On a null host Execute still reports OK but sends no update, so only bend hosts are told to
  // refresh.
  EXPECT_EQ(data.Execute(elsewhere, nullptr, other, nullptr, 0, 0), EXECUTIONRESULT_OK);
  EXPECT_EQ(hostctl::MessagesReceived(*other, MSG_UPDATE), 0);
  BaseObject::Free(other);
}

TEST_F(BendObjectTest, ColoursComeFromTheStringTable) {
  const LVector* colors = ObjectBend_EXPeriment::col_coll.colors;
  // The loaded flag being 1 shows the table was read. The 1e-12 tolerance allows only the rounding
  // from dividing by 255.
  EXPECT_EQ(ObjectBend_EXPeriment::col_coll.loaded, 1);
  EXPECT_NEAR(colors[0].x, 230 / 255.0, 1e-12);
  EXPECT_NEAR(colors[0].y, 90 / 255.0, 1e-12);
  EXPECT_NEAR(colors[6].y, 230 / 255.0, 1e-12);
  EXPECT_NEAR(colors[7].x, 200 / 255.0, 1e-12);
}

struct BubbleCase {
  std::string name;
  int host;  // 0 no object, 1 a bend object, 2 another object
  Real u;
  const char* label;
  std::string want;
};

class BenderBubbleTest : public BendFixture, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(BenderBubbleTest, ShowsThePositionInPercent) {
  const BubbleCase& c = GetParam();
  // The other object is allocated in every case so it can be freed the same way at the end. A
  // host-0 tag has no owner and is freed by hand.
  BaseObject* other = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseTag* tag = c.host == 0 ? BaseTag::Alloc(ObjectBend_EXPerimentBenderTag::plugin_id)
                             : AddBender(c.host == 1 ? op_ : other, {.u = c.u});
  ASSERT_NE(tag, nullptr);
  if (c.label) tag->GetDataInstance()->SetString(BENDER_LABEL, c.label);
  // The help string starts as "old", so matching the expected text shows it is overwritten, not
  // appended to.
  String help("old");
  tag->GetNodeData()->GetBubbleHelp(tag, help);
  EXPECT_EQ(help.str(), c.want);
  if (c.host == 0) BaseTag::Free(tag);
  BaseObject::Free(other);
}

// A relative 0.25 on a bend host shows as " 25 %". On a non-bend host the position is "?" and the
// label is still appended. With no host the text stops right after "[ " with no label.
INSTANTIATE_TEST_SUITE_P(
    Hosts, BenderBubbleTest,
    ::testing::Values(BubbleCase{"OnABend", 1, 0.25, nullptr, "Bend : Position:[ 25 %]"},
                      BubbleCase{"OnABendWithLabel", 1, 0.5, "knee", "Bend : Position:[ 50 %] knee"},
                      BubbleCase{"OnAnotherObject", 2, 0.25, nullptr, "Bend : Position:[ ? %]"},
                      BubbleCase{"OnAnotherObjectWithLabel", 2, 0.25, "knee", "Bend : Position:[ ? %] knee"},
                      BubbleCase{"OnNoObject", 0, 0.25, "knee", "Bend : Position:[ "}),
    ParamName());

TEST_F(BendObjectTest, BubbleHelpReadsAMissingPositionAsZero) {
  // MakeTag bypasses AddBender, so no position is written. The missing value is shown as 0 %.
  BaseTag* tag = op_->MakeTag(ObjectBend_EXPerimentBenderTag::plugin_id);
  String help;
  tag->GetNodeData()->GetBubbleHelp(tag, help);
  EXPECT_EQ(help.str(), "Bend : Position:[ 0 %]");
}

}  // namespace
