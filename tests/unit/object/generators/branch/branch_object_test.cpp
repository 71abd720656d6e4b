// The branch generator as the user edits it: defaults, greyed parameters,
// validation, dropping objects and tags onto its tag link, the reading of
// its settings and the lookup of the tag that applies to an object.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostctl/description.h"
#include "hostctl/scene.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// Tests that need only the fixture's fresh, childless generator.
class BranchObjectTest : public BranchFixture {};

// Each read uses a fallback unlike the expected value (-1, the opposite Bool, nullptr), so a
// missing key fails the check instead of passing on its fallback.
TEST_F(BranchObjectTest, NewObjectHoldsTheDefaults) {
  EXPECT_EQ(bc().GetReal(BRANCH_RANGE_START, -1), 0.0);
  EXPECT_EQ(bc().GetReal(BRANCH_RANGE_END, -1), 1.0);
  EXPECT_EQ(bc().GetLong(BRANCH_SHOWN_COUNT, -1), 4);
  EXPECT_FALSE(bc().GetBool(BRANCH_RELATIVE_TO_RANGE, TRUE));
  EXPECT_TRUE(bc().GetBool(BRANCH_WITH_TRUNK, FALSE));
  EXPECT_TRUE(bc().GetBool(BRANCH_PER_SEGMENT, FALSE));
  EXPECT_EQ(bc().GetLong(BRANCH_TRUNK_DIRECTION, -1), 0);
  EXPECT_EQ(bc().GetLink(BRANCH_TAG_LINK, nullptr), nullptr);
  // DA_NIL means BRANCH_SHOWN_GREYED has no stored value at all in a new object.
  EXPECT_EQ(bc().GetType(BRANCH_SHOWN_GREYED), DA_NIL);
  // pending_link starts at zero, the value every drop test below also expects once its drop is
  // settled.
  EXPECT_EQ(branch().pending_link, 0);
}

// ShowDescription lists the nine parameters the user sees; only BRANCH_SHOWN_COUNT and
// BRANCH_SHOWN_GREYED must be disabled, every other one enabled.
TEST_F(BranchObjectTest, OnlyTheTwoShownParametersAreGreyed) {
  const hostctl::ShownDescription shown = hostctl::ShowDescription(op_);
  ASSERT_EQ(shown.parameters.size(), 9u);
  for (const hostctl::ShownParameter& p : shown.parameters) {
    const bool greyed = p.id == BRANCH_SHOWN_COUNT || p.id == BRANCH_SHOWN_GREYED;
    EXPECT_EQ(p.enabled, !greyed) << p.id;
  }
}

TEST_F(BranchObjectTest, SettingsAreReadWithTheirFallbacks) {
  bc().SetReal(BRANCH_RANGE_START, 0.25);
  bc().SetBool(BRANCH_RELATIVE_TO_RANGE, TRUE);
  bc().SetBool(BRANCH_PER_SEGMENT, FALSE);
  bc().SetLong(BRANCH_TRUNK_DIRECTION, 3);
  bc().RemoveData(BRANCH_RANGE_END);
  bc().RemoveData(BRANCH_WITH_TRUNK);
  branch().Simpbranch_EXPeriment_process_user_settings(op_);
  EXPECT_EQ(branch().range_start, 0.25);
  EXPECT_EQ(branch().range_end, 1.0);
  // BRANCH_RELATIVE_TO_RANGE is read into classifier_mode_flag.
  EXPECT_TRUE(branch().classifier_mode_flag);
  EXPECT_TRUE(branch().with_trunk);
  EXPECT_FALSE(branch().per_segment);
  EXPECT_EQ(branch().trunk_direction, 3);
  Eseglen_descriptionAmode type = ESEGLEN_NONE;
  Eseglen_descriptionAmode mode = ESEGLEN_NONE;
  // With the settings above, an argument of 1 leaves type at ESEGLEN_NONE, while 0 gives
  // relative-to-range with segments summed.
  branch().get_segment_mode(type, mode, 1);
  EXPECT_EQ(type, ESEGLEN_NONE);
  branch().get_segment_mode(type, mode, 0);
  EXPECT_EQ(type, ESEGLEN_RELATIVE_TO_RANGE);
  EXPECT_EQ(mode, ESEGLEN_SUM_THEM);
}

// The end and count stored before MSG_DESCRIPTION_PREPARE, and what they must read after it.
struct ValidateCase {
  std::string name;
  Real end;
  LONG count;
  Real want_end;
  LONG want_count;
};
void PrintTo(const ValidateCase& c, std::ostream* os) { *os << c.name; }

class BranchValidateTest : public BranchFixture, public ::testing::WithParamInterface<ValidateCase> {};

