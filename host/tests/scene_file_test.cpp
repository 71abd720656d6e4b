// Scene files: a document saved and loaded again, and files that must not load.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostctl/hyperfile.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

// Ids under which SetUp registers the Recorder object and tag plug-ins. Saved files name these
// ids, so a load can rebuild such nodes only while both stay registered; UnregisteredPluginTest
// clears them to see the load fail.
constexpr LONG kRecordObjectId = 1000301;  // keeps a record of its own in the file
constexpr LONG kRecordTagId = 1000302;
// Passed as the object registration's level. Recorder::Read receives it back as its level
// argument, which is why the round trip expects read_levels to hold this value followed by the tag
// registration's 5.
constexpr LONG kObjectLevel = 3;

// State shared between the tests and Recorder's callbacks. SetUp replaces it with these defaults
// before each test, so a switch set by one test never reaches the next.
struct Journal {
  // ANDed into Write's result after both fields are written, so false fails every Recorder write
  // even though the stream took the data.
  bool write_answer = true;
  // ANDed into Read's result after the string is read, so false fails the load of any file holding
  // a Recorder record.
  bool read_answer = true;
  // One entry per Recorder::Read call, in the order the loader reaches the records.
  std::vector<LONG> read_levels;
  bool starve_text = false;  // the text's memory cannot be had while reading
  // Path that Read truncates to zero bytes after reading its LONG; empty leaves the file alone.
  std::string shrink;        // a file cut short while the plug-in reads its record
};
Journal g;

// Own data: a LONG and a string, written as the plug-in's record.
template <typename Base>
class Recorder : public Base {
 public:
  // Reads the fields in the order Write wrote them, LONG then string. Between the two it can
  // truncate the file on disk or arm failing_new so the string read meets a refused allocation.
  // FailNumber(0) disarms it right after, so allocations made later by the loader are not
  // affected.
  Bool Read(GeListNode*, HyperFile* hf, LONG level) override {
    g.read_levels.push_back(level);
    if (!hf->ReadLong(&number)) return FALSE;
    if (!g.shrink.empty()) std::filesystem::resize_file(g.shrink, 0);
    if (g.starve_text) failing_new::FailNumber(1);
    const Bool read = hf->ReadString(&text);
    failing_new::FailNumber(0);
    return read && g.read_answer;
  }
  // The field order must match Read's. write_answer is checked only after both writes succeeded,
  // so a false answer fails the save on its own.
  Bool Write(GeListNode*, HyperFile* hf) override {
    return hf->WriteLong(number) && hf->WriteString(text) && g.write_answer;
  }
  // The plug-in's own state, held in the data object rather than the node's container; only Read
  // and Write carry it through a file.
  LONG number = 0;
  String text;
};

// Allocators handed to the registrations in SetUp; each node of the plug-in type gets its own
// Recorder.
NodeData* AllocObject() { return new Recorder<ObjectData>; }
NodeData* AllocTag() { return new Recorder<TagData>; }

// Casts a node's plug-in data to the Recorder type the caller names. static_cast checks nothing,
// so the caller must pick ObjectRecord for the object and TagRecord for the tag.
template <typename Data>
Data& OwnData(GeListNode* node) {
  return *static_cast<Data*>(node->GetNodeData());
}
using ObjectRecord = Recorder<ObjectData>;
using TagRecord = Recorder<TagData>;

// Lets unique_ptr release a HyperFile through HyperFile::Free, so Save and Load free the stream on
// every return path.
struct HfDeleter {
  void operator()(HyperFile* hf) const { HyperFile::Free(hf); }
};
using HfPtr = std::unique_ptr<HyperFile, HfDeleter>;

// Free is given a local copy of the pointer, so whatever Free does to its argument leaves the
// unique_ptr's own value untouched.
struct DocDeleter {
  void operator()(BaseDocument* doc) const {
    BaseDocument* d = doc;
    BaseDocument::Free(d);
  }
};
using DocPtr = std::unique_ptr<BaseDocument, DocDeleter>;

