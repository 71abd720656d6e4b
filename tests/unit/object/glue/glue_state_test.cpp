// The glue object's captured state in scene files: what is written, what is
// read back, and how a damaged record is refused.
#include "object/glue/glue_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/hyperfile.h"
#include "support/param_name.h"
#include "unit/object/module/module_state_guard.h"

namespace {

using Datensatz = Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand;

struct HfDeleter {
  void operator()(HyperFile* hf) const {
    HyperFile* h = hf;
    HyperFile::Free(h);
  }
};
using HfPtr = std::unique_ptr<HyperFile, HfDeleter>;

// A record captured on three points with distinct values everywhere.
void Capture(Datensatz& rec) {
  rec.capture_count = 2;
  rec.axis_x = LVector(0, 1, 0);
  rec.axis_y = LVector(-1, 0, 0);
  rec.axis_z = LVector(0, 0, 1);
  rec.captured_matrix = LMatrix(LVector(5, 6, 7), rec.axis_x, rec.axis_y, rec.axis_z);
  rec.used_count = 3;
  ASSERT_TRUE(rec.coeff_edge.alloc(3) && rec.coeff_side.alloc(3) && rec.coeff_normal.alloc(3));
  for (LONG k = 0; k < 3; ++k) {
    rec.coeff_edge.data[k] = 1.5 + k;
    rec.coeff_side.data[k] = -2.25 * k;
    rec.coeff_normal.data[k] = 10.0 + k;
  }
}

// The record as written by each step of the format, so tests can damage one value.
struct Block {
  LONG block = glue_block_version;
  LONG record = glue_record_version;
  LONG capture_count = 1;
  LVector axis = LVector(1, 0, 0);
  LMatrix matrix;
  LONG used_count = 3;
  std::vector<Real> coefficients = {1, 2, 3, 4, 5, 6, 7, 8, 9};

  std::vector<std::uint8_t> Bytes() const {
    HfPtr hf(hostctl::NewWritingHyperFile());
    hf->WriteLong(block);
    hf->WriteLong(record);
    hf->WriteLong(capture_count);
    for (int i = 0; i < 3; ++i) hf->WriteVector(axis);
    hf->WriteMatrix(matrix);
    hf->WriteLong(used_count);
    for (Real c : coefficients) hf->WriteReal(c);
    return hostctl::HyperFileBytes(hf.get());
  }
};

Bool ReadInto(Datensatz& rec, const std::vector<std::uint8_t>& bytes, LONG level = 1) {
  HfPtr hf(hostctl::NewReadingHyperFile(bytes));
  return rec.read(hf.get(), level);
}

// The module's arrays come from the host's allocator, as in the host, so
// that the host sees (and can refuse) every request the reader makes.
class GlueStateTest : public ::testing::Test {
 protected:
  GlueStateTest() { t_HostOS = hostctl::OsTable(); }

