// An object's place kept between changes (its global matrix, its document):
// every change above an object is seen at once, and asking a deep chain for
// its matrices and documents climbs each link a bounded number of times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "support/case_print.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using param_print::PrintTo;
using hostctl::SceneFixture;

// The global matrix by its definition, parent before child, climbing every
// link: what any kept matrix must equal.
LMatrix GlobalByDefinition(const BaseObject* op) {
  std::vector<const BaseObject*> path;
  for (const BaseObject* at = op; at; at = at->GetUp()) path.insert(path.begin(), at);
  LMatrix mg;
  bool first = true;
  for (const BaseObject* at : path) {
    mg = first ? at->GetMl() : mg * at->GetMl();
    first = false;
  }
  return mg;
}

// The document of the list at the top of op's tree, climbing every link.
const BaseList2D* DocumentByDefinition(const BaseObject* op) {
  while (op->GetUp()) op = op->GetUp();
  return op->GetListHead() ? op->GetListHead()->GetMain() : nullptr;
}

// --- Changes above an object ---

// G holds P, P holds C; Q stands apart, and R in a document of its own. Every
// object has a matrix of its own.
struct Tree {
  SceneFixture scene{{Obj("G").Ml(MatrixMove({1, 2, 3}) * MatrixRotZ(0.3)).Children({
                          Obj("P").Ml(MatrixMove({0, 4, 0}) * MatrixRotX(0.7)).Children({
                              Obj("C").Ml(MatrixMove({5, 0, 1}))})}),
                      Obj("Q").Ml(MatrixMove({-3, 0, 9}) * MatrixRotY(1.1))}};
  SceneFixture elsewhere{{Obj("R").Ml(MatrixMove({0, -6, 2}))}, false};
  BaseObject* operator[](const char* name) { return scene[name] ? scene[name] : elsewhere[name]; }
};

struct MatrixChange {
  std::string name;
  std::function<void(Tree&)> apply;
};

class KeptPlaceChangeTest : public ::testing::TestWithParam<MatrixChange> {
 protected:
  hostctl::SceneGuard guard_;
};

TEST_P(KeptPlaceChangeTest, ObjectsBelowSeeTheChangeAtOnce) {
  Tree tree;
  BaseObject* c = tree["C"];
  BaseObject* p = tree["P"];
  // Keeps every place of the tree before the change.
  for (const char* name : {"G", "P", "C", "Q", "R"}) {
    EXPECT_EQ(tree[name]->GetMg(), GlobalByDefinition(tree[name]));
    EXPECT_EQ(tree[name]->GetDocument(), DocumentByDefinition(tree[name]));
  }
  const LMatrix before = c->GetMg();

  GetParam().apply(tree);

  ASSERT_NE(GlobalByDefinition(c), before) << "the change must move C";
  EXPECT_EQ(c->GetMg(), GlobalByDefinition(c));
  EXPECT_EQ(p->GetMg(), GlobalByDefinition(p));
  EXPECT_EQ(c->GetUpMg(), GlobalByDefinition(c->GetUp()));
  EXPECT_EQ(c->GetDocument(), DocumentByDefinition(c));
  EXPECT_EQ(p->GetDocument(), DocumentByDefinition(p));
  // A parent taken out of the tree belongs to the test.
  if (!p->GetUp() && !p->GetListHead()) BaseObject::Free(p);
}

const std::vector<MatrixChange>& Changes() {
  static const std::vector<MatrixChange> kChanges = {
      {"ParentLocalMatrix", [](Tree& t) { t["P"]->SetMl(MatrixMove({7, 7, 7})); }},
      {"GrandparentGlobalMatrix", [](Tree& t) { t["G"]->SetMg(MatrixRotY(0.9)); }},
      {"ParentPositionParameter",
       [](Tree& t) {
         ASSERT_TRUE(t["P"]->SetParameter(DescID(DescLevel(BASEOBJECT_REL_POSITION_Y)), GeData(-8.0), 0));
       }},
      {"ChildLocalMatrix", [](Tree& t) { t["C"]->SetMl(MatrixRotZ(2.0)); }},
      {"ChildOverwrittenByCopy", [](Tree& t) { ASSERT_TRUE(t["Q"]->CopyTo(t["C"], COPYFLAGS_0, nullptr)); }},
      {"ChildMovedUnderAnotherParent", [](Tree& t) { t["C"]->InsertUnder(t["Q"]); }},
      {"ParentMovedUnderAnotherParent", [](Tree& t) { t["P"]->InsertUnderLast(t["Q"]); }},
      {"ParentMovedToTheTop", [](Tree& t) { t["P"]->InsertAfter(t["Q"]); }},
      {"ParentTakenOut", [](Tree& t) { t["P"]->Remove(); }},
      {"ParentMovedIntoAnotherDocument", [](Tree& t) { t["P"]->InsertUnder(t["R"]); }},
  };
  return kChanges;
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptPlaceChangeTest, ::testing::ValuesIn(Changes()), ParamName());

