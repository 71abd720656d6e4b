// Current-state bakes of hostile scenes: builds that ask for current states
// of each other without end, and instance chains too long or round in a
// circle. Each must end with an answer, never exhaust the stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "hostctl/modeling.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "modeling_helpers.h"
#include "support/small_stack.h"
#include "support/param_name.h"

namespace {

using modeling_helpers::Bake;
using modeling_helpers::NewInstanceOf;
using modeling_helpers::NewSpline;

constexpr LONG kAskerPlugin = 1000701;

// What the askers' builds saw.
struct AskJournal {
  int running = 0;        // builds running one inside the other right now
  int most_running = 0;
  int refused = 0;
};
AskJournal g_asks;

// A generator whose build asks for the current state of the object its link
// names (when it names one) and builds an empty null.
class Asker : public ObjectData {
 public:
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp*) override {
    g_asks.most_running = std::max(g_asks.most_running, ++g_asks.running);
    if (BaseObject* source = op->GetDataInstance()->GetObjectLink(INSTANCEOBJECT_LINK, op->GetDocument())) {
      ModelingCommandData md;
      md.doc = op->GetDocument();
      md.op = source;
      if (SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md)) {
        for (LONG i = 0; i < md.result->GetCount(); ++i) {
          auto* baked = static_cast<BaseObject*>(md.result->GetIndex(i));
          BaseObject::Free(baked);
        }
        AtomArray::Free(md.result);
      } else {
        ++g_asks.refused;
      }
    }
    --g_asks.running;
    return BaseObject::Alloc(HOST_OBJECT_NULL);
  }
};

NodeData* AllocAsker() { return new Asker; }

struct DocDeleter {
  void operator()(BaseDocument* doc) const { BaseDocument::Free(doc); }
};
using DocPtr = std::unique_ptr<BaseDocument, DocDeleter>;

class HostileBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_asks = AskJournal();
    ASSERT_TRUE(modeling_helpers::RegisterGenerator(kAskerPlugin, &AllocAsker));
    live_at_start_ = hostctl::LiveNodesTotal();
    doc_.reset(BaseDocument::Alloc());
    ASSERT_NE(doc_, nullptr);
  }
  void TearDown() override {
    doc_.reset();
    EXPECT_EQ(hostctl::LiveNodesTotal(), live_at_start_);
  }

  // count objects of that type at the top level, in order.
  std::vector<BaseObject*> AddObjects(LONG type, LONG count) {
    std::vector<BaseObject*> made;
    for (LONG i = 0; i < count; ++i) {
      BaseObject* op = BaseObject::Alloc(type);
      if (!op) break;
      doc_->InsertObject(op, nullptr, made.empty() ? nullptr : made.back());
      made.push_back(op);
    }
    return made;
  }
  // Each object links to the next; the last to `last`.
  static void LinkInLine(const std::vector<BaseObject*>& objects, const BaseObject* last) {
    for (size_t i = 0; i < objects.size(); ++i) {
      const BaseObject* next = i + 1 < objects.size() ? objects[i + 1] : last;
      objects[i]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, next);
    }
  }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
  hostctl::ModelingGuard modeling_guard_;
  std::int64_t live_at_start_ = 0;
  DocPtr doc_;
};

// --- Builds that ask for current states ---

struct AskCase {
  const char* name;
  LONG askers;      // each asks for the next one's current state
  bool ring;        // the last asks for the first
};
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class NestedAskTest : public HostileBakeTest, public ::testing::WithParamInterface<AskCase> {};

