// A module with the sweep generator, the tween generator and doubles of the
// two sound variation tags registered, its res/ folder and string table in
// place; the host's documents closed on both ends.
#pragma once

#include <gtest/gtest.h>

#include "hostctl/scene.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/tween/objtween.h"
#include "object/module/gravitation_register.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/sound/tag/sound_tag_doubles.h"

namespace sweep_test {

class SweepFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The built folder is only read here; a test that changes resources
    // copies them into folder_ first.
    ASSERT_TRUE(ModuleFolder::ActivateBuilt());
    ASSERT_TRUE(my_RegisterObjectPlugin(SuperSweep_EXPeriment::plugin_id, "Sweep", 0x800c,
                                        &SuperSweep_EXPeriment::Alloc, "Oplug0_0", 0));
    ASSERT_TRUE(my_RegisterObjectPlugin(ObjectTween_EXPeriment::plugin_id, "Tween", 0xc,
                                        &ObjectTween_EXPeriment::Alloc, "Oplug7_0", 0));
    ASSERT_TRUE(sound_test::RegisterSoundTagDoubles());
  }

  static SuperSweep_EXPeriment& SweepOf(BaseObject* op) {
    return *static_cast<SuperSweep_EXPeriment*>(op->GetNodeData());
  }
  // A sound tag double after op's other tags, switched on.
  static BaseTag* AddSoundTag(BaseObject* op) {
    BaseTag* last = nullptr;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) last = t;
    BaseTag* tag = op->MakeTag(SuperSweep_EXPeriment::sound_tag_id, last);
    if (tag) tag->GetDataInstance()->SetBool(340400, TRUE);
    return tag;
  }
  static sound_test::SoundProgram& ProgramOf(BaseTag* tag) {
    return sound_test::DoubleOf<sound_test::PartTagDouble>(tag).program;
  }

  // Stores a straight curve from (0, y0) to (1, y1) under id.
  static void StoreLineCurve(BaseContainer& bc, LONG id, Real y0, Real y1) {
    SplineData* curve = SplineData::Alloc();
    ASSERT_NE(curve, nullptr);
    curve->InsertKnot(0, y0);
    curve->InsertKnot(1, y1);
    curve->MakeLinearSpline_tinkered0(-1);
    bc.SetData(id, GeData(*curve));
    SplineData::Free(curve);
  }

  ModuleStateGuard state_;
  ModuleFolder folder_;
  hostctl::SceneGuard scene_;
};

// One sweep object with its defaults, in no document.
class SweepObjectFixture : public SweepFixture {
 protected:
  void SetUp() override {
    SweepFixture::SetUp();
    op_ = BaseObject::Alloc(SuperSweep_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

  SuperSweep_EXPeriment& sweep() { return SweepOf(op_); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }

  BaseObject* op_ = nullptr;
};

}  // namespace sweep_test
