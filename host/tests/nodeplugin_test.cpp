/*
 * Checks that FillNodePlugin copies its info, alloc, icon, level and user-data arguments into the
 * record, replacing the preset level of 99, sets the destructor and the node callbacks to the
 * BaseData and NodeData defaults, and returns false for a null record.
 */
#include <gtest/gtest.h>

#include "hostsdk/hs_nodeplugin.h"

namespace {

NodeData* NoData() { return nullptr; }

TEST(FillNodePluginTest, StoresTheArgumentsAndEveryNodeCallback) {
  NODEPLUGIN np;
  np.level = 99;
  int user = 0;
  ASSERT_TRUE(FillNodePlugin(&np, 0x84, &NoData, nullptr, 3, &user));
  EXPECT_EQ(np.info, 0x84);
  EXPECT_EQ(np.destructor, &BaseData::Destructor);
  EXPECT_EQ(np.alloc, &NoData);
  EXPECT_EQ(np.icon, nullptr);
  EXPECT_EQ(np.level, 3);
  EXPECT_EQ(np.user_data, &user);
  EXPECT_EQ(np.Init, &NodeData::Init);
  EXPECT_EQ(np.Read, &NodeData::Read);
  EXPECT_EQ(np.GetDParameter, &NodeData::GetDParameter);
  EXPECT_EQ(np.IsDocumentRelated, &NodeData::IsDocumentRelated);
  EXPECT_FALSE(FillNodePlugin(nullptr, 0, &NoData, nullptr, 0, nullptr));
}

}  // namespace
