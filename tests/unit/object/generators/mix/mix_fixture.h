// A mixing generator out of any document, with the child splines a test puts
// under it, and the module registered with a programmable sound tag double in
// place of the mixing generator's sound variation tag.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "object/generators/mix/splimix.h"
#include "object/generators/mix/splimix_ids.h"
#include "object/generators/mix/soundvartag_mixa.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/sound/tag/sound_tag_doubles.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace mix_test {

// The mixing sound tag answering what a test programs on it.
using MixTagDouble = sound_test::SoundTagDouble<SoundVarTag_MixA>;

inline NodeData* AllocMixTagDouble() { return new (std::nothrow, __LINE__, __FILE__) MixTagDouble; }

// Registers the double under the mixing tag's ID: the module's own
// registration of that ID is then refused as taken.
inline bool RegisterSoundTagDouble() {
  return RegisterTagPlugin(plugin_ids::sound_tag_mixing, String("Mixing sound double"), 0, &AllocMixTagDouble,
                           String("Tplug2_0"), nullptr, 0);
}

// What the test programs on, and reads back from, the tag's double.
inline sound_test::SoundProgram& ProgramOf(BaseTag* tag) {
  return sound_test::DoubleOf<MixTagDouble>(tag).program;
}

using spline_test::SegmentPoints;

// Seven points from `from` in steps of `step`.
inline std::vector<LVector> Line(const LVector& from, const LVector& step) {
  std::vector<LVector> points;
  for (LONG j = 0; j < mix_sample_count; ++j) points.push_back(from + step * static_cast<Real>(j));
  return points;
}

// The first child's straight line A = (0,0,0)-(60,0,0), the second's B =
// (0,60,0)-(60,60,0), and the mixes of both at one half.
inline std::vector<LVector> SamplesOfA() { return Line(LVector(0, 0, 0), LVector(10, 0, 0)); }
inline std::vector<LVector> SamplesOfB() { return Line(LVector(0, 60, 0), LVector(10, 0, 0)); }
inline std::vector<LVector> HalfwayAB() { return Line(LVector(0, 30, 0), LVector(10, 0, 0)); }

// Each expected point within 1e-6 of the actual one: the resampler places
// its samples in steps of 1e-8 of the spline.
inline ::testing::AssertionResult SamePoints(const std::vector<LVector>& actual, const std::vector<LVector>& expected) {
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << actual.size() << " points instead of " << expected.size();
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if ((actual[i] - expected[i]).GetLength() > 1e-6) {
      return ::testing::AssertionFailure() << "point " << i << " is (" << actual[i].x << ", " << actual[i].y << ", "
                                           << actual[i].z << ") instead of (" << expected[i].x << ", "
                                           << expected[i].y << ", " << expected[i].z << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

class MixFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(RegisterSoundTagDouble());
    op_ = BaseObject::Alloc(MixSpline_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override {
    SplineObject::Free(result_);
    BaseObject::Free(op_);
  }

  MixSpline_EXPeriment& mixer() { return *static_cast<MixSpline_EXPeriment*>(op_->GetNodeData()); }
  BaseContainer& settings() { return *op_->GetDataInstance(); }

  // A linear spline child after the generator's other children; one open
  // segment per entry of `runs`.
  SplineObject* AddChild(const std::vector<std::vector<LVector>>& runs) {
    std::vector<LVector> points;
    std::vector<Segment> segments;
    for (const auto& run : runs) {
      points.insert(points.end(), run.begin(), run.end());
      segments.push_back(Segment{static_cast<LONG>(run.size()), FALSE});
    }
    SplineObject* spline = runs.size() == 1 ? spline_test::MakeSpline(points)
                                            : spline_test::MakeSegmented(points, segments);
    if (spline) spline->InsertUnderLast(op_);
    return spline;
  }
  SplineObject* AddA() { return AddChild({{LVector(0, 0, 0), LVector(60, 0, 0)}}); }
  SplineObject* AddB() { return AddChild({{LVector(0, 60, 0), LVector(60, 60, 0)}}); }

  // The generator's output, kept for the test's end.
  SplineObject* Evaluate() {
    SplineObject::Free(result_);
    result_ = mixer().GetContour(op_, nullptr, 0, nullptr);
    return result_;
  }
  // A mixing sound tag (the double) after the generator's other tags,
  // switched on, with the given target mix value; its sound can compute and
  // answers lambda 0 until the test programs it.
  BaseTag* AddSoundTag(Real tag_mix) {
    BaseTag* last = op_->GetFirstTag();
    while (last && last->GetNext()) last = last->GetNext();
    BaseTag* tag = op_->MakeTag(plugin_ids::sound_tag_mixing, last);
    if (!tag) return nullptr;
    tag->GetDataInstance()->SetBool(mix_tag_on_switch, TRUE);
    tag->GetDataInstance()->SetReal(mix_value, tag_mix);
    return tag;
  }

  spline_test::SplinePoolGuard pool_;
  // The double takes the place of the module's own mixing sound tag.
  RegisteredModule module_{plugin_ids::sound_tag_mixing};
  BaseObject* op_ = nullptr;
  SplineObject* result_ = nullptr;
};

}  // namespace mix_test