// Preparing the description writes corrected values back into the container: the end is capped at
// 1.0 and the shown count raised to at least 2, so 1.5 becomes 1.0 and 0 or 1 becomes 2.
TEST_P(BranchValidateTest, StoredValuesAreBroughtIntoRange) {
  const ValidateCase& c = GetParam();
  bc().SetReal(BRANCH_RANGE_END, c.end);
  bc().SetLong(BRANCH_SHOWN_COUNT, c.count);
  EXPECT_TRUE(op_->Message(MSG_DESCRIPTION_PREPARE));
  EXPECT_EQ(bc().GetReal(BRANCH_RANGE_END), c.want_end);
  EXPECT_EQ(bc().GetLong(BRANCH_SHOWN_COUNT), c.want_count);
}

INSTANTIATE_TEST_SUITE_P(Values, BranchValidateTest,
                         ::testing::Values(ValidateCase{"EndAboveOne", 1.5, 4, 1.0, 4},
                                           ValidateCase{"EndOneStays", 1.0, 4, 1.0, 4},
                                           ValidateCase{"EndBelowOneStays", 0.7, 4, 0.7, 4},
                                           ValidateCase{"CountOneRaised", 1.0, 1, 1.0, 2},
                                           ValidateCase{"CountZeroRaised", 1.0, 0, 1.0, 2},
                                           ValidateCase{"CountTwoStays", 1.0, 2, 1.0, 2}),
                         ParamName());

// A removed count is not recreated by validation: it stays DA_NIL instead of being raised to 2.
TEST_F(BranchObjectTest, ValidationLeavesMissingValuesMissing) {
  bc().RemoveData(BRANCH_SHOWN_COUNT);
  op_->Message(MSG_DESCRIPTION_PREPARE);
  EXPECT_EQ(bc().GetType(BRANCH_SHOWN_COUNT), DA_NIL);
}

// --- Drag-and-drop onto the tag link ---

enum class Dragged { grandchild, tagged_grandchild, outside_object, generator, branchinfo_tag, other_tag };
// What the link must hold afterwards: a tag newly made on the grandchild, the tag Element made
// beforehand, nothing, or the dragged element itself.
enum class Linked { new_tag, existing_tag, nothing, dragged };

// parameter is the one dropped onto, and want_accepted is what CheckDrop must answer.
struct DropCase {
  std::string name;
  Dragged dragged;
  LONG parameter;
  bool dropped;  // the user lets go (the host sets the link); else the drop is cancelled
  Bool want_accepted;
  Linked want_link;
};
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// Builds generator, child and grandchild, plus one object outside the generator's hierarchy; that
// object is not under op_ and is freed on its own in TearDown.
class BranchDropTest : public BranchFixture, public ::testing::WithParamInterface<DropCase> {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    child_ = AddChild(op_);
    grandchild_ = AddChild(child_);
    outside_ = BaseObject::Alloc(HOST_OBJECT_NULL);
  }
  void TearDown() override {
    BaseObject::Free(outside_);
    BranchFixture::TearDown();
  }

  // Two kinds make a Branchinfo tag first and keep it in existing_, so the existing_tag
  // expectation can compare the link with it.
  GeListNode* Element(Dragged d) {
    switch (d) {
      case Dragged::grandchild: return grandchild_;
      case Dragged::tagged_grandchild: existing_ = AddBranchinfo(grandchild_); return grandchild_;
      case Dragged::outside_object: return outside_;
      case Dragged::generator: return op_;
      case Dragged::branchinfo_tag: existing_ = AddBranchinfo(outside_); return existing_;
      case Dragged::other_tag: return outside_->MakeTag(plugin_ids::bender_tag);
    }
    return nullptr;
  }
  // Counts tags by their raw type number; the grandchild's count before and after shows whether a
  // drop made a tag.
  static LONG CountBranchinfos(BaseObject* op) {
    LONG n = 0;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) n += t->GetType() == 1029380 ? 1 : 0;
    return n;
  }

  BaseObject* child_ = nullptr;
  BaseObject* grandchild_ = nullptr;
  BaseObject* outside_ = nullptr;
  BaseTag* existing_ = nullptr;
};

