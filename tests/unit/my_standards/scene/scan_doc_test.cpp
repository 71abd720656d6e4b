// Whole-document walks, their callbacks, and whether objects still exist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "object/generators/tween/objtween_exist.h"
#include "my_standards/susi0.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// Records the visited names; answers 0 (stop) on the name in stop_at.
struct Visits {
  std::vector<std::string> names;
  std::string stop_at;
};

// Fits the scan_doc callback shape. The name is stored before the comparison, so the object that
// stops the walk is in the list.
LONG record_visit(BaseObject* op, void* data) {
  auto* visits = static_cast<Visits*>(data);
  visits->names.push_back(op->GetName().str());
  return visits->names.back() == visits->stop_at ? 0 : 1;
}

// The tree is P, holding A (switched off, with A1), B (with B1 and B2) and C, followed by Q with
// Q1.
class ScanDocTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
  SceneFixture scene_{{
      Obj("P").Children({Obj("A").Off().Children({Obj("A1")}), Obj("B").Children({Obj("B1"), Obj("B2")}),
                         Obj("C")}),
      Obj("Q").Children({Obj("Q1")}),
  }};

  // A null start walks the whole document; stop_at left empty matches none of these names.
  std::vector<std::string> walk(BaseDocument* doc, const char* start, std::string stop_at = "") {
    Visits visits{{}, std::move(stop_at)};
    scan_doc(doc, start ? scene_[start] : nullptr, &record_visit, &visits);
    return visits.names;
  }
};

using Names = std::vector<std::string>;

// Each object comes before its children, and the switched-off A and its A1 are still visited.
TEST_F(ScanDocTest, WalksTheWholeDocumentInPreOrder) {
  EXPECT_EQ(walk(scene_.doc(), nullptr), (Names{"P", "A", "A1", "B", "B1", "B2", "C", "Q", "Q1"}));
}

// From a start object the walk covers it, its following siblings and their subtrees, but never its
// parent's later siblings, and it works with a null document. From A1 there is nothing more; from
// P, the first top-level object, everything is reached.
TEST_F(ScanDocTest, AStartObjectBoundsTheWalkToItsLevel) {
  EXPECT_EQ(walk(scene_.doc(), "B"), (Names{"B", "B1", "B2", "C"}));
  EXPECT_EQ(walk(nullptr, "B"), (Names{"B", "B1", "B2", "C"}));
  EXPECT_EQ(walk(scene_.doc(), "A1"), (Names{"A1"}));  // would have to climb to A
  EXPECT_EQ(walk(scene_.doc(), "P"), (Names{"P", "A", "A1", "B", "B1", "B2", "C", "Q", "Q1"}));
}

// An answer of 0 ends the whole walk, later top-level objects included; dummy_scandoc_func answers
// 0.
TEST_F(ScanDocTest, ACallbackAnsweringZeroEndsTheWalk) {
  EXPECT_EQ(walk(scene_.doc(), nullptr, "B1"), (Names{"P", "A", "A1", "B", "B1"}));
  EXPECT_EQ(walk(scene_.doc(), nullptr, "P"), (Names{"P"}));
  EXPECT_EQ(dummy_scandoc_func(scene_["P"], nullptr), 0);
}

// A null or empty document, or a null callback, visits nothing. The overload with a leading String
// walks from Q just like the plain one.
TEST_F(ScanDocTest, NothingToWalkOrNothingToCall) {
  EXPECT_TRUE(walk(nullptr, nullptr).empty());
  BaseDocument* empty = BaseDocument::Alloc();
  EXPECT_TRUE(walk(empty, nullptr).empty());
  BaseDocument::Free(empty);
  scan_doc(scene_.doc(), nullptr, nullptr, nullptr);
  Visits visits;
  scan_doc(String("label is ignored"), scene_.doc(), scene_["Q"], &record_visit, &visits);
  EXPECT_EQ(visits.names, (Names{"Q", "Q1"}));
}

// Both information callbacks answer non-zero, so neither ends a walk; show_object_plus_subobjects
// answers 99 even for null.
TEST_F(ScanDocTest, InformationCallbacksGoOn) {
  EXPECT_EQ(show_object_getinfo(scene_["B1"], nullptr), 1);
  EXPECT_EQ(show_object_plus_subobjects(scene_["P"], nullptr), 99);
  EXPECT_EQ(show_object_plus_subobjects(nullptr, nullptr), 99);
}

