// The plug-in table read back through what the framework does with each
// generator type: the priorities it joins the passes with, whether its cache
// is reused, and the lists that name it.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/framework/gravitation.h"
#include "object/framework/plugin_table.h"
#include "object/framework/susi0_kindlists.h"
#include "unit/object/module/module_state_guard.h"
#include "object/module/gravitation_register.h"

// Rows print as their type.
void PrintTo(const Tplugin_row& row, std::ostream* os) { *os << "type " << row.id; }

namespace {

using hostctl::Obj;
using Types = std::vector<LONG>;

const Types kDefaultPriorities(std::begin(base_execution_priorities), std::end(base_execution_priorities));

// A generator whose contour build is counted; it stands in for the real
// class of any generator type, since the framework decides by the type.
int g_contour_builds = 0;
class CountingGenerator : public Gravitation_ {
 public:
  SplineObject* GetContour(BaseObject* op, BaseDocument*, Real, BaseThread*) override {
    ++g_contour_builds;
    // A build reads its switched-on children, as the dependence test expects.
    op->NewDependenceList();
    for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
      if (c->GetDeformMode()) op->AddDependence(nullptr, c);
    }
    return SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  }
};
NodeData* AllocCounting() { return new (std::nothrow) CountingGenerator; }

// Rows of object types built by a class of the framework, except the grid,
// whose build needs inputs (its own tests cover it).
std::vector<Tplugin_row> ContourGeneratorRows() {
  std::vector<Tplugin_row> out;
  for (const Tplugin_row* entry : plugin_rows()) {
    const Tplugin_row& row = *entry;
    if (row.kind == Tplugin_kind::object && row.alloc && !row.grid_core && row.kind_slot >= 0) out.push_back(row);
  }
  return out;
}

std::string RowName(const ::testing::TestParamInfo<Tplugin_row>& info) {
  return "Type" + std::to_string(info.param.id);
}

class GeneratorRowTest : public ::testing::TestWithParam<Tplugin_row> {
 protected:
  void SetUp() override {
    g_contour_builds = 0;
    t_HostOS = hostctl::OsTable();
    ASSERT_TRUE(my_RegisterObjectPlugin(GetParam().id, "Counted", GetParam().info, &AllocCounting, String(), 0));
  }

  ModuleStateGuard state_;
  hostctl::SceneGuard scene_guard_;
};

TEST_P(GeneratorRowTest, JoinsTheExecutionAtTheRowsPriorities) {
  const Tplugin_row& row = GetParam();
  BaseObject* op = BaseObject::Alloc(row.id);
  ASSERT_NE(op, nullptr);
  PriorityList list;
  EXPECT_TRUE(static_cast<Gravitation_*>(op->GetNodeData())->AddToExecution(op, &list));
  Types asked;
  for (const PriorityList::Entry& e : list.GetEntries()) asked.push_back(e.priority);
  const Types want = row.execution_priorities.empty()
                         ? kDefaultPriorities
                         : Types(row.execution_priorities.begin(), row.execution_priorities.end());
  EXPECT_EQ(asked, want);
  BaseObject::Free(op);
}

TEST_P(GeneratorRowTest, BuildsAsItsCachePolicySays) {
  const Tplugin_row& row = GetParam();
  hostctl::SceneFixture scene({Obj("G", row.id).Children({Obj("A")})});
  ASSERT_TRUE(scene.ok());
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  switch (row.cache_policy) {
    case Tcache_policy::no_output:
      EXPECT_EQ(g_contour_builds, 0);
      EXPECT_EQ(scene["G"]->GetCache(), nullptr);
      break;
    case Tcache_policy::always_build:
      EXPECT_EQ(g_contour_builds, 2);
      break;
    case Tcache_policy::dirty_flag:
    case Tcache_policy::dependence_list:
      EXPECT_EQ(g_contour_builds, 1);
      break;
  }
}

TEST_P(GeneratorRowTest, StandsInTheKindListsAtItsSlot) {
  const Tplugin_row& row = GetParam();
  const auto slot = static_cast<std::size_t>(row.kind_slot);
  EXPECT_EQ(get_is_tessavine_plug_list_withsubsplin(0, 0)[slot], row.id);
  EXPECT_EQ(get_is_tessavine_spline_plug_list(0, 0)[slot], row.spline_kind ? row.id : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, GeneratorRowTest, ::testing::ValuesIn(ContourGeneratorRows()), RowName);

TEST(PluginTableTest, EveryIdAndKeyHasOneRow) {
  std::set<LONG> ids, keys;
  for (const Tplugin_row* entry : plugin_rows()) {
    const Tplugin_row& row = *entry;
    if (row.kind == Tplugin_kind::preparation) continue;  // registers no plug-in, has no ID
    EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    if (row.registration_key != 0) {
      EXPECT_TRUE(keys.insert(row.registration_key).second) << row.registration_key;
    }
    EXPECT_EQ(plugin_row(row.id), &row);
  }
  EXPECT_EQ(plugin_row(5101), nullptr);
  EXPECT_EQ(plugin_row_by_key(0), nullptr);
}

TEST(PluginTableTest, RegisteredRowsCarryWhatTheHostNeeds) {
  for (const Tplugin_row* entry : plugin_rows()) {
    const Tplugin_row& row = *entry;
    if (row.kind != Tplugin_kind::object && row.kind != Tplugin_kind::tag) continue;
    EXPECT_NE(row.alloc, nullptr) << row.id;
    EXPECT_NE(row.description, nullptr) << row.id;
    EXPECT_NE(row.big_icon, nullptr) << row.id;
  }
}

}  // namespace
