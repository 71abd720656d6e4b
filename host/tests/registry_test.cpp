/*
 * Tests the host's plug-in registry through the SDK's registration calls and the hostctl views of
 * the result. The fixture writes a module folder to a temporary directory (a description file
 * under res/description and a 40×36 test TIFF loaded as icon_). Tests then register plug-ins,
 * icons, descriptions and libraries, and inspect the log of every call, the list of accepted
 * registrations, the refusals with their reasons, and the Find lookups by ID. CountedObject and
 * CountedCommand track live instances, so TearDown can require that ClearRegistrations destroyed
 * everything the host made or was handed. Two walks fail each host allocation in turn, and check
 * that a call is either kept whole or refused with a report.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostsdk/hs_plugin.h"
#include "support/param_name.h"
#include "support/temp_dir.h"
#include "tiff_fixture.h"

namespace {

// Plug-in data whose life the tests can watch.
int g_live_nodes = 0;
// Its constructor and destructor move g_live_nodes, which TearDown requires to be 0 after
// ClearRegistrations.
class CountedObject : public ObjectData {
 public:
  CountedObject() { ++g_live_nodes; }
  ~CountedObject() override { --g_live_nodes; }
};
NodeData* AllocCounted() { return new CountedObject; }
// An allocator that fails: CreateNodeData must then return null instead of a node.
NodeData* AllocNothing() { return nullptr; }

// Handed to RegisterCommandPlugin, after which the host destroys it, whether the call was accepted
// or refused.
class CountedCommand : public CommandData {
 public:
  CountedCommand() { ++g_live_nodes; }
  ~CountedCommand() override { --g_live_nodes; }
};

class RegistryTest : public ::testing::Test {
 protected:
  // SetUp stops the test at the first failed ASSERT, so later steps can rely on the folder, the
  // description and a loaded 40×36 icon_.
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::filesystem::create_directories(dir_.path() / "res" / "description");
    // Two parameters, REAL 1000 RADIUS and CUSTOM 1001 with type 1009060, which
    // DescriptionIsReadFromTheModulesResFolder checks field by field.
    WriteDescription("Dgood", "DESCRIPTION Dgood\n1000 REAL RADIUS\n1001 CUSTOM=1009060\n");
    ASSERT_TRUE(WriteTestTiff((dir_.path() / "icon.tif").string(), 40, 36));
    icon_ = BaseBitmap::Alloc();
    ASSERT_EQ(icon_->Init(Filename((dir_.path() / "icon.tif").string().c_str())), BITMAP_LOADED);
  }
  // The host's copies are cleared before the live count is checked, so a node left alive by the
  // host shows as a nonzero count.
  void TearDown() override {
    BaseBitmap::Free(icon_);
    hostctl::ClearRegistrations();
    EXPECT_EQ(g_live_nodes, 0);
  }
  // Writes res/description/<name>.desc under the folder passed as Folder(), where
  // HostRegisterDescription looks for it.
  void WriteDescription(const std::string& name, const std::string& text) {
    std::ofstream(dir_.path() / "res" / "description" / (name + ".desc")) << text;
  }
  Filename Folder() const { return Filename(dir_.path().string().c_str()); }

  // Fills a record with level 3, icon_ as big icon and ObjectData::Init. The info value defaults
  // to OBJECT_GENERATOR. Returns the host's answer unchanged.
  Bool RegisterObject(LONG id, DataAllocator alloc, LONG info = OBJECT_GENERATOR, const char* name = "Thing") {
    ObjectPluginRecord rec;
    rec.info = info;
    rec.alloc = alloc;
    rec.level = 3;
    rec.big_icon = icon_;
    rec.Init = &ObjectData::Init;
    return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, name, &rec, sizeof rec);
  }

  hostctl::RegistryGuard registry_;
  TempDir dir_;
  BaseBitmap* icon_ = nullptr;
};

TEST_F(RegistryTest, ObjectRecordIsKeptWithHostCopiesOfItsIcons) {
  ASSERT_TRUE(RegisterObject(1000001, &AllocCounted, 0x808c));
  // From here on, only the host's copy of the icon can serve the checks below.
  BaseBitmap::Free(icon_);  // the module frees its bitmaps right after registering
  const hostctl::RegistryCall* call = hostctl::FindPlugin(1000001);
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->function, hostctl::RegistryFunction::kGeRegisterPlugin);
  EXPECT_EQ(call->type, PLUGINTYPE_OBJECT);
  EXPECT_EQ(call->size, static_cast<LONG>(sizeof(ObjectPluginRecord)));
  ASSERT_TRUE(call->object.has_value());
  EXPECT_EQ(call->object->info, 0x808c);
  EXPECT_EQ(call->object->level, 3);
  EXPECT_EQ(call->object->Init, &ObjectData::Init);
  EXPECT_EQ(call->object->GetContour, nullptr);
  ASSERT_NE(call->object->big_icon, nullptr);
  // The logged record points at the host's own copy, whose size and last pixel match the freed
  // bitmap.
  EXPECT_EQ(call->object->big_icon, call->icon.get());
  EXPECT_EQ(call->icon->GetBw(), 40);
  EXPECT_EQ(call->icon->GetPixel(39, 35), TestPixel(39, 35));
  // No small icon was given, so none is copied.
  EXPECT_EQ(call->object->small_icon, nullptr);
  EXPECT_EQ(call->small_icon, nullptr);
}

TEST_F(RegistryTest, EveryCallIsLoggedAndOnlyAcceptedOnesAreListed) {
  EXPECT_TRUE(RegisterObject(1000001, &AllocCounted));
  // Logged as call 1 with a false answer, but not listed.
  EXPECT_FALSE(RegisterObject(1000001, &AllocCounted));  // the ID is taken
  // A null allocator registers a menu heading, listed with kind "heading".
  EXPECT_TRUE(RegisterObject(1000002, nullptr, OBJECT_GENERATOR, "Heading"));
  EXPECT_TRUE(HostRegisterTagPlugin(Folder(), 1000003, "Tag", 0x2000000B, &AllocCounted, "", nullptr, 0));
  EXPECT_TRUE(RegisterSceneHookPlugin(1000004, "_", 0x30000001, &AllocCounted, 5001, 0));
  EXPECT_TRUE(RegisterCommandPlugin(1000005, "Cmd", 0, "cmd.tif", "Help", new CountedCommand));
  HostLibrary lib;
  EXPECT_TRUE(InstallLibrary(1000006, &lib, 1000, sizeof lib));

  const auto& calls = hostctl::RegistryCalls();
  // All seven calls are logged, the refused one included; the list holds the six accepted ones,
  // and the library has an empty name.
  ASSERT_EQ(calls.size(), 7U);
  EXPECT_FALSE(calls[1].answer);
  EXPECT_EQ(calls[4].priority, 5001);
  EXPECT_EQ(calls[4].info, 0x30000001);
  EXPECT_EQ(calls[5].icon_file, "cmd.tif");
  EXPECT_EQ(calls[5].help, "Help");
  EXPECT_EQ(calls[6].version, 1000);

  std::vector<std::string> lines;
  for (const auto& r : hostctl::Registrations()) lines.push_back(r.kind + " " + std::to_string(r.id) + " " + r.name);
  EXPECT_EQ(lines, (std::vector<std::string>{"object 1000001 Thing", "heading 1000002 Heading", "tag 1000003 Tag",
                                             "scenehook 1000004 _", "command 1000005 Cmd", "library 1000006 "}));
}

struct UnusableCase {
  const char* name;
  std::function<Bool(BaseBitmap*)> call;
  const char* reason;
};

class UnusableRegistrationTest : public RegistryTest, public ::testing::WithParamInterface<UnusableCase> {};

// Each case makes one unusable call under ID 7. It must be the only logged call, refused with the
// expected reason and listed among the refusals, and it must leave nothing registered or findable.
TEST_P(UnusableRegistrationTest, IsRefusedAndLeavesNothing) {
  EXPECT_FALSE(GetParam().call(icon_));
  ASSERT_EQ(hostctl::RegistryCalls().size(), 1U);
  EXPECT_FALSE(hostctl::RegistryCalls()[0].answer);
  EXPECT_EQ(hostctl::RegistryCalls()[0].reason, GetParam().reason);
  EXPECT_EQ(hostctl::RefusedRegistrations(), std::vector<const hostctl::RegistryCall*>{&hostctl::RegistryCalls()[0]});
  EXPECT_TRUE(hostctl::Registrations().empty());
  EXPECT_EQ(hostctl::FindPlugin(7), nullptr);
}

// Valid record and library handed to the cases, so each call is refused for the one fault it
// carries (type, size, ID or region).
ObjectPluginRecord g_record;
HostLibrary g_library;

INSTANTIATE_TEST_SUITE_P(
    Calls, UnusableRegistrationTest,
    ::testing::Values(
        UnusableCase{"ObjectOfUnknownType", [](BaseBitmap*) { return GeRegisterPlugin(4, 7, "x", &g_record, sizeof g_record); },
                     "plug-in type 4 is unknown"},
        UnusableCase{"ObjectWithoutRecord", [](BaseBitmap*) { return GeRegisterPlugin(5, 7, "x", nullptr, sizeof g_record); },
                     "no record"},
        UnusableCase{"ObjectRecordTooSmall", [](BaseBitmap*) { return GeRegisterPlugin(5, 7, "x", &g_record, 8); },
                     "the record is too small"},
        UnusableCase{"ObjectWithIdZero", [](BaseBitmap*) { return GeRegisterPlugin(5, 0, "x", &g_record, sizeof g_record); },
                     "the ID is not positive"},
        UnusableCase{"TagWithoutAllocator", [](BaseBitmap*) { return HostRegisterTagPlugin(Filename(), 7, "x", 0, nullptr, "", nullptr, 0); },
                     "no allocator"},
        UnusableCase{"SceneHookWithoutAllocator", [](BaseBitmap*) { return RegisterSceneHookPlugin(7, "x", 0, nullptr, 1, 0); },
                     "no allocator"},
        UnusableCase{"CommandWithoutObject", [](BaseBitmap*) { return RegisterCommandPlugin(7, "x", 0, "", "", nullptr); },
                     "no command object"},
        UnusableCase{"IconWithoutBitmap", [](BaseBitmap*) { return RegisterIcon(7, nullptr, 0, 0, 1, 1, 1); },
                     "no bitmap"},
        UnusableCase{"IconRegionOutsideBitmap", [](BaseBitmap* b) { return RegisterIcon(7, b, 20, 0, 32, 32, 1); },
                     "the region does not lie inside the bitmap"},
        UnusableCase{"LibraryWithoutRecord", [](BaseBitmap*) { return InstallLibrary(7, nullptr, 1, 8); },
                     "no library record"},
        UnusableCase{"LibraryRecordTooSmall", [](BaseBitmap*) { return InstallLibrary(7, &g_library, 1, 4); },
                     "the record is too small"}),
    ParamName());

// RefuseRegistration hits the object and the icon for 1000001 but not 1000002; ClearRefusals lifts
// it.
TEST_F(RegistryTest, InjectedRefusalsHitOnlyTheirId) {
  hostctl::RefuseRegistration(1000001);
  EXPECT_FALSE(RegisterObject(1000001, &AllocCounted));
  EXPECT_FALSE(RegisterIcon(1000001, icon_, 0, 0, 32, 32, 1));
  EXPECT_TRUE(RegisterObject(1000002, &AllocCounted));
  hostctl::ClearRefusals();
  EXPECT_TRUE(RegisterObject(1000001, &AllocCounted));
}

// A list the registry keeps of every registration, and where its records are.
struct RegistryList {
  // Reads one list's vector through these functions, so a single test body can watch either list.
  const char* name;
  const void* (*records)();
  size_t (*size)();
  size_t (*capacity)();
};
void PrintTo(const RegistryList& list, std::ostream* os) { *os << list.name; }

class RegistryListTest : public RegistryTest, public ::testing::WithParamInterface<RegistryList> {};

// Each list grows by doubling: a start-up's many calls move its records a few
// times, not once per call. Cleared, it gives its room back, so that the next
// start grows it afresh.
TEST_P(RegistryListTest, MovesItsRecordsAFewTimesNotOncePerCallAndGivesItsRoomBack) {
  // Doubling from empty takes capacities 1, 2, 4 … 256, which is nine moves for 171 records; the
  // limit of 10 allows that but not growth one record at a time.
  constexpr int kCalls = 171;
  int moves = 0;
  const void* records = GetParam().records();
  for (int k = 0; k < kCalls; ++k) {
    ASSERT_TRUE(RegisterObject(1000100 + k, &AllocCounted));
    // A changed data pointer after a call means the records were moved.
    if (GetParam().records() != records) ++moves;
    records = GetParam().records();
  }
  ASSERT_EQ(GetParam().size(), static_cast<size_t>(kCalls));
  EXPECT_LE(moves, 10) << "the list moved its records at " << moves << " of " << kCalls << " calls";
  hostctl::ClearRegistrations();
  // A capacity of 0 shows the storage itself was released, not just emptied.
  EXPECT_EQ(GetParam().capacity(), 0U) << "cleared, the list kept its room";
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RegistryListTest,
    ::testing::Values(RegistryList{"TheLogOfCalls",
                                   [] { return static_cast<const void*>(hostctl::RegistryCalls().data()); },
                                   [] { return hostctl::RegistryCalls().size(); },
                                   [] { return hostctl::RegistryCalls().capacity(); }},
                      RegistryList{"TheAcceptedRegistrations",
                                   [] { return static_cast<const void*>(hostctl::Registrations().data()); },
                                   [] { return hostctl::Registrations().size(); },
                                   [] { return hostctl::Registrations().capacity(); }}),
    ParamName());

TEST_F(RegistryTest, CommandObjectsAreDestroyedWithTheRegistrations) {
  EXPECT_TRUE(RegisterCommandPlugin(1000005, "Cmd", 0, "", "", new CountedCommand));
  // A refused object is the host's all the same.
  EXPECT_FALSE(RegisterCommandPlugin(1000005, "Again", 0, "", "", new CountedCommand));
  // Both command objects, accepted and refused, stay alive until ClearRegistrations destroys them.
  EXPECT_EQ(g_live_nodes, 2);
  hostctl::ClearRegistrations();
  EXPECT_EQ(g_live_nodes, 0);
  EXPECT_TRUE(hostctl::RegistryCalls().empty());
}

// CreateNodeData calls the allocator registered for the ID. A null allocator, a failed one and an
// unknown ID all give null.
TEST_F(RegistryTest, NodesComeFromTheRegisteredAllocator) {
  ASSERT_TRUE(RegisterObject(1000001, &AllocCounted));
  ASSERT_TRUE(RegisterObject(1000002, nullptr));
  ASSERT_TRUE(HostRegisterTagPlugin(Folder(), 1000003, "Tag", 0, &AllocNothing, "", nullptr, 0));
  {
    hostctl::NodeDataPtr node = hostctl::CreateNodeData(1000001);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(dynamic_cast<CountedObject*>(node.get()), nullptr);
    EXPECT_EQ(g_live_nodes, 1);
  }
  EXPECT_EQ(g_live_nodes, 0);
  EXPECT_EQ(hostctl::CreateNodeData(1000002), nullptr);  // a heading creates nothing
  EXPECT_EQ(hostctl::CreateNodeData(1000003), nullptr);  // its allocator failed
  EXPECT_EQ(hostctl::CreateNodeData(4242), nullptr);     // unknown
}

TEST_F(RegistryTest, IconIsTheHostsCopyOfTheRegion) {
  // The 32×32 region at (8, 4) spans x 8..39 and y 4..35 of the 40×36 icon, so icon pixel (0, 0)
  // is test pixel (8, 4) and (31, 31) is (39, 35). The same size at x 20 would reach x 51 and is
  // refused.
  ASSERT_TRUE(RegisterIcon(5000, icon_, 8, 4, 32, 32, 1));
  BaseBitmap::Free(icon_);
  const BaseBitmap* icon = hostctl::FindIcon(5000);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetBw(), 32);
  EXPECT_EQ(icon->GetBh(), 32);
  EXPECT_EQ(icon->GetPixel(0, 0), TestPixel(8, 4));
  EXPECT_EQ(icon->GetPixel(31, 31), TestPixel(39, 35));
  EXPECT_EQ(hostctl::RegistryCalls()[0].flags, 1);
}

TEST_F(RegistryTest, DescriptionIsReadFromTheModulesResFolder) {
  // The file is read from res/description under the folder, and the logged call keeps that folder
  // path.
  ASSERT_TRUE(HostRegisterDescription(Folder(), 1000001, "Dgood"));
  const hostctl::DescriptionResource* desc = hostctl::FindDescription(1000001);
  ASSERT_NE(desc, nullptr);
  EXPECT_EQ(desc->name, "Dgood");
  ASSERT_EQ(desc->parameters.size(), 2U);
  EXPECT_EQ(desc->parameters[0].id, 1000);
  EXPECT_EQ(desc->parameters[0].type, hostctl::ParameterType::kReal);
  EXPECT_EQ(desc->parameters[0].symbol, "RADIUS");
  EXPECT_EQ(desc->parameters[1].type, hostctl::ParameterType::kCustom);
  EXPECT_EQ(desc->parameters[1].custom_type, 1009060);
  EXPECT_EQ(hostctl::RegistryCalls()[0].module_folder, dir_.path().string());
}

// A module registers the same descriptions at every start; a file written
// again between two starts is read as it is now, even at the same length, and
// a file broken since is refused.
TEST_F(RegistryTest, DescriptionWrittenAgainIsReadAsItIsNow) {
  ASSERT_TRUE(HostRegisterDescription(Folder(), 1000001, "Dgood"));
  hostctl::ClearRegistrations();
  // The new text has the same length as the old (RADIUS and RADIAL, 1009060 and 1009061), so only
  // reading the content again yields the new values.
  WriteDescription("Dgood", "DESCRIPTION Dgood\n1000 REAL RADIAL\n1001 CUSTOM=1009061\n");
  ASSERT_TRUE(HostRegisterDescription(Folder(), 1000001, "Dgood"));
  const hostctl::DescriptionResource* desc = hostctl::FindDescription(1000001);
  ASSERT_NE(desc, nullptr);
  ASSERT_EQ(desc->parameters.size(), 2U);
  EXPECT_EQ(desc->parameters[0].symbol, "RADIAL");
  EXPECT_EQ(desc->parameters[1].custom_type, 1009061);
  hostctl::ClearRegistrations();
  // FLOAT is no known type, so this version of the file is refused.
  WriteDescription("Dgood", "DESCRIPTION Dgood\n1000 FLOAT RADIAL\n1001 CUSTOM=1009061\n");
  EXPECT_FALSE(HostRegisterDescription(Folder(), 1000001, "Dgood"));
}

TEST_F(RegistryTest, DescriptionThatDoesNotResolveIsRefused) {
  WriteDescription("Dbroken", "DESCRIPTION Dbroken\n1000 FLOAT\n");
  std::ofstream(dir_.path() / "res" / "Doutside.desc") << "DESCRIPTION Doutside\n";
  // A missing file, a malformed file, a name reaching out of the folder or into a subfolder, an
  // empty name and ".." are all refused.
  for (const char* name : {"Dmissing", "Dbroken", "../Doutside", "sub/Dgood", "", ".."}) {
    EXPECT_FALSE(HostRegisterDescription(Folder(), 1000001, name)) << name;
  }
  // A host refusal of Dgood refuses the plain description and a tag naming it alike; a tag naming
  // a missing description is refused too.
  hostctl::RefuseDescription("Dgood");
  EXPECT_FALSE(HostRegisterDescription(Folder(), 1000001, "Dgood"));
  EXPECT_FALSE(HostRegisterTagPlugin(Folder(), 1000002, "Tag", 0, &AllocCounted, "Dgood", nullptr, 0));
  EXPECT_FALSE(HostRegisterTagPlugin(Folder(), 1000003, "Tag", 0, &AllocCounted, "Dmissing", nullptr, 0));
  EXPECT_EQ(hostctl::FindDescription(1000001), nullptr);
  EXPECT_TRUE(hostctl::Registrations().empty());
  // Once refusals are cleared, the tag is accepted and its description is found under the tag's
  // own ID.
  hostctl::ClearRefusals();
  EXPECT_TRUE(HostRegisterTagPlugin(Folder(), 1000002, "Tag", 0, &AllocCounted, "Dgood", nullptr, 0));
  ASSERT_NE(hostctl::FindDescription(1000002), nullptr);
}

struct DescriptionRefusalCase {
  const char* name;
  const char* resource;
  const char* reason;
};

class DescriptionRefusalTest : public RegistryTest, public ::testing::WithParamInterface<DescriptionRefusalCase> {
 protected:
  // Prepares one failing resource per case: a malformed file, one without a header, a directory
  // named like a file, and a refusal of Dgood.
  void SetUp() override {
    RegistryTest::SetUp();
    WriteDescription("Dbroken", "# parameters of Dbroken\nDESCRIPTION Dbroken\n1000 FLOAT\n");
    WriteDescription("Dempty", "# nothing\n");
    std::filesystem::create_directory(dir_.path() / "res" / "description" / "Dfolder.desc");
    hostctl::RefuseDescription("Dgood");
  }
};

// The refusal says which file and what is wrong with it, for a description
// of its own and for a tag's.
TEST_P(DescriptionRefusalTest, ReasonNamesTheFileAndTheFault) {
  // The same resource is registered on its own and as a tag's description. Both refusals carry the
  // same reason, in call order.
  EXPECT_FALSE(HostRegisterDescription(Folder(), 1000001, GetParam().resource));
  EXPECT_FALSE(HostRegisterTagPlugin(Folder(), 1000002, "Tag", 0, &AllocCounted, GetParam().resource, nullptr, 0));
  const std::vector<const hostctl::RegistryCall*> refused = hostctl::RefusedRegistrations();
  ASSERT_EQ(refused.size(), 2U);
  EXPECT_EQ(refused[0]->id, 1000001);
  EXPECT_EQ(refused[0]->reason, GetParam().reason);
  EXPECT_EQ(refused[1]->id, 1000002);
  EXPECT_EQ(refused[1]->reason, GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, DescriptionRefusalTest,
    ::testing::Values(
        DescriptionRefusalCase{"Missing", "Dmissing",
                               "description file Dmissing.desc could not be opened: No such file or directory"},
        DescriptionRefusalCase{"MalformedLine", "Dbroken", "description file Dbroken.desc malformed at line 3"},
        DescriptionRefusalCase{"NoHeader", "Dempty", "description file Dempty.desc has no DESCRIPTION line"},
        DescriptionRefusalCase{"Folder", "Dfolder",
                               "description file Dfolder.desc is a directory, not a regular file"},
        DescriptionRefusalCase{"PathInName", "../Doutside", "description name \"../Doutside\" is no plain file name"},
        DescriptionRefusalCase{"RefusedByTheHost", "Dgood", "the host refuses description Dgood"}),
    ParamName());

// Each host allocation of a registration failing in turn: a description path
// that found no memory is refused for that, never as a file that is not there.
TEST_F(RegistryTest, ADescriptionPathWithoutMemoryIsRefusedForThat) {
  bool path_refused = false;
  // Run n fails the host's n-th allocation. When the failure count does not change, the call made
  // fewer than n allocations, so it must succeed and the loop ends.
  for (std::int64_t n = 1;; ++n) {
    // Cleared each run, so RefusedRegistrations holds only this run's calls.
    hostctl::ClearRegistrations();
    const std::int64_t failed = hostctl::GetAllocStats().failed_allocs;
    hostctl::FailAllocationNumber(n);
    const Bool registered = HostRegisterDescription(Folder(), 1000001, "Dgood");
    hostctl::ClearAllocationFailures();
    if (hostctl::GetAllocStats().failed_allocs == failed) {
      EXPECT_TRUE(registered);
      break;
    }
    for (const hostctl::RegistryCall* call : hostctl::RefusedRegistrations()) {
      EXPECT_EQ(call->reason.find("No such file"), std::string::npos) << "allocation " << n << ": " << call->reason;
      // At least one run must have been refused for memory while building the description's path.
      path_refused = path_refused || call->reason == "no memory for the path of description file Dgood.desc";
    }
  }
  EXPECT_TRUE(path_refused);
}

// An image that fails to load is named with the registration that comes
// right after it without an icon (a tag, an object that makes nodes), not
// with one that takes no icon or comes later.
TEST_F(RegistryTest, AFailedIconIsNamedWithTheRegistrationThatWentOnWithoutIt) {
  // A three-byte file that cannot load as an image.
  std::ofstream(dir_.path() / "broken.tif") << "II*";
  const auto load_broken = [this] {
    BaseBitmap* bmp = BaseBitmap::Alloc();
    EXPECT_NE(bmp->Init(Filename((dir_.path() / "broken.tif").string().c_str())), BITMAP_LOADED);
    BaseBitmap::Free(bmp);
  };
  // A load failure is named with the next registration that would have taken an icon and got none.
  // The tag 1000003 gets the first failure. The second is followed by a heading and then the later
  // tag, and stays unnamed. The third is followed by a tag that has an icon, and stays unnamed
  // too.
  load_broken();
  ASSERT_TRUE(HostRegisterTagPlugin(Folder(), 1000003, "Tag", 0, &AllocCounted, "", nullptr, 0));
  load_broken();
  // A default record: no allocator, so no icon to miss.
  ObjectPluginRecord heading;  // a menu heading: no allocator, no icon to miss
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, 1000004, "Heading", &heading, sizeof heading));
  ASSERT_TRUE(HostRegisterTagPlugin(Folder(), 1000005, "Later", 0, &AllocCounted, "", nullptr, 0));
  load_broken();
  ASSERT_TRUE(HostRegisterTagPlugin(Folder(), 1000006, "With icon", 0, &AllocCounted, "", icon_, 0));
  const std::vector<hostctl::ResourceProblem>& problems = hostctl::ResourceProblems();
  ASSERT_EQ(problems.size(), 3U);
  EXPECT_EQ(problems[0].registration, 1000003);
  EXPECT_EQ(problems[0].name, "Tag");
  EXPECT_EQ(problems[1].registration, 0);
  EXPECT_EQ(problems[2].registration, 0);
  EXPECT_EQ(problems[0].file, "broken.tif");
}

struct DescriptionCase {
  const char* name;
  const char* text;
  bool ok;
  size_t parameters;
};

class DescriptionFormatTest : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionFormatTest, ParsesOrRefuses) {
  hostctl::DescriptionResource desc;
  // Parses text directly as description "Dx", without a file. The parameter count is checked only
  // when the text is accepted.
  EXPECT_EQ(hostctl::ParseDescriptionResource(GetParam().text, "Dx", &desc), GetParam().ok);
  if (GetParam().ok) {
    EXPECT_EQ(desc.parameters.size(), GetParam().parameters);
  }
}

// The header must name Dx. IDs must be positive and fit a LONG (2147483648 is one past its largest
// value). The type must be a known word, CUSTOM needs a positive type, and no extra words may
// follow. Comments, blank lines, leading spaces and CRLF are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, DescriptionFormatTest,
    ::testing::Values(DescriptionCase{"HeaderOnly", "DESCRIPTION Dx\n", true, 0},
                      DescriptionCase{"CommentsAndBlankLines", "# c\n\n  DESCRIPTION Dx\r\n# p\n10 LONG\n", true, 1},
                      DescriptionCase{"EveryType",
                                      "DESCRIPTION Dx\n1 LONG\n2 BOOL\n3 REAL\n4 TIME\n5 VECTOR\n6 MATRIX\n7 STRING\n"
                                      "8 FILENAME\n9 CONTAINER\n10 LINK\n11 BUTTON\n12 CUSTOM=5\n",
                                      true, 12},
                      DescriptionCase{"Empty", "", false, 0},
                      DescriptionCase{"NoHeader", "10 LONG\n", false, 0},
                      DescriptionCase{"OtherName", "DESCRIPTION Dy\n", false, 0},
                      DescriptionCase{"UnknownType", "DESCRIPTION Dx\n10 FLOAT\n", false, 0},
                      DescriptionCase{"DuplicateId", "DESCRIPTION Dx\n10 LONG\n10 REAL\n", false, 0},
                      DescriptionCase{"IdZero", "DESCRIPTION Dx\n0 LONG\n", false, 0},
                      DescriptionCase{"NegativeId", "DESCRIPTION Dx\n-4 LONG\n", false, 0},
                      DescriptionCase{"IdTooLarge", "DESCRIPTION Dx\n2147483648 LONG\n", false, 0},
                      DescriptionCase{"MissingType", "DESCRIPTION Dx\n10\n", false, 0},
                      DescriptionCase{"ExtraWords", "DESCRIPTION Dx\n10 LONG A B\n", false, 0},
                      DescriptionCase{"CustomWithoutType", "DESCRIPTION Dx\n10 CUSTOM=\n", false, 0},
                      DescriptionCase{"CustomZero", "DESCRIPTION Dx\n10 CUSTOM=0\n", false, 0}),
    ParamName());

struct CheckLibCase {
  const char* name;
  LONG id;
  LONG offset;
  bool found;
};

class CheckLibTest : public RegistryTest, public ::testing::WithParamInterface<CheckLibCase> {};

TEST_P(CheckLibTest, AnswersOnlyARecordThatReachesTheOffset) {
  // Four HostLibrary records installed with their full size, so offsets 0 through 31 lie inside
  // and 32 does not.
  static HostLibrary record[4];  // 32 bytes
  ASSERT_TRUE(InstallLibrary(1000006, record, 1000, sizeof record));
  HostLibrary* cache = nullptr;
  HostLibrary* found = CheckLib(GetParam().id, GetParam().offset, &cache);
  EXPECT_EQ(found, GetParam().found ? record : nullptr);
  // The cache argument receives the same answer as the return value, null included.
  EXPECT_EQ(cache, found);
  EXPECT_EQ(hostctl::RegistryCalls().back().function, hostctl::RegistryFunction::kCheckLib);
  // The lookup is logged, with the requested offset in its size field.
  EXPECT_EQ(hostctl::RegistryCalls().back().size, GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Offsets, CheckLibTest,
                         ::testing::Values(CheckLibCase{"FirstByte", 1000006, 0, true},
                                           CheckLibCase{"LastByte", 1000006, 31, true},
                                           CheckLibCase{"PastTheEnd", 1000006, 32, false},
                                           CheckLibCase{"NegativeOffset", 1000006, -1, false},
                                           CheckLibCase{"NotInstalled", 1000007, 0, false}),
                         ParamName());

// What a registration call is handed, made before the walk arms a failure:
// the test's own allocations are not the host's.
struct WalkArguments {
  // Built before the failing run starts, so these strings and the record are not among the
  // allocations the walk counts.
  Filename folder;
  String name{"Thing"};
  String description{"Dwalk"};
  BaseBitmap* icon = nullptr;
  // Once handed over, the host owns it, and the test never deletes it.
  CommandData* command = nullptr;  // the host's from the call on
  ObjectPluginRecord object;
  HostLibrary library;
};

struct MemoryWalkCase {
  const char* name;
  std::function<Bool(WalkArguments&)> call;
  std::function<bool()> found;  // the host keeps what the call registered under kWalkId
  bool listed;                  // an accepted call has its line in the list
  bool hands_command;           // the call is handed a command object
};

// Failure messages name the case rather than dump its bytes.
void PrintTo(const MemoryWalkCase& c, std::ostream* os) { *os << c.name; }

// The one ID every walk case registers under.
constexpr LONG kWalkId = 1000071;

// Whether the host keeps anything under `id`: a plug-in, a library, a
// description or an icon. A refused call may leave none of them, even where
// the call would have kept only some.
bool KeepsAnythingUnder(LONG id) {
  // True if any of the four lookups finds something under the ID.
  return hostctl::FindPlugin(id) != nullptr || hostctl::FindLibrary(id) != nullptr ||
         hostctl::FindDescription(id) != nullptr || hostctl::FindIcon(id) != nullptr;
}

class RegistrationMemoryWalkTest : public RegistryTest, public ::testing::WithParamInterface<MemoryWalkCase> {};

// Each host allocation of a registration call failing in turn (its checks,
// the description file it reads and parses, the log and the lists), until a
// run meets no failure: no exception reaches the module; the call is either
// accepted whole (listed, and found under its ID) or refused and reported,
// keeping nothing of it; a command object the host was handed is destroyed
// either way; the run that meets no failure is accepted.
TEST_P(RegistrationMemoryWalkTest, ACallTheHostCannotRecordIsRefusedAndReported) {
  const MemoryWalkCase& c = GetParam();
  bool met_no_failure = false;
  std::int64_t n = 1;
  // Stops at the first run that meets no failure, or at 2000. n ends one past the last run, so n >
  // 2 means at least the first run met a failure.
  for (; !met_no_failure && n < 2000; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
    hostctl::ClearRegistrations();
    // A node left alive by the previous run shows here, before the next run starts.
    ASSERT_EQ(g_live_nodes, 0);
    // Changed bytes each run: the host parses the file afresh.
    WriteDescription("Dwalk", "# run " + std::to_string(n) + "\nDESCRIPTION Dwalk\n1000 REAL RADIUS\n");
    WalkArguments args;
    args.folder = Folder();
    args.icon = icon_;
    args.object.alloc = &AllocCounted;
    args.object.big_icon = icon_;
    // A fresh command each run, since the host took the last one.
    if (c.hands_command) args.command = new CountedCommand;
    // Fails the n-th allocation inside the call, and reports whether that failure was met, whether
    // anything threw, and the answer.
    const failing_new::FailingRun<Bool> run = failing_new::RunFailing(n, [&] { return c.call(args); });
    met_no_failure = !run.met_failure;
    ASSERT_FALSE(run.threw) << "an exception reached the module";
    const Bool answer = run.answer;
    if (answer) {
      EXPECT_TRUE(c.found()) << "accepted, but not kept";
      EXPECT_EQ(hostctl::Registrations().size(), c.listed ? 1U : 0U);
      EXPECT_TRUE(hostctl::RefusedRegistrations().empty());
    } else {
      EXPECT_FALSE(met_no_failure) << "refused without a failure";
      EXPECT_FALSE(KeepsAnythingUnder(kWalkId)) << "refused, but kept";
      EXPECT_TRUE(hostctl::Registrations().empty());
      // A refusal counts as reported if it was counted outside the log, or if a logged refusal for
      // kWalkId carries a reason.
      bool reported = hostctl::UnloggedRefusals() > 0;
      for (const hostctl::RegistryCall* call : hostctl::RefusedRegistrations()) {
        reported = reported || (call->id == kWalkId && !call->reason.empty());
      }
      EXPECT_TRUE(reported) << "refused without a word";
    }
    // Stops at the first run with a failed check, so one fault is not reported again for every
    // later n.
    if (HasFailure()) return;
  }
  EXPECT_TRUE(met_no_failure) << "every run met a failure";
  EXPECT_GT(n, 2) << "the call met no failure at all";
}

INSTANTIATE_TEST_SUITE_P(
    Calls, RegistrationMemoryWalkTest,
    ::testing::Values(
        MemoryWalkCase{"Object",
                       [](WalkArguments& a) {
                         // The record carries AllocCounted and icon_, so the host must copy the
                         // icon and keep the allocator.
                         return GeRegisterPlugin(PLUGINTYPE_OBJECT, kWalkId, a.name, &a.object, sizeof a.object);
                       },
                       [] { return hostctl::FindPlugin(kWalkId) != nullptr; }, true, false},
        MemoryWalkCase{"Description",
                       [](WalkArguments& a) { return HostRegisterDescription(a.folder, kWalkId, a.description); },
                       [] { return hostctl::FindDescription(kWalkId) != nullptr; }, false, false},
        MemoryWalkCase{"TagWithDescriptionAndIcon",
                       [](WalkArguments& a) {
                         // Accepted only if both the plug-in and its description are found under
                         // kWalkId.
                         return HostRegisterTagPlugin(a.folder, kWalkId, a.name, 0, &AllocCounted, a.description,
                                                      a.icon, 0);
                       },
                       [] { return hostctl::FindPlugin(kWalkId) != nullptr && hostctl::FindDescription(kWalkId); },
                       true, false},
        MemoryWalkCase{"Command",
                       [](WalkArguments& a) { return RegisterCommandPlugin(kWalkId, a.name, 0, a.name, a.name, a.command); },
                       [] { return hostctl::FindPlugin(kWalkId) != nullptr; }, true, true},
        MemoryWalkCase{"SceneHook",
                       [](WalkArguments& a) { return RegisterSceneHookPlugin(kWalkId, a.name, 0, &AllocCounted, 1, 0); },
                       [] { return hostctl::FindPlugin(kWalkId) != nullptr; }, true, false},
        MemoryWalkCase{"Icon", [](WalkArguments& a) { return RegisterIcon(kWalkId, a.icon, 0, 0, 32, 32, 1); },
                       [] { return hostctl::FindIcon(kWalkId) != nullptr; }, false, false},
        MemoryWalkCase{"Library",
                       [](WalkArguments& a) { return InstallLibrary(kWalkId, &a.library, 1, sizeof a.library); },
                       [] { return hostctl::FindLibrary(kWalkId) != nullptr; }, true, false}),
    ParamName());

}  // namespace
