// The sweep generator as the host sees it: drops onto its links, its two
// buttons, enabling, execution, copies and the answers it gives the framework.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "hostctl/description.h"
#include "hostctl/host_events.h"
#include "hostctl/scene_fixture.h"
#include "object/framework/plugin_table.h"
#include "support/param_name.h"
#include "unit/object/generators/sweep/sweep_fixture.h"

namespace {

using hostctl::HostEventKind;
using hostctl::Obj;

// --- Drops onto the object links ---

struct DropCase {
  const char* name;
  // Id of the link parameter that the drop is aimed at.
  LONG link;
  const char* element;  // object of the scene below; "" for none
  // The verdict expected in drop.result.
  Bool accepted;
};

// The sweep with the objects that are dragged: a spline, a null object, a
// tween (no children, so no spline), instances of a plain host object and of
// a null object, and a tag.
class SweepDropTest : public sweep_test::SweepFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(SweepDropTest, LinkAcceptsWhatItCanUse) {
  const DropCase& tc = GetParam();
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id), Obj("Spline", HOST_OBJECT_SPLINE),
                               Obj("Null"), Obj("Tween", ObjectTween_EXPeriment::plugin_id),
                               Obj("Plain", HOST_OBJECT_PLAIN), Obj("ToPlain", HOST_OBJECT_INSTANCE),
                               Obj("ToNull", HOST_OBJECT_INSTANCE), Obj("Tagged").Tags({HOST_TAG_PHONG})});
  ASSERT_TRUE(scene.ok());
  // ToPlain links a plain host object and ToNull links a null object, so the two instances point
  // to targets of different types.
  scene["ToPlain"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, scene["Plain"]);
  scene["ToNull"]->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, scene["Null"]);
  SplineObject* spline = static_cast<SplineObject*>(scene["Spline"]);
  // Two points, the second at x = 100, give the spline one segment to use.
  spline->ResizeObject(2, 0);
  spline->GetPointW()[1] = LVector(100, 0, 0);

  DescriptionCheckDragAndDrop drop;
  drop.id = DescID(tc.link);
  const std::string element = tc.element;
  // "tag" selects the first tag of Tagged, which is not an object.
  if (element == "tag") {
    drop.element = scene["Tagged"]->GetFirstTag();
  } else if (!element.empty()) {
    drop.element = scene[element];
  }
  // The result starts as the opposite of the expectation, so the check passes only if the handler
  // writes it.
  drop.result = !tc.accepted;
  // The message itself answers false; the verdict comes back only through drop.result.
  EXPECT_FALSE(scene["S"]->Message(MSG_DESCRIPTION_CHECKDRAGANDDROP, &drop));
  EXPECT_EQ(drop.result, tc.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, SweepDropTest,
    ::testing::Values(DropCase{"RailTakesASpline", 320110, "Spline", TRUE},
                      DropCase{"RailRefusesAnObjectWithoutSpline", 320110, "Null", FALSE},
                      DropCase{"RailTakesATweenUnchecked", 320110, "Tween", TRUE},
                      DropCase{"RailRefusesNothing", 320110, "", FALSE},
                      DropCase{"SourceTakesAnInstanceOfAPlainObject", 300900, "ToPlain", TRUE},
                      DropCase{"SourceRefusesAnInstanceOfAnotherType", 300900, "ToNull", FALSE},
                      DropCase{"SourceTakesAnyOtherObject", 300900, "Null", TRUE},
                      DropCase{"SourceRefusesNothing", 300900, "", FALSE},
                      DropCase{"SourceRefusesATag", 300900, "tag", FALSE},
                      DropCase{"OtherLinksRefuseASpline", 305100, "Spline", FALSE}),
    ParamName());

// --- Buttons and messages ---

class SweepObjectTest : public sweep_test::SweepFixture {
 protected:
  // Presses the button through the host control helper and returns what the press answers.
  static Bool Press(BaseObject* op, LONG button) { return hostctl::PressButton(op, button); }
  // Event kinds, in the order they were recorded.
  static std::vector<HostEventKind> Kinds(const hostctl::HostEventRecorder& recorder) {
    std::vector<HostEventKind> kinds;
    for (const hostctl::HostEvent& e : recorder.events()) kinds.push_back(e.kind);
    return kinds;
  }
  // Only the times of execute_passes events, in order.
  static std::vector<BaseTime> PassTimes(const hostctl::HostEventRecorder& recorder) {
    std::vector<BaseTime> times;
    for (const hostctl::HostEvent& e : recorder.events()) {
      if (e.kind == HostEventKind::execute_passes) times.push_back(e.time);
    }
    return times;
  }
};

