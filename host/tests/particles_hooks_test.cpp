// The emitter's particles, scene hooks per document and the headless dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

#include "hostctl/dialogs.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hostsdk.h"
#include "support/param_name.h"

namespace {

class EmitterTest : public ::testing::Test {
 protected:
  // scene_ is built before SetUp runs. Births at 2 per frame and a lifetime of 3 frames keep at
  // most 6 particles alive.
  void SetUp() override {
    emitter_ = scene_["E"];
    ASSERT_NE(emitter_, nullptr);
    emitter_->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, 2);
    emitter_->GetDataInstance()->SetLong(EMITTER_LIFETIME, 3);
  }
  // Sets the document time to frame at 30 frames per second, runs every pass, and lists the unique
  // numbers of the particles under the emitter's cache root, in cache order.
  std::vector<LONG> IPsAt(LONG frame) {
    scene_.doc()->SetTime(BaseTime(frame, 30));
    scene_.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
    std::vector<LONG> ips;
    BaseObject* root = emitter_->GetCache();
    for (BaseObject* p = root ? root->GetDown() : nullptr; p; p = p->GetNext()) ips.push_back(p->GetUniqueIP());
    return ips;
  }
  // One emitter named E in a fresh document.
  hostctl::SceneFixture scene_{{hostctl::Obj("E", HOST_OBJECT_EMITTER)}};
  BaseObject* emitter_ = nullptr;
};

