// Requests to open things are recorded, never carried out; languages as set.
#include <gtest/gtest.h>

#include "hostctl/shell.h"
#include "hostsdk/hs_shell.h"

namespace {

// The log is cleared before and after, so the indices below count only these three calls and no
// later test sees them; each call returns true although nothing is opened or loaded.
TEST(ShellTest, RequestsAreRecordedInOrder) {
  hostctl::ClearShellRequests();
  EXPECT_TRUE(GeOpenHTML(String("https://example.invalid/")));
  EXPECT_TRUE(GeExecuteFile(Filename("/nonexistent/manual.pdf")));
  EXPECT_TRUE(LoadFile(Filename("/nonexistent/layout.lyt")));
  const auto requests = hostctl::ShellRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].kind, hostctl::ShellRequestKind::open_html);
  EXPECT_EQ(requests[1].target, "/nonexistent/manual.pdf");
  EXPECT_EQ(requests[2].kind, hostctl::ShellRequestKind::load_file);
  hostctl::ClearShellRequests();
}

TEST(ShellTest, LanguagesEndWithFalseAndLeaveTheOutputs) {
  hostctl::SetLanguages({{"en", "English", false}, {"de", "German", true}});
  String ext, name;
  Bool is_default = FALSE;
  ASSERT_TRUE(GeGetLanguage(1, &ext, &name, &is_default));
  EXPECT_EQ(ext, String("de"));
  EXPECT_TRUE(is_default);
  // Index 2 is one past the two languages set, so the call fails, and name still holds German from
  // index 1: a failed call leaves its outputs as they were.
  EXPECT_FALSE(GeGetLanguage(2, &ext, &name, &is_default));
  EXPECT_EQ(name, String("German"));
  hostctl::SetLanguages({{"en", "English", true}});
}

}  // namespace
