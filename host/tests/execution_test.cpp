// Execution passes: priorities and Execute calls, dirty marks, caches,
// dependence lists, consumed inputs, animation and hierarchy copies.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "scene_internal.h"

namespace {

constexpr LONG kProbeId = 1000201;       // joins the passes and builds output
constexpr LONG kPlainGenId = 1000202;    // builds output, no execution, no CheckDirty
constexpr LONG kProbeTagId = 1000203;    // a tag that joins the passes

// Shared record of the probes' callbacks. SetUp replaces it with a fresh Journal, so every test
// starts with no calls, priorities {2000}, last_flags -1 and no build override.
struct Journal {
  std::vector<std::string> calls;  // "name:what[:priority]"
  // Each entry becomes one Add call in Probe::AddToExecution, so a repeated value joins that
  // priority twice and Execute then runs twice for it.
  std::vector<LONG> priorities = {2000};
  // Stays -1 until some Execute runs; after that it holds the flags passed to the latest Execute.
  LONG last_flags = -1;
  // What GetVirtualObjects answers; default: a new null object named after the generator.
  std::function<BaseObject*(BaseObject*, HierarchyHelp*)> build;
};
// The allocators take no arguments, so the probes reach the journal only through this global.
Journal g;

// Casts without a check; objects and tags are the only nodes passed here, and both are BaseList2D.
std::string NameOf(GeListNode* node) { return static_cast<BaseList2D*>(node)->GetName().str(); }

// Returns null if allocation fails; the name is set only on success.
BaseObject* NewNamedNull(const std::string& name) {
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (op) op->SetName(String(name.c_str()));
  return op;
}

// One class behind both object IDs. Which of its overrides the host calls depends on the record
// RegisterGenerator fills in, so instances under kPlainGenId only ever build.
class Probe : public ObjectData {
 public:
  // Adds op once per entry of g.priorities, in that order, with no sorting here; the ordering test
  // shows the host sorts the entries.
  Bool AddToExecution(BaseObject* op, PriorityList* list) override {
    for (LONG p : g.priorities) list->Add(op, p, 0);
    return TRUE;
  }
  // The priority is logged so tests can check call order, and the flags are kept so tests can
  // check they arrive unchanged.
  LONG Execute(BaseObject* op, BaseDocument*, BaseThread*, LONG priority, EXECUTIONFLAGS flags) override {
    g.calls.push_back(NameOf(op) + ":execute:" + std::to_string(priority));
    g.last_flags = flags;
    return EXECUTIONRESULT_OK;
  }
  // Only logs; it sets no mark, so whether the cache is rebuilt rests on the host's own dirty
  // counts.
  void CheckDirty(BaseObject* op, BaseDocument*) override { g.calls.push_back(NameOf(op) + ":checkdirty"); }
  // Logs before building, so the journal shows evaluation order even when the build answers null
  // or the existing cache.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override {
    g.calls.push_back(NameOf(op) + ":build");
    return g.build ? g.build(op, hh) : NewNamedNull("out-" + NameOf(op));
  }
};

// A tag that joins at fixed priority 1500 and answers a user break from Execute.
class ProbeTag : public TagData {
 public:
  Bool AddToExecution(BaseTag* tag, PriorityList* list) override {
    list->Add(tag, 1500, 0);
    return TRUE;
  }
  LONG Execute(BaseTag* tag, BaseDocument*, BaseObject* op, BaseThread*, LONG priority, EXECUTIONFLAGS) override {
    g.calls.push_back(NameOf(tag) + ":execute:" + std::to_string(priority) + ":on:" + NameOf(op));
    // This answer makes ExecutePasses return FALSE in the priority test, though the entries after
    // it still run.
    return EXECUTIONRESULT_USERBREAK;
  }
};

NodeData* AllocProbe() { return new Probe; }
NodeData* AllocProbeTag() { return new ProbeTag; }

