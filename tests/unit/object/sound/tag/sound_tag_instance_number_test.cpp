// Every allocation function of the sound variation tags numbers the tags it
// makes on a counter of its own.
#include <gtest/gtest.h>

#include <vector>

#include "hostsdk/hs_tag.h"
#include "object/sound/tag/grav_tween.h"
#include "unit/object/module/registered_module.h"

namespace instance_number_test {

using namespace plugin_ids;

class SoundTagInstanceNumber : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(module_.ok()); }
  void TearDown() override {
    for (BaseTag*& tag : made_) BaseTag::Free(tag);
  }
  // The instance number of a new tag of `type`; -1 when none was made.
  LONG NumberOfNew(LONG type) {
    BaseTag* tag = BaseTag::Alloc(type);
    if (!tag) return -1;
    made_.push_back(tag);
    auto* core = dynamic_cast<SoundVarTag*>(tag->GetNodeData());
    return core ? core->instance_number : -1;
  }

  RegisteredModule module_;
  std::vector<BaseTag*> made_;
};

// The growth and morph tags share one class but not one allocation function.
TEST_F(SoundTagInstanceNumber, EachAllocationFunctionCountsOnItsOwn) {
  const LONG first_growth = NumberOfNew(sound_tag_growth);
  const LONG first_sweep = NumberOfNew(sound_tag_sweep);
  ASSERT_GE(first_growth, 0);
  ASSERT_GE(first_sweep, 0);
  for (LONG other : {sound_tag_morph, sound_tag_mixing, sound_tag_helix, sound_tag_tween}) {
    EXPECT_GE(NumberOfNew(other), 0) << other;
  }
  EXPECT_EQ(NumberOfNew(sound_tag_growth), first_growth + 1);
  EXPECT_EQ(NumberOfNew(sound_tag_sweep), first_sweep + 1);
}

}  // namespace instance_number_test
