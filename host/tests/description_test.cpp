// The parameter panel: descriptions shown with their enabling answers, and
// the records of the description messages.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "failing_new.h"
#include "hostctl/description.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "support/temp_dir.h"

namespace {

// The plugin object's ID; its description, Dpanel, is registered under this ID.
constexpr LONG kPanelId = 1000401;
constexpr LONG kOtherId = 1000402;  // only its description is registered

// Records what the plugin is handed and answers, and SetUp resets it before each test. updated
// stays -1 until a check-update message arrives, and is -2 when that message carries no DescID.
struct Journal {
  bool load_itself = false;
  std::vector<LONG> asked;        // parameters GetDEnabling was asked for
  std::vector<LONG> asked_types;  // the value type handed with each
  std::vector<LONG> buttons;
  GeListNode* dropped = nullptr;
  LONG updated = -1;
  BaseDocument* update_doc = nullptr;
  std::vector<LONG> types;  // every message, in order
};
Journal g;

class Panel : public ObjectData {
 public:
  // When load_itself is unset the plugin loads nothing, so the host shows the description
  // registered under the object's ID. When it is set, the plugin loads Dother and sets
  // DESCFLAGS_DESC_LOADED.
  Bool GetDDescription(GeListNode*, Description* description, DESCFLAGS_DESC& flags) override {
    if (!g.load_itself) return TRUE;
    description->LoadDescription(kOtherId);
    flags |= DESCFLAGS_DESC_LOADED;
    return TRUE;
  }
  // Records the first level's ID and the type of the value handed in, and disables only parameter
  // 20.
  Bool GetDEnabling(GeListNode*, const DescID& id, const GeData& value, DESCFLAGS_ENABLE,
                    const BaseContainer*) override {
    g.asked.push_back(id[0].id);
    g.asked_types.push_back(value.GetType());
    return id[0].id != 20;
  }
  Bool Message(GeListNode*, LONG type, void* data) override {
    g.types.push_back(type);
    if (type == MSG_DESCRIPTION_GETBITMAP) {
      auto* request = static_cast<DescriptionGetBitmap*>(data);
      // A bitmap is handed over only for button 50; the caller of RequestButtonBitmap frees it.
      if (request->id[0].id == 50) request->bmp = BaseBitmap::Alloc();
    }
    if (type == MSG_DESCRIPTION_COMMAND) g.buttons.push_back(static_cast<DescriptionCommand*>(data)->id[0].id);
    if (type == MSG_DESCRIPTION_CHECKDRAGANDDROP) {
      auto* drop = static_cast<DescriptionCheckDragAndDrop*>(data);
      g.dropped = drop->element;
      // A drop is accepted only on parameter 30.
      drop->result = drop->id[0].id == 30;
    }
    if (type == MSG_DESCRIPTION_CHECKUPDATE) {
      auto* update = static_cast<DescriptionCheckUpdate*>(data);
      g.updated = update->descid ? (*update->descid)[0].id : -2;
      g.update_doc = update->doc;
    }
    return TRUE;
  }
};

// The allocator registered in the plugin record; it makes a new Panel for each object.
NodeData* AllocPanel() { return new Panel; }

class DescriptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = Journal();
    ASSERT_TRUE(dir_.ok());
    // Dpanel describes a whole number 10 and a real 20, and Dother describes a link 30. Both are
    // registered, but a plugin is registered only under kPanelId.
    std::filesystem::create_directories(dir_.path() / "res" / "description");
    std::ofstream(dir_.path() / "res" / "description" / "Dpanel.desc") << "DESCRIPTION Dpanel\n10 LONG\n20 REAL\n";
    std::ofstream(dir_.path() / "res" / "description" / "Dother.desc") << "DESCRIPTION Dother\n30 LINK\n";
    const Filename folder(dir_.path().string().c_str());
    ASSERT_TRUE(HostRegisterDescription(folder, kPanelId, "Dpanel"));
    ASSERT_TRUE(HostRegisterDescription(folder, kOtherId, "Dother"));
    ObjectPluginRecord rec;
    rec.alloc = &AllocPanel;
    rec.GetDDescription = &ObjectData::GetDDescription;
    rec.GetDEnabling = &ObjectData::GetDEnabling;
    rec.Message = &ObjectData::Message;
    ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kPanelId, "Panel", &rec, sizeof rec));
    op_ = BaseObject::Alloc(kPanelId);
    ASSERT_NE(op_, nullptr);
  }
  // TearDown runs before the members are destroyed, so op_ is freed while registry_ and dir_ still
  // exist.
  void TearDown() override { BaseObject::Free(op_); }

  hostctl::RegistryGuard registry_;
  TempDir dir_;
  BaseObject* op_ = nullptr;
};

