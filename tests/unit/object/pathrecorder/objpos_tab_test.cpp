/*
 * Exercises Tobjpos_tab, a table whose row count is set and whose left arrays are made before any
 * column can be added; the fixture sets three rows and makes those arrays. The tests cover adding
 * columns one or several at a time, the placeholder name of an unnamed column, clearing a filled
 * column, reads and writes outside the table, and a table without rows, which refuses columns and
 * arrays alike.
 */
#include <gtest/gtest.h>

#include "object/pathrecorder/objpos_tab.h"
#include "support/string_print.h"

namespace {

class ObjposTabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tab_.set_zeilenzahl(3);
    ASSERT_EQ(tab_.make_leftarrays(), 1);
  }
  Tobjpos_tab tab_;
};

TEST_F(ObjposTabTest, FourthColumnOpensASecondBlock) {
  ASSERT_EQ(tab_.add_spalte(), 1);
  EXPECT_EQ(tab_.get_spaltenzahl(), 1);
  ASSERT_EQ(tab_.add_spalten(2), 1);
  // One plus two columns leave index 4 absent; the fourth column makes it exist, yet get_spalte(4)
  // still answers null while column 3 is there.
  EXPECT_EQ(tab_.spalten_index_existiert(4), 0);
  ASSERT_EQ(tab_.add_spalte(), 1);
  EXPECT_EQ(tab_.spalten_index_existiert(4), 1);
  EXPECT_EQ(tab_.get_spalte(4), nullptr);
  EXPECT_NE(tab_.get_spalte(3), nullptr);
}

TEST_F(ObjposTabTest, UnnamedColumnsShowTheirIndexAndNamesAreReplaced) {
  ASSERT_EQ(tab_.add_spalten(6), 1);
  String name;
  tab_.get_objname(5, name);
  // Column 5 was never named, so the name read back carries its index.
  EXPECT_EQ(name, String("PTR==NULL(5)"));
  tab_.set_objname(5, String("first"));
  tab_.set_objname(5, String("second"));
  tab_.get_objname(5, name);
  EXPECT_EQ(name, String("second"));
}

TEST_F(ObjposTabTest, ClearingAFilledColumnKeepsTheCount) {
  ASSERT_EQ(tab_.add_spalte(), 1);
  tab_.set_bool_and_vector(1, 0, 3, LVector(1, 2, 3));
  ASSERT_EQ(tab_.make_and_clear_spalte(0), 1);
  // Flag and vector start as non-zero values so the test can see that the clear really zeroed the
  // cell rather than leaving them untouched.
  int flag = 7;
  LVector v(9, 9, 9);
  tab_.get_bool_and_vector(1, 0, flag, v);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(v, LVector());
  EXPECT_EQ(tab_.get_spaltenzahl(), 1);
}

// Cells and times outside the table are skipped, and reads answer 0.
TEST_F(ObjposTabTest, AccessOutsideTheTableIsSkipped) {
  ASSERT_EQ(tab_.add_spalte(), 1);
  tab_.set_bool_and_vector(3, 0, 1, LVector(1, 1, 1));
  tab_.set_bool_and_vector(0, 1, 1, LVector(1, 1, 1));
  tab_.set_bool_and_vector(-1, 0, 1, LVector(1, 1, 1));
  int flag = 5;
  LVector v(4, 4, 4);
  EXPECT_EQ(tab_.get_bool_and_vector(3, 0, flag, v), 0);
  EXPECT_EQ(tab_.get_bool_and_vector(0, 7, flag, v), 0);
  EXPECT_EQ(flag, 5);
  tab_.set_time_Real(3, 1.0);
  double t = -1.0;
  tab_.get_time_Real(3, t);
  EXPECT_EQ(t, -1.0);
}

TEST(ObjposTabEmptyTest, NoRowsMeansNoColumnsAndNoTimes) {
  Tobjpos_tab tab;
  EXPECT_EQ(tab.add_spalte(), 0);
  EXPECT_EQ(tab.add_spalten(0), 0);
  EXPECT_EQ(tab.make_leftarrays(), 0);
  tab.set_time_Real(0, 1.0);
  EXPECT_EQ(tab.get_spaltenzahl(), 0);
}

TEST_F(ObjposTabTest, AddingNoColumnsSucceedsAndChangesNothing) {
  EXPECT_EQ(tab_.add_spalten(0), 1);
  EXPECT_EQ(tab_.get_spaltenzahl(), 0);
}

}  // namespace