// info decides which passes the object joins. ASSERT_TRUE in a void helper leaves only this helper
// on failure; the failure is still recorded for the test.
void RegisterGenerator(LONG id, LONG info, bool with_check_dirty) {
  ObjectPluginRecord rec;
  rec.info = info;
  rec.alloc = &AllocProbe;
  rec.AddToExecution = &ObjectData::AddToExecution;
  rec.Execute = &ObjectData::Execute;
  rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  // Without CheckDirty in the record the host never calls Probe::CheckDirty, even though the class
  // overrides it; the cache test logs "checkdirty" for A only.
  if (with_check_dirty) rec.CheckDirty = &ObjectData::CheckDirty;
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Probe", &rec, sizeof rec));
}

class ExecutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Resetting first drops any build lambda left by an earlier test, which may capture locals
    // that no longer exist.
    g = Journal();
    RegisterGenerator(kProbeId, OBJECT_GENERATOR | OBJECT_CALL_ADDEXECUTION, true);
    RegisterGenerator(kPlainGenId, OBJECT_GENERATOR, false);
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kProbeTagId, "Probe tag", 0, &AllocProbeTag, "", nullptr, 0));
  }
  // Runs before the member guards are destroyed, so documents are closed while scene and registry
  // still exist.
  void TearDown() override { hostctl::CloseAllDocuments(); }

  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
};

TEST_F(ExecutionTest, ExecuteRunsOncePerJoinedPriorityInAscendingOrder) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kProbeId),
                               hostctl::Obj("B", kProbeId).Tags({kProbeTagId}),
                               hostctl::Obj("C", kPlainGenId)});
  ASSERT_TRUE(scene.ok());
  scene["B"]->GetFirstTag()->SetName("T");
  // A and B each join at 1000 once and at 3000 twice. Expected order: both objects at 1000, the
  // tag at 1500, then A's two 3000 entries before B's. So the host sorts by priority, keeps tree
  // order within one priority, and keeps duplicates.
  g.priorities = {3000, 1000, 3000};
  // Arguments: no thread, animation off, expressions on, caches off, and flags 77, which reach
  // Execute unchanged.
  EXPECT_FALSE(scene.doc()->ExecutePasses(nullptr, FALSE, TRUE, FALSE, 77));  // the tag answered a break
  EXPECT_EQ(g.calls, (std::vector<std::string>{"A:execute:1000", "B:execute:1000", "T:execute:1500:on:B",
                                               "A:execute:3000", "A:execute:3000", "B:execute:3000",
                                               "B:execute:3000"}));
  EXPECT_EQ(g.last_flags, 77);
  // JoinedPriorities keeps the order of the Add calls, not the sorted order.
  EXPECT_EQ(hostctl::JoinedPriorities(scene["A"]), (std::vector<LONG>{3000, 1000, 3000}));
  EXPECT_TRUE(hostctl::JoinedPriorities(scene["C"]).empty());  // registered without OBJECT_CALL_ADDEXECUTION
}

TEST_F(ExecutionTest, CacheStepAsksEveryGeneratorInTreeOrderAndKeepsItsAnswer) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kProbeId).Children({hostctl::Obj("C", kPlainGenId)}),
                               hostctl::Obj("N")});
  ASSERT_TRUE(scene.ok());
  // Only the cache pass is on, so no Execute entries appear.
  EXPECT_TRUE(scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0));
  // A gets CheckDirty before its build. C, a child of A, is also asked. N is a plain null and is
  // never built.
  EXPECT_EQ(g.calls, (std::vector<std::string>{"A:checkdirty", "A:build", "C:build"}));
  BaseObject* cache = scene["A"]->GetCache();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->GetName().str(), "out-A");
  EXPECT_EQ(cache->GetDocument(), scene.doc());  // cache objects report the generator's document
  EXPECT_EQ(scene["N"]->GetCache(), nullptr);
  // rebuilds counts the times a new answer replaced the cache; requests (below) counts every time
  // the cache was asked for.
  EXPECT_EQ(hostctl::CacheRecordOf(*scene["A"]).rebuilds, 1);
}

