/*
 * Checks the module's real and complex transforms against sums computed term by term and against
 * their own inverse. For lengths too long for those sums, it checks the transform with its tables
 * against the same transform run with every allocation refused. HostAllocatorTest sets up the host
 * allocator for each case, so a case whose with_memory is false forces the transform to work
 * without tables. Lengths that are not powers of two must leave both the data and last_length
 * untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "object/sound/analysis/grav_tween_fft.h"
#include "unit/object/module/module_state_guard.h"

namespace {

// The packed forward transform computed term by term from its definition.
std::vector<double> DirectPacked(const std::vector<float>& x) {
  // The packed layout the tests expect: packed[0] holds the real part at k = 0 and packed[1] the
  // real part at k = n/2. Each k between them puts its real part at 2k and its imaginary part at
  // 2k+1, so for n = 8, k = 1..3 fill elements 2..7. The exponent is positive, so im adds the sine
  // term.
  const std::size_t n = x.size();
  std::vector<double> packed(n);
  for (std::size_t k = 0; k <= n / 2; ++k) {
    double re = 0;
    double im = 0;
    for (std::size_t j = 0; j < n; ++j) {
      const double angle = 2.0 * std::numbers::pi * static_cast<double>(j * k) / static_cast<double>(n);
      re += x[j] * std::cos(angle);
      im += x[j] * std::sin(angle);
    }
    if (k == 0) {
      packed[0] = re;
    } else if (k == n / 2) {
      packed[1] = re;
    } else {
      packed[2 * k] = re;
      packed[2 * k + 1] = im;
    }
  }
  return packed;
}

// A sine of 0.7 radians per sample plus a step of 0, 0.25 or 0.5 that repeats every three samples,
// which gives a fixed input with a nonzero mean.
std::vector<float> Signal(std::size_t n) {
  std::vector<float> x(n);
  for (std::size_t j = 0; j < n; ++j) x[j] = static_cast<float>(std::sin(0.7 * static_cast<double>(j)) + 0.25 * static_cast<double>(j % 3));
  return x;
}

TEST(SoundFftTest, LengthEightMatchesTheDirectTransform) {
  const std::vector<float> x{1.0F, -2.0F, 0.5F, 3.0F, 0.0F, -1.5F, 2.0F, 0.25F};
  std::vector<float> data = x;
  T_fft_compute_fft_routines fft;
  fft.struct_realft_SReal(data.data(), 8, 1);
  const std::vector<double> expected = DirectPacked(x);
  for (std::size_t i = 0; i < 8; ++i) EXPECT_NEAR(data[i], expected[i], 1e-5) << "element " << i;
  // The transform records the length it last ran on; the test at the end expects 0 when nothing
  // ran.
  EXPECT_EQ(fft.last_length, 8);
}

// A transform length, and whether the transform may make its tables: without
// memory it computes its turns as it goes.
struct LengthCase {
  unsigned long length;
  bool with_memory;
};

std::string Name(const LengthCase& c) {
  return "Length" + std::to_string(c.length) + (c.with_memory ? "" : "WithoutMemory");
}
void PrintTo(const LengthCase& c, std::ostream* os) { *os << Name(c); }

// The module's allocations go to the host's allocator, which a test can
// tell to refuse them.
class HostAllocatorTest {
 protected:
  // The body runs after module_ and failures_ are built; at teardown they are destroyed in reverse
  // order, failures_ first.
  HostAllocatorTest() { t_HostOS = hostctl::OsTable(); }

  ModuleStateGuard module_;
  hostctl::AllocFailureGuard failures_;
};

class SoundFftLengthTest : public HostAllocatorTest, public ::testing::TestWithParam<LengthCase> {
 protected:
  void SetUp() override {
    // A limit of 0 refuses every allocation above zero bytes, so the transform cannot make its
    // tables.
    if (!GetParam().with_memory) hostctl::FailAllocationsAbove(0);
  }
};

TEST_P(SoundFftLengthTest, ForwardMatchesTheDirectTransform) {
  const std::vector<float> x = Signal(GetParam().length);
  std::vector<float> data = x;
  T_fft_compute_fft_routines().struct_realft_SReal(data.data(), GetParam().length, 1);
  const std::vector<double> expected = DirectPacked(x);
  // Float error grows with the length: the tolerance is 1e-3 up to 1024 samples and grows in
  // proportion above that, e.g. 2e-3 at 2048.
  const double tolerance = 1e-3 * std::max(1.0, static_cast<double>(x.size()) / 1024.0);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(data[i], expected[i], tolerance) << "element " << i;
}

TEST_P(SoundFftLengthTest, InverseTimesTwoOverLengthGivesTheInputBack) {
  const std::vector<float> x = Signal(GetParam().length);
  std::vector<float> data = x;
  T_fft_compute_fft_routines fft;
  fft.struct_realft_SReal(data.data(), GetParam().length, 1);
  // isign 2 runs the inverse. The pair gives back the input times n/2, hence the 2/n below; the
  // tolerance widens with log2 n, to 1.1e-5 at n = 1024.
  fft.struct_realft_SReal(data.data(), GetParam().length, 2);
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_NEAR(2.0 * data[i] / static_cast<double>(x.size()), x[i], 1e-6 * (1 + std::log2(x.size()))) << i;
  }
}

std::vector<LengthCase> LengthCases() {
  std::vector<LengthCase> cases;
  for (unsigned long length : {2UL, 4UL, 8UL, 16UL, 32UL, 64UL, 128UL, 1024UL, 2048UL}) {
    for (bool with_memory : {true, false}) cases.push_back({length, with_memory});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lengths, SoundFftLengthTest, ::testing::ValuesIn(LengthCases()),
                         [](const ::testing::TestParamInfo<LengthCase>& c) { return Name(c.param); });

// The complex transform of nn values in either direction.
struct ComplexCase {
  // nn counts complex values; the data holds 2·nn floats, with real and imaginary parts
  // interleaved.
  unsigned long nn;
  int isign;
};

std::string Name(const ComplexCase& c) {
  return "Length" + std::to_string(c.nn) + (c.isign == 1 ? "Forward" : "Backward");
}
void PrintTo(const ComplexCase& c, std::ostream* os) { *os << Name(c); }

class SoundFftComplexTest : public ::testing::TestWithParam<ComplexCase> {};

TEST_P(SoundFftComplexTest, MatchesTheDirectTransform) {
  const unsigned long nn = GetParam().nn;
  const std::vector<float> x = Signal(2 * nn);
  std::vector<float> data = x;
  T_fft_compute_fft_routines().struct_four1_SReal(data.data(), nn, GetParam().isign);
  // isign 1 uses the positive exponent, as DirectPacked does, and -1 the negative one; the
  // reference multiplies each complex input by e^(i·sign·angle).
  const double sign = GetParam().isign == 1 ? 1.0 : -1.0;
  for (unsigned long k = 0; k < nn; ++k) {
    double re = 0;
    double im = 0;
    for (unsigned long j = 0; j < nn; ++j) {
      const double angle = sign * 2.0 * std::numbers::pi * static_cast<double>(j * k) / static_cast<double>(nn);
      re += x[2 * j] * std::cos(angle) - x[2 * j + 1] * std::sin(angle);
      im += x[2 * j] * std::sin(angle) + x[2 * j + 1] * std::cos(angle);
    }
    EXPECT_NEAR(data[2 * k], re, 1e-3) << "term " << k;
    EXPECT_NEAR(data[2 * k + 1], im, 1e-3) << "term " << k;
  }
}

std::vector<ComplexCase> ComplexCases() {
  std::vector<ComplexCase> cases;
  for (unsigned long nn : {1UL, 2UL, 4UL, 8UL, 16UL, 32UL, 512UL}) {
    for (int isign : {1, -1}) cases.push_back({nn, isign});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Lengths, SoundFftComplexTest, ::testing::ValuesIn(ComplexCases()),
                         [](const ::testing::TestParamInfo<ComplexCase>& c) { return Name(c.param); });

// Lengths beyond the direct transform's reach: the transform with its tables
// against the one that computes its turns as it goes.
class SoundFftLongTest : public HostAllocatorTest, public ::testing::TestWithParam<unsigned long> {
 protected:
  // The real transform of `x`, with or without memory for the tables.
  static std::vector<float> Transformed(std::vector<float> x, bool with_memory) {
    // Cleared first so that an earlier call's limit does not carry over, and cleared again
    // afterwards so the next call and teardown allocate freely; x comes in by value, so each call
    // transforms its own copy.
    hostctl::ClearAllocationFailures();
    if (!with_memory) hostctl::FailAllocationsAbove(0);
    T_fft_compute_fft_routines().struct_realft_SReal(x.data(), x.size(), 1);
    hostctl::ClearAllocationFailures();
    return x;
  }
};

TEST_P(SoundFftLongTest, TablesAndRecurrenceAgree) {
  const std::vector<float> x = Signal(GetParam());
  const std::vector<float> with_tables = Transformed(x, true);
  const std::vector<float> without = Transformed(x, false);
  double peak = 0;
  // The tolerance is relative to the largest output magnitude, because absolute values grow with
  // the length.
  for (float v : without) peak = std::max(peak, std::fabs(static_cast<double>(v)));
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(with_tables[i], without[i], 1e-6 * peak) << "element " << i;
}

// Beyond one tile of the passes, with an even and an odd number of them.
INSTANTIATE_TEST_SUITE_P(Lengths, SoundFftLongTest, ::testing::Values(8192UL, 16384UL, 65536UL),
                         [](const ::testing::TestParamInfo<unsigned long>& length) {
                           return "Length" + std::to_string(length.param);
                         });

TEST(SoundFftTest, ComplexTransformOfAnImpulseIsFlat) {
  std::vector<float> data(16, 0.0F);
  // An impulse at complex index 1 transforms to e^(i·2πk/8): every term has magnitude 1.
  data[2] = 1.0F;  // value 1 at index 1
  T_fft_compute_fft_routines().struct_four1_SReal(data.data(), 8, 1);
  for (std::size_t k = 0; k < 8; ++k) {
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / 8.0;
    EXPECT_NEAR(data[2 * k], std::cos(angle), 1e-6);
    EXPECT_NEAR(data[2 * k + 1], std::sin(angle), 1e-6);
  }
}

TEST(SoundFftTest, LengthsThatAreNoPowerOfTwoAreLeftAlone) {
  std::vector<float> data{1, 2, 3, 4, 5, 6};
  T_fft_compute_fft_routines fft;
  fft.struct_realft_SReal(data.data(), 6, 1);
  // Lengths 6 and 3 are not powers of two, and 1 is refused as well; each call must leave the data
  // as it was.
  fft.struct_four1_SReal(data.data(), 3, 1);
  fft.struct_realft_SReal(data.data(), 1, 1);
  EXPECT_EQ(data, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(fft.last_length, 0);
}

}  // namespace
