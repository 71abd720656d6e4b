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
                      QuotedCase{"Utf8KeptAsItIs", "K\xc3\xbcrbis", "\"K\xc3\xbcrbis\""},
                      // An 8-bit terminal reads byte 0x9b as the start of an
                      // escape sequence; U+009B is the same control in UTF-8.
                      QuotedCase{"C1ControlByte", "a\x9b" "31mb", R"("a\x9b31mb")"},
                      QuotedCase{"C1ControlsInUtf8", "a\xc2\x9b" "31m\xc2\x80\xc2\x9f", R"("a\xc2\x9b31m\xc2\x80\xc2\x9f")"},
                      // 0x80..0x9f inside other characters (U+00DB, the euro sign) are no controls.
                      QuotedCase{"Utf8WithContinuationBytesOfTheC1Range", "\xc3\x9b \xe2\x82\xac",
                                 "\"\xc3\x9b \xe2\x82\xac\""},
                      QuotedCase{"NoBreakSpaceAfterTheC1Range", "a\xc2\xa0" "b", "\"a\xc2\xa0" "b\""},
                      // A byte of a character cut short is one on its own.
                      QuotedCase{"CutCharacterBeforeAC1Byte", "\xe2\x9b", "\"\xe2\\x9b\""},
                      QuotedCase{"Latin1KeptAsItIs", "K\xfcrbis", "\"K\xfcrbis\""},
                      // The characters that reorder the text around them
                      // (right-to-left override, the isolates, the marks) are
                      // escaped as controls; letters beside them are not.
                      QuotedCase{"RightToLeftOverride", "a\xe2\x80\xae" "cba", R"("a\xe2\x80\xaecba")"},
                      QuotedCase{"EveryDirectionControl",
                                 "\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae"
                                 "\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9",
                                 R"("\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x80\xae)"
                                 R"(\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8\xe2\x81\xa9")"},
                      // Their neighbours in Unicode (the zero-width joiner, the
                      // narrow no-break space, the word joiner, U+206A, an
                      // Arabic sign and a Hebrew letter) are shown as they are.
                      QuotedCase{"NeighboursOfTheDirectionControlsKeptAsTheyAre",
                                 "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa0\xe2\x81\xaa\xd8\x9b\xd7\x90",
                                 "\"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa0\xe2\x81\xaa\xd8\x9b\xd7\x90\""}),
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
                      QuotedCase{"Backslash", R"(a\b.obj)", R"("a\\b.obj")"},
                      QuotedCase{"Delete", "a\x7f.obj", R"("a\x7f.obj")"},
                      QuotedCase{"C1ControlByte", "a\x9b" "2J.obj", R"("a\x9b2J.obj")"},
                      QuotedCase{"C1ControlInUtf8", "a\xc2\x9b" "2J.obj", R"("a\xc2\x9b2J.obj")"},
                      QuotedCase{"Utf8WithContinuationBytesOfTheC1Range", "\xc3\x9b.obj", "\xc3\x9b.obj"},
                      // A right-to-left override would show "exe.png" as "gnp.exe".
                      QuotedCase{"RightToLeftOverride", "exe\xe2\x80\xaegnp.exe", R"("exe\xe2\x80\xaegnp.exe")"},
                      QuotedCase{"DirectionIsolate", "a\xe2\x81\xa7" "b.obj", R"("a\xe2\x81\xa7b.obj")"}),
    ParamName());

}  // namespace
