#include <gtest/gtest.h>

#include <cstddef>

#include "hostctl/registry.h"
#include "unit/object/module/module_state_guard.h"

namespace {

class VectorLibTest : public ::testing::Test {
 protected:
  void SetUp() override { t_HostOS = hostctl::OsTable(); }
  ModuleStateGuard state_;
  hostctl::AllocFailureGuard failures_;
};

TEST_F(VectorLibTest, ClientWithoutTheLibraryGivesMissingAnswers) {
  EXPECT_EQ(My1DVector::Alloc(), nullptr);
  iMy1DVector* own = iMy1DVector::Alloc();
  ASSERT_NE(own, nullptr);
  own->SetX(4.5);
  My1DVector* client = own;
  EXPECT_EQ(client->GetX(), 0.0);
  client->SetX(9.0);
  EXPECT_EQ(own->x, 4.5);
  My1DVector::Free(client);
  EXPECT_EQ(client, own) << "the pointer is left as it was";
  iMy1DVector::Free(own);
  EXPECT_EQ(own, nullptr);
}

TEST_F(VectorLibTest, ClientReachesTheInstalledLibrary) {
  ASSERT_TRUE(RegisterMy1DVectorLib());
  const auto* installed = hostctl::FindLibrary(ID_MY1DVECTOR_LIB);
  ASSERT_NE(installed, nullptr);
  EXPECT_EQ(installed->version, 1000);
  EXPECT_EQ(installed->size, static_cast<LONG>(sizeof(My1DVectorLib)));

  My1DVector* v = My1DVector::Alloc();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetX(), 0.0);
  v->SetX(-2.25);
  EXPECT_EQ(v->GetX(), -2.25);
  My1DVector::Free(v);
  EXPECT_EQ(v, nullptr);
}

TEST_F(VectorLibTest, LookupNeedsARecordThatHoldsTheEntry) {
  ASSERT_TRUE(RegisterMy1DVectorLib());
  EXPECT_NE(CheckMy1DVectorLib(static_cast<LONG>(offsetof(My1DVectorLib, Free))), nullptr);
  EXPECT_EQ(CheckMy1DVectorLib(static_cast<LONG>(sizeof(My1DVectorLib))), nullptr);
}

TEST_F(VectorLibTest, LibraryVectorsStartAtZeroAndMayRunOut) {
  iMy1DVector* v = iMy1DVector::Alloc();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->x, 0.0);
  EXPECT_EQ(v->y, 0.0);
  EXPECT_EQ(v->z, 0.0);
  iMy1DVector::Free(v);
  iMy1DVector::Free(v);  // null: nothing happens
  hostctl::FailAllocationNumber(1);
  EXPECT_EQ(iMy1DVector::Alloc(), nullptr);
}

}  // namespace
