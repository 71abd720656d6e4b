// The host's small modal questions answered from a script, and the messages
// every tag of a document receives around saving, loading and execution.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostctl/questions.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "scene_counters.h"
#include "support/temp_dir.h"

namespace {

constexpr LONG kListenerTagId = 1000471;
constexpr LONG kRemoverTagId = 1000472;

std::vector<LONG> g_infos;               // the kinds of MSG_DOCUMENTINFO, in order
std::vector<std::string> g_heard_on;     // the objects of the tags MSG_DOCUMENT_TIMES reached, in order

class ListenerTag : public TagData {
 public:
  Bool Message(GeListNode* node, LONG type, void* data) override {
    if (type == MSG_DOCUMENTINFO) g_infos.push_back(static_cast<DocumentInfo*>(data)->type);
    if (type == MSG_DOCUMENT_TIMES) g_heard_on.push_back(static_cast<BaseTag*>(node)->GetObject()->GetName().str());
    return TRUE;
  }
};

NodeData* AllocListener() { return new ListenerTag; }

// What the remover does as it hears MSG_DOCUMENT_TIMES. The first time it
// frees g_victims and puts a new listener after itself in its place
// (g_reborn: the heap likely hands it a victim's memory), then (with
// g_nested) has the host send the times again from inside its answer; there
// it hears them a second time and frees g_inner_victims, while both walks
// run. Each tag dies with the next allocation of every kind the host counts
// failing; g_death_allocated says whether one asked for memory.
std::vector<BaseTag*> g_victims;
std::vector<BaseTag*> g_inner_victims;
BaseTag* g_reborn = nullptr;
bool g_nested = false;
bool g_death_allocated = false;

void FreeWithAllocationsFailing(BaseTag* tag) {
  const std::int64_t runtime_refused = failing_new::FailuresSoFar();
  const std::int64_t host_refused = hostctl::AllocationsRefusedForMemory();
  const std::int64_t scene_refused = hostctl::SceneAllocationsRefused();
  failing_new::FailNumber(1);
  hostctl::FailAllocationNumber(1);
  hostctl::FailSceneAllocationNumber(1);
  BaseTag::Free(tag);
  failing_new::FailNumber(0);
  hostctl::ClearAllocationFailures();
  hostctl::ClearSceneFailures();
  g_death_allocated = g_death_allocated || failing_new::FailuresSoFar() != runtime_refused ||
                      hostctl::AllocationsRefusedForMemory() != host_refused ||
                      hostctl::SceneAllocationsRefused() != scene_refused;
}

void FreeAll(std::vector<BaseTag*>& victims) {
  for (BaseTag* victim : victims) FreeWithAllocationsFailing(victim);
  victims.clear();
}

class RemoverTag : public TagData {
 public:
  Bool Message(GeListNode* node, LONG type, void*) override {
    if (type != MSG_DOCUMENT_TIMES) return TRUE;
    if (g_reborn) {
      FreeAll(g_inner_victims);
      return TRUE;
    }
    FreeAll(g_victims);
    g_reborn = BaseTag::Alloc(kListenerTagId);
    BaseTag* self = static_cast<BaseTag*>(node);
    if (g_reborn) self->GetObject()->InsertTag(g_reborn, self);
    if (g_nested) hostctl::SendDocumentTimes(node->GetDocument());
    return TRUE;
  }
};

NodeData* AllocRemover() { return new RemoverTag; }

TEST(QuestionsTest, AnswersComeFromTheScriptAndEveryQuestionIsRecorded) {
  hostctl::QuestionGuard guard;
  MessageDialog(String("note"));
  hostctl::ScriptQuestionAnswers({true});
  EXPECT_TRUE(QuestionDialog(String("sure?")));
  EXPECT_FALSE(QuestionDialog(String("again?")));  // nothing scripted: no
  hostctl::ScriptFileSelections({std::string("/sounds/a.wav"), std::nullopt});
  Filename file("start.wav");
  EXPECT_TRUE(file.FileSelect(0, 1, String("Save it")));
  EXPECT_EQ(file.GetString().str(), "/sounds/a.wav");
  EXPECT_FALSE(file.FileSelect(0, 0, String("Load it")));
  EXPECT_EQ(file.GetString().str(), "/sounds/a.wav");
  EXPECT_FALSE(file.FileSelect(0, 0, String("Load it")));  // nothing scripted: cancel

  const auto& asked = hostctl::AskedQuestions();
  ASSERT_EQ(asked.size(), 6U);
  EXPECT_EQ(asked[0].kind, hostctl::QuestionKind::message);
  EXPECT_EQ(asked[0].text, "note");
  EXPECT_EQ(asked[1].kind, hostctl::QuestionKind::question);
  EXPECT_EQ(asked[3].kind, hostctl::QuestionKind::file_select);
  EXPECT_EQ(asked[3].start_name, "start.wav");
  EXPECT_EQ(asked[3].flags, 1);
  EXPECT_EQ(asked[3].text, "Save it");
  EXPECT_EQ(asked[4].start_name, "/sounds/a.wav");
}

class DocumentMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_infos.clear();
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kListenerTagId, "Listener", 0, &AllocListener, "", nullptr, 0));
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{
        hostctl::Obj("A").Tags({kListenerTagId}).Children({hostctl::Obj("B").Tags({kListenerTagId})})});
    ASSERT_TRUE(scene_->ok());
  }
  void TearDown() override { scene_.reset(); }
  BaseTag* Tag(const char* name) { return (*scene_)[name]->GetFirstTag(); }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
};

