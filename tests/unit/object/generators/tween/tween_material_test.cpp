/*
 * Tests three material tween helpers. do_layershader_tween sets the strengths of the layers in the
 * layer shader on one channel from a fraction. tween_target_material blends the parameters of two
 * materials into a target. tween_time_fraction places a document's current time within its span.
 * The fixture allocates a standard material and frees it in TearDown, and LayeredChannel builds a
 * layered channel on kChannel. hostctl::MaterialWrites acts as a write counter: a snapshot taken
 * before a call and compared after proves that the call wrote nothing.
 */
#include "object/generators/tween/tween_material.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hostctl/material.h"
#include "hostctl/scene.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_layershader.h"
#include "support/string_print.h"
#include "unit/object/generators/tween/layer_strengths.h"

namespace {

constexpr LONG kChannel = 4;

class TweenMaterialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mat_ = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
    ASSERT_NE(mat_, nullptr);
  }
  void TearDown() override { BaseMaterial::Free(mat_); }

  // Returns nullptr if the channel cannot be enabled or the shader cannot be set. The loop stops
  // at once on a null shader. Each layer starts at 0.5, so that both strengths the tween writes,
  // 0.3 and 0.7, differ from the starting value.
  LayerShader* LayeredChannel(LONG layers, bool on = true) {
    if (!hostctl::SetMaterialChannel(mat_, kChannel, on)) return nullptr;
    auto* shader = static_cast<LayerShader*>(hostctl::SetChannelShader(mat_, kChannel, HOST_SHADER_LAYER));
    for (LONG k = 0; shader && k < layers; ++k) hostctl::AddShaderLayer(shader, 0.5);
    return shader;
  }

  hostctl::SceneGuard guard_;
  BaseMaterial* mat_ = nullptr;
};

