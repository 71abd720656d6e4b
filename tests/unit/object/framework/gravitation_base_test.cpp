// The generator base class: its added operations, copies, scene-file records,
// parameters, enabling, messages and the time buttons of the timing feature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "object/generators/bend/bendtst.h"
#include "object/generators/branch/brancher.h"
#include "object/framework/gravitation.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/helix/Hel_X.h"
#include "hostctl/description.h"
#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "object/generators/tween/objtween.h"
#include "unit/object/module/registered_module.h"
#include "object/generators/chain/Smplconc.h"
#include "object/generators/list/fromlist.h"
#include "object/generators/mix/splimix.h"
#include "support/param_name.h"
#include "object/generators/sweep/supsweep.h"
#include "object/module/gravitation_register.h"

namespace {

// Static cast with no type check, so it is only valid for nodes whose node data is a Gravitation_,
// such as the types listed in kGenerators.
Gravitation_& DataOf(BaseObject* op) { return *static_cast<Gravitation_*>(op->GetNodeData()); }

// One case per generator: name labels the case and type is the plugin ID handed to
// BaseObject::Alloc.
struct GeneratorCase {
  const char* name;
  LONG type;
};

// Every registered generator whose node data is a Gravitation_.
const GeneratorCase kGenerators[] = {
    {"Grid", 1018163},  {"Sweep", 1018445},  {"Tween", 1018162},  {"Mixing", 1018443},
    {"List", 1028534},  {"Helix", 1028681},  {"Bend", 1029025},   {"Chaining", 1029027},
    {"Branch", 1029028}, {"Growth", 1029141}, {"Morph", 1029143},
};

// Each test gets a registered module and a fresh node of the case's type, which TearDown frees.
class GeneratorTest : public ::testing::TestWithParam<GeneratorCase> {
 protected:
  void SetUp() override {
    // The module must be registered before Alloc can find the type, and a failed ASSERT here ends
    // the test before its body runs.
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(GetParam().type);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

// Writing 9 reports success on 10001 and 73006 yet changes neither: 10001 keeps the 4 set directly
// and 73006 never appears in the container, while 10002 does take the 9.
TEST_P(GeneratorTest, KeptParametersKeepTheirValueWhateverIsSet) {
  BaseContainer* bc = op_->GetDataInstance();
  // Set straight into the container, bypassing SetParameter, so the later check can show
  // SetParameter left it alone.
  bc->SetLong(10001, 4);
  for (LONG id : {10001, 73006}) {
    // The TRUE answer holds for the kept IDs too, so a caller cannot tell from the result that
    // nothing was stored.
    EXPECT_TRUE(op_->SetParameter(DescLevel(id), GeData(LONG{9}), DESCFLAGS_0)) << id;
  }
  EXPECT_EQ(bc->GetLong(10001), 4);
  // DA_NIL means the ID was never created in the container, not that it holds a zero.
  EXPECT_EQ(bc->GetType(73006), DA_NIL);
  EXPECT_TRUE(op_->SetParameter(DescLevel(10002), GeData(LONG{9}), DESCFLAGS_0));
  EXPECT_EQ(bc->GetLong(10002), 9);
  GeData value;
  EXPECT_TRUE(op_->GetParameter(DescLevel(10002), value, DESCFLAGS_0));  // read from the container
  EXPECT_EQ(value.GetLong(), 9);
}

// The base description call succeeds without raising DESCFLAGS_DESC_LOADED, so the host shows the
// registered description instead of one built by the plugin.
TEST_P(GeneratorTest, DescriptionIsTheRegisteredOne) {
  Description description;
  DESCFLAGS_DESC flags = DESCFLAGS_0;
  EXPECT_TRUE(DataOf(op_).Gravitation_::GetDDescription(op_, &description, flags));
  EXPECT_EQ(flags & DESCFLAGS_DESC_LOADED, 0);
  EXPECT_FALSE(hostctl::ShowDescription(op_).loaded_by_plugin);
}

// Messages that carry a record are ignored when the record is missing.
TEST_P(GeneratorTest, DescriptionMessagesWithoutTheirRecordAreIgnored) {
  // A copy of the whole container taken before the messages, so any change they make would show in
  // the final comparison.
  const BaseContainer before = op_->GetData();
  for (LONG type : std::vector<LONG>{MSG_DESCRIPTION_CHECKUPDATE, MSG_DESCRIPTION_COMMAND,
                                     MSG_DESCRIPTION_CHECKDRAGANDDROP, private_object_message}) {
    // The qualified call reaches the base class's Message even where a generator overrides it, and
    // each type must still answer TRUE with null data.
    EXPECT_TRUE(DataOf(op_).Gravitation_::Message(op_, type, nullptr)) << type;
  }
  EXPECT_EQ(op_->GetData(), before);
}

// Copies carry the base part, whatever the generator; what a subclass adds
// keeps what its own allocator gave it.
TEST_P(GeneratorTest, CopyCarriesTheBaseMembersButNoPassRecord) {
  Gravitation_& data = DataOf(op_);
  // Every base member is set to a value away from its default, so a clone that kept its own
  // defaults would fail the checks below.
  data.output_type = 3;
  data.u_closed = TRUE;
  data.uv_mode = 2;
  data.u_dist_mode = 7;
  data.u_mode0 = TRUE;
  data.v_mode2 = TRUE;
  data.u_table[98] = 1.0;
  data.v_table[5] = 0.25;
  // Aggregate order is mode, start, stop, before, after, matching the checks on the copy further
  // down.
  data.start_stop = {remap_continue, 1.5, 2.5, 32, 48};
  TgeneralParmRec pass;
  // current_pass points at a local of this test, and the clone must come out with nullptr here
  // rather than this pointer.
  data.current_pass = &pass;
  // Growth and Morph share GroMo_EXPerimentSplit, and only for them is a variant marker set on the
  // original.
  auto* growth = dynamic_cast<GroMo_EXPerimentSplit*>(&data);
  if (growth) growth->variant_marker = 7;

  // GetClone runs the node data's copy, which is what carries the members checked next.
  BaseObject* copy = op_->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  const Gravitation_& c = DataOf(copy);
  EXPECT_EQ(c.output_type, 3);
  EXPECT_EQ(c.u_closed, TRUE);
  EXPECT_EQ(c.uv_mode, 2);
  EXPECT_EQ(c.u_dist_mode, 7);
  EXPECT_EQ(c.u_mode0, TRUE);
  EXPECT_EQ(c.v_mode2, TRUE);
  EXPECT_EQ(c.u_table[98], 1.0);
  EXPECT_EQ(c.v_table[5], 0.25);
  EXPECT_EQ(c.start_stop.mode, remap_continue);
  EXPECT_EQ(c.start_stop.start, 1.5);
  EXPECT_EQ(c.start_stop.stop, 2.5);
  EXPECT_EQ(c.start_stop.before, 32);
  EXPECT_EQ(c.start_stop.after, 48);
  EXPECT_EQ(c.current_pass, nullptr);
  if (growth) {
    // A Growth clone must hold marker_gro and a Morph clone marker_moo, never the 7 set on the
    // original; for example plugin_id_gro selects marker_gro.
    const LONG own = GetParam().type == GroMo_EXPerimentSplit::plugin_id_gro ? GroMo_EXPerimentSplit::marker_gro
                                                                             : GroMo_EXPerimentSplit::marker_moo;
    EXPECT_EQ(dynamic_cast<const GroMo_EXPerimentSplit&>(c).variant_marker, own);
  }
  BaseObject::Free(copy);
  // The base copy still answers TRUE when given no destination node data.
  EXPECT_TRUE(data.Gravitation_::CopyTo(nullptr, op_, nullptr, COPYFLAGS_0, nullptr));
}

// Nothing of a generator's own goes into the scene file, and the save succeeds.
TEST_P(GeneratorTest, WriteWritesNothingAndSucceedsReadReadsNothing) {
  // A file that starts empty, so any byte the generator wrote would show.
  HyperFile* out = hostctl::NewWritingHyperFile();
  EXPECT_TRUE(DataOf(op_).Write(op_, out));
  EXPECT_TRUE(hostctl::HyperFileBytes(out).empty());
  HyperFile::Free(out);
  // The reader gets a file holding only the LONG 12; if Read consumed anything, the following
  // ReadLong would not give back 12.
  HyperFile* writer = hostctl::NewWritingHyperFile();
  writer->WriteLong(12);
  HyperFile* in = hostctl::NewReadingHyperFile(hostctl::HyperFileBytes(writer));
  EXPECT_TRUE(DataOf(op_).Read(op_, in, 0));
  LONG next = 0;
  EXPECT_TRUE(in->ReadLong(&next));
  EXPECT_EQ(next, 12);
  HyperFile::Free(in);
  HyperFile::Free(writer);
}

// Every generator in kGenerators runs each GeneratorTest test.
INSTANTIATE_TEST_SUITE_P(Generators, GeneratorTest, ::testing::ValuesIn(kGenerators), ParamName());

// A registered module and a new node of the case's type.
template <class Case>
class GeneratorCaseTest : public ::testing::TestWithParam<Case> {
 protected:
  // this-> is needed because GetParam comes from a dependent base class.
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(this->GetParam().type);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override {
    // Guarded so a failed Alloc in SetUp leaves nothing to free.
    if (op_) BaseObject::Free(op_);
  }

  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

// The answers of the base operations, for the generators that keep them.
struct BaseAnswerCase {
  const char* name;
  // Plugin ID of a generator that leaves the checked operations to the base class.
  LONG type;
};

using BaseAnswerTest = GeneratorCaseTest<BaseAnswerCase>;

// The first four calls go through virtual dispatch, so they only give the base answers for
// generators that do not override them; the last three are qualified and always reach the base.
TEST_P(BaseAnswerTest, AddedOperationsGiveTheBaseAnswers) {
  Gravitation_& data = DataOf(op_);
  EXPECT_FALSE(data.ask_curve_on_off_feature(0));
  EXPECT_TRUE(data.tagcall_scrub_ok());
  EXPECT_TRUE(data.Init_alt(op_));
  EXPECT_EQ(data.Execute_alt(op_, nullptr, nullptr, 1, 2), 0);
  // The base maps no timing ID to a resource ID and answers -1 both ways, which is why
  // TimedGenerator below overrides the mapping.
  EXPECT_EQ(data.Gravitation_::translate_dia_id_intern_to_resfile(timing_id_start), -1);
  EXPECT_EQ(data.Gravitation_::translate_dia_id_resfile_to_intern(10310), -1);
  EXPECT_EQ(data.Gravitation_::GetContour(op_, nullptr, 0.0, nullptr), nullptr);
}

// Tween, Growth and Morph are not listed, so only eight of the eleven generators are checked here.
INSTANTIATE_TEST_SUITE_P(Generators, BaseAnswerTest,
                         ::testing::Values(BaseAnswerCase{"Grid", 1018163}, BaseAnswerCase{"List", 1028534},
                                           BaseAnswerCase{"Chaining", 1029027}, BaseAnswerCase{"Branch", 1029028},
                                           BaseAnswerCase{"Bend", 1029025}, BaseAnswerCase{"Sweep", 1018445},
                                           BaseAnswerCase{"Mixing", 1018443}, BaseAnswerCase{"Helix", 1028681}),
                         ParamName());

// The sound question, which every generator leaves to the base class: the
// base answers from the row it remembered at Init, each generator's own
// sound tag type, -1 for a generator without one and for the growth and
// morph objects, which find their tag by marker.
struct SoundAnswerCase {
  const char* name;
  LONG type;
  // Expected answer of the sound question: the generator's sound tag type, or -1.
  LONG sound_tag;
};

using SoundAnswerTest = GeneratorCaseTest<SoundAnswerCase>;

TEST_P(SoundAnswerTest, BaseAnswersTheSoundTagOfTheNodesRow) {
  // Called without qualification and compared only with the case's tag type; the two arguments are
  // the same for every case.
  EXPECT_EQ(DataOf(op_).grav_ask_get_soundidnum(3, 4), GetParam().sound_tag);
}

// All eleven generators are listed here, since each leaves the sound question to the base.
INSTANTIATE_TEST_SUITE_P(Generators, SoundAnswerTest,
                         ::testing::Values(SoundAnswerCase{"Grid", 1018163, -1},
                                           SoundAnswerCase{"List", 1028534, -1},
                                           SoundAnswerCase{"Chaining", 1029027, -1},
                                           SoundAnswerCase{"Branch", 1029028, -1},
                                           SoundAnswerCase{"Bend", 1029025, -1},
                                           SoundAnswerCase{"Sweep", 1018445, 1028513},
                                           SoundAnswerCase{"Mixing", 1018443, 1028515},
                                           SoundAnswerCase{"Helix", 1028681, 1028682},
                                           SoundAnswerCase{"Tween", 1018162, 1028517},
                                           SoundAnswerCase{"Growth", 1029141, -1},
                                           SoundAnswerCase{"Morph", 1029143, -1}),
                         ParamName());

class FrameworkTest : public ::testing::Test {
 protected:
  // Only the module is shared; each test allocates and frees its own nodes.
  void SetUp() override { ASSERT_TRUE(module_.ok()); }
  RegisteredModule module_;
};

TEST_F(FrameworkTest, GridShowsItsFourFixedParametersGreyed) {
  BaseObject* grid = BaseObject::Alloc(Gravitation_::grid_plugin_id);
  ASSERT_NE(grid, nullptr);
  const hostctl::ShownDescription shown = hostctl::ShowDescription(grid);
  std::vector<LONG> greyed;
  // IDs are collected in display order, so the vector comparison checks order as well as
  // membership.
  for (const hostctl::ShownParameter& p : shown.parameters) {
    if (!p.enabled) greyed.push_back(p.id);
  }
  // 600200 is not among them, and the next line shows Grid's own enabling answer for it is TRUE.
  EXPECT_EQ(greyed, (std::vector<LONG>{600100, 800100, 600300, 800200}));
  EXPECT_TRUE(DataOf(grid).GetDEnabling(grid, DescLevel(600200), GeData(), DESCFLAGS_0, nullptr));
  BaseObject::Free(grid);
  // Any other generator that reaches the base answers TRUE, for those IDs too.
  BaseObject* helix = BaseObject::Alloc(Hel_X_EXPeriment::plugin_id);
  // The qualified base call answers TRUE even for 600100, which Grid greys, so the greying comes
  // from Grid's own GetDEnabling.
  EXPECT_TRUE(DataOf(helix).Gravitation_::GetDEnabling(helix, DescLevel(600100), GeData(), DESCFLAGS_0, nullptr));
  BaseObject::Free(helix);
}

TEST_F(FrameworkTest, ListGeneratorAnswersEveryMessageAndChangesNothing) {
  BaseObject* list = BaseObject::Alloc(FromList_EXPeriment::plugin_id);
  ASSERT_NE(list, nullptr);
  const BaseContainer before = list->GetData();
  DescriptionCommand command;
  command.id = DescID(10001);
  DescriptionCheckDragAndDrop drop;
  drop.id = DescID(10001);
  // The answer field starts at 0, so the final check shows the list generator leaves it untouched.
  Tprivate_message_record query{private_object_message, 1000, private_query_special_spline, 0};
  EXPECT_TRUE(list->Message(MSG_UPDATE));
  EXPECT_TRUE(list->Message(MSG_DESCRIPTION_PREPARE));
  EXPECT_TRUE(list->Message(MSG_DESCRIPTION_COMMAND, &command));
  EXPECT_TRUE(list->Message(MSG_DESCRIPTION_CHECKDRAGANDDROP, &drop));
  EXPECT_TRUE(list->Message(private_object_message, &query));
  // A message type the generator does not know is still answered TRUE.
  EXPECT_TRUE(list->Message(123456));
  EXPECT_EQ(list->GetData(), before);
  // The list generator accepts the drop onto 10001 by setting result.
  EXPECT_TRUE(drop.result);
  EXPECT_EQ(query.answer, 0);
  BaseObject::Free(list);
}

// Only a node of type 1018440 answers the private special-spline query; no
// registered generator is of that type.
TEST_F(FrameworkTest, SpecialSplineQueryIsAnsweredByItsOwnTypeOnly) {
  // The module itself does not register 1018440, so it is registered here with the base class's
  // allocator.
  constexpr LONG special_type = 1018440;
  ASSERT_TRUE(my_RegisterObjectPlugin(special_type, "special", OBJECT_GENERATOR, &Gravitation_::Alloc_fuer_SuperLoft,
                                      String(), 0));
  // Grid is the control: same query and same base allocator path, but a different type.
  for (LONG type : {special_type, Gravitation_::grid_plugin_id}) {
    BaseObject* op = BaseObject::Alloc(type);
    ASSERT_NE(op, nullptr);
    Tprivate_message_record query{private_object_message, 1000, private_query_special_spline, 0};
    EXPECT_TRUE(op->Message(private_object_message, &query));
    // Only the special type echoes the query kind back; Grid leaves the answer at 0.
    EXPECT_EQ(query.answer, type == special_type ? private_query_special_spline : 0) << type;
    BaseObject::Free(op);
  }
}

TEST_F(FrameworkTest, EveryGeneratorAndTheTweenHelperSurviveSaveAndLoad) {
  std::vector<hostctl::ObjectSpec> specs;
  // One object per generator, named after its case, followed by the tween helper.
  for (const GeneratorCase& g : kGenerators) specs.push_back(hostctl::Obj(g.name, g.type));
  specs.push_back(hostctl::Obj("Helper", Ttweenhelper::plugin_id));
  hostctl::SceneFixture scene(specs, false);
  ASSERT_TRUE(scene.ok());
  // A value away from the default, so the saved file must really carry Grid's container.
  scene["Grid"]->GetDataInstance()->SetLong(600200, 3);
  // The helper's container is kept for comparison, since the helper must load back with exactly
  // these defaults.
  const BaseContainer helper_defaults = scene["Helper"]->GetData();
  HyperFile* out = hostctl::NewWritingHyperFile();
  std::string error;
  // The whole document goes to memory, and the loaded document is read from those bytes.
  ASSERT_TRUE(hostctl::WriteDocument(scene.doc(), out, &error)) << error;
  HyperFile* in = hostctl::NewReadingHyperFile(hostctl::HyperFileBytes(out));
  BaseDocument* loaded = hostctl::ReadDocument(in, &error);
  // Both files are freed once the document is read, so the loaded document cannot depend on them.
  HyperFile::Free(in);
  HyperFile::Free(out);
  ASSERT_NE(loaded, nullptr) << error;
  // Walking the loaded objects in spec order also checks that the load keeps the saved order.
  BaseObject* op = loaded->GetFirstObject();
  for (const hostctl::ObjectSpec& spec : specs) {
    ASSERT_NE(op, nullptr) << spec.name;
    EXPECT_EQ(op->GetType(), spec.type);
    EXPECT_EQ(op->GetName().str(), spec.name);
    // Each loaded container is compared with the container of the same-named object in the saved
    // scene.
    EXPECT_EQ(op->GetData(), scene[spec.name]->GetData()) << spec.name;
    op = op->GetNext();
  }
  BaseObject* helper = loaded->SearchObject("Helper");
  EXPECT_EQ(helper->GetData(), helper_defaults);
  // The node data must load back as a Ttweenhelper, not only the type ID.
  EXPECT_NE(dynamic_cast<Ttweenhelper*>(helper->GetNodeData()), nullptr);
  BaseDocument::Free(loaded);
}

TEST_F(FrameworkTest, TweenHelperShowsNothing) {
  hostctl::SceneFixture scene({hostctl::Obj("Helper", Ttweenhelper::plugin_id)});
  ASSERT_TRUE(scene.ok());
  // All three passes run, yet the helper ends with no cache and has joined no priority.
  EXPECT_TRUE(scene.doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0));
  EXPECT_EQ(scene["Helper"]->GetCache(), nullptr);
  EXPECT_TRUE(hostctl::JoinedPriorities(scene["Helper"]).empty());
}

// A generator with the timing feature, its IDs mapped as a tween maps them.
class TimedGenerator : public Gravitation_ {
 public:
  // Only the two timing IDs map, to 10310 and 10320, so only this subclass makes the time buttons
  // store anything.
  LONG translate_dia_id_intern_to_resfile(LONG internal_id) override {
    if (internal_id == timing_id_start) return 10310;
    if (internal_id == timing_id_stop) return 10320;
    return -1;
  }
};

struct ButtonCase {
  const char* name;
  bool mapped;        // a generator with the timing feature
  // A nonzero flag makes the handler store nothing, as the FlagSetDoesNothing case shows.
  LONG flag;
  // 4192 stores the start time under 10310 and 4208 the stop time under 10320; 4176 stores
  // nothing.
  LONG command;
  int where;          // 0 in the document at frame 15, 1 in no document, 2 no document exists
  LONG stored_id;     // -1: nothing stored
  // Expected stored time: frame 15 at 30 fps gives 15/30 = 0.5 seconds.
  Real seconds;
};

class TimeButtonTest : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(TimeButtonTest, StoresTheDocumentTimeUnderTheMappedId) {
  const ButtonCase& tc = GetParam();
  hostctl::SceneGuard guard;
  // The second argument is false only for the case where no document exists.
  hostctl::SceneFixture scene({hostctl::Obj("T")}, tc.where != 2);
  scene.doc()->SetFps(30);
  scene.doc()->SetTime(BaseTime(15, 30));
  BaseObject* op = scene["T"];
  // Once removed, the object has no document of its own, so the handler must take the time from
  // elsewhere.
  if (tc.where != 0) op->Remove();
  // With no active document either, the stored time is 0.0.
  if (tc.where == 2) hostctl::SetActiveDocument(nullptr);
  TimedGenerator timed;
  Gravitation_ plain;
  // Both are plain stack objects, and the handler is called directly rather than through the node.
  Gravitation_& data = tc.mapped ? timed : plain;
  // The handler answers 8 in every case, whether or not it stored a value.
  EXPECT_EQ(data.ON_curve_what_MSG_DESCRIPTION_COMMAND(tc.flag, 0, tc.command, op, nullptr), 8);
  const BaseContainer* bc = op->GetDataInstance();
  if (tc.stored_id < 0) {
    // The object starts with an empty container, so a count of 0 shows the handler stored nothing.
    EXPECT_EQ(bc->GetCount(), 0);
  } else {
    EXPECT_EQ(bc->GetCount(), 1);
    EXPECT_EQ(bc->GetType(tc.stored_id), DA_REAL);
    EXPECT_DOUBLE_EQ(bc->GetReal(tc.stored_id), tc.seconds);
  }
  // A removed object is no longer owned by the document, so the test frees it itself.
  if (tc.where != 0) BaseObject::Free(op);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TimeButtonTest,
                         ::testing::Values(ButtonCase{"StartAtFrame15", true, 0, 4192, 0, 10310, 0.5},
                                           ButtonCase{"StopAtFrame15", true, 0, 4208, 0, 10320, 0.5},
                                           ButtonCase{"NotInADocumentUsesTheActiveOne", true, 0, 4192, 1, 10310, 0.5},
                                           ButtonCase{"NoDocumentAtAllStoresZero", true, 0, 4208, 2, 10320, 0.0},
                                           ButtonCase{"FlagSetDoesNothing", true, 1, 4192, 0, -1, 0},
                                           ButtonCase{"OtherCommandDoesNothing", true, 0, 4176, 0, -1, 0},
                                           ButtonCase{"WithoutMappingNothingIsStored", false, 0, 4192, 0, -1, 0}),
                         ParamName());

}  // namespace