// CheckDrop runs first, then either the host's own parameter set for a completed drop or an
// unrelated edit for a cancelled one, so a tag made too early would show in the counts.
TEST_P(BranchDropTest, DropLeavesATagOrNothingInTheLink) {
  const DropCase& c = GetParam();
  GeListNode* element = Element(c.dragged);
  const LONG tags_before = CountBranchinfos(grandchild_);
  EXPECT_EQ(hostctl::CheckDrop(op_, c.parameter, element), c.want_accepted);
  // The check itself changes nothing in the scene.
  EXPECT_EQ(CountBranchinfos(grandchild_), tags_before);
  if (c.dropped) {
    // The link is set to the dragged element itself; for an object the expected result is its
    // Branchinfo tag, not the object.
    hostctl::UserSetParameter(op_, c.parameter, GeData(BaseLink(static_cast<BaseList2D*>(element))));
  } else {
    // The user edits something else after cancelling the drop.
    hostctl::UserSetParameter(op_, BRANCH_RANGE_START, GeData(0.1));
  }
  BaseList2D* linked = bc().GetLink(BRANCH_TAG_LINK, nullptr);
  switch (c.want_link) {
    case Linked::new_tag:
      ASSERT_EQ(CountBranchinfos(grandchild_), 1);
      // The new tag is the grandchild's first tag, since it had none before the drop.
      EXPECT_EQ(linked, grandchild_->GetFirstTag());
      break;
    case Linked::existing_tag:
      EXPECT_EQ(CountBranchinfos(grandchild_), tags_before);
      EXPECT_EQ(linked, existing_);
      break;
    case Linked::nothing:
      EXPECT_EQ(CountBranchinfos(grandchild_), tags_before);
      EXPECT_EQ(linked, nullptr);
      break;
    case Linked::dragged:
      EXPECT_EQ(linked, element);
      break;
  }
  // Whatever the outcome, no drop is left pending after the parameter update.
  EXPECT_EQ(branch().pending_link, 0);
}

// BranchinfoTagAccepted drops a tag sitting on the outside object and links that tag as it is,
// while the outside object itself is refused.
INSTANTIATE_TEST_SUITE_P(
    Drops, BranchDropTest,
    ::testing::Values(
        DropCase{"GrandchildGetsANewTag", Dragged::grandchild, BRANCH_TAG_LINK, true, TRUE, Linked::new_tag},
        DropCase{"TaggedGrandchildKeepsItsTag", Dragged::tagged_grandchild, BRANCH_TAG_LINK, true, TRUE,
                 Linked::existing_tag},
        DropCase{"CancelledDropMakesNoTag", Dragged::grandchild, BRANCH_TAG_LINK, false, TRUE, Linked::nothing},
        // The link changes only with a drop that happens.
        DropCase{"CancelledDropOfATaggedObjectLeavesTheLink", Dragged::tagged_grandchild, BRANCH_TAG_LINK, false, TRUE,
                 Linked::nothing},
        DropCase{"OutsideObjectRefused", Dragged::outside_object, BRANCH_TAG_LINK, false, FALSE, Linked::nothing},
        DropCase{"GeneratorItselfRefused", Dragged::generator, BRANCH_TAG_LINK, false, FALSE, Linked::nothing},
        DropCase{"BranchinfoTagAccepted", Dragged::branchinfo_tag, BRANCH_TAG_LINK, true, TRUE,
                 Linked::existing_tag},
        DropCase{"OtherTagRefused", Dragged::other_tag, BRANCH_TAG_LINK, false, FALSE, Linked::nothing},
        DropCase{"OtherParameterRefused", Dragged::grandchild, BRANCH_RANGE_START, false, FALSE, Linked::nothing}),
    ParamName());

// A null element is refused by CheckDrop.
TEST_F(BranchObjectTest, DropWithoutAnElementIsRefused) {
  EXPECT_FALSE(hostctl::CheckDrop(op_, BRANCH_TAG_LINK, nullptr));
}

// When no tag can be made the link gets back what it held before the drop:
// never the plain object, and no tag the user had chosen before is lost.
struct UnmadeTagCase {
  std::string name;
  bool linked_before;  // the link held another child's Branchinfo tag before the drop
  bool deleted_between = false;  // that tag is deleted before the update
};
void PrintTo(const UnmadeTagCase& c, std::ostream* os) { *os << c.name; }

class BranchUnmadeTagTest : public BranchFixture, public ::testing::WithParamInterface<UnmadeTagCase> {};

