// A grid generator nested in another one in spline-list mode, through the
// host program: the outer grid takes the nested grid's splines as inputs, and
// the nested grid still shows with its own output, in the evaluation's lines
// and in the OBJ file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_run.h"
#include "obj_reader.h"
#include "started_module.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"

namespace {

constexpr LONG kNestedGridType = 1018163;

class NestedGridEvalTest : public StartedModuleTest {
 protected:
  // "Outer" holds "Inner", which holds three straight splines from x = 0 to
  // 300 at z = 0, 100 and 200. Both are grids in their default spline-list
  // mode.
  void SaveNestedScene(const std::string& name) {
    hostctl::SceneFixture scene({hostctl::Obj("Outer", kNestedGridType)
                                     .Children({hostctl::Obj("Inner", kNestedGridType)
                                                    .Children({hostctl::Obj("S0", HOST_OBJECT_SPLINE),
                                                               hostctl::Obj("S1", HOST_OBJECT_SPLINE),
                                                               hostctl::Obj("S2", HOST_OBJECT_SPLINE)})})},
                                false);
    ASSERT_TRUE(scene.ok());
    for (int i = 0; i < 3; ++i) {
      auto* spline = static_cast<SplineObject*>(scene["S" + std::to_string(i)]);
      ASSERT_TRUE(spline->ResizeObject(2, 0));
      spline->GetPointW()[0] = LVector(0, 0, 100.0 * i);
      spline->GetPointW()[1] = LVector(300, 0, 100.0 * i);
    }
    std::string error;
    ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), Filename(Path(name).c_str()), &error)) << error;
  }
  HostRun RunHost(const std::string& args) const { return ::RunHost(dir_.path(), args); }
};

TEST_F(NestedGridEvalTest, TheNestedGridShowsBesideTheGridThatReadsIt) {
  SaveNestedScene("nested.vsc");
  const HostRun run = RunHost("eval " + Path("nested.vsc") + " --obj " + Path("nested.obj"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Three U splines each: the inner grid's across its three lines, the outer
  // grid's across the inner grid's three splines.
  EXPECT_EQ(run.out, (std::vector<std::string>{R"("Outer" 1018163 null children=3)",
                                               R"("Inner" 1018163 null children=3)"}));
  const ObjFile obj = ParseObj(ReadText(Path("nested.obj")));
  EXPECT_EQ(obj.problems, std::vector<std::string>{});
  // Each grid's output: a null object, then its three U splines.
  const std::vector<Counts> one_grid{{0, 0}, {3, 0}, {3, 0}, {3, 0}};
  std::vector<Counts> both = one_grid;
  both.insert(both.end(), one_grid.begin(), one_grid.end());
  EXPECT_EQ(obj.groups, both);
}

}  // namespace
