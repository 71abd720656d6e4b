/*
 * Tests reading icon lists from the module's string table and registering each listed image with
 * the host, plus the bracket and digit helpers used by the reader. A list holds pairs such as "(12
 * my_icon.tif)": the digits give the icon id and the rest names an image in the module's res
 * folder. Malformed pairs, missing or unusable images, and names reaching outside res each drop
 * only their own entry. RegisteredIcons reads the host's recorded calls to see which ids were
 * accepted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "support/param_name.h"

namespace {

// Icons the host accepted, in order; every call must ask for the top-left 32 x 32 with flag 1.
std::vector<LONG> RegisteredIcons() {
  std::vector<LONG> ids;
  for (const auto& call : hostctl::RegistryCalls()) {
    if (call.function != hostctl::RegistryFunction::kRegisterIcon) continue;
    EXPECT_EQ(call.x, 0);
    EXPECT_EQ(call.y, 0);
    EXPECT_EQ(call.w, 32);
    EXPECT_EQ(call.h, 32);
    EXPECT_EQ(call.flags, 1);
    // Calls the host refused are still checked for their rectangle and flags but are not counted.
    if (call.answer) ids.push_back(call.id);
  }
  return ids;
}

class IconListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Built test images are copied in under the names the lists use; small.tif is smaller than the
    // 32 x 32 icon area.
    folder_.CopyBuiltFile("lst_00_0.tif", "my_icon.tif");
    folder_.CopyBuiltFile("lst_00_1.tif", "other.tif");
    folder_.CopyBuiltFile("sbmp_00.tif", "small.tif");
    folder_.WriteStrings("1 unused\n");
    ASSERT_TRUE(folder_.Activate());
  }

  ModuleStateGuard guard_;
  ModuleFolder folder_;
};

struct IconListCase {
  const char* name;
  const char* list;
  std::vector<LONG> icons;
};

class IconListScanTest : public IconListTest, public ::testing::WithParamInterface<IconListCase> {};

TEST_P(IconListScanTest, RegistersTheIconsOfWellFormedPairs) {
  // Answers true whether or not any icon was registered; only the registered ids differ between
  // cases.
  EXPECT_TRUE(load_cycle_bmlist(GetParam().list));
  EXPECT_EQ(RegisteredIcons(), GetParam().icons);
}

// An id is the first run of digits in a pair, with text before it and any separator after it
// skipped, and it saturates at MAXLONGl. A second open bracket counts as text, so ((13 other.tif))
// still yields 13.
INSTANTIATE_TEST_SUITE_P(
    Lists, IconListScanTest,
    ::testing::Values(
        IconListCase{"TwoPairs", "x(12 my_icon.tif)(13 other.tif)", {12, 13}},
        IconListCase{"NoFileName", "(12)", {}},
        IconListCase{"NoDigits", "(abc)", {}},
        IconListCase{"Unclosed", "(12 a.tif", {}},
        IconListCase{"UnclosedAfterAGoodPair", "(13 other.tif)(12 my_icon.tif", {13}},
        IconListCase{"EmptyPairIsSkipped", "()(13 other.tif)", {13}},
        IconListCase{"TextBeforeTheIdAndAnySeparator", "(icon12-my_icon.tif)", {12}},
        IconListCase{"TextOutsidePairsIsIgnored", "7 a (13 other.tif) 8 b", {13}},
        IconListCase{"PairsDoNotNest", "((13 other.tif))", {13}},
        IconListCase{"MissingFileSkipsOnlyItsEntry", "(12 gone.tif)(13 other.tif)", {13}},
        IconListCase{"FileThatIsNoImage", "(12 strings.txt)", {}},
        IconListCase{"ImageSmallerThanTheIcon", "(12 small.tif)", {}},
        IconListCase{"NamesReachingOutsideResAreRefused",
                     "(12 ../res/my_icon.tif)(13 sub/other.tif)(14 ..\\other.tif)(15 ..)",
                     {}},
        IconListCase{"LongIdSaturates", "(99999999999 other.tif)", {MAXLONGl}},
        IconListCase{"LargestId", "(2147483647 other.tif)", {MAXLONGl}},
        IconListCase{"Empty", "", {}}),
    ParamName());

TEST_F(IconListTest, AllListsAreReadGroupByGroup) {
  // Lists are read from string ids 300000 upward in groups of ten. 300080 lies past the last
  // group, and the ids found register in id order rather than file order, giving 1, 2, 3.
  folder_.WriteStrings(
      "300077 (3 other.tif)\n"
      "300000 (1 other.tif)\n"
      "300010 (2 other.tif)\n"
      "300008 (9 other.tif)\n"  // k runs to 7 only
      "300080 (8 other.tif)\n");
  ASSERT_TRUE(folder_.Activate());
  load_cycle_bms_OP0_0();
  EXPECT_EQ(RegisteredIcons(), (std::vector<LONG>{1, 2, 3}));
}

TEST_F(IconListTest, ModulesOwnListsRegisterEveryIcon) {
  folder_.CopyBuiltRes();
  ASSERT_TRUE(folder_.Activate());
  load_cycle_bms_OP0_0();
  const std::vector<LONG> icons = RegisteredIcons();
  EXPECT_EQ(icons.size(), 128U);
  // Walks the same ids: after a list ending in 7 it jumps by 3 to the next group, giving 8 groups
  // of 8 lists. Each list registers icons list*10 and list*10+1, so 64 * 2 = 128 icons in all.
  for (LONG list = 300000; list <= 300077; list += (list % 10 == 7) ? 3 : 1) {
    EXPECT_NE(hostctl::FindIcon(list * 10), nullptr) << list;
    EXPECT_NE(hostctl::FindIcon(list * 10 + 1), nullptr) << list;
  }
}

struct PairCase {
  const char* name;
  Tklammerkenn kind;
  const char* text;
  std::vector<std::string> pairs;
};

class BracketPairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(BracketPairTest, FindsPairsOneAfterAnother) {
  const String text(GetParam().text);
  LONG pos = 0;
  String pair;
  std::vector<std::string> found;
  while (extract_klammerpaar(text, pos, pair, GetParam().kind, 0, 0)) found.push_back(pair.str());
  EXPECT_EQ(found, GetParam().pairs);
  // The failed search leaves position and pair as they were.
  const LONG end = pos;
  EXPECT_FALSE(extract_klammerpaar(text, pos, pair, GetParam().kind, 0, 0));
  EXPECT_EQ(pos, end);
  EXPECT_EQ(pair.str(), found.empty() ? "" : found.back());
}

// An unknown kind searches curly brackets, and the first closing bracket ends a pair, so "[[x]]"
// yields "[[x]".
INSTANTIATE_TEST_SUITE_P(
    Texts, BracketPairTest,
    ::testing::Values(PairCase{"Square", klammer_eckig, "a[b]c[d]", {"[b]", "[d]"}},
                      PairCase{"RoundOnlyClosedOnes", klammer_rund, "x(1)(2", {"(1)"}},
                      PairCase{"Curly", klammer_geschweift, "{a}(b){c}", {"{a}", "{c}"}},
                      PairCase{"AnyOtherKindIsCurly", static_cast<Tklammerkenn>(7), "[a]{b}", {"{b}"}},
                      PairCase{"CloseBeforeOpen", klammer_rund, ")(", {}},
                      PairCase{"FirstCloseEndsThePair", klammer_eckig, "[[x]]", {"[[x]"}},
                      PairCase{"None", klammer_rund, "plain", {}}),
    ParamName());

TEST(BracketContentTest, DropsFirstAndLastCharacter) {
  // The kind is not checked against the text: square brackets are asked for, yet round ones are
  // stripped. Texts shorter than two characters give an empty result, and every case answers true.
  for (auto [pair, inner] : {std::pair{"(ab)", "ab"}, {"()", ""}, {"(", ""}, {"", ""}}) {
    String out("old");
    EXPECT_TRUE(extract_klammerinhalt(pair, out, klammer_eckig, 0));
    EXPECT_EQ(out.str(), inner) << pair;
  }
}

TEST(DigitTest, OneCharacterDigits) {
  // Only a single character from 0 to 9 counts; get_ziffer answers -1 for anything else, including
  // the empty string and signs.
  for (LONG d = 0; d <= 9; ++d) {
    const String c = LongToString(d);
    EXPECT_TRUE(check_ziffer(c));
    EXPECT_EQ(get_ziffer(c), d);
  }
  for (const char* c : {"", "a", " ", "-", "+"}) {
    EXPECT_FALSE(check_ziffer(c)) << c;
    EXPECT_EQ(get_ziffer(c), -1) << c;
  }
}

}  // namespace
