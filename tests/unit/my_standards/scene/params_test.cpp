// Typed reads out of GeData, the parameter a description message names, and
// execution flag tests.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

#include "support/param_name.h"
#include "hostsdk/hs_message.h"
#include "my_standards/susi0.h"

namespace {

// One GeData with the answer each typed reader should give for the defaults passed in the test;
// the found_ fields are the flags each reader should write, 1 for a stored value of its type and 0
// otherwise.
struct ReadCase {
  const char* name;
  GeData data;
  double real;  // answers with the defaults 0.5, 77, -3 and (9,9,9)
  LONG along;
  LONG abool;
  LVector vector;
  // found_long is checked after both the Long and the Bool read, so a stored LONG counts as found
  // for both.
  int found_real, found_long, found_vector;
};

class GeDataReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(GeDataReadTest, ValueOfTheRightTypeElseTheDefault) {
  const ReadCase& c = GetParam();
  // -1 is neither 0 nor 1, so the test fails if the first reader never writes found; later checks
  // rely on each reader overwriting it.
  int found = -1;
  EXPECT_EQ(droesel_GeData_Real(c.data, 0.5, &found), c.real);
  EXPECT_EQ(found, c.found_real);
  EXPECT_EQ(droesel_GeData_Long(c.data, 77, &found), c.along);
  EXPECT_EQ(found, c.found_long);
  // The Bool read hands back the stored LONG unchanged: the five case expects 5, not 1, and the
  // default -3 comes back as given.
  EXPECT_EQ(droesel_GeData_Bool(c.data, -3, &found), c.abool);
  EXPECT_EQ(found, c.found_long);
  EXPECT_EQ(droesel_GeData_Vector(c.data, LVector(9, 9, 9), &found), c.vector);
  EXPECT_EQ(found, c.found_vector);
  // found is optional
  EXPECT_EQ(droesel_GeData_Long(c.data, 77, nullptr), c.along);
}

const LVector kDefaultVector(9, 9, 9);

// A string holding "7" is not parsed into a number, and an empty GeData yields every default.
INSTANTIATE_TEST_SUITE_P(
    Types, GeDataReadTest,
    ::testing::Values(ReadCase{"real", GeData(2.5), 2.5, 77, -3, kDefaultVector, 1, 0, 0},
                      ReadCase{"long_five_stays_five", GeData(LONG{5}), 0.5, 5, 5, kDefaultVector, 0, 1, 0},
                      ReadCase{"vector", GeData(LVector(1, 2, 3)), 0.5, 77, -3, LVector(1, 2, 3), 0, 0, 1},
                      ReadCase{"string", GeData("7"), 0.5, 77, -3, kDefaultVector, 0, 0, 0},
                      ReadCase{"empty", GeData(), 0.5, 77, -3, kDefaultVector, 0, 0, 0}),
    ParamName());

// Each unwrap answers the ID of the first DescLevel. The command's two-level ID gives 330600, not
// the second level's 2. which_button answers the same ID for the drag-and-drop record, whatever
// its second argument.
TEST(DescriptionMessageTest, EachRecordNamesItsFirstLevel) {
  DescriptionCommand command{DescID(DescLevel(330600, DA_LONG, 0), DescLevel(2))};
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_COMMAND(&command), 330600);

  const DescID changed(DescLevel(10310));
  DescriptionCheckUpdate update;
  // The record only points at changed, so changed has to outlive the call.
  update.descid = &changed;
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(&update), 10310);

  DescriptionCheckDragAndDrop drop;
  drop.id = DescID(DescLevel(300900));
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(&drop), 300900);
  EXPECT_EQ(which_button(&drop, 123), 300900);
}

// A null record, or a check-update record whose descid is left unset, answers -1 without being
// read through.
TEST(DescriptionMessageTest, MissingRecordsAreAnsweredNotDereferenced) {
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_COMMAND(nullptr), -1);
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(nullptr), -1);
  DescriptionCheckUpdate without_id;
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(&without_id), -1);
  EXPECT_EQ(unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(nullptr), -1);
  EXPECT_EQ(which_button(nullptr, 0), -1);
}

struct ContainerRealCase {
  const char* name;
  bool stored;
  double value;
  double expected;  // with 0.75 for a missing or unusable setting
};

// Lets gtest show the case's name in failure messages.
void PrintTo(const ContainerRealCase& c, std::ostream* os) { *os << c.name; }

class ContainerRealTest : public ::testing::TestWithParam<ContainerRealCase> {};

// container_real answers the stored real when it is finite, else 0.75. finite_or is checked on the
// same value; for Missing the unstored 0.0 is finite, so it comes back unchanged.
TEST_P(ContainerRealTest, FiniteStoredValueElseTheAbsentValue) {
  const ContainerRealCase& c = GetParam();
  BaseContainer bc;
  if (c.stored) bc.SetReal(5, c.value);
  EXPECT_EQ(container_real(bc, 5, 0.75), c.expected);
  EXPECT_EQ(finite_or(c.value, 0.75), c.stored ? c.expected : c.value);
}

// 1e308 is finite and passes through; NaN and both infinities fall back to 0.75.
INSTANTIATE_TEST_SUITE_P(
    Values, ContainerRealTest,
    ::testing::Values(ContainerRealCase{"Missing", false, 0.0, 0.75}, ContainerRealCase{"Stored", true, -2.5, -2.5},
                      ContainerRealCase{"Huge", true, 1e308, 1e308},
                      ContainerRealCase{"NaN", true, std::numeric_limits<double>::quiet_NaN(), 0.75},
                      ContainerRealCase{"PlusInfinity", true, std::numeric_limits<double>::infinity(), 0.75},
                      ContainerRealCase{"MinusInfinity", true, -std::numeric_limits<double>::infinity(), 0.75}),
    ParamName());

// The second argument is the wanted mask. 0x6 holds 0x2 and 0x4, so 0x2 and 0x6 are met, while 0x3
// fails on 0x1; an empty mask with no flags set is met.
TEST(ExecutionFlagTest, EveryWantedBitMustBeSet) {
  EXPECT_TRUE(check_EXECUTIONFLAG_kannweg(0x6, 0x2));
  EXPECT_TRUE(check_EXECUTIONFLAG_kannweg(0x6, 0x6));
  EXPECT_FALSE(check_EXECUTIONFLAG_kannweg(0x6, 0x3));
  EXPECT_TRUE(check_EXECUTIONFLAG_kannweg(0, 0));
}

}  // namespace
