// The segment classifier: which trunk segment carries a branch position and
// where within it, by description mode (per segment or over the summed
// length) and placement type (relative to the range or to the whole trunk).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "object/generators/branch/branch_classifier.h"
#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

// NaN marks an expected local fraction as unchecked: the query test then only requires the
// answered local fraction not to be NaN, without comparing its value.
constexpr Real kUnchecked = std::numeric_limits<Real>::quiet_NaN();
constexpr auto kSame = ESEGLEN_ALL_SAME;
constexpr auto kSum = ESEGLEN_SUM_THEM;
constexpr auto kRange = ESEGLEN_RELATIVE_TO_RANGE;
constexpr auto kWhole = ESEGLEN_WHOLE_LENGTH;

// A classifier set up as the evaluation does: the range, then every length.
void Fill(TsegmentClassifierAparent& parent, const std::vector<Real>& lengths, Real start, Real end,
          Eseglen_descriptionAmode type, Eseglen_descriptionAmode mode) {
  // Because ASSERT_* in a void helper returns only from the helper, callers continue after a
  // failed set-up; the later expectations then fail instead.
  const auto n = static_cast<LONG>(lengths.size());
  ASSERT_TRUE(parent.init(n, start, end, type, mode));
  // Lengths are put after init, one index at a time. The classifier stays unclassified until every
  // index has a length (see LengthsOutsideTheTrunkAreRefused).
  for (LONG i = 0; i < n; ++i) ASSERT_TRUE(parent.put_len(i, lengths[static_cast<std::size_t>(i)]));
}

// One lookup, checked twice: want_result is compared with both the returned value and rec.result.
// segment is the per-segment index, and is -1 where the summed mode ignores it.
struct QueryCase {
  std::string name;
  std::vector<Real> lengths;
  Real start, end;
  Eseglen_descriptionAmode type, mode;
  Real fraction;
  LONG segment;  // mode 1 only
  LONG want_result;
  LONG want_status;
  Real want_local = kUnchecked;
};
// Prints only the name, so a failing parameterised case is reported by name rather than as raw
// bytes.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// The classifier allocates through the host, as in the loaded module.
class ClassifierTest : public ::testing::Test {
 protected:
  // The classifier allocates through t_HostOS, so the table must be installed before any test
  // builds a classifier.
  void SetUp() override { t_HostOS = hostctl::OsTable(); }

  ModuleStateGuard state_;
  hostctl::SceneGuard scene_;
};

class ClassifierQueryTest : public ClassifierTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ClassifierQueryTest, FindsTheSegmentAndTheLocalFraction) {
  const QueryCase& c = GetParam();
  TsegmentClassifierAparent parent;
  Fill(parent, c.lengths, c.start, c.end, c.type, c.mode);
  Tresult_classifier_record rec;
  rec.fraction = c.fraction;
  rec.segment = c.segment;
  // The return value and rec.result must agree, even on a miss (-1).
  EXPECT_EQ(parent.fill_Tres_from_percent(rec, 0, -1), c.want_result);
  EXPECT_EQ(rec.result, c.want_result);
  EXPECT_EQ(rec.status, c.want_status);
  // Even a miss or an error must leave a number in rec.local, never NaN.
  EXPECT_FALSE(std::isnan(rec.local));
  if (!std::isnan(c.want_local)) {
    EXPECT_NEAR(rec.local, c.want_local, 1e-6);
  }
}

// Summed, this trunk is 100 long, with segment boundaries at 0.1, 0.4 and 1.0. Example: with the
// range 0.2 .. 0.6 and kRange, fraction 0.0 maps to 0.2, which lies in segment 1 (0.1 .. 0.4) at
// (0.2 - 0.1) / 0.3 = 1/3.
const std::vector<Real> kTrunk = {10, 30, 60};

