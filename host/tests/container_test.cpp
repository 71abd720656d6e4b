#include <gtest/gtest.h>

#include "hostsdk/hs_container.h"

namespace {

TEST(ContainerTest, AbsentIsDistinguishableFromStoredZero) {
  BaseContainer bc;
  bc.SetLong(5, 0);
  EXPECT_NE(bc.GetDataPointer(5), nullptr);
  EXPECT_EQ(bc.GetDataPointer(6), nullptr);
  EXPECT_EQ(bc.GetLong(6, 77), 77);
  EXPECT_EQ(bc.GetLong(5, 77), 0);
  EXPECT_EQ(bc.GetType(5), DA_LONG);
  EXPECT_EQ(bc.GetType(6), DA_NIL);
}

TEST(ContainerTest, KeepsInsertionOrderAndEndsWithMinusOne) {
  BaseContainer bc;
  bc.SetReal(30, 1.5);
  bc.SetLong(10, 1);
  bc.SetVector(20, LVector(1, 2, 3));
  bc.SetLong(30, 4);  // replaces in place
  EXPECT_EQ(bc.GetIndexId(0), 30);
  EXPECT_EQ(bc.GetIndexId(1), 10);
  EXPECT_EQ(bc.GetIndexId(2), 20);
  EXPECT_EQ(bc.GetIndexId(3), -1);
  EXPECT_EQ(bc.GetIndexId(-1), -1);
  EXPECT_EQ(bc.GetType(30), DA_LONG);
}

TEST(ContainerTest, WrongTypeReadsAsPreset) {
  BaseContainer bc;
  bc.SetString(1, "text");
  EXPECT_DOUBLE_EQ(bc.GetReal(1, 2.5), 2.5);
  EXPECT_EQ(bc.GetString(1), String("text"));
}

TEST(ContainerTest, SubContainersAreDeepCopies) {
  BaseContainer inner(7);
  inner.SetLong(1, 11);
  BaseContainer outer;
  outer.SetContainer(100, inner);
  inner.SetLong(1, 99);
  EXPECT_EQ(outer.GetContainer(100).GetLong(1), 11);
  EXPECT_EQ(outer.GetContainer(100).GetId(), 7);

  BaseContainer copy = outer;
  copy.GetContainerInstance(100)->SetLong(1, 12);
  EXPECT_EQ(outer.GetContainer(100).GetLong(1), 11);
  EXPECT_NE(copy, outer);
  copy.GetContainerInstance(100)->SetLong(1, 11);
  EXPECT_EQ(copy, outer);
  EXPECT_EQ(outer.GetContainerInstance(5), nullptr);
}

TEST(ContainerTest, EveryValueTypeRoundTrips) {
  BaseContainer bc;
  bc.SetLong(1, -3);
  bc.SetLLong(2, LLONG{1} << 40);
  bc.SetReal(3, 0.25);
  bc.SetTime(4, BaseTime(3, 25));
  bc.SetVector(5, LVector(1, 2, 3));
  bc.SetMatrix(6, MatrixMove({1, 2, 3}));
  bc.SetString(7, "s");
  bc.SetFilename(8, Filename("/a/b"));
  EXPECT_EQ(bc.GetLong(1), -3);
  EXPECT_EQ(bc.GetLLong(2), LLONG{1} << 40);
  EXPECT_EQ(bc.GetReal(3), 0.25);
  EXPECT_EQ(bc.GetTime(4), BaseTime(3, 25));
  EXPECT_EQ(bc.GetVector(5), LVector(1, 2, 3));
  EXPECT_EQ(bc.GetMatrix(6), MatrixMove({1, 2, 3}));
  EXPECT_EQ(bc.GetString(7), String("s"));
  EXPECT_EQ(bc.GetFilename(8), Filename("/a/b"));
  const LONG types[] = {DA_LONG, DA_LLONG, DA_REAL, DA_TIME, DA_VECTOR, DA_MATRIX, DA_STRING, DA_FILENAME};
  for (LONG i = 0; i < 8; ++i) EXPECT_EQ(bc.GetType(i + 1), types[i]);
  EXPECT_TRUE(bc.RemoveData(3));
  EXPECT_FALSE(bc.RemoveData(3));
}

TEST(DescIDTest, EqualityComparesEveryLevelAndField) {
  EXPECT_EQ(DescID(DescLevel(5, 19, 0)), DescID(DescLevel(5, 19, 0)));
  EXPECT_NE(DescID(DescLevel(5, 19, 0)), DescID(DescLevel(5, 15, 0)));
  EXPECT_NE(DescID(DescLevel(5)), DescID(DescLevel(5), DescLevel(1)));
  EXPECT_EQ(DescID(DescLevel(5))[3].id, 0);
}

}  // namespace
