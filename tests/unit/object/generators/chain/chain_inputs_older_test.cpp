// The chain's older and switched-on flattenings: which objects each one
// takes from a child tree, at which level, and that a refused allocation
// leaves nothing behind.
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

enum class Flattening { all, switched_on, from_start_kept, from_start_dropped, older_checked, older_unchecked };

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
    Hflat older(f == Flattening::older_checked ? &check : nullptr);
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
                 {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}}),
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
  Build({Spline("S"), Obj("Empty"), Obj("Mesh", HOST_OBJECT_POLYGON), Obj("Held").Children({Spline("T")})});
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
                                           SplineCheckCase{"NoObject", nullptr, false}),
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