TEST_F(DocumentMessagesTest, EveryTagHearsASaveBeginAndEndAndALoadEnd) {
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const Filename name(String((dir.path() / "scene.vsc").string().c_str()));
  std::string error;
  ASSERT_TRUE(hostctl::SaveDocument(scene_->doc(), name, &error)) << error;
  EXPECT_EQ(g_infos, (std::vector<LONG>{MSG_DOCUMENTINFO_TYPE_SAVE_BEFORE, MSG_DOCUMENTINFO_TYPE_SAVE_BEFORE,
                                        MSG_DOCUMENTINFO_TYPE_SAVE_AFTER, MSG_DOCUMENTINFO_TYPE_SAVE_AFTER}));
  g_infos.clear();
  BaseDocument* loaded = hostctl::LoadDocument(name, &error);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(g_infos, (std::vector<LONG>{MSG_DOCUMENTINFO_TYPE_LOAD, MSG_DOCUMENTINFO_TYPE_LOAD}));
  BaseDocument::Free(loaded);
}

TEST_F(DocumentMessagesTest, EveryTagHearsOfTheTimesBeforeEachPassAndWhenTheHostSaysSo) {
  scene_->doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  hostctl::SendDocumentTimes(scene_->doc());
  for (const char* name : {"A", "B"}) EXPECT_EQ(hostctl::MessagesReceived(*Tag(name), MSG_DOCUMENT_TIMES), 2) << name;
}

// With host tags alone no answer can change the walk, and the host sends to
// each tag as its walk meets it: every tag still hears once per pass, however
// deep its object lies.
TEST(HostTagsAloneTest, EveryTagHearsTheTimesOncePerPassWhereverItsObjectLies) {
  hostctl::SceneGuard scene_guard;
  hostctl::SceneFixture scene(
      {hostctl::Obj("P").Tags({HOST_TAG_TEXTURE, HOST_TAG_PHONG}).Children({
           hostctl::Obj("A").Tags({HOST_TAG_TEXTURE}),
           hostctl::Obj("B").Children({hostctl::Obj("C").Tags({HOST_TAG_PHONG, HOST_TAG_TEXTURE})})}),
       hostctl::Obj("Q").Tags({HOST_TAG_PHONG})});
  ASSERT_TRUE(scene.ok());
  ASSERT_EQ(SceneCounters().live_plugin_tags, 0);  // the walk this test is about
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  int tags = 0;
  for (const char* name : {"P", "A", "C", "Q"}) {
    for (BaseTag* tag = scene[name]->GetFirstTag(); tag; tag = tag->GetNext(), ++tags) {
      EXPECT_EQ(hostctl::MessagesReceived(*tag, MSG_DOCUMENT_TIMES), 2) << name;
    }
  }
  EXPECT_EQ(tags, 6);
}

// Tags that come and go between the sends: a tag counts the times of the
// document it was in when each was sent, and no other. Two documents: "A"
// holds P (a tag) with child C (a tag) and Q; "B" holds R. A hears the times
// twice, then the case moves things, then A hears them three times more and B
// five times.
struct MovingTagCase {
  const char* name;
  // Does the move; answers the tag whose count is checked.
  BaseTag* (*move)(hostctl::SceneFixture& a, hostctl::SceneFixture& b);
  std::int64_t expected;
};

void PrintTo(const MovingTagCase& c, std::ostream* os) { *os << c.name; }

BaseTag* FirstTag(hostctl::SceneFixture& scene, const char* name) { return scene[name]->GetFirstTag(); }