// find_object_by_adress sets found and answers 0 on the wanted object, and answers 1 on any other.
// A walk from B covers only B, B1, B2 and C, so Q1 stays unfound.
TEST_F(ScanDocTest, FindObjectByAddressStopsOnTheWantedObject) {
  T_find_object_rec rec{scene_["B2"], 0};
  scan_doc(scene_.doc(), nullptr, &find_object_by_adress, &rec);
  EXPECT_EQ(rec.found, 1);
  EXPECT_EQ(find_object_by_adress(scene_["C"], &rec), 1);
  EXPECT_EQ(find_object_by_adress(scene_["B2"], &rec), 0);
  T_find_object_rec missing{scene_["Q1"], 0};
  scan_doc(scene_.doc(), scene_["B"], &find_object_by_adress, &missing);
  EXPECT_EQ(missing.found, 0);
}

// put_under_parent makes the object the parent's first child. It answers 1 even when it refuses
// because the parent lies inside the object.
TEST_F(ScanDocTest, PutUnderParentMakesTheFirstChild) {
  BaseObject* parent = scene_["Q"];
  EXPECT_EQ(put_under_parent(scene_["C"], &parent), 1);
  EXPECT_EQ(parent->GetDown(), scene_["C"]);
  BaseObject* inside = scene_["B1"];
  EXPECT_EQ(put_under_parent(scene_["B"], &inside), 1);  // refused: B stays in place
  EXPECT_EQ(scene_["B"]->GetUp(), scene_["P"]);
}

// object_still_exist searches every open document starting at the active one, so objects in
// documents opened before and after it are found. With no active document nothing is found.
TEST_F(ScanDocTest, ObjectStillExistSearchesEveryOpenDocumentFromTheActiveOne) {
  SceneFixture before({Obj("X")}, false);
  SceneFixture after({Obj("Y")}, false);
  // Open order: scene_, before, after; make the middle one active.
  hostctl::SetActiveDocument(before.doc());
  EXPECT_TRUE(object_still_exist(before["X"]));
  EXPECT_TRUE(object_still_exist(scene_["B2"]));
  EXPECT_TRUE(object_still_exist(after["Y"]));
  // An object never inserted into a document is not found.
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_NULL);
  EXPECT_FALSE(object_still_exist(loose));
  BaseObject::Free(loose);
  EXPECT_FALSE(object_still_exist(nullptr));
  hostctl::SetActiveDocument(nullptr);
  EXPECT_FALSE(object_still_exist(before["X"]));
}

// Only the given document is searched, nested objects included; a null document answers false.
TEST_F(ScanDocTest, CheckObjectExistOkLooksBelowTheTopLevelObjects) {
  SceneFixture other({Obj("X")}, false);
  EXPECT_TRUE(check_object_exist_ok(scene_.doc(), scene_["Q"]));
  EXPECT_TRUE(check_object_exist_ok(scene_.doc(), scene_["A1"]));
  EXPECT_TRUE(check_object_exist_ok(scene_.doc(), scene_["Q1"]));
  EXPECT_FALSE(check_object_exist_ok(scene_.doc(), other["X"]));
  EXPECT_FALSE(check_object_exist_ok(nullptr, scene_["Q"]));
}

struct TweenCase {
  const char* name;
  const char* first;
  const char* wanted;
  LONG want;
};

class TweenExistTest : public ScanDocTest, public ::testing::WithParamInterface<TweenCase> {};

// rek_check_tween_exist_ok answers 1 when wanted is first, one of its following siblings, or below
// either. Earlier siblings, the parent and a null first answer 0.
TEST_P(TweenExistTest, SearchesFirstItsFollowingSiblingsAndBelow) {
  const TweenCase& c = GetParam();
  EXPECT_EQ(rek_check_tween_exist_ok(c.first ? scene_[c.first] : nullptr, scene_[c.wanted]), c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, TweenExistTest,
                         ::testing::Values(TweenCase{"itself", "A", "A", 1},
                                           TweenCase{"following_sibling", "A", "C", 1},
                                           TweenCase{"below_a_sibling", "A", "B2", 1},
                                           TweenCase{"below_itself", "A", "A1", 1},
                                           TweenCase{"earlier_sibling", "B", "A", 0},
                                           TweenCase{"below_earlier_sibling", "B", "A1", 0},
                                           TweenCase{"parent", "A", "P", 0},
                                           TweenCase{"null_first", nullptr, "A", 0}),
                         ParamName());

}  // namespace
