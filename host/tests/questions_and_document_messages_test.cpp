// The host's small modal questions answered from a script, and the messages
// every tag of a document receives around saving, loading and execution.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
std::vector<const GeListNode*> g_heard;  // the tags MSG_DOCUMENT_TIMES reached, in order

class ListenerTag : public TagData {
 public:
  Bool Message(GeListNode* node, LONG type, void* data) override {
    if (type == MSG_DOCUMENTINFO) g_infos.push_back(static_cast<DocumentInfo*>(data)->type);
    if (type == MSG_DOCUMENT_TIMES) g_heard.push_back(node);
    return TRUE;
  }
};

NodeData* AllocListener() { return new ListenerTag; }

// Frees g_victim on the first MSG_DOCUMENT_TIMES it hears and puts a new
// listener after itself in its place (g_reborn: the heap likely hands it the
// victim's memory), then (with g_nested) has the host send the times again
// from inside its answer.
BaseTag* g_victim = nullptr;
BaseTag* g_reborn = nullptr;
bool g_nested = false;

class RemoverTag : public TagData {
 public:
  Bool Message(GeListNode* node, LONG type, void*) override {
    if (type != MSG_DOCUMENT_TIMES || !g_victim) return TRUE;
    BaseTag* victim = g_victim;
    g_victim = nullptr;
    BaseTag::Free(victim);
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

// A tag freed by another's answer while the host sends to every tag is
// skipped, and so is a tag born meanwhile (even where the dead one was); every
// other tag still hears, once per walk.
class TagFreedDuringTheWalkTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    g_heard.clear();
    g_nested = GetParam();
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kListenerTagId, "Listener", 0, &AllocListener, "", nullptr, 0));
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kRemoverTagId, "Remover", 0, &AllocRemover, "", nullptr, 0));
    scene_ = std::make_unique<hostctl::SceneFixture>(std::vector<hostctl::ObjectSpec>{
        hostctl::Obj("A").Tags({kRemoverTagId}), hostctl::Obj("B").Tags({kListenerTagId}),
        hostctl::Obj("C").Tags({kListenerTagId})});
    ASSERT_TRUE(scene_->ok());
  }
  void TearDown() override {
    scene_.reset();
    g_victim = nullptr;
    g_reborn = nullptr;
    g_nested = false;
  }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
};

TEST_P(TagFreedDuringTheWalkTest, IsSkippedAndTheOthersStillHear) {
  BaseTag* const victim = (*scene_)["B"]->GetFirstTag();
  BaseTag* const survivor = (*scene_)["C"]->GetFirstTag();
  g_victim = victim;
  hostctl::SendDocumentTimes(scene_->doc());
  EXPECT_EQ((*scene_)["B"]->GetFirstTag(), nullptr);
  ASSERT_NE(g_reborn, nullptr);
  // The walk started inside the answer finds the new tag beside its maker.
  const std::vector<const GeListNode*> expected =
      GetParam() ? std::vector<const GeListNode*>{g_reborn, survivor, survivor}
                 : std::vector<const GeListNode*>{survivor};
  EXPECT_EQ(g_heard, expected);
}

INSTANTIATE_TEST_SUITE_P(Walks, TagFreedDuringTheWalkTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("AnotherWalkStartedInTheAnswer") : std::string("OneWalk");
                         });

}  // namespace
