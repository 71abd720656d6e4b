// The host's spline-control library: what each host version offers, and the
// curve operations behind it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "hostctl/host.h"
#include "hostctl/registry.h"
#include "hostctl/spline.h"
#include "hostsdk/hostsdk.h"

namespace {

class SplineControlLibraryTest : public ::testing::Test {
 protected:
  ~SplineControlLibraryTest() override { hostctl::SetApiVersion(hostctl::kDefaultApiVersion); }
  // Asks CheckLib for the spline-control library at the byte offset of one of its members, passing
  // no cache pointer, so the result is either the library or null.
  static HostLibrary* Check(std::size_t offset) {
    return CheckLib(LIBRARY_SPLINECONTROL, static_cast<LONG>(offset), nullptr);
  }
  // The guards are members, so every test runs inside both and they are torn down together after
  // the destructor body resets the API version.
  hostctl::RegistryGuard registry_guard_;
  hostctl::SplineGuard spline_guard_;
};

TEST_F(SplineControlLibraryTest, OlderHostsEndBeforeTheRangeFunctions) {
  // At version 12999 the library still offers MakeLinearSpline but offers neither GetRange nor
  // SetType; at 13000 SetType is offered and CheckLib also writes the library it returns into the
  // cache argument.
  hostctl::SetApiVersion(12999);
  EXPECT_NE(Check(offsetof(SplineControlLibrary, MakeLinearSpline)), nullptr);
  EXPECT_EQ(Check(offsetof(SplineControlLibrary, GetRange)), nullptr);
  EXPECT_EQ(Check(offsetof(SplineControlLibrary, SetType)), nullptr);
  hostctl::SetApiVersion(13000);
  HostLibrary* cache = nullptr;
  HostLibrary* lib = CheckLib(LIBRARY_SPLINECONTROL, offsetof(SplineControlLibrary, SetType), &cache);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(cache, lib);
}

TEST_F(SplineControlLibraryTest, TestsCanRemoveIt) {
  // Once marked as not installed, even a member as basic as InsertKnot is refused.
  hostctl::SetSplineControlLibraryInstalled(false);
  EXPECT_EQ(Check(offsetof(SplineControlLibrary, InsertKnot)), nullptr);
}

TEST_F(SplineControlLibraryTest, KnotsStaySortedAndOneXHoldsOneKnot) {
  auto* lib = reinterpret_cast<SplineControlLibrary*>(Check(offsetof(SplineControlLibrary, SetType)));
  ASSERT_NE(lib, nullptr);
  SplineData* curve = SplineData::Alloc();
  // InsertKnot returns the index the knot lands at: x=10 goes to 0, x=0 is placed before it at 0,
  // and x=5 lands between them at 1.
  EXPECT_EQ(lib->InsertKnot(curve, 10, 1, 0), 0);
  EXPECT_EQ(lib->InsertKnot(curve, 0, 0, 0), 0);
  EXPECT_EQ(lib->InsertKnot(curve, 5, 3, 0), 1);
  // A second knot at x=5 replaces the first rather than adding one, so the count stays 3 and knot
  // 1 now holds y=2.
  EXPECT_EQ(lib->InsertKnot(curve, 5, 2, 0), 1);
  EXPECT_EQ(curve->GetKnotCount(), 3);
  EXPECT_EQ(curve->GetKnot(1)->vPos, LVector(5, 2, 0));
  EXPECT_EQ(curve->GetKnot(3), nullptr);
  // Smooth knots stay within their neighbours; linear ones are exact.
  const Real smooth = lib->GetPoint(curve, 7).y;
  EXPECT_GT(smooth, 1.0);
  EXPECT_LT(smooth, 2.0);
  // Between (5,2) and (10,1) a straight line gives 2 − 0.4 = 1.6 at x=7, so the smooth curve must
  // differ from that while staying inside 1..2.
  EXPECT_NE(smooth, 1.6);
  EXPECT_EQ(lib->MakeLinearSplineLinear(curve, -1), TRUE);
  // Once straight, x=7.5 lies halfway from (5,2) to (10,1), so y is exactly 1.5.
  EXPECT_DOUBLE_EQ(lib->GetPoint(curve, 7.5).y, 1.5);
  // Outside the knots the y of the nearest end knot holds (0 before x=0, 1 after x=10), with x
  // kept as asked.
  EXPECT_EQ(lib->GetPoint(curve, -3), LVector(-3, 0, 0));
  EXPECT_EQ(lib->GetPoint(curve, 30), LVector(30, 1, 0));
  // There is no knot 7, so this call fails.
  EXPECT_EQ(lib->MakeLinearSpline(curve, 7), FALSE);
  Real range[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(lib->SetRange(curve, range), TRUE);
  Real back[6] = {};
  EXPECT_EQ(lib->GetRange(curve, back), TRUE);
  EXPECT_EQ(back[4], 5.0);
  // A clone compares equal until the original gets another knot.
  std::unique_ptr<GeCustomData> copy = curve->Clone();
  EXPECT_TRUE(copy->Equals(*curve));
  lib->InsertKnot(curve, 8, 1, 0);
  EXPECT_FALSE(copy->Equals(*curve));
  SplineData::Free(curve);
  EXPECT_EQ(curve, nullptr);
}

}  // namespace
