// The sweep's runtime record: the seeds of its random records, the size of
// its placement array, its part tables and part range A, and what it gives
// back when memory runs out.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_runtime_fixture.h"

namespace {

using param_print::PrintTo;

using namespace sweep_ids;
constexpr LONG kMin = std::numeric_limits<LONG>::min();
constexpr LONG kMax = std::numeric_limits<LONG>::max();

class SweepRuntimeTest : public sweep_test::SweepRuntimeFixture {
 protected:
  // A straight path and `parts` plain objects after it.
  void AddPathAndParts(LONG parts) {
    ASSERT_NE(AddPath({100}), nullptr);
    for (LONG i = 0; i < parts; ++i) ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  }
};

// --- Seeds: products wrap as unsigned 32-bit numbers ---

struct SeedCase {
  std::string name;
  LONG parameter;
  LONG value;
  LONG seed;
};

class SweepSeedTest : public SweepRuntimeTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(SweepSeedTest, SeedsWrapAsUnsigned32Bit) {
  const SeedCase& tc = GetParam();
  AddPathAndParts(1);
  bc().SetLong(tc.parameter, tc.value);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(tc.parameter == part_seed ? 10 : 50), 1);
  const T_makerandom& r = tc.parameter == part_seed ? rt().part_random : rt().range_a_random;
  EXPECT_EQ(r.mr_seed, tc.seed);
  EXPECT_EQ(r.mr_salt, -1);
  EXPECT_EQ(r.mr_seeded, 0);
  EXPECT_EQ(r.mr_mode, 3);
}

LONG Wrapped(LONG value, ULONG factor, ULONG offset) {
  return static_cast<LONG>(static_cast<ULONG>(value) * factor + offset);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SweepSeedTest,
    ::testing::Values(SeedCase{"PartSeed", part_seed, 123456, 4077057},
                      SeedCase{"PartSeedLargest", part_seed, kMax, Wrapped(kMax, 33, 3009)},
                      SeedCase{"PartSeedSmallest", part_seed, kMin, Wrapped(kMin, 33, 3009)},
                      SeedCase{"RangeASeed", range_a_random, 2, 2433},
                      SeedCase{"RangeASeedLargest", range_a_random, kMax, Wrapped(kMax, 133, 2167)},
                      SeedCase{"RangeASeedSmallest", range_a_random, kMin, Wrapped(kMin, 133, 2167)}),
    ParamName());

TEST_F(SweepRuntimeTest, RangeAWithoutSeedIsSequentialFromZero) {
  AddPathAndParts(1);
  ASSERT_TRUE(Prepare());
  rt().range_a_counter = 5;
  ASSERT_EQ(Step(50), 1);
  EXPECT_EQ(rt().range_a_random_on, 0);
  EXPECT_EQ(rt().range_a_counter, 0);
}

// --- Placement array size ---

struct ParamCountCase {
  std::string name;
  LONG mode;
  LONG count;
};

class SweepParamCountTest : public SweepRuntimeTest, public ::testing::WithParamInterface<ParamCountCase> {};

