// The older spline record and its fetch.
#include <gtest/gtest.h>

#include "object/splines/lists/gravitation_splineinfo.h"
#include "unit/object/splines/ops/spline_sources_fixture.h"

namespace {

constexpr LONG kSpecialSplineType = 1018443;  // one of the suite's special splines

class SplineInfoTest : public SplineSourcesTest {};

// kind_word is -1 before any fetch. A registered special spline is returned as its own real spline
// and marked SPECIAL.
TEST_F(SplineInfoTest, RealSplinesAreBorrowedAndMarkedByKind) {
  ASSERT_TRUE(RegisterTestSplineGenerator(kSpecialSplineType));
  BaseObject* special = BaseObject::Alloc(kSpecialSplineType);
  scene_->doc()->InsertObject(special, nullptr, nullptr);
  TmySplineInfo record;
  EXPECT_EQ(record.kind_word, -1);
  ASSERT_TRUE(do_check_and_get_realspline_plus_matrix(special, record, 0));
  EXPECT_EQ(record.kind_word, SPLINEINFO_KIND_SPECIAL);
  EXPECT_EQ(record.spline, special->GetRealSpline());

  // A matrix preset to (9, 9, 9) shows whether the fetch wrote one: without
  // SPLINEINFO_CAPTURE_MATRIX it stays unchanged.
  record.matrix = MatrixMove({9, 9, 9});
  ASSERT_TRUE(check_and_get_realspline_plus_matrix(Named("S"), record, 1));
  EXPECT_EQ(record.kind_word, 0);
  EXPECT_EQ(record.spline, Named("S"));
  EXPECT_FALSE(record.owned);
  EXPECT_TRUE(record.deletable);
  EXPECT_EQ(record.matrix.off, LVector(9, 9, 9)) << "no matrix without the capture flag";
  // With the capture flag the record takes S's offset, and it is no longer deletable. No modeling
  // command ran for either fetch.
  record.flags = SPLINEINFO_CAPTURE_MATRIX;
  ASSERT_TRUE(do_check_and_get_realspline_plus_matrix(Named("S"), record, 0));
  EXPECT_EQ(record.matrix.off, LVector(1, 0, 0));
  EXPECT_FALSE(record.deletable);
  EXPECT_EQ(hostctl::ModelingCommandsRun(), 0);
}

TEST_F(SplineInfoTest, BakedSplinesBelongToTheRecord) {
  // Baked splines count as live until the record lets them go. One goes when the next fetch
  // replaces it, and the rest go with the record at the closing brace.
  const std::int64_t splines = spline_test::LiveSplines();
  {
    TmySplineInfo record;
    ASSERT_TRUE(do_check_and_get_realspline_plus_matrix(Named("J"), record, 0));
    EXPECT_TRUE(record.owned);
    EXPECT_EQ(record.matrix.off, LVector(0, 4, 0)) << "where the instance is";
    EXPECT_EQ(record.spline->GetPointR()[1], LVector(0, 7, 0));
    ASSERT_TRUE(do_check_and_get_realspline_plus_matrix(Named("N"), record, 0));
    EXPECT_EQ(record.matrix.off, LVector(5, 0, 2));
    EXPECT_EQ(spline_test::LiveSplines(), splines + 1) << "the first baked spline went when replaced";
    // P fails to fetch and leaves one polygon object alive. A null object fails too.
    EXPECT_FALSE(do_check_and_get_realspline_plus_matrix(Named("P"), record, 0));
    EXPECT_EQ(hostctl::LiveNodes(HOST_OBJECT_POLYGON), 1);
    EXPECT_FALSE(check_and_get_realspline_plus_matrix(nullptr, record, 0));
  }
  EXPECT_EQ(spline_test::LiveSplines(), splines);
}

TEST_F(SplineInfoTest, RecordFlagsChooseTheInstanceMatrix) {
  TmySplineInfo record;
  record.flags = SPLINEINFO_CAPTURE_MATRIX | SPLINEINFO_INSTANCE_TARGET;
  ASSERT_TRUE(call_SendModelingCommand(Named("I"), record));
  EXPECT_EQ(record.matrix.off, LVector(1, 0, 0)) << "the referenced spline's place, as asked";
  EXPECT_EQ(record.cleared_word, 0);
  // A failed call leaves no spline and no ownership in the record.
  EXPECT_FALSE(call_SendModelingCommand(Named("P"), record));
  EXPECT_EQ(record.spline, nullptr);
  EXPECT_FALSE(record.owned);
  EXPECT_FALSE(call_SendModelingCommand(nullptr, record));
}

TEST_F(SplineInfoTest, SerialsCountUp) {
  TmySplineInfo first;
  TmySplineInfo second;
  // Each record constructed takes the next serial, starting at 1 or above.
  EXPECT_EQ(second.serial, first.serial + 1);
  EXPECT_GE(first.serial, 1);
}

}  // namespace
