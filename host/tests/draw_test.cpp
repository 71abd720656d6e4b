// The viewport of the stand-in host: an object's Draw callback called for one
// pass with a BaseDraw that records its line strips in world space, and the
// count of update events.
#include <gtest/gtest.h>

#include "hostctl/draw.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"

namespace {

constexpr LONG kDrawingObject = 1000201;
constexpr LONG kSilentObject = 1000202;

// Draws, in the handles pass only, a strip of two points at the origin and
// along +X in the object's space, a vertex outside any strip, and a strip
// left open; answers the pass number plus 10.
class Drawing : public ObjectData {
 public:
  LONG Draw(BaseObject* op, DRAWPASS pass, BaseDraw* bd, BaseDrawHelp* bh) override {
    if (pass == DRAWPASS_HANDLES) {
      bd->SetMatrix_Matrix(op, bh->GetMg());
      bd->LineStripBegin();
      bd->LineStrip(LVector(0, 0, 0), LVector(1, 0, 0), NOCLIP_D);
      bd->LineStrip(LVector(10, 0, 0), LVector(0, 1, 0), 0);
      bd->LineStripEnd();
      bd->LineStrip(LVector(5, 5, 5), LVector(0, 0, 1), 0);  // outside a strip: ignored
      bd->LineStripBegin();
      bd->LineStrip(LVector(0, 1, 0), LVector(0, 0, 1), 0);
    }
    return 10 + pass;
  }
};
NodeData* AllocDrawing() { return new Drawing; }
NodeData* AllocSilent() { return new ObjectData; }

bool Register(LONG id, DataAllocator alloc, bool with_draw) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR;
  rec.destructor = &BaseData::Destructor;
  rec.alloc = alloc;
  if (with_draw) rec.Draw = &ObjectData::Draw;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Drawn", &rec, sizeof rec);
}

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Register(kDrawingObject, &AllocDrawing, true));
    ASSERT_TRUE(Register(kSilentObject, &AllocSilent, false));
  }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
};

TEST_F(DrawTest, StripsAreRecordedInWorldSpaceUnderTheParentsMatrix) {
  BaseObject* parent = BaseObject::Alloc(HOST_OBJECT_NULL);
  BaseObject* op = BaseObject::Alloc(kDrawingObject);
  ASSERT_NE(parent, nullptr);
  ASSERT_NE(op, nullptr);
  parent->SetMg(LMatrix(LVector(100, 0, 0), {1, 0, 0}, {0, 1, 0}, {0, 0, 1}));
  op->InsertUnder(parent);
  op->SetMl(LMatrix(LVector(0, 0, 5), {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}));  // turned a quarter about Z

  const hostctl::DrawRecord record = hostctl::DrawObject(op, DRAWPASS_HANDLES);
  EXPECT_EQ(record.result, 12);
  ASSERT_EQ(record.strips.size(), 2u);
  ASSERT_EQ(record.strips[0].vertices.size(), 2u);
  EXPECT_EQ(record.strips[0].vertices[0].position, LVector(100, 0, 5));
  EXPECT_EQ(record.strips[0].vertices[1].position, LVector(100, 10, 5));
  EXPECT_EQ(record.strips[0].vertices[0].color, LVector(1, 0, 0));
  EXPECT_EQ(record.strips[0].vertices[0].flags, NOCLIP_D);
  EXPECT_EQ(record.strips[0].vertices[1].flags, 0);
  ASSERT_EQ(record.strips[1].vertices.size(), 1u);  // left open: kept as drawn
  EXPECT_EQ(record.strips[1].vertices[0].position, LVector(99, 0, 5));
  BaseObject::Free(parent);
}

TEST_F(DrawTest, OtherPassesAndObjectsWithoutDrawRecordNothing) {
  BaseObject* op = BaseObject::Alloc(kDrawingObject);
  BaseObject* silent = BaseObject::Alloc(kSilentObject);
  BaseObject* host_object = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(op, nullptr);
  for (DRAWPASS pass : {DRAWPASS_OBJECT, DRAWPASS_BOX, DRAWPASS_HIGHLIGHTS}) {
    const hostctl::DrawRecord record = hostctl::DrawObject(op, pass);
    EXPECT_EQ(record.result, 10 + pass);
    EXPECT_TRUE(record.strips.empty()) << pass;
  }
  for (BaseObject* other : {silent, host_object, static_cast<BaseObject*>(nullptr)}) {
    const hostctl::DrawRecord record = hostctl::DrawObject(other, DRAWPASS_HANDLES);
    EXPECT_EQ(record.result, DRAWRESULT_SKIP);
    EXPECT_TRUE(record.strips.empty());
  }
  BaseObject::Free(op);
  BaseObject::Free(silent);
  BaseObject::Free(host_object);
}

TEST(EventTest, EveryEventAddIsCounted) {
  const std::int64_t before = hostctl::EventsAdded();
  EventAdd();
  EventAdd(EVENT_0);
  EXPECT_EQ(hostctl::EventsAdded(), before + 2);
}

}  // namespace