// The link is primed with before, the drop is checked, and only around the update
// FailSceneAllocationNumber(1) is in force, so that no tag for child gets made; ClearSceneFailures
// runs before the checks so later allocations are unaffected.
TEST_P(BranchUnmadeTagTest, DropWhoseTagCannotBeMadeLeavesTheLinkAsItWas) {
  BaseTag* before = GetParam().linked_before ? AddBranchinfo(AddChild(op_)) : nullptr;
  bc().SetLink(BRANCH_TAG_LINK, before);
  BaseObject* child = AddChild(op_);
  ASSERT_TRUE(hostctl::CheckDrop(op_, BRANCH_TAG_LINK, child));
  // Deleting the earlier tag between check and update leaves nothing to restore, so the expected
  // link becomes nullptr.
  if (GetParam().deleted_between) {
    before->Remove();
    BaseTag::Free(before);
    before = nullptr;
  }
  hostctl::FailSceneAllocationNumber(1);
  hostctl::UserSetParameter(op_, BRANCH_TAG_LINK, GeData(BaseLink(child)));
  hostctl::ClearSceneFailures();
  EXPECT_EQ(child->GetFirstTag(), nullptr);
  EXPECT_EQ(bc().GetLink(BRANCH_TAG_LINK, nullptr), before);
  EXPECT_EQ(branch().pending_link, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, BranchUnmadeTagTest,
                         ::testing::Values(UnmadeTagCase{"EmptyLinkStaysEmpty", false},
                                           UnmadeTagCase{"EarlierTagIsKept", true},
                                           UnmadeTagCase{"EarlierTagDeletedMeanwhileLeavesItEmpty", true, true}),
                         ParamName());

// The dropped object deleted before the update: nothing is made, nothing read.
TEST_F(BranchObjectTest, DroppedObjectDeletedBeforeTheUpdate) {
  // The child is op_'s only child; after it is freed the update arrives with an empty link.
  BaseObject* child = AddChild(op_);
  ASSERT_TRUE(hostctl::CheckDrop(op_, BRANCH_TAG_LINK, child));
  BaseObject::Free(child);
  hostctl::UserSetParameter(op_, BRANCH_TAG_LINK, GeData(BaseLink(nullptr)));
  // No object was recreated or added under the generator.
  EXPECT_EQ(op_->GetDown(), nullptr);
  EXPECT_EQ(branch().pending_link, 0);
}

// --- The tag that applies to an object ---

struct ClimbCase {
  std::string name;
  int own;          // the object's own tag: -1 none, 0 off, 1 on
  int parent;       // the parent's tag, likewise
  int grandparent;  // the grandparent's tag, likewise
  // Last argument of call_get_Hbranchtag_parms: with 1 the cases find tags on the parents, with 0
  // only the object's own tag counts, and 2 finds nothing.
  LONG climb;
  Bool want_found;
  Real want_position;  // own 0.25, parent 0.5, grandparent 0.75
};
void PrintTo(const ClimbCase& c, std::ostream* os) { *os << c.name; }

class BranchClimbTest : public BranchFixture, public ::testing::WithParamInterface<ClimbCase> {
 protected:
  // Adds nothing for a negative state, otherwise one tag with its on flag and a position that
  // identifies which level's tag was read.
  static void Tag(BaseObject* op, int state, Real position) {
    if (state < 0) return;
    BaseContainer* t = AddBranchinfo(op)->GetDataInstance();
    t->SetBool(BRANCHINFO_ON, state ? TRUE : FALSE);
    t->SetReal(BRANCHINFO_POSITION, position);
  }
};

// Builds op_, grandparent, parent, leaf; the lookup starts at leaf, the position written to out
// tells which tag answered, and -1 shows out was left untouched.
TEST_P(BranchClimbTest, TagIsLookedUpUpwards) {
  const ClimbCase& c = GetParam();
  BaseObject* grandparent = AddChild(op_);
  BaseObject* parent = AddChild(grandparent);
  BaseObject* leaf = AddChild(parent);
  Tag(leaf, c.own, 0.25);
  Tag(parent, c.parent, 0.5);
  Tag(grandparent, c.grandparent, 0.75);
  Hbranchtag_parms out;
  out.position = -1;
  EXPECT_EQ(Simpbranch_EXPeriment::call_get_Hbranchtag_parms(leaf, out, 0, c.climb), c.want_found);
  EXPECT_EQ(out.position, c.want_position);
}

// A tag that is off counts as absent when climbing: SkipsAParentThatIsOff reads the grandparent's
// 0.75 past an own tag and a parent tag that are both off.
INSTANTIATE_TEST_SUITE_P(Lookups, BranchClimbTest,
                         ::testing::Values(ClimbCase{"OwnTagOn", 1, 1, 1, 1, TRUE, 0.25},
                                           ClimbCase{"OwnOffParentOn", 0, 1, 1, 1, TRUE, 0.5},
                                           ClimbCase{"OwnOffWithoutClimbing", 0, 1, 1, 0, FALSE, -1},
                                           ClimbCase{"NoOwnTagParentOn", -1, 1, -1, 1, TRUE, 0.5},
                                           ClimbCase{"SkipsAParentWithoutTag", 0, -1, 1, 1, TRUE, 0.75},
                                           ClimbCase{"SkipsAParentThatIsOff", 0, 0, 1, 1, TRUE, 0.75},
                                           ClimbCase{"NothingOn", 0, 0, 0, 1, FALSE, -1},
                                           ClimbCase{"OtherClimbValue", 0, 1, 1, 2, FALSE, -1}),
                         ParamName());

}  // namespace