class SceneFileTest : public ::testing::Test {
 protected:
  // Resets the journal, then registers both Recorder plug-ins. The object record points Read and
  // Write at the ObjectData members, so the host reaches Recorder's overrides through the
  // registered allocator's data.
  void SetUp() override {
    g = Journal();
    ObjectPluginRecord rec;
    rec.alloc = &AllocObject;
    rec.level = kObjectLevel;
    rec.Read = &ObjectData::Read;
    rec.Write = &ObjectData::Write;
    ASSERT_TRUE(GeRegisterPlugin(PLUGINTYPE_OBJECT, kRecordObjectId, "Recorder", &rec, sizeof rec));
    // The last argument, 5, is the level the tag's Read receives; the round trip checks it in
    // read_levels.
    ASSERT_TRUE(HostRegisterTagPlugin(Filename(), kRecordTagId, "Recorder tag", 0, &AllocTag, "", nullptr, 5));
  }

  // Writes the document into a new in-memory HyperFile and returns its bytes, or an empty vector
  // when the write fails.
  static std::vector<std::uint8_t> Save(BaseDocument* doc, std::string* error = nullptr) {
    HfPtr hf(hostctl::NewWritingHyperFile());
    std::string why;
    const bool ok = hostctl::WriteDocument(doc, hf.get(), &why);
    if (error) *error = why;
    // A failed write counts as a test failure only when the caller passed no error pointer. With a
    // pointer the caller checks the message itself, as ValuesThatCannotBeStoredFailTheSave does.
    EXPECT_TRUE(ok || error) << why;
    return ok ? hostctl::HyperFileBytes(hf.get()) : std::vector<std::uint8_t>();
  }
  // Reads a document back from bytes through an in-memory reading HyperFile. The tests expect null
  // with error filled when the load fails; the stream is freed before return either way.
  static DocPtr Load(const std::vector<std::uint8_t>& bytes, std::string* error) {
    HfPtr hf(hostctl::NewReadingHyperFile(bytes));
    return DocPtr(hostctl::ReadDocument(hf.get(), error));
  }

  // Members are destroyed in reverse order of declaration, so registry_ goes before scene_guard_
  // once the test ends.
  hostctl::SceneGuard scene_guard_;
  hostctl::RegistryGuard registry_;
};

// A user curve with its own range, a linear knot and a smooth one, made
// through the host's spline-control library.
std::unique_ptr<SplineData, void (*)(SplineData*)> UserCurve() {
  // The spline-control library must be present: the pointer CheckLib returns is used directly.
  auto* lib = reinterpret_cast<SplineControlLibrary*>(
      CheckLib(LIBRARY_SPLINECONTROL, static_cast<LONG>(offsetof(SplineControlLibrary, SetType)), nullptr));
  SplineData* curve = SplineData::Alloc();
  const Real range[6] = {0, 100, 0, -1, 1, 0.01};
  lib->SetRange(curve, range);
  lib->InsertKnot(curve, 0, 0.5, 3);
  lib->InsertKnot(curve, 100, -1, 0);
  lib->MakeLinearSpline(curve, 0);
  // The deleter frees the curve when the returned unique_ptr dies. In EveryValue that is at the
  // end of the full expression that builds the GeData.
  return {curve, [](SplineData* c) { SplineData::Free(c); }};
}

// A container holding one value of every type a parameter can hold, links
// to nodes of the document included.
BaseContainer EveryValue(BaseList2D* linked, BaseList2D* listed_a, BaseList2D* listed_b) {
  // The sub-container gets id 77, which the round trip reads back through GetId.
  BaseContainer sub(77);
  sub.SetReal(1, 0.25);
  sub.SetLink(2, linked);
  BaseContainer bc;
  // An empty GeData at id 100 stores a value of no type, so the empty case goes through the file
  // too.
  bc.SetData(100, GeData());
  bc.SetLong(101, -5);
  // 1 << 40 needs more than 32 bits, so the value only comes back intact if it is written at full
  // 64-bit width.
  bc.SetLLong(102, LLONG{1} << 40);
  bc.SetReal(103, 1.5);
  bc.SetTime(104, BaseTime(7, 30));
  bc.SetVector(105, LVector(1, 2, 3));
  bc.SetMatrix(106, MatrixMove({4, 5, 6}) * MatrixRotY(0.5));
  bc.SetString(107, "text");
  bc.SetFilename(108, Filename("/tmp/x.wav"));
  bc.SetContainer(109, sub);
  // Id 110 links a node, and id 111 holds a link with no target. After the load the round trip
  // checks that 111 keeps its link type and still resolves to nothing.
  bc.SetLink(110, linked);
  bc.SetLink(111, nullptr);
  InExcludeData list;
  // Entries get flags 1 and 0; the round trip checks that entry 0 comes back with flag 1.
  list.InsertObject(listed_a, 1);
  list.InsertObject(listed_b, 0);
  bc.SetData(112, GeData(list));
  bc.SetData(113, GeData(*UserCurve()));
  return bc;
}