const MovingTagCase kMovingTagCases[] = {
    {"StaysWhereItIs", [](hostctl::SceneFixture& a, hostctl::SceneFixture&) { return FirstTag(a, "C"); }, 5},
    {"TagTakenOffItsObject",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture&) {
       BaseTag* tag = FirstTag(a, "C");
       tag->Remove();
       return tag;
     },
     2},
    {"ParentTakenOutOfTheDocument",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture&) {
       a["P"]->Remove();
       return FirstTag(a, "C");
     },
     2},
    {"TagMovedOntoAnObjectOfTheOtherDocument",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture& b) {
       BaseTag* tag = FirstTag(a, "C");
       b["R"]->InsertTag(tag);
       return tag;
     },
     7},
    {"ParentMovedUnderAnObjectOfTheOtherDocument",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture& b) {
       a["P"]->InsertUnder(b["R"]);
       return FirstTag(a, "C");
     },
     7},
    {"ParentMovedToTheTopOfTheOtherDocument",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture& b) {
       b.doc()->InsertObject(a["P"], nullptr, nullptr);
       return FirstTag(a, "C");
     },
     7},
    {"MovedWithinItsDocument",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture&) {
       a["C"]->InsertUnder(a["Q"]);
       return FirstTag(a, "C");
     },
     5},
    {"NewTagPutOnAnObject",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture&) {
       BaseTag* tag = BaseTag::Alloc(HOST_TAG_PHONG);
       if (tag) a["Q"]->InsertTag(tag);
       return tag;
     },
     3},
    {"TaggedObjectBuiltApartThenInserted",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture&) {
       BaseObject* parent = BaseObject::Alloc(HOST_OBJECT_NULL);
       BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
       BaseTag* tag = BaseTag::Alloc(HOST_TAG_PHONG);
       if (!parent || !child || !tag) return static_cast<BaseTag*>(nullptr);
       child->InsertTag(tag);
       child->InsertUnder(parent);
       a.doc()->InsertObject(parent, a["Q"], nullptr);
       return tag;
     },
     3},
    {"TagTakenOffThenPutBack",
     [](hostctl::SceneFixture& a, hostctl::SceneFixture&) {
       BaseTag* tag = FirstTag(a, "C");
       tag->Remove();
       a["C"]->InsertTag(tag);
       return tag;
     },
     5},
};

// Frees what a move left outside both documents.
void FreeIfLoose(BaseTag* tag) {
  BaseObject* top = tag->GetObject();
  while (top && top->GetUp()) top = top->GetUp();
  if (!top) {
    BaseTag::Free(tag);
  } else if (!top->GetDocument()) {
    BaseObject::Free(top);
  }
}

class MovingTagTest : public ::testing::TestWithParam<MovingTagCase> {
 protected:
  hostctl::SceneGuard scene_guard_;
};

TEST_P(MovingTagTest, CountsTheTimesOfTheDocumentItWasIn) {
  hostctl::SceneFixture a({hostctl::Obj("P").Tags({HOST_TAG_TEXTURE}).Children({hostctl::Obj("C").Tags({HOST_TAG_PHONG})}),
                           hostctl::Obj("Q")});
  hostctl::SceneFixture b({hostctl::Obj("R")}, false);
  ASSERT_TRUE(a.ok() && b.ok());
  ASSERT_EQ(SceneCounters().live_plugin_tags, 0);  // the sends this test is about
  for (int k = 0; k < 2; ++k) a.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  BaseTag* const tag = GetParam().move(a, b);
  ASSERT_NE(tag, nullptr);
  for (int k = 0; k < 3; ++k) hostctl::SendDocumentTimes(a.doc());
  for (int k = 0; k < 5; ++k) hostctl::SendDocumentTimes(b.doc());
  EXPECT_EQ(hostctl::MessagesReceived(*tag, MSG_DOCUMENT_TIMES), GetParam().expected);
  FreeIfLoose(tag);
}

INSTANTIATE_TEST_SUITE_P(Moves, MovingTagTest, ::testing::ValuesIn(kMovingTagCases),
                         [](const ::testing::TestParamInfo<MovingTagCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// A plug-in tag born between the sends makes the host walk the tags again;
// a host tag's count holds the sends of both kinds.
TEST(HostTagsAloneTest, CountsTheSendsBeforeAndAfterAPluginTagIsBorn) {
  hostctl::SceneGuard scene_guard;
  hostctl::RegistryGuard registry;
  ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kListenerTagId, "Listener", 0, &AllocListener, "", nullptr, 0));
  hostctl::SceneFixture scene({hostctl::Obj("A").Tags({HOST_TAG_PHONG}), hostctl::Obj("B")});
  ASSERT_TRUE(scene.ok());
  for (int k = 0; k < 2; ++k) hostctl::SendDocumentTimes(scene.doc());
  BaseTag* listener = BaseTag::Alloc(kListenerTagId);
  ASSERT_NE(listener, nullptr);
  scene["B"]->InsertTag(listener);
  ASSERT_GT(SceneCounters().live_plugin_tags, 0);
  for (int k = 0; k < 3; ++k) hostctl::SendDocumentTimes(scene.doc());
  EXPECT_EQ(hostctl::MessagesReceived(*scene["A"]->GetFirstTag(), MSG_DOCUMENT_TIMES), 5);
  EXPECT_EQ(hostctl::MessagesReceived(*listener, MSG_DOCUMENT_TIMES), 3);
}

