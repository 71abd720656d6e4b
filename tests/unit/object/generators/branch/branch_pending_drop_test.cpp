// A drop onto the tag link waits for the update that follows it: the tag the
// check met is the one the update puts into the link, wherever it sits now;
// when it is gone, or there was none, the object's Branchinfo tag of that
// moment.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hostctl/description.h"
#include "hostctl/scene.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// What the user does to the dropped object's tags between the check and the update.
enum class Between { nothing, tag_deleted, tag_moved_away, tag_made, object_moved_out };

struct PendingCase {
  std::string name;
  bool tagged;  // the dropped object carries a Branchinfo tag at the check
  Between between;
  bool want_checked_tag;  // the link holds the tag the check met
  LONG want_tags;         // Branchinfo tags on the dropped object afterwards
  // The parameter the update names; for any other than the link the host has
  // put the dropped object into the link beforehand.
  LONG updated = BRANCH_TAG_LINK;
};
void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

class PendingDropTest : public BranchFixture, public ::testing::WithParamInterface<PendingCase> {
 protected:
  void TearDown() override {
    BaseObject::Free(outside_);
    BranchFixture::TearDown();
  }
  static LONG CountBranchinfos(BaseObject* op) {
    LONG n = 0;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) {
      n += t->GetType() == Simpbranch_EXPerimentBranchinfoTag::plugin_id ? 1 : 0;
    }
    return n;
  }
  BaseObject* outside_ = BaseObject::Alloc(HOST_OBJECT_NULL);
};

TEST_P(PendingDropTest, TheLinkHoldsTheDroppedObjectsTag) {
  const PendingCase& c = GetParam();
  BaseObject* dropped = AddChild(AddChild(op_));
  BaseTag* checked = c.tagged ? AddBranchinfo(dropped) : nullptr;
  ASSERT_TRUE(hostctl::CheckDrop(op_, BRANCH_TAG_LINK, dropped));
  BaseTag* made = nullptr;
  switch (c.between) {
    case Between::nothing: break;
    case Between::tag_deleted:
      checked->Remove();
      BaseTag::Free(checked);
      break;
    case Between::tag_moved_away:
      checked->Remove();
      outside_->InsertTag(checked);
      break;
    case Between::tag_made: made = AddBranchinfo(dropped); break;
    case Between::object_moved_out:
      dropped->Remove();
      dropped->InsertUnder(outside_);
      break;
  }
  if (c.updated == BRANCH_TAG_LINK) {
    hostctl::UserSetParameter(op_, BRANCH_TAG_LINK, GeData(BaseLink(dropped)));
  } else {
    bc().SetLink(BRANCH_TAG_LINK, dropped);
    hostctl::UserSetParameter(op_, c.updated, GeData(0.1));
  }
  BaseList2D* linked = bc().GetLink(BRANCH_TAG_LINK, nullptr);
  EXPECT_EQ(CountBranchinfos(dropped), c.want_tags);
  if (c.want_checked_tag) {
    EXPECT_EQ(linked, checked);
  } else {
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(static_cast<BaseTag*>(linked)->GetObject(), dropped);
    if (made) {
      EXPECT_EQ(linked, made);
    }
  }
  EXPECT_EQ(branch().pending_link, 0);
  EXPECT_EQ(branch().pending_tag.ForceGetLink(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, PendingDropTest,
    ::testing::Values(PendingCase{"CheckedTagGoesIn", true, Between::nothing, true, 1},
                      PendingCase{"DeletedTagIsReplaced", true, Between::tag_deleted, false, 1},
                      PendingCase{"TagMovedAwayStillGoesIn", true, Between::tag_moved_away, true, 0},
                      PendingCase{"TagMadeInBetweenIsTaken", false, Between::tag_made, false, 1},
                      // A tag made in front of the checked one does not take its place.
                      PendingCase{"CheckedTagBeforeOneMadeInBetween", true, Between::tag_made, true, 2},
                      // Accepted while it was below the generator: the drop is completed.
                      PendingCase{"ObjectMovedOutGetsItsTag", false, Between::object_moved_out, false, 1},
                      PendingCase{"UpdateOfAnotherParameterCompletes", true, Between::nothing, true, 1,
                                  BRANCH_RANGE_START}),
    ParamName());

}  // namespace