TEST_P(SweepParamCountTest, OneEntryPerPlacementAndAnEndEntry) {
  ASSERT_NE(AddPath({10, 20, 30}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  bc().SetLong(placement_mode, GetParam().mode);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(20), 1);
  EXPECT_EQ(rt().segment_count, 3);
  EXPECT_EQ(rt().param_count, GetParam().count);
  ASSERT_EQ(Step(30), 1);
  for (LONG i = 0; i < rt().param_count; ++i) {
    EXPECT_EQ(rt().params[i].segment, -1) << i;
    EXPECT_EQ(rt().params[i].u, -1.0) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SweepParamCountTest,
                         ::testing::Values(ParamCountCase{"PerSegment", placements_per_segment, 31},
                                           ParamCountCase{"WholePath", 3002320, 12}),
                         ParamName());

// The path's segments are read through one spline, which goes with the
// record: once it is released the pool and the host hold what they held
// before.
TEST_F(SweepRuntimeTest, SegmentsGoWithTheRecord) {
  ASSERT_NE(AddPath({10, 20, 30}), nullptr);
  ASSERT_NE(Add(HOST_OBJECT_PLAIN), nullptr);
  const std::int64_t splines = spline_test::LiveSplines();
  ASSERT_TRUE(Prepare());
  const LONG entries = spline_test::BoundEntries();
  ASSERT_EQ(Step(20), 1);
  for (LONG k = 0; k < 3; ++k) {
    TSplineObjectHandler* segment = rt().segments.load(k);
    ASSERT_NE(segment, nullptr) << k;
    EXPECT_EQ(segment->GetLength(), 10.0 * static_cast<Real>(k + 1)) << k;
  }
  EXPECT_EQ(spline_test::LiveSplines(), splines + 1);
  sweep().release_runtime_daten();
  EXPECT_EQ(spline_test::LiveSplines(), splines);
  EXPECT_EQ(spline_test::BoundEntries(), entries - 1);  // the path's own entry goes too
}

// --- Part tables ---

// Splines after the first part are no parts; the first part counts as filled.
TEST_F(SweepRuntimeTest, PlainPartsSkipSplinesAndCountTheFirst) {
  ASSERT_NE(AddPath({100}), nullptr);
  BaseObject* first = Add(HOST_OBJECT_PLAIN);
  ASSERT_NE(AddPath({50}), nullptr);
  BaseObject* second = Add(HOST_OBJECT_POLYGON);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(40), 1);
  EXPECT_EQ(rt().part_table->count, 3);
  EXPECT_EQ(Parts(), (std::vector<BaseObject*>{first, second}));
}

TEST_F(SweepRuntimeTest, ASinglePartIsOneFilledEntry) {
  AddPathAndParts(1);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(40), 1);
  EXPECT_EQ(rt().part_table->filled, 1);
}

// A selection object stands for the objects it names; an object met again
// shares the entry of its first occurrence.
TEST_F(SweepRuntimeTest, SelectionsExpandAndRepeatedObjectsShareTheirFirstEntry) {
  ASSERT_NE(AddPath({100}), nullptr);
  BaseObject* selection = Add(HOST_OBJECT_SELECTION);
  BaseObject* a = Add(HOST_OBJECT_PLAIN);
  BaseObject* b = Add(HOST_OBJECT_POLYGON);
  InExcludeData names;
  names.InsertObject(a, 0);
  names.InsertObject(b, 0);
  selection->GetDataInstance()->SetData(SELECTIONOBJECT_LIST, GeData(names));
  ASSERT_TRUE(Prepare());
  for (LONG step : {90, 95}) {
    ASSERT_EQ(Step(step), 1) << step;
    EXPECT_EQ(rt().part_table->count, 5) << step;
    EXPECT_EQ(Parts(), (std::vector<BaseObject*>{a, b, a, b})) << step;
    EXPECT_EQ(SharedEntries(), (std::vector<LONG>{-1, -1, 0, 1})) << step;
  }
}

TEST_F(SweepRuntimeTest, ASelectionNamingNoChildFailsTheSelectionSteps) {
  ASSERT_NE(AddPath({100}), nullptr);
  BaseObject* holder = Add();
  BaseObject* grandchild = Add(HOST_OBJECT_PLAIN, holder);
  // The selection comes first among the parts: the holder before it is the path's part otherwise.
  holder->Remove();
  ASSERT_NE(AddSelection({grandchild}), nullptr);
  holder->InsertUnderLast(op_);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Step(90), 0);
  EXPECT_EQ(Step(95), 0);
}

// --- Part range A ---

struct RangeCase {
  std::string name;
  LONG parts;  // plain objects after the path, all filled by step 40
  LONG from;
  LONG to;
  LONG reversed;
  LONG first;
  LONG last;
  LONG valid;
};