// Links compare by target: a loaded link must point at the loaded node of the
// same place, so the check goes by name.
std::string LinkName(const BaseContainer& bc, LONG id) {
  BaseList2D* node = bc.GetLink(id, nullptr);
  return node ? node->GetName().str() : "<none>";
}

TEST_F(SceneFileTest, DocumentRoundTripsWithEveryValueTypeLinksTagsAndOwnRecords) {
  // Rec is a Recorder object with deform off, editor mode off and a Recorder tag. Poly carries a
  // texture and a point tag. Last has a track with keys at frames 0 and 15 of 30 fps, worth 1.0
  // and 4.0.
  hostctl::SceneFixture scene({hostctl::Obj("Root").Ml(MatrixMove({1, 2, 3})).Children({
                                   hostctl::Obj("Rec", kRecordObjectId).Off().Editor(MODE_OFF).Tags({kRecordTagId}),
                                   hostctl::Obj("Poly", HOST_OBJECT_POLYGON).Tags({HOST_TAG_TEXTURE, HOST_TAG_POINT})}),
                               hostctl::Obj("Last").Track(DescLevel(10, DA_REAL, 0), {{BaseTime(0, 30), 1.0},
                                                                                     {BaseTime(15, 30), 4.0}})},
                              false);
  BaseDocument* doc = scene.doc();
  doc->SetName("Scene");
  // Times are given at the document's 25 fps, so frames 12 and 200 must load back as the same
  // BaseTime values.
  doc->SetFps(25);
  doc->SetTime(BaseTime(12, 25));
  doc->SetMaxTime(BaseTime(200, 25));
  BaseMaterial* mat = BaseMaterial::Alloc(HOST_MATERIAL_STANDARD);
  mat->SetName("Mat");
  doc->InsertMaterial(mat);
  // The texture tag links the material inserted just above; after the load it must point at the
  // loaded document's first material.
  static_cast<TextureTag*>(scene["Poly"]->GetTag(HOST_TAG_TEXTURE))->SetMaterial(mat);
  auto* points = static_cast<VariableTag*>(scene["Poly"]->GetTag(HOST_TAG_POINT));
  ASSERT_TRUE(points->Resize(2));
  // Only index 1 is set and checked, so the point data is read back from the second slot.
  static_cast<LVector*>(points->GetDataAddressW())[1] = LVector(9, 8, 7);
  BaseTag* rec_tag = scene["Rec"]->GetFirstTag();
  rec_tag->SetName("RecTag");
  OwnData<ObjectRecord>(scene["Rec"]).number = 42;
  OwnData<ObjectRecord>(scene["Rec"]).text = "own";
  OwnData<TagRecord>(rec_tag).number = -9;
  // The container's links point at Last, Root and the Recorder tag. After the load they must point
  // at the loaded nodes of the same places.
  scene["Rec"]->SetData(EveryValue(scene["Last"], scene["Root"], rec_tag), FALSE);
  // Gives the document's own container a link too; it is checked after the load as id 1 naming
  // "Mat".
  doc->GetDataInstance()->SetLink(1, mat);

  std::string error;
  // Save is called without an error pointer here, so a failed save fails the test inside Save.
  DocPtr loaded = Load(Save(doc), &error);
  ASSERT_NE(loaded, nullptr) << error;

  EXPECT_EQ(loaded->GetName().str(), "Scene");
  EXPECT_EQ(loaded->GetFps(), 25);
  EXPECT_EQ(loaded->GetTime(), BaseTime(12, 25));
  EXPECT_EQ(loaded->GetMaxTime(), BaseTime(200, 25));
  EXPECT_EQ(LinkName(*loaded->GetDataInstance(), 1), "Mat");
  BaseObject* root = loaded->SearchObject("Root");
  ASSERT_NE(root, nullptr);
  // Root must also be the first top-level object, so the order of the top-level objects survives
  // the file.
  EXPECT_EQ(root, loaded->GetFirstObject());
  EXPECT_EQ(root->GetMl().off, LVector(1, 2, 3));
  ASSERT_NE(root->GetNext(), nullptr);
  EXPECT_EQ(root->GetNext()->GetName().str(), "Last");
  BaseObject* rec = root->GetDown();
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->GetName().str(), "Rec");
  // Off() on Rec shows up as deform mode FALSE after the load.
  EXPECT_EQ(rec->GetDeformMode(), FALSE);
  EXPECT_EQ(rec->GetEditorMode(), MODE_OFF);
  EXPECT_EQ(OwnData<ObjectRecord>(rec).number, 42);
  EXPECT_EQ(OwnData<ObjectRecord>(rec).text.str(), "own");
  ASSERT_NE(rec->GetFirstTag(), nullptr);
  EXPECT_EQ(rec->GetFirstTag()->GetName().str(), "RecTag");
  EXPECT_EQ(OwnData<TagRecord>(rec->GetFirstTag()).number, -9);
  // The object's record is read before its tag's, and each Read got its own registration's level.
  EXPECT_EQ(g.read_levels, (std::vector<LONG>{kObjectLevel, 5}));

  // Every value compares equal; links point at the loaded nodes.
  const BaseContainer& bc = *rec->GetDataInstance();
  const BaseContainer expected = EveryValue(nullptr, nullptr, nullptr);
  // Ids 109 to 112 hold links, so they are checked below by target rather than by value.
  for (LONG id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 113}) {
    EXPECT_EQ(bc.GetData(id), expected.GetData(id)) << id;
  }
  EXPECT_EQ(bc.GetContainer(109).GetId(), 77);
  EXPECT_EQ(bc.GetContainer(109).GetReal(1), 0.25);
  EXPECT_EQ(LinkName(bc.GetContainer(109), 2), "Last");
  EXPECT_EQ(LinkName(bc, 110), "Last");
  // The empty link loads as a link-typed entry, not as DA_NIL.
  EXPECT_EQ(bc.GetType(111), DA_ALIASLINK);
  EXPECT_EQ(LinkName(bc, 111), "<none>");
  const auto* list = static_cast<const InExcludeData*>(bc.GetDataPointer(112)->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetObjectCount(), 2);
  // The list entries resolve to the loaded Root and the loaded tag, in insertion order, with entry
  // 0 keeping flag 1.
  EXPECT_EQ(list->ObjectFromIndex(loaded.get(), 0), root);
  EXPECT_EQ(list->GetFlags(0), 1);
  EXPECT_EQ(list->ObjectFromIndex(loaded.get(), 1), rec->GetFirstTag());

  BaseObject* poly = rec->GetNext();
  ASSERT_NE(poly, nullptr);
  auto* texture = static_cast<TextureTag*>(poly->GetTag(HOST_TAG_TEXTURE));
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetMaterial(), loaded->GetFirstMaterial());
  auto* loaded_points = static_cast<VariableTag*>(poly->GetTag(HOST_TAG_POINT));
  ASSERT_EQ(loaded_points->GetDataCount(), 2);
  EXPECT_EQ(static_cast<const LVector*>(loaded_points->GetDataAddressR())[1], LVector(9, 8, 7));

  CTrack* track = root->GetNext()->GetFirstCTrack();
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->GetDescriptionID(), DescID(DescLevel(10, DA_REAL, 0)));
  EXPECT_EQ(track->GetKeyCount(), 2);
  // At frame 15 of 30 fps, the second key's time, the track gives that key's value, 4.0.
  EXPECT_DOUBLE_EQ(track->GetValue(nullptr, BaseTime(15, 30), 30), 4.0);

  // Saving the loaded document gives the same file.
  EXPECT_EQ(Save(loaded.get()), Save(doc));
}