TEST_F(ExecutionTest, AnsweringTheCacheKeepsItAndNullDropsIt) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kPlainGenId)});
  BaseObject* a = scene["A"];
  hostctl::EvaluateGenerator(a);
  BaseObject* first = a->GetCache();
  const ULONG cache_marks = a->GetDirty(DIRTYFLAGS_CACHE);
  // Answering the existing cache keeps the same pointer and adds no cache mark. The count goes to
  // two requests and still one rebuild.
  g.build = [](BaseObject* op, HierarchyHelp* hh) { return op->GetCache(hh); };
  hostctl::EvaluateGenerator(a);
  EXPECT_EQ(a->GetCache(), first);
  EXPECT_EQ(a->GetDirty(DIRTYFLAGS_CACHE), cache_marks);
  EXPECT_EQ(hostctl::CacheRecordOf(*a).requests, 2);
  EXPECT_EQ(hostctl::CacheRecordOf(*a).rebuilds, 1);
  // A null answer drops the cache and adds a cache mark. The object still does not read dirty,
  // because asking for the cache clears the marks.
  g.build = [](BaseObject*, HierarchyHelp*) { return static_cast<BaseObject*>(nullptr); };
  hostctl::EvaluateGenerator(a);
  EXPECT_EQ(a->GetCache(), nullptr);
  EXPECT_GT(a->GetDirty(DIRTYFLAGS_CACHE), cache_marks);
  EXPECT_FALSE(a->IsDirty(DIRTYFLAGS_CACHE));
}

// N already sits in the document, so the host does not take it as A's cache and leaves it where it
// is.
TEST_F(ExecutionTest, AnswerThatSitsElsewhereIsNotTaken) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kPlainGenId), hostctl::Obj("N")});
  BaseObject* n = scene["N"];
  g.build = [n](BaseObject*, HierarchyHelp*) { return n; };
  hostctl::EvaluateGenerator(scene["A"]);
  EXPECT_EQ(scene["A"]->GetCache(), nullptr);
  EXPECT_EQ(scene.doc()->SearchObject("N"), n);
}

// Every build answers a new generator, which the host evaluates in turn. This stops at
// kMaxCacheNesting, so that many builds run and the chain of caches is that deep.
TEST_F(ExecutionTest, GeneratorsInsideANewCacheAreEvaluatedToALimitedDepth) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kPlainGenId)});
  int builds = 0;
  g.build = [&builds](BaseObject*, HierarchyHelp*) {
    ++builds;
    BaseObject* inner = BaseObject::Alloc(kPlainGenId);  // every cache holds another generator
    inner->SetName("inner");
    return inner;
  };
  hostctl::EvaluateGenerator(scene["A"]);
  EXPECT_EQ(builds, kMaxCacheNesting);
  BaseObject* deepest = scene["A"];
  int depth = 0;
  while (deepest->GetCache()) {
    deepest = deepest->GetCache();
    ++depth;
  }
  EXPECT_EQ(depth, kMaxCacheNesting);
}

