// What the module's start-up registers for the generators of growth and
// morph, the glue object, the sound tags, the two commands, the capturing
// scene hook with its restore object and the playback library: each entry's
// whole record, as one list in the order of registration.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hostctl/registry.h"
#include "object/module/gravitation_register.h"
#include "support/param_name.h"
#include "support/registration_table.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"

namespace {

// One registration as the host should receive it; fields that a kind does not use stay 0 or empty.
struct EntryCase {
  const char* name;
  // kind is compared with the registration's kind text, and it also chooses which branch of the
  // test checks the rest of the record.
  const char* kind;
  LONG id;
  LONG name_string;  // 0: the name is `literal_name`
  const char* literal_name;
  // info and level are compared exactly as given; none of their bits are interpreted in this file.
  LONG info;
  LONG level;
  const char* description;  // "" for none
  const char* big_icon;     // the bitmap file of an object or a tag, the icon file of a command; "" for none
  const char* small_icon;   // objects only
  LONG priority;            // scene hooks only
  LONG help_string;         // commands only
};

// In the order the module registers them.
const EntryCase kEntries[] = {
    {"Glue", "object", 1029851, 10022, "", 0x800C, 1, "Oplugk_0", "bbmp_k1.tif", "sbmp_k1.tif", 0, 0},
    {"CaptureSceneHook", "scenehook", 1029980, 0, "_", 0x30000001, 0, "", "", "", 5001, 0},
    {"PathToSplineCommand", "command", 1018159, 10009, "", 0, 0, "", "p2sico1.tif", "", 0, 10013},
    {"SweepSound", "tag", 1028513, 10007, "", 0x2000000B, 0, "Tplug0_0", "bbmp_00.tif", "", 0, 0},
    {"Growth", "object", 1029141, 10001, "", 0x808C, 0, "Oplug1_0a", "bbmp_10a.tif", "sbmp_10a.tif", 0, 0},
    {"GrowthSound", "tag", 1029142, 10001, "", 0x2000000B, 0, "Tplug1_0a", "tbmp_10a.tif", "", 0, 0},
    {"Morph", "object", 1029143, 10002, "", 0x808C, 0, "Oplug1_0b", "bbmp_10b.tif", "sbmp_10b.tif", 0, 0},
    {"MorphSound", "tag", 1029144, 10002, "", 0x2000000B, 0, "Tplug1_0b", "tbmp_10b.tif", "", 0, 0},
    {"MixSound", "tag", 1028515, 10005, "", 0x2000000B, 0, "Tplug2_0", "bbmp_20.tif", "", 0, 0},
    {"HelixSound", "tag", 1028682, 10016, "", 0x2000000B, 0, "Tpluga_0", "tbmp_a0.tif", "", 0, 0},
    {"InfoCommand", "command", 1018441, 10011, "", 0, 0, "", "misc_1.tif", "", 0, 10012},
    {"RestoreObject", "object", 1029012, 10023, "", 0x20000001, 0, "Oplugb_0", "bbmp_b0.tif", "sbmp_b0.tif", 0, 0},
    {"TweenSound", "tag", 1028517, 10014, "", 0x2000000B, 0, "Tplug7_0", "bbmp_70.tif", "", 0, 0},
    {"PlaybackLibrary", "library", 1028590, 0, "", 0, 0, "", "", "", 0, 0},
};

// The module started from a copy of the built res folder.
class RegistrationEntriesTest : public ::testing::Test {
 protected:
  // Each test works on its own copy of the built res folder, so it may remove or damage files
  // before starting.
  void SetUp() override { folder_.CopyBuiltRes(); }
  // Start is kept apart from SetUp so that files can be changed first. An ASSERT inside this void
  // helper only returns from Start, so the calling test keeps running after a failed start.
  void Start() {
    ASSERT_TRUE(folder_.Activate());
    ASSERT_TRUE(RegisterGravitation());
  }
  // True when the bitmap shows the picture of the res file, pixel for pixel.
  ::testing::AssertionResult ShowsFile(const std::shared_ptr<const BaseBitmap>& bmp, const std::string& file) const {
    // A null bitmap means the host received no icon for this file.
    if (!bmp) return ::testing::AssertionFailure() << "no bitmap for " << file;
    BaseBitmap expected;
    // The reference picture is loaded from this test's copy of the res folder.
    if (expected.Init(Filename((folder_.res() / file).string().c_str())) != BITMAP_LOADED) {
      return ::testing::AssertionFailure() << file << " does not load";
    }
    // Sizes are compared first because the pixel loop below indexes both bitmaps by the expected
    // size.
    if (bmp->GetBw() != expected.GetBw() || bmp->GetBh() != expected.GetBh()) {
      return ::testing::AssertionFailure() << "the bitmap's size differs from " << file;
    }
    // The loop stops at the first pixel that differs and reports its coordinates.
    for (LONG y = 0; y < expected.GetBh(); ++y) {
      for (LONG x = 0; x < expected.GetBw(); ++x) {
        if (bmp->GetPixel(x, y) != expected.GetPixel(x, y)) {
          return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs from " << file;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // guard_ is declared before folder_, so folder_ is destroyed first and the guard last.
  ModuleStateGuard guard_;
  ModuleFolder folder_;
};

// Each entry runs in a fresh fixture with its own folder.
class RegistrationEntryTest : public RegistrationEntriesTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(RegistrationEntryTest, RegisteredOnceWithItsWholeRecord) {
  Start();
  const EntryCase& c = GetParam();
  // The expected name is resource string name_string when that is non-zero, and the literal name
  // otherwise; it is read after Start.
  const std::string name = c.name_string ? resource.LoadString(c.name_string).str() : c.literal_name;
  // Every registration with this ID is counted, so a second registration of the same ID fails the
  // check that expects exactly one.
  int listed = 0;
  for (const hostctl::RegistrationRecord& r : hostctl::Registrations()) {
    if (r.id != c.id) continue;
    ++listed;
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.name, name);
  }
  EXPECT_EQ(listed, 1);

  const std::string kind = c.kind;
  // Libraries are looked up separately from plug-ins; if the lookup finds nothing, the test ends
  // here.
  const hostctl::RegistryCall* call = kind == "library" ? hostctl::FindLibrary(c.id) : hostctl::FindPlugin(c.id);
  ASSERT_NE(call, nullptr);
  // Objects keep info and level inside their object record, while tags, commands and scene hooks
  // carry them on the call itself.
  if (kind == "object") {
    ASSERT_TRUE(call->object.has_value());
    EXPECT_EQ(call->object->info, c.info);
    EXPECT_EQ(call->object->level, c.level);
    // An object's description is found on its own by ID and compared by name.
    const hostctl::DescriptionResource* description = hostctl::FindDescription(c.id);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->name, c.description);
    EXPECT_TRUE(ShowsFile(call->icon, c.big_icon));
    EXPECT_TRUE(ShowsFile(call->small_icon, c.small_icon));
  } else if (kind == "tag") {
    EXPECT_EQ(call->info, c.info);
    EXPECT_EQ(call->level, c.level);
    EXPECT_EQ(call->description, c.description);
    EXPECT_TRUE(ShowsFile(call->icon, c.big_icon));
  } else if (kind == "command") {
    EXPECT_EQ(call->info, c.info);
    // For a command, big_icon holds a file name and is compared as text rather than as a bitmap.
    EXPECT_EQ(call->icon_file, c.big_icon);
    // The help text must be the resource string help_string, loaded from the activated folder.
    EXPECT_EQ(call->help, resource.LoadString(c.help_string).str());
    EXPECT_NE(call->command, nullptr);
  } else if (kind == "scenehook") {
    EXPECT_EQ(call->info, c.info);
    EXPECT_EQ(call->level, c.level);
    EXPECT_EQ(call->priority, c.priority);
    EXPECT_NE(call->alloc, nullptr);
  } else {
    // The only other kind in kEntries is the library, which only has to have been handed over.
    EXPECT_NE(call->library, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, RegistrationEntryTest, ::testing::ValuesIn(kEntries), ParamName());

TEST_F(RegistrationEntriesTest, EntriesComeInTheirOrder) {
  Start();
  std::set<LONG> ids;
  std::vector<LONG> expected;
  // ids and expected are both built from kEntries in table order.
  for (const EntryCase& c : kEntries) {
    ids.insert(c.id);
    expected.push_back(c.id);
  }
  std::vector<LONG> listed;
  for (const hostctl::RegistrationRecord& r : hostctl::Registrations()) {
    // Registrations of other plug-ins are filtered out, so only the relative order of these
    // entries is checked.
    if (ids.count(r.id)) listed.push_back(r.id);
  }
  EXPECT_EQ(listed, expected);
}

// An icon the host cannot load: the step that registers its object, and the
// object's sound tag, which has an icon of its own and stays (0: none).
struct RefusedIconCase {
  const char* name;
  const char* file;
  // The same step number is passed to ExpectedRegistrationLines as the one skipped step, and it is
  // expected as the only refused step.
  int step;
  LONG object_id;
  LONG its_tag;
};

class RefusedIconTest : public RegistrationEntriesTest, public ::testing::WithParamInterface<RefusedIconCase> {};

TEST_P(RefusedIconTest, LeavesItsObjectUnregisteredAndEverythingElseAsItWas) {
  const RefusedIconCase& c = GetParam();
  // Streaming a C string stops at its embedded null, so the file is cut down to the three bytes
  // before it. The file therefore exists but cannot load.
  std::ofstream(folder_.res() / c.file, std::ios::trunc) << "II*\0damaged";
  Start();
  // The object whose icon failed must not be registered at all.
  EXPECT_EQ(hostctl::FindPlugin(c.object_id), nullptr);
  std::vector<std::string> lines;
  for (const hostctl::RegistrationRecord& r : hostctl::Registrations()) {
    lines.push_back(r.kind + " " + std::to_string(r.id) + (r.name.empty() ? "" : " " + r.name));
  }
  // The full listing must equal the expected one with only this step skipped, so every step after
  // it still registers.
  EXPECT_EQ(lines, ExpectedRegistrationLines(resource, hostctl::ApiVersion(), {c.step}));
  const std::vector<LONG> refused(registration_refused_steps().begin(), registration_refused_steps().end());
  EXPECT_EQ(refused, std::vector<LONG>{c.step});
  // The last problem the host reports must name the damaged file.
  ASSERT_FALSE(hostctl::ResourceProblems().empty());
  EXPECT_EQ(hostctl::ResourceProblems().back().file, c.file);
  if (c.its_tag) {
    // The object's sound tag uses an icon file of its own, so it must still be registered and
    // still have its icon.
    const hostctl::RegistryCall* tag = hostctl::FindPlugin(c.its_tag);
    ASSERT_NE(tag, nullptr);
    EXPECT_NE(tag->icon, nullptr);
  }
}

// Damaging either the big or the small icon refuses the same step, because the object needs both
// icons.
INSTANTIATE_TEST_SUITE_P(Icons, RefusedIconTest,
                         ::testing::Values(RefusedIconCase{"GlueBig", "bbmp_k1.tif", 1, 1029851, 0},
                                           RefusedIconCase{"GlueSmall", "sbmp_k1.tif", 1, 1029851, 0},
                                           RefusedIconCase{"GrowthBig", "bbmp_10a.tif", 7, 1029141, 1029142},
                                           RefusedIconCase{"GrowthSmall", "sbmp_10a.tif", 7, 1029141, 1029142},
                                           RefusedIconCase{"MorphBig", "bbmp_10b.tif", 9, 1029143, 1029144},
                                           RefusedIconCase{"MorphSmall", "sbmp_10b.tif", 9, 1029143, 1029144},
                                           RefusedIconCase{"RestoreBig", "bbmp_b0.tif", 26, 1029012, 0},
                                           RefusedIconCase{"RestoreSmall", "sbmp_b0.tif", 26, 1029012, 0}),
                         ParamName());

}  // namespace
