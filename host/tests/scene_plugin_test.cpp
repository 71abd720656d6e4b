// Plug-in nodes: made through the registry, their data's callbacks called by
// the host, their data freed with the node.
#include <gtest/gtest.h>

#include <vector>

#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"

namespace {

constexpr LONG kObjectId = 1000101;
constexpr LONG kTagId = 1000102;
// Registered with no allocator, so no node of this type can be made.
constexpr LONG kHeadingId = 1000103;
// Parameter id that Watched answers and stores in its own state; any other id falls through to the
// node's container.
constexpr LONG kOwnParameter = 10;  // the plug-in answers and stores this one itself

// What the host did to plug-in data, for the tests to read.
struct Journal {
  // Constructed minus destroyed Watched objects. TearDown requires 0, so every plug-in data object
  // must have been destroyed by the end of each test.
  int live = 0;
  int inits = 0;
  int frees = 0;
  int copies = 0;
  // Returned by Init; false makes the node allocation fail after the data is made.
  bool init_answer = true;
  // Returned by CopyTo; false makes a clone of a Watched node fail.
  bool copy_answer = true;
  // Message types in the order the data received them.
  std::vector<LONG> messages;
  std::vector<GeListNode*> nodes;  // the node each Init saw
};
Journal g_journal;

template <typename Base>
class Watched : public Base {
 public:
  // Construction and destruction move live, so the count shows exactly which data objects the host
  // still holds.
  Watched() { ++g_journal.live; }
  ~Watched() override { --g_journal.live; }
  // Records the node it is called with, so tests can check Init sees the node that owns the data.
  Bool Init(GeListNode* node) override {
    ++g_journal.inits;
    g_journal.nodes.push_back(node);
    return g_journal.init_answer;
  }
  void Free(GeListNode* node) override {
    (void)node;
    ++g_journal.frees;
  }
  // Writes the message type into data as a LONG when data is given. It answers false only for type
  // 99.
  Bool Message(GeListNode* node, LONG type, void* data) override {
    (void)node;
    g_journal.messages.push_back(type);
    if (data) *static_cast<LONG*>(data) = type;
    return type != 99;
  }
  // Copies state into the destination data, which the host has already allocated; copy_answer
  // decides whether the clone goes on.
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn) override {
    (void)snode;
    (void)dnode;
    (void)flags;
    (void)trn;
    ++g_journal.copies;
    static_cast<Watched*>(dest)->state = state;
    return g_journal.copy_answer;
  }
  // Handles only kOwnParameter. Returning FALSE for any other id leaves the parameter to the
  // host's container, as the parameter test shows with id 11.
  Bool GetDParameter(GeListNode* node, const DescID& id, GeData& data, DESCFLAGS_GET& flags) override {
    (void)node;
    if (id[0].id != kOwnParameter) return FALSE;
    data = GeData(state);
    flags |= DESCFLAGS_GET_PARAM_GET;
    return TRUE;
  }
  // Stores kOwnParameter in state, so the container never gets an entry for it.
  Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_SET& flags) override {
    (void)node;
    if (id[0].id != kOwnParameter) return FALSE;
    state = data.GetLong();
    flags |= DESCFLAGS_SET_PARAM_SET;
    return TRUE;
  }
  // Answers true only for type 4242; the object test shows the host still answers true for its own
  // base type.
  Bool IsInstanceOf(const GeListNode* node, LONG type) const override {
    (void)node;
    return type == 4242;
  }

  LONG state = 0;
};

NodeData* AllocObject() { return new Watched<ObjectData>; }
NodeData* AllocTag() { return new Watched<TagData>; }
// An allocator that returns no data, so allocating its type must give no node.
NodeData* AllocNothing() { return nullptr; }

// Fills every callback slot with the ObjectData member, so the host reaches the Watched overrides.
// info becomes the node's GetInfo, and alloc may be null.
Bool RegisterObject(LONG id, DataAllocator alloc, LONG info) {
  ObjectPluginRecord rec;
  rec.info = info;
  rec.alloc = alloc;
  rec.destructor = &BaseData::Destructor;
  rec.Init = &ObjectData::Init;
  rec.Free = &ObjectData::Free;
  rec.Message = &ObjectData::Message;
  rec.CopyTo = &ObjectData::CopyTo;
  rec.GetDParameter = &ObjectData::GetDParameter;
  rec.SetDParameter = &ObjectData::SetDParameter;
  rec.IsInstanceOf = &ObjectData::IsInstanceOf;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Watched", &rec, sizeof rec);
}

class PluginNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_journal = Journal();
    // The object carries two info bits, which GetInfo must return unchanged.
    ASSERT_TRUE(RegisterObject(kObjectId, &AllocObject, OBJECT_GENERATOR | OBJECT_ISSPLINE));
    ASSERT_TRUE(RegisterObject(kHeadingId, nullptr, OBJECT_GENERATOR));
    // Registers the tag with TAG_VISIBLE, which the tag test reads back through GetInfo.
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kTagId, "Watched tag", TAG_VISIBLE, &AllocTag, "", nullptr, 0));
  }
  // Every node made during the test must have had its plug-in data destroyed by now.
  void TearDown() override { EXPECT_EQ(g_journal.live, 0); }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
};

TEST_F(PluginNodeTest, ObjectHoldsItsDataFromTheRegisteredAllocator) {
  BaseObject* op = BaseObject::Alloc(kObjectId);
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(op->GetType(), kObjectId);
  EXPECT_EQ(op->GetInfo(), OBJECT_GENERATOR | OBJECT_ISSPLINE);
  ASSERT_NE(op->GetNodeData(), nullptr);
  EXPECT_EQ(g_journal.live, 1);
  EXPECT_EQ(g_journal.inits, 1);
  // Init ran once, on the new node itself.
  EXPECT_EQ(g_journal.nodes, (std::vector<GeListNode*>{op}));
  EXPECT_EQ(hostctl::LiveNodes(kObjectId), 1);
  EXPECT_TRUE(op->IsInstanceOf(4242));
  // The plug-in answers for 4242, and the host still answers for its own base type.
  EXPECT_TRUE(op->IsInstanceOf(HOST_BASE_OBJECT));
  EXPECT_FALSE(op->IsInstanceOf(4243));
  BaseObject::Free(op);
  EXPECT_EQ(g_journal.frees, 1);
  EXPECT_EQ(g_journal.live, 0);
  EXPECT_EQ(hostctl::LiveNodes(kObjectId), 0);
}

TEST_F(PluginNodeTest, WhatCannotBeMadeGivesNoNode) {
  const std::int64_t before = hostctl::LiveNodesTotal();
  EXPECT_EQ(BaseObject::Alloc(kHeadingId), nullptr);  // a heading has no allocator
  EXPECT_EQ(BaseObject::Alloc(kTagId), nullptr);      // a tag is no object
  EXPECT_EQ(BaseTag::Alloc(kObjectId), nullptr);
  EXPECT_EQ(BaseObject::Alloc(1000999), nullptr);     // not registered
  ASSERT_TRUE(RegisterObject(1000104, &AllocNothing, 0));
  // An allocator that returns null gives no node.
  EXPECT_EQ(BaseObject::Alloc(1000104), nullptr);
  g_journal.init_answer = false;
  // Init answering false gives no node. Init ran once, and the data it was given was destroyed
  // again.
  EXPECT_EQ(BaseObject::Alloc(kObjectId), nullptr);
  EXPECT_EQ(g_journal.inits, 1);
  EXPECT_EQ(g_journal.live, 0);
  // With the first scene allocation refused, no node is made and the live-node total stays
  // unchanged.
  hostctl::FailSceneAllocationNumber(1);
  g_journal.init_answer = true;
  EXPECT_EQ(BaseObject::Alloc(kObjectId), nullptr);
  EXPECT_EQ(hostctl::LiveNodesTotal(), before);
}