TEST_F(DescriptionTest, RegisteredDescriptionIsShownWithEveryEnablingAnswer) {
  // Only 20 gets a value. Parameter 10 is therefore asked about with a DA_NIL value, and 20 with
  // its stored real.
  op_->GetDataInstance()->SetReal(20, 1.5);
  const hostctl::ShownDescription shown = hostctl::ShowDescription(op_);
  EXPECT_FALSE(shown.loaded_by_plugin);
  ASSERT_EQ(shown.parameters.size(), 2U);
  EXPECT_EQ(shown.parameters[0].id, 10);
  EXPECT_TRUE(shown.parameters[0].enabled);
  EXPECT_EQ(shown.parameters[1].id, 20);
  EXPECT_FALSE(shown.parameters[1].enabled);
  EXPECT_EQ(g.asked, (std::vector<LONG>{10, 20}));
  EXPECT_EQ(g.asked_types, (std::vector<LONG>{DA_NIL, DA_REAL}));
}

TEST_F(DescriptionTest, PluginThatLoadsItsOwnDescriptionIsShownThat) {
  g.load_itself = true;
  const hostctl::ShownDescription shown = hostctl::ShowDescription(op_);
  EXPECT_TRUE(shown.loaded_by_plugin);
  ASSERT_EQ(shown.parameters.size(), 1U);
  EXPECT_EQ(shown.parameters[0].id, 30);
  Description description;
  // An ID with no registered description fails to load.
  EXPECT_FALSE(description.LoadDescription(1000499));
  EXPECT_TRUE(description.LoadDescription(kPanelId));
  // A second load of the same description adds no parameters, so the count stays 2 and index 2 is
  // past the end.
  EXPECT_TRUE(description.LoadDescription(kPanelId));  // nothing twice
  EXPECT_EQ(description.GetParameterCount(), 2);
  EXPECT_EQ(description.GetParameterId(2), -1);
}

TEST_F(DescriptionTest, MessagesCarryTheirRecords) {
  EXPECT_TRUE(hostctl::PressButton(op_, 40));
  EXPECT_EQ(g.buttons, (std::vector<LONG>{40}));
  BaseObject* element = BaseObject::Alloc(HOST_OBJECT_NULL);
  EXPECT_TRUE(hostctl::CheckDrop(op_, 30, element));
  EXPECT_EQ(g.dropped, element);
  // Parameter 31 is refused because Panel accepts drops only on 30.
  EXPECT_FALSE(hostctl::CheckDrop(op_, 31, element));
  BaseObject::Free(element);
  EXPECT_TRUE(hostctl::UserSetParameter(op_, 10, GeData(LONG{3})));
  EXPECT_EQ(op_->GetDataInstance()->GetLong(10), 3);
  EXPECT_EQ(g.updated, 10);
  // op_ is in no document, so the update names none.
  EXPECT_EQ(g.update_doc, nullptr);
  EXPECT_EQ(hostctl::MessagesReceived(*op_, MSG_DESCRIPTION_CHECKUPDATE), 1);
  EXPECT_EQ(hostctl::MessagesReceived(*op_, MSG_DESCRIPTION_COMMAND), 1);
  EXPECT_EQ(hostctl::MessagesReceived(*op_, MSG_UPDATE), 0);
}