INSTANTIATE_TEST_SUITE_P(
    Queries, ClassifierQueryTest,
    ::testing::Values(
        QueryCase{"SummedWholeFindsTheLastSegment", kTrunk, 0.2, 0.6, kWhole, kSum, 0.5, -1, 2, 500, 0.165833},
        QueryCase{"SummedWholeBeyondTheRange", kTrunk, 0.2, 0.6, kWhole, kSum, 0.7, -1, -1, -100},
        QueryCase{"SummedRangeFindsTheMiddleSegment", kTrunk, 0.2, 0.6, kRange, kSum, 0.5, -1, 1, 1200, 0.999333},
        QueryCase{"SummedRangeAtTheStart", kTrunk, 0.2, 0.6, kRange, kSum, 0.0, -1, 1, 1200, 1.0 / 3.0},
        // The range starts where segment 0 ends: segment 0 has an empty window
        // and the start position is found at the beginning of segment 1.
        QueryCase{"RangeStartOnASegmentBoundary", kTrunk, 0.1, 0.6, kRange, kSum, 0.0, -1, 1, 1300, 0.0},
        QueryCase{"ZeroLengthSegmentInTheRangeStops", {10, 30, 0, 60}, 0.2, 0.9, kWhole, kSum, 0.8, -1, -1, -200},
        // Start and end as one value: widened to 0.49 .. 0.51, queried at 0.5 whatever is asked.
        QueryCase{"CollapsedRangeQueriesItsMiddle", kTrunk, 0.5, 0.5, kWhole, kSum, 0.1, -1, 2, 600, 0.165833},
        // Given reversed (0.8 .. 0.3): 0.35 is looked up as 0.65.
        QueryCase{"ReversedRangeReversesTheFraction", kTrunk, 0.8, 0.3, kWhole, kSum, 0.35, -1, 2, 500, 0.415583},
        QueryCase{"ReversedRangeMissAnswersNoSegment", kTrunk, 0.8, 0.3, kWhole, kSum, 0.9, -1, -1, -100},
        QueryCase{"PerSegmentWholeInside", kTrunk, 0.2, 0.6, kWhole, kSame, 0.5, 1, 1, 3100, 0.4995},
        QueryCase{"PerSegmentWholeOutside", kTrunk, 0.2, 0.6, kWhole, kSame, 0.7, 1, -1, -3800},
        QueryCase{"PerSegmentRangeAtTheEnd", kTrunk, 0.2, 0.6, kRange, kSame, 1.0, 2, 2, 3200, 0.5996},
        // A trunk of length 0 describes no segment and yields no number that is none.
        QueryCase{"ZeroTrunkSummedWhole", {0, 0, 0}, 0.2, 0.6, kWhole, kSum, 0.5, -1, -1, -9999},
        QueryCase{"ZeroTrunkSummedRange", {0, 0, 0}, 0.2, 0.6, kRange, kSum, 0.5, -1, -1, 0},
        QueryCase{"ZeroTrunkPerSegment", {0, 0, 0}, 0.2, 0.6, kRange, kSame, 0.5, 1, -1, SEGSTATUS_ERROR_MARK},
        QueryCase{"SegmentBeyondTheTrunk", kTrunk, 0.2, 0.6, kRange, kSame, 0.5, 7, -1, SEGSTATUS_ERROR_MARK},
        QueryCase{"NegativeSegment", kTrunk, 0.2, 0.6, kWhole, kSame, 0.5, -1, -1, SEGSTATUS_ERROR_MARK},
        QueryCase{"ZeroLengthSegmentPerSegment", {10, 0, 60}, 0.2, 0.6, kRange, kSame, 0.5, 1, -1,
                  SEGSTATUS_ERROR_MARK},
        // Both ends at 2.0 collapse to 1.0: nothing is described.
        QueryCase{"CollapsedAtTheEdgePerSegment", kTrunk, 2.0, 2.0, kRange, kSame, 0.5, 0, -1, SEGSTATUS_ERROR_MARK},
        QueryCase{"CollapsedAtTheEdgeSummed", kTrunk, 2.0, 2.0, kWhole, kSum, 0.5, -1, -1, SEGSTATUS_ERROR_MARK},
        QueryCase{"RangeThatIsNoNumber", kTrunk, std::numeric_limits<Real>::quiet_NaN(), 0.6, kRange, kSame, 0.5,
                  0, -1, SEGSTATUS_ERROR_MARK}),
    ParamName());

