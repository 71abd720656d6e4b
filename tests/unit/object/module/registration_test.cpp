/*
 * Checks the whole start-up registration against the calls that hostctl records. It covers the
 * fixed order from registration_table, the records of each object, tag, command, scene hook and
 * library, and how missing files, refused registrations, string contents and failed allocations
 * change the result. Each fixture test copies the built res folder in SetUp and calls Start, which
 * activates the copy and runs RegisterGravitation. Tests that alter files, strings, refusals or
 * the API version do so between those two. ExpectedRegistrationLines, given a set of skipped
 * steps, produces the listing to compare against, and registration_refused_steps names the steps
 * that the module gave up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <vector>

#include "object/generators/bend/bendtst.h"
#include "object/generators/branch/brancher.h"
#include "object/glue/glooer.h"
#include "object/sound/tag/grav_tween.h"
#include "object/generators/sweep/soundvartag_part.h"
#include "object/generators/growmorph/grav_tween_gromo.h"
#include "object/generators/tween/soundvartag_tween.h"
#include "object/generators/helix/soundvartag_hel_x.h"
#include "object/generators/mix/soundvartag_mixa.h"
#include "object/framework/gravitation.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/helix/Hel_X.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/list/fromlist.h"
#include "object/generators/mix/splimix.h"
#include "support/param_name.h"
#include "support/registration_table.h"
#include "object/generators/sweep/supsweep.h"
#include "object/commands/gravitation_info.h"
#include "object/framework/plugin_table.h"
#include "object/module/gravitation_register.h"
#include "object/pathrecorder/gravitation_p2s.h"

namespace {

// The span is copied into a vector so that EXPECT_EQ can compare it with a vector.
std::vector<LONG> RefusedSteps() {
  const std::span<const LONG> steps = registration_refused_steps();
  return std::vector<LONG>(steps.begin(), steps.end());
}

// Each registration becomes "kind id", with " name" added when the name is not empty; this is the
// form the expected lines are compared in.
std::vector<std::string> ListedLines() {
  std::vector<std::string> lines;
  for (const auto& r : hostctl::Registrations()) {
    lines.push_back(r.kind + " " + std::to_string(r.id) + (r.name.empty() ? "" : " " + r.name));
  }
  return lines;
}

class RegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.CopyBuiltRes(); }
  // A failed ASSERT here only returns from Start, not from the test that called it.
  void Start() {
    ASSERT_TRUE(folder_.Activate());
    ASSERT_TRUE(RegisterGravitation());
  }
  // skipped holds the step numbers whose lines are left out of the expected listing.
  std::vector<std::string> Expected(const std::set<int>& skipped = {}) const {
    return ExpectedRegistrationLines(resource, hostctl::ApiVersion(), skipped);
  }

  ModuleStateGuard guard_;
  ModuleFolder folder_;
};

TEST_F(RegistrationTest, EveryPluginInTheFixedOrder) {
  Start();
  EXPECT_EQ(ListedLines(), Expected());
  // An undisturbed start refuses no step.
  EXPECT_TRUE(RefusedSteps().empty());
  // Counting was switched on as the very last step: no allocation of the
  // registration itself was counted.
  EXPECT_EQ(HostOS_punkt_Ge_pfeil_Alloc_enabled, 1);
  // Both counting values are read straight after Start, before the test itself allocates anything.
  EXPECT_EQ(galnum, -1);
}

// The registration is read from the table: every row that registers a plug-in
// reaches the host, in the table's order, and nothing else does.
TEST_F(RegistrationTest, HostListsExactlyTheRowsIdsInTheRowsOrder) {
  Start();
  std::vector<LONG> rows_ids;
  for (const Tplugin_row* row : plugin_rows()) {
    // Unregistered and preparation rows are left out; every other row must reach the host once and
    // in table order, and nothing else may be listed.
    if (row->kind != Tplugin_kind::unregistered && row->kind != Tplugin_kind::preparation) rows_ids.push_back(row->id);
  }
  std::vector<LONG> listed;
  for (const auto& r : hostctl::Registrations()) listed.push_back(r.id);
  EXPECT_EQ(listed, rows_ids);
}

TEST_F(RegistrationTest, IconListsComeBetweenTheFirstCommandAndTheSweepGenerator) {
  Start();
  const auto& calls = hostctl::RegistryCalls();
  // first_icon starts past the end, so that if there is no icon call at all, the ASSERT below
  // stops the test before it indexes.
  size_t first_icon = calls.size();
  size_t last_icon = 0;
  size_t accepted_icons = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].function != hostctl::RegistryFunction::kRegisterIcon) continue;
    first_icon = std::min(first_icon, i);
    last_icon = i;
    // Only icon calls that the host accepted are counted, and there must be 128 of them.
    accepted_icons += calls[i].answer ? 1 : 0;
  }
  EXPECT_EQ(accepted_icons, 128U);
  ASSERT_LT(first_icon, calls.size());
  // The call just before the first icon call must be the one for 1018159.
  EXPECT_EQ(calls[first_icon - 1].id, 1018159);
  // The call just after the last icon call must be the description registration named Oplug0_0.
  EXPECT_EQ(calls[last_icon + 1].function, hostctl::RegistryFunction::kRegisterDescription);
  EXPECT_EQ(calls[last_icon + 1].name, "Oplug0_0");
}

struct ObjectCase {
  const char* name;
  LONG id;
  LONG info;
  LONG level;
  const char* description;  // "" for none
  // is_its_class checks the dynamic type of a node that the host makes for the ID.
  std::function<bool(NodeData*)> is_its_class;
};

template <class T>
std::function<bool(NodeData*)> Is() {
  // The dynamic_cast accepts T or any class derived from T.
  return [](NodeData* d) { return dynamic_cast<T*>(d) != nullptr; };
}

class ObjectRecordTest : public RegistrationTest, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectRecordTest, RecordCarriesInfoIconsAndTheCallbacksItsBitsChoose) {
  Start();
  const ObjectCase& c = GetParam();
  const hostctl::RegistryCall* call = hostctl::FindPlugin(c.id);
  ASSERT_NE(call, nullptr);
  ASSERT_TRUE(call->object.has_value());
  const ObjectPluginRecord& rec = *call->object;
  EXPECT_EQ(rec.info, c.info);
  EXPECT_EQ(rec.level, c.level);
  // Every object record uses BaseData::Destructor and carries no user data.
  EXPECT_EQ(rec.destructor, &BaseData::Destructor);
  EXPECT_EQ(rec.user_data, nullptr);
  ASSERT_NE(call->icon, nullptr);
  ASSERT_NE(call->small_icon, nullptr);
  // Big icons must be 32 pixels wide and small icons 16.
  EXPECT_EQ(call->icon->GetBw(), 32);
  EXPECT_EQ(call->small_icon->GetBw(), 16);

  const hostctl::DescriptionResource* desc = hostctl::FindDescription(c.id);
  // An empty description means that no description may be registered for the object.
  if (*c.description) {
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->name, c.description);
  } else {
    EXPECT_EQ(desc, nullptr);
  }

  // Always there.
  for (bool set : {rec.Init != nullptr, rec.Free != nullptr, rec.Read != nullptr, rec.Write != nullptr,
                   rec.Message != nullptr, rec.CopyTo != nullptr, rec.GetBubbleHelp != nullptr,
                   rec.GetDocument != nullptr, rec.GetBranchInfo != nullptr, rec.GetDDescription != nullptr,
                   rec.GetDParameter != nullptr, rec.SetDParameter != nullptr, rec.GetDEnabling != nullptr,
                   rec.GetDimension != nullptr, rec.Draw != nullptr, rec.DetectHandle != nullptr,
                   rec.MoveHandle != nullptr, rec.AddToExecution != nullptr, rec.Execute != nullptr}) {
    EXPECT_TRUE(set);
  }
  // Chosen by the info bits.
  EXPECT_EQ(rec.ModifyObject != nullptr, (c.info & 0x1) != 0);
  EXPECT_EQ(rec.CheckDirty != nullptr, (c.info & 0x1) != 0);
  EXPECT_EQ(rec.GetVirtualObjects != nullptr, (c.info & 0x4) != 0);
  EXPECT_EQ(rec.GetContour != nullptr, (c.info & 0x80) != 0);
  EXPECT_EQ(rec.ModifyParticles != nullptr, (c.info & 0x20) != 0);
  // Never.
  for (bool set : {rec.IsInstanceOf != nullptr, rec.TranslateDescID != nullptr, rec.IsDocumentRelated != nullptr,
                   rec.GetModelingAxis != nullptr, rec.GetHandleCount != nullptr, rec.GetHandle != nullptr,
                   rec.SetHandle != nullptr}) {
    EXPECT_FALSE(set);
  }

  // The node is made through the host from the ID, so this tests the allocator that the
  // registration passed.
  hostctl::NodeDataPtr node = hostctl::CreateNodeData(c.id);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(c.is_its_class(node.get()));
}

// Grid must be exactly Gravitation_ and not a subclass, so its case compares typeid instead of
// using Is. Growth and Morph both use one class.
INSTANTIATE_TEST_SUITE_P(
    Objects, ObjectRecordTest,
    ::testing::Values(
        ObjectCase{"Glue", 1029851, 0x800c, 1, "Oplugk_0", Is<Object_Glue_A_EXPeriment>()},
        ObjectCase{"Sweep", 1018445, 0x800c, 0, "Oplug0_0", Is<SuperSweep_EXPeriment>()},
        ObjectCase{"Growth", 1029141, 0x808c, 0, "Oplug1_0a", Is<GroMo_EXPerimentSplit>()},
        ObjectCase{"Morph", 1029143, 0x808c, 0, "Oplug1_0b", Is<GroMo_EXPerimentSplit>()},
        ObjectCase{"List", 1028534, 0x8084, 0, "Oplug8_0", Is<FromList_EXPeriment>()},
        ObjectCase{"Mix", 1018443, 0x808c, 0, "Oplug2_0", Is<MixSpline_EXPeriment>()},
        ObjectCase{"Helix", 1028681, 0x808c, 0, "Opluga_0", Is<Hel_X_EXPeriment>()},
        ObjectCase{"Chain", 1029027, 0x808c, 0, "Oplugg_0", Is<Simpadd_EXPeriment>()},
        ObjectCase{"Branch", 1029028, 0x808c, 0, "Oplugh_0", Is<Simpbranch_EXPeriment>()},
        ObjectCase{"Bend", 1029025, 0x84, 0, "Oplugf_0", Is<ObjectBend_EXPeriment>()},
        ObjectCase{"Restore", 1029012, 0x20000001, 0, "Oplugb_0", Is<Trestore4p2s>()},
        ObjectCase{"Grid", 1018163, 0x800c, 0, "Oplug6_0",
                   [](NodeData* d) { return typeid(*d) == typeid(Gravitation_); }},
        ObjectCase{"Tween", 1018162, 0xc, 0, "Oplug7_0", Is<ObjectTween_EXPeriment>()},
        ObjectCase{"TweenHelper", 1024320, 0x10000000, 0, "", Is<Ttweenhelper>()}),
    ParamName());

struct TagCase {
  const char* name;
  LONG id;
  const char* description;
  std::function<bool(NodeData*)> is_its_class;
};

class TagRecordTest : public RegistrationTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TagRecordTest, TagCarriesDescriptionIconAndAllocator) {
  Start();
  const hostctl::RegistryCall* call = hostctl::FindPlugin(GetParam().id);
  ASSERT_NE(call, nullptr);
  // Every tag shares info 0x2000000B, level 0 and a 32-pixel icon.
  EXPECT_EQ(call->info, 0x2000000B);
  EXPECT_EQ(call->level, 0);
  EXPECT_EQ(call->description, GetParam().description);
  // The description is checked both on the call and as a registered resource.
  ASSERT_NE(hostctl::FindDescription(GetParam().id), nullptr);
  ASSERT_NE(call->icon, nullptr);
  EXPECT_EQ(call->icon->GetBw(), 32);
  hostctl::NodeDataPtr node = hostctl::CreateNodeData(GetParam().id);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(GetParam().is_its_class(node.get()));
}

// The growth and morph sound tags share SoundVarTag_GroMoSplit.
INSTANTIATE_TEST_SUITE_P(
    Tags, TagRecordTest,
    ::testing::Values(TagCase{"SweepSound", 1028513, "Tplug0_0", Is<SoundVarTag_Part>()},
                      TagCase{"GrowthSound", 1029142, "Tplug1_0a", Is<SoundVarTag_GroMoSplit>()},
                      TagCase{"MorphSound", 1029144, "Tplug1_0b", Is<SoundVarTag_GroMoSplit>()},
                      TagCase{"MixSound", 1028515, "Tplug2_0", Is<SoundVarTag_MixA>()},
                      TagCase{"HelixSound", 1028682, "Tpluga_0", Is<SoundVarTag_Hel_X>()},
                      TagCase{"BenderMarker", 1029026, "Tplugx_0", Is<ObjectBend_EXPerimentBenderTag>()},
                      TagCase{"BranchMarker", 1029380, "Tplugh_0", Is<Simpbranch_EXPerimentBranchinfoTag>()},
                      TagCase{"TweenSound", 1028517, "Tplug7_0", Is<SoundVarTag_ObjectTween>()}),
    ParamName());

TEST_F(RegistrationTest, CommandsSceneHookAndTheirObjects) {
  Start();
  const hostctl::RegistryCall* p2s = hostctl::FindPlugin(1018159);
  ASSERT_NE(p2s, nullptr);
  EXPECT_EQ(p2s->info, 0);
  EXPECT_EQ(p2s->icon_file, "p2sico1.tif");
  EXPECT_EQ(p2s->help, resource.LoadString(10013).str());
  // Each command object is checked by its dynamic class.
  EXPECT_NE(dynamic_cast<const PathToSpline*>(p2s->command), nullptr);

  const hostctl::RegistryCall* info = hostctl::FindPlugin(1018441);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->icon_file, "misc_1.tif");
  EXPECT_EQ(info->help, resource.LoadString(10012).str());
  const auto* misc = dynamic_cast<const Misc_command*>(info->command);
  ASSERT_NE(misc, nullptr);
  // The info command's dialog must start without a picture.
  EXPECT_EQ(misc->dialog.picture_area.picture, nullptr);

  const hostctl::RegistryCall* hook = hostctl::FindPlugin(1029980);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->info, 0x30000001);
  EXPECT_EQ(hook->priority, 5001);
  EXPECT_EQ(hook->level, 0);
  // The scene hook is made through the host and must start with armed at 0.
  hostctl::NodeDataPtr node = hostctl::CreateNodeData(1029980);
  auto* scene_hook = dynamic_cast<TSceneHook_p2s_A*>(node.get());
  ASSERT_NE(scene_hook, nullptr);
  EXPECT_EQ(scene_hook->armed, 0);
}

// Among the descriptions the module registers, none is the tween helper's.
TEST_F(RegistrationTest, TweenHelperRegistersNoDescription) {
  Start();
  int descriptions = 0;
  // Descriptions are counted so that the check below cannot pass just because nothing was
  // registered.
  for (const auto& call : hostctl::RegistryCalls()) {
    if (call.function == hostctl::RegistryFunction::kRegisterDescription) {
      ++descriptions;
      EXPECT_NE(call.id, 1024320);
    }
  }
  EXPECT_GT(descriptions, 0);
}

struct LibraryCase {
  const char* name;
  LONG api_version;
  LONG library_id;
};

class SoundLibraryTest : public RegistrationTest, public ::testing::WithParamInterface<LibraryCase> {};

TEST_P(SoundLibraryTest, IdFollowsTheHostVersion) {
  // The API version is set before Start because the library ID is chosen during registration.
  hostctl::SetApiVersion(GetParam().api_version);
  Start();
  // The library ID for the other API range must not be registered as well.
  const LONG other = GetParam().library_id == 1028589 ? 1028590 : 1028589;
  EXPECT_EQ(hostctl::FindLibrary(other), nullptr);
  const hostctl::RegistryCall* lib = hostctl::FindLibrary(GetParam().library_id);
  ASSERT_NE(lib, nullptr);
  EXPECT_EQ(lib->version, 1000);
  // size must be that of the whole MyFake_GeSndLib, and the registered pointer must be the head of
  // its single global instance.
  EXPECT_EQ(lib->size, static_cast<LONG>(sizeof(MyFake_GeSndLib)));
  ASSERT_EQ(lib->library, &globales_exemplar_MyFake_GeSndLib.head);
  // Both header words must start at zero.
  EXPECT_EQ(lib->library->header[0], 0U);
  EXPECT_EQ(lib->library->header[1], 0U);
  // Other plug-ins reach the last entry through the host.
  HostLibrary* cache = nullptr;
  // CheckLib, asked with the offset of GetScale, must find the library through the host and return
  // the same head.
  EXPECT_EQ(CheckLib(GetParam().library_id, offsetof(MyFake_GeSndLib, GetScale), &cache), lib->library);
}

// 12999 and 13000 sit on either side of the switch: below 13000 the ID is 1028589, and from 13000
// on it is 1028590.
INSTANTIATE_TEST_SUITE_P(Versions, SoundLibraryTest,
                         ::testing::Values(LibraryCase{"Api12000", 12000, 1028589},
                                           LibraryCase{"Api12999", 12999, 1028589},
                                           LibraryCase{"Api13000", 13000, 1028590},
                                           LibraryCase{"Api14025", 14025, 1028590}),
                         ParamName());

TEST_F(RegistrationTest, GrowthAndMorphAreOneClassWithTheirOwnMarkers) {
  Start();
  hostctl::NodeDataPtr growth = hostctl::CreateNodeData(1029141);
  hostctl::NodeDataPtr morph = hostctl::CreateNodeData(1029143);
  auto* g = dynamic_cast<GroMo_EXPerimentSplit*>(growth.get());
  auto* m = dynamic_cast<GroMo_EXPerimentSplit*>(morph.get());
  ASSERT_NE(g, nullptr);
  ASSERT_NE(m, nullptr);
  // The two IDs build the same class and are told apart only by variant_marker.
  EXPECT_EQ(g->variant_marker, 0x22334455);
  EXPECT_EQ(m->variant_marker, 0x11223344);
}

struct MissingFileCase {
  const char* name;
  const char* file;
  // refused_steps must equal the refused list exactly and in order.
  std::vector<LONG> refused_steps;
  // tags_without_icon lists the tags that still register but have no icon.
  std::vector<LONG> tags_without_icon;
};

class MissingFileTest : public RegistrationTest, public ::testing::WithParamInterface<MissingFileCase> {};

TEST_P(MissingFileTest, OnlyWhatNeedsTheFileIsAffected) {
  // The file is removed from the copy before Start, so registration never sees it.
  folder_.Remove(GetParam().file);
  Start();
  const std::vector<LONG>& refused = GetParam().refused_steps;
  EXPECT_EQ(RefusedSteps(), refused);
  EXPECT_EQ(ListedLines(), Expected(std::set<int>(refused.begin(), refused.end())));
  for (const ExpectedRegistration& r : kRegistrationTable) {
    // Every tag whose step was not refused must be registered, and it has no icon exactly when it
    // is listed in tags_without_icon.
    if (std::string(r.kind) != "tag" || std::count(refused.begin(), refused.end(), r.step)) continue;
    const hostctl::RegistryCall* tag = hostctl::FindPlugin(r.id);
    ASSERT_NE(tag, nullptr);
    const bool without = std::count(GetParam().tags_without_icon.begin(), GetParam().tags_without_icon.end(), r.id);
    EXPECT_EQ(tag->icon == nullptr, without) << r.id;
  }
}

// A missing file can refuse no step (the info command's icon), one step, or two (the tween's small
// icon refuses 28 and 30). A missing tag icon leaves the tag registered without one.
INSTANTIATE_TEST_SUITE_P(
    Files, MissingFileTest,
    ::testing::Values(MissingFileCase{"HelixSmallIcon", "sbmp_a0.tif", {18}, {}},
                      MissingFileCase{"BenderTagIcon", "tbmp_x0.tif", {}, {1029026}},
                      MissingFileCase{"TweenSmallIcon", "sbmp_70.tif", {28, 30}, {}},
                      MissingFileCase{"SweepBigIcon", "bbmp_00.tif", {5}, {1028513}},
                      MissingFileCase{"GlueBigIcon", "bbmp_k1.tif", {1}, {}},
                      MissingFileCase{"InfoCommandIcon", "misc_1.tif", {}, {}},
                      MissingFileCase{"MixDescription", "description/Oplug2_0.desc", {16}, {}},
                      MissingFileCase{"MixTagDescription", "description/Tplug2_0.desc", {17}, {}}),
    ParamName());

TEST_F(RegistrationTest, MissingListIconLeavesOnlyThatIconOut) {
  folder_.Remove("lst_00_0.tif");
  Start();
  // Only list icon 3000000 is absent; 3000001 and the whole listing are unaffected.
  EXPECT_EQ(hostctl::FindIcon(3000000), nullptr);
  EXPECT_NE(hostctl::FindIcon(3000001), nullptr);
  EXPECT_EQ(ListedLines(), Expected());
}

TEST_F(RegistrationTest, RefusalsDoNotStopTheLaterSteps) {
  hostctl::RefuseRegistration(1029851);
  hostctl::RefuseDescription("Oplug2_0");
  hostctl::RefuseRegistration(1028590);
  Start();
  // One refusal by description name and two by ID are recorded at steps 1, 16 and 31, and every
  // other step still registers.
  EXPECT_EQ(RefusedSteps(), (std::vector<LONG>{1, 16, 31}));
  EXPECT_EQ(ListedLines(), Expected({1, 16, 31}));
}

struct HeadingCase {
  const char* name;
  const char* line;  // replaces string 10025
  LONG answer;
};

class MenuHeadingTest : public RegistrationTest, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(MenuHeadingTest, StringDecidesWhetherTheHeadingExists) {
  // The strings file holds 10024 and, unless the case's line is empty, a 10025 line.
  folder_.WriteStrings(std::string("10024 Tools\n") + GetParam().line + "\n");
  // Only activation runs here, so the call below is the only registration attempt.
  ASSERT_TRUE(folder_.Activate());
  // A missing string answers -1, one character answers 0 and two characters answer 1.
  EXPECT_EQ(handle_menu_separator_resversion(1011479, 10025), GetParam().answer);
  EXPECT_EQ(hostctl::FindPlugin(1011479) != nullptr, GetParam().answer == 1);
  // Only an answer of 1 registers the heading; otherwise no registry call is made at all.
  if (GetParam().answer != 1) {
    EXPECT_TRUE(hostctl::RegistryCalls().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Strings, MenuHeadingTest,
                         ::testing::Values(HeadingCase{"Missing", "", -1}, HeadingCase{"OneCharacter", "10025 -", 0},
                                           HeadingCase{"TwoCharacters", "10025 Ab", 1}),
                         ParamName());

TEST_F(RegistrationTest, HeadingCarriesOnlyItsText) {
  Start();
  const hostctl::RegistryCall* heading = hostctl::FindPlugin(1029146);
  ASSERT_NE(heading, nullptr);
  ASSERT_TRUE(heading->object.has_value());
  // The heading is an object record with info 4 and no allocator or icon, so it has no description
  // and the host cannot make a node for it.
  EXPECT_EQ(heading->object->info, 4);
  EXPECT_EQ(heading->object->alloc, nullptr);
  EXPECT_EQ(heading->icon, nullptr);
  EXPECT_EQ(hostctl::FindDescription(1029146), nullptr);
  EXPECT_EQ(hostctl::CreateNodeData(1029146), nullptr);
}

TEST_F(RegistrationTest, OneCharacterHeadingStringSwitchesItOff) {
  folder_.WriteStrings("10024 Tools\n10025 -\n10026 X\n10027 Helpers\n");
  Start();
  // With a one-character 10025, steps 13 and 14 are refused: 1011479 and 1029145 are missing,
  // while 1011478 and 1029146 still register.
  EXPECT_EQ(RefusedSteps(), (std::vector<LONG>{13, 14}));
  for (LONG id : {1011479, 1029145}) EXPECT_EQ(hostctl::FindPlugin(id), nullptr);
  for (LONG id : {1011478, 1029146}) EXPECT_NE(hostctl::FindPlugin(id), nullptr);
}

TEST_F(RegistrationTest, UnknownKeyRegistersNothing) {
  ASSERT_TRUE(folder_.Activate());
  // An unknown key makes regist answer false without making any registry call.
  EXPECT_FALSE(HRegCaller_4_splineobj_base(12345).regist(0));
  EXPECT_TRUE(hostctl::RegistryCalls().empty());
}

TEST_F(RegistrationTest, WithoutAnyMemoryRegistrationStillAnswersTrue) {
  hostctl::AllocFailureGuard failures;
  ASSERT_TRUE(folder_.Activate());
  // Every allocation after activation fails.
  hostctl::FailAllocationsAbove(0);
  // Registration still returns true even though almost every step is refused.
  EXPECT_TRUE(RegisterGravitation());
  // No bitmap can be had, nor a text longer than a string holds in place:
  // objects and list icons are left out, tags and headings (whose names need
  // memory) too, and the null command objects are refused; the scene hook
  // and the library, which need neither, still register.
  std::multiset<std::string> kinds;
  for (const auto& r : hostctl::Registrations()) kinds.insert(r.kind);
  EXPECT_EQ(kinds.count("object"), 0U);
  EXPECT_EQ(kinds.count("command"), 0U);
  EXPECT_EQ(kinds.count("tag"), 0U);
  EXPECT_EQ(kinds.count("heading"), 0U);
  EXPECT_EQ(kinds.count("scenehook"), 1U);
  EXPECT_EQ(kinds.count("library"), 1U);
  // Steps 2 and 4 are the only ones from 1 to 30 that are not refused, and the library's step 31
  // is not refused either.
  EXPECT_EQ(RefusedSteps(), (std::vector<LONG>{1,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                               17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
  // Counting is still switched on at the end, even though nearly everything failed.
  EXPECT_EQ(HostOS_punkt_Ge_pfeil_Alloc_enabled, 1);
}

}  // namespace
