/*
 * Checks the TRandom generator, the bare-seed step provisorisch_Get01, random0 and the
 * random-choice record against an independent copy of the step rule. ExpectedStep is that copy: it
 * adds one, multiplies by 69069 in 64 bits, keeps the low 32 bits and clears the top one.
 * ExpectedValue maps the resulting 31-bit state into [0,1]. The tests follow the seed after each
 * draw. They check that Init, Init2 and Init3 set startseed and skipcount so that Reset returns to
 * the state after the skipped steps. They also pin what each mode of
 * interpretieren_von_T_makerandom answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "my_standards/susi0.h"

namespace {

// The step rule written independently: 64-bit product reduced modulo 2^32.
std::uint32_t ExpectedStep(std::uint32_t x) {
  // Worked example: x = 0 gives 69069. x = 0xFFFFFFFF gives 2^32 * 69069, which reduces to 0.
  const std::uint64_t wide = (static_cast<std::uint64_t>(x) + 1) * 69069u;
  return static_cast<std::uint32_t>(wide % (std::uint64_t{1} << 32)) & 0x7FFFFFFFu;
}

// The largest 31-bit state, 0x7FFFFFFF, maps to exactly 1.0, so values lie in [0,1].
Real ExpectedValue(std::uint32_t x) { return x / 2147483647.0; }

// Returns the states after each of n steps; the seed itself is not included.
std::vector<std::uint32_t> ExpectedStates(std::uint32_t seed, int n) {
  std::vector<std::uint32_t> states;
  for (int i = 0; i < n; ++i) states.push_back(seed = ExpectedStep(seed));
  return states;
}

struct SeedCase {
  const char* name;
  std::uint32_t seed;
};

class TRandomSequenceTest : public ::testing::TestWithParam<SeedCase> {};

TEST_P(TRandomSequenceTest, FollowsTheStepRuleWithWrapAround) {
  TRandom r;
  // The seeds include ones with the top bit set. The state must follow the same rule from them.
  r.Init(GetParam().seed);
  for (std::uint32_t expected : ExpectedStates(GetParam().seed, 50)) {
    const Real v = r.Get01();
    ASSERT_EQ(r.seed, expected);
    ASSERT_DOUBLE_EQ(v, ExpectedValue(expected));
    ASSERT_DOUBLE_EQ(r.GetPrev01(), v);
    ASSERT_GE(v, 0.0);
    ASSERT_LE(v, 1.0);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TRandomSequenceTest,
                         ::testing::Values(SeedCase{"zero", 0}, SeedCase{"one", 1}, SeedCase{"typical", 12345},
                                           SeedCase{"top_of_31_bits", 0x7FFFFFFFu},
                                           SeedCase{"top_bit_set", 0x80000001u}, SeedCase{"all_ones", 0xFFFFFFFFu}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST(TRandomTest, SeedZeroGivesTheKnownFirstStates) {
  TRandom r(0);
  // Second state: 69070 * 69069 = 4770595830, which modulo 2^32 is 475628534 with the top bit
  // already clear.
  EXPECT_DOUBLE_EQ(r.Get01(), 69069 / 2147483647.0);
  EXPECT_EQ(r.seed, 69069u);
  EXPECT_NEAR(r.Get01(), 0.2214818, 1e-7);
  EXPECT_EQ(r.seed, 475628534u);
}

TEST(TRandomTest, NegativeSeedWrapsToItsUnsignedState) {
  TRandom r(-1);
  EXPECT_EQ(r.seed, 0xFFFFFFFFu);
  EXPECT_EQ(r.Get01(), 0.0);  // (2^32 - 1 + 1) * 69069 wraps to 0
}

TEST(TRandomTest, UnseededStartsFromZero) {
  TRandom r;
  EXPECT_EQ(r.seed, 0u);
  EXPECT_EQ(r.startseed, 0u);
  EXPECT_EQ(r.skipcount, 0);
  // Default construction must behave like seed 0.
  EXPECT_EQ(r.Get01(), TRandom(0).Get01());
}

TEST(TRandomTest, ResetReturnsToTheStateAfterTheSkippedSteps) {
  TRandom r;
  // Init2 keeps 5 as startseed, takes three steps and records the count. Reset then replays from
  // the stepped state, so the next value repeats the first.
  r.Init2(5, 3);
  EXPECT_EQ(r.seed, ExpectedStep(ExpectedStep(ExpectedStep(5))));
  EXPECT_EQ(r.startseed, 5u);
  EXPECT_EQ(r.skipcount, 3);
  const Real first = r.Get01();
  r.Get01();
  r.Reset();
  EXPECT_EQ(r.Get01(), first);
}

TEST(TRandomTest, Init3SeedsWithTheWrappedProduct) {
  TRandom r;
  r.Init3(7, 3, 0);
  // The seed is the first two arguments multiplied modulo 2^32. With -1 as the second argument,
  // startseed holds the wrapped product while the seed takes the two further steps.
  EXPECT_EQ(r.seed, 21u);
  EXPECT_EQ(r.startseed, 21u);
  r.Init3(0x80000000u, 3, 0);
  EXPECT_EQ(r.seed, 0x80000000u);  // 3 * 2^31 modulo 2^32
  r.Init3(1, -1, 2);
  EXPECT_EQ(r.startseed, 0xFFFFFFFFu);
  EXPECT_EQ(r.seed, ExpectedStep(ExpectedStep(0xFFFFFFFFu)));
}

TEST(TRandomTest, GetPrev01RightAfterSeedingIsTheSeedItself) {
  TRandom r;
  r.Init(1000);
  // Before any draw, GetPrev01 reads the seed itself: 1000 / (2^31 - 1).
  EXPECT_DOUBLE_EQ(r.GetPrev01(), 1000 / 2147483647.0);
}

TEST(TRandomTest, SkippingStepsWithoutValues) {
  TRandom a(99), b(99);
  // These three calls together must advance the state as far as five Get01 calls.
  a._Get01();
  a._Get01(0);
  a._Get01(4);
  for (int i = 0; i < 5; ++i) b.Get01();
  EXPECT_EQ(a.seed, b.seed);
}

TEST(TRandomTest, NegativeCountsTakeNoStep) {
  TRandom r;
  // A negative skip count stores 0 and takes no step, and a negative _Get01 count takes none
  // either.
  r.Init2(5, -3);
  EXPECT_EQ(r.seed, 5u);
  EXPECT_EQ(r.skipcount, 0);
  r._Get01(-10);
  EXPECT_EQ(r.seed, 5u);
  r.Reset();
  EXPECT_EQ(r.seed, 5u);
}

TEST(ProvisorischGet01Test, StepsABareSeedByTheSameRule) {
  ULONG s = 12345;
  TRandom r(12345);
  // The bare ULONG is stepped through the pointer exactly like a TRandom seeded with the same
  // value.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(provisorisch_Get01(&s), r.Get01());
  EXPECT_EQ(s, r.seed);
}

TEST(Random0Test, FollowsTheMinimalStandardSequence) {
  LONG s = 1;
  // Each call multiplies the state by 16807 modulo 2^31 - 1, so 16807 squared is 282475249.
  EXPECT_FLOAT_EQ(random0(&s), static_cast<SReal>(16807 / 2147483647.0));
  EXPECT_EQ(s, 16807);
  random0(&s);
  EXPECT_EQ(s, 282475249);
  random0(&s);
  EXPECT_EQ(s, 1622650073);
  s = 1;
  for (int i = 0; i < 10000; ++i) random0(&s);
  EXPECT_EQ(s, 1043618065);  // the generator's published check value
}

TEST(Random0Test, ZeroStaysZeroAndNegativeStatesStayDefined) {
  LONG s = 0;
  // Zero is a fixed point, because 0 * 16807 stays 0.
  EXPECT_EQ(random0(&s), 0.0f);
  EXPECT_EQ(s, 0);
  for (LONG start : {-1, MINLONGl, MAXLONGl}) {
    s = start;
    const SReal v = random0(&s);
    EXPECT_GE(s, 0) << start;
    EXPECT_LE(v, 1.0f) << start;
  }
}

// --- The random-choice record ---

std::uint32_t FirstState(LONG seed, LONG salt) {
  // Salt and seed are mixed as (salt*13 + 11) * seed modulo 2^32, both taken as unsigned, and then
  // stepped once. For example, seed 7 with salt 0 gives 77 before the step.
  const std::uint64_t mixed =
      ((static_cast<std::uint64_t>(static_cast<std::uint32_t>(salt)) * 13 + 11) * static_cast<std::uint32_t>(seed)) %
      (std::uint64_t{1} << 32);
  return ExpectedStep(static_cast<std::uint32_t>(mixed));
}

TEST(MakeRandomTest, FirstDrawSeedsFromSeedAndSalt) {
  for (LONG salt : {0, 2, 0x7FFFFFFF, -5}) {
    T_makerandom r{7, salt, 0, 3};
    const std::uint32_t state = FirstState(7, salt);
    // In mode 3 the answer is the second argument times the value of the new state.
    EXPECT_DOUBLE_EQ(interpretieren_von_T_makerandom(r, 0.5, 2.0), 2.0 * ExpectedValue(state)) << salt;
    EXPECT_EQ(r.mr_seeded, 1);
    EXPECT_EQ(static_cast<std::uint32_t>(r.mr_seed), state);
  }
}

TEST(MakeRandomTest, ModeThreeStepsOnEveryDraw) {
  T_makerandom r{-123, 9, 0, 3};
  std::uint32_t state = FirstState(-123, 9);
  // This first draw seeds the record; every later draw takes one more step.
  interpretieren_von_T_makerandom(r, 0, 1);
  for (int i = 0; i < 5; ++i) {
    state = ExpectedStep(state);
    EXPECT_DOUBLE_EQ(interpretieren_von_T_makerandom(r, 0, 3.0), 3.0 * ExpectedValue(state));
    EXPECT_EQ(static_cast<std::uint32_t>(r.mr_seed), state);
  }
}

TEST(MakeRandomTest, ModeTwoRepeatsItsValueAfterTheFirstDraw) {
  T_makerandom r{11, 1, 0, 2};
  const std::uint32_t state = FirstState(11, 1);
  // Mode 2 answers the seeded state's value once. After that it answers the next state's value
  // while mr_seed stays put.
  EXPECT_DOUBLE_EQ(interpretieren_von_T_makerandom(r, 0, 1), ExpectedValue(state));
  const Real ahead = ExpectedValue(ExpectedStep(state));
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(interpretieren_von_T_makerandom(r, 0, 1), ahead);
    EXPECT_EQ(static_cast<std::uint32_t>(r.mr_seed), state);
  }
}

struct ModeCase {
  const char* name;
  LONG mode;
  Real expected;
};

class MakeRandomModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(MakeRandomModeTest, ModesWithoutRandomnessAnswerFromTheArguments) {
  T_makerandom r{5, 3, 0, GetParam().mode};
  // With arguments 0.75 and 4.0: mode 0 gives 0, mode 1 the product 3.0, mode 4 the second
  // argument, and unknown or negative modes the first argument.
  for (int draw = 0; draw < 2; ++draw) EXPECT_EQ(interpretieren_von_T_makerandom(r, 0.75, 4.0), GetParam().expected);
  // The first draw seeds the record whatever the mode; later draws leave it.
  EXPECT_EQ(r.mr_seeded, 1);
  EXPECT_EQ(static_cast<std::uint32_t>(r.mr_seed), FirstState(5, 3));
}

INSTANTIATE_TEST_SUITE_P(Modes, MakeRandomModeTest,
                         ::testing::Values(ModeCase{"zero", 0, 0.0}, ModeCase{"scaled_value", 1, 3.0},
                                           ModeCase{"scale", 4, 4.0}, ModeCase{"unknown", 5, 0.75},
                                           ModeCase{"negative", -1, 0.75}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
