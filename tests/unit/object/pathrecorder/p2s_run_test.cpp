/*
 * Tests of the path-to-spline recorder, driven through its dialog: each test builds a scene with
 * the fixture, fills gadgets or link boxes, presses create, store or the count button, and then
 * checks the nulls, splines and restore objects left in the document. The mover's sampled x values
 * come out as exact multiples of 100, so sample times can be checked by position. Some tests call
 * p2s_begin_run and then p2s_end_run directly to see how a run clamps its parameters.
 * handle_pattern_mech is checked on its own for the code that each arrangement of pattern links
 * gives.
 */
#include <cmath>

#include "hostctl/scene.h"
#include "hostctl/system.h"
#include "object/pathrecorder/p2s_pattern.h"
#include "object/pathrecorder/p2s_run.h"
#include "support/string_print.h"
#include "unit/object/pathrecorder/p2s_fixture.h"

using namespace p2s_test;

namespace {

TEST_F(P2sTest, TheDialogOpensWithItsGadgetsAndStartValues) {
  Build({hostctl::Obj("src")});
  EXPECT_EQ(dialog_->GetTitle(), String("Path to Spline"));
  const DialogGadget* mode = dialog_->FindGadget(p2s_gadget_mode);
  ASSERT_NE(mode, nullptr);
  ASSERT_EQ(mode->entries.size(), 3u);
  // Entry index 2 is the third of the three modes, the one that records the source together with
  // what lies below it.
  EXPECT_EQ(mode->entries[2].second, String("The source and its elements"));
  EXPECT_EQ(mode->value, p2s_mode_elements_only);
  const DialogGadget* samples = dialog_->FindGadget(p2s_gadget_sample_count);
  ASSERT_NE(samples, nullptr);
  // The count starts at 91, the frames 0..90 counted inclusively, the same 0..90 range the
  // clamping test below expects from the document.
  EXPECT_EQ(samples->value, 91);
  EXPECT_EQ(samples->max, p2s_max_samples);
  const DialogGadget* create = dialog_->FindGadget(p2s_gadget_create);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->label, String("Create"));
  // The count button writes what the frames give, even below the field's range.
  Set(p2s_gadget_first_frame, 10);
  Set(p2s_gadget_last_frame, 5);
  hostctl::PressGadget(*dialog_, p2s_gadget_count_button);
  // 5 - 10 + 1 = -4: last minus first plus one, the same formula that gives 91 for frames 0..90,
  // written with no clamp.
  EXPECT_EQ(dialog_->FindGadget(p2s_gadget_sample_count)->value, -4);
}

TEST_F(P2sTest, ModeOneRecordsTheSourceAlongItsPath) {
  Build({Mover("mover")});
  Record((*this)["mover"], p2s_mode_source_only, 0, 90, 4);
  const auto splines = SplinesBelow(Result());
  ASSERT_EQ(splines.size(), 1u);
  // Each spline is named pth_ followed by the recorded object's name.
  EXPECT_EQ(splines[0]->GetName(), String("pth_mover"));
  ASSERT_EQ(splines[0]->GetPointCount(), 4);
  // Four samples over frames 0..90 lie 30 frames apart, and the mover's x at frames 0, 30, 60 and
  // 90 is 0, 100, 200 and 300.
  for (LONG i = 0; i < 4; ++i) EXPECT_NEAR(splines[0]->GetPointR()[i].x, 100.0 * i, 1e-6) << i;
}

TEST_F(P2sTest, ModeTwoRecordsTheElementsButNotTheSource) {
  Build({Mover("mover").Children({hostctl::Obj("A"), hostctl::Obj("B")})});
  Record((*this)["mover"], p2s_mode_elements_only, 0, 90, 3);
  std::vector<std::string> names;
  for (SplineObject* s : SplinesBelow(Result())) names.push_back(s->GetName().str());
  // The source itself gets no spline in this mode, and the elements keep their order in the
  // hierarchy.
  EXPECT_EQ(names, (std::vector<std::string>{"pth_A", "pth_B"}));
}

// Every object below the source is recorded, a direct child after a sub-tree too.
TEST_F(P2sTest, ElementsFollowThePreOrderOfAllObjectsBelow) {
  Build({hostctl::Obj("src").Children({hostctl::Obj("A").Children({hostctl::Obj("A1")}), hostctl::Obj("B")})});
  Record((*this)["src"], p2s_mode_all, 0, 10, 2);
  std::vector<std::string> names;
  for (SplineObject* s : SplinesBelow(Result())) names.push_back(s->GetName().str());
  EXPECT_EQ(names, (std::vector<std::string>{"pth_src", "pth_A", "pth_A1", "pth_B"}));
}

