// The branch evaluation's debug listings: what each one writes into a dump,
// that nothing is written without a debug folder, and the evaluation by
// object that counts in the listed nesting.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/files.h"
#include "my_standards/diagnostics/susi0_debugdump.h"
#include "object/generators/branch/branch_debug.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "unit/object/generators/branch/branch_fixture.h"

namespace {

using branch_test::BranchFixture;

constexpr LONG selector_live = 200;

// A branch generator with dumps going into a temporary debug folder (the
// host's start-up folder another one); both settings put back at the end.
class BranchDebugTest : public BranchFixture {
 protected:
  void SetUp() override {
    BranchFixture::SetUp();
    ASSERT_TRUE(debug_.ok() && startup_.ok());
    hostctl::SetStartupPath(startup_.path().string());
    set_debug_dump_folder(Filename(debug_.path().string().c_str()));
  }
  void TearDown() override {
    set_debug_dump_folder(Filename());
    BranchFixture::TearDown();
  }
  std::string Dumped(const char* name) const { return ReadFileBytes(debug_.path() / name); }
  bool NothingDumped() const { return std::filesystem::is_empty(debug_.path()); }

  // A trunk of two segments, 100 and 300 long, a range from 0.1 to 0.9 and a
  // tagged leaf after the trunk, found and classified as the evaluation does.
  void FindTrunkAndLeaf(SimEX_parmrec_I& record) {
    SplineObject* trunk = spline_test::MakeSegmented({{0, 0, 0}, {0, 0, 100}, {0, 0, 100}, {0, 0, 400}},
                                                     {Segment{2, FALSE}, Segment{2, FALSE}});
    trunk->InsertUnderLast(op_);
    SplineObject* leaf = spline_test::MakeSpline({{0, 0, 0}, {30, 0, 0}});
    leaf->SetName(String("Leaf"));
    ASSERT_NE(AddBranchinfo(leaf), nullptr);
    leaf->InsertUnderLast(op_);
    bc().SetBool(BRANCH_PER_SEGMENT, FALSE);
    bc().SetReal(BRANCH_RANGE_START, 0.1);
    bc().SetReal(BRANCH_RANGE_END, 0.9);
    branch().Simpbranch_EXPeriment_process_user_settings(op_);
    record.evaluation.generator = op_;
    ASSERT_EQ(branch().create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op_, 0, selector_live, record), 2);
  }

  hostctl::FileGuard files_;
  TempDir debug_;
  TempDir startup_;
};