// A link whose target lies in another document is saved empty. In the list, the outside entry is
// gone and A's entry moves to index 0 with its flag 2.
TEST_F(SceneFileTest, LinksOutOfTheDocumentAreSavedEmpty) {
  hostctl::SceneFixture scene({hostctl::Obj("A")}, false);
  hostctl::SceneFixture other({hostctl::Obj("Elsewhere")}, false);
  scene["A"]->GetDataInstance()->SetLink(1, other["Elsewhere"]);
  InExcludeData list;
  list.InsertObject(other["Elsewhere"], 0);
  list.InsertObject(scene["A"], 2);
  scene["A"]->GetDataInstance()->SetData(2, GeData(list));
  std::string error;
  DocPtr loaded = Load(Save(scene.doc()), &error);
  ASSERT_NE(loaded, nullptr) << error;
  const BaseContainer& bc = *loaded->GetFirstObject()->GetDataInstance();
  // The plain link to Elsewhere loads with no target.
  EXPECT_EQ(bc.GetLink(1, nullptr), nullptr);
  const auto* loaded_list = static_cast<const InExcludeData*>(bc.GetDataPointer(2)->GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST));
  ASSERT_EQ(loaded_list->GetObjectCount(), 1);
  EXPECT_EQ(loaded_list->ObjectFromIndex(nullptr, 0), loaded->GetFirstObject());
  EXPECT_EQ(loaded_list->GetFlags(0), 2);
}