// Segment 1 spans 0.1 .. 0.4 of the trunk, and clipping it to the range 0.2 .. 0.6 gives the whole
// window 0.2 .. 0.4. Over the range's width of 0.4, that becomes the range window (0.2 - 0.2) /
// 0.4 = 0 .. (0.4 - 0.2) / 0.4 = 0.5. Segment 2 gives 0.4 .. 0.6 and 0.5 .. 1.0 the same way.
TEST_F(ClassifierTest, SummedSegmentsGetClassesAndWindows) {
  TsegmentClassifierAparent parent;
  Fill(parent, kTrunk, 0.2, 0.6, kWhole, kSum);
  TsegmentClassifierA& c = *parent.classifier;
  std::vector<LONG> classes;
  for (LONG i = 0; i < 3; ++i) classes.push_back(c.getsegdes(i, kSum)->seg_class);
  EXPECT_EQ(classes, (std::vector<LONG>{SEGCLASS_BEFORE, SEGCLASS_RANGE_STARTS, SEGCLASS_RANGE_ENDS}));
  const Hsegdes_record& s1 = *c.getsegdes(1, kSum);
  EXPECT_DOUBLE_EQ(s1.whole_window[0], 0.2);
  EXPECT_DOUBLE_EQ(s1.whole_window[1], 0.4);
  EXPECT_DOUBLE_EQ(s1.range_window[0], 0.0);
  EXPECT_DOUBLE_EQ(s1.range_window[1], 0.5);
  const Hsegdes_record& s2 = *c.getsegdes(2, kSum);
  EXPECT_DOUBLE_EQ(s2.whole_window[0], 0.4);
  EXPECT_DOUBLE_EQ(s2.whole_window[1], 0.6);
  EXPECT_DOUBLE_EQ(s2.range_window[0], 0.5);
  EXPECT_DOUBLE_EQ(s2.range_window[1], 1.0);
  // Indices outside 0 .. count - 1 answer nullptr rather than a record.
  EXPECT_EQ(c.getsegdes(3, kSum), nullptr);
  EXPECT_EQ(c.getsegdes(-1, kSum), nullptr);
}

// With every length zero, each segment is marked invalid, but its start and end must still be
// numbers: no 0 / 0 reaches them.
TEST_F(ClassifierTest, ZeroTrunkDescribesNoSegment) {
  TsegmentClassifierAparent parent;
  Fill(parent, {0, 0}, 0.2, 0.6, kWhole, kSum);
  for (LONG i = 0; i < 2; ++i) {
    const Hsegdes_record& d = *parent.classifier->getsegdes(i, kSum);
    EXPECT_EQ(d.valid, 0) << i;
    EXPECT_FALSE(std::isnan(d.segment_start) || std::isnan(d.segment_end)) << i;
  }
}