TEST_F(P2sTest, OneSampleLiesAtTheFirstFrame) {
  Build({Mover("mover")});
  // With a count of one there is no spacing of range / (count - 1) to use, so the single sample
  // must still land on a real frame.
  Record((*this)["mover"], p2s_mode_source_only, 30, 60, 1);
  const auto splines = SplinesBelow(Result());
  ASSERT_EQ(splines.size(), 1u);
  ASSERT_EQ(splines[0]->GetPointCount(), 1);
  EXPECT_TRUE(std::isfinite(splines[0]->GetPointR()[0].x));
  // Frame 30 gives x = 100, matching the 30-frame step of the four-sample test above.
  EXPECT_NEAR(splines[0]->GetPointR()[0].x, 100.0, 1e-6);
}

TEST_F(P2sTest, OneSplineInModeOneHasOneSegment) {
  Build({Mover("mover")});
  Set(p2s_gadget_one_spline, TRUE);
  Record((*this)["mover"], p2s_mode_source_only, 0, 90, 4);
  BaseObject* op = Result();
  // With one spline chosen, the result is itself a spline and not a null holding one spline per
  // path.
  ASSERT_EQ(op->GetType(), HOST_OBJECT_SPLINE);
  auto* s = static_cast<SplineObject*>(op);
  ASSERT_EQ(s->GetSegmentCount(), 1);
  EXPECT_EQ(s->GetSegmentR()[0].cnt, 4);
  EXPECT_EQ(s->GetPointCount(), 4);
}

TEST_F(P2sTest, OneSplineInModeTwoHasASegmentPerElement) {
  Build({Mover("mover").Children({hostctl::Obj("A"), hostctl::Obj("B")})});
  Set(p2s_gadget_one_spline, TRUE);
  Record((*this)["mover"], p2s_mode_elements_only, 0, 90, 3);
  auto* s = static_cast<SplineObject*>(Result());
  ASSERT_EQ(s->GetType(), HOST_OBJECT_SPLINE);
  ASSERT_EQ(s->GetSegmentCount(), 2);
  // Each element's three samples form one segment of their own, in the order the elements lie.
  EXPECT_EQ(s->GetSegmentR()[0], (Segment{3, FALSE}));
  EXPECT_EQ(s->GetSegmentR()[1], (Segment{3, FALSE}));
}

TEST_F(P2sTest, AReferenceMovingWithTheSourceGivesConstantPoints) {
  Build({Mover("ref").Children({hostctl::Obj("rider").Ml(LMatrix(LVector(5, 0, 0), LVector(1, 0, 0),
                                                                     LVector(0, 1, 0), LVector(0, 0, 1)))})});
  Link(p2s_gadget_reference, (*this)["ref"]);
  Record((*this)["rider"], p2s_mode_source_only, 0, 90, 3);
  // The null parent goes under the reference, as its first child.
  BaseObject* parent = (*this)["ref"]->GetDown();
  ASSERT_NE(parent, nullptr);
  ASSERT_EQ(parent->GetType(), HOST_OBJECT_NULL);
  const auto splines = SplinesBelow(parent);
  ASSERT_EQ(splines.size(), 1u);
  // The rider sits 5 units along x from the reference, which moves with it, so every sample
  // measured against the reference is 5 whatever the frame.
  for (LONG i = 0; i < 3; ++i) EXPECT_NEAR(splines[0]->GetPointR()[i].x, 5.0, 1e-9) << i;
}

TEST_F(P2sTest, ASelectionObjectSourceBuildsNothing) {
  Build({hostctl::Obj("sel", HOST_OBJECT_SELECTION)});
  Record((*this)["sel"], p2s_mode_all, 0, 10, 2);
  // Nothing is inserted: the selection object stays the only object in the document.
  EXPECT_EQ(doc()->GetFirstObject(), (*this)["sel"]);
  EXPECT_EQ(doc()->GetFirstObject()->GetNext(), nullptr);
}

struct UnrecordableCase {
  const char* name;
  LONG tag;  // the tag put into the source box; 0: the selection object itself
};
// Prints only the case name, so gtest's failure messages name the case instead of dumping its
// bytes.
void PrintTo(const UnrecordableCase& c, std::ostream* os) { *os << c.name; }

class UnrecordableSourceTest : public P2sTest, public ::testing::WithParamInterface<UnrecordableCase> {};

