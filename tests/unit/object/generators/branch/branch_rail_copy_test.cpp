// A rail copied as a record of its own: new arrays with the same values, the
// segment shared.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "hostctl/host.h"
#include "object/generators/branch/branch_rail.h"
#include "support/param_name.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;
using spline_test::LiveSplines;

// A source rail with samples entries is copied onto a target that is empty, or that already holds
// a three-sample rail of its own.
struct RailCopyCase {
  std::string name;
  LONG samples;     // of the source rail
  bool dst_filled;  // the target held a rail of its own before
};
void PrintTo(const RailCopyCase& c, std::ostream* os) { *os << c.name; }

class RailCopyTest : public BranchFixture, public ::testing::WithParamInterface<RailCopyCase> {
 protected:
  // A rail of n samples over a new pool-owned segment, every field telling.
  static void Fill(Hhelp_daten_fuer_autorail& rail, LONG n, LONG label, Real z) {
    // rail_kind is label + 1, so a copy shows both fields apart: label 7 gives serial 7 and kind
    // 8.
    rail.serial = label;
    rail.rail_kind = label + 1;
    rail.count = n;
    // Old arrays are released first so Fill can refill a target. Arrays are only allocated for n >
    // 0, so an empty rail keeps null data.
    rail.params.release();
    rail.directions.release();
    if (n > 0) {
      ASSERT_TRUE(rail.params.alloc(n));
      ASSERT_TRUE(rail.directions.alloc(n));
    }
    for (LONG k = 0; k < n; ++k) {
      // Sample k has parameter 0.001 + 0.01k (k = 2 gives 0.021) and direction (0, k, z), so
      // sample 0 points at (0, 0, z).
      rail.params.data[k] = 0.001 + k * 0.01;
      rail.directions.data[k] = LVector(0, k, z);
    }
    // Each rail gets its own spline from the origin to (0,0,z) in the pool, so the source and
    // target segments differ before the copy.
    rail.segment.set_spline(spline_test::MakeSpline({{0, 0, 0}, {0, 0, z}}), 0, 0);
    rail.segment.set_owner(owner_level_pool, 0, 0);
  }
  // Reads the reference count of the pool entry that holds the handler's spline.
  static LONG References(TSplineObjectHandler& h) { return h.find_inlist()->reference_count; }
};

TEST_P(RailCopyTest, TheCopyHasArraysOfItsOwnAndSharesTheSegment) {
  const RailCopyCase& c = GetParam();
  Hhelp_daten_fuer_autorail src;
  Fill(src, c.samples, 7, 300);
  Hhelp_daten_fuer_autorail dst;
  if (c.dst_filled) Fill(dst, 3, 40, 50);
  // Splines are counted after both rails are built, so any later change comes from the copy alone.
  const std::int64_t splines = LiveSplines();

  // Success returns the source's address. The segment is shared rather than duplicated, so its
  // count rises to 2, and a target that had a segment of its own frees that spline.
  EXPECT_EQ(deepcopy4template(dst, src, 0), &src);
  EXPECT_EQ(dst.serial, 7);
  EXPECT_EQ(dst.rail_kind, 8);
  EXPECT_EQ(dst.count, c.samples);
  ASSERT_EQ(dst.params.count, c.samples);
  ASSERT_EQ(dst.directions.count, c.samples);
  EXPECT_EQ(dst.segment.get_spline(), src.segment.get_spline());
  EXPECT_EQ(References(src.segment), 2);
  EXPECT_EQ(LiveSplines(), splines - (c.dst_filled ? 1 : 0)) << "the target's own segment went";
  for (LONG k = 0; k < c.samples; ++k) {
    EXPECT_EQ(dst.params.data[k], src.params.data[k]) << k;
    EXPECT_EQ(dst.directions.data[k], src.directions.data[k]) << k;
  }
  // Non-empty arrays must be separate allocations: writing to the source afterwards leaves the
  // copy's first sample at 0.001 and (0, 0, 300).
  if (c.samples > 0) {
    EXPECT_NE(dst.params.data, src.params.data);
    EXPECT_NE(dst.directions.data, src.directions.data);
    // The source changes, the copy does not.
    src.params.data[0] = 5.0;
    src.directions.data[0] = LVector(9, 9, 9);
    EXPECT_EQ(dst.params.data[0], 0.001);
    EXPECT_EQ(dst.directions.data[0], LVector(0, 0, 300));
  }
}

// The rows cover empty, single and 100-sample sources, each onto a fresh target, and 100-sample
// and empty sources onto a target that already held a rail.
INSTANTIATE_TEST_SUITE_P(Rails, RailCopyTest,
                         ::testing::Values(RailCopyCase{"EmptyRail", 0, false}, RailCopyCase{"OneSample", 1, false},
                                           RailCopyCase{"FullRail", 100, false},
                                           RailCopyCase{"OverAnotherRail", 100, true},
                                           RailCopyCase{"EmptyOverAnotherRail", 0, true}),
                         ParamName());

// Copying a rail onto itself returns its address, keeps the same array, count and segment, and
// leaves the reference count at 1.
TEST_F(RailCopyTest, ACopyOntoItselfChangesNothing) {
  Hhelp_daten_fuer_autorail rail;
  Fill(rail, 4, 3, 10);
  const Real* params = rail.params.data;
  EXPECT_EQ(deepcopy4template(rail, rail, 0), &rail);
  EXPECT_EQ(rail.params.data, params);
  EXPECT_EQ(rail.count, 4);
  EXPECT_EQ(References(rail.segment), 1);
}

// Each of the two arrays refused in turn: the target keeps its own rail whole.
TEST_F(RailCopyTest, WithoutMemoryTheTargetStaysAsItWas) {
  // The first and then the second allocation fail. Each time the copy returns null, and the target
  // keeps serial 40, three samples with params[2] = 0.021, and its own segment.
  Hhelp_daten_fuer_autorail src;
  Fill(src, 100, 7, 300);
  Hhelp_daten_fuer_autorail dst;
  Fill(dst, 3, 40, 50);
  SplineObject* own_segment = dst.segment.get_spline();
  for (std::int64_t n = 1; n <= 2; ++n) {
    hostctl::FailAllocationNumber(n);
    EXPECT_EQ(deepcopy4template(dst, src, 0), nullptr) << n;
    hostctl::ClearAllocationFailures();
    EXPECT_EQ(dst.serial, 40) << n;
    EXPECT_EQ(dst.count, 3) << n;
    ASSERT_EQ(dst.params.count, 3) << n;
    EXPECT_EQ(dst.params.data[2], 0.021) << n;
    ASSERT_EQ(dst.directions.count, 3) << n;
    EXPECT_EQ(dst.segment.get_spline(), own_segment) << n;
  }
}

}  // namespace