TEST_F(SweepObjectTest, TagButtonMakesOneTagAndOpensIt) {
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id)});
  ASSERT_TRUE(scene.ok());
  // Pressing this button answers true and must add exactly one sound tag.
  EXPECT_TRUE(Press(scene["S"], 300140));
  BaseTag* tag = scene["S"]->GetTag(SuperSweep_EXPeriment::sound_tag_id);
  ASSERT_NE(tag, nullptr);
  // A second tag of the same id, at index 1, must not exist.
  EXPECT_EQ(scene["S"]->GetTag(SuperSweep_EXPeriment::sound_tag_id, 1), nullptr);
  EXPECT_EQ(hostctl::EditsOpened(*tag), 1);
}

TEST_F(SweepObjectTest, FreezeRunsEveryFrameThenTheTimeItHad) {
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id)});
  ASSERT_TRUE(scene.ok());
  BaseDocument* doc = scene.doc();
  // A range of frames 0 to 3 at 30 fps, with the current time at frame 2.
  doc->SetMinTime(BaseTime(0, 30));
  doc->SetMaxTime(BaseTime(3, 30));
  doc->SetTime(BaseTime(2, 30));
  hostctl::HostEventRecorder recorder;
  EXPECT_TRUE(Press(scene["S"], 330600));
  // Frames 0 to 3 run in order, then the time the document had runs once more.
  EXPECT_EQ(PassTimes(recorder), (std::vector<BaseTime>{BaseTime(0, 30), BaseTime(1, 30), BaseTime(2, 30),
                                                         BaseTime(3, 30), BaseTime(2, 30)}));
  const std::vector<HostEventKind> spin_and_pass = {HostEventKind::status_spin, HostEventKind::execute_passes};
  std::vector<HostEventKind> want = {HostEventKind::status_text};
  // A status text, then a spin and a pass for each of the four frames, then a final pass at the
  // old time and a clear of the status.
  for (int frame = 0; frame < 4; ++frame) want.insert(want.end(), spin_and_pass.begin(), spin_and_pass.end());
  want.push_back(HostEventKind::execute_passes);
  want.push_back(HostEventKind::status_clear);
  EXPECT_EQ(Kinds(recorder), want);
  EXPECT_EQ(recorder.events().front().text, "Freezing Emitter");
  // The document's time is put back after the walk.
  EXPECT_EQ(doc->GetTime(), BaseTime(2, 30));
}

TEST_F(SweepObjectTest, FreezeOfASingleFrameRunsItAndTheTimeItHad) {
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id)});
  ASSERT_TRUE(scene.ok());
  scene.doc()->SetMinTime(BaseTime(10, 25));
  scene.doc()->SetMaxTime(BaseTime(10, 25));
  scene.doc()->SetFps(25);
  hostctl::HostEventRecorder recorder;
  EXPECT_TRUE(Press(scene["S"], 330600));
  // The only frame, 10, runs, then the document's time as it was, zero.
  EXPECT_EQ(PassTimes(recorder), (std::vector<BaseTime>{BaseTime(10, 25), BaseTime(0, 1)}));
}

// A range too wide to count in frames, or starting where a frame step no
// longer moves the time, runs nothing rather than walking without end.
TEST_F(SweepObjectTest, FreezeOfAnUnwalkableRangeRunsNothing) {
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id)});
  ASSERT_TRUE(scene.ok());
  // Times this large cannot be counted in frames, and adding one frame step does not change them.
  scene.doc()->SetMinTime(BaseTime(1e300));
  scene.doc()->SetMaxTime(BaseTime(2e300));
  hostctl::HostEventRecorder recorder;
  EXPECT_TRUE(Press(scene["S"], 330600));
  // Not even the status text is shown.
  EXPECT_TRUE(recorder.events().empty());
}

TEST_F(SweepObjectTest, FreezeWithoutADocumentDoesNothing) {
  // Allocated outside any document, so the freeze has no time range to walk.
  BaseObject* op = BaseObject::Alloc(SuperSweep_EXPeriment::plugin_id);
  ASSERT_NE(op, nullptr);
  hostctl::HostEventRecorder recorder;
  EXPECT_TRUE(Press(op, 330600));
  EXPECT_TRUE(recorder.events().empty());
  BaseObject::Free(op);
}

TEST_F(SweepObjectTest, CommandAndDropWithoutTheirRecordChangeNothing) {
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id)});
  ASSERT_TRUE(scene.ok());
  const BaseContainer before = scene["S"]->GetData();
  hostctl::HostEventRecorder recorder;
  // Each message carries null data: the command and the update answer true, the drop check answers
  // false, and none of them changes data, adds a tag or records an event.
  EXPECT_TRUE(scene["S"]->Message(MSG_DESCRIPTION_COMMAND, nullptr));
  EXPECT_FALSE(scene["S"]->Message(MSG_DESCRIPTION_CHECKDRAGANDDROP, nullptr));
  EXPECT_TRUE(scene["S"]->Message(MSG_UPDATE));
  EXPECT_EQ(scene["S"]->GetData(), before);
  EXPECT_EQ(scene["S"]->GetTag(SuperSweep_EXPeriment::sound_tag_id), nullptr);
  EXPECT_TRUE(recorder.events().empty());
}