// Every request made from inside a build is one level deeper than that build,
// however many requests lie between; the request that would go past the
// limit is refused, and the pass ends with every asker built.
TEST_P(NestedAskTest, NestingCountsAcrossRequestsAndStopsAtTheLimit) {
  const std::vector<BaseObject*> askers = AddObjects(kAskerPlugin, GetParam().askers);
  ASSERT_EQ(static_cast<LONG>(askers.size()), GetParam().askers);
  LinkInLine(askers, GetParam().ring ? askers.front() : nullptr);
  doc_->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  EXPECT_EQ(g_asks.most_running, kMaxCacheNesting);
  EXPECT_GE(g_asks.refused, 1);
  for (const BaseObject* op : askers) EXPECT_NE(op->GetCache(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Askers, NestedAskTest,
                         ::testing::Values(AskCase{"AsksForItself", 1, true}, AskCase{"RingOfTwo", 2, true},
                                           AskCase{"LineLongerThanTheLimit", 3 * kMaxCacheNesting, false}),
                         ParamName());

// --- Instance chains ---

struct ChainCase {
  const char* name;
  LONG instances;  // each links to the next; the last to a spline, or to the first
  bool ring;
  bool resolves;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class InstanceChainTest : public HostileBakeTest, public ::testing::WithParamInterface<ChainCase> {};

// The chain is walked without recursion: the bake runs on a small stack.
TEST_P(InstanceChainTest, ChainResolvesOrBakesToAnEmptyNull) {
  const ChainCase& tc = GetParam();
  SplineObject* spline = NewSpline({0, 7, 0});
  ASSERT_NE(spline, nullptr);
  doc_->InsertObject(spline, nullptr, nullptr);
  const std::vector<BaseObject*> chain = AddObjects(HOST_OBJECT_INSTANCE, tc.instances);
  ASSERT_EQ(static_cast<LONG>(chain.size()), tc.instances);
  LinkInLine(chain, tc.ring ? chain.front() : spline);
  chain.front()->SetMl(MatrixMove({0, 0, 3}));

  BaseObject* baked = nullptr;
  ASSERT_TRUE(RunOnSmallStack([&] { baked = Bake(chain.front()); }));
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(baked->GetType(), tc.resolves ? LONG{HOST_OBJECT_SPLINE} : LONG{HOST_OBJECT_NULL});
  EXPECT_EQ(baked->GetDown(), nullptr);
  EXPECT_EQ(baked->GetMl().off, LVector(0, 0, 3));
  BaseObject::Free(baked);
}

INSTANTIATE_TEST_SUITE_P(
    Chains, InstanceChainTest,
    ::testing::Values(ChainCase{"RingOfTwo", 2, true, false},
                      ChainCase{"AsLongAsASceneIsDeep", hostctl::kMaxSceneObjectDepth, false, true},
                      ChainCase{"LongerThanASceneIsDeep", hostctl::kMaxSceneObjectDepth + 1, false, false},
                      ChainCase{"FiftyThousandLinks", 50000, false, false}),
    ParamName());

// An instance inside the object its chain ends at comes round to itself.
TEST_F(HostileBakeTest, ChainThatComesBackThroughAChildBakesToAnEmptyNull) {
  BaseObject* holder = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(holder, nullptr);
  doc_->InsertObject(holder, nullptr, nullptr);
  BaseObject* inner = NewInstanceOf(holder);
  ASSERT_NE(inner, nullptr);
  inner->InsertUnderLast(holder);
  BaseObject* outer = NewInstanceOf(holder);
  ASSERT_NE(outer, nullptr);
  doc_->InsertObject(outer, nullptr, holder);

  BaseObject* baked = nullptr;
  ASSERT_TRUE(RunOnSmallStack([&] { baked = Bake(outer); }));
  ASSERT_NE(baked, nullptr);
  // The holder's copy, under it the inner instance's copy of the holder, and
  // under that the inner instance once more, which came round and is empty.
  LONG levels = 0;
  for (const BaseObject* op = baked; op; op = op->GetDown()) {
    EXPECT_EQ(op->GetType(), HOST_OBJECT_NULL);
    ++levels;
  }
  EXPECT_EQ(levels, 3);
  BaseObject::Free(baked);
}

}  // namespace
