// The host's small modal questions answered from a script, and the messages
// every tag of a document receives around saving, loading and execution.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostctl/questions.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "support/temp_dir.h"

namespace {

constexpr LONG kListenerTagId = 1000471;

std::vector<LONG> g_infos;  // the kinds of MSG_DOCUMENTINFO, in order

class ListenerTag : public TagData {
 public:
  Bool Message(GeListNode*, LONG type, void* data) override {
    if (type == MSG_DOCUMENTINFO) g_infos.push_back(static_cast<DocumentInfo*>(data)->type);
    return TRUE;
  }
};

NodeData* AllocListener() { return new ListenerTag; }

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

}  // namespace
