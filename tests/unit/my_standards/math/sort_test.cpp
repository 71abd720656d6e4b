/*
 * Checks the two sort functions, which sort a Real array in place ascending or descending and
 * report every exchange through TBaseSortRecord::exchanged. CompanionRecord swaps a tag array on
 * each report, so after sorting, tags[k] holds the original index of the value now at k. Both
 * functions share the tests for ordering and for refusals. Separate tests pin the exact exchange
 * sequences each one makes on equal values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "my_standards/susi0.h"

namespace {

// Records every exchange and keeps a companion array in step with the values.
class CompanionRecord : public TBaseSortRecord {
 public:
  explicit CompanionRecord(int n) {
    for (int i = 0; i < n; ++i) tags.push_back(i);
  }
  // Swapping the tags at the same two positions keeps original[tags[k]] == values[k] true after
  // every exchange.
  void exchanged(LONG i, LONG j) override {
    calls.emplace_back(i, j);
    std::swap(tags[i], tags[j]);
  }
  std::vector<int> tags;
  std::vector<std::pair<LONG, LONG>> calls;
};

using SortFn = void (*)(LONG, LONG, Real*, TBaseSortRecord*);

struct SortKind {
  const char* name;
  SortFn sort;
};

class SortTest : public ::testing::TestWithParam<SortKind> {};

TEST_P(SortTest, SortsBothWaysAndTheCompanionFollows) {
  std::mt19937 gen(17);
  // Values from 0 to 9 give many ties, so the companion check also covers exchanges of equal
  // values.
  std::uniform_int_distribution<int> value(0, 9);  // small range: many ties
  for (LONG mode : {SORT_AUFSTEIGEND, SORT_ABSTEIGEND}) {
    for (int n : {2, 3, 7, 40}) {
      std::vector<Real> original(n);
      for (Real& v : original) v = value(gen);
      std::vector<Real> values = original;
      CompanionRecord rec(n);
      GetParam().sort(n, mode, values.data(), &rec);
      std::vector<Real> expected = original;
      if (mode == SORT_AUFSTEIGEND) {
        std::sort(expected.begin(), expected.end());
      } else {
        std::sort(expected.begin(), expected.end(), std::greater<>());
      }
      EXPECT_EQ(values, expected) << "mode " << mode << " n " << n;
      for (int k = 0; k < n; ++k) EXPECT_EQ(original[rec.tags[k]], values[k]);
    }
  }
}

TEST_P(SortTest, OtherModesAndShortArraysChangeNothing) {
  std::vector<Real> values = {3, 1, 2};
  CompanionRecord rec(3);
  // Modes other than the two, counts below 2 and a null array must leave the values alone and
  // report no exchange. A null record alone does not stop sorting.
  for (LONG mode : {0, 3, -1}) GetParam().sort(3, mode, values.data(), &rec);
  GetParam().sort(1, SORT_ABSTEIGEND, values.data(), &rec);
  GetParam().sort(0, SORT_AUFSTEIGEND, values.data(), &rec);
  GetParam().sort(-5, SORT_AUFSTEIGEND, values.data(), &rec);
  GetParam().sort(3, SORT_AUFSTEIGEND, nullptr, &rec);
  EXPECT_EQ(values, (std::vector<Real>{3, 1, 2}));
  EXPECT_TRUE(rec.calls.empty());
  GetParam().sort(3, SORT_AUFSTEIGEND, values.data(), nullptr);  // no record: still sorts
  EXPECT_EQ(values, (std::vector<Real>{1, 2, 3}));
}

INSTANTIATE_TEST_SUITE_P(Sorts, SortTest,
                         ::testing::Values(SortKind{"selection", &sortieren_Real_otherarr__},
                                           SortKind{"exchange", &sortieren_Real_otherarr_}),
                         [](const auto& tc) { return std::string(tc.param.name); });

using Calls = std::vector<std::pair<LONG, LONG>>;

TEST(ExchangeSortTest, EqualEntriesAreExchangedInAscendingMode) {
  std::vector<Real> values = {2, 2};
  CompanionRecord rec(2);
  sortieren_Real_otherarr_(2, SORT_AUFSTEIGEND, values.data(), &rec);
  // The exchange sort swaps the two equal entries in ascending mode but not in descending mode.
  EXPECT_EQ(rec.calls, (Calls{{0, 1}}));
  CompanionRecord desc(2);
  sortieren_Real_otherarr_(2, SORT_ABSTEIGEND, values.data(), &desc);
  EXPECT_TRUE(desc.calls.empty());
}

TEST(SelectionSortTest, AscendingTakesTheLastOfEqualMinima) {
  std::vector<Real> values = {1, 3, 1};
  CompanionRecord rec(3);
  sortieren_Real_otherarr__(3, SORT_AUFSTEIGEND, values.data(), &rec);
  // Position 0 takes the last minimum, index 2, and position 1 then takes the 1 from index 2,
  // giving tags 2, 0, 1.
  EXPECT_EQ(rec.calls, (Calls{{0, 2}, {1, 2}}));
  EXPECT_EQ(rec.tags, (std::vector<int>{2, 0, 1}));
}

TEST(SelectionSortTest, DescendingTakesTheFirstOfEqualMaxima) {
  std::vector<Real> values = {3, 1, 3};
  CompanionRecord rec(3);
  sortieren_Real_otherarr__(3, SORT_ABSTEIGEND, values.data(), &rec);
  // Position 0 already holds the first maximum, so no exchange is reported. Position 1 takes the 3
  // from index 2.
  EXPECT_EQ(rec.calls, (Calls{{1, 2}}));
  EXPECT_EQ(rec.tags, (std::vector<int>{0, 2, 1}));
}

}  // namespace