// A file naming a plug-in nobody registered: after a start during which the
// host refused the module memory, the module may have left that plug-in out,
// and the error says so.
struct UnregisteredCase {
  // Printed by PrintTo, so gtest names the case in failure output.
  const char* name;
  // Count passed to CountRefusedWhileModuleStarted. Zero expects the plain message; 2 expects the
  // message to end with the out-of-memory note.
  std::int64_t refused_while_starting;
  // Expected suffix after the fixed "neither a host type nor a registered plug-in" text.
  const char* ending;
};
void PrintTo(const UnregisteredCase& c, std::ostream* os) { *os << c.name; }

class UnregisteredPluginTest : public SceneFileTest, public ::testing::WithParamInterface<UnregisteredCase> {};

TEST_P(UnregisteredPluginTest, FailsToLoadWithAClearError) {
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId)}, false);
  const std::vector<std::uint8_t> bytes = Save(scene.doc());
  // Registrations are cleared after saving, so the file names an id the registry no longer knows.
  hostctl::ClearRegistrations();
  hostctl::CountRefusedWhileModuleStarted(GetParam().refused_while_starting);
  // Node count before the load; the same count afterwards means the failed load left no nodes
  // behind.
  const std::int64_t before = hostctl::LiveNodesTotal();
  std::string error;
  EXPECT_EQ(Load(bytes, &error), nullptr);
  // The error must name the unknown id itself.
  EXPECT_NE(error.find(std::to_string(kRecordObjectId)), std::string::npos) << error;
  EXPECT_TRUE(error.ends_with(std::string("which is neither a host type nor a registered plug-in") +
                              GetParam().ending))
      << error;
  EXPECT_EQ(hostctl::LiveNodesTotal(), before);
}

INSTANTIATE_TEST_SUITE_P(Starts, UnregisteredPluginTest,
                         ::testing::Values(UnregisteredCase{"AfterAWholeStart", 0, ""},
                                           UnregisteredCase{"AfterAStartThatLostMemory", 2,
                                                            " (out of memory while the module started)"}),
                         ParamName());

