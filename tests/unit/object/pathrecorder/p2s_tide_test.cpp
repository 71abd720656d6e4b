// Particle-system sources: elements are the master system's particles, found
// through the groups the source lists, asked the way the host's version says.
#include "hostctl/host.h"
#include "hostctl/particle_system.h"
#include "object/pathrecorder/p2s_run.h"
#include "support/string_print.h"
#include "unit/object/pathrecorder/p2s_fixture.h"

using namespace p2s_test;

namespace {

// Six particles; particle 2 is dead and particle 4 lies in no group.
const std::vector<hostctl::TideParticleSpec> kParticles = {
    {LVector(1, 0, 0)}, {LVector(2, 0, 0)}, {LVector(3, 0, 0), 0},
    {LVector(4, 0, 0)}, {LVector(5, 0, 0)}, {LVector(6, 0, 0)},
};
const std::vector<std::vector<LONG>> kGroups = {{0, 1}, {2, 3}, {5}};
// The source lists a null group between the first two.
const std::vector<LONG> kListed = {0, -1, 1, 2};

struct VersionCase {
  const char* name;
  LONG api_version;
  LONG request;  // what the source is asked with
};
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }
const VersionCase kVersions[] = {
    {"Host14024", 14024, TIDE_REQUEST_GROUP_ARRAY},
    {"Host14025", 14025, TIDE_REQUEST_GROUP_LIST},
};

class TideTest : public P2sTest {
 protected:
  void SetUp() override {
    Build({hostctl::Obj("tp", HOST_OBJECT_TIDE_SOURCE)});
    ASSERT_TRUE(hostctl::SetTideSystem(doc(), kParticles, kGroups));
    hostctl::SetTideSourceGroups((*this)["tp"], kListed);
    p_.doc = doc();
    p_.source = (*this)["tp"];
  }
  void TearDown() override { hostctl::SetApiVersion(hostctl::kDefaultApiVersion); }

  hostctl::TideGuard tide_;
  T_P2S_parms p_;
};

struct ElementCase {
  const char* name;
  LONG k;
  int valid;
  LVector position;
};
void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }
const ElementCase kElements[] = {
    {"FirstGroupsFirst", 1, 1, LVector(1, 0, 0)},
    {"BehindTheNullGroup", 4, 1, LVector(4, 0, 0)},
    {"InTheLastGroup", 6, 1, LVector(6, 0, 0)},
    {"Dead", 3, 0, LVector(3, 0, 0)},
    {"InNoGroup", 5, 0, LVector()},
    {"BeyondTheParticles", 9, 0, LVector()},
};

class TideElementTest : public TideTest,
                        public ::testing::WithParamInterface<std::tuple<VersionCase, ElementCase>> {};

// Element k is particle k - 1, whichever request the host answers; every
// lookup gives back the group storage it was handed.
TEST_P(TideElementTest, ElementsAreTheParticlesOfTheSourcesGroups) {
  const auto& [version, element] = GetParam();
  Task_parms_4_objects* provider = p2s_particle_provider(version.api_version);
  const std::int64_t blocks = hostctl::GetAllocStats().live_blocks;
  int valid = -1;
  LVector position(7, 7, 7);
  LONG number = -1;
  provider->tap4o_func_getobjpos2(p_, element.k, 0.0, &valid, &position, &number);
  EXPECT_EQ(valid, element.valid);
  EXPECT_EQ(position, element.position);
  EXPECT_EQ(number, element.k);
  EXPECT_EQ(hostctl::TideRequests(), std::vector<LONG>{version.request});
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, blocks);
  EXPECT_EQ(hostctl::GetTideStats().live_group_arrays, 0);
  String name;
  provider->tap4o_func_getobjname(p_, element.k, &name, nullptr);
  EXPECT_EQ(name, String("TP_") + LongToString(element.k));
}

INSTANTIATE_TEST_SUITE_P(Particles, TideElementTest,
                         ::testing::Combine(::testing::ValuesIn(kVersions), ::testing::ValuesIn(kElements)),
                         [](const auto& param_info) {
                           const VersionCase& version = std::get<0>(param_info.param);
                           return std::string(version.name) + "_" + std::get<1>(param_info.param).name;
                         });

TEST_F(TideTest, TheCountsAreTheMasterSystemsParticles) {
  auto& provider = *glob_Task_parms_4_objects_tidepart_obj;
  EXPECT_EQ(provider.tap4o_func_getobjcount(p_, -1, -1, nullptr), 6);
  EXPECT_EQ(provider.tap4o_func_getobjask_3(p_, -1, -1, nullptr), 7);
}

struct MissingCase {
  const char* name;
  bool library;  // the host offers the particle library
  bool master;   // the source's document has a master system
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class TideMissingTest : public TideTest, public ::testing::WithParamInterface<MissingCase> {};

// Without the library or a master system no particle is found and none counted.
TEST_P(TideMissingTest, NothingIsFoundWithoutTheParticleSystem) {
  hostctl::SetTideLibraryInstalled(GetParam().library);
  BaseDocument* other = nullptr;
  if (!GetParam().master) {
    // The source moves to a document without particles.
    other = BaseDocument::Alloc();
    ASSERT_NE(other, nullptr);
    p_.source->Remove();
    other->InsertObject(p_.source, nullptr, nullptr);
    p_.doc = other;
  }
  for (Task_parms_4_objects* provider : {p2s_particle_provider(14024), p2s_particle_provider(14025)}) {
    int valid = -1;
    LVector position(7, 7, 7);
    provider->tap4o_func_getobjpos2(p_, 1, 0.0, &valid, &position, nullptr);
    EXPECT_EQ(valid, 0);
    EXPECT_EQ(position, LVector());
    EXPECT_EQ(provider->tap4o_func_getobjcount(p_, -1, -1, nullptr), 0);
    EXPECT_EQ(provider->tap4o_func_getobjask_3(p_, -1, -1, nullptr), 1);
  }
  BaseDocument::Free(other);
}

INSTANTIATE_TEST_SUITE_P(Missing, TideMissingTest,
                         ::testing::Values(MissingCase{"NoLibrary", false, true},
                                           MissingCase{"NoMasterSystem", true, false}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

class TideRecordTest : public TideTest, public ::testing::WithParamInterface<VersionCase> {};

// Through the dialog: one spline per particle with a drawn track in the
// source's groups; the press leaves no host block behind.
TEST_P(TideRecordTest, APressRecordsTheLiveParticlesOfTheGroups) {
  hostctl::SetApiVersion(GetParam().api_version);
  // The document makes its own scene hooks at its first pass: they stay with it.
  doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  const std::int64_t blocks = hostctl::GetAllocStats().live_blocks;
  Record(p_.source, p2s_mode_elements_only, 0, 10, 3);
  std::vector<std::string> names;
  for (SplineObject* s : SplinesBelow(Result())) names.push_back(s->GetName().str());
  EXPECT_EQ(names, (std::vector<std::string>{"pth_TP_1", "pth_TP_2", "pth_TP_4", "pth_TP_6"}));
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, blocks);
  EXPECT_EQ(hostctl::GetTideStats().live_group_arrays, 0);
}

INSTANTIATE_TEST_SUITE_P(Versions, TideRecordTest, ::testing::ValuesIn(kVersions),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
