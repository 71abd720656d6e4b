// Values of a scene file: containers, links, custom data and tracks.
#include "scene_codec.h"

#include <algorithm>
#include <cmath>

#include "finite.h"
#include "hyperfile_reading.h"
#include "hostimpl/scene_file_limits.h"
#include "scene_internal.h"
#include "spline_internal.h"

namespace {

// Gives the words for each stream error, used when no error of the codec's own came first;
// HYPERFILE_OK gives an empty string.
std::string StreamError(HYPERFILEERROR e) {
  switch (e) {
    case HYPERFILE_OK:
      break;
    case HYPERFILE_WRONG_TYPE:
      return "the file is corrupted: a value of the wrong type";
    case HYPERFILE_END_OF_FILE:
      return "the file is truncated";
    case HYPERFILE_BAD_LENGTH:
      return "the file is corrupted: a length beyond the end of the file";
    case HYPERFILE_IO:
      return "the file could not be read or written";
    case HYPERFILE_NOT_OPEN:
      return "the stream is not open";
    case HYPERFILE_OUT_OF_MEMORY:
      return "out of memory";
  }
  return std::string();
}

// The codec's own first failure wins over the stream's, since a check such as a range or depth
// limit fails while the stream is still fine.
std::string FirstError(const std::string& own, const HyperFile& hf) {
  return own.empty() ? StreamError(hf.GetError()) : own;
}

}  // namespace

// --- Writing ---

bool SceneWriter::Fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

std::string SceneWriter::Error() const { return FirstError(error_, hf_); }

// A null node, or one never given to Number, is written as -1, which SceneReader::ReadLink reads
// back as an empty link. Other nodes are written as the index Number gave them.
bool SceneWriter::WriteLink(const BaseList2D* node) {
  auto it = node ? index_.find(node) : index_.end();
  return hf_.WriteLong(it == index_.end() ? -1 : it->second);
}

// The layout is the container ID, the entry count, then each entry's key, type and value. depth is
// 0 at the top and rises by one per nested container, so the writer refuses the same nesting
// SceneReader::ReadContainer rejects.
bool SceneWriter::WriteContainer(const BaseContainer& bc, LONG depth) {
  if (depth >= hostimpl::kMaxSceneContainerDepth) return Fail("containers nested too deep to be stored");
  if (!hf_.WriteLong(bc.GetId()) || !hf_.WriteLong(bc.GetCount())) return false;
  for (LONG i = 0; i < bc.GetCount(); ++i) {
    const GeData& d = *bc.GetIndexData(i);
    if (!hf_.WriteLong(bc.GetIndexId(i)) || !hf_.WriteLong(d.GetType()) || !WriteValue(d, depth)) return false;
  }
  return true;
}

// Types with a fixed layout go straight to the stream; anything else is tried as custom data.
bool SceneWriter::WriteValue(const GeData& d, LONG depth) {
  switch (d.GetType()) {
    case DA_NIL:
      return true;
    case DA_LONG:
      return hf_.WriteLong(d.GetLong());
    case DA_LLONG:
      return hf_.WriteLLong(d.GetLLong());
    case DA_REAL:
      return hf_.WriteReal(d.GetReal());
    case DA_TIME:
      return hf_.WriteTime(d.GetTime());
    case DA_VECTOR:
      return hf_.WriteVector(d.GetVector());
    case DA_MATRIX:
      return hf_.WriteMatrix(d.GetMatrix());
    case DA_STRING:
      return hf_.WriteString(d.GetString());
    case DA_FILENAME:
      return hf_.WriteFilename(d.GetFilename());
    case DA_CONTAINER:
      return WriteContainer(*d.GetContainer(), depth + 1);
    case DA_ALIASLINK:
      return WriteLink(d.GetBaseLink()->ForceGetLink());
    default:
      return WriteCustom(d);
  }
}

bool SceneWriter::WriteCustom(const GeData& d) {
  // Only list members that were numbered are kept. The count is written after filtering, so it
  // matches the items that follow; each item is a link and its flags.
  if (const auto* list = static_cast<const InExcludeData*>(d.GetCustomData(CUSTOMDATATYPE_INEXCLUDE_LIST))) {
    std::vector<std::pair<const BaseList2D*, LONG>> kept;
    for (LONG i = 0; i < list->GetObjectCount(); ++i) {
      const BaseList2D* node = list->ObjectFromIndex(nullptr, i);
      if (node && index_.count(node)) kept.emplace_back(node, list->GetFlags(i));
    }
    if (!hf_.WriteLong(static_cast<LONG>(kept.size()))) return false;
    for (const auto& [node, flags] : kept) {
      if (!WriteLink(node) || !hf_.WriteLong(flags)) return false;
    }
    return true;
  }
  if (const auto* curve = static_cast<const SplineData*>(d.GetCustomData(CUSTOMDATATYPE_SPLINE))) {
    return hostimpl::WriteSplineData(*curve, hf_);
  }
  return Fail("a value of type " + std::to_string(d.GetType()) + " cannot be stored");
}

