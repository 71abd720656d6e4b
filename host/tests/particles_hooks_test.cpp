// The emitter's particles, scene hooks per document and the headless dialog.
#include <gtest/gtest.h>

#include "hostctl/dialogs.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hostsdk.h"

namespace {

class EmitterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    emitter_ = scene_["E"];
    ASSERT_NE(emitter_, nullptr);
    emitter_->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, 2);
    emitter_->GetDataInstance()->SetLong(EMITTER_LIFETIME, 3);
  }
  std::vector<LONG> IPsAt(LONG frame) {
    scene_.doc()->SetTime(BaseTime(frame, 30));
    scene_.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    std::vector<LONG> ips;
    BaseObject* root = emitter_->GetCache();
    for (BaseObject* p = root ? root->GetDown() : nullptr; p; p = p->GetNext()) ips.push_back(p->GetUniqueIP());
    return ips;
  }
  hostctl::SceneFixture scene_{{hostctl::Obj("E", HOST_OBJECT_EMITTER)}};
  BaseObject* emitter_ = nullptr;
};

TEST_F(EmitterTest, ParticlesKeepTheirNumbersWhileTheyLive) {
  EXPECT_EQ(IPsAt(0), (std::vector<LONG>{1, 2}));
  EXPECT_EQ(IPsAt(2), (std::vector<LONG>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(IPsAt(4), (std::vector<LONG>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(static_cast<ParticleObject*>(emitter_)->GetParticleCount(), 6);
}

TEST(EmitterAloneTest, AnEmitterInNoDocumentHasNoParticles) {
  auto* emitter = static_cast<ParticleObject*>(BaseObject::Alloc(HOST_OBJECT_EMITTER));
  ASSERT_NE(emitter, nullptr);
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  BaseObject* op = emitter;
  BaseObject::Free(op);
}

class CountingHook : public SceneHookData {
 public:
  static NodeData* Alloc() { return new (std::nothrow) CountingHook; }
  void FreeSceneHook(BaseSceneHook* hook, BaseDocument* doc) override {
    ++calls;
    seen_doc = doc;
    seen_type = hook->GetType();
  }
  int calls = 0;
  BaseDocument* seen_doc = nullptr;
  LONG seen_type = 0;
};

TEST(SceneHookTest, EveryPassEndsWithTheDocumentsHook) {
  hostctl::RegistryGuard registry;
  ASSERT_TRUE(RegisterSceneHookPlugin(1099301, "hook", 0, &CountingHook::Alloc, 10, 0));
  hostctl::SceneFixture scene({hostctl::Obj("N")});
  BaseSceneHook* hook = scene.doc()->FindSceneHook(1099301);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(scene.doc()->FindSceneHook(1099301), hook);
  EXPECT_EQ(scene.doc()->FindSceneHook(1099302), nullptr);
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, FALSE, 0);
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  auto* data = static_cast<CountingHook*>(hook->GetNodeData());
  EXPECT_EQ(data->calls, 2);
  EXPECT_EQ(data->seen_doc, scene.doc());
  EXPECT_EQ(data->seen_type, 1099301);
}

class TwoGadgetDialog : public GeDialog {
 public:
  Bool CreateLayout() override {
    SetTitle(String("T"));
    GroupBegin(0, 36, 2, 1, String("G"), 0);
    AddEditNumberArrows(100, 8, 320);
    AddButton(200, 16, 120, 0, String("go"));
    box = static_cast<LinkBoxGui*>(AddCustomGui(300, CUSTOMGUI_LINKBOX, String(), 8, 320, 0, BaseContainer()));
    GroupEnd();
    return TRUE;
  }
  Bool InitValues() override { return SetLong(100, 5, 1, 10); }
  Bool Command(LONG id, const BaseContainer&) override {
    commands.push_back(id);
    return TRUE;
  }
  std::vector<LONG> commands;
  LinkBoxGui* box = nullptr;
};

TEST(DialogTest, LayoutBuildsGadgetsThatAUserSets) {
  TwoGadgetDialog dlg;
  ASSERT_TRUE(dlg.Open(DLG_TYPE_ASYNC, 1099400, -1, -1, 500, 300));
  EXPECT_EQ(hostctl::FindOpenDialog(1099400), &dlg);
  ASSERT_EQ(dlg.Gadgets().size(), 4u);
  EXPECT_EQ(dlg.Gadgets()[1].kind, GadgetKind::Number);
  EXPECT_EQ(dlg.Gadgets()[1].group, 0);
  // A user cannot type beyond the field's range.
  ASSERT_TRUE(hostctl::SetGadgetLong(dlg, 100, 99));
  LONG v = 0;
  dlg.GetLong(100, v);
  EXPECT_EQ(v, 10);
  hostctl::SceneFixture scene({hostctl::Obj("N")});
  ASSERT_TRUE(hostctl::SetGadgetLink(dlg, 300, scene["N"]));
  EXPECT_EQ(dlg.box->GetLink(scene.doc()), scene["N"]);
  hostctl::PressGadget(dlg, 200);
  EXPECT_EQ(dlg.commands, (std::vector<LONG>{100, 300, 200}));
  dlg.Close();
  EXPECT_EQ(hostctl::FindOpenDialog(1099400), nullptr);
}

}  // namespace
