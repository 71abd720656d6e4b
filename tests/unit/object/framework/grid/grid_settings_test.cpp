// The grid generator's defaults, the reading of its settings (both forms of
// the distribution modes, the density tables) and its reaction to message 20.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "object/framework/gravitation.h"
#include "unit/object/module/registered_module.h"
#include "support/param_name.h"

namespace {

using Entries = std::vector<std::pair<LONG, LONG>>;

// Allocates one grid object per test from the registered module and frees it in TearDown.
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module must be registered before BaseObject::Alloc can produce the grid plugin.
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(Gravitation_::grid_plugin_id);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

  // Reads the grid state as the object's node data.
  Gravitation_& grid() { return *static_cast<Gravitation_*>(op_->GetNodeData()); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }
  void Store(const Entries& entries) {
    for (const auto& [id, value] : entries) bc().SetLong(id, value);
  }
  // Evaluates the density curve stored under id at x. evaluate_user_curve_A takes a pointer to a
  // non-const SplineData pointer, hence the const_cast.
  Real CurveY(LONG id, Real x) {
    auto* curve = static_cast<const SplineData*>(bc().GetDataPointer(id)->GetCustomData(CUSTOMDATATYPE_SPLINE));
    SplineData* readable = const_cast<SplineData*>(curve);
    return evaluate_user_curve_A(x, &readable);
  }

  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

TEST_F(GridTest, NewObjectHoldsEveryDefault) {
  const std::pair<LONG, LONG> longs[] = {{600200, 0}, {600600, 0}, {800600, 0}, {800300, 1}, {609070, 0},
                                         {809070, 0}, {600100, 3}, {800100, 3}, {600300, 0}, {800200, 0},
                                         {600400, 5}, {600500, 5}, {600700, 0}};
  for (const auto& [id, value] : longs) {
    // The type is asserted first, so a missing id is not masked by the -99 fallback.
    ASSERT_NE(bc().GetType(id), DA_NIL) << id;
    EXPECT_EQ(bc().GetLong(id, -99), value) << id;
  }
  // 800250 exists as an alias link but holds no link.
  EXPECT_EQ(bc().GetType(800250), DA_ALIASLINK);
  EXPECT_EQ(bc().GetLink(800250, nullptr), nullptr);
  // The older-form distribution keys are absent on a new object.
  for (LONG old_form : {609080, 609100, 809080, 809100}) EXPECT_EQ(bc().GetType(old_form), DA_NIL) << old_form;
  for (LONG curve : {609200, 809200}) {
    ASSERT_EQ(bc().GetType(curve), CUSTOMDATATYPE_SPLINE) << curve;
    // The default curves read 0.5 at x = 0, 0.3 and 1.
    for (Real x : {0.0, 0.3, 1.0}) EXPECT_NEAR(CurveY(curve, x), 0.5, 1e-12) << curve;
  }
  EXPECT_EQ(grid().current_pass, nullptr);
  const BaseTag* phong = op_->GetTag(HOST_TAG_PHONG);
  ASSERT_NE(phong, nullptr);
  // The Phong tag has its angle limit off and an angle of 80 degrees, held in radians.
  EXPECT_FALSE(phong->GetDataInstance()->GetBool(PHONGTAG_PHONG_ANGLELIMIT, TRUE));
  EXPECT_DOUBLE_EQ(phong->GetDataInstance()->GetReal(PHONGTAG_PHONG_ANGLE, 0.0), 80.0 * M_PI / 180.0);
}

TEST_F(GridTest, NewObjectReadsAsOutputZeroWithEvenDistribution) {
  // Reading the settings of an untouched object gives output type 0, uv mode 1, both axes open and
  // mode 0 on both axes.
  grid().process_user_settings(op_);
  EXPECT_EQ(grid().output_type, 0);
  EXPECT_EQ(grid().uv_mode, 1);
  EXPECT_FALSE(grid().u_closed);
  EXPECT_FALSE(grid().v_closed);
  EXPECT_EQ(grid().u_dist_mode, 0);
  EXPECT_EQ(grid().v_dist_mode, 0);
  EXPECT_TRUE(grid().u_mode0);
  EXPECT_TRUE(grid().v_mode0);
}

TEST_F(GridTest, FlatCurvesGiveLinearTablesWithTheLastEntryUntouched) {
  // Mode 2 on both axes makes both tables rebuild from the default curves.
  Store({{609070, 2}, {809070, 2}});
  grid().process_user_settings(op_);
  for (const double* table : {grid().u_table, grid().v_table}) {
    for (int k = 0; k <= 98; ++k) EXPECT_NEAR(table[k], k / 98.0, 1e-12) << k;
    // Entry 99 is never written, so it keeps the zero it started with.
    EXPECT_EQ(table[99], 0.0);
  }
}

TEST_F(GridTest, LowLeftHalfHoldsElevenTwelfthsOfTheRise) {
  SplineData* step = SplineData::Alloc();
  ASSERT_NE(step, nullptr);
  step->SetRange(0, 100, 0, 0, 100, 0.01);
  // The curve is 0 up to x = 0.5 and 1 just after it.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {0.5, 0.0}, {0.5 + 1e-9, 1.0}, {1.0, 1.0}}) step->InsertKnot(x, y);
  step->MakeLinearSpline_tinkered0(-1);
  bc().SetData(609200, GeData(*step));
  SplineData::Free(step);
  Store({{609070, 1}});
  grid().process_user_settings(op_);
  // With U mode 1, entry 49 lands within 5e-3 of 11/12 and entry 98 is exactly 1.
  EXPECT_NEAR(grid().u_table[49], 11.0 / 12.0, 5e-3);
  EXPECT_DOUBLE_EQ(grid().u_table[98], 1.0);
}

TEST_F(GridTest, TablesAreRebuiltOnlyWhenTheirModeAsks) {
  grid().u_table[10] = 7;
  grid().v_table[10] = 7;
  // A 7 poked into both tables survives, so neither U mode 0 nor V mode 1 rebuilds a table.
  Store({{609070, 0}, {809070, 1}});  // U even; V mode 1 does not tabulate V
  grid().process_user_settings(op_);
  EXPECT_EQ(grid().u_table[10], 7);
  EXPECT_EQ(grid().v_table[10], 7);
}

// A scene that stores no density curve reads as the default flat curve,
// whatever the table held before.
class GridMissingCurveTest : public GridTest, public ::testing::WithParamInterface<LONG> {
 protected:
  // The parameter 609200 selects the U table; 809200 selects the V table.
  double* Table() { return GetParam() == 609200 ? grid().u_table : grid().v_table; }
};

TEST_P(GridMissingCurveTest, ReadsAsTheFlatCurve) {
  for (int k = 0; k <= 98; ++k) Table()[k] = 0.0;  // what a new object holds before any reading
  // Removing the curve, with mode 2 on both axes, must still give the flat k/98 table.
  bc().RemoveData(GetParam());
  Store({{609070, 2}, {809070, 2}});
  grid().process_user_settings(op_);
  for (int k = 0; k <= 98; ++k) EXPECT_NEAR(Table()[k], k / 98.0, 1e-12) << k;
}

INSTANTIATE_TEST_SUITE_P(Curves, GridMissingCurveTest, ::testing::Values(609200, 809200),
                         [](const auto& tc) { return tc.param == 609200 ? "U" : "V"; });

struct DistributionCase {
  const char* name;
  Entries stored;
  LONG u_mode;
  Bool u_mode0, u_mode2;
  LONG v_mode;
  Bool v_mode0, v_mode2;
};

class GridDistributionTest : public GridTest, public ::testing::WithParamInterface<DistributionCase> {};

TEST_P(GridDistributionTest, ReadsModesAndFlags) {
  const DistributionCase& tc = GetParam();
  Store(tc.stored);
  grid().process_user_settings(op_);
  EXPECT_EQ(grid().u_dist_mode, tc.u_mode);
  EXPECT_EQ(grid().u_mode0, tc.u_mode0);
  EXPECT_EQ(grid().u_mode2, tc.u_mode2);
  EXPECT_EQ(grid().v_dist_mode, tc.v_mode);
  EXPECT_EQ(grid().v_mode0, tc.v_mode0);
  EXPECT_EQ(grid().v_mode2, tc.v_mode2);
}

// Modes 1 and 2 under the newer keys set the flags directly. An unknown newer mode is kept, but
// its flags come from the older keys or their defaults. A stored 609080 makes the older keys
// decide both axes, overriding 809070 = 2.
INSTANTIATE_TEST_SUITE_P(
    Forms, GridDistributionTest,
    ::testing::Values(
        DistributionCase{"NewerForm", {{609070, 1}, {809070, 2}}, 1, FALSE, FALSE, 2, FALSE, TRUE},
        DistributionCase{"UnknownModeFallsBackOnOlderKeys", {{609070, 7}}, 7, TRUE, FALSE, 0, TRUE, FALSE},
        DistributionCase{"UnknownModeWithOlderKeyOnlyForV",
                         {{609070, 1}, {809070, 9}, {809080, 0}, {809100, 1}}, 1, FALSE, FALSE, 9, FALSE, TRUE},
        DistributionCase{"OlderUKeyDecidesForVToo", {{609080, 1}, {809070, 2}}, 0, TRUE, FALSE, 0, TRUE, FALSE},
        DistributionCase{"OlderFormModesOneAndTwo",
                         {{609080, 0}, {609100, 1}, {809080, 0}, {809100, 0}, {609070, 0}}, 1, FALSE, FALSE, 2,
                         FALSE, TRUE}),
    ParamName());

struct MessageCase {
  const char* name;
  LONG message;
  LONG output_type;
  LONG count;
  LONG uv_mode;
  LONG expected_count;
};

class GridMessageTest : public GridTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(GridMessageTest, AdjustsTheRowCount) {
  const MessageCase& tc = GetParam();
  Store({{600200, tc.output_type}, {600100, tc.count}, {800300, tc.uv_mode}});
  EXPECT_TRUE(grid().Message(op_, tc.message, nullptr));
  EXPECT_EQ(bc().GetLong(600100), tc.expected_count);
}

// With output 0, message 20 sets the count to 1 under uv mode 2 and leaves it at 0 under uv mode
// 1. Output 3 under uv mode 3 lifts -1 to 1. Outputs 2 and 4 lift counts below 1 to 1 and keep 2.
// Output 1 and message 21 leave the count unchanged.
INSTANTIATE_TEST_SUITE_P(Message20, GridMessageTest,
                         ::testing::Values(MessageCase{"ListWithUvModeTwo", 20, 0, 0, 2, 1},
                                           MessageCase{"ListWithUvModeOne", 20, 0, 0, 1, 0},
                                           MessageCase{"SegmentedWithUvModeThree", 20, 3, -1, 3, 1},
                                           MessageCase{"MeshWithNegativeCount", 20, 2, -3, 1, 1},
                                           MessageCase{"GroupedMeshesCountOne", 20, 4, 1, 1, 1},
                                           MessageCase{"MeshWithCountTwo", 20, 2, 2, 1, 2},
                                           MessageCase{"OutputTypeOne", 20, 1, 0, 2, 0},
                                           MessageCase{"OtherMessage", 21, 2, 0, 2, 0}),
                         ParamName());

}  // namespace
