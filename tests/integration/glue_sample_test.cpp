// The glue sample: evaluated at frame 30, the marker under the glue object
// has followed the host from (0, 0, 0) to (200, 50, 0).
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host_run.h"
#include "support/temp_dir.h"

namespace {

// Holds the running sums of one group's `v` coordinates. CentreOf divides them into means once
// counting ends, and `points` is the count of vertices read.
struct Centre {
  double x = 0, y = 0, z = 0;
  long points = 0;
};

// The mean of the `v` records of the object group `name`.
Centre CentreOf(const std::string& obj, const std::string& name) {
  Centre c;
  std::istringstream lines(obj);
  bool inside = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    // An "o" record opens a group; `inside` stays true only until the next "o", so vertices of
    // other groups are skipped. The group name is read only up to its first space.
    if (kind == "o") {
      std::string group;
      fields >> group;
      inside = group == name;
    } else if (kind == "v" && inside) {
      double x = 0, y = 0, z = 0;
      fields >> x >> y >> z;
      c.x += x;
      c.y += y;
      c.z += z;
      ++c.points;
    }
  }
  // With no vertices in the group, the division is skipped and the centre stays at (0, 0, 0) with
  // `points` 0.
  if (c.points) {
    c.x /= static_cast<double>(c.points);
    c.y /= static_cast<double>(c.points);
    c.z /= static_cast<double>(c.points);
  }
  return c;
}

class GlueSampleTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  // The OBJ text of the sample evaluated at `frame`.
  std::string EvaluatedAt(int frame) const {
    // Each call writes over the same glue.obj. EXPECT rather than ASSERT means a failed run still
    // returns whatever that file holds.
    const HostRun eval = RunHost(
        dir_.path(), "eval " + Path("glue.scene") + " --frame " + std::to_string(frame) + " --obj " + Path("glue.obj"));
    EXPECT_EQ(eval.status, 0) << eval.err;
    return ReadText(Path("glue.obj"));
  }
  TempDir dir_;
};

TEST_F(GlueSampleTest, MarkerFollowsTheHost) {
  const HostRun sample = RunHost(dir_.path(), "sample glue " + Path("glue.scene"));
  ASSERT_EQ(sample.status, 0) << sample.err;
  const Centre start = CentreOf(EvaluatedAt(0), "Marker");
  const Centre end = CentreOf(EvaluatedAt(30), "Marker");
  ASSERT_EQ(start.points, 3);
  ASSERT_EQ(end.points, 3);
  // Only the difference between the two centres is checked, so the marker's starting position does
  // not matter.
  EXPECT_NEAR(end.x - start.x, 200, 1e-6);
  EXPECT_NEAR(end.y - start.y, 50, 1e-6);
  EXPECT_NEAR(end.z - start.z, 0, 1e-6);
  const Centre host_start = CentreOf(EvaluatedAt(0), "Host");
  const Centre host_end = CentreOf(EvaluatedAt(30), "Host");
  // Only x is checked for the host, and with the same 200 as the marker.
  EXPECT_NEAR(host_end.x - host_start.x, 200, 1e-6);
}

}  // namespace