struct LayerCase {
  const char* name;
  LONG layers;
  // Strengths in the order LayerStrengths returns them, with the last entry belonging to the last
  // layer.
  std::vector<Real> expected;  // at f = 0.3
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class TweenLayerTest : public TweenMaterialTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TweenLayerTest, LastLayerTakesTheFactorTheOthersItsComplement) {
  LayerShader* shader = LayeredChannel(GetParam().layers);
  ASSERT_NE(shader, nullptr);
  // At f = 0.3 the last layer gets 0.3 and every other layer gets 1 - 0.3 = 0.7.
  EXPECT_TRUE(do_layershader_tween(mat_, kChannel, 0.3));
  const std::vector<Real> got = LayerStrengths(shader);
  ASSERT_EQ(got.size(), GetParam().expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], GetParam().expected[i], 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(Layers, TweenLayerTest,
                         ::testing::Values(LayerCase{"OneLayer", 1, {0.3}},
                                           LayerCase{"ThreeLayers", 3, {0.7, 0.7, 0.3}}),
                         [](const ::testing::TestParamInfo<LayerCase>& param) {
                           return std::string(param.param.name);
                         });

// Every way the channel is no layered channel: FALSE, and nothing written.
struct NoLayerCase {
  const char* name;
  bool channel;
  bool on;
  LONG shader;  // 0: none
  LONG layers;
  LONG asked;  // the channel index asked for
};

void PrintTo(const NoLayerCase& c, std::ostream* os) { *os << c.name; }

class TweenNoLayerTest : public TweenMaterialTest, public ::testing::WithParamInterface<NoLayerCase> {};

TEST_P(TweenNoLayerTest, AnswersFalseAndWritesNothing) {
  const NoLayerCase& c = GetParam();
  // The setup goes only as far as each case asks. Layers are added only in cases whose shader is
  // HOST_SHADER_LAYER, so the cast always meets a layer shader.
  if (c.channel) {
    ASSERT_NE(hostctl::SetMaterialChannel(mat_, kChannel, c.on), nullptr);
    if (c.shader) {
      BaseShader* shader = hostctl::SetChannelShader(mat_, kChannel, c.shader);
      ASSERT_NE(shader, nullptr);
      for (LONG k = 0; k < c.layers; ++k) hostctl::AddShaderLayer(static_cast<LayerShader*>(shader), 0.5);
    }
  }
  // A write counter that is unchanged after the call proves that a refusing call leaves the
  // material untouched.
  const std::int64_t writes = hostctl::MaterialWrites(mat_);
  EXPECT_FALSE(do_layershader_tween(mat_, c.asked, 0.3));
  EXPECT_EQ(hostctl::MaterialWrites(mat_), writes);
}

INSTANTIATE_TEST_SUITE_P(NoLayers, TweenNoLayerTest,
                         ::testing::Values(NoLayerCase{"NoChannel", false, false, 0, 0, kChannel},
                                           NoLayerCase{"ChannelOff", true, false, HOST_SHADER_LAYER, 2, kChannel},
                                           NoLayerCase{"NoShader", true, true, 0, 0, kChannel},
                                           NoLayerCase{"OtherShader", true, true, HOST_SHADER_PLAIN, 0, kChannel},
                                           NoLayerCase{"NoLayer", true, true, HOST_SHADER_LAYER, 0, kChannel},
                                           NoLayerCase{"IndexBelowRange", true, true, HOST_SHADER_LAYER, 2, -1},
                                           NoLayerCase{"IndexAboveRange", true, true, HOST_SHADER_LAYER, 2, 13}),
                         [](const ::testing::TestParamInfo<NoLayerCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(TweenMaterialTest, NullMaterialHasNoLayers) { EXPECT_FALSE(do_layershader_tween(nullptr, kChannel, 0.3)); }

// The second call at the same fraction finds every layer already at 0.7 or 0.3 and writes none of
// them, yet still answers TRUE.
TEST_F(TweenMaterialTest, LayersAlreadyAtTheirStrengthAreNotWrittenAgain) {
  ASSERT_NE(LayeredChannel(3), nullptr);
  ASSERT_TRUE(do_layershader_tween(mat_, kChannel, 0.3));
  const std::int64_t writes = hostctl::MaterialWrites(mat_);
  EXPECT_TRUE(do_layershader_tween(mat_, kChannel, 0.3));
  EXPECT_EQ(hostctl::MaterialWrites(mat_), writes);
}

// Without a layer shader the target's parameters become the blend of the
// two materials, written once and not again while nothing changes.
TEST_F(TweenMaterialTest, TargetTakesTheBlendOnceAndOnlyWhereItChanges) {
  BaseMaterial* a = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  BaseMaterial* b = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Parameter 1000 runs from 0.0 in a to 1.0 in b. The expected 0.25 lies a quarter of the way
  // between the two.
  a->GetDataInstance()->SetReal(1000, 0.0);
  b->GetDataInstance()->SetReal(1000, 1.0);
  // An entry found only on the target, and of a type that is not blended, must survive the tween.
  mat_->GetDataInstance()->SetString(1001, String("kept"));
  tween_target_material(mat_, a, b, 0.5, 0.25);
  EXPECT_EQ(mat_->GetDataInstance()->GetReal(1000), 0.25);
  EXPECT_EQ(mat_->GetDataInstance()->GetString(1001), String("kept"));
  // Repeating the identical call finds 1000 already at 0.25 and writes nothing.
  const std::int64_t writes = hostctl::MaterialWrites(mat_);
  tween_target_material(mat_, a, b, 0.5, 0.25);
  EXPECT_EQ(hostctl::MaterialWrites(mat_), writes);
  // One material stands in for the missing other.
  tween_target_material(mat_, nullptr, b, 0.5, 0.25);
  EXPECT_EQ(mat_->GetDataInstance()->GetReal(1000), 1.0);
  BaseMaterial::Free(a);
  BaseMaterial::Free(b);
}

struct TimeCase {
  const char* name;
  // The first, last and current frames are all turned into BaseTime at 30 frames per second,
  // matching SetFps.
  LONG first, last, current;  // frames at 30 per second
  Real expected;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TweenTimeFractionTest : public ::testing::TestWithParam<TimeCase> {
 protected:
  hostctl::SceneGuard guard_;
};

TEST_P(TweenTimeFractionTest, PlacesTheCurrentFrameInTheDocumentsSpan) {
  const TimeCase& c = GetParam();
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  // The document is opened and op is inserted into it, so tween_time_fraction can reach the
  // document's time settings through the object.
  hostctl::OpenDocument(doc);
  doc->SetFps(30);
  doc->SetMinTime(BaseTime(c.first, 30));
  doc->SetMaxTime(BaseTime(c.last, 30));
  doc->SetTime(BaseTime(c.current, 30));
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  doc->InsertObject(op, nullptr, nullptr);
  EXPECT_EQ(tween_time_fraction(op), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, TweenTimeFractionTest,
                         ::testing::Values(TimeCase{"Halfway", 0, 90, 45, 0.5}, TimeCase{"AtTheEnd", 10, 20, 20, 1.0},
                                           TimeCase{"NoSpanAtItsFrame", 0, 0, 0, 0.0},
                                           TimeCase{"NoSpanElsewhere", 0, 0, 30, 0.0}),
                         [](const ::testing::TestParamInfo<TimeCase>& param) { return std::string(param.param.name); });

}  // namespace
