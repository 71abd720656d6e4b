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

// File names stay as they are unless they hold what Quoted escapes: then
// they are quoted whole, so that no name can pass for another.
class QuotedFileNameTest : public ::testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedFileNameTest, QuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(hostctl::QuotedFileName(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Names, QuotedFileNameTest,
    ::testing::Values(QuotedCase{"Plain", "/tmp/out dir/grid-1.obj", "/tmp/out dir/grid-1.obj"},
                      QuotedCase{"Utf8KeptAsItIs", "K\xc3\xbcrbis.scene", "K\xc3\xbcrbis.scene"},
                      QuotedCase{"Newline", "a\nb.obj", R"("a\nb.obj")"},
                      QuotedCase{"EscapeSequence", "\x1b[2Jx.png", R"("\x1b[2Jx.png")"},
                      // A plain name that looks like a quoted one is quoted too.
                      QuotedCase{"DoubleQuotes", R"("a\nb.obj")", R"("\"a\\nb.obj\"")"},
                      QuotedCase{"Backslash", R"(a\b.obj)", R"("a\\b.obj")"}),
    ParamName());

}  // namespace
