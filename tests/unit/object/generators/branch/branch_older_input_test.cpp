// The older input list (selector 100) and its leaf search beside the live
// ones, and the input list a selector asks for.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

// The generator's children.
// A nested sibling is a tagged branch generator over a spline of its own,
// evaluated without document, time or thread by the older search.
enum class Children { none, trunk_alone, untagged_sibling, tagged_sibling, nested_sibling };

// One row per run: the children built, the selector passed to create_input_splinelist, the result
// and leaf count it must give, whether the first leaf record carries the generator, and that
// record's leaf_class, which only the nested row sets to other than LEAF_SPLINE.
struct InputCase {
  std::string name;
  Children children;
  LONG selector;
  LONG want_result;
  LONG want_leaves;
  bool want_told;  // the leaf records know the evaluation
  LONG want_class = LEAF_SPLINE;
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class OlderInputTest : public BranchFixture, public ::testing::WithParamInterface<InputCase> {
 protected:
  // Appends a straight spline of 300 along z as the generator's last child, tagged with Branchinfo
  // when asked, so children come in the order they are added.
  BaseObject* Add(bool tagged) {
    BaseObject* s = spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}});
    s->InsertUnderLast(op_);
    if (tagged) AddBranchinfo(s);
    return s;
  }
  // For any case but none, the first child is always the untagged trunk. Every other child comes
  // after it.
  void Make(Children children) {
    if (children == Children::none) return;
    Add(false);
    // The nested case puts a second, tagged branch generator after the trunk, with its own short
    // spline under it. It returns early so no plain sibling is added.
    if (children == Children::nested_sibling) {
      BaseObject* nested = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
      nested->InsertUnderLast(op_);
      AddBranchinfo(nested);
      spline_test::MakeSpline({{0, 0, 0}, {0, 0, 10}})->InsertUnderLast(nested);
      return;
    }
    // trunk_alone stops here. Both sibling cases add a second spline, which is tagged only for
    // tagged_sibling.
    if (children != Children::trunk_alone) Add(children == Children::tagged_sibling);
  }
  // Filled by the call under test; gtest builds a new fixture for each test, so every run starts
  // with a fresh record.
  SimEX_parmrec_I record_;
};

// Settings are processed before the list is made. The record's generator is set to op_, so the
// leaf records show whether the call passed the evaluation on to them.
TEST_P(OlderInputTest, SelectorChoosesTheList) {
  const InputCase& c = GetParam();
  Make(c.children);
  branch().Simpbranch_EXPeriment_process_user_settings(op_);
  record_.evaluation.generator = op_;
  EXPECT_EQ(branch().create_input_splinelist(op_, 0, c.selector, record_), c.want_result);
  // ASSERT stops the test before leaves.data[0] is read when the count is wrong.
  ASSERT_EQ(record_.leaf_count, c.want_leaves);
  if (c.want_leaves > 0) {
    EXPECT_EQ(record_.leaves.data[0].evaluation.generator, c.want_told ? op_ : nullptr);
    EXPECT_EQ(record_.leaves.data[0].leaf_class, c.want_class);
  }
}

// Selector 0 gives -694681 and reads no leaf even with a tagged sibling. Selector 100 gives 0
// without children, 1 for the trunk alone and 2 once any second child exists, and leaves its leaf
// records without the generator. Selector 200 gives 1 without a leaf and 2 with one, and passes
// the generator on. Selector 7 finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Selectors, OlderInputTest,
    ::testing::Values(
        InputCase{"RetiredModeReadsNothing", Children::tagged_sibling, 0, -694681, 0, false},
        InputCase{"OlderWithoutTrunk", Children::none, 100, 0, 0, false},
        InputCase{"OlderTrunkAlone", Children::trunk_alone, 100, 1, 0, false},
        InputCase{"OlderAnswersTwoForRecordsWithoutLeaf", Children::untagged_sibling, 100, 2, 0, false},
        InputCase{"OlderFindsTheLeafUntold", Children::tagged_sibling, 100, 2, 1, false},
        InputCase{"OlderEvaluatesANestedGeneratorUntold", Children::nested_sibling, 100, 2, 1, false, LEAF_NESTED},
        InputCase{"LiveAnswersOneWithoutLeaf", Children::untagged_sibling, 200, 1, 0, false},
        InputCase{"LiveFindsTheLeafTold", Children::tagged_sibling, 200, 2, 1, true},
        InputCase{"OtherSelectorFindsNothing", Children::tagged_sibling, 7, 0, 0, false}),
    ParamName());

