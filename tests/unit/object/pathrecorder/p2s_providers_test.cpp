/*
 * Tests the providers that tell a path-to-spline run how many elements a source has, how each is
 * named and where it lies at a time, and how one is chosen by source type and host version. Each
 * ProviderTest builds a scene through P2sTest, points the parameter block p_ at the document and a
 * source, and calls a global provider's tap4o_func_ members directly with p_. Two generators of
 * the test's own, registered under fixed ids, stand in for other plug-ins: one outputs three
 * children and can refuse to be recorded, the other takes a path table and counts the positions it
 * is sent. Some tests drive the dialog instead and inspect what the create put at the top of the
 * document.
 */
#include "object/pathrecorder/p2s_providers.h"
#include "object/pathrecorder/p2s_run.h"
#include "object/generators/sweep/supsweep.h"
#include "support/string_print.h"
#include "unit/object/pathrecorder/p2s_fixture.h"

using namespace p2s_test;

namespace {

// Plug-in ids for the test's generators; only the second registers a Message handler, so only it
// refuses recording.
constexpr LONG kVorlixType = 1027654;
constexpr LONG kRefusingType = 1099017;

// Another plug-in's generator: its output is a null with three children at
// x = 10, 20, 30; it refuses to be recorded when asked to.
class ThreeChildren : public ObjectData {
 public:
  static NodeData* Alloc() { return new (std::nothrow) ThreeChildren; }
  BaseObject* GetVirtualObjects(BaseObject*, HierarchyHelp*) override {
    BaseObject* root = BaseObject::Alloc(HOST_OBJECT_NULL);
    // A child that cannot be allocated is skipped, and a failed root yields no output at all.
    for (int i = 3; root && i >= 1; --i) {
      BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
      if (!child) continue;
      LMatrix m;
      m.off = LVector(10.0 * i, 0, 0);
      child->SetMl(m);
      child->InsertUnder(root);
    }
    return root;
  }
  Bool Message(GeListNode*, LONG type, void* data) override {
    auto* msg = static_cast<T_private_objmsg*>(data);
    // Only the refuse command gets an answer, written back into the message the caller passed.
    if (type == p2s_private_message && msg && msg->command == p2s_cmd_refuse) msg->answer = p2s_cmd_refuse;
    return TRUE;
  }
};

bool RegisterDouble(LONG id) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR;
  rec.alloc = &ThreeChildren::Alloc;
  rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  if (id == kRefusingType) rec.Message = &ObjectData::Message;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "double", &rec, sizeof rec);
}

class ProviderTest : public P2sTest {
 protected:
  // Asks for element k at time 0.0; omitted pos and number go to local scratch, and the answer is
  // -1 if the provider never sets valid.
  int Valid(Task_parms_4_objects& provider, LONG k, LVector* pos = nullptr, LONG* number = nullptr) {
    int valid = -1;
    LVector unused;
    LONG n = -1;
    provider.tap4o_func_getobjpos2(p_, k, 0.0, &valid, pos ? pos : &unused, number ? number : &n);
    return valid;
  }
  T_P2S_parms p_;
};

TEST_F(ProviderTest, ObjectsAreCountedAndNumberedInPreOrder) {
  Build({hostctl::Obj("src").Children({hostctl::Obj("A").Children({hostctl::Obj("A1")}), hostctl::Obj("B")})});
  p_.doc = doc();
  p_.source = (*this)["src"];
  auto& provider = *glob_Task_parms_4_objects_normal_obj;
  // Three objects lie below src, while getobjask_3 counts four with the source itself, matching
  // the four names read below in pre-order.
  EXPECT_EQ(provider.tap4o_func_getobjcount(p_, -1, -1, nullptr), 3);
  EXPECT_EQ(provider.tap4o_func_getobjask_3(p_, -1, -1, nullptr), 4);
  std::vector<std::string> names;
  for (LONG k = 0; k < 4; ++k) {
    String name;
    int found = 0;
    provider.tap4o_func_getobjname(p_, k, &name, &found);
    EXPECT_EQ(found, 1) << k;
    names.push_back(name.str());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"src", "A", "A1", "B"}));
  LONG number = 99;
  // Element 4 is one past 0..3, so it is not valid and number keeps its 99.
  EXPECT_EQ(Valid(provider, 4, nullptr, &number), 0);
  EXPECT_EQ(number, 99);
}

