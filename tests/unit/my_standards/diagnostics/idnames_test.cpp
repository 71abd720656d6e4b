/*
 * Checks the lookup and formatting helpers. id_name maps IDs to names or a fallback text, and two
 * functions append a value as lowercase hex digits. get_tempmorphfilepref only builds a path under
 * the start-up folder, deb_check_obj_exist searches a document's objects by name, and rueck builds
 * a marker string from a count.
 */
#include <gtest/gtest.h>

#include "hostctl/files.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/param_name.h"
#include "my_standards/susi0.h"
#include "object/framework/plugin_table.h"
#include "support/string_print.h"

namespace {

TEST(IdNameTest, SuiteIdsAndFallback) {
  // Some names carry three leading spaces and one a note in parentheses; any ID not listed, zero
  // included, gives the fallback text.
  EXPECT_EQ(id_name(1018441), String("   ID_SPLINE_D_OBJECT"));
  EXPECT_EQ(id_name(1018162), String("   ID_SPLINE_G_OBJECT(Oplug7_0 tween)"));
  EXPECT_EQ(id_name(1018159), String("   ID_PATHTOSPLINE"));
  EXPECT_EQ(id_name(1018445), String("ID_MYEMITTER_A_OBJECT"));
  EXPECT_EQ(id_name(0), String("id->Name nix gefunden "));
  EXPECT_EQ(id_name(1018446), String("id->Name nix gefunden "));
}

struct HexCase {
  const char* name;
  const char* before;
  LONG value, keep;
  const char* after;
};

class IdNumToStringTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(IdNumToStringTest, AppendsHexDigits) {
  const auto& c = GetParam();
  // Both functions run on every case and must produce the same string.
  for (auto* f : {&idnum2string, &idnum2string_irre1}) {
    String s(c.before);
    f(s, c.value, c.keep);
    EXPECT_EQ(s, String(c.after));
  }
}

// Negative values print as their 32-bit two's complement. A keep of 1 to 8 keeps only that many
// trailing digits, while zero, negative or above-eight keeps all eight. Any text already in the
// string stays in front.
INSTANTIATE_TEST_SUITE_P(
    Values, IdNumToStringTest,
    ::testing::Values(HexCase{"AllEight", "", 255, 0, "000000ff"}, HexCase{"KeepTwo", "", 255, 2, "ff"},
                      HexCase{"MinusOneUnsigned", "", -1, 0, "ffffffff"},
                      HexCase{"MostNegative", "", MINLONGl, 0, "80000000"},
                      HexCase{"AfterAPrefix", "id:", 0x47114711, 0, "id:47114711"},
                      HexCase{"KeepCutsOnlyTheDigits", "id:", 0x47114711, 3, "id:711"},
                      HexCase{"KeepAboveEight", "", 0xabc, 9, "00000abc"},
                      HexCase{"KeepNegative", "", 0xabc, -4, "00000abc"}),
    ParamName());

TEST(IdNameTest, TempFileNameUnderTheStartupFolderIsOnlyBuilt) {
  hostctl::FileGuard files;
  hostctl::SetStartupPath("/opt/host");
  const auto opens = hostctl::GetFileStats().opens;
  Filename out("untouched");
  // 1000 is 0x3e8, so the last part is 000003e8; no file is opened.
  get_tempmorphfilepref(1000, out);
  EXPECT_EQ(out.GetString(), String("/opt/host/docimp/imports/000003e8"));
  EXPECT_EQ(hostctl::GetFileStats().opens, opens);
}

TEST(IdNameTest, ObjectByNameInTheGivenOrActiveDocument) {
  hostctl::SceneGuard scenes;
  // A null document means the active one, whose children are searched too; objects of other
  // documents are found only when that document is passed.
  EXPECT_FALSE(deb_check_obj_exist(String("P"), nullptr)) << "no document at all";
  hostctl::SceneFixture active({hostctl::Obj("P").Children({hostctl::Obj("Deep")})});
  hostctl::SceneFixture other({hostctl::Obj("Q")}, /*make_active=*/false);
  EXPECT_TRUE(deb_check_obj_exist(String("Deep"), nullptr));
  EXPECT_FALSE(deb_check_obj_exist(String("Q"), nullptr));
  EXPECT_TRUE(deb_check_obj_exist(String("Q"), other.doc()));
  EXPECT_FALSE(deb_check_obj_exist(String("P"), other.doc()));
}

TEST(IdNameTest, Rueck) {
  EXPECT_EQ(rueck(0), String(" ++ "));
  EXPECT_EQ(rueck(-3), String(" ++ "));
  // Each count adds " --  " after " ++ ", so 2 gives two; zero or negative gives the bare prefix.
  EXPECT_EQ(rueck(2), String(" ++  --   --  "));
}

}  // namespace