// The track count is found by a first walk so it can come before the tracks. Each track is its
// parameter depth, one (id, dtype, creator) triple per level, its key count, then a time and a
// value for each key.
bool SceneWriter::WriteTracks(const BaseList2D& node) {
  LONG count = 0;
  for (const CTrack* t = node.GetFirstCTrack(); t; t = t->GetNext()) ++count;
  if (!hf_.WriteLong(count)) return false;
  for (const CTrack* t = node.GetFirstCTrack(); t; t = t->GetNext()) {
    const DescID& id = t->GetDescriptionID();
    if (!hf_.WriteLong(id.GetDepth())) return false;
    for (LONG level = 0; level < id.GetDepth(); ++level) {
      if (!hf_.WriteLong(id[level].id) || !hf_.WriteLong(id[level].dtype) || !hf_.WriteLong(id[level].creator)) {
        return false;
      }
    }
    if (!hf_.WriteLong(t->GetKeyCount())) return false;
    for (LONG k = 0; k < t->GetKeyCount(); ++k) {
      BaseTime time;
      Real value = 0;
      t->GetKey(k, &time, &value);
      if (!hf_.WriteTime(time) || !hf_.WriteReal(value)) return false;
    }
  }
  return true;
}

// --- Reading ---

bool SceneReader::Fail(const std::string& why) {
  if (error_.empty()) error_ = why;
  return false;
}

bool SceneReader::FailAs(HYPERFILEERROR e) { return Fail(StreamError(e)); }

std::string SceneReader::Error() const { return FirstError(error_, hf_); }

// When the stream itself fails, nothing is recorded here and Error reports the stream's error.
// Only a value outside the inclusive range records the codec's own message.
bool SceneReader::ReadLongIn(LONG lo, LONG hi, LONG* v, const char* what) {
  if (!hf_.ReadLong(v)) return false;
  if (*v < lo || *v > hi) return Fail(std::string("the file is corrupted: ") + what + " " + std::to_string(*v));
  return true;
}

bool SceneReader::ReadTime(BaseTime* t) {
  if (!hf_.ReadTime(t)) return false;
  return std::isfinite(t->Get()) ? true : Fail("the file is corrupted: a time that is no number");
}

bool SceneReader::ReadMatrix(LMatrix* m, const std::string& whose) {
  if (!hf_.ReadMatrix(m)) return false;
  return hostimpl::Finite(*m) ? true : Fail("the file is corrupted: " + whose + " holds a value that is no finite number");
}

// Accepts -1 for an empty link and 0 to nodes_.size()-1 otherwise, so links may only name nodes
// numbered before the read. With three nodes numbered, 3 is refused as corruption.
bool SceneReader::ReadLink(BaseLink* link) {
  LONG index = 0;
  if (!ReadLongIn(-1, static_cast<LONG>(nodes_.size()) - 1, &index, "link to node")) return false;
  link->SetLink(index < 0 ? nullptr : nodes_[static_cast<size_t>(index)]);
  return true;
}

bool SceneReader::ReadContainer(BaseContainer* bc, LONG depth) {
  if (depth >= hostimpl::kMaxSceneContainerDepth) return Fail("the file is corrupted: containers nested too deep");
  LONG id = 0;
  LONG count = 0;
  if (!hf_.ReadLong(&id) || !ReadLongIn(0, MAXLONGl, &count, "entry count")) return false;
  // Entries are read into a local container and moved into *bc only on success, so a failed read
  // never leaves the caller a partly filled container.
  BaseContainer read(id);
  // A container filled without room made first copies its entries as it grows.
  const std::size_t room = EntryRoom(count);
  HostNodeAccess::ReserveEntries(read, room);
  // Added before the entries are read, so nested containers count this room as already taken, and
  // removed afterwards whatever the outcome.
  entries_made_room_for_ += room;
  const bool ok = ReadEntries(read, count, depth);
  entries_made_room_for_ -= room;
  if (ok) *bc = std::move(read);
  return ok;
}

std::size_t SceneReader::EntryRoom(LONG count) const {
  // The fewest bytes an entry takes: its ID and its type, with no value.
  constexpr std::size_t kFewestEntryBytes = 2 * hostimpl::kStoredLongBytes;
  // A large file of few values (a sparse one) holds room for many entries it
  // never has: beyond this many the container grows as its entries arrive,
  // each growth paid for by entries already read.
  constexpr std::size_t kMostRoomAtOnce = 4096;
  // Suppose the rest of the file can hold 100 minimal entries and outer containers already
  // reserved 30. A claimed count of 1000 then gets room for 70, and a count of 50 gets 50. A count
  // of a million in a large file still gets only 4096.
  const std::size_t fit = hostimpl::BytesLeftToRead(hf_) / kFewestEntryBytes;
  const std::size_t free = fit > entries_made_room_for_ ? fit - entries_made_room_for_ : 0;
  return std::min({static_cast<std::size_t>(std::max<LONG>(count, 0)), free, kMostRoomAtOnce});
}

bool SceneReader::ReadEntries(BaseContainer& bc, LONG count, LONG depth) {
  for (LONG i = 0; i < count; ++i) {
    LONG key = 0;
    LONG type = 0;
    GeData value;
    if (!hf_.ReadLong(&key) || !hf_.ReadLong(&type) || !ReadValue(type, &value, depth)) return false;
    bc.SetData(key, value);
  }
  return true;
}