TEST_F(ExecutionTest, DirtyMarksCountEveryChangeAndClearWhenTheCacheIsAskedFor) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kPlainGenId)});
  BaseObject* a = scene["A"];
  // With no cache yet, CheckCache reports that one is needed.
  EXPECT_TRUE(a->CheckCache(nullptr));  // no cache yet
  hostctl::EvaluateGenerator(a);
  EXPECT_FALSE(a->IsDirty(DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_CACHE));
  EXPECT_FALSE(a->CheckCache(nullptr));
  const ULONG matrix = a->GetDirty(DIRTYFLAGS_MATRIX);
  const ULONG data = a->GetDirty(DIRTYFLAGS_DATA);
  // SetMl adds one matrix mark; SetParameter and SetDeformMode add one data mark each, hence
  // matrix+1 and data+2.
  a->SetMl(MatrixMove(LVector(1, 0, 0)));
  EXPECT_TRUE(a->IsDirty(DIRTYFLAGS_MATRIX));
  EXPECT_FALSE(a->IsDirty(DIRTYFLAGS_DATA));
  a->SetParameter(DescLevel(5), GeData(LONG{1}), DESCFLAGS_0);
  a->SetDeformMode(FALSE);
  EXPECT_EQ(a->GetDirty(DIRTYFLAGS_MATRIX), matrix + 1);
  EXPECT_EQ(a->GetDirty(DIRTYFLAGS_DATA), data + 2);
  // Setting the cache flag makes CheckCache true. GetDirty over two flags sums their counts:
  // (matrix+1) + (data+2) = matrix+data+3.
  a->SetDirty(DIRTYFLAGS_CACHE | 0x8);
  EXPECT_TRUE(a->CheckCache(nullptr));
  EXPECT_EQ(a->GetDirty(DIRTYFLAGS_DATA | DIRTYFLAGS_MATRIX), matrix + data + 3);
  // Asking for the cache again clears the marks that were set.
  hostctl::EvaluateGenerator(a);
  EXPECT_FALSE(a->IsDirty(0x1e));
}

// Bits beyond the host's own flags count and clear like the host's: a loose
// object reads clean in every bit before anything is marked, and a
// generator's high bits clear when its cache is asked for.
TEST_F(ExecutionTest, DirtyMarksOfHighBitsCountAndClearLikeTheHostsOwn) {
  // The loose object gets bit 5 twice (once in kHighBits, once alone) and bit 31 once, so
  // GetDirty(kHighBits) reads 3.
  constexpr LONG kHighBits = static_cast<LONG>(0x80000020u);  // bits 5 and 31
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(loose, nullptr);
  EXPECT_FALSE(loose->IsDirty(-1));
  EXPECT_EQ(loose->GetDirty(-1), 0u);
  loose->SetDirty(kHighBits);
  loose->SetDirty(0x20);
  EXPECT_TRUE(loose->IsDirty(0x20));
  // Marking only high bits leaves the host's own flags clean.
  EXPECT_FALSE(loose->IsDirty(DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_CACHE));
  EXPECT_EQ(loose->GetDirty(kHighBits), 3u);
  BaseObject::Free(loose);

  hostctl::SceneFixture scene({hostctl::Obj("A", kPlainGenId)});
  BaseObject* a = scene["A"];
  // Bits 5, 31 and matrix are marked once each. After evaluation every bit reads clean but the
  // counts stay, so GetDirty(kHighBits) is 2.
  a->SetDirty(kHighBits | DIRTYFLAGS_MATRIX);
  EXPECT_TRUE(a->IsDirty(kHighBits));
  hostctl::EvaluateGenerator(a);
  EXPECT_FALSE(a->IsDirty(-1));
  EXPECT_EQ(a->GetDirty(kHighBits), 2u);
}

// A generator that lists its switched-on children and keeps its cache while
// the list holds.
BaseObject* BuildWithDependences(BaseObject* op, HierarchyHelp* hh) {
  // A fresh list each build, holding only children whose deform mode is on; switched-off children
  // are never listed.
  op->NewDependenceList();
  for (BaseObject* c = op->GetDown(); c; c = c->GetNext()) {
    if (c->GetDeformMode()) op->AddDependence(hh, c);
  }
  // The old cache is kept only if one exists and CompareDependenceList reports no change.
  // TouchDependenceList runs on both paths, and the consumed tests show that listed children then
  // count as consumed.
  if (op->GetCache(hh) && !op->CompareDependenceList()) {
    op->TouchDependenceList();
    return op->GetCache(hh);
  }
  op->TouchDependenceList();
  return NewNamedNull("built");
}

// One change applied between two cache passes; rebuilt says whether the second pass must answer a
// new cache.
struct DependenceCase {
  const char* name;
  std::function<void(hostctl::SceneFixture&)> change;
  bool rebuilt;
};