// A plug-in's record that the host finds no memory for while the plug-in
// reads it: the load says it ran out of memory, not that the record is
// damaged.
TEST_F(SceneFileTest, ARecordReadWithoutMemoryIsReportedAsOutOfMemory) {
  // Runs with the default journal except for starve_text, so only the refused allocation inside
  // Recorder::Read can fail the load.
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId)}, false);
  // 4096 characters, so reading the text back has to allocate, and that allocation is the one
  // starve_text refuses.
  OwnData<ObjectRecord>(scene.doc()->GetFirstObject()).text = String(std::string(4096, 'r'));
  const std::vector<std::uint8_t> bytes = Save(scene.doc());
  // Armed after the save, so only Read meets the failure.
  g.starve_text = true;
  std::string error;
  EXPECT_EQ(Load(bytes, &error), nullptr);
  EXPECT_EQ(error, "out of memory while loading the document");
}

// A file cut short while a plug-in reads its record: the load says the file
// failed, not that the plug-in's record is damaged.
TEST_F(SceneFileTest, AFileThatShrinksUnderAPluginsReadIsReportedAsTheFilesFailure) {
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId)}, false);
  // Larger than the reader's read-ahead: read from the file when asked for.
  OwnData<ObjectRecord>(scene.doc()->GetFirstObject()).text = String(std::string(1 << 17, 'r'));
  TempDir dir;
  const Filename name(String((dir.path() / "scene.vsc").string()));
  std::string error;
  // Saved to a real file, because the truncation in Read needs a path on disk.
  ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), name, &error)) << error;
  // Set only after the save. Read truncates the file after its LONG, so the string's bytes past
  // the read-ahead are gone when the reader asks for them.
  g.shrink = (dir.path() / "scene.vsc").string();
  EXPECT_EQ(DocPtr(hostctl::LoadDocument(name, &error)), nullptr);
  EXPECT_EQ(error, "the file could not be read or written");
}

TEST_F(SceneFileTest, WriteThatAnswersFalseFailsTheSaveAndLeavesTheFileAlone) {
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId)}, false);
  TempDir dir;
  // The first save writes the document with its default name.
  const Filename name(String((dir.path() / "scene.vsc").string().c_str()));
  std::string error;
  ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), name, &error)) << error;
  const auto size = std::filesystem::file_size(dir.path() / "scene.vsc");
  // From now on every Recorder write answers false.
  g.write_answer = false;
  scene.doc()->SetName("changed");
  // The failing save must not touch the file. The size check and the name loaded below, still
  // empty rather than "changed", show the first save's file survived.
  EXPECT_FALSE(hostctl::SaveDocument(scene.doc(), name, &error));
  EXPECT_NE(error.find("could not write"), std::string::npos) << error;
  EXPECT_EQ(std::filesystem::file_size(dir.path() / "scene.vsc"), size);
  DocPtr loaded(hostctl::LoadDocument(name, &error));
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_EQ(loaded->GetName().str(), "");
}

TEST_F(SceneFileTest, ReadThatAnswersFalseFailsTheLoad) {
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId)}, false);
  const std::vector<std::uint8_t> bytes = Save(scene.doc());
  // Every Recorder read answers false after reading its data, so the load fails though the bytes
  // are intact.
  g.read_answer = false;
  std::string error;
  EXPECT_EQ(Load(bytes, &error), nullptr);
  EXPECT_NE(error.find("could not read"), std::string::npos) << error;
}

// A save that runs out of memory at any one of its allocations, the host's
// own or the C++ runtime's, fails naming memory and leaves the file there as
// it was, with no temporary beside it and no memory held; one that got past
// the failure writes the whole scene.
struct SaveMemoryCase {
  // Printed by PrintTo as the instance name.
  const char* name;
  void (*fail)(std::int64_t n);  // the n-th allocation from now fails; 0 turns it off
  std::int64_t (*failures)();    // failures so far
};
// Lets gtest print the case by its name.
void PrintTo(const SaveMemoryCase& c, std::ostream* os) { *os << c.name; }

// The host program's new handler: the host learns of the refusal, which a
// copy of a long string answers by staying empty.
void CountAndRefuse() {
  // Tells the host the allocation was refused, then throws bad_alloc. That is one of the things a
  // new handler may do when it cannot make memory available.
  hostctl::CountRefusedAllocation();
  throw std::bad_alloc();
}

