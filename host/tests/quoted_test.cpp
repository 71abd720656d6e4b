// Names printed on one line: escapes for every byte that could end the line,
// close the quotes or be taken for an escape.
#include <gtest/gtest.h>

#include <string>

#include "hostctl/quoted.h"
#include "support/param_name.h"

namespace {

struct QuotedCase {
  const char* name;
  std::string text;
  const char* quoted;
};

class QuotedTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedTest, EscapesWhatCouldBreakTheLine) { EXPECT_EQ(hostctl::Quoted(GetParam().text), GetParam().quoted); }

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedTest,
    ::testing::Values(QuotedCase{"Plain", "Grid 1", R"("Grid 1")"},
                      QuotedCase{"Empty", "", R"("")"},
                      QuotedCase{"Newline", "A\n\"B\" 1018163 none", R"("A\n\"B\" 1018163 none")"},
                      QuotedCase{"CarriageReturnAndTab", "a\rb\tc", R"("a\rb\tc")"},
                      QuotedCase{"Backslash", R"(C:\x)", R"("C:\\x")"},
                      QuotedCase{"OtherControlBytes", std::string("\x1b[2J\0\x7f", 6), R"("\x1b[2J\x00\x7f")"},
                      QuotedCase{"Utf8KeptAsItIs", "K\xc3\xbcrbis", "\"K\xc3\xbcrbis\""}),
    ParamName());

}  // namespace
