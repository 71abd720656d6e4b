// Real settings as a scene file may hold them: three values that are no finite
// number, and one finite value so large that sums and products of it
// overflow. A generator's output is then finite; for the values that are no
// number it is the output of the setting absent.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_spline.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace odd_reals {

struct OddReal {
  const char* name;
  Real value;
  bool finite;
};

inline const OddReal kOddReals[] = {
    {"NaN", std::numeric_limits<Real>::quiet_NaN(), false},
    {"PlusInfinity", std::numeric_limits<Real>::infinity(), false},
    {"MinusInfinity", -std::numeric_limits<Real>::infinity(), false},
    {"Huge", 1e308, true},
};

// One real setting of a generator's or a tag's container.
struct RealSetting {
  const char* name;
  LONG id;
};

inline void PrintTo(const OddReal& v, std::ostream* os) { *os << v.name; }
inline void PrintTo(const RealSetting& s, std::ostream* os) { *os << s.name; }

using OddCase = std::tuple<RealSetting, OddReal>;

// "Setting_Value" as the case's name.
struct OddCaseName {
  std::string operator()(const ::testing::TestParamInfo<OddCase>& info) const {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
  }
};

// Every setting with every odd value.
inline auto EveryOddValueOf(const std::vector<RealSetting>& settings) {
  return ::testing::Combine(::testing::ValuesIn(settings), ::testing::ValuesIn(kOddReals));
}

// Stores the odd value, or removes the setting for `absent`.
inline void Store(BaseContainer& bc, LONG id, const OddReal* value) {
  if (value) {
    bc.SetReal(id, value->value);
  } else {
    bc.RemoveData(id);
  }
}

// The points and segment lengths of a spline (none for a null spline).
struct Shape {
  std::vector<LVector> points;
  std::vector<LONG> segments;
};

inline Shape ShapeOf(const SplineObject* spline) {
  Shape shape;
  if (!spline) return shape;
  shape.points = spline_test::PointsOf(spline);
  for (const Segment& s : spline_test::SegmentsOf(spline)) shape.segments.push_back(s.cnt);
  return shape;
}

inline ::testing::AssertionResult AllFinite(const Shape& shape) {
  for (std::size_t k = 0; k < shape.points.size(); ++k) {
    const LVector& p = shape.points[k];
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      return ::testing::AssertionFailure() << "point " << k << " is (" << p.x << ", " << p.y << ", " << p.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The same points, bit for bit, in the same segments.
inline ::testing::AssertionResult SameShape(const Shape& actual, const Shape& expected) {
  if (actual.segments != expected.segments) return ::testing::AssertionFailure() << "the segments differ";
  if (actual.points.size() != expected.points.size()) {
    return ::testing::AssertionFailure() << actual.points.size() << " points instead of " << expected.points.size();
  }
  for (std::size_t k = 0; k < actual.points.size(); ++k) {
    const LVector& a = actual.points[k];
    const LVector& e = expected.points[k];
    if (!(a.x == e.x && a.y == e.y && a.z == e.z)) {
      return ::testing::AssertionFailure() << "point " << k << " is (" << a.x << ", " << a.y << ", " << a.z
                                           << ") instead of (" << e.x << ", " << e.y << ", " << e.z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// The check every case makes: the output with the odd value is finite, and
// for a value that is no finite number it is the output of the setting
// absent, which itself has points (an empty result cannot pass for it).
inline void ExpectAsAbsent(const Shape& absent, const Shape& odd, const OddReal& value) {
  EXPECT_TRUE(AllFinite(odd));
  if (value.finite) return;
  ASSERT_FALSE(absent.points.empty()) << "the setting absent gives no points to compare with";
  EXPECT_TRUE(SameShape(odd, absent));
}

}  // namespace odd_reals