// Installs CountAndRefuse only while a failure is armed; n = 0 also sets no handler.
void FailRuntimeAllocation(std::int64_t n) {
  std::set_new_handler(n > 0 ? &CountAndRefuse : nullptr);
  failing_new::FailNumber(n);
}

// HostAllocation arms the host's allocator and counts through its stats; RuntimeAllocation arms
// operator new and counts through failing_new.
const SaveMemoryCase kSaveMemoryCases[] = {
    {"HostAllocation", &hostctl::FailAllocationNumber, [] { return hostctl::GetAllocStats().failed_allocs; }},
    {"RuntimeAllocation", &FailRuntimeAllocation, &failing_new::FailuresSoFar},
};

class SceneSaveMemoryTest : public SceneFileTest, public ::testing::WithParamInterface<SaveMemoryCase> {};

TEST_P(SceneSaveMemoryTest, ASaveWithoutMemoryNamesMemoryAndKeepsTheOldFile) {
  // Two objects, so the save handles more than one node and more than one string.
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId), hostctl::Obj("Other")}, false);
  // Texts longer than a String holds in place: the host allocates for them.
  OwnData<ObjectRecord>(scene.doc()->GetFirstObject()).text = String(std::string(300, 'r'));
  // The long name and the long container string add host allocations for the save to pass through.
  scene["Other"]->SetName(String(std::string(200, 'n')));
  scene.doc()->GetFirstObject()->GetDataInstance()->SetString(5, String(std::string(200, 'p')));
  TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = (dir.path() / "scene.vsc").string();
  const Filename name(String(path.c_str()));
  std::string first_error;
  // The full save's bytes become `whole`, the file any successful save in the loop must reproduce.
  ASSERT_TRUE(hostctl::SaveDocument(scene.doc(), name, &first_error)) << first_error;
  const std::string whole = ReadFileBytes(path);
  const std::string old = "an older scene, kept whole";
  std::int64_t met = 0;
  // Fails allocation n of the save, for n = 1, 2, and so on. The loop ends at the first n the save
  // never reaches, so every allocation the save makes has been failed once.
  for (std::int64_t n = 1;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n));
    // Each round starts from a file holding `old`, so a failed save must leave exactly those
    // bytes.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
    // Counters read before arming, so the checks after the save compare like with like.
    const std::int64_t before = GetParam().failures();
    const std::int64_t live_runtime = failing_new::LiveBlocks();
    const std::int64_t live_host = hostctl::GetAllocStats().live_blocks;
    std::string error;
    // Armed only around SaveDocument, so the test's own allocations above are not failed.
    GetParam().fail(n);
    bool saved = false;
    bool threw = false;
    // Catching everything turns an escaped exception into a failed check of threw rather than
    // ending the test.
    try {
      saved = hostctl::SaveDocument(scene.doc(), name, &error);
    } catch (...) {
      threw = true;
    }
    // Disarmed before any check, so the checks' own allocations cannot be refused.
    GetParam().fail(0);
    // No new failure means allocation n was never reached: the save ran to its end and every
    // earlier allocation has been tried.
    if (GetParam().failures() == before) break;
    ++met;
    EXPECT_FALSE(threw);
    // A save may get past a refused allocation and still succeed; then it must have written the
    // whole scene.
    if (saved) {
      EXPECT_EQ(ReadFileBytes(path), whole) << "a save that met the failure wrote less than the whole scene";
    } else {
      EXPECT_EQ(error, path + " could not be written: out of memory");
      EXPECT_EQ(ReadFileBytes(path), old);
    }
    // Swapping with an empty string releases error's buffer, so it is not counted among the live
    // blocks checked next.
    std::string().swap(error);
    EXPECT_EQ(failing_new::LiveBlocks(), live_runtime) << "the save left memory behind";
    EXPECT_EQ(hostctl::GetAllocStats().live_blocks, live_host) << "the save left host memory behind";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"scene.vsc"}) << "a temporary was left";
    // Stops at the first bad round, so one fault is not reported again for every later n.
    if (HasFailure()) break;
  }
  // Fails if the very first round already met no failure, which would mean the loop tested
  // nothing.
  EXPECT_GT(met, 0) << "no allocation of the save was failed";
}