// The source box takes any node. A selection tag, another tag or a selection
// object cannot be recorded: create builds nothing, while store keeps the
// node, and the restore object gives it back to the source box.
TEST_P(UnrecordableSourceTest, CreateBuildsNothingAndStoreKeepsTheNode) {
  const LONG tag = GetParam().tag;
  Build({tag ? hostctl::Obj("host").Tags({tag}) : hostctl::Obj("host", HOST_OBJECT_SELECTION)});
  BaseObject* host = (*this)["host"];
  // The node to record is the tag when the case gives one, otherwise the selection object itself.
  BaseList2D* node = tag ? static_cast<BaseList2D*>(host->GetTag(tag)) : host;
  ASSERT_NE(node, nullptr);
  Link(p2s_gadget_source, node);
  Set(p2s_gadget_mode, p2s_mode_all);
  hostctl::PressGadget(*dialog_, p2s_gadget_create);
  EXPECT_EQ(doc()->GetFirstObject(), host);
  // Create left the document as it was: the host is still first and has no sibling after it.
  EXPECT_EQ(host->GetNext(), nullptr);

  hostctl::PressGadget(*dialog_, p2s_gadget_store);
  BaseObject* restore = doc()->GetFirstObject();
  // Store puts its restore object at the head of the document, even though create refused the same
  // node.
  ASSERT_EQ(restore->GetType(), Trestore4p2s::plugin_id);
  EXPECT_EQ(restore->GetDataInstance()->GetLink(p2s_restore_source, doc()), node);
  Link(p2s_gadget_source, nullptr);
  Link(p2s_gadget_pattern_unit, restore);
  // Dropping the restore object on the pattern-unit box refills the emptied source box with the
  // stored node.
  EXPECT_EQ(dialog_->FindGadget(p2s_gadget_source)->link->GetLink(doc()), node);
}