namespace {
// Reads a value of type T through the given reader and wraps it in a GeData only when the read
// succeeded.
template <typename T, typename Read>
bool ReadAs(Read read, GeData* out) {
  T v{};
  if (!read(&v)) return false;
  *out = GeData(v);
  return true;
}
}  // namespace

// Times and matrices pass through the checking readers, so non-finite values fail as corruption;
// nested containers carry depth + 1.
bool SceneReader::ReadValue(LONG type, GeData* out, LONG depth) {
  HyperFile& hf = hf_;
  switch (type) {
    case DA_NIL:
      *out = GeData();
      return true;
    case DA_LONG:
      return ReadAs<LONG>([&hf](LONG* v) { return hf.ReadLong(v); }, out);
    case DA_LLONG:
      return ReadAs<LLONG>([&hf](LLONG* v) { return hf.ReadLLong(v); }, out);
    case DA_REAL:
      return ReadAs<Real>([&hf](Real* v) { return hf.ReadReal(v); }, out);
    case DA_TIME:
      return ReadAs<BaseTime>([this](BaseTime* v) { return ReadTime(v); }, out);
    case DA_VECTOR:
      return ReadAs<LVector>([&hf](LVector* v) { return hf.ReadVector(v); }, out);
    case DA_MATRIX:
      return ReadAs<LMatrix>([this](LMatrix* v) { return ReadMatrix(v, "a matrix parameter"); }, out);
    case DA_STRING:
      return ReadAs<String>([&hf](String* v) { return hf.ReadString(v); }, out);
    case DA_FILENAME:
      return ReadAs<Filename>([&hf](Filename* v) { return hf.ReadFilename(v); }, out);
    case DA_CONTAINER: {
      BaseContainer sub;
      if (!ReadContainer(&sub, depth + 1)) return false;
      *out = GeData(sub);
      return true;
    }
    case DA_ALIASLINK: {
      BaseLink link;
      if (!ReadLink(&link)) return false;
      *out = GeData(link);
      return true;
    }
    default:
      return ReadCustom(type, out);
  }
}

bool SceneReader::ReadCustom(LONG type, GeData* out) {
  if (type == CUSTOMDATATYPE_INEXCLUDE_LIST) {
    LONG count = 0;
    // Each item is then read as a link and its flags, the layout WriteCustom writes.
    if (!ReadLongIn(0, MAXLONGl, &count, "list length")) return false;
    InExcludeData list;
    for (LONG i = 0; i < count; ++i) {
      BaseLink link;
      LONG flags = 0;
      if (!ReadLink(&link) || !hf_.ReadLong(&flags)) return false;
      list.InsertObject(link.ForceGetLink(), flags);
    }
    *out = GeData(list);
    return true;
  }
  if (type == CUSTOMDATATYPE_SPLINE) {
    SplineData* curve = SplineData::Alloc();
    if (!curve) return Fail("no memory for a user curve");
    const bool ok = hostimpl::ReadSplineData(hf_, curve);
    if (ok) *out = GeData(*curve);
    // The curve is freed on both paths, after it has been handed to the GeData on success.
    SplineData::Free(curve);
    // A failed read with no stream error means the bytes were there but did not form a curve, so
    // the codec names the corruption. A stream error is left for Error to report.
    if (ok || hf_.GetError() != HYPERFILE_OK) return ok;
    return Fail("the file is corrupted: a user curve that is no curve");
  }
  return Fail("the file is corrupted: unknown value type " + std::to_string(type));
}

// Mirrors WriteTracks: depth is bounded by DescID::kMaxDepth, and each key's time must be finite.
bool SceneReader::ReadTracks(BaseList2D& node) {
  LONG count = 0;
  if (!ReadLongIn(0, MAXLONGl, &count, "track count")) return false;
  for (LONG i = 0; i < count; ++i) {
    LONG depth = 0;
    if (!ReadLongIn(0, DescID::kMaxDepth, &depth, "parameter depth")) return false;
    DescID id;
    for (LONG level = 0; level < depth; ++level) {
      DescLevel l;
      if (!hf_.ReadLong(&l.id) || !hf_.ReadLong(&l.dtype) || !hf_.ReadLong(&l.creator)) return false;
      id.PushId(l);
    }
    CTrack* track = CTrack::Alloc(&node, id);
    if (!track) return Fail("a track could not be made");
    node.InsertTrackLast(track);
    LONG stored = 0;
    if (!ReadLongIn(0, MAXLONGl, &stored, "key count")) return false;
    // Read whole, then placed at once: keys saved in falling time would each
    // move every key placed before them. The keys grow as they are read,
    // whatever count the file claims.
    TrackKeys keys;
    for (LONG k = 0; k < stored; ++k) {
      BaseTime time;
      Real value = 0;
      if (!ReadTime(&time) || !hf_.ReadReal(&value)) return false;
      keys.emplace_back(time, value);
    }
    HostNodeAccess::SetKeys(*track, keys);
  }
  return true;
}
