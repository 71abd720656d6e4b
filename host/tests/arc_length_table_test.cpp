// The arc-length table of long segments answers bit for bit what a plain
// binary search over the same cumulative lengths answers, whatever the
// lengths of the intervals, from its own copy of the segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "arc_length.h"
#include "spline_geometry.h"
#include "support/param_name.h"

namespace {

struct TableCase {
  std::string name;
  std::vector<LVector> points;
  bool closed;
  LONG type;
  std::vector<Tangent> tangents = {};  // empty: none
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

// A winding curve of n points whose intervals differ in length.
std::vector<LVector> Winding(int n) {
  std::vector<LVector> p;
  for (int i = 0; i < n; ++i) p.emplace_back(i, 10 * std::sin(i * 0.7), 5 * std::cos(i * 0.3));
  return p;
}

// One interval a million times longer than the many others: buckets of the
// long one hold no interval start, one bucket holds all the short ones.
std::vector<LVector> OneLongManyShort() {
  std::vector<LVector> p = {{0, 0, 0}, {1e6, 0, 0}};
  for (int i = 1; i <= 2000; ++i) p.emplace_back(1e6 + i, 0, 0);
  return p;
}

// Repeated points make intervals of no length, so equal entries in the table.
std::vector<LVector> WithRepeats() {
  return {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, 1, 0}};
}

// Bezier handles that swing about, so the curves are far from the chords.
std::vector<Tangent> SwingingHandles(int n) {
  std::vector<Tangent> t;
  for (int i = 0; i < n; ++i) {
    const LVector h(3 * std::cos(i * 1.3), 4 * std::sin(i * 0.4), 1);
    t.push_back({-h, h});
  }
  return t;
}

hostimpl::SegmentView ViewOf(const TableCase& tc, const std::vector<LVector>& points) {
  return {points.data(), tc.tangents.empty() ? nullptr : tc.tangents.data(), static_cast<LONG>(points.size()),
          tc.closed, tc.type};
}

// Equal, or both not a number (a length that overflows becomes one).
bool SameReal(Real a, Real b) { return a == b || (std::isnan(a) && std::isnan(b)); }

class ArcLengthTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ArcLengthTableTest, AnswersExactlyWhatTheFullSearchAnswers) {
  const TableCase& tc = GetParam();
  std::vector<LVector> points = tc.points;
  const hostimpl::SegmentView view = ViewOf(tc, points);
  const std::vector<Real> cumulative = hostimpl::BuildCumulativeLengths(view);
  const hostimpl::ArcLengthTable table(view);
  // The table measures its intervals again from what it kept, not from the
  // caller's points, which may change or go.
  std::fill(points.begin(), points.end(), LVector(7, -7, 7));
  EXPECT_PRED2(SameReal, table.Length(), cumulative.back());
  // Every table entry as a fraction hits a chord end exactly; the others fall
  // between entries, on bucket edges and off them.
  std::vector<Real> fractions = {-1.0, 0.0, 1.0, 2.0, std::nan(""), 1.0 - 1e-16, 1e-300};
  for (Real entry : cumulative) fractions.push_back(entry / cumulative.back());
  // Bucket edges, where rounding decides the bucket, and their neighbours.
  const auto intervals = static_cast<int>(hostimpl::IntervalCount(view));
  for (int k = 0; k <= intervals; ++k) {
    const Real edge = static_cast<Real>(k) / intervals;
    fractions.insert(fractions.end(), {edge, std::nextafter(edge, 0.0), std::nextafter(edge, 1.0)});
  }
  for (int k = 0; k < 20000; ++k) fractions.push_back(std::fmod(k * 0.6180339887498949, 1.0));
  for (Real u : fractions) {
    const Real expected = hostimpl::NaturalFromArcFraction(cumulative, u);
    ASSERT_PRED2(SameReal, table.NaturalFromArcFraction(u), expected) << "u = " << u;
  }
}