TEST_F(SweepObjectTest, OnlyTheSwitchAndTheTagButtonAreGreyed) {
  BaseObject* op = BaseObject::Alloc(SuperSweep_EXPeriment::plugin_id);
  ASSERT_NE(op, nullptr);
  const hostctl::ShownDescription shown = hostctl::ShowDescription(op);
  std::vector<LONG> greyed;
  for (const hostctl::ShownParameter& p : shown.parameters) {
    if (!p.enabled) greyed.push_back(p.id);
  }
  // Only these two ids are disabled, out of more than fifty parameters shown.
  EXPECT_EQ(greyed, (std::vector<LONG>{300130, 300140}));
  EXPECT_GT(shown.parameters.size(), 50u);
  BaseObject::Free(op);
}

TEST_F(SweepObjectTest, ExecuteMarksTheFirstChildOnly) {
  hostctl::SceneFixture scene(
      {Obj("S", SuperSweep_EXPeriment::plugin_id).Children({Obj("First"), Obj("Second")})});
  ASSERT_TRUE(scene.ok());
  // Four dirty counters of each child are read before Execute.
  const LONG bits[] = {DIRTYFLAGS_MATRIX, DIRTYFLAGS_DATA, DIRTYFLAGS_SELECT, DIRTYFLAGS_CACHE};
  std::vector<ULONG> first, second;
  for (LONG bit : bits) {
    first.push_back(scene["First"]->GetDirty(bit));
    second.push_back(scene["Second"]->GetDirty(bit));
  }
  // The priority passed to Execute is the only one joined, as JoinedPriorities shows.
  EXPECT_EQ(SweepOf(scene["S"]).Execute(scene["S"], scene.doc(), nullptr, 4999, 0), EXECUTIONRESULT_OK);
  for (std::size_t k = 0; k < std::size(bits); ++k) {
    // First goes up by exactly one in each counter, while Second stays unchanged.
    EXPECT_EQ(scene["First"]->GetDirty(bits[k]), first[k] + 1) << bits[k];
    EXPECT_EQ(scene["Second"]->GetDirty(bits[k]), second[k]) << bits[k];
  }
  EXPECT_EQ(hostctl::JoinedPriorities(scene["S"]), std::vector<LONG>{4999});
}

TEST_F(SweepObjectTest, CopyCarriesTheParametersButNoRuntimeRecord) {
  BaseObject* op = BaseObject::Alloc(SuperSweep_EXPeriment::plugin_id);
  ASSERT_NE(op, nullptr);
  SuperSweep_EXPeriment& source = SweepOf(op);
  // The settings are processed first, so that parms and density_table hold values before they are
  // overwritten.
  source.SuperSweep_EXPeriment_process_user_settings(op);
  source.parms.size_a.value = 12.5;
  source.parms.placement_mode = 42;
  source.density_table[98] = 1.0;
  // A non-null record pointer on the source lets the clone's null record show that copying does
  // not take it over; it is reset to null before the objects are freed.
  source.runtime_daten = reinterpret_cast<SuperSweep_EXPeriment::Truntime_daten*>(&source);
  BaseObject* copy = op->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  const SuperSweep_EXPeriment& c = SweepOf(copy);
  EXPECT_EQ(c.parms.size_a.value, 12.5);
  EXPECT_EQ(c.parms.placement_mode, 42);
  EXPECT_EQ(c.density_table[98], 1.0);
  EXPECT_EQ(c.runtime_daten, nullptr);
  source.runtime_daten = nullptr;
  BaseObject::Free(copy);
  BaseObject::Free(op);
}

TEST_F(SweepObjectTest, AnswersItsSoundTagAndNoOutputYet) {
  hostctl::SceneFixture scene({Obj("S", SuperSweep_EXPeriment::plugin_id).Children({Obj("Path")})});
  ASSERT_TRUE(scene.ok());
  SuperSweep_EXPeriment& sweep = SweepOf(scene["S"]);
  // The sound id the object answers equals the plugin table's sound_tag for its plugin id.
  EXPECT_EQ(sweep.grav_ask_get_soundidnum(0, 0), 1028513);
  // With only an empty child, the sweep answers no contour.
  EXPECT_EQ(sweep.GetContour(scene["S"], scene.doc(), 0.0, nullptr), nullptr);
  EXPECT_EQ(plugin_row(SuperSweep_EXPeriment::plugin_id)->sound_tag, 1028513);
}

}  // namespace
