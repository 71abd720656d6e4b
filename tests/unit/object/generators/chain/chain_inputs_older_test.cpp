// The chain's older and switched-on flattenings: which objects each one
// takes from a child tree, at which level, and that a refused allocation
// leaves nothing behind.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "object/generators/chain/chain_inputs_older.h"
#include "support/param_name.h"
#include "unit/object/failing_allocations.h"
#include "unit/object/generators/chain/chain_fixture.h"

using namespace chain_test;

namespace {

// A tree with switched-off objects at every place that matters: a
// switched-off sibling with a child, a switched-off first child before a
// switched-on one, a switched-off last child with a child of its own.
std::vector<ObjectSpec> MixedTree() {
  return {Spline("A"),
          Spline("B").Off().Children({Spline("C")}),
          Obj("D").Children({Spline("E").Off(), Spline("F")}),
          Obj("G").Children({Spline("H"), Obj("I").Off().Children({Spline("J")})})};
}

enum class Flattening {
  all,
  switched_on,
  from_start_kept,
  from_start_dropped,
  older_checked,
  older_unchecked,
  older_by_user
};

// A check that takes the objects its user value names: it sees only what the
// flattening hands it.
class NamedCheck : public Hflat_check {
 public:
  Bool do_check(BaseObject* object, void* user) override {
    const auto* names = static_cast<const std::vector<std::string>*>(user);
    if (!names || !object) return FALSE;
    return std::find(names->begin(), names->end(), object->GetName().str()) != names->end() ? TRUE : FALSE;
  }
  Bool do_check_(BaseObject*, void*) override { return FALSE; }
};

struct FlatCase {
  const char* name;
  const char* start;
  Flattening flattening;
  std::vector<std::string> taken;  // name and level, level left out by the older flattener
};
void PrintTo(const FlatCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> Taken(const Hflat_II& flat) {
  std::vector<std::string> taken;
  for (Hflat_objlist_III* n = flat.first_node(); n; n = n->next) {
    taken.push_back(n->value.object->GetName().str() + std::to_string(n->value.level));
  }
  return taken;
}
std::vector<std::string> Taken(const Hflat& flat) {
  std::vector<std::string> taken;
  for (Hflat_objlist* n = flat.first_node(); n; n = n->next) taken.push_back(n->value->GetName().str());
  return taken;
}

class ChainFlatteningTest : public ChainFixture, public ::testing::WithParamInterface<FlatCase> {
 protected:
  std::vector<std::string> Flatten(BaseObject* start, Flattening f) {
    Hflat_II levelled;
    Hflat_check_my check(op());
    NamedCheck named;
    std::vector<std::string> names{"C", "H"};
    Hflat_check* older_check = f == Flattening::older_checked ? static_cast<Hflat_check*>(&check)
                               : f == Flattening::older_by_user ? &named
                                                                : nullptr;
    Hflat older(older_check, f == Flattening::older_by_user ? &names : nullptr);
    switch (f) {
      case Flattening::all:
        EXPECT_TRUE(levelled.run_II(start));
        break;
      case Flattening::switched_on:
        EXPECT_TRUE(levelled.run_II_2(start, 0));
        break;
      case Flattening::from_start_kept:
        EXPECT_TRUE(levelled.run_II_3_zur_abschreckung(start, 0));
        break;
      case Flattening::from_start_dropped:
        EXPECT_TRUE(levelled.run_II_3_zur_abschreckung(start, 1));
        break;
      case Flattening::older_checked:
      case Flattening::older_unchecked:
      case Flattening::older_by_user:
        EXPECT_TRUE(older.run(start));
        return Taken(older);
    }
    return Taken(levelled);
  }
};

TEST_P(ChainFlatteningTest, TakesItsObjectsInPreOrder) {
  const FlatCase& c = GetParam();
  Build(MixedTree());
  EXPECT_EQ(Flatten((*this)[c.start], c.flattening), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ChainFlatteningTest,
    ::testing::Values(
        FlatCase{"EveryObjectWithItsLevel", "A", Flattening::all,
                 {"A0", "B0", "C1", "D0", "E1", "F1", "G0", "H1", "I1", "J2"}},
        // A switched-off first child closes its parent's children.
        FlatCase{"SwitchedOnOnlyAndChildrenBehindASwitchedOnFirst", "A", Flattening::switched_on,
                 {"A0", "D0", "G0", "H1"}},
        FlatCase{"SwitchedOffStartKeptWithItsChildren", "B", Flattening::from_start_kept,
                 {"B0", "C1", "D0", "G0", "H1"}},
        FlatCase{"SwitchedOffStartDroppedWithEverything", "B", Flattening::from_start_dropped, {}},
        // The start's own children are walked from the first, switched on or not.
        FlatCase{"StartsChildrenWalkedPastASwitchedOffFirst", "D", Flattening::from_start_dropped,
                 {"D0", "F1", "G0", "H1"}},
        // The older flattener looks below an object it refused.
        FlatCase{"OlderCheckedTakesSwitchedOnAtAnyDepth", "A", Flattening::older_checked,
                 {"A", "C", "D", "F", "G", "H", "J"}},
        FlatCase{"OlderUncheckedTakesEverything", "A", Flattening::older_unchecked,
                 {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        // The check decides by the flattening's user value, handed on as given.
        FlatCase{"OlderHandsItsUserValueToTheCheck", "A", Flattening::older_by_user, {"C", "H"}}),
    ParamName());

// The chain's second check: whether the object gives a real spline, the
// spline let go again at once.
struct SplineCheckCase {
  const char* name;
  const char* object;  // null: no object
  bool gives_spline;
};
void PrintTo(const SplineCheckCase& c, std::ostream* os) { *os << c.name; }

class ChainSplineCheckTest : public ChainFixture, public ::testing::WithParamInterface<SplineCheckCase> {};

TEST_P(ChainSplineCheckTest, AnswersWhetherASplineIsThere) {
  const SplineCheckCase& c = GetParam();
  Build({Spline("S"), Obj("Empty"), Obj("Mesh", HOST_OBJECT_POLYGON), Obj("Held").Children({Spline("T")}),
         Obj("Again", HOST_OBJECT_INSTANCE)});
  (*this)["Again"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, op());
  const LONG entries = spline_test::BoundEntries();
  Hflat_check_my check(op());
  EXPECT_EQ(check.do_check_(c.object ? (*this)[c.object] : nullptr, nullptr), c.gives_spline ? TRUE : FALSE);
  EXPECT_EQ(spline_test::BoundEntries(), entries);
}

INSTANTIATE_TEST_SUITE_P(Objects, ChainSplineCheckTest,
                         ::testing::Values(SplineCheckCase{"Spline", "S", true},
                                           SplineCheckCase{"NullHoldingASpline", "Held", true},
                                           SplineCheckCase{"EmptyNull", "Empty", false},
                                           SplineCheckCase{"PolygonObject", "Mesh", false},
                                           // It would build the asking generator within its own build.
                                           SplineCheckCase{"InstanceOfTheAskingGenerator", "Again", false},
                                           SplineCheckCase{"NoObject", nullptr, false}),
                         ParamName());

// The older collection: which objects the holder takes, after what it held.
struct OlderCollectCase {
  const char* name;
  std::vector<ObjectSpec> tree;
  LONG mode;
  bool holder;  // false: a null holder
  Bool want_answer;
  std::vector<std::string> held;  // the holder afterwards; it held the generator before
};
void PrintTo(const OlderCollectCase& c, std::ostream* os) { *os << c.name; }

class ChainOlderCollectionTest : public ChainFixture, public ::testing::WithParamInterface<OlderCollectCase> {};

TEST_P(ChainOlderCollectionTest, HandsOverTheSwitchedOnObjects) {
  const OlderCollectCase& c = GetParam();
  Build(c.tree);
  Hflat_list holder;
  ASSERT_TRUE(holder.append(op()));
  EXPECT_EQ(Simpadd_EXPeriment::create_input_splinelist(op(), c.mode, c.holder ? &holder : nullptr), c.want_answer);
  Hflat flat;
  flat.nodes.splice_after(nullptr, holder);
  EXPECT_EQ(Taken(flat), c.held);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ChainOlderCollectionTest,
    ::testing::Values(
        // Below a switched-off object the walk goes on: C and J are taken.
        OlderCollectCase{"SwitchedOnObjectsAtAnyDepth", MixedTree(), 0, true, TRUE,
                         {"Chain", "A", "C", "D", "F", "G", "H", "J"}},
        // The walk starts at the first switched-on child: what lies before it is never seen.
        OlderCollectCase{"StartsAtTheFirstSwitchedOnChild",
                         {Spline("X").Off().Children({Spline("Y")}), Obj("Z").Children({Spline("W")})}, 0, true,
                         TRUE, {"Chain", "Z", "W"}},
        OlderCollectCase{"OnlySwitchedOffChildrenGiveNothing", {Spline("X").Off().Children({Spline("Y")})}, 0, true,
                         FALSE, {"Chain"}},
        OlderCollectCase{"NoChildrenGiveNothing", {}, 0, true, FALSE, {"Chain"}},
        OlderCollectCase{"NoHolderTakesNothing", MixedTree(), 0, false, FALSE, {"Chain"}},
        // Any other mode walks the document and hands nothing over.
        OlderCollectCase{"OtherModeHandsNothingOver", MixedTree(), 1, true, FALSE, {"Chain"}},
        OlderCollectCase{"OtherModeWithoutHolder", MixedTree(), -3, false, FALSE, {"Chain"}}),
    ParamName());

TEST_F(ChainFixture, OlderCollectionOutOfMemoryHandsNothingOver) {
  Build(MixedTree());
  ExpectEveryFailingAllocationLeavesNothing(
      [&] {
        Hflat_list holder;
        const Bool answer = Simpadd_EXPeriment::create_input_splinelist(op(), 0, &holder);
        Hflat flat;
        flat.nodes.splice_after(nullptr, holder);
        const std::size_t taken = Taken(flat).size();
        // Either all seven or nothing at all.
        EXPECT_EQ(taken, answer ? 7u : 0u);
        return answer && taken == 7;
      },
      [] {});
}

// The older collection reads its holder as an Hflat_list: a pointer to any
// other list does not compile, rather than being read as one.
template <class Holder>
concept OlderCollectionTakes = requires(BaseObject* op, Holder* holder) {
  Simpadd_EXPeriment::create_input_splinelist(op, LONG{0}, holder);
};
static_assert(OlderCollectionTakes<Hflat_list>);
static_assert(OlderCollectionTakes<void>);
static_assert(!OlderCollectionTakes<SaEXP_GC_inobjlist>);
static_assert(!OlderCollectionTakes<Hflat_II>);
static_assert(!OlderCollectionTakes<Hflat>);
static_assert(!OlderCollectionTakes<const Hflat_list>);

// The older first step of the collection: every object of the tree from the
// first switched-on child in mode 0, nested generators' descendants
// included; switched-on objects only in any other mode; TRUE only for a list
// that is not empty.
struct FirstStepCase {
  const char* name;
  std::vector<ObjectSpec> tree;
  LONG mode;
  Bool want_answer;
  std::vector<std::string> taken;  // name and level
};
void PrintTo(const FirstStepCase& c, std::ostream* os) { *os << c.name; }

std::vector<ObjectSpec> NestedTree() {
  return {Spline("X").Off(), Obj("Nested", plugin_ids::chaining_generator).Children({Spline("A"), Spline("B")}),
          Spline("C").Off().Children({Spline("D")})};
}

class ChainFirstStepTest : public ChainFixture, public ::testing::WithParamInterface<FirstStepCase> {};

TEST_P(ChainFirstStepTest, FlattensFromTheFirstSwitchedOnChild) {
  const FirstStepCase& c = GetParam();
  Build(c.tree);
  SaEXP_GC_inobjlist inputs;
  EXPECT_EQ(Simpadd_EXPeriment::create_input_splinelist_2(op(), c.mode, inputs), c.want_answer);
  EXPECT_EQ(Taken(inputs.all), c.taken);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, ChainFirstStepTest,
    ::testing::Values(FirstStepCase{"EveryObjectWithANestedGeneratorsChildren", NestedTree(), 0, TRUE,
                                    {"Nested0", "A1", "B1", "C0", "D1"}},
                      FirstStepCase{"SwitchedOnObjectsOnly", NestedTree(), 1, TRUE, {"Nested0", "A1", "B1"}},
                      FirstStepCase{"NoChildIsFalse", {}, 0, FALSE, {}},
                      FirstStepCase{"OnlySwitchedOffChildrenIsFalse", {Spline("X").Off()}, 0, FALSE, {}},
                      FirstStepCase{"NoChildIsFalseInTheOtherMode", {}, 1, FALSE, {}}),
    ParamName());

// A walk that runs out of memory hands nothing over: with a switched-on
// child, FALSE then tells that memory ran out.
TEST_F(ChainFixture, FirstStepOutOfMemoryHandsNothingOver) {
  Build(MixedTree());
  ExpectEveryFailingAllocationLeavesNothing(
      [&] {
        SaEXP_GC_inobjlist inputs;
        const Bool answer = Simpadd_EXPeriment::create_input_splinelist_2(op(), 0, inputs);
        const std::size_t taken = Taken(inputs.all).size();
        EXPECT_EQ(taken, answer ? 10u : 0u);
        return answer && taken == 10;
      },
      [] {});
}

// The touch of the inputs on its own: every object of the given list and
// nothing else, only with the touch switch on.
enum class HideList { empty, collected, only_a, from_c };

struct HideCase {
  const char* name;
  bool touch;
  HideList list;
  LONG want_answer;
  std::vector<std::string> touched;
};
void PrintTo(const HideCase& c, std::ostream* os) { *os << c.name; }

class ChainHideTest : public ChainFixture, public ::testing::WithParamInterface<HideCase> {
 protected:
  void Fill(HideList list, SaEXP_GC_inobjlist& inputs) {
    switch (list) {
      case HideList::empty: break;
      case HideList::collected:
        ASSERT_TRUE(Simpadd_EXPeriment::create_input_splinelist_2(op(), 0, inputs));
        break;
      case HideList::only_a: ASSERT_TRUE(inputs.all.check_and_append_II((*this)["A"], 0)); break;
      case HideList::from_c:
        ASSERT_TRUE(inputs.all.check_and_append_II((*this)["C"], 1));
        ASSERT_TRUE(inputs.all.check_and_append_II((*this)["A"], 0));
        break;
    }
  }
};

TEST_P(ChainHideTest, TouchesWhatTheListHoldsOnlyWhenAsked) {
  const HideCase& c = GetParam();
  Build({Spline("X").Off(), Spline("A"), Obj("B").Off().Children({Spline("C")})});
  settings().SetBool(SIMPADD_TOUCH_INPUTS, c.touch ? TRUE : FALSE);
  SaEXP_GC_inobjlist inputs;
  Fill(c.list, inputs);
  EXPECT_EQ(Simpadd_EXPeriment_GetContour_handle_hidesubs(op(), op()->GetDocument(), 0.0, nullptr, 0, inputs),
            c.want_answer);
  std::vector<std::string> touched;
  for (BaseObject* o : hostctl::DependenceList(*op())) touched.push_back(o ? o->GetName().str() : "<gone>");
  EXPECT_EQ(touched, c.touched);
  for (const char* name : {"X", "A", "B", "C"}) {
    const bool want = std::find(c.touched.begin(), c.touched.end(), name) != c.touched.end();
    EXPECT_EQ(hostctl::IsConsumed(*(*this)[name]), want) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ChainHideTest,
    ::testing::Values(HideCase{"SwitchOnTouchesTheFlattenedTree", true, HideList::collected, 1, {"A", "B", "C"}},
                      // Neither A's switched-off sibling nor what it holds is in the list.
                      HideCase{"ListOfOneTouchesThatOneOnly", true, HideList::only_a, 1, {"A"}},
                      HideCase{"ListNotStartingAtTheFirstChildTouchesItsObjectsInItsOrder", true, HideList::from_c,
                               1, {"C", "A"}},
                      HideCase{"SwitchOffTouchesNothing", false, HideList::collected, 0, {}},
                      HideCase{"EmptyListTouchesNothing", true, HideList::empty, 0, {}}),
    ParamName());

TEST_F(ChainFixture, AFlatteningThatRunsOutOfMemoryLeavesNothing) {
  Build(MixedTree());
  BaseObject* start = (*this)["A"];
  ExpectEveryFailingAllocationLeavesNothing(
      [&] {
        Hflat older;
        Hflat_II levelled;
        const bool older_whole = older.run(start) && Taken(older).size() == 10;
        const bool levelled_whole = levelled.run_II_3_zur_abschreckung(start, 0) && Taken(levelled).size() == 4;
        return older_whole && levelled_whole;
      },
      [] {});
}

}  // namespace