// The walk answers what the full search answers, whether the fractions rise
// in small steps, in steps wider than an interval, fall, or jump about; with
// every chord kept for it, and without (a table that could not keep them).
TEST_P(ArcLengthTableTest, WalkingAnswersExactlyWhatTheFullSearchAnswers) {
  const TableCase& tc = GetParam();
  const hostimpl::SegmentView view = ViewOf(tc, tc.points);
  const std::vector<Real> cumulative = hostimpl::BuildCumulativeLengths(view);
  const hostimpl::ArcLengthTable compact(view);
  hostimpl::ArcLengthTable chords(view);
  ASSERT_TRUE(chords.KeepChords());
  std::vector<std::vector<Real>> walks;
  for (int steps : {1, 2, 7, 1000, 100000}) {
    std::vector<Real> rising;
    for (int k = 0; k <= steps; ++k) rising.push_back(static_cast<Real>(k) / steps);
    walks.push_back(rising);
    walks.emplace_back(rising.rbegin(), rising.rend());
  }
  std::vector<Real> entries;
  for (Real entry : cumulative) entries.push_back(entry / cumulative.back());
  walks.push_back(entries);
  std::vector<Real> jumping = {0.5, -1.0, 0.25, std::nan(""), 0.75, 2.0, 0.1, 1.0, 0.0, 1.0 - 1e-16};
  for (int k = 0; k < 5000; ++k) jumping.push_back(std::fmod(k * 0.6180339887498949, 1.0));
  walks.push_back(jumping);
  for (const hostimpl::ArcLengthTable* table : {static_cast<const hostimpl::ArcLengthTable*>(&chords), &compact}) {
    for (std::size_t w = 0; w < walks.size(); ++w) {
      std::size_t above = 0;
      for (Real u : walks[w]) {
        ASSERT_PRED2(SameReal, table->NaturalFromArcFractionAfter(u, above),
                     hostimpl::NaturalFromArcFraction(cumulative, u))
            << (table == &chords ? "chords kept" : "compact") << ", walk " << w << ", u = " << u;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Segments, ArcLengthTableTest,
    ::testing::Values(TableCase{"TwoPointsStraight", {{0, 0, 0}, {2, 0, 0}}, false, SPLINETYPE_LINEAR},
                      TableCase{"WindingCubic", Winding(500), false, SPLINETYPE_CUBIC},
                      TableCase{"WindingClosedCubic", Winding(300), true, SPLINETYPE_CUBIC},
                      TableCase{"WindingBezier", Winding(400), false, SPLINETYPE_BEZIER, SwingingHandles(400)},
                      TableCase{"WindingClosedBezier", Winding(200), true, SPLINETYPE_BEZIER, SwingingHandles(200)},
                      TableCase{"WindingLinear", Winding(700), false, SPLINETYPE_LINEAR},
                      // Segments so short that the points around an interval wrap more than once or end on both sides.
                      TableCase{"TwoPointsClosedCubic", Winding(2), true, SPLINETYPE_CUBIC},
                      TableCase{"ThreePointsClosedBezier", Winding(3), true, SPLINETYPE_BEZIER, SwingingHandles(3)},
                      TableCase{"TwoPointsCubic", Winding(2), false, SPLINETYPE_CUBIC},
                      TableCase{"ThreePointsCubic", Winding(3), false, SPLINETYPE_CUBIC},
                      TableCase{"OneLongManyShort", OneLongManyShort(), false, SPLINETYPE_LINEAR},
                      TableCase{"OneLongManyShortCubic", OneLongManyShort(), false, SPLINETYPE_CUBIC},
                      TableCase{"RepeatedPoints", WithRepeats(), false, SPLINETYPE_LINEAR},
                      TableCase{"RepeatedPointsCubic", WithRepeats(), true, SPLINETYPE_CUBIC},
                      TableCase{"OverflowingLength", {{0, 0, 0}, {1e308, 0, 0}, {-1e308, 0, 0}}, false, SPLINETYPE_LINEAR},
                      TableCase{"InfiniteLength", {{0, 0, 0}, {1.5e308, 0, 0}, {0, 0, 0}}, false, SPLINETYPE_LINEAR}),
    ParamName());

TEST(ArcLengthTableEdgeTest, WithoutLengthTheMappingIsTheClampedIdentity) {
  const hostimpl::ArcLengthTable unmeasured;
  EXPECT_EQ(unmeasured.Length(), 0.0);
  EXPECT_EQ(unmeasured.NaturalFromArcFraction(0.4), 0.4);
  EXPECT_EQ(unmeasured.NaturalFromArcFraction(3.0), 1.0);
  const std::vector<LVector> same(3, LVector(1, 1, 1));
  const hostimpl::ArcLengthTable flat(hostimpl::SegmentView{same.data(), nullptr, 3, false, SPLINETYPE_LINEAR});
  EXPECT_EQ(flat.NaturalFromArcFraction(0.7), 0.7);
}

}  // namespace