class SweepRangeTest : public SweepRuntimeTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SweepRangeTest, PartNumbersAreClippedToTheFilledEntries) {
  const RangeCase& tc = GetParam();
  AddPathAndParts(tc.parts);
  bc().SetLong(range_a_from, tc.from);
  bc().SetLong(range_a_to, tc.to);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(40), 1);
  ASSERT_EQ(Step(50), 1);
  EXPECT_EQ(rt().range_a_reversed, tc.reversed);
  EXPECT_EQ(rt().range_a_first, tc.first);
  EXPECT_EQ(rt().range_a_last, tc.last);
  EXPECT_EQ(rt().range_a_valid, tc.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SweepRangeTest,
    ::testing::Values(RangeCase{"ReversedWithinFive", 5, 3, 1, 1, 0, 2, 1},
                      RangeCase{"AboveThree", 3, 9, 12, 0, -1, -1, 0},
                      RangeCase{"DefaultsWithOnePart", 1, 1, 2, 0, 0, 0, 1},
                      RangeCase{"ZeroToZeroWithOnePart", 1, 0, 0, 0, -1, -1, 0},
                      RangeCase{"ZeroToOneWithOnePart", 1, 0, 1, 0, 0, 0, 1},
                      RangeCase{"TouchingTheLastFromAbove", 3, 3, 5, 0, 2, 2, 1},
                      RangeCase{"WholeLongRange", 3, kMin, kMax, 0, 0, 2, 1},
                      RangeCase{"WholeLongRangeReversed", 3, kMax, kMin, 1, 0, 2, 1},
                      RangeCase{"SmallestBoth", 3, kMin, kMin, 0, -1, -1, 0}),
    ParamName());

TEST_F(SweepRuntimeTest, RangeAWithoutPartTableIsInvalid) {
  AddPathAndParts(3);
  ASSERT_TRUE(Prepare());
  ASSERT_EQ(Step(50), 1);
  EXPECT_EQ(rt().range_a_valid, 0);
  EXPECT_EQ(sweep().SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(0), -1);
}

// --- Steps that do nothing ---

TEST_F(SweepRuntimeTest, UnknownStepsAndFlagsDoNothing) {
  AddPathAndParts(1);
  ASSERT_TRUE(Prepare());
  EXPECT_EQ(Step(60), 0);
  EXPECT_EQ(sweep().SuperSweep_EXPeriment_init_Truntime_datenrec(10, 1, nullptr), 0);
  EXPECT_EQ(rt().part_random.mr_seed, 0);
  sweep().release_runtime_daten();
  EXPECT_EQ(Step(10), 0);  // no record
}

// --- Memory ---

// A table step without memory leaves the record without a table, and part
// range A then invalid.
TEST_F(SweepRuntimeTest, ATableStepWithoutMemoryLeavesNoTable) {
  BaseObject* a = Add(HOST_OBJECT_PLAIN);
  a->Remove();
  ASSERT_NE(AddPath({100}), nullptr);
  a->InsertUnderLast(op_);
  ASSERT_NE(AddSelection({a}), nullptr);
  ASSERT_TRUE(Prepare());
  for (LONG step : {40, 90, 95}) {
    ASSERT_EQ(Step(step), 1) << step;
    {
      hostctl::AllocFailureGuard failures;
      hostctl::FailAllocationNumber(1);
      EXPECT_EQ(Step(step), 0) << step;
    }
    EXPECT_EQ(rt().part_table, nullptr) << step;
    EXPECT_EQ(Step(50), 1) << step;
    EXPECT_EQ(rt().range_a_valid, 0) << step;
  }
}

// Every allocation failing in turn, through all the steps and the placement
// operations: nothing is left behind once the record is released.
TEST_F(SweepRuntimeTest, WithoutMemoryTheStepsLeaveNothingBehind) {
  ASSERT_NE(AddPath({10, 20, 30}), nullptr);
  BaseObject* a = Add(HOST_OBJECT_PLAIN);
  ASSERT_NE(AddSelection({a}), nullptr);
  ASSERT_TRUE(Prepare());
  sweep().release_runtime_daten();  // the pool's first block stays for the process
  ExpectEveryFailingAllocationLeavesNothing(
      [this] {
        if (!Prepare()) return false;
        for (LONG step : {10, 20, 30, 40, 50, 90, 95}) Step(step);
        sweep().hilfsarrays_berechnen(0);
        sweep().apply_particle_denstycurve();
        return sweep().SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(0) == 0;
      },
      [this] { sweep().release_runtime_daten(); });
}

}  // namespace
