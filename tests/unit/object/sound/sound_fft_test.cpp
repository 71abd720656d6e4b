/*
 * Checks the FFT routines of T_fft_compute_fft_routines against transforms summed term by term in
 * double precision. DirectPacked gives the expected packed spectrum of a real signal, and Signal
 * gives a fixed test signal. The forward real transform is compared at several power-of-two
 * lengths, and a forward call followed by an inverse call must return the input scaled by length
 * over two. The complex transform is checked on an impulse, and lengths that are no power of two
 * must leave both the data and last_length untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "object/sound/grav_tween_fft.h"

namespace {

// The packed forward transform computed term by term from its definition.
std::vector<double> DirectPacked(const std::vector<float>& x) {
  const std::size_t n = x.size();
  std::vector<double> packed(n);
  // Real input needs only bins 0 to n/2. Bins 0 and n/2 have zero imaginary parts, so the packed
  // form stores only their real parts, in elements 0 and 1, and stores the bins in between as re,
  // im pairs; for n = 8, bin 4 goes to element 1 and bin 3 to elements 6 and 7.
  for (std::size_t k = 0; k <= n / 2; ++k) {
    double re = 0;
    double im = 0;
    for (std::size_t j = 0; j < n; ++j) {
      // The angle enters with a positive sign, so the routines are expected to use cos plus i·sin
      // rather than the conjugate.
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
  // Only a transform that was actually carried out records its length here.
  EXPECT_EQ(fft.last_length, 8);
}

class SoundFftLengthTest : public ::testing::TestWithParam<unsigned long> {};

TEST_P(SoundFftLengthTest, ForwardMatchesTheDirectTransform) {
  const std::vector<float> x = Signal(GetParam());
  std::vector<float> data = x;
  T_fft_compute_fft_routines().struct_realft_SReal(data.data(), GetParam(), 1);
  const std::vector<double> expected = DirectPacked(x);
  for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(data[i], expected[i], 1e-3) << "element " << i;
}

TEST_P(SoundFftLengthTest, InverseTimesTwoOverLengthGivesTheInputBack) {
  const std::vector<float> x = Signal(GetParam());
  std::vector<float> data = x;
  T_fft_compute_fft_routines fft;
  fft.struct_realft_SReal(data.data(), GetParam(), 1);
  fft.struct_realft_SReal(data.data(), GetParam(), 2);
  for (std::size_t i = 0; i < x.size(); ++i) {
    // The tolerance grows with log2 of the length; for 1024 it is 1e-6 × 11 = 1.1e-5.
    EXPECT_NEAR(2.0 * data[i] / static_cast<double>(x.size()), x[i], 1e-6 * (1 + std::log2(x.size()))) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, SoundFftLengthTest, ::testing::Values(2UL, 4UL, 8UL, 16UL, 64UL, 1024UL),
                         [](const ::testing::TestParamInfo<unsigned long>& length) {
                           return "Length" + std::to_string(length.param);
                         });

TEST(SoundFftTest, ComplexTransformOfAnImpulseIsFlat) {
  std::vector<float> data(16, 0.0F);
  // The complex data interleaves re, im pairs.
  data[2] = 1.0F;  // value 1 at index 1
  T_fft_compute_fft_routines().struct_four1_SReal(data.data(), 8, 1);
  for (std::size_t k = 0; k < 8; ++k) {
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(k) / 8.0;
    // An impulse at index 1 transforms to e^(+2πik/8), which has magnitude 1 at every bin.
    EXPECT_NEAR(data[2 * k], std::cos(angle), 1e-6);
    EXPECT_NEAR(data[2 * k + 1], std::sin(angle), 1e-6);
  }
}

TEST(SoundFftTest, LengthsThatAreNoPowerOfTwoAreLeftAlone) {
  std::vector<float> data{1, 2, 3, 4, 5, 6};
  T_fft_compute_fft_routines fft;
  fft.struct_realft_SReal(data.data(), 6, 1);
  fft.struct_four1_SReal(data.data(), 3, 1);
  // A length of 1 is refused here too.
  fft.struct_realft_SReal(data.data(), 1, 1);
  EXPECT_EQ(data, (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(fft.last_length, 0);
}

}  // namespace
