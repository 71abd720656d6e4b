// A document with one generator per sound tag variant, each carrying its
// real, registered sound tag; the host's questions, modal dialogs and the
// tag's requests to later steps are scripted and recorded.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/description.h"
#include "hostctl/dialogs.h"
#include "hostctl/questions.h"
#include "hostctl/scene_fixture.h"
#include "object/framework/plugin_ids.h"
#include "object/sound/tag/grav_tween.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/sound/store/sound_store_fixture.h"

namespace sound_test {

// One row of the parameter table: a display name, the plugin ID the scene object "G" is made as,
// and the sound tag plugin ID attached to it.
struct VariantCase {
  const char* name;
  LONG generator;
  LONG tag;
};

// Built once as a function-local static, so every parameterized suite sees the same six rows in
// the same order.
inline const std::vector<VariantCase>& Variants() {
  static const std::vector<VariantCase> cases = {
      {"Sweep", plugin_ids::sweep_generator, plugin_ids::sound_tag_sweep},
      {"Growth", plugin_ids::growth_object, plugin_ids::sound_tag_growth},
      {"Morph", plugin_ids::morph_object, plugin_ids::sound_tag_morph},
      {"Mix", plugin_ids::mixing_generator, plugin_ids::sound_tag_mixing},
      {"Helix", plugin_ids::helix_generator, plugin_ids::sound_tag_helix},
      {"Tween", plugin_ids::tween_generator, plugin_ids::sound_tag_tween},
  };
  return cases;
}

// gtest's name generator, so an instance is suffixed with e.g. "Sweep" instead of an index.
inline std::string VariantName(const ::testing::TestParamInfo<VariantCase>& info) { return info.param.name; }
// Found by argument-dependent lookup, so failure output prints the case name rather than the
// struct's bytes.
inline void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

// Slot parameters every variant shares.
inline LONG ChannelOn(LONG slot) { return 22600 + slot; }
// Each slot's parameter ID is a base plus the slot number; slot 3, for instance, gives 22703 here.
inline LONG ChannelLoad(LONG slot) { return 22700 + slot; }
inline LONG ChannelText(LONG slot) { return 22800 + slot; }
inline LONG ChannelGain(LONG slot) { return 22900 + slot; }

class SoundTagTest : public SoundStoreTest {
 protected:
  void SetUp() override {
    SoundStoreTest::SetUp();
    ASSERT_TRUE(module_.ok());
    hostctl::ResetDialogScript();
    // Points the tag code's global request log at this fixture's array, so each test sees only its
    // own requests.
    svt_request_log = &requests_;
    svt_document_times_messages = 0;
  }
  void TearDown() override {
    // Detached before the scene is reset, so nothing done while the scene is destroyed lands in
    // requests_.
    svt_request_log = nullptr;
    hostctl::ResetDialogScript();
    scene_.reset();
    SoundStoreTest::TearDown();
  }

  // A generator of `generator` type named "G" with the tag `tag`, and a
  // second object "Other".
  BaseTag* MakeTagged(LONG generator, LONG tag) {
    scene_ = std::make_unique<hostctl::SceneFixture>(
        std::vector<hostctl::ObjectSpec>{hostctl::Obj("G", generator), hostctl::Obj("Other")});
    // On a failed scene this returns null and leaves tag_ unchanged, so callers must check before
    // Core() or Bc().
    if (!scene_->ok()) return nullptr;
    tag_ = (*scene_)["G"]->MakeTag(tag);
    return tag_;
  }
  BaseTag* MakeSweepTag() { return MakeTagged(plugin_ids::sweep_generator, plugin_ids::sound_tag_sweep); }

  // Core() and Bc() fall back to tag_ when given null and do not check the result, so they need a
  // made tag whose node data is a SoundVarTag_EvalSoundPart.
  SoundVarTag_EvalSoundPart& Core(BaseTag* tag = nullptr) {
    return *dynamic_cast<SoundVarTag_EvalSoundPart*>((tag ? tag : tag_)->GetNodeData());
  }
  BaseContainer& Bc(BaseTag* tag = nullptr) { return *(tag ? tag : tag_)->GetDataInstance(); }

  // Copies the matching requests in the order they were logged, so a caller may keep the result
  // while more requests arrive.
  std::vector<SoundVarTag_request> Requests(SoundVarTag_request_kind kind) const {
    std::vector<SoundVarTag_request> out;
    for (std::size_t i = 0; i < requests_.Size(); ++i) {
      if (requests_[i].kind == kind) out.push_back(requests_[i]);
    }
    return out;
  }
  std::vector<LONG> Events() const {
    std::vector<LONG> out;
    for (const SoundVarTag_request& r : Requests(SoundVarTag_request_kind::event)) {
      // Two event modes are dropped, so expected lists name only the rest, as in
      // {svt_SOUNDVARTAG_NEWSOUND} after a load.
      if (r.mode != svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING && r.mode != svt_SOUNDVARTAG_INITSOUNDVARTAG_A) {
        out.push_back(r.mode);
      }
    }
    return out;
  }
  // The reason of each recompute request in order, e.g. {0, 444} after a slot button loads a
  // channel.
  std::vector<LONG> RecomputeReasons() const {
    std::vector<LONG> out;
    for (const SoundVarTag_request& r : Requests(SoundVarTag_request_kind::recompute)) out.push_back(r.reason);
    return out;
  }

  RegisteredModule module_;
  // Declared after module_, so it is constructed after the module and destroyed before it.
  hostctl::QuestionGuard questions_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  NothrowGrowArray<SoundVarTag_request> requests_;
  BaseTag* tag_ = nullptr;
};

}  // namespace sound_test