// A particle that died since an earlier capture is not found, even though its
// entry still lies in the arrays beyond the last capture.
TEST_F(ProviderTest, ADeadParticleIsNoLongerValid) {
  Build({hostctl::Obj("emitter", HOST_OBJECT_EMITTER)});
  p_.doc = doc();
  p_.source = (*this)["emitter"];
  // Room for four captures; only entry 0 counts (captured_count 1), so the IP 7 left in entry 2
  // must not be found.
  ASSERT_TRUE(p_.grow_capture(4));
  p_.cap_v1.data[0] = LVector(1, 0, 0);
  p_.cap_v2.data[0] = LVector(0, 1, 0);
  p_.cap_v3.data[0] = LVector(0, 0, 1);
  p_.cap_off.data[0] = LVector(100, 0, 0);
  p_.cap_ip.data[0] = 8;
  p_.cap_pos.data[0] = LVector(1, 2, 3);
  p_.cap_ip.data[2] = 7;
  p_.captured_count = 1;
  auto& provider = *glob_Task_parms_4_objects_oldemitter_obj;
  LONG number = 0;
  EXPECT_EQ(Valid(provider, 7, nullptr, &number), 0);
  EXPECT_EQ(number, 7);
  LVector pos;
  // The live particle answers 3, at its captured position moved by the captured matrix: axes are
  // the unit vectors and the offset is (100, 0, 0), so (1, 2, 3) becomes (101, 2, 3).
  EXPECT_EQ(Valid(provider, 8, &pos), 3);
  EXPECT_EQ(pos, LVector(101, 2, 3));
  String name;
  provider.tap4o_func_getobjname(p_, 0, &name, nullptr);
  EXPECT_EQ(name, String("emitter_0"));
}

TEST_F(ProviderTest, ParticleSystemElementsAreNamedByIndex) {
  Build({hostctl::Obj("tp")});
  p_.doc = doc();
  p_.source = (*this)["tp"];
  auto& provider = *glob_Task_parms_4_objects_tidepart_obj;
  LVector pos(5, 5, 5);
  LONG number = 0;
  // A plain object is no particle system: element 5 is not valid, pos is reset to zero and number
  // echoes 5.
  EXPECT_EQ(Valid(provider, 5, &pos, &number), 0);
  EXPECT_EQ(pos, LVector());
  EXPECT_EQ(number, 5);
  String name;
  provider.tap4o_func_getobjname(p_, 5, &name, nullptr);
  EXPECT_EQ(name, String("TP_5"));
}

struct VersionCase {
  const char* name;
  LONG api_version;
  bool newer;
};

class ParticleVersionTest : public ::testing::TestWithParam<VersionCase> {};

// Hosts above 14024 get the newer particle access.
TEST_P(ParticleVersionTest, TheHostVersionChoosesTheParticleAccess) {
  Task_parms_4_objects* expected = GetParam().newer
                                       ? static_cast<Task_parms_4_objects*>(glob_Task_parms_4_objects_tidepart_obj_V14)
                                       : glob_Task_parms_4_objects_tidepart_obj;
  EXPECT_EQ(p2s_particle_provider(GetParam().api_version), expected);
}

