/*
 * Tests the module's filename helpers: joining a folder, name and suffix, cropping a name to its
 * last characters, and converting between Filename and text with any separator. String_to_Filename
 * splits on the separator and Filename_to_String joins with it. Empty pieces are dropped and a
 * leading separator stands for the root. The round trip checks that the two conversions invert
 * each other for every separator tried.
 */
#include <gtest/gtest.h>

#include "support/param_name.h"
#include "support/string_print.h"
#include "my_standards/susi0.h"

namespace {

TEST(FilenameTest, HostSeparatorIsWhatJoiningPutsBetween) {
  // On this host, joining pieces puts "/" between them.
  EXPECT_EQ(get_opsys_filename_trenn(), String("/"));
}

TEST(FilenameTest, MakeFilenameForms) {
  // The folder may be a Filename or a String, and a trailing separator is not doubled. A given
  // suffix replaces the name's existing one, so "take.old" with "wav" becomes "take.wav".
  EXPECT_EQ(make_Filename(Filename("/snd"), String("a"), nullptr).GetString(), String("/snd/a"));
  EXPECT_EQ(make_Filename(String("/snd/"), String("a.wav"), nullptr, String("x")).GetString(),
            String("/snd/a.wav"));
  EXPECT_EQ(make_Filename(nullptr, String("take.old"), String("wav")).GetString(), String("take.wav"));
  EXPECT_EQ(make_Filename(Filename("/snd"), String("take"), String("wav")).GetString(), String("/snd/take.wav"));
}

struct CropCase {
  LONG n;
  const char* expected;
};

class FilenameCropTest : public ::testing::TestWithParam<CropCase> {};

TEST_P(FilenameCropTest, KeepsTheLastCharacters) {
  // Keeps the last n characters: 4 of "sound.wav" gives ".wav". An n of the whole length or more
  // gives the whole name, and an n of zero or below gives an empty string.
  EXPECT_EQ(FilenameStringCrop(String("sound.wav"), GetParam().n), String(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Counts, FilenameCropTest,
                         ::testing::Values(CropCase{4, ".wav"}, CropCase{0, ""}, CropCase{9, "sound.wav"},
                                           CropCase{20, "sound.wav"}, CropCase{-3, ""}));

struct ToFilenameCase {
  const char* name;
  const char* text;
  const char* separator;
  const char* path;
};

class StringToFilenameTest : public ::testing::TestWithParam<ToFilenameCase> {};

TEST_P(StringToFilenameTest, ReadsComponents) {
  const auto& c = GetParam();
  // Pieces between separators become path components. Empty pieces add nothing, a leading
  // separator keeps the root, the separator may be longer than one character, and an empty
  // separator leaves the text as a single piece.
  EXPECT_EQ(String_to_Filename(String(c.text), String(c.separator)).GetString(), String(c.path));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringToFilenameTest,
    ::testing::Values(ToFilenameCase{"EmptyPiecesAddNothing", "usr//lib/", "/", "usr/lib"},
                      ToFilenameCase{"LeadingSeparatorKeepsTheRoot", "/usr//lib/", "/", "/usr/lib"},
                      ToFilenameCase{"OtherSeparator", "usr:lib", ":", "usr/lib"},
                      ToFilenameCase{"OtherSeparatorWithRoot", ":usr:lib", ":", "/usr/lib"},
                      ToFilenameCase{"LongSeparator", "a::b::", "::", "a/b"},
                      ToFilenameCase{"RootAlone", "::", ":", "/"},
                      ToFilenameCase{"Empty", "", "/", ""},
                      ToFilenameCase{"NoSeparatorIsOnePiece", "abc", "", "abc"}),
    ParamName());

struct ToStringCase {
  const char* name;
  const char* path;
  const char* separator;
  const char* text;
};

class FilenameToStringTest : public ::testing::TestWithParam<ToStringCase> {};

TEST_P(FilenameToStringTest, WritesComponents) {
  const auto& c = GetParam();
  // Components are joined with the given separator, and an absolute path starts with it. Empty
  // components are skipped, so "a//b/" with a backslash gives a\b.
  EXPECT_EQ(Filename_to_String(Filename(c.path), String(c.separator)), String(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilenameToStringTest,
    ::testing::Values(ToStringCase{"Relative", "usr/lib", ":", "usr:lib"},
                      ToStringCase{"AbsoluteKeepsTheRoot", "/usr/lib", ":", ":usr:lib"},
                      ToStringCase{"EmptyPiecesSkipped", "a//b/", "\\", "a\\b"},
                      ToStringCase{"RootAlone", "/", ":", ":"},
                      ToStringCase{"Empty", "", ":", ""}),
    ParamName());

struct RoundTripCase {
  const char* name;
  const char* path;
};

class FilenameRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(FilenameRoundTripTest, StringAndBackGivesTheSameName) {
  const Filename path(GetParam().path);
  // "--" checks that a two-character separator survives the round trip; "/" must come back as the
  // root, not as an empty name.
  for (const char* separator : {":", "\\", "/", "--"}) {
    const String text = Filename_to_String(path, String(separator));
    EXPECT_EQ(String_to_Filename(text, String(separator)), path) << separator << " " << text.str();
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, FilenameRoundTripTest,
                         ::testing::Values(RoundTripCase{"Absolute", "/usr/lib/sounds/take.wav"},
                                           RoundTripCase{"Relative", "sounds/take.wav"},
                                           RoundTripCase{"SingleName", "take.wav"},
                                           RoundTripCase{"Root", "/"}),
                         ParamName());

}  // namespace
