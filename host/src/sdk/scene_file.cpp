// Scene files: the document's structure and the plug-ins' own records
// (format: hostctl/scene_file.h).
#include "hostimpl/scene_file_limits.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "finite.h"
#include "hostimpl/alloc_records.h"
#include "hyperfile_streams.h"
#include "hyperfile_window.h"
#include "os_table.h"
#include "quoted.h"
#include "registry_store.h"
#include "scene_codec.h"
#include "scene_file_access.h"
#include "scene_internal.h"
#include "scene_material_channels.h"

namespace {

const char kMagic[] = "vantrel scene";
const char kOutOfMemoryLoading[] = "out of memory while loading the document";

// The objects of a document in tree order, each with its parent's index.
struct ObjectEntry {
  BaseObject* op;
  LONG parent;
};

bool ListObjects(BaseDocument& doc, std::vector<ObjectEntry>* out, std::string* error) {
  std::unordered_map<const BaseObject*, LONG> index;
  std::vector<LONG> depth;
  for (BaseObject* op = doc.GetFirstObject(); op; op = NextInTree(op, nullptr, true)) {
    const auto up = index.find(op->GetUp());
    const LONG parent = up == index.end() ? -1 : up->second;
    const LONG d = parent < 0 ? 1 : depth[static_cast<size_t>(parent)] + 1;
    if (d > hostimpl::kMaxSceneObjectDepth) {
      *error = "objects nested deeper than " + std::to_string(hostimpl::kMaxSceneObjectDepth) + " levels cannot be stored";
      return false;
    }
    index.emplace(op, static_cast<LONG>(out->size()));
    out->push_back({op, parent});
    depth.push_back(d);
  }
  return true;
}

LONG CountTags(const BaseObject& op) {
  LONG n = 0;
  for (const BaseTag* t = op.GetFirstTag(); t; t = t->GetNext()) ++n;
  return n;
}

// --- Writing ---

bool WriteOwnData(SceneWriter& w, BaseList2D& node) {
  PluginBinding* binding = HostNodeAccess::Plugin(node);
  if (!binding) return w.hf().WriteBool(FALSE);
  // Freed however this ends: taking its bytes may throw for want of memory.
  const std::unique_ptr<HyperFile, void (*)(HyperFile*)> own(hostimpl::NewWritingHyperFile(),
                                                             [](HyperFile* hf) { HyperFile::Free(hf); });
  if (!own) return w.Fail("no memory for a plug-in's record");
  own->SetFileVersion(binding->Level());
  const Bool written = binding->Write(&node, own.get());
  const HYPERFILEERROR stream = own->GetError();
  const bool ok = written && stream == HYPERFILE_OK;
  const std::vector<std::uint8_t> bytes = hostimpl::HyperFileBytes(own.get());
  // A record its stream found no memory for is not the plug-in's failure.
  if (stream == HYPERFILE_OUT_OF_MEMORY) return w.Fail("out of memory");
  if (!ok) return w.Fail("plug-in " + std::to_string(node.GetType()) + " could not write its data");
  return w.hf().WriteBool(TRUE) && w.hf().WriteLong(binding->Level()) &&
         w.hf().WriteMemory(bytes.data(), static_cast<LLONG>(bytes.size()));
}

bool WriteCommon(SceneWriter& w, BaseList2D& node) {
  const BaseContainer* bc = node.GetDataInstance();
  return w.hf().WriteString(node.GetName()) && w.WriteContainer(bc ? *bc : BaseContainer()) && w.WriteTracks(node);
}

bool WriteDocumentData(SceneWriter& w, BaseDocument& doc) {
  HyperFile& hf = w.hf();
  return WriteCommon(w, doc) && hf.WriteLong(doc.GetFps()) && hf.WriteTime(doc.GetTime()) &&
         hf.WriteTime(doc.GetMinTime()) && hf.WriteTime(doc.GetMaxTime()) && hf.WriteTime(doc.GetLoopMinTime()) &&
         hf.WriteTime(doc.GetLoopMaxTime()) && w.WriteContainer(doc.GetData(DOCUMENT_SETTINGS_PLAYBACK)) &&
         WriteOwnData(w, doc);
}

bool WriteSelection(HyperFile& hf, const BaseSelect& select) {
  if (!hf.WriteLong(select.GetCount())) return false;
  for (LONG index : select.GetSelected()) {
    if (!hf.WriteLong(index)) return false;
  }
  return true;
}

bool WriteTagData(SceneWriter& w, BaseTag& tag) {
  if (!WriteCommon(w, tag)) return false;
  if (auto* vt = dynamic_cast<VariableTag*>(&tag)) {
    const LLONG bytes = static_cast<LLONG>(vt->GetDataCount()) * vt->GetDataSize();
    if (!w.hf().WriteMemory(vt->GetDataAddressR(), bytes)) return false;
  }
  if (auto* st = dynamic_cast<SelectionTag*>(&tag)) {
    if (!WriteSelection(w.hf(), *st->GetBaseSelect())) return false;
  }
  return WriteOwnData(w, tag);
}

bool WriteObjectData(SceneWriter& w, BaseObject& op) {
  HyperFile& hf = w.hf();
  if (!WriteCommon(w, op) || !hf.WriteMatrix(op.GetMl()) || !hf.WriteBool(op.GetDeformMode()) ||
      !hf.WriteLong(op.GetEditorMode()) || !hf.WriteLong(op.GetRenderMode()) || !WriteOwnData(w, op)) {
    return false;
  }
  for (BaseTag* tag = op.GetFirstTag(); tag; tag = tag->GetNext()) {
    if (!WriteTagData(w, *tag)) return false;
  }
  return true;
}

bool WriteSkeleton(SceneWriter& w, BaseDocument& doc, const std::vector<ObjectEntry>& objects) {
  HyperFile& hf = w.hf();
  LONG materials = 0;
  for (BaseMaterial* m = doc.GetFirstMaterial(); m; m = m->GetNext()) ++materials;
  if (!hf.WriteString(String(kMagic)) || !hf.WriteLong(hostimpl::kSceneFileVersion) || !hf.WriteLong(materials)) {
    return false;
  }
  w.Number(&doc);
  for (BaseMaterial* m = doc.GetFirstMaterial(); m; m = m->GetNext()) {
    w.Number(m);
    if (!hf.WriteLong(m->GetType())) return false;
  }
  if (!hf.WriteLong(static_cast<LONG>(objects.size()))) return false;
  for (const ObjectEntry& e : objects) {
    w.Number(e.op);
    if (!hf.WriteLong(e.op->GetType()) || !hf.WriteLong(e.parent) || !hf.WriteLong(CountTags(*e.op))) return false;
    for (BaseTag* tag = e.op->GetFirstTag(); tag; tag = tag->GetNext()) {
      w.Number(tag);
      if (!hf.WriteLong(tag->GetType())) return false;
    }
  }
  return true;
}

// --- Reading ---

// What nodes a known type makes: "object", "tag", "material", or another
// kind of plug-in's ("command"); null for a type the host does not know.
const char* KindOfType(LONG type) {
  if (const HostTypeRow* row = FindHostType(type)) {
    switch (row->cls) {
      case NodeClass::Material:
        return "material";
      case NodeClass::Tag:
      case NodeClass::VariableTag:
      case NodeClass::UVWTag:
      case NodeClass::TextureTag:
      case NodeClass::SelectionTag:
        return "tag";
      case NodeClass::Object:
      case NodeClass::Spline:
      case NodeClass::Line:
      case NodeClass::Polygon:
      case NodeClass::Emitter:
        return "object";
    }
  }
  const hostimpl::RegistryCall* call = hostimpl::registry_store::FindPluginCall(type);
  if (!call) return nullptr;
  switch (call->function) {
    case hostimpl::RegistryFunction::kGeRegisterPlugin:
      return "object";
    case hostimpl::RegistryFunction::kRegisterTagPlugin:
      return "tag";
    case hostimpl::RegistryFunction::kRegisterCommandPlugin:
      return "command";
    case hostimpl::RegistryFunction::kRegisterSceneHookPlugin:
      return "scene hook";
    default:
      return "library";
  }
}

// Why a node of `type` the file names where a `kind` belongs was not made:
// an unknown type, a type of another kind (a damaged file: a count one too
// large reads the next node's type in its place), or a node of the right
// kind that could not be made.
std::string TypeProblem(LONG type, const char* kind) {
  const char* known = KindOfType(type);
  if (!known) {
    // A module that lost memory while it started may have left the type out.
    return std::string("the file names ") + kind + " type " + std::to_string(type) +
           ", which is neither a host type nor a registered plug-in" +
           hostimpl::registry_store::StartingMemoryNote();
  }
  if (std::string(known) != kind) {
    return std::string("the file is corrupted: it names ") + known + " type " + std::to_string(type) +
           " where a " + kind + " belongs";
  }
  return std::string("a ") + kind + " of type " + std::to_string(type) + " could not be made";
}

bool ReadOwnData(SceneReader& r, BaseList2D& node) {
  Bool has = FALSE;
  if (!r.hf().ReadBool(&has)) return false;
  PluginBinding* binding = HostNodeAccess::Plugin(node);
  if (!has) return binding ? r.Fail("the file is corrupted: a plug-in's record is missing") : true;
  LONG level = 0;
  std::size_t at = 0;
  std::size_t size = 0;
  if (!r.hf().ReadLong(&level) || !hostimpl::ReadMemoryWindow(r.hf(), &at, &size)) return false;
  if (!binding) return r.Fail("the file is corrupted: a host node with a plug-in's record");
  // The plug-in reads its record where it lies in the file: a record of
  // hundreds of megabytes is not held once more while it is read.
  HyperFile* own = hostimpl::NewReadingWindow(r.hf(), at, size);
  if (!own) return r.Fail("no memory for a plug-in's record");
  own->SetFileVersion(level);
  const bool read = binding->Read(&node, own, level);
  const HYPERFILEERROR stream = own->GetError();
  HyperFile::Free(own);
  if (read && stream == HYPERFILE_OK) return true;
  // A record too large for the memory there is, or a file that fails under
  // its reader (it shrank meanwhile), is no damaged record.
  if (stream == HYPERFILE_OUT_OF_MEMORY) return r.Fail(kOutOfMemoryLoading);
  if (stream == HYPERFILE_IO) return r.FailAs(HYPERFILE_IO);
  return r.Fail("plug-in " + std::to_string(node.GetType()) + " could not read its data");
}

bool ReadCommon(SceneReader& r, BaseList2D& node) {
  String name;
  BaseContainer bc;
  if (!r.hf().ReadString(&name) || !r.ReadContainer(&bc) || !r.ReadTracks(node)) return false;
  node.SetName(name);
  node.SetData(bc, FALSE);
  return true;
}

bool ReadDocumentData(SceneReader& r, BaseDocument& doc, bool has_settings) {
  LONG fps = 0;
  BaseTime t[5];
  if (!ReadCommon(r, doc) || !r.ReadLongIn(1, MAXLONGl, &fps, "frame rate")) return false;
  for (BaseTime& time : t) {
    if (!r.ReadTime(&time)) return false;
  }
  BaseContainer playback;
  if (has_settings && !r.ReadContainer(&playback)) return false;
  doc.SetData(DOCUMENT_SETTINGS_PLAYBACK, playback);
  doc.SetFps(fps);
  doc.SetTime(t[0]);
  doc.SetMinTime(t[1]);
  doc.SetMaxTime(t[2]);
  doc.SetLoopMinTime(t[3]);
  doc.SetLoopMaxTime(t[4]);
  return ReadOwnData(r, doc);
}

// Points and tangents are coordinates: records of Reals that must be finite.
const char* CoordinateTagName(LONG type) {
  if (type == HOST_TAG_POINT) return "a point";
  if (type == HOST_TAG_TANGENT) return "a tangent";
  return nullptr;
}

bool ReadVariableTagRecords(SceneReader& r, VariableTag& vt, const std::string& object) {
  void* block = nullptr;
  LLONG size = 0;
  if (!r.hf().ReadMemory(&block, &size)) return false;
  const LLONG record = vt.GetDataSize();
  const bool fits = size % record == 0 && size / record <= MAXLONGl;
  const char* coordinate = CoordinateTagName(vt.GetType());
  const bool finite = !coordinate || !block || hostimpl::FiniteReals(block, static_cast<size_t>(size));
  const bool stored = fits && finite && vt.Resize(static_cast<LONG>(size / record));
  if (stored && size > 0) std::memcpy(vt.GetDataAddressW(), block, static_cast<size_t>(size));
  hostimpl::OsTable()->Free(block);
  if (!fits) return r.Fail("the file is corrupted: records of a variable tag do not fit");
  if (!finite) {
    return r.Fail("the file is corrupted: object " + object + " has " + coordinate + " that is no finite number");
  }
  return stored ? true : r.Fail("out of memory for the records of a variable tag");
}

// The indices are read one by one: a count the file does not hold ends at
// the end of the stream, without memory taken for it in advance.
bool ReadSelection(SceneReader& r, BaseSelect& select) {
  LONG count = 0;
  if (!r.ReadLongIn(0, MAXLONGl, &count, "selection size")) return false;
  select.DeselectAll();
  LONG previous = -1;
  for (LONG i = 0; i < count; ++i) {
    LONG index = 0;
    if (!r.hf().ReadLong(&index)) return false;
    if (index <= previous) return r.Fail("the file is corrupted: selected indices out of order");
    if (!select.Select(index)) return r.Fail("out of memory for a selection");
    previous = index;
  }
  return true;
}

bool ReadTagData(SceneReader& r, BaseTag& tag, const std::string& object) {
  if (!ReadCommon(r, tag)) return false;
  if (auto* vt = dynamic_cast<VariableTag*>(&tag)) {
    if (!ReadVariableTagRecords(r, *vt, object)) return false;
  }
  if (auto* st = dynamic_cast<SelectionTag*>(&tag)) {
    if (!ReadSelection(r, *st->GetBaseSelect())) return false;
  }
  return ReadOwnData(r, tag);
}

bool ReadObjectData(SceneReader& r, BaseObject& op) {
  HyperFile& hf = r.hf();
  LMatrix ml;
  Bool enabled = TRUE;
  LONG editor = MODE_UNDEF;
  LONG render = MODE_UNDEF;
  if (!ReadCommon(r, op)) return false;
  const std::string object = hostimpl::Quoted(op.GetName().str());
  if (!r.ReadMatrix(&ml, "the matrix of object " + object) || !hf.ReadBool(&enabled) ||
      !r.ReadLongIn(MODE_ON, MODE_UNDEF, &editor, "editor mode") ||
      !r.ReadLongIn(MODE_ON, MODE_UNDEF, &render, "render mode") || !ReadOwnData(r, op)) {
    return false;
  }
  op.SetMl(ml);
  op.SetDeformMode(enabled);
  op.SetEditorMode(editor);
  op.SetRenderMode(render);
  for (BaseTag* tag = op.GetFirstTag(); tag; tag = tag->GetNext()) {
    if (!ReadTagData(r, *tag, object)) return false;
  }
  return true;
}

bool ReadMaterials(SceneReader& r, BaseDocument& doc, std::vector<BaseMaterial*>* materials) {
  LONG count = 0;
  if (!r.ReadLongIn(0, MAXLONGl, &count, "material count")) return false;
  BaseMaterial* pred = nullptr;
  for (LONG i = 0; i < count; ++i) {
    LONG type = 0;
    if (!r.hf().ReadLong(&type)) return false;
    BaseMaterial* mat = BaseMaterial::Alloc(type);
    if (!mat) return r.Fail(TypeProblem(type, "material"));
    doc.InsertMaterial(mat, pred);
    pred = mat;
    r.Number(mat);
    materials->push_back(mat);
  }
  return true;
}

bool ReadObjectSkeleton(SceneReader& r, BaseDocument& doc, std::vector<BaseObject*>* objects) {
  LONG count = 0;
  if (!r.ReadLongIn(0, MAXLONGl, &count, "object count")) return false;
  std::vector<LONG> depth;
  BaseObject* last_top = nullptr;
  for (LONG i = 0; i < count; ++i) {
    LONG type = 0;
    LONG parent = 0;
    LONG tags = 0;
    if (!r.hf().ReadLong(&type) || !r.ReadLongIn(-1, i - 1, &parent, "parent index") ||
        !r.ReadLongIn(0, MAXLONGl, &tags, "tag count")) {
      return false;
    }
    const LONG d = parent < 0 ? 1 : depth[static_cast<size_t>(parent)] + 1;
    if (d > hostimpl::kMaxSceneObjectDepth) return r.Fail("the file is corrupted: objects nested too deep");
    BaseObject* op = BaseObject::Alloc(type);
    if (!op) return r.Fail(TypeProblem(type, "object"));
    if (parent < 0) {
      doc.InsertObject(op, nullptr, last_top);
      last_top = op;
    } else {
      op->InsertUnderLast((*objects)[static_cast<size_t>(parent)]);
    }
    objects->push_back(op);
    depth.push_back(d);
    r.Number(op);
    // The file lists every tag the object had; the ones its Init made are
    // among them, so they go first.
    while (BaseTag* made = op->GetFirstTag()) BaseTag::Free(made);
    BaseTag* pred = nullptr;
    for (LONG k = 0; k < tags; ++k) {
      LONG tag_type = 0;
      if (!r.hf().ReadLong(&tag_type)) return false;
      BaseTag* tag = op->MakeTag(tag_type, pred);
      if (!tag) return r.Fail(TypeProblem(tag_type, "tag"));
      pred = tag;
      r.Number(tag);
    }
  }
  return true;
}

bool ReadAll(SceneReader& r, BaseDocument& doc) {
  String magic;
  LONG version = 0;
  if (!r.hf().ReadString(&magic)) {
    // A stream that found no memory, or no file to read, says so; any other
    // failure to read the name is that of a file of some other format.
    const HYPERFILEERROR e = r.hf().GetError();
    return e == HYPERFILE_OUT_OF_MEMORY || e == HYPERFILE_IO ? false : r.Fail("not a scene file");
  }
  if (magic != String(kMagic)) return r.Fail("not a scene file");
  if (!r.hf().ReadLong(&version)) return false;
  if (version != hostimpl::kSceneFileVersion && version != hostimpl::kSceneFileVersionWithoutSettings &&
      version != hostimpl::kSceneFileVersionWithoutChannels) {
    return r.Fail("scene file version " + std::to_string(version) + " is not supported");
  }
  const bool has_channels = version != hostimpl::kSceneFileVersionWithoutChannels;
  const bool has_settings = version == hostimpl::kSceneFileVersion;
  r.Number(&doc);
  std::vector<BaseMaterial*> materials;
  std::vector<BaseObject*> objects;
  if (!ReadMaterials(r, doc, &materials) || !ReadObjectSkeleton(r, doc, &objects) || !ReadDocumentData(r, doc, has_settings)) {
    return false;
  }
  for (BaseMaterial* m : materials) {
    if (!ReadCommon(r, *m) || !ReadOwnData(r, *m)) return false;
    if (has_channels && !ReadMaterialChannels(r, *m)) return false;
  }
  for (BaseObject* op : objects) {
    if (!ReadObjectData(r, *op)) return false;
  }
  return hostimpl::HyperFileAtEnd(&r.hf()) ? true : r.Fail("the file is corrupted: data after the document");
}

bool WriteAll(SceneWriter& w, BaseDocument& doc) {
  std::vector<ObjectEntry> objects;
  std::string why;
  if (!ListObjects(doc, &objects, &why)) return w.Fail(why);
  bool ok = WriteSkeleton(w, doc, objects) && WriteDocumentData(w, doc);
  for (BaseMaterial* m = doc.GetFirstMaterial(); ok && m; m = m->GetNext()) {
    ok = WriteCommon(w, *m) && WriteOwnData(w, *m) && WriteMaterialChannels(w, *m);
  }
  for (const ObjectEntry& e : objects) {
    if (!ok) break;
    ok = WriteObjectData(w, *e.op);
  }
  return ok;
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Reads the document into doc; empty, or why it failed. A read that went on
// after the host refused some memory is refused too: a value refused its
// memory (a name's text, a parameter) is left out where it was stored, and
// nobody could tell the document from a whole one.
std::string ReadInto(HyperFile& hf, BaseDocument& doc) {
  const std::int64_t failures = AllocationsRefusedForMemory();
  try {
    SceneReader r(hf);
    const bool read = ReadAll(r, doc) && r.Ok();
    if (AllocationsRefusedForMemory() != failures) return kOutOfMemoryLoading;
    return read ? std::string() : r.Error();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryLoading;
  }
}

}  // namespace

namespace hostimpl {

bool WriteScene(BaseDocument& doc, HyperFile& hf, std::string* error) {
  // A write during which the host refused some memory failed for that,
  // whatever the step that noticed it says (a plug-in whose data found no
  // memory can only say that it could not write it), and so does one that
  // went on: a value whose copy was refused its memory (a name's text, a
  // curve) is written short or empty, and nobody could tell the file from a
  // whole one.
  const std::int64_t failures = AllocationsRefusedForMemory();
  try {
    SceneWriter w(hf);
    const bool written = WriteAll(w, doc) && w.Ok();
    const bool memory_lost = AllocationsRefusedForMemory() != failures;
    if (!written || memory_lost) SetError(error, memory_lost ? "out of memory" : w.Error());
    return written && !memory_lost;
  } catch (const std::bad_alloc&) {
    SetError(error, "out of memory");
    return false;
  }
}

BaseDocument* ReadScene(HyperFile& hf, std::string* error) {
  BaseDocument* doc = BaseDocument::Alloc();
  if (!doc) {
    SetError(error, kOutOfMemoryLoading);
    return nullptr;
  }
  const std::string why = ReadInto(hf, *doc);
  if (why.empty()) return doc;
  SetError(error, why);
  BaseDocument::Free(doc);
  return nullptr;
}

}  // namespace hostimpl