TEST_F(DescriptionTest, AnEditEndsWithTheEditDoneMessage) {
  hostctl::UserSetParameter(op_, 20, GeData(2.0));
  // Exactly these two messages, in this order, for one edit.
  EXPECT_EQ(g.types, (std::vector<LONG>{MSG_DESCRIPTION_CHECKUPDATE, MSG_DESCRIPTION_EDIT_DONE}));
}

TEST_F(DescriptionTest, AButtonBitmapIsTheOneTheNodeHandsOver) {
  BaseBitmap* bmp = hostctl::RequestButtonBitmap(op_, 50);
  EXPECT_NE(bmp, nullptr);
  BaseBitmap::Free(bmp);
  EXPECT_EQ(hostctl::RequestButtonBitmap(op_, 51), nullptr);
  // Both requests reach the plugin, including the one for which it hands over no bitmap.
  EXPECT_EQ(hostctl::MessagesReceived(*op_, MSG_DESCRIPTION_GETBITMAP), 2);
}

TEST_F(DescriptionTest, EveryParameterHasSettingsThatLiveWithTheDescription) {
  Description description;
  ASSERT_TRUE(description.LoadDescription(kPanelId));
  BaseContainer* settings = description.GetParameterI(DescID(20), nullptr);
  ASSERT_NE(settings, nullptr);
  settings->SetLong(BITMAPBUTTON_BORDER, 3);
  // Settings written into a parameter stay with the description and are read back by a later
  // lookup.
  EXPECT_EQ(description.GetParameterI(DescID(20), nullptr)->GetLong(BITMAPBUTTON_BORDER), 3);
  EXPECT_EQ(description.GetParameterI(DescID(10), nullptr)->GetCount(), 0);
  EXPECT_EQ(description.GetParameterI(DescID(99), nullptr), nullptr);
  // Unknown IDs and an empty DescID have no settings.
  EXPECT_EQ(description.GetParameterI(DescID(), nullptr), nullptr);
}

// Each allocation of loading a description failing in turn: the answer is
// FALSE with the description as it was, or TRUE with every parameter, each
// with its settings; nothing is thrown at the plug-in that asked.
TEST_F(DescriptionTest, ALoadWithoutMemoryAddsNothingAndThrowsNothing) {
  // Allocation n fails in run n, for n up to 99, and the loop stops at the first run that meets no
  // failure. That run must load.
  bool met_no_failure = false;
  for (std::int64_t n = 1; !met_no_failure && n < 100; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " failing");
    Description description;
    ASSERT_TRUE(description.LoadDescription(kOtherId));
    const LONG before = description.GetParameterCount();
    const failing_new::FailingRun<Bool> run =
        failing_new::RunFailing(n, [&] { return description.LoadDescription(kPanelId); });
    met_no_failure = !run.met_failure;
    ASSERT_FALSE(run.threw);
    const Bool loaded = run.answer;
    // A full load gives 3 parameters: 30 from Dother plus 10 and 20 from Dpanel.
    const LONG expected = loaded ? 3 : before;
    ASSERT_EQ(description.GetParameterCount(), expected) << (loaded ? "loaded" : "refused");
    for (LONG k = 0; k < expected; ++k) {
      EXPECT_NE(description.GetParameterI(DescID(description.GetParameterId(k)), nullptr), nullptr) << k;
    }
    if (met_no_failure) {
      EXPECT_TRUE(loaded);
    }
  }
  EXPECT_TRUE(met_no_failure);
}

TEST_F(DescriptionTest, BitmapButtonValuesDifferByTheirCounter) {
  const GeData first(BitmapButtonStruct(op_, DescID(50), 1));
  const GeData again(BitmapButtonStruct(op_, DescID(50), 1));
  const GeData next(BitmapButtonStruct(op_, DescID(50), 2));
  // Values with the same node, ID and counter compare equal; a different counter alone makes them
  // differ.
  EXPECT_TRUE(first == again);
  EXPECT_FALSE(first == next);
  const auto* data = static_cast<const BitmapButtonStruct*>(next.GetCustomData(CUSTOMDATATYPE_BITMAPBUTTON));
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->node, op_);
  // The stored counter is the one given at construction, 2.
  EXPECT_EQ(data->dirty, 2);
}

}  // namespace