  ModuleStateGuard module_;
  hostctl::AllocFailureGuard failures_;
};

void ExpectUncaptured(const Datensatz& rec) {
  EXPECT_EQ(rec.used_count, -1);
  EXPECT_EQ(rec.capture_count, 0);
  EXPECT_EQ(rec.coeff_edge.count + rec.coeff_side.count + rec.coeff_normal.count, 0);
}

TEST_F(GlueStateTest, CapturedRecordRoundTrips) {
  Datensatz written;
  Capture(written);
  HfPtr out(hostctl::NewWritingHyperFile());
  ASSERT_TRUE(written.write(out.get()));
  Datensatz read;
  ASSERT_TRUE(ReadInto(read, hostctl::HyperFileBytes(out.get())));
  EXPECT_EQ(read.capture_count, 2);
  EXPECT_EQ(read.axis_x, written.axis_x);
  EXPECT_EQ(read.axis_y, written.axis_y);
  EXPECT_EQ(read.axis_z, written.axis_z);
  EXPECT_EQ(read.captured_matrix, written.captured_matrix);
  ASSERT_EQ(read.used_count, 3);
  for (LONG k = 0; k < 3; ++k) {
    EXPECT_EQ(read.coeff_edge.data[k], written.coeff_edge.data[k]);
    EXPECT_EQ(read.coeff_side.data[k], written.coeff_side.data[k]);
    EXPECT_EQ(read.coeff_normal.data[k], written.coeff_normal.data[k]);
  }
}

TEST_F(GlueStateTest, UncapturedRecordEndsAtItsUsedCount) {
  Datensatz fresh;
  HfPtr out(hostctl::NewWritingHyperFile());
  ASSERT_TRUE(fresh.write(out.get()));
  Block expected;
  expected.capture_count = 0;
  expected.axis = LVector();
  expected.used_count = -1;
  expected.coefficients.clear();
  EXPECT_EQ(hostctl::HyperFileBytes(out.get()), expected.Bytes());
}

TEST_F(GlueStateTest, LevelZeroFilesHaveNoRecord) {
  Datensatz rec;
  EXPECT_TRUE(ReadInto(rec, {}, 0));
  ExpectUncaptured(rec);
}

// Every proper prefix of a good block fails, and leaves nothing captured
// even in a record that held a capture before.
TEST_F(GlueStateTest, BlockCutAnywhereIsRefusedUncaptured) {
  const std::vector<std::uint8_t> bytes = Block().Bytes();
  for (size_t n = 0; n < bytes.size(); ++n) {
    Datensatz rec;
    Capture(rec);
    EXPECT_FALSE(ReadInto(rec, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)))) << n;
    ExpectUncaptured(rec);
  }
}

struct DamageCase {
  std::string name;
  Block block;
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

Block With(void (*change)(Block&)) {
  Block b;
  change(b);
  return b;
}

class GlueStateDamageTest : public GlueStateTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GlueStateDamageTest, DamagedBlockIsRefusedUncapturedWithoutALargeAllocation) {
  const std::vector<std::uint8_t> bytes = GetParam().block.Bytes();
  Datensatz rec;
  Capture(rec);
  // Every request above a few kilobytes is refused and counted: the reader
  // must not ask for one, whatever the block claims.
  hostctl::FailAllocationsAbove(4096);
  const std::int64_t refused = hostctl::GetAllocStats().refused_allocs;
  EXPECT_FALSE(ReadInto(rec, bytes));
  EXPECT_EQ(hostctl::GetAllocStats().refused_allocs, refused);
  ExpectUncaptured(rec);
}

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, GlueStateDamageTest,
    ::testing::Values(
        DamageCase{"WrongBlockVersion", With([](Block& b) { b.block = 255; })},
        DamageCase{"WrongRecordVersion", With([](Block& b) { b.record = 0x10101; })},
        DamageCase{"NaNCoefficient", With([](Block& b) { b.coefficients[1] = kNaN; })},
        DamageCase{"InfiniteAxis", With([](Block& b) { b.axis.y = HUGE_VAL; })},
        DamageCase{"NaNMatrix", With([](Block& b) { b.matrix.off.z = kNaN; })},
        DamageCase{"UsedCountTwoToThe30", With([](Block& b) { b.used_count = 1 << 30; })},
        DamageCase{"UsedCountAboveTheCap", With([](Block& b) { b.used_count = glue_max_used_points + 1; })},
        // The stream backs every point the count claims: only the cap stops it.
        DamageCase{"UsedCountAboveTheCapWithItsCoefficients", With([](Block& b) {
                     b.used_count = glue_max_used_points + 1;
                     b.coefficients.assign(3 * static_cast<size_t>(b.used_count), 1.0);
                   })},
        DamageCase{"UsedCountBeyondTheStream", With([](Block& b) { b.used_count = glue_max_used_points; })},
        DamageCase{"UsedCountWithoutCoefficients", With([](Block& b) {
                     b.coefficients.clear();
                     b.used_count = 1;
                   })}),
    ParamName());

TEST_F(GlueStateTest, ReadingReplacesAnEarlierCapture) {
  Datensatz rec;
  Capture(rec);
  Block one;
  one.used_count = 1;
  one.coefficients = {7, 8, 9};
  ASSERT_TRUE(ReadInto(rec, one.Bytes()));
  ASSERT_EQ(rec.used_count, 1);
  EXPECT_EQ(rec.coeff_edge.count, 1);
  EXPECT_EQ(rec.coeff_normal.data[0], 9);
}

}  // namespace