TEST_F(PluginNodeTest, MessagesReachTheNodeDataWithTheirRecord) {
  hostctl::SceneFixture scene({hostctl::Obj("P", kObjectId).Tags({kTagId})});
  ASSERT_TRUE(scene.ok());
  LONG record = 0;
  // The data wrote the message type into record, showing the pointer reaches the plug-in.
  EXPECT_TRUE(scene["P"]->Message(18, &record));
  EXPECT_EQ(record, 18);
  // Message 99 is the one Watched answers false.
  EXPECT_FALSE(scene["P"]->Message(99));
  EXPECT_TRUE(scene["P"]->GetFirstTag()->Message(5));
  EXPECT_EQ(g_journal.messages, (std::vector<LONG>{18, 99, 5}));
  BaseObject* host_object = BaseObject::Alloc(HOST_OBJECT_NULL);
  // A host-made object has no Watched data, so message 99 does not reach the journal and is
  // answered true.
  EXPECT_TRUE(host_object->Message(99));
  BaseObject::Free(host_object);
}

TEST_F(PluginNodeTest, ParametersGoThroughTheNodeDataBeforeTheContainer) {
  BaseObject* op = BaseObject::Alloc(kObjectId);
  EXPECT_TRUE(op->SetParameter(DescLevel(kOwnParameter), GeData(LONG{7}), DESCFLAGS_0));
  // Id 10 was taken by the plug-in, so the container has nothing stored under it.
  EXPECT_EQ(op->GetDataInstance()->GetType(kOwnParameter), DA_NIL);  // kept by the plug-in
  EXPECT_TRUE(op->SetParameter(DescLevel(11), GeData(LONG{8}), DESCFLAGS_0));
  EXPECT_EQ(op->GetDataInstance()->GetLong(11), 8);  // left to the host
  GeData value;
  ASSERT_TRUE(op->GetParameter(DescLevel(kOwnParameter), value, DESCFLAGS_0));
  EXPECT_EQ(value.GetLong(), 7);
  ASSERT_TRUE(op->GetParameter(DescLevel(11), value, DESCFLAGS_0));
  EXPECT_EQ(value.GetLong(), 8);
  // Neither the plug-in nor the container has id 12, so the get fails.
  EXPECT_FALSE(op->GetParameter(DescLevel(12), value, DESCFLAGS_0));
  BaseObject::Free(op);
}

TEST_F(PluginNodeTest, CloneMakesNewDataThatThePluginFills) {
  BaseObject* op = BaseObject::Alloc(kObjectId);
  op->SetParameter(DescLevel(kOwnParameter), GeData(LONG{5}), DESCFLAGS_0);
  op->MakeTag(kTagId);
  BaseObject* copy = op->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetNodeData(), op->GetNodeData());
  // Four live data objects: op, op's tag, the copy and the copy's tag.
  EXPECT_EQ(g_journal.live, 4);
  // Each clone of the object and of its tag gives the plugin one CopyTo call.
  EXPECT_EQ(g_journal.copies, 2);  // the object's data and its tag's
  GeData value;
  copy->GetParameter(DescLevel(kOwnParameter), value, DESCFLAGS_0);
  EXPECT_EQ(value.GetLong(), 5);
  BaseObject::Free(copy);

  // With CopyTo answering false the clone is null, and its new data is destroyed again, bringing
  // live back to 2.
  g_journal.copy_answer = false;
  EXPECT_EQ(op->GetClone(COPYFLAGS_0, nullptr), nullptr);
  EXPECT_EQ(g_journal.live, 2);
  BaseObject::Free(op);
}

TEST_F(PluginNodeTest, TagsAreMadeThroughTheirAllocatorToo) {
  hostctl::SceneFixture scene({hostctl::Obj("P")});
  BaseTag* tag = scene["P"]->MakeTag(kTagId);
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->GetInfo(), TAG_VISIBLE);
  // MakeTag attaches the tag to P and makes its data through the registered allocator.
  EXPECT_EQ(tag->GetObject(), scene["P"]);
  EXPECT_NE(tag->GetNodeData(), nullptr);
  EXPECT_EQ(g_journal.nodes, (std::vector<GeListNode*>{tag}));
  // A variable tag cannot be made under this plug-in tag's id.
  EXPECT_EQ(VariableTag::Alloc(kTagId, 1), nullptr);
  // Killing the tag calls Free on its data and destroys it.
  scene["P"]->KillTag(kTagId);
  EXPECT_EQ(g_journal.frees, 1);
  EXPECT_EQ(g_journal.live, 0);
}

}  // namespace