class DependenceListTest : public ExecutionTest, public ::testing::WithParamInterface<DependenceCase> {};

TEST_P(DependenceListTest, CacheHoldsUntilTheListOrAListedObjectChanges) {
  hostctl::SceneFixture scene({hostctl::Obj("G", kPlainGenId).Children({hostctl::Obj("A"), hostctl::Obj("B")}),
                               hostctl::Obj("X")});
  g.build = &BuildWithDependences;
  // The first pass builds once, so rebuilds starts at 1 before the change.
  ASSERT_TRUE(scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0));
  BaseObject* first = scene["G"]->GetCache();
  ASSERT_NE(first, nullptr);
  GetParam().change(scene);
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  // Unchanged cases stay at one rebuild; a change to the list or to a listed child makes two.
  EXPECT_EQ(hostctl::CacheRecordOf(*scene["G"]).rebuilds, GetParam().rebuilt ? 2 : 1);
  EXPECT_NE(scene["G"]->GetCache(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DependenceListTest,
    ::testing::Values(
        DependenceCase{"Nothing", [](hostctl::SceneFixture&) {}, false},
        DependenceCase{"UnlistedObjectMoved", [](hostctl::SceneFixture& s) { s["X"]->SetMl(MatrixMove({1, 0, 0})); },
                       false},
        DependenceCase{"ChildMoved", [](hostctl::SceneFixture& s) { s["B"]->SetMl(MatrixMove({1, 0, 0})); }, true},
        DependenceCase{"ChildParameterSet",
                       [](hostctl::SceneFixture& s) { s["A"]->SetParameter(DescLevel(3), GeData(Real{2}), 0); }, true},
        DependenceCase{"ChildSwitchedOff", [](hostctl::SceneFixture& s) { s["A"]->SetDeformMode(FALSE); }, true},
        DependenceCase{"ChildRemoved",
                       [](hostctl::SceneFixture& s) {
                         // Freeing a listed child changes the list on the next build.
                         BaseObject* b = s["B"];
                         BaseObject::Free(b);
                       },
                       true},
        DependenceCase{"ChildAdded",
                       [](hostctl::SceneFixture& s) { BaseObject::Alloc(HOST_OBJECT_NULL)->InsertUnder(s["G"]); },
                       true}),
    [](const auto& tc) { return std::string(tc.param.name); });

// An input is marked consumed in every pass; the mark lives in the object,
// so a generator over many inputs does not give each an evaluation record.
TEST_F(ExecutionTest, ConsumedInputsKeepTheirMarkWithoutAnEvaluationRecord) {
  hostctl::SceneFixture scene({hostctl::Obj("G", kPlainGenId).Children({hostctl::Obj("S"), hostctl::Obj("T")})});
  g.build = &BuildWithDependences;
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  BaseObject* never_evaluated = BaseObject::Alloc(HOST_OBJECT_NULL);
  ASSERT_NE(never_evaluated, nullptr);
  for (const char* name : {"S", "T"}) {
    EXPECT_TRUE(hostctl::IsConsumed(*scene[name])) << name;
    // A consumed input reads the same evaluation record as an object never evaluated, so the
    // consumed mark is not stored in such a record.
    EXPECT_EQ(&HostNodeAccess::EvalRead(*scene[name]), &HostNodeAccess::EvalRead(*never_evaluated)) << name;
  }
  BaseObject::Free(never_evaluated);
}

TEST_F(ExecutionTest, ConsumedObjectsAreNeitherEvaluatedNorShownOnTheirOwn) {
  // G lists A, which is on, but not B, which is Off. D sits under A.
  hostctl::SceneFixture scene({hostctl::Obj("G", kPlainGenId).Children({
                                   hostctl::Obj("A", kPlainGenId).Children({hostctl::Obj("D", kPlainGenId)}),
                                   hostctl::Obj("B").Off()}),
                               hostctl::Obj("H", kPlainGenId)});
  g.build = [](BaseObject* op, HierarchyHelp* hh) {
    return op->GetName() == "G" ? BuildWithDependences(op, hh) : NewNamedNull("x");
  };
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  // A is consumed, so neither A nor D below it is built; H lies outside G and is built.
  EXPECT_EQ(g.calls, (std::vector<std::string>{"G:build", "H:build"}));
  EXPECT_TRUE(hostctl::IsConsumed(*scene["A"]));
  EXPECT_FALSE(hostctl::IsConsumed(*scene["B"]));  // switched off: not listed
  EXPECT_FALSE(hostctl::IsConsumed(*scene["H"]));
  // The marks last for one pass only.
  g.calls.clear();
  // The new build keeps no list, so nothing is consumed in this pass and A and D are built again.
  g.build = [](BaseObject*, HierarchyHelp*) { return NewNamedNull("x"); };
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  EXPECT_EQ(g.calls, (std::vector<std::string>{"G:build", "A:build", "D:build", "H:build"}));
}

TEST_F(ExecutionTest, HierarchyCloneReplacesGeneratorsByTheirCacheAndConsumesTheSource) {
  hostctl::SceneFixture scene({hostctl::Obj("S").Ml(MatrixMove({5, 0, 0})).Children({
                                   hostctl::Obj("G", kPlainGenId).Ml(MatrixMove({0, 7, 0})),
                                   hostctl::Obj("E", kPlainGenId), hostctl::Obj("P")}),
                               hostctl::Obj("Q", kPlainGenId)});
  g.build = [](BaseObject* op, HierarchyHelp*) -> BaseObject* {
    if (op->GetName() == "E") return nullptr;  // shows nothing
    BaseObject* out = NewNamedNull("out-" + NameOf(op));
    out->SetMl(MatrixMove({0, 0, 3}));
    return out;
  };
  Bool dirty = FALSE;
  // Q is the asking object and S the hierarchy copied; dirty comes back TRUE because the
  // generators were built for the copy.
  BaseObject* copy = scene["Q"]->GetHierarchyClone(nullptr, scene["S"], 8, &dirty, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(dirty);
  EXPECT_EQ(copy->GetName().str(), "S");
  // The copy keeps S's own local matrix.
  EXPECT_EQ(copy->GetMl().off, LVector(5, 0, 0));
  ASSERT_NE(copy->GetDown(), nullptr);
  EXPECT_EQ(copy->GetDown()->GetName().str(), "out-G");
  // G is replaced by its cache, and the matrices combine: G's move (0,7,0) with the cache's
  // (0,0,3) gives (0,7,3).
  EXPECT_EQ(copy->GetDown()->GetMl().off, LVector(0, 7, 3));
  ASSERT_NE(copy->GetDown()->GetNext(), nullptr);
  EXPECT_EQ(copy->GetDown()->GetNext()->GetName().str(), "P");
  // E answered null, so it leaves nothing in the copy; only out-G and P remain under S.
  EXPECT_EQ(copy->GetDown()->GetNext()->GetNext(), nullptr);
  EXPECT_EQ(copy->GetDocument(), nullptr);
  // Every source object counts as consumed, E included; Q, the asker, does not.
  for (const char* name : {"S", "G", "E", "P"}) EXPECT_TRUE(hostctl::IsConsumed(*scene[name])) << name;
  EXPECT_FALSE(hostctl::IsConsumed(*scene["Q"]));
  BaseObject::Free(copy);
}

TEST_F(ExecutionTest, AnimationSetsParametersFromTracksAtTheDocumentTime) {
  // Parameter 10 goes from 0 at frame 0 to 3 at frame 30, at 30 per second; parameter 11 goes from
  // 0 to -3.
  hostctl::SceneFixture scene({hostctl::Obj("A").Track(DescLevel(10), {{BaseTime(0, 30), 0.0}, {BaseTime(30, 30), 3.0}})
                                   .Track(DescLevel(11), {{BaseTime(0, 30), 0.0}, {BaseTime(30, 30), -3.0}})});
  BaseObject* a = scene["A"];
  a->GetDataInstance()->SetLong(11, 0);
  // At frame 25 the values are 3*25/30 = 2.5 and -3*25/30 = -2.5. Parameter 11 was stored as a
  // LONG, so it reads -2.
  scene.doc()->SetTime(BaseTime(25, 30));
  scene.doc()->ExecutePasses(nullptr, TRUE, FALSE, FALSE, 0);
  EXPECT_DOUBLE_EQ(a->GetDataInstance()->GetReal(10), 2.5);
  EXPECT_EQ(a->GetDataInstance()->GetLong(11), -2);  // a LONG parameter stays a LONG, truncated
  const ULONG data = a->GetDirty(DIRTYFLAGS_DATA);
  // The second pass works out the same values, so no data mark is added.
  scene.doc()->ExecutePasses(nullptr, TRUE, FALSE, FALSE, 0);
  EXPECT_EQ(a->GetDirty(DIRTYFLAGS_DATA), data);  // unchanged values are not set again
}

// A pass skips the walks no live node gives work, so the counts it goes by
// must follow every node made and freed: a node of some kind copied from one
// that is freed afterwards is the last of its kind and still does its work.
struct LastOfItsKind {
  std::string name;
  hostctl::ObjectSpec spec;  // the object "A" that holds the node of that kind
  Bool animation, expressions, caches;
  bool (*worked)(BaseObject* copy);
};

void PrintTo(const LastOfItsKind& kind, std::ostream* os) { *os << kind.name; }

class LastOfItsKindTest : public ExecutionTest, public ::testing::WithParamInterface<LastOfItsKind> {};

TEST_P(LastOfItsKindTest, StillDoesItsWorkAfterTheOriginalIsFreed) {
  hostctl::SceneFixture scene({GetParam().spec});
  ASSERT_TRUE(scene.ok());
  BaseObject* original = scene["A"];
  // The copy is inserted and the original freed, so the copy is the only node of its kind that the
  // pass must still find.
  BaseObject* copy = original->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  scene.doc()->InsertObject(copy, nullptr, nullptr);
  BaseObject::Free(original);
  scene.doc()->SetTime(BaseTime(25, 30));
  scene.doc()->ExecutePasses(nullptr, GetParam().animation, GetParam().expressions, GetParam().caches, 0);
  EXPECT_TRUE(GetParam().worked(copy));
}

bool HasCache(BaseObject* op) { return op->GetCache() != nullptr; }
// Any journal entry counts, since the copy is the only probe left in the scene.
bool WasExecuted(BaseObject*) { return !g.calls.empty(); }
// An exact comparison holds here because the track case gives exactly 2.5 at frame 25.
bool WasAnimated(BaseObject* op) { return op->GetDataInstance()->GetReal(10) == 2.5; }

INSTANTIATE_TEST_SUITE_P(
    Kinds, LastOfItsKindTest,
    ::testing::Values(
        LastOfItsKind{"Generator", hostctl::Obj("A", kPlainGenId), FALSE, FALSE, TRUE, &HasCache},
        LastOfItsKind{"ObjectJoiningTheExpressions", hostctl::Obj("A", kProbeId), FALSE, TRUE, FALSE, &WasExecuted},
        LastOfItsKind{"TagJoiningTheExpressions", hostctl::Obj("A").Tags({kProbeTagId}), FALSE, TRUE, FALSE,
                      &WasExecuted},
        LastOfItsKind{"Emitter", hostctl::Obj("A", HOST_OBJECT_EMITTER), FALSE, FALSE, TRUE, &HasCache},
        LastOfItsKind{"Track",
                      hostctl::Obj("A").Track(DescLevel(10), {{BaseTime(0, 30), 0.0}, {BaseTime(30, 30), 3.0}}),
                      TRUE, FALSE, FALSE, &WasAnimated}),
    [](const ::testing::TestParamInfo<LastOfItsKind>& param_info) { return param_info.param.name; });

TEST_F(ExecutionTest, PassesThatAreSwitchedOffDoNothing) {
  hostctl::SceneFixture scene({hostctl::Obj("A", kProbeId)});
  // With all three passes off, the call returns TRUE, logs no callback and builds no cache.
  EXPECT_TRUE(scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, FALSE, 0));
  EXPECT_TRUE(g.calls.empty());
  EXPECT_EQ(scene["A"]->GetCache(), nullptr);
}

}  // namespace