TEST_F(EmitterTest, ParticlesKeepTheirNumbersWhileTheyLive) {
  // Numbers count from 1 in order of birth.
  EXPECT_EQ(IPsAt(0), (std::vector<LONG>{1, 2}));
  // Frame 2 holds the births of frames 0, 1 and 2, which are 1 to 6, even though frame 1 was never
  // asked for.
  EXPECT_EQ(IPsAt(2), (std::vector<LONG>{1, 2, 3, 4, 5, 6}));
  // With a lifetime of 3, frame 4 keeps the births of frames 2 to 4, which are 5 to 10; 1 to 4
  // have died.
  EXPECT_EQ(IPsAt(4), (std::vector<LONG>{5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(static_cast<ParticleObject*>(emitter_)->GetParticleCount(), 6);
}

// The host shows no frame outside the document: an emitter asked past the
// last frame answers as at the last frame.
TEST_F(EmitterTest, PastTheLastFrameTheParticlesAreThoseOfTheLastFrame) {
  const std::vector<LONG> last = IPsAt(90);
  ASSERT_EQ(last.size(), 6u);
  EXPECT_EQ(IPsAt(1000), last);
}

// A document whose frames span more than a LONG holds (its first frame is
// MINLONGl): the particles' numbers stay positive, distinct and fixed while
// they live.
class HugeDocumentEmitterTest : public EmitterTest {
 protected:
  // The document's bounds lie far beyond what a LONG frame can hold. Three births per frame give 9
  // live particles.
  void SetUp() override {
    EmitterTest::SetUp();
    scene_.doc()->SetMinTime(BaseTime(-1e300));
    scene_.doc()->SetMaxTime(BaseTime(1e300));
    emitter_->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, 3);
  }
  // Nine particles, no number repeated, and every number above zero.
  static void ExpectNumbered(const std::vector<LONG>& ips) {
    ASSERT_EQ(ips.size(), 9u);
    EXPECT_EQ(std::set<LONG>(ips.begin(), ips.end()).size(), ips.size());
    EXPECT_GT(*std::min_element(ips.begin(), ips.end()), 0);
  }
};

TEST_F(HugeDocumentEmitterTest, ParticlesKeepPositiveNumbersWhileTheyLive) {
  const std::vector<LONG> at = IPsAt(1000);
  const std::vector<LONG> next = IPsAt(1001);
  ExpectNumbered(at);
  ExpectNumbered(next);
  // The six particles born at frames 999 and 1000 are still alive at 1001 and keep their numbers
  // and order.
  EXPECT_EQ(std::vector<LONG>(at.begin() + 3, at.end()), std::vector<LONG>(next.begin(), next.begin() + 6));
}

// The births up to the last frame a LONG holds end there.
TEST_F(HugeDocumentEmitterTest, TheLastFrameHasItsParticles) {
  // MAXLONGl is the last frame this document's times reach.
  ExpectNumbered(IPsAt(MAXLONGl));
  EXPECT_EQ(static_cast<ParticleObject*>(emitter_)->GetParticleCount(), 9);
}

struct DocumentFrameCase {
  const char* name;
  // The document's first and last times, and the time being asked about.
  BaseTime start, end, time;
  LONG frame;
};

void PrintTo(const DocumentFrameCase& c, std::ostream* os) { *os << c.name; }

class DocumentFrameTest : public ::testing::TestWithParam<DocumentFrameCase> {};

TEST_P(DocumentFrameTest, TheFrameOfATimeLiesWithinTheDocument) {
  const DocumentFrameCase& c = GetParam();
  hostctl::SceneFixture scene({hostctl::Obj("N")});
  scene.doc()->SetMinTime(c.start);
  scene.doc()->SetMaxTime(c.end);
  EXPECT_EQ(hostctl::DocumentFrame(*scene.doc(), c.time), c.frame);
}

constexpr Real kHuge = 1e300;

// Times are clamped into the document: before its start gives the first frame, past its end gives
// the last, and NaN gives the first. An end before the start gives the start. A time just short of
// frame 45 still gives 45, and huge bounds clamp to the LONG limits.
INSTANTIATE_TEST_SUITE_P(
    Times, DocumentFrameTest,
    ::testing::Values(
        DocumentFrameCase{"Inside", BaseTime(0, 30), BaseTime(90, 30), BaseTime(45, 30), 45},
        DocumentFrameCase{"AHairBelowAFrame", BaseTime(0, 30), BaseTime(90, 30), BaseTime(1.5 - 1e-12), 45},
        DocumentFrameCase{"BeforeTheFirst", BaseTime(10, 30), BaseTime(90, 30), BaseTime(-5, 30), 10},
        DocumentFrameCase{"PastTheLast", BaseTime(0, 30), BaseTime(90, 30), BaseTime(MAXLONGl, 30), 90},
        DocumentFrameCase{"FarPastTheLast", BaseTime(0, 30), BaseTime(90, 30), BaseTime(kHuge), 90},
        DocumentFrameCase{"NoNumber", BaseTime(10, 30), BaseTime(90, 30),
                          BaseTime(std::numeric_limits<Real>::quiet_NaN()), 10},
        DocumentFrameCase{"EndBeforeTheStart", BaseTime(60, 30), BaseTime(30, 30), BaseTime(45, 30), 60},
        DocumentFrameCase{"HugeDocumentEnd", BaseTime(-kHuge), BaseTime(kHuge), BaseTime(kHuge), MAXLONGl},
        DocumentFrameCase{"HugeDocumentStart", BaseTime(-kHuge), BaseTime(kHuge), BaseTime(-kHuge), MINLONGl}),
    ParamName());

TEST(EmitterAloneTest, AnEmitterInNoDocumentHasNoParticles) {
  auto* emitter = static_cast<ParticleObject*>(BaseObject::Alloc(HOST_OBJECT_EMITTER));
  ASSERT_NE(emitter, nullptr);
  // With no document there are no passes, so the count stays 0.
  EXPECT_EQ(emitter->GetParticleCount(), 0);
  BaseObject* op = emitter;
  BaseObject::Free(op);
}

class CountingHook : public SceneHookData {
 public:
  // Non-throwing new, so an allocation failure is answered with null rather than an exception.
  static NodeData* Alloc() { return new (std::nothrow) CountingHook; }
  // Records the number of calls, along with the document and the hook type of the last one.
  void FreeSceneHook(BaseSceneHook* hook, BaseDocument* doc) override {
    ++calls;
    seen_doc = doc;
    seen_type = hook->GetType();
  }
  int calls = 0;
  BaseDocument* seen_doc = nullptr;
  LONG seen_type = 0;
};

// Each pass calls the hook's FreeSceneHook once, even a pass run with all flags FALSE, so two
// passes give 2 calls.
TEST(SceneHookTest, EveryPassEndsWithTheDocumentsHook) {
  hostctl::RegistryGuard registry;
  ASSERT_TRUE(RegisterSceneHookPlugin(1099301, "hook", 0, &CountingHook::Alloc, 10, 0));
  hostctl::SceneFixture scene({hostctl::Obj("N")});
  BaseSceneHook* hook = scene.doc()->FindSceneHook(1099301);
  ASSERT_NE(hook, nullptr);
  // Looking up the same id again returns the same hook; an id that was never registered returns
  // null.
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
    // Group 0 with two columns; it is the first entry in Gadgets().
    GroupBegin(0, 36, 2, 1, String("G"), 0);
    AddEditNumberArrows(100, 8, 320);
    AddButton(200, 16, 120, 0, String("go"));
    box = static_cast<LinkBoxGui*>(AddCustomGui(300, CUSTOMGUI_LINKBOX, String(), 8, 320, 0, BaseContainer()));
    GroupEnd();
    return TRUE;
  }
  // Value 5, limited to the range 1 to 10.
  Bool InitValues() override { return SetLong(100, 5, 1, 10); }
  // Records every gadget id the dialog is told about, in order.
  Bool Command(LONG id, const BaseContainer&) override {
    commands.push_back(id);
    return TRUE;
  }
  std::vector<LONG> commands;
  LinkBoxGui* box = nullptr;
};

TEST(DialogTest, LayoutBuildsGadgetsThatAUserSets) {
  TwoGadgetDialog dlg;
  // Opening the dialog registers it under 1099400 so FindOpenDialog can find it; Close removes it
  // again.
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
  // Setting a value, setting a link and pressing the button each reach Command, in the order they
  // happened.
  EXPECT_EQ(dlg.commands, (std::vector<LONG>{100, 300, 200}));
  dlg.Close();
  EXPECT_EQ(hostctl::FindOpenDialog(1099400), nullptr);
}

}  // namespace