// Tags freed by another's answer while the host sends to every tag are
// skipped, and so is a tag born meanwhile (even where a dead one was), by
// the walks that were running when it was born; every other tag still hears,
// once per walk, and no death asks for memory. "A" holds the remover (and
// later the new tag); L0 to L7 one listener each. The tree holds them as A,
// L7, ..., L0, the reverse of the order they were made in, so that the walk's
// order is not that of the tags' addresses.
struct DeathsDuringAWalk {
  const char* name;
  std::vector<int> die_first;  // the listeners freed as the remover first hears
  bool nested;                 // whether the remover then starts another walk
  std::vector<int> die_inner;  // the listeners freed as it hears again, inside it
  // The objects whose tags hear, in order: the inner walk's, then the rest of
  // the outer one's.
  std::vector<std::string> heard_on;
};

void PrintTo(const DeathsDuringAWalk& c, std::ostream* os) { *os << c.name; }

const DeathsDuringAWalk kDeathsDuringAWalk[] = {
    {"OneTagDies", {3}, false, {}, {"L7", "L6", "L5", "L4", "L2", "L1", "L0"}},
    {"SeveralTagsDie", {6, 0, 3}, false, {}, {"L7", "L5", "L4", "L2", "L1"}},
    {"AnotherWalkStartedInTheAnswer",
     {3},
     true,
     {},
     {"A", "L7", "L6", "L5", "L4", "L2", "L1", "L0", "L7", "L6", "L5", "L4", "L2", "L1", "L0"}},
    {"TagsDieInBothWalks",
     {5},
     true,
     {1, 6},
     {"A", "L7", "L4", "L3", "L2", "L0", "L7", "L4", "L3", "L2", "L0"}},
    {"FirstDeathInTheInnerWalk",
     {},
     true,
     {7, 2, 4},
     {"A", "L6", "L5", "L3", "L1", "L0", "L6", "L5", "L3", "L1", "L0"}},
};

constexpr int kListeners = 8;

class TagFreedDuringTheWalkTest : public ::testing::TestWithParam<DeathsDuringAWalk> {
 protected:
  void SetUp() override {
    g_heard_on.clear();
    g_death_allocated = false;
    g_nested = GetParam().nested;
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kListenerTagId, "Listener", 0, &AllocListener, "", nullptr, 0));
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kRemoverTagId, "Remover", 0, &AllocRemover, "", nullptr, 0));
    std::vector<hostctl::ObjectSpec> objects = {hostctl::Obj("A").Tags({kRemoverTagId})};
    for (int k = 0; k < kListeners; ++k) objects.push_back(hostctl::Obj(Listener(k)).Tags({kListenerTagId}));
    scene_ = std::make_unique<hostctl::SceneFixture>(objects);
    ASSERT_TRUE(scene_->ok());
    for (int k = 0; k < kListeners; ++k) scene_->doc()->InsertObject((*scene_)[Listener(k).c_str()], nullptr, nullptr);
    scene_->doc()->InsertObject((*scene_)["A"], nullptr, nullptr);
    for (int k : GetParam().die_first) g_victims.push_back(TagOf(k));
    for (int k : GetParam().die_inner) g_inner_victims.push_back(TagOf(k));
  }
  void TearDown() override {
    scene_.reset();
    g_victims.clear();
    g_inner_victims.clear();
    g_reborn = nullptr;
    g_nested = false;
  }
  static std::string Listener(int k) { return "L" + std::to_string(k); }
  BaseTag* TagOf(int k) { return (*scene_)[Listener(k).c_str()]->GetFirstTag(); }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
  hostctl::AllocFailureGuard alloc_guard_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
};

TEST_P(TagFreedDuringTheWalkTest, IsSkippedAndTheOthersStillHear) {
  hostctl::SendDocumentTimes(scene_->doc());
  ASSERT_NE(g_reborn, nullptr);
  EXPECT_TRUE(g_victims.empty() && g_inner_victims.empty()) << "a tag meant to die lives on";
  for (int k : GetParam().die_first) EXPECT_EQ(TagOf(k), nullptr) << Listener(k);
  for (int k : GetParam().die_inner) EXPECT_EQ(TagOf(k), nullptr) << Listener(k);
  EXPECT_EQ(g_heard_on, GetParam().heard_on);
  EXPECT_FALSE(g_death_allocated) << "a tag dying during the walk asked for memory";
}

INSTANTIATE_TEST_SUITE_P(Walks, TagFreedDuringTheWalkTest, ::testing::ValuesIn(kDeathsDuringAWalk),
                         [](const ::testing::TestParamInfo<DeathsDuringAWalk>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