// --- Cost along a chain ---

// `length` objects, each the child of the one before, each moved and turned
// a little; the first owns the rest.
class Chain {
 public:
  explicit Chain(LONG length) {
    BaseObject* parent = nullptr;
    for (LONG k = 0; k < length; ++k) {
      BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
      if (!op) return;
      op->SetMl(MatrixMove({1, 0.5, 0}) * MatrixRotZ(0.01 * (k % 7)));
      if (parent) op->InsertUnderLast(parent);
      objects_.push_back(op);
      parent = op;
    }
  }
  ~Chain() {
    if (!objects_.empty()) BaseObject::Free(objects_.front());
  }
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;

  const std::vector<BaseObject*>& objects() const { return objects_; }

 private:
  std::vector<BaseObject*> objects_;
};

enum class Order { kTopDown, kBottomUp };

struct ChainCase {
  std::string name;
  LONG length;
  Order order;
};


class KeptPlaceChainTest : public ::testing::TestWithParam<ChainCase> {
 protected:
  hostctl::SceneGuard guard_;

  // Parent steps taken to ask every object of the chain for its global matrix
  // and its document in the case's order; the answers are checked against
  // the definition and the chain's document.
  std::int64_t StepsForEveryPlace(const Chain& chain, const BaseDocument* doc) {
    std::vector<BaseObject*> order = chain.objects();
    if (GetParam().order == Order::kBottomUp) order.assign(order.rbegin(), order.rend());
    const std::int64_t before = hostctl::TreeClimbSteps();
    std::vector<LMatrix> matrices;
    std::vector<const BaseDocument*> documents;
    matrices.reserve(order.size());
    documents.reserve(order.size());
    for (const BaseObject* op : order) {
      matrices.push_back(op->GetMg());
      documents.push_back(op->GetDocument());
    }
    const std::int64_t steps = hostctl::TreeClimbSteps() - before;
    for (std::size_t k = 0; k < order.size(); k += order.size() / 16 + 1) {
      EXPECT_EQ(matrices[k], GlobalByDefinition(order[k])) << "object " << k << " of the order";
    }
    EXPECT_EQ(std::count(documents.begin(), documents.end(), doc), static_cast<std::ptrdiff_t>(order.size()));
    return steps;
  }
};

TEST_P(KeptPlaceChainTest, EachLinkIsClimbedOncePerChange) {
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  hostctl::OpenDocument(doc);
  const Chain chain(GetParam().length);
  ASSERT_EQ(chain.objects().size(), static_cast<std::size_t>(GetParam().length));
  const auto links = static_cast<std::int64_t>(GetParam().length - 1);
  doc->InsertObject(chain.objects().front(), nullptr, nullptr);

  EXPECT_LE(StepsForEveryPlace(chain, doc), links);
  EXPECT_EQ(StepsForEveryPlace(chain, doc), 0) << "nothing changed: every place is kept";

  chain.objects().front()->SetMl(MatrixMove({0, 0, 3}));
  EXPECT_LE(StepsForEveryPlace(chain, doc), links);
  chain.objects().front()->Remove();
  EXPECT_LE(StepsForEveryPlace(chain, nullptr), links);
}

INSTANTIATE_TEST_SUITE_P(Chains, KeptPlaceChainTest,
                         ::testing::Values(ChainCase{"Short_TopDown", 3, Order::kTopDown},
                                           ChainCase{"Short_BottomUp", 3, Order::kBottomUp},
                                           ChainCase{"Deep_TopDown", 2000, Order::kTopDown},
                                           ChainCase{"Deep_BottomUp", 2000, Order::kBottomUp}),
                         ParamName());

}  // namespace