using OlderInputListTest = BranchFixture;

// With the live selector 200, the segmented older list returns 0 and reports no trunk, even though
// a tagged child is present.
TEST_F(OlderInputListTest, OlderListAnswersNothingForTheLiveSelector) {
  AddBranchinfo(AddChild(op_));
  SimEX_parmrec_I record;
  EXPECT_EQ(branch().create_input_splinelist_CENTERSPLINE_SEGMENTED(op_, 0, 200, record), 0);
  EXPECT_EQ(record.trunk_found, 0);
}

// The older leaf search over a trunk of two segments, with one tagged and one
// untagged child.
struct OlderSearchCase {
  // a and d are the second and third arguments of the older leaf search. per_segment is written to
  // BRANCH_PER_SEGMENT before the settings are processed.
  std::string name;
  LONG a;
  LONG d;
  bool per_segment;
  LONG want_result;
  std::vector<LONG> want_passes;  // pass_index of every leaf found
};
void PrintTo(const OlderSearchCase& c, std::ostream* os) { *os << c.name; }

class OlderLeafSearchTest : public BranchFixture, public ::testing::WithParamInterface<OlderSearchCase> {};

// The state claims two segments and two candidates. Room for four leaves is allocated beforehand,
// so the search writes into an array that already exists.
TEST_P(OlderLeafSearchTest, CallsChooseThePasses) {
  const OlderSearchCase& c = GetParam();
  BaseObject* trunk = spline_test::MakeSpline({{0, 0, 0}, {0, 0, 30}});
  trunk->InsertUnderLast(op_);
  BaseObject* leaf = spline_test::MakeSpline({{0, 0, 0}, {0, 0, 10}});
  leaf->InsertUnderLast(op_);
  AddBranchinfo(leaf);
  AddChild(op_);  // untagged: never a leaf
  bc().SetBool(BRANCH_PER_SEGMENT, c.per_segment ? TRUE : FALSE);
  branch().Simpbranch_EXPeriment_process_user_settings(op_);
  SimEX_parmrec_I state;
  state.evaluation.generator = op_;
  state.segment_count = 2;
  state.candidate_count = 2;
  ASSERT_TRUE(state.leaves.alloc(4));
  Hleafsearch_parmsA start;
  start.trunk_object = trunk;
  EXPECT_EQ(branch().create_input_splinelist_getleaves_altesding(op_, c.a, c.d, start, state), c.want_result);
  ASSERT_EQ(state.leaf_count, static_cast<LONG>(c.want_passes.size()));
  // Every record found must be the tagged spline, carry the expected pass index and leave the
  // evaluation's generator null.
  for (LONG k = 0; k < state.leaf_count; ++k) {
    const Hobj_and_info& found = state.leaves.data[k];
    EXPECT_EQ(found.leaf_object, leaf) << k;
    EXPECT_EQ(found.pass_index, c.want_passes[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(found.evaluation.generator, nullptr) << k << ": the older search tells the records nothing";
  }
}

// With a=0, d=2 the leaf is found once per segment (passes 0 and 1, result 2) or once over the sum
// (result 1). d=0 searches one pass. d=1 gives two records, both at pass 0 over the sum. a=1 or
// d=3 return 3 and find nothing.
INSTANTIATE_TEST_SUITE_P(
    Calls, OlderLeafSearchTest,
    ::testing::Values(OlderSearchCase{"LiveCallPerSegment", 0, 2, true, 2, {0, 1}},
                      OlderSearchCase{"LiveCallOverTheSum", 0, 2, false, 1, {0}},
                      OlderSearchCase{"OnePassPerSegment", 0, 0, true, 1, {0}},
                      OlderSearchCase{"EveryPassPerSegment", 0, 1, true, 2, {0, 1}},
                      OlderSearchCase{"EveryPassOverTheSum", 0, 1, false, 2, {0, 0}},
                      OlderSearchCase{"OtherAUnsearched", 1, 2, true, 3, {}},
                      OlderSearchCase{"OtherDUnsearched", 0, 3, true, 3, {}}),
    ParamName());

}  // namespace