// One listing line into an open dump.
struct LineCase {
  const char* name;
  std::function<void(BaseFile*)> write;
  std::string text;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

Tresult_classifier_record Query() {
  Tresult_classifier_record rec;
  rec.fraction = 0.25;
  rec.segment = -1;
  rec.result = 2;
  rec.status = SEGSTATUS_WHOLE_FOUND + 200;
  rec.local = 0.5;
  return rec;
}

class BranchDebugLineTest : public BranchDebugTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(BranchDebugLineTest, WritesItsLine) {
  BaseFile* file = open_debug_dump(Filename("line.txt"));
  ASSERT_NE(file, nullptr);
  GetParam().write(file);
  close_debug_dump(file);
  EXPECT_EQ(Dumped("line.txt"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, BranchDebugLineTest,
    ::testing::Values(
        LineCase{"ClassBefore", [](BaseFile* f) { DEB_Eclass_codesLN(f, static_cast<Eclass_codes>(3)); },
                 "3\tbefore\r\n"},
        LineCase{"ClassStartsAndEnds", [](BaseFile* f) { DEB_Eclass_codesLN(f, static_cast<Eclass_codes>(8)); },
                 "8\trange starts and ends\r\n"},
        LineCase{"CodeThatIsNoClass", [](BaseFile* f) { DEB_Eclass_codesLN(f, static_cast<Eclass_codes>(-42)); },
                 "-42\t-42\r\n"},
        LineCase{"QueryRecord", [](BaseFile* f) { show_resrec(f, Query()); }, "0.25\t-1\t2\t500\t0.5\r\n"},
        LineCase{"ClassifierWithoutArrays", [](BaseFile* f) {
                   TsegmentClassifierA none(2);
                   show_Tseglen_descriptionALN(f, &none);
                   show_Tseglen_descriptionALN(f, nullptr);
                 },
                 ""}),
    ParamName());

TEST_F(BranchDebugTest, EvaluationRecordListsSegmentsAndLeaves) {
  SimEX_parmrec_I record;
  FindTrunkAndLeaf(record);
  branch_debugzeug(Filename("record.txt"), record);
  EXPECT_EQ(hostctl::GetFileStats().live_files, 0);  // the dump file is closed and freed
  EXPECT_EQ(Dumped("record.txt"),
            "Nesting\t0\r\n"
            "Segments\t2\r\n"
            "Segment\tValid\tZero\tClass\tStart\tEnd\tRangeStart\tRangeEnd\r\n"
            "0\t1\t0\trange starts\t0\t0.25\t-0.125\t0.1875\r\n"
            "1\t1\t0\trange ends\t0.25\t1\t0.1875\t1.125\r\n"
            "Leaf\tObject\tClass\tPass\tSegment\tPlaced\r\n"
            "0\tLeaf\t512\t0\t-1\t0\r\n");
}

TEST_F(BranchDebugTest, NothingIsWrittenWithoutADebugFolder) {
  SimEX_parmrec_I record;
  FindTrunkAndLeaf(record);
  set_debug_dump_folder(Filename());
  const auto opens = hostctl::GetFileStats().opens;
  BaseFile* file = open_debug_dump(Filename("line.txt"));
  EXPECT_EQ(file, nullptr);
  DEB_Eclass_codesLN(file, static_cast<Eclass_codes>(3));
  show_resrec(file, Query());
  show_Tseglen_descriptionALN(file, record.classifier.classifier);
  branch_debugzeug(Filename("record.txt"), record);
  EXPECT_EQ(hostctl::GetFileStats().opens, opens);
  EXPECT_TRUE(NothingDumped());
}

// The evaluation by object: the generator's own evaluation for a branch
// generator, nothing for anything else, the nesting back where it was.
struct ByObjectCase {
  const char* name;
  bool branch_generator;
  bool switched_off;
  std::vector<LVector> points;  // empty with no spline wanted
  bool gives_spline;
  bool nested = false;  // a nested caller's record: the copies come back through it
  std::int32_t want_state = BRANCH_STATE_UNTOUCHED;
  std::vector<LVector> want_trunk_copy = {};
};
void PrintTo(const ByObjectCase& c, std::ostream* os) { *os << c.name; }

class BranchByObjectTest : public BranchFixture, public ::testing::WithParamInterface<ByObjectCase> {};

TEST_P(BranchByObjectTest, EvaluatesOnlyABranchGenerator) {
  const ByObjectCase& c = GetParam();
  spline_test::MakeSpline({{0, 0, 0}, {0, 0, 300}})->InsertUnderLast(op_);
  if (c.switched_off) op_->SetDeformMode(FALSE);
  BaseObject* other = BaseObject::Alloc(plugin_ids::chaining_generator);
  ASSERT_NE(other, nullptr);
  SimEX_callrec call;
  if (c.nested) {
    call.flags = BRANCH_CALL_FROM_NESTED;
    call.want_copies = 1;
    call.nested = 1;
  }
  SplineObject* result = Simpbranch_EXPeriment::Simpbranch_EXPeriment_Do_GetContour_rekur(
      c.branch_generator ? op_ : other, nullptr, 0.0, nullptr, 0, &call);
  BaseObject::Free(other);
  EXPECT_EQ(branch_debug_nesting(), 0);
  EXPECT_EQ(call.state, c.want_state);
  const std::vector<LVector> trunk_copy = call.trunk_copy ? spline_test::PointsOf(call.trunk_copy)
                                                          : std::vector<LVector>{};
  EXPECT_EQ(call.trunk_copy != nullptr, c.nested && c.want_state >= BRANCH_STATE_TRUNK);
  SplineObject::Free(call.result_copy);
  SplineObject::Free(call.trunk_copy);
  ASSERT_EQ(trunk_copy.size(), c.want_trunk_copy.size());
  for (std::size_t k = 0; k < trunk_copy.size(); ++k) {
    EXPECT_TRUE(spline_test::Near(trunk_copy[k], c.want_trunk_copy[k], 1e-6)) << k;
  }
  ASSERT_EQ(result != nullptr, c.gives_spline);
  if (!result) return;
  const std::vector<LVector> points = spline_test::PointsOf(result);
  SplineObject::Free(result);
  ASSERT_EQ(points.size(), c.points.size());
  for (std::size_t k = 0; k < points.size(); ++k) EXPECT_TRUE(spline_test::Near(points[k], c.points[k], 1e-6)) << k;
}

INSTANTIATE_TEST_SUITE_P(
    Objects, BranchByObjectTest,
    ::testing::Values(ByObjectCase{"TrunkGivesItsCoarseCopy", true, false,
                                   {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}}, true},
                      // The nested caller's record is the one filled: its state, and the
                      // result and trunk handed over through it (the answer has no points).
                      ByObjectCase{"NestedRecordComesBackFilled", true, false, {}, true, true, BRANCH_STATE_BOTH,
                                   {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}}},
                      ByObjectCase{"SwitchedOffGivesTheMarker", true, true, {{0, 0, 0}, {100, 0, 0}, {200, 100, 0}},
                                   true},
                      ByObjectCase{"OtherTypeGivesNothing", false, false, {}, false}),
    ParamName());

TEST(BranchByObject, NoObjectGivesNothing) {
  EXPECT_EQ(Simpbranch_EXPeriment::Simpbranch_EXPeriment_Do_GetContour_rekur(nullptr, nullptr, 0.0, nullptr, 0,
                                                                             nullptr),
            nullptr);
}

}  // namespace