INSTANTIATE_TEST_SUITE_P(Allocations, SceneSaveMemoryTest, ::testing::ValuesIn(kSaveMemoryCases), ParamName());

// Each loop round wraps deep in one more container, giving kMaxSceneContainerDepth levels above
// the innermost empty one. Stored in A's container, the nesting goes deeper still, so the save
// must refuse it with "nested too deep".
TEST_F(SceneFileTest, ValuesThatCannotBeStoredFailTheSave) {
  hostctl::SceneFixture scene({hostctl::Obj("A")}, false);
  BaseContainer deep;
  for (LONG i = 0; i < hostctl::kMaxSceneContainerDepth; ++i) {
    BaseContainer outer;
    outer.SetContainer(1, deep);
    deep = outer;
  }
  scene["A"]->GetDataInstance()->SetContainer(5, deep);
  std::string error;
  // With an error pointer, Save returns an empty vector on failure instead of failing the test
  // itself.
  EXPECT_TRUE(Save(scene.doc(), &error).empty());
  EXPECT_NE(error.find("nested too deep"), std::string::npos) << error;
}

// Every shortened file and every file with one byte changed either loads or
// fails with an error; none crashes or leaks (the sanitizer build checks).
TEST_F(SceneFileTest, TruncatedAndCorruptedFilesFailWithAnError) {
  // Rec carries a Recorder tag and a point tag and has a child, so truncation and damage can land
  // inside plug-in records, tag data and links.
  hostctl::SceneFixture scene({hostctl::Obj("Rec", kRecordObjectId).Tags({kRecordTagId, HOST_TAG_POINT}).Children({
                                  hostctl::Obj("Child")})},
                              false);
  scene["Rec"]->SetData(EveryValue(scene["Child"], scene["Child"], scene["Rec"]), FALSE);
  const std::vector<std::uint8_t> bytes = Save(scene.doc());
  // Node count before the loop; it must be the same after every load attempt.
  const std::int64_t before = hostctl::LiveNodesTotal();
  // Every proper prefix, from 0 bytes up to one byte short of the file, must fail with a message.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::string error;
    EXPECT_EQ(Load(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), &error),
              nullptr)
        << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  // One extra zero byte after a complete document must also fail, so trailing data is rejected
  // rather than ignored.
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  std::string error;
  EXPECT_EQ(Load(longer, &error), nullptr);
  EXPECT_NE(error.find("after the document"), std::string::npos) << error;
  // XOR with a nonzero mask always changes the byte. A changed file may still load, for instance
  // when the change falls inside text; only a null result with no message fails.
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::vector<std::uint8_t> changed = bytes;
    changed[i] ^= 0xa5;
    error.clear();
    DocPtr doc = Load(changed, &error);
    EXPECT_TRUE(doc || !error.empty()) << i;
  }
  // DocPtr frees each loaded document at the end of its round, so the node total must return to
  // where it started.
  EXPECT_EQ(hostctl::LiveNodesTotal(), before);
}

TEST_F(SceneFileTest, OtherStreamsAreNoSceneFiles) {
  HfPtr hf(hostctl::NewWritingHyperFile());
  // The loader gets past this string and rejects the stream by its version number, naming 99 in
  // the error.
  hf->WriteString("vantrel scene");
  hf->WriteLong(99);
  std::string error;
  EXPECT_EQ(Load(hostctl::HyperFileBytes(hf.get()), &error), nullptr);
  EXPECT_NE(error.find("version 99"), std::string::npos) << error;
  // Three arbitrary bytes are not recognised at all.
  EXPECT_EQ(Load({1, 2, 3}, &error), nullptr);
  EXPECT_EQ(error, "not a scene file");
  // A path that cannot be opened reports the open failure, not a damaged file.
  EXPECT_EQ(hostctl::LoadDocument(Filename("/nonexistent/scene.vsc"), &error), nullptr);
  EXPECT_NE(error.find("could not be opened"), std::string::npos);
}

}  // namespace