INSTANTIATE_TEST_SUITE_P(Sources, UnrecordableSourceTest,
                         ::testing::Values(UnrecordableCase{"PointSelectionTag", HOST_TAG_POINT_SELECTION},
                                           UnrecordableCase{"PolygonSelectionTag", HOST_TAG_POLYGON_SELECTION},
                                           UnrecordableCase{"EdgeSelectionTag", HOST_TAG_EDGE_SELECTION},
                                           UnrecordableCase{"PhongTag", HOST_TAG_PHONG},
                                           UnrecordableCase{"SelectionObject", 0}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Particles born later than the first sample grow the capture: none is cut.
TEST_F(P2sTest, EveryParticleOfARisingCountIsRecorded) {
  Build({hostctl::Obj("emitter", HOST_OBJECT_EMITTER)});
  BaseObject* emitter = (*this)["emitter"];
  emitter->GetDataInstance()->SetLong(EMITTER_BIRTHS_PER_FRAME, 2);
  emitter->GetDataInstance()->SetLong(EMITTER_LIFETIME, 100);
  Record(emitter, p2s_mode_elements_only, 0, 5, 6);
  // Frames 0..5 give 12 particles with IPs 1..12, each recorded from its birth.
  const auto splines = SplinesBelow(Result());
  ASSERT_EQ(splines.size(), 12u);
  EXPECT_EQ(splines[0]->GetName(), String("pth_emitter_1"));
  // Particle 1 is born at frame 0 and so gets all six samples, one per frame over 0..5; particle
  // 12, born at frame 5, gets only the last.
  EXPECT_EQ(splines[0]->GetPointCount(), 6);
  EXPECT_EQ(splines[11]->GetName(), String("pth_emitter_12"));
  EXPECT_EQ(splines[11]->GetPointCount(), 1);
}

TEST_F(P2sTest, StoredSettingsCarryTheStamp) {
  Build({hostctl::Obj("src")});
  hostctl::SetCurrentTime({2026, 5, 5, 14, 7, 0});
  Link(p2s_gadget_source, (*this)["src"]);
  hostctl::PressGadget(*dialog_, p2s_gadget_store);
  // The fixed time holds only for this press; it is cleared at once so later tests see the real
  // clock.
  hostctl::ClearCurrentTime();
  BaseObject* restore = doc()->GetFirstObject();
  ASSERT_EQ(restore->GetType(), Trestore4p2s::plugin_id);
  // Only day, hour and minute are stored, with day and minute padded to two characters.
  EXPECT_EQ(restore->GetDataInstance()->GetString(p2s_restore_stamp), String("Day:  5 Hr: 14 Mn:  7"));
}

// Dropping a restore object on a link box gives the dialog back every
// setting stored in it, that box included.
TEST_F(P2sTest, ARestoreObjectFillsTheDialog) {
  Build({Mover("mover"), hostctl::Obj("ref")});
  Link(p2s_gadget_source, (*this)["mover"]);
  Link(p2s_gadget_reference, (*this)["ref"]);
  Set(p2s_gadget_mode, p2s_mode_all);
  Set(p2s_gadget_first_frame, 10);
  Set(p2s_gadget_last_frame, 20);
  Set(p2s_gadget_sample_count, 7);
  Set(p2s_gadget_one_spline, TRUE);
  hostctl::PressGadget(*dialog_, p2s_gadget_store);
  BaseObject* restore = doc()->GetFirstObject();
  ASSERT_EQ(restore->GetType(), Trestore4p2s::plugin_id);

  Set(p2s_gadget_mode, p2s_mode_source_only);
  Set(p2s_gadget_sample_count, 2);
  Set(p2s_gadget_one_spline, FALSE);
  Link(p2s_gadget_reference, nullptr);
  // The restore object goes into the pattern-spline box, a box other than the ones it is checked
  // against.
  Link(p2s_gadget_pattern_spline, restore);
  LONG v = 0;
  Bool b = FALSE;
  dialog_->GetLong(p2s_gadget_mode, v);
  EXPECT_EQ(v, p2s_mode_all);
  dialog_->GetLong(p2s_gadget_first_frame, v);
  EXPECT_EQ(v, 10);
  dialog_->GetLong(p2s_gadget_sample_count, v);
  EXPECT_EQ(v, 7);
  dialog_->GetBool(p2s_gadget_one_spline, b);
  EXPECT_TRUE(b);
  const auto* ref_box = dialog_->FindGadget(p2s_gadget_reference);
  ASSERT_NE(ref_box, nullptr);
  EXPECT_EQ(ref_box->link->GetLink(doc()), (*this)["ref"]);
  const auto* spline_box = dialog_->FindGadget(p2s_gadget_pattern_spline);
  // The box it was dropped on gets back its own stored value too, and that value was empty at the
  // store.
  EXPECT_EQ(spline_box->link->GetLink(doc()), nullptr);
}

// A restore object may hold a sample count the dialog never allows.
TEST_F(P2sTest, ARestoredSampleCountIsKeptToTheDialogsRange) {
  Build({Mover("mover")});
  T_P2S_parms p;
  p.doc = doc();
  p.source = (*this)["mover"];
  p.mode = p2s_mode_source_only;
  p.sample_count = -4;
  p.start_frame = -50;
  p.end_frame = 5000;
  Tobjpos_tab* tab = nullptr;
  // A count of -4 and frames -50..5000 are both accepted here, unlike in the dialog.
  ASSERT_EQ(p2s_begin_run(p, tab, 14025), 1);
  EXPECT_EQ(tab->get_zeilenzahl(), 1);
  EXPECT_EQ(p.start_frame, 0);
  // The run moves the frames into the document's range, 0..90, and lifts the count to one.
  EXPECT_EQ(p.end_frame, 90);
  p2s_end_run(p, tab);
}

// A document whose times lie far beyond what a LONG frame holds: the dialog
// and the run keep every frame and every count of frames within the range.
TEST_F(P2sTest, FramesOfAHugeDocumentStayWithinTheLongRange) {
  Build({Mover("mover")});
  doc()->SetMinTime(BaseTime(-1e12));
  doc()->SetMaxTime(BaseTime(1e12));
  ASSERT_TRUE(dialog_->InitValues());
  // Times of plus and minus 1e12 frames do not fit a LONG, so the frame fields stop at its ends.
  EXPECT_EQ(dialog_->FindGadget(p2s_gadget_first_frame)->value, MINLONGl);
  EXPECT_EQ(dialog_->FindGadget(p2s_gadget_last_frame)->value, MAXLONGl);
  EXPECT_EQ(dialog_->FindGadget(p2s_gadget_sample_count)->value, MAXLONGl);
  Set(p2s_gadget_first_frame, -5);
  hostctl::PressGadget(*dialog_, p2s_gadget_count_button);
  // MAXLONGl - (-5) + 1 overflows a LONG; the count stays at MAXLONGl instead of wrapping.
  EXPECT_EQ(dialog_->FindGadget(p2s_gadget_sample_count)->value, MAXLONGl);
  T_P2S_parms p;
  p.doc = doc();
  p.source = (*this)["mover"];
  p.mode = p2s_mode_source_only;
  p.sample_count = 2;
  p.start_frame = MINLONGl;
  p.end_frame = MAXLONGl;
  Tobjpos_tab* tab = nullptr;
  ASSERT_EQ(p2s_begin_run(p, tab, 14025), 1);
  EXPECT_EQ(p.start_frame, MINLONGl);
  // Frames that are already at the LONG ends are passed through unchanged.
  EXPECT_EQ(p.end_frame, MAXLONGl);
  p2s_end_run(p, tab);
}

struct PatternCase {
  const char* name;
  const char* a;
  const char* b;
  const char* c;  // empty: none
  LONG code;
};

class PatternCodeTest : public P2sTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternCodeTest, CodeFollowsWhereTheLinksLie) {
  // B lies two levels below A, with C between them; X is a sibling of A outside that branch.
  Build({hostctl::Obj("A").Children({hostctl::Obj("C").Children({hostctl::Obj("B")})}), hostctl::Obj("X")});
  const PatternCase& pc = GetParam();
  BaseObject* a = (*this)[pc.a];
  BaseObject* b = (*this)[pc.b];
  BaseObject* c = *pc.c ? (*this)[pc.c] : nullptr;
  EXPECT_EQ(handle_pattern_mech(a, b, c), pc.code);
}

INSTANTIATE_TEST_SUITE_P(Codes, PatternCodeTest,
                         ::testing::Values(PatternCase{"AllOne", "A", "A", "A", 16},
                                           PatternCase{"BBelowA", "A", "B", "B", 32},
                                           PatternCase{"BBelowUnitA", "A", "B", "", 48},
                                           PatternCase{"UnitBetween", "A", "B", "C", 64},
                                           PatternCase{"Unrelated", "A", "X", "", 80}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(P2sTest, CodeFortyEightRepeatsThePatternPerPath) {
  Build({Mover("mover").Children({hostctl::Obj("p"), hostctl::Obj("q"), hostctl::Obj("r")}),
         hostctl::Obj("pattern").Children({hostctl::Obj("slot")})});
  Link(p2s_gadget_pattern_root, (*this)["pattern"]);
  Link(p2s_gadget_pattern_spline, (*this)["slot"]);
  // Root and slot are linked as in the BBelowUnitA case, so the code is 48 and each of the three
  // paths gets its own copy of the pattern.
  Record((*this)["mover"], p2s_mode_elements_only, 0, 30, 2);
  BaseObject* parent = Result();
  std::vector<std::string> copies;
  for (BaseObject* op = parent->GetDown(); op; op = op->GetNext()) {
    copies.push_back(op->GetName().str());
    ASSERT_NE(op->GetDown(), nullptr);
    EXPECT_EQ(op->GetDown()->GetType(), HOST_OBJECT_SPLINE);
  }
  // Each copy is named cpy_ followed by the root's name, and a path's spline is its first child.
  EXPECT_EQ(copies, (std::vector<std::string>{"cpy_pattern", "cpy_pattern", "cpy_pattern"}));
}

// With each scene allocation of a press failing in turn, every spline built
// reaches the document: one whose pattern copy cannot be made goes under the
// null parent itself, and no node is left loose.
TEST_F(P2sTest, AResultThatCannotBePlacedGoesUnderTheParent) {
  Build({Mover("mover").Children({hostctl::Obj("p"), hostctl::Obj("q")}),
         hostctl::Obj("pattern").Children({hostctl::Obj("slot")})});
  Link(p2s_gadget_pattern_root, (*this)["pattern"]);
  Link(p2s_gadget_pattern_spline, (*this)["slot"]);
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  bool unplaced_seen = false;
  for (std::int64_t n = 1;; ++n) {
    hostctl::FailSceneAllocationNumber(n);
    Record((*this)["mover"], p2s_mode_elements_only, 0, 30, 2);
    // The probe is allocated only after the press. If it fails, the failure numbered n had not yet
    // come during the press, which means every allocation of the press has already been failed
    // once, and the loop ends.
    BaseObject* probe = BaseObject::Alloc(HOST_OBJECT_NULL);
    const bool press_hit_the_failure = probe != nullptr;
    BaseObject::Free(probe);
    hostctl::ClearSceneFailures();
    BaseObject* result = Result();
    // A result other than the mover is a built parent; a spline straight under it is one that
    // could not go into a pattern copy.
    if (result != (*this)["mover"]) {
      for (BaseObject* op = result->GetDown(); op; op = op->GetNext()) {
        unplaced_seen = unplaced_seen || op->GetType() == HOST_OBJECT_SPLINE;
      }
      // Freeing the parent brings the node count back, so the check below finds any node the
      // failed press left outside the document.
      BaseObject::Free(result);
    }
    EXPECT_EQ(hostctl::LiveNodesTotal(), nodes) << "failing allocation " << n;
    if (!press_hit_the_failure) break;
  }
  EXPECT_TRUE(unplaced_seen);
}

}  // namespace