struct RangeCase {
  std::string name;
  Real start, end;
  LONG want_kind;
  Real want_lo, want_hi;
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ClassifierRangeTest : public ClassifierTest, public ::testing::WithParamInterface<RangeCase> {};

// init orders or widens the range and stores the result both in the parent and in the classifier's
// lo and hi, so the two must match.
TEST_P(ClassifierRangeTest, RangeIsOrderedOrWidened) {
  const RangeCase& c = GetParam();
  TsegmentClassifierAparent parent;
  ASSERT_TRUE(parent.init(3, c.start, c.end, kWhole, kSum));
  EXPECT_EQ(parent.range_kind, c.want_kind);
  EXPECT_DOUBLE_EQ(parent.start, c.want_lo);
  EXPECT_DOUBLE_EQ(parent.end, c.want_hi);
  EXPECT_DOUBLE_EQ(parent.classifier->lo, c.want_lo);
  EXPECT_DOUBLE_EQ(parent.classifier->hi, c.want_hi);
}

// A one-point range is widened by 0.01 on each side and clipped to 0 .. 1: 0.5 becomes 0.49 ..
// 0.51, 0.0 becomes 0.0 .. 0.01, and 2.0 becomes 1.0 .. 1.0. A reversed range is swapped (kind 1).
// A distinct range outside 0 .. 1 is kept as given (kind 0).
INSTANTIATE_TEST_SUITE_P(Ranges, ClassifierRangeTest,
                         ::testing::Values(RangeCase{"Ordinary", 0.2, 0.6, 0, 0.2, 0.6},
                                           RangeCase{"OnePointWidened", 0.5, 0.5, 3, 0.49, 0.51},
                                           RangeCase{"WidenedWithinZero", 0.0, 0.0, 3, 0.0, 0.01},
                                           RangeCase{"WidenedWithinOne", 2.0, 2.0, 3, 1.0, 1.0},
                                           RangeCase{"Reversed", 0.8, 0.3, 1, 0.3, 0.8},
                                           RangeCase{"OutsideKeptAsIs", -0.5, 1.5, 0, -0.5, 1.5}),
                         ParamName());

// Any allocation of the set-up (the classifier and its nine arrays) failing
// leaves a classifier that answers no segment and holds nothing.
TEST_F(ClassifierTest, FailedAllocationAnswersNoSegment) {
  // Ten runs cover the ten allocations of the set-up, failing exactly the n-th in each run.
  for (std::int64_t n = 1; n <= 10; ++n) {
    TsegmentClassifierAparent parent;
    hostctl::FailAllocationNumber(n);
    const Bool made = parent.init(3, 0.2, 0.6, kRange, kSame);
    // The failure is cleared before the assertion, so a failing run cannot leave later allocations
    // of this or other tests armed to fail.
    hostctl::ClearAllocationFailures();
    ASSERT_FALSE(made) << "allocation " << n << " failed unnoticed";
    // After a failed init, every put_len is refused and the query answers -1.
    for (LONG i = 0; i < 3; ++i) EXPECT_FALSE(parent.put_len(i, 10.0));
    Tresult_classifier_record rec;
    rec.fraction = 0.5;
    rec.segment = 1;
    EXPECT_EQ(parent.fill_Tres_from_percent(rec, 0, -1), -1) << "allocation " << n;
  }
}

// A default-constructed parent, never initialised, answers -1 and refuses lengths.
TEST_F(ClassifierTest, QueryWithoutSetUpAnswersNoSegment) {
  TsegmentClassifierAparent parent;
  Tresult_classifier_record rec;
  EXPECT_EQ(parent.fill_Tres_from_percent(rec, 0, -1), -1);
  EXPECT_FALSE(parent.put_len(0, 1.0));
}

// For two segments only the indices 0 and 1 are accepted; 2 and -1 are refused without effect.
TEST_F(ClassifierTest, LengthsOutsideTheTrunkAreRefused) {
  TsegmentClassifierAparent parent;
  ASSERT_TRUE(parent.init(2, 0.2, 0.6, kWhole, kSum));
  EXPECT_FALSE(parent.put_len(2, 5.0));
  EXPECT_FALSE(parent.put_len(-1, 5.0));
  EXPECT_TRUE(parent.put_len(1, 5.0));
  // Not every length is put yet: nothing is classified.
  EXPECT_EQ(parent.classifier->mode, ESEGLEN_NONE);
}

// fill_from_percent_adjust passes a found result (positive status) through when its last argument
// is 0, and answers -1 when that argument is 1 or the status is negative. fill_from_percent with
// segment 1 in whole placement answers 9999 and leaves the record's status at 0.
TEST_F(ClassifierTest, UnreachedHelpersAnswerAsDocumented) {
  TsegmentClassifierAparent parent;
  Fill(parent, kTrunk, 0.2, 0.6, kWhole, kSum);
  TsegmentClassifierA& c = *parent.classifier;
  Tresult_classifier_record found;
  found.result = 2;
  found.status = 500;
  EXPECT_EQ(c.fill_from_percent_adjust(found, 0, 0, 0), 2);
  EXPECT_EQ(c.fill_from_percent_adjust(found, 0, 0, 1), -1);
  found.status = -100;
  EXPECT_EQ(c.fill_from_percent_adjust(found, 0, 0, 0), -1);
  Tresult_classifier_record untouched;
  EXPECT_EQ(c.fill_from_percent(untouched, 1, kWhole), 9999);
  EXPECT_EQ(untouched.status, 0);
  // Both nested record types are accepted by getsegdes overloads that always answer nullptr here.
  TsegmentClassifierA::Hsollnicht a;
  TsegmentClassifierA::Hsollauchnicht b;
  EXPECT_EQ(c.getsegdes(a), nullptr);
  EXPECT_EQ(c.getsegdes(b), nullptr);
  // An unordered range is kept as given.
  EXPECT_TRUE(c.put_lo_hi_perc(0.7, 0.1));
  EXPECT_EQ(c.lo, 0.7);
  EXPECT_EQ(c.hi, 0.1);
  EXPECT_EQ(c.dirty, 1);
}

// The evaluation measures every segment handle of its record.
class ClassifyTrunkTest : public branch_test::BranchFixture {};

// Three straight splines laid end to end along X, 10, 30 and 60 long, give the same trunk as
// kTrunk, so the summed total must be 100.
TEST_F(ClassifyTrunkTest, SegmentLengthsComeFromTheHandles) {
  SimEX_parmrec_I record;
  record.segment_count = 3;
  ASSERT_TRUE(record.segment_handles.alloc(3));
  Real x = 0;
  for (LONG i = 0; i < 3; ++i) {
    const Real length = kTrunk[static_cast<std::size_t>(i)];
    TSplineObjectHandler& h = record.segment_handles.data[i];
    h.set_spline(spline_test::MakeSpline({{x, 0, 0}, {x + length, 0, 0}}), 0, 0);
    h.set_owner(owner_level_pool, 0, 0);
    x += length;
  }
  bc().SetReal(BRANCH_RANGE_START, 0.2);
  bc().SetReal(BRANCH_RANGE_END, 0.6);
  // With per-segment description switched off, the settings select summed lengths and whole-trunk
  // placement, which is checked below.
  bc().SetBool(BRANCH_PER_SEGMENT, FALSE);
  branch().Simpbranch_EXPeriment_process_user_settings(op_);
  Hleafsearch_parmsA start;
  // The call is expected to answer 77 whether or not the record has segments (compare
  // TrunkWithoutSegmentsIsNotClassified).
  EXPECT_EQ(branch().run_classify_center_splines(op_, 0, 2, start, record), 77);
  EXPECT_EQ(record.classifier.description_mode, kSum);
  EXPECT_EQ(record.classifier.placement_type, kWhole);
  EXPECT_DOUBLE_EQ(record.classifier.classifier->total, 100.0);
  Tresult_classifier_record rec;
  rec.fraction = 0.5;
  // The same lookup as SummedWholeFindsTheLastSegment: fraction 0.5 lands in segment 2 with status
  // 500.
  EXPECT_EQ(record.classifier.fill_Tres_from_percent(rec, 0, -1), 2);
  EXPECT_EQ(rec.status, 500);
}

// A record without segments still gets a classifier, but with count 0, so every query answers -1.
TEST_F(ClassifyTrunkTest, TrunkWithoutSegmentsIsNotClassified) {
  SimEX_parmrec_I record;
  Hleafsearch_parmsA start;
  EXPECT_EQ(branch().run_classify_center_splines(op_, 0, 2, start, record), 77);
  ASSERT_NE(record.classifier.classifier, nullptr);
  EXPECT_EQ(record.classifier.classifier->count, 0);
  Tresult_classifier_record rec;
  EXPECT_EQ(record.classifier.fill_Tres_from_percent(rec, 0, -1), -1);
}

}  // namespace
