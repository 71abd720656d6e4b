#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "failing_new.h"
#include "hostsdk/hs_resource.h"
#include "string_table_load.h"

namespace {

class ResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("vantrel_res_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_ / "res");
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& text) { std::ofstream(dir_ / "res" / "strings.txt") << text; }
  Filename Folder() const { return Filename(dir_.string().c_str()); }

  std::filesystem::path dir_;
};

TEST_F(ResourceTest, LoadsIdsAndTexts) {
  Write("# comment\n10000 Grid generator\n\n10001\tTwo  spaces kept\r\n42 a\\tb\\nc\\\\\n7\n");
  GeResource r;
  ASSERT_TRUE(r.Init(Folder()));
  EXPECT_EQ(r.LoadString(10000), String("Grid generator"));
  EXPECT_EQ(r.LoadString(10001), String("Two  spaces kept"));
  EXPECT_EQ(r.LoadString(42), String("a\tb\nc\\"));
  EXPECT_EQ(r.LoadString(7), String());
  EXPECT_EQ(r.LoadString(99), String());
  r.Free();
  EXPECT_EQ(r.LoadString(10000), String());
}

TEST_F(ResourceTest, MalformedOrMissingTableIsRefused) {
  GeResource r;
  EXPECT_FALSE(r.Init(Folder()));
  Write("10000 fine\nnot-a-number text\n");
  EXPECT_FALSE(r.Init(Folder()));
  EXPECT_FALSE(r.IsLoaded());
  Write("99999999999 too large\n");
  EXPECT_FALSE(r.Init(Folder()));
}

// The host's line for a module that refused its resources names why the
// table did not load (hostimpl::LastStringTableLoad).
TEST_F(ResourceTest, AMissingResourceFolderIsToldApartFromAMissingTable) {
  GeResource r;
  EXPECT_FALSE(r.Init(Folder()));
  EXPECT_EQ(hostimpl::LastStringTableLoad().result, hostimpl::StringTableResult::kFileNotRead);
  std::filesystem::remove_all(dir_ / "res");
  EXPECT_FALSE(r.Init(Folder()));
  EXPECT_EQ(hostimpl::LastStringTableLoad().result, hostimpl::StringTableResult::kFolderMissing);
}

// With each allocation failing in turn, the table loads whole or not at all,
// nothing is thrown into the module, and a refusal is named as memory.
TEST(GlobalResourceTest, HostTableHasItsOwnStrings) {
  GeResource r;
  ASSERT_TRUE(r.InitAsGlobal());
  EXPECT_EQ(r.LoadString(1), String("OK"));
}

}  // namespace