namespace {

// One object built from these fields and the exact line DescribeOutput must give for it.
struct OutputCase {
  const char* name;
  LONG type;
  LONG points;    // -1: no point tag
  LONG segments;  // -1: no segment tag
  int children;
  const char* want;
};

class OutputDescriptionTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(OutputDescriptionTest, OneLineNamesTheTypeAndItsCounts) {
  const OutputCase& tc = GetParam();
  BaseObject* op = BaseObject::Alloc(tc.type);
  ASSERT_NE(op, nullptr);
  // MakeVariableTag sizes the tag to the given count; no tag is made for -1.
  if (tc.points >= 0) op->MakeVariableTag(HOST_TAG_POINT, tc.points);
  if (tc.segments >= 0) op->MakeVariableTag(HOST_TAG_SEGMENT, tc.segments);
  for (int i = 0; i < tc.children; ++i) BaseObject::Alloc(HOST_OBJECT_NULL)->InsertUnder(op);
  EXPECT_EQ(hostctl::DescribeOutput(op), tc.want);
  BaseObject::Free(op);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, OutputDescriptionTest,
    ::testing::Values(OutputCase{"SplineOneRun", HOST_OBJECT_SPLINE, 3, -1, 0, "spline points=3 segments=1"},
                      OutputCase{"SplineSegments", HOST_OBJECT_SPLINE, 6, 2, 0, "spline points=6 segments=2"},
                      OutputCase{"EmptySpline", HOST_OBJECT_SPLINE, -1, -1, 0, "spline points=0 segments=0"},
                      OutputCase{"Polygon", HOST_OBJECT_POLYGON, 4, -1, 0, "polygon points=4"},
                      OutputCase{"Group", HOST_OBJECT_NULL, -1, -1, 2, "null children=2"},
                      OutputCase{"Other", HOST_OBJECT_LIGHT, -1, -1, 0, "object type=5102"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A null object is described as "none".
TEST(OutputDescriptionTest, NoOutputIsNone) { EXPECT_EQ(hostctl::DescribeOutput(nullptr), "none"); }

TEST_F(ExecutionTest, ShownGeneratorsLeaveOutConsumedObjectsAndWhatLiesBelowThem) {
  hostctl::SceneFixture scene({hostctl::Obj("G", kPlainGenId).Children({
                                   hostctl::Obj("A").Children({hostctl::Obj("D", kPlainGenId)}),
                                   hostctl::Obj("B", kPlainGenId).Off()}),
                               hostctl::Obj("N").Children({hostctl::Obj("H", kPlainGenId)})});
  g.build = [](BaseObject* op, HierarchyHelp* hh) {
    return op->GetName() == "G" ? BuildWithDependences(op, hh) : NewNamedNull("x");
  };
  scene.doc()->ExecutePasses(nullptr, FALSE, FALSE, TRUE, 0);
  // G is shown. A is consumed, so D below it is left out. B is switched off, so it is neither
  // listed nor consumed and is shown. H is shown because the null above it is not consumed. The
  // list follows tree order.
  EXPECT_EQ(hostctl::ShownGenerators(scene.doc()), (std::vector<BaseObject*>{scene["G"], scene["B"], scene["H"]}));
  // A null document gives an empty list.
  EXPECT_TRUE(hostctl::ShownGenerators(nullptr).empty());
}

}  // namespace
