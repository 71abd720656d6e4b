/*
 * These tests check what the tween generator builds from its children in an open document. A blend
 * value picks a position among the enabled inputs in child order. That value can also come from a
 * pending value set on the generator, from the blend curve, or from a sound tag's curve. The
 * output is a copy blended between neighbouring inputs: matrices, container reals, points, light
 * parameters, and the material on the tween's own texture tag. No input, a hidden timing window or
 * unblendable children give an empty null instead. The fixture's Evaluate frees the previous
 * output before taking a new one, and TearDown frees the last. Further cases feed non-finite blend
 * values, odd timing reals and failing allocations, and expect finite results and unchanged host
 * node counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/material.h"
#include "hostctl/scene.h"
#include "hostsdk/hs_container.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_layershader.h"
#include "hostsdk/hs_tag.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_polygon.h"
#include "hostsdk/hs_splinedata.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/tween/objtween_ids.h"
#include "support/param_name.h"
#include "unit/object/generators/odd_real_settings.h"
#include "unit/object/generators/tween/layer_strengths.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/sound/tag/sound_tag_doubles.h"
#include "unit/object/splines/ops/failure_injection.h"

namespace {

using namespace tween_ids;

// These parameter ids are read and written on lights and materials. kLightCarrier must not appear
// in the output's container.
constexpr LONG kLightBrightness = 90001;
constexpr LONG kLightCarrier = 4711;
constexpr LONG kMaterialValue = 1000;

// A tween at the top of an open document of frames 0 to 90 at 30 frames per
// second, its inputs added by the test.
class TweenEvaluationTest : public ::testing::Test {
 protected:
  static constexpr LONG kFps = 30;

  // The module and the sound tag doubles are registered before any test makes a sound tag. The
  // document is opened and made active so that the tween can take its time, fps and frame span
  // from it. That span runs from 0 to 90 frames, which is 0 to 3 seconds.
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(sound_test::RegisterSoundTagDoubles());
    doc_ = BaseDocument::Alloc();
    ASSERT_NE(doc_, nullptr);
    hostctl::OpenDocument(doc_);
    hostctl::SetActiveDocument(doc_);
    doc_->SetFps(kFps);
    doc_->SetMinTime(BaseTime(0.0));
    doc_->SetMaxTime(BaseTime(90, kFps));
    op_ = BaseObject::Alloc(ObjectTween_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
    doc_->InsertObject(op_, nullptr, nullptr);
  }
  // Evaluate keeps at most one output in output_, so freeing it here covers every evaluation in a
  // test.
  void TearDown() override { BaseObject::Free(output_); }

  // The cast is valid because op_ was allocated with the tween's plugin id.
  ObjectTween_EXPeriment& tween() { return *static_cast<ObjectTween_EXPeriment*>(op_->GetNodeData()); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }

  // A plain input at x, its parameter 5 holding x too.
  BaseObject* AddInput(Real x, bool enabled = true) {
    BaseObject* input = BaseObject::Alloc(HOST_OBJECT_NULL);
    if (!input) return nullptr;
    input->SetMl(MatrixMove({x, 0, 0}));
    input->GetDataInstance()->SetReal(5, x);
    input->SetDeformMode(enabled);
    input->InsertUnderLast(op_);
    return input;
  }
  // A polygon input with one point per value, each point at (0, value, 0).
  PolygonObject* AddPolygon(const std::vector<Real>& heights) {
    // The polygon object has points only and no polygons.
    PolygonObject* poly = PolygonObject::Alloc(static_cast<LONG>(heights.size()), 0);
    if (!poly) return nullptr;
    LVector* points = poly->GetPointW();
    for (size_t i = 0; i < heights.size(); ++i) points[i] = LVector(0, heights[i], 0);
    poly->InsertUnderLast(op_);
    return poly;
  }
  // A material of the document whose parameter kMaterialValue holds value.
  BaseMaterial* AddMaterial(Real value) {
    // The value -1 is used by tests as a mark that a material was never written.
    BaseMaterial* mat = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
    if (!mat) return nullptr;
    mat->GetDataInstance()->SetReal(kMaterialValue, value);
    doc_->InsertMaterial(mat);
    return mat;
  }
  // Attaches mat through a new texture tag on op. Answers false when the tag cannot be made.
  static bool Texture(BaseObject* op, BaseMaterial* mat) {
    auto* tag = static_cast<TextureTag*>(op->MakeTag(HOST_TAG_TEXTURE));
    if (!tag) return false;
    tag->SetMaterial(mat);
    return true;
  }
  // Two inputs at 0 and 100 with materials whose value is 0 and 100, the
  // tween's own texture tag on a third material; answers that one.
  BaseMaterial* TexturedInputsAndTarget() {
    // All five objects are made before any check, so a failed allocation anywhere answers null.
    BaseObject* a = AddInput(0);
    BaseObject* b = AddInput(100);
    BaseMaterial* ma = AddMaterial(0);
    BaseMaterial* mb = AddMaterial(100);
    BaseMaterial* target = AddMaterial(-1);
    if (!a || !b || !ma || !mb || !target) return nullptr;
    return Texture(a, ma) && Texture(b, mb) && Texture(op_, target) ? target : nullptr;
  }
  // Gives the material a layer shader with two layers in channel 3.
  static LayerShader* TwoLayers(BaseMaterial* mat) {
    // Channel 3 is switched on first, then given a layer shader, and two layers are added to it.
    // Any failing step answers null.
    if (!hostctl::SetMaterialChannel(mat, 3, true)) return nullptr;
    auto* shader = static_cast<LayerShader*>(hostctl::SetChannelShader(mat, 3, HOST_SHADER_LAYER));
    if (!shader || !hostctl::AddShaderLayer(shader, 1) || !hostctl::AddShaderLayer(shader, 1)) return nullptr;
    return shader;
  }
  BaseObject* Evaluate() {
    // The old output is freed before the call, so output_ holds only the latest result or null.
    BaseObject::Free(output_);
    output_ = tween().GetVirtualObjects(op_, nullptr);
    return output_;
  }

  // The sound variation tags are doubles whose sound a test programs.
  RegisteredModule module_{plugin_ids::sound_tag_sweep, plugin_ids::sound_tag_tween};
  BaseDocument* doc_ = nullptr;
  BaseObject* op_ = nullptr;
  BaseObject* output_ = nullptr;
};

TEST_F(TweenEvaluationTest, NoInputGivesANullObject) {
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(output_->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(output_->GetDown(), nullptr);
}

// The default blend lands just short of halfway. The values fit a factor of 0.99999999 on the
// blend position: 100 * 0.5 * 0.99999999 = 49.9999995.
TEST_F(TweenEvaluationTest, HalfwayBetweenTwoInputs) {
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, 49.9999995, 1e-9);
  EXPECT_NEAR(output_->GetDataInstance()->GetReal(5), 49.9999995, 1e-9);
}

TEST_F(TweenEvaluationTest, OneInputIsCopiedAsItIs) {
  ASSERT_NE(AddInput(30), nullptr);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(output_->GetMl().off.x, 30);
}

// Curve value 1 with three inputs: the last pair, almost at its end.
TEST_F(TweenEvaluationTest, CurveValueOneTakesTheLastPair) {
  // Over three inputs, curve value 1 gives position 2 * 0.99999999 = 1.99999998. That is the pair
  // from 100 to 200 at fraction 0.99999998.
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  ASSERT_NE(AddInput(200), nullptr);
  bc().SetReal(blend_value, 1.0);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, 100 + 100 * 0.99999998, 1e-7);
}

TEST_F(TweenEvaluationTest, DisabledChildIsNoInput) {
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(50, false), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  // The disabled input at 50 is skipped, so 0.25 blends the inputs at 0 and 100 and gives 25.
  bc().SetReal(blend_value, 0.25);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, 25, 1e-5);
}

TEST_F(TweenEvaluationTest, PendingValueWinsOverTheBlendValue) {
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  // pending_blend_on makes 0.1 replace the stored blend value, giving 10 instead of the default
  // halfway.
  tween().pending_blend_on = 1;
  tween().pending_blend_value = 0.1;
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, 10, 1e-5);
}

TEST_F(TweenEvaluationTest, BeforeTheWindowGivesAnEmptyNull) {
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  // With these timing settings, 0.5 seconds falls where the output is an empty null. At 1.5
  // seconds the usual halfway blend of 50 comes back.
  bc().SetLong(timing_mode, 40);
  bc().SetLong(timing_before, 10);
  doc_->SetTime(BaseTime(0.5));
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(output_->GetType(), HOST_OBJECT_NULL);
  doc_->SetTime(BaseTime(1.5));
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, 50, 1e-5);
}

// Without a blend curve the blend value is taken as it is.
TEST_F(TweenEvaluationTest, MissingCurveReadsAsTheStraightLine) {
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  bc().RemoveData(blend_curve);
  // 0.3 on the straight line over inputs at 0 and 100 gives 30.
  bc().SetReal(blend_value, 0.3);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, 30, 1e-5);
}

// A blend value that is no finite number, stored or handed in, reads as 0:
// the first input exactly, with or without a blend curve. The inputs stand
// away from the origin, where an empty result would lie.
struct NonFiniteBlendCase {
  const char* name;
  Real value;
  bool with_curve;
  bool pending;
};

// Prints a case by its name in gtest messages.
void PrintTo(const NonFiniteBlendCase& c, std::ostream* os) { *os << c.name; }

class TweenNonFiniteBlend : public TweenEvaluationTest, public ::testing::WithParamInterface<NonFiniteBlendCase> {};

TEST_P(TweenNonFiniteBlend, ReadsAsZeroAndGivesTheFirstInput) {
  const NonFiniteBlendCase& c = GetParam();
  // The inputs at 100 and 200 keep the expected first input, at exactly 100, apart from an empty
  // result at the origin.
  ASSERT_NE(AddInput(100), nullptr);
  ASSERT_NE(AddInput(200), nullptr);
  if (!c.with_curve) bc().RemoveData(blend_curve);
  if (c.pending) {
    tween().pending_blend_on = 1;
    tween().pending_blend_value = c.value;
  } else {
    bc().SetReal(blend_value, c.value);
  }
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(output_->GetType(), HOST_OBJECT_NULL);
  EXPECT_EQ(output_->GetMl().off.x, 100);
  EXPECT_EQ(output_->GetDataInstance()->GetReal(5), 100);
}

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

// Stored values cover NaN and both infinities, with and without a curve. The pending value is
// tried with NaN only.
INSTANTIATE_TEST_SUITE_P(
    Values, TweenNonFiniteBlend,
    ::testing::Values(NonFiniteBlendCase{"StoredNaNWithCurve", kNaN, true, false},
                      NonFiniteBlendCase{"StoredPlusInfinityWithCurve", kInf, true, false},
                      NonFiniteBlendCase{"StoredMinusInfinityWithCurve", -kInf, true, false},
                      NonFiniteBlendCase{"StoredNaNWithoutCurve", kNaN, false, false},
                      NonFiniteBlendCase{"StoredPlusInfinityWithoutCurve", kInf, false, false},
                      NonFiniteBlendCase{"StoredMinusInfinityWithoutCurve", -kInf, false, false},
                      NonFiniteBlendCase{"PendingNaNWithCurve", kNaN, true, true},
                      NonFiniteBlendCase{"PendingNaNWithoutCurve", kNaN, false, true}),
    ParamName());

// The timing window's reals holding odd values: the output's place is finite,
// and as with the setting absent for the values that are no number.
class TweenOddTiming : public TweenEvaluationTest, public ::testing::WithParamInterface<odd_reals::OddCase> {
 protected:
  // Opens the timing window from 1 to 2 with the same mode and lead as above, then stores the
  // case's value, or null for the absent case, at the case's id. Answers the output's offset
  // together with parameter 5 as x. An evaluation that fails, or an output without a real at 5,
  // answers an empty shape.
  odd_reals::Shape Output(const odd_reals::OddReal* value) {
    bc().SetLong(timing_mode, 40);
    bc().SetLong(timing_before, 10);
    bc().SetReal(timing_start, 1.0);
    bc().SetReal(timing_end, 2.0);
    odd_reals::Store(bc(), std::get<0>(GetParam()).id, value);
    // An empty null (the window hiding the output) has no place to compare.
    if (!Evaluate() || output_->GetDataInstance()->GetType(5) != DA_REAL) return {};
    return {{output_->GetMl().off, LVector(output_->GetDataInstance()->GetReal(5), 0, 0)}, {}};
  }
};

// Before the window's start, where a window that is wrongly on hides the
// output.
TEST_P(TweenOddTiming, GivesAFinitePlaceAsIfAbsent) {
  // 0.5 seconds lies before the window's start at 1.0, so an odd value that wrongly switches the
  // window on would hide the output there.
  ASSERT_NE(AddInput(100), nullptr);
  ASSERT_NE(AddInput(200), nullptr);
  doc_->SetTime(BaseTime(0.5));
  const odd_reals::OddReal& value = std::get<1>(GetParam());
  const odd_reals::Shape absent = Output(nullptr);
  odd_reals::ExpectAsAbsent(absent, Output(&value), value);
}

// Every odd value is tried for both timing_start and timing_end.
INSTANTIATE_TEST_SUITE_P(Reals, TweenOddTiming,
                         odd_reals::EveryOddValueOf({{"TimingStart", timing_start}, {"TimingEnd", timing_end}}),
                         odd_reals::OddCaseName());

TEST_F(TweenEvaluationTest, PointsFollowTheParabolasThroughTheNeighbours) {
  // Single-point inputs at heights 0, 1, 1 and 0. The parabola through the first three, y = 1.5x -
  // 0.5x², gives 2.25 - 1.125 = 1.125 at x 1.5. The parabola through the last three gives the same
  // by symmetry.
  ASSERT_NE(AddPolygon({0}), nullptr);
  ASSERT_NE(AddPolygon({1}), nullptr);
  ASSERT_NE(AddPolygon({1}), nullptr);
  ASSERT_NE(AddPolygon({0}), nullptr);
  // Curve value 0.5 over four inputs: position 1.5, the middle pair.
  ASSERT_NE(Evaluate(), nullptr);
  auto* poly = static_cast<PolygonObject*>(output_);
  ASSERT_EQ(poly->GetPointCount(), 1);
  EXPECT_NEAR(poly->GetPointR()[0].y, 1.125, 1e-6);
}

TEST_F(TweenEvaluationTest, UnequalPointCountsBlendTheCommonPoints) {
  // Only the first two points are common to both inputs: 0 and 10 blend to 5. The third point
  // exists in the first input only and keeps its 7. The output has the larger point count.
  ASSERT_NE(AddPolygon({0, 0, 7}), nullptr);
  ASSERT_NE(AddPolygon({10, 10}), nullptr);
  bc().SetReal(blend_value, 0.5);
  ASSERT_NE(Evaluate(), nullptr);
  auto* poly = static_cast<PolygonObject*>(output_);
  ASSERT_EQ(poly->GetPointCount(), 3);
  EXPECT_NEAR(poly->GetPointR()[1].y, 5, 1e-6);
  EXPECT_EQ(poly->GetPointR()[2].y, 7);
}

// Two children of type 5109 are not blended; the result is an empty null.
TEST_F(TweenEvaluationTest, TwoEmittersGiveAnEmptyNull) {
  for (int i = 0; i < 2; ++i) {
    BaseObject* emitter = BaseObject::Alloc(5109);
    ASSERT_NE(emitter, nullptr);
    emitter->InsertUnderLast(op_);
  }
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(output_->GetType(), HOST_OBJECT_NULL);
}

TEST_F(TweenEvaluationTest, TwoLightsBlendTheirLightParameters) {
  // Brightness 0 and 2 at blend 0.25 gives 0.5, and the output stays a light.
  for (Real brightness : {0.0, 2.0}) {
    BaseObject* light = BaseObject::Alloc(HOST_OBJECT_LIGHT);
    ASSERT_NE(light, nullptr);
    light->SetParameter(DescID(DescLevel(kLightBrightness)), GeData(brightness), DESCFLAGS_0);
    light->InsertUnderLast(op_);
  }
  bc().SetReal(blend_value, 0.25);
  ASSERT_NE(Evaluate(), nullptr);
  ASSERT_EQ(output_->GetType(), HOST_OBJECT_LIGHT);
  GeData brightness;
  ASSERT_TRUE(output_->GetParameter(DescID(DescLevel(kLightBrightness)), brightness, DESCFLAGS_0));
  EXPECT_NEAR(brightness.GetReal(), 0.5, 1e-6);
  // The carrier of the light parameters stays the tween's own business.
  EXPECT_EQ(output_->GetDataInstance()->GetType(kLightCarrier), DA_NIL);
}

// Materials holding 0 and 100 blend into the target as 49.9999995, and the output gets no texture
// tag of its own.
TEST_F(TweenEvaluationTest, TargetMaterialBecomesTheBlendOfTheInputsMaterials) {
  BaseMaterial* target = TexturedInputsAndTarget();
  ASSERT_NE(target, nullptr);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(target->GetDataInstance()->GetReal(kMaterialValue), 49.9999995, 1e-9);
  EXPECT_EQ(output_->GetTag(HOST_TAG_TEXTURE), nullptr);
  // Nothing changed since: the material is not written again.
  const std::int64_t writes = hostctl::MaterialWrites(target);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::MaterialWrites(target), writes);
}

// At frame 45 of 0 to 90 the layer factor is the curve at one half.
TEST_F(TweenEvaluationTest, LayerShaderTakesTheTimeInsteadOfTheBlend) {
  // With a layer shader in the target, the time, not the blend, drives the layers. Frame 45 of 0
  // to 90 gives f = 0.5 * 0.99999999. The top layer takes f and the bottom 1 - f. The material
  // value stays -1, and a repeated evaluation adds no write.
  BaseMaterial* target = TexturedInputsAndTarget();
  ASSERT_NE(target, nullptr);
  LayerShader* layers = TwoLayers(target);
  ASSERT_NE(layers, nullptr);
  doc_->SetTime(BaseTime(45, kFps));
  ASSERT_NE(Evaluate(), nullptr);
  const std::vector<Real> strengths = LayerStrengths(layers);
  ASSERT_EQ(strengths.size(), 2u);
  EXPECT_NEAR(strengths[0], 1 - 0.5 * 0.99999999, 1e-12);
  EXPECT_NEAR(strengths[1], 0.5 * 0.99999999, 1e-12);
  EXPECT_EQ(target->GetDataInstance()->GetReal(kMaterialValue), -1);
  const std::int64_t writes = hostctl::MaterialWrites(target);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::MaterialWrites(target), writes);
}

// A document whose first and last frame coincide has no time span: the
// layers take the curve at 0 (here 0.2), a number.
TEST_F(TweenEvaluationTest, DocumentWithoutTimeSpanGivesFiniteLayers) {
  BaseMaterial* target = TexturedInputsAndTarget();
  ASSERT_NE(target, nullptr);
  LayerShader* layers = TwoLayers(target);
  ASSERT_NE(layers, nullptr);
  // The curve runs from 0.2 at 0 to 0.8 at 1. The curve is copied into the container, so freeing
  // it right after is allowed.
  SplineData* curve = SplineData::Alloc();
  ASSERT_NE(curve, nullptr);
  curve->InsertKnot(0, 0.2);
  curve->InsertKnot(1, 0.8);
  bc().SetData(blend_curve, GeData(*curve));
  SplineData::Free(curve);
  // With the first and last frame both at 0 the span is zero. Frames 0 and 30 both give layers 0.2
  // * 0.99999999 and 1 minus that.
  doc_->SetMaxTime(BaseTime(0.0));
  for (LONG frame : {0, 30}) {
    doc_->SetTime(BaseTime(frame, kFps));
    ASSERT_NE(Evaluate(), nullptr);
    const std::vector<Real> strengths = LayerStrengths(layers);
    ASSERT_EQ(strengths.size(), 2u);
    EXPECT_NEAR(strengths[1], 0.2 * 0.99999999, 1e-12) << frame;
    EXPECT_NEAR(strengths[0], 1 - 0.2 * 0.99999999, 1e-12) << frame;
  }
}

TEST_F(TweenEvaluationTest, LightsLeaveTheMaterialAlone) {
  // Each light carries its own textured material. The tween's material keeps 5 and sees no write.
  BaseMaterial* mat = AddMaterial(5);
  ASSERT_NE(mat, nullptr);
  ASSERT_TRUE(Texture(op_, mat));
  for (Real v : {0.0, 100.0}) {
    BaseObject* light = BaseObject::Alloc(HOST_OBJECT_LIGHT);
    ASSERT_NE(light, nullptr);
    light->InsertUnderLast(op_);
    BaseMaterial* own = AddMaterial(v);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(Texture(light, own));
  }
  const std::int64_t writes = hostctl::MaterialWrites(mat);
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::MaterialWrites(mat), writes);
  EXPECT_EQ(mat->GetDataInstance()->GetReal(kMaterialValue), 5);
}

// A first input with children of its own answers its current state as it
// is, without blending, and the intermediate copy does not outlive the call.
TEST_F(TweenEvaluationTest, FirstInputWithChildrenGivesItsCurrentState) {
  // The first input holds a polygon child. The output sits at the first input's place with its
  // child below it. Once that output is freed, the live node count is back to its start, so the
  // intermediate copy was freed inside the call.
  BaseObject* first = AddInput(0);
  ASSERT_NE(first, nullptr);
  PolygonObject* child = PolygonObject::Alloc(3, 0);
  ASSERT_NE(child, nullptr);
  child->InsertUnderLast(first);
  ASSERT_NE(AddInput(100), nullptr);
  const std::int64_t live = hostctl::LiveNodesTotal();
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(output_->GetMl().off.x, 0);
  EXPECT_EQ(output_->GetDataInstance()->GetReal(5), 0);
  ASSERT_NE(output_->GetDown(), nullptr);
  BaseObject::Free(output_);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live);
}

TEST_F(TweenEvaluationTest, RepeatedEvaluationLeavesNothingBehind) {
  ASSERT_NE(AddPolygon({0, 1}), nullptr);
  ASSERT_NE(AddPolygon({2, 3}), nullptr);
  // The first evaluation sets the baseline. The second frees that output and makes a new one with
  // the same number of live nodes.
  ASSERT_NE(Evaluate(), nullptr);
  const std::int64_t live = hostctl::LiveNodesTotal();
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live);
}

TEST_F(TweenEvaluationTest, EveryFailedAllocationLeavesNothingBehind) {
  ASSERT_NE(AddPolygon({0, 1}), nullptr);
  ASSERT_NE(AddPolygon({2, 3}), nullptr);
  // For each failure kind, a clean run counts the failable calls. Failures are then injected at
  // each call from 1 to that count plus one, where the last run has nothing to fail. After every
  // run the output is freed and the node count must equal the baseline. That baseline is taken
  // after the fixture's own output is freed.
  for (failure_test::Failing kind : {failure_test::Failing::kTable, failure_test::Failing::kScene}) {
    BaseObject::Free(output_);
    const std::int64_t live = hostctl::LiveNodesTotal();
    const std::int64_t calls =
        failure_test::CallsOf(kind, [this] {
          BaseObject* out = tween().GetVirtualObjects(op_, nullptr);
          BaseObject::Free(out);
        });
    ASSERT_GE(calls, 0);
    for (std::int64_t n = 1; n <= calls + 1; ++n) {
      failure_test::Arm(kind, n);
      BaseObject* out = tween().GetVirtualObjects(op_, nullptr);
      failure_test::Disarm();
      BaseObject::Free(out);
      ASSERT_EQ(hostctl::LiveNodesTotal(), live) << failure_test::FailingName(kind) << " " << n;
    }
  }
}

// The tween's sound variation tag with a flat response curve at 1, its
// sound answering as the case programs it.
struct SoundCase {
  // One tween sound tag setup: on goes into the tag's Bool at 22400, and can_compute, valid and
  // lambda program the tag's double.
  const char* name;
  Bool on;
  Bool can_compute;
  int valid;
  double lambda;
  Real expected_x;  // inputs at 0 and 100, blend value 0.25
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class TweenSoundEvaluationTest : public TweenEvaluationTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(TweenSoundEvaluationTest, TagCurveWeighsInByTheSoundValue) {
  const SoundCase& c = GetParam();
  ASSERT_NE(AddInput(0), nullptr);
  ASSERT_NE(AddInput(100), nullptr);
  bc().SetReal(blend_value, 0.25);
  // The tag's flat curve at 1 stands against the tween's own curve at 0.25. Weight 1 gives
  // position 1, which is 100. Weight 0 gives 25. Half weight gives 0.5 * 25 + 0.5 * 100 = 62.5. A
  // tag that is off, cannot compute, or answers an invalid value or NaN leaves 25.
  BaseTag* tag = op_->MakeTag(plugin_ids::sound_tag_tween);
  ASSERT_NE(tag, nullptr);
  SplineData* flat = SplineData::Alloc();
  ASSERT_NE(flat, nullptr);
  flat->InsertKnot(0, 1);
  flat->InsertKnot(1, 1);
  tag->GetDataInstance()->SetData(blend_curve, GeData(*flat));
  SplineData::Free(flat);
  tag->GetDataInstance()->SetBool(22400, c.on);
  auto& sound = sound_test::DoubleOf<sound_test::TweenTagDouble>(tag);
  sound.program.can_compute = c.can_compute;
  sound.program.ok = c.valid;
  sound.program.lambda = c.lambda;
  ASSERT_NE(Evaluate(), nullptr);
  EXPECT_NEAR(output_->GetMl().off.x, c.expected_x, 1e-5);
}

// Each case is named after its own name field.
INSTANTIATE_TEST_SUITE_P(
    SoundTag, TweenSoundEvaluationTest,
    ::testing::Values(SoundCase{"WeightOneTakesTheTagCurveOnly", TRUE, TRUE, TRUE, 1.0, 100},
                      SoundCase{"WeightZeroTakesTheOwnCurveOnly", TRUE, TRUE, TRUE, 0.0, 25},
                      SoundCase{"HalfWeightMixesBothCurves", TRUE, TRUE, TRUE, 0.5, 62.5},
                      SoundCase{"SwitchedOffTagIsIgnored", FALSE, TRUE, TRUE, 1.0, 25},
                      SoundCase{"TagThatCannotComputeIsIgnored", TRUE, FALSE, TRUE, 1.0, 25},
                      SoundCase{"InvalidSoundValueIsIgnored", TRUE, TRUE, FALSE, 1.0, 25},
                      SoundCase{"SoundValueThatIsNoNumberIsIgnored", TRUE, TRUE, TRUE, std::nan(""), 25}),
    [](const ::testing::TestParamInfo<SoundCase>& param) { return std::string(param.param.name); });

}  // namespace