// Cases on both sides of the boundary: 14024 still gets the older access, 14025 the newer.
INSTANTIATE_TEST_SUITE_P(Versions, ParticleVersionTest,
                         ::testing::Values(VersionCase{"Older", 12000, false}, VersionCase{"Last14024", 14024, false},
                                           VersionCase{"First14025", 14025, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ProviderTest, AnEmitterGetsTheCaptureProvider) {
  Build({hostctl::Obj("emitter", HOST_OBJECT_EMITTER)});
  p_.doc = doc();
  p_.source = (*this)["emitter"];
  // Even at 14025, an emitter gets the capture provider rather than a particle-system one, and it
  // reports the emitter hook mode.
  ASSERT_EQ(p2s_choose_provider(p_, 14025), 1);
  EXPECT_EQ(p_.provider, glob_Task_parms_4_objects_oldemitter_obj);
  EXPECT_EQ(p_.provider->tap4o_func_getobjask_hookmode(p_, -1, -1, nullptr), p2s_hook_mode_emitter);
}

TEST_F(ProviderTest, CacheChildrenAreTheElementsOfGenerators) {
  ASSERT_TRUE(RegisterDouble(kVorlixType));
  Build({hostctl::Obj("vorlix", kVorlixType), hostctl::Obj("sweep", plugin_ids::sweep_generator)});
  // The passes run so both generators have built their output before the providers read it.
  doc()->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  p_.doc = doc();
  p_.source = (*this)["vorlix"];
  auto& vorlix = *glob_Task_parms_4_objects_vorlix_obj;
  // The three children of the null output are the elements; the null itself is not one.
  EXPECT_EQ(vorlix.tap4o_func_getobjask_3(p_, -1, -1, nullptr), 3);
  LVector pos;
  EXPECT_EQ(Valid(vorlix, 2, &pos), 1);
  EXPECT_EQ(pos, LVector(20, 0, 0));
  EXPECT_EQ(Valid(vorlix, 4), 0);

  // The sweep gives no output here: only its own element, and its part count.
  p_.source = (*this)["sweep"];
  auto* sweep = dynamic_cast<SuperSweep_EXPeriment*>(p_.source->GetNodeData());
  ASSERT_NE(sweep, nullptr);
  // The part count is set by hand; getobjcount answers 4 from it, while only the sweep's own
  // element is offered and element 1 is not valid.
  sweep->part_count = 3;
  auto& sweeps = *glob_Task_parms_4_objects_supersweep_obj;
  EXPECT_EQ(sweeps.tap4o_func_getobjcount(p_, -1, -1, nullptr), 4);
  EXPECT_EQ(sweeps.tap4o_func_getobjask_3(p_, -1, -1, nullptr), 1);
  EXPECT_EQ(Valid(sweeps, 1), 0);
}

TEST_F(ProviderTest, VorlixWithoutOutputHasNoElements) {
  Build({hostctl::Obj("plain")});
  p_.doc = doc();
  p_.source = (*this)["plain"];
  // Without output the vorlix provider finds nothing, while the sweep provider still offers its
  // one own element.
  EXPECT_EQ(glob_Task_parms_4_objects_vorlix_obj->tap4o_func_getobjask_3(p_, -1, -1, nullptr), 0);
  EXPECT_EQ(glob_Task_parms_4_objects_supersweep_obj->tap4o_func_getobjask_3(p_, -1, -1, nullptr), 1);
}

TEST_F(ProviderTest, AnObjectThatRefusesIsNotRecorded) {
  ASSERT_TRUE(RegisterDouble(kRefusingType));
  Build({hostctl::Obj("no", kRefusingType)});
  p_.doc = doc();
  p_.source = (*this)["no"];
  // The refusing object gets no provider, and recording it through the dialog inserts nothing: the
  // source stays the first object with nothing after it.
  EXPECT_EQ(p2s_choose_provider(p_, 14025), 0);
  Record(p_.source, p2s_mode_all, 0, 10, 2);
  EXPECT_EQ(doc()->GetFirstObject(), p_.source);
  EXPECT_EQ(p_.source->GetNext(), nullptr);
}

// An element that first appears at sample 5 has placeholder cells before it.
TEST_F(ProviderTest, ALateElementStartsAtItsFirstSample) {
  Build({hostctl::Obj("emitter", HOST_OBJECT_EMITTER)});
  BaseObject* emitter = (*this)["emitter"];
  emitter->GetDataInstance()->SetLong(EMITTER_LIFETIME, 100);
  p_.doc = doc();
  p_.source = emitter;
  p_.mode = p2s_mode_elements_only;
  p_.start_frame = 0;
  p_.end_frame = 9;
  // Ten samples over frames 0 to 9, one per frame, so row r is frame r.
  p_.sample_count = 10;
  Tobjpos_tab* tab = nullptr;
  // begin_run makes the table that sample_run fills, which answers the number of rows sampled;
  // end_run at the end releases it.
  ASSERT_EQ(p2s_begin_run(p_, tab, 14025), 1);
  ASSERT_EQ(p2s_sample_run(p_, tab), 10);
  const LONG column = 6 + p2s_first_element_column;  // IP 6: born at frame 5
  for (LONG r = 0; r < 10; ++r) {
    int flag = -1;
    LVector v;
    tab->get_bool_and_vector(r, column, flag, v);
    // Rows 0 to 4 precede the birth at frame 5, so they hold flag 0 and the placeholder vector;
    // rows 5 to 9 hold flag 3.
    if (r < 5) {
      EXPECT_EQ(flag, 0) << r;
      EXPECT_EQ(v, LVector(p2s_placeholder, p2s_placeholder, p2s_placeholder)) << r;
    } else {
      EXPECT_EQ(flag, 3) << r;
    }
  }
  Tp2s_row_range range;
  // The range is handed in with its magic set; the call fills in the first and last sampled rows,
  // 5 and 9, and the spline gets 9 - 5 + 1 = 5 points.
  range.magic = p2s_row_range_magic;
  BaseObject* s = make_spline_fromlist2(10, SPLINETYPE_LINEAR, nullptr, 0, tab, column, TRUE, range,
                                        p2s_mode_elements_only);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(static_cast<SplineObject*>(s)->GetPointCount(), 5);
  EXPECT_EQ(range.first, 5);
  EXPECT_EQ(range.last, 9);
  BaseObject::Free(s);
  p2s_end_run(p_, tab);
}

constexpr LONG kPathTableType = 1099018;

// An object that rebuilds itself from a path table: it counts the positions
// it was handed.
class PathTable : public ObjectData {
 public:
  static NodeData* Alloc() { return new (std::nothrow) PathTable; }
  Bool IsInstanceOf(const GeListNode*, LONG type) const override { return type == 5154; }
  Bool Message(GeListNode*, LONG type, void* data) override {
    auto* msg = static_cast<T_private_objmsg*>(data);
    if (type != p2s_private_message || !msg) return TRUE;
    // Both table commands are answered by echoing them back; each position command is counted in
    // positions.
    if (msg->command == p2s_cmd_path_table || msg->command == p2s_cmd_accept_table) msg->answer = msg->command;
    if (msg->command == p2s_cmd_position) ++positions;
    return TRUE;
  }
  LONG positions = 0;
};

// A path-table object is no spline: it gets no growth object, whatever the
// dialog asks, and it has no row range to hand one.
TEST_F(ProviderTest, APathTableResultGetsNoGrowthObject) {
  ObjectPluginRecord rec;
  rec.alloc = &PathTable::Alloc;
  rec.Message = &ObjectData::Message;
  rec.IsInstanceOf = &ObjectData::IsInstanceOf;
  ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kPathTableType, "path table", &rec, sizeof rec));
  Build({Mover("mover"), hostctl::Obj("table", kPathTableType)});
  Link(p2s_gadget_pattern_spline, (*this)["table"]);
  Set(p2s_gadget_growth, TRUE);
  Link(p2s_gadget_source, (*this)["mover"]);
  Set(p2s_gadget_mode, p2s_mode_source_only);
  Set(p2s_gadget_sample_count, 3);
  hostctl::PressGadget(*dialog_, p2s_gadget_create);
  // The result is the first child of the null parent that the create inserted.
  BaseObject* result = Result()->GetDown();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetType(), kPathTableType);
  // The result is named with the pth_ prefix and the source's name, and got exactly the three
  // positions the sample count asked for.
  EXPECT_EQ(result->GetName(), String("pth_mover"));
  EXPECT_EQ(static_cast<PathTable*>(result->GetNodeData())->positions, 3);
}

}  // namespace
