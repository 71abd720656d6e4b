// Wavefront OBJ export of evaluated objects.
#include "hostctl/obj_export.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <new>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "descriptor_stream.h"
#include "evaluation.h"
#include "file_replace.h"
#include "finite.h"
#include "hostctl/files.h"
#include "hostctl/quoted.h"
#include "scene_internal.h"
#include "spline_internal.h"

namespace {

// Writes the shortest text that reads back as the same double, made in a
// buffer of its own: an export writes millions of numbers.
void WriteNumber(std::ostream& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.write(buffer, result.ptr - buffer);
}

// Writes `tag` and the three coordinates of `v` as one line.
void WriteCoordinates(std::ostream& out, const char* tag, const LVector& v) {
  out << tag;
  WriteNumber(out, v.x);
  out.put(' ');
  WriteNumber(out, v.y);
  out.put(' ');
  WriteNumber(out, v.z);
  out.put('\n');
}

// OBJ names end at whitespace: such characters (and control characters)
// become '_'.
std::string GroupName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7f) c = '_';
  }
  return out;
}

class ObjWriter {
 public:
  explicit ObjWriter(std::ostream& out) : out_(out) {}

  // Siblings are a loop; only the depth of the hierarchy recurses. Stops at
  // the first object that cannot be written. `up_shown`: whether the parent
  // (a generator for its cache) is seen, which an object of no visibility of
  // its own follows.
  void Walk(const BaseObject* first, const LMatrix& up_mg, const std::string& up_name, bool up_shown) {
    for (const BaseObject* op = first; op && error_.empty() && out_.good(); op = op->GetNext()) {
      if (host_eval::IsConsumed(*op)) continue;
      const bool shown = Shown(*op, up_shown);
      const LMatrix mg = up_mg * op->GetMl();
      const String own = op->GetName();
      const std::string name = own.str().empty() ? up_name : GroupName(own.str());
      if (!shown) {
        // Hidden itself; what lies below may still be seen.
      } else if (op->GetType() == HOST_OBJECT_INSTANCE) {
        WriteInstance(*op, mg, own.str().empty() ? std::string() : name, up_name);
      } else if (host_eval::IsGenerator(*op)) {
        Walk(op->GetCache(), mg, name, shown);
      } else {
        WriteObject(*op, mg, name);
      }
      Walk(op->GetDown(), mg, name, shown);
    }
  }

  // Empty, or why the export stopped.
  const std::string& error() const { return error_; }

 private:
  // Editor visibility: an object's own mode, or its parent's when it has none.
  static bool Shown(const BaseObject& op, bool up_shown) {
    const LONG mode = op.GetEditorMode();
    return mode == MODE_UNDEF ? up_shown : mode == MODE_ON;
  }

  static const BaseObject* Linked(const BaseObject& instance) {
    const BaseContainer* bc = instance.GetDataInstance();
    return bc ? static_cast<const BaseObject*>(bc->GetLink(INSTANCEOBJECT_LINK, nullptr, HOST_BASE_OBJECT)) : nullptr;
  }

  // The object at the end of an instance's chain of links; null for an empty
  // link or a chain that loops. Every instance on the way keeps its answer,
  // so the instances of a long chain cost one step each, not the chain each.
  const BaseObject* ChainEnd(const BaseObject& instance) {
    std::vector<const BaseObject*> path;
    const BaseObject* at = &instance;
    const BaseObject* end = nullptr;
    while (true) {
      if (!at || at->GetType() != HOST_OBJECT_INSTANCE) {
        end = at;
        break;
      }
      const auto known = chain_end_.find(at);
      if (known != chain_end_.end()) {
        // An instance as its own answer is still on the path: the chain loops.
        end = known->second == at ? nullptr : known->second;
        break;
      }
      chain_end_.emplace(at, at);
      path.push_back(at);
      at = Linked(*at);
    }
    for (const BaseObject* on_path : path) chain_end_[on_path] = end;
    return end;
  }

  // The end of the instance's chain; null as well for an object already
  // being written (its geometry would contain itself).
  const BaseObject* InstanceTarget(const BaseObject& instance) {
    const BaseObject* target = ChainEnd(instance);
    if (target && std::find(expanding_.begin(), expanding_.end(), target) != expanding_.end()) return nullptr;
    return target;
  }

  // The linked object's geometry, children included, under the instance's
  // matrix, named after the instance or else the linked object. The linked
  // object is seen wherever a shown instance stands, even where it is hidden
  // itself; what lies below it follows its own visibility.
  void WriteInstance(const BaseObject& instance, const LMatrix& mg, const std::string& own_name,
                     const std::string& up_name) {
    const BaseObject* target = InstanceTarget(instance);
    if (!target) return;
    const String target_name = target->GetName();
    const std::string name =
        !own_name.empty() ? own_name : target_name.str().empty() ? up_name : GroupName(target_name.str());
    expanding_.push_back(target);
    if (host_eval::IsGenerator(*target)) {
      Walk(target->GetCache(), mg, name, true);
    } else {
      WriteObject(*target, mg, name);
    }
    Walk(target->GetDown(), mg, name, true);
    expanding_.pop_back();
  }

  void WriteObject(const BaseObject& op, const LMatrix& mg, const std::string& name) {
    if (const char* what = NonFinite(op, mg)) {
      error_ = "object " + hostctl::Quoted(name) + " has " + what + " that is no finite number";
      return;
    }
    out_ << "o " << name << '\n';
    if (op.GetType() == HOST_OBJECT_SPLINE) {
      WriteSpline(static_cast<const SplineObject&>(op), mg);
    } else if (op.GetType() == HOST_OBJECT_POLYGON) {
      WritePolygons(static_cast<const PolygonObject&>(op), mg);
    }
  }

  // What of the object would be written as a number that is not finite (a
  // world-space point overflows when a finite one meets a huge matrix), or null.
  static const char* NonFinite(const BaseObject& op, const LMatrix& mg) {
    const auto* points = dynamic_cast<const PointObject*>(&op);
    const LVector* p = points ? points->GetPointR() : nullptr;
    const LONG count = p ? points->GetPointCount() : 0;
    for (LONG i = 0; i < count; ++i) {
      if (!hostimpl::Finite(mg * p[i])) return "a point in world space";
    }
    const auto* tag = static_cast<const VariableTag*>(op.GetTag(HOST_TAG_UVW));
    if (op.GetType() == HOST_OBJECT_POLYGON && tag && tag->GetDataAddressR() &&
        !hostimpl::FiniteReals(tag->GetDataAddressR(), static_cast<size_t>(tag->GetDataCount()) * sizeof(UVWStruct))) {
      return "a UVW coordinate";
    }
    return nullptr;
  }

  // Writes the points; the index of the first one in the file.
  std::int64_t WritePoints(const PointObject& op, const LMatrix& mg) {
    const std::int64_t first = next_v_;
    const LVector* p = op.GetPointR();
    const LONG count = p ? op.GetPointCount() : 0;
    for (LONG i = 0; i < count; ++i) {
      WriteCoordinates(out_, "v ", mg * p[i]);
    }
    next_v_ += count;
    return first;
  }

  void WriteSpline(const SplineObject& spline, const LMatrix& mg) {
    const std::int64_t first = WritePoints(spline, mg);
    const LVector* base = spline.GetPointR();
    hostimpl::ForEachSegment(spline, nullptr, [&](LONG, const hostimpl::SegmentView& view) {
      if (view.count == 0) return;
      const std::int64_t start = first + (view.points - base);
      if (view.count == 1) {
        out_ << "p " << start << '\n';
        return;
      }
      out_ << 'l';
      for (LONG i = 0; i < view.count; ++i) out_ << ' ' << start + i;
      if (view.closed) out_ << ' ' << start;
      out_ << '\n';
    });
  }

  void WritePolygons(const PolygonObject& mesh, const LMatrix& mg) {
    const std::int64_t first = WritePoints(mesh, mg);
    const LONG points = mesh.GetPointR() ? mesh.GetPointCount() : 0;
    const CPolygon* polys = mesh.GetPolygonR();
    const LONG count = polys ? mesh.GetPolygonCount() : 0;
    const auto* tag = static_cast<const VariableTag*>(mesh.GetTag(HOST_TAG_UVW));
    const auto* uvw = tag ? static_cast<const UVWStruct*>(tag->GetDataAddressR()) : nullptr;
    const LONG uvw_count = uvw ? tag->GetDataCount() : 0;
    for (LONG i = 0; i < count; ++i) {
      const CPolygon& poly = polys[i];
      const LONG corners[] = {poly.a, poly.b, poly.c, poly.d};
      const size_t n = poly.IsTriangle() ? 3 : 4;
      if (!AllBelow(corners, n, points)) {
        out_ << "# polygon " << i << " left out: a point index lies outside the object\n";
        continue;
      }
      const std::int64_t first_vt = i < uvw_count ? WriteUvw(uvw[i], n) : 0;
      out_ << 'f';
      for (size_t k = 0; k < n; ++k) {
        out_ << ' ' << first + corners[k];
        if (first_vt) out_ << '/' << first_vt + static_cast<std::int64_t>(k);
      }
      out_ << '\n';
    }
  }

  static bool AllBelow(const LONG* indices, size_t n, LONG limit) {
    for (size_t k = 0; k < n; ++k) {
      if (indices[k] < 0 || indices[k] >= limit) return false;
    }
    return true;
  }

  // Writes the first `corners` coordinates of the entry; the index of the first.
  std::int64_t WriteUvw(const UVWStruct& entry, size_t corners) {
    const LVector* corner[] = {&entry.a, &entry.b, &entry.c, &entry.d};
    for (size_t k = 0; k < corners; ++k) {
      WriteCoordinates(out_, "vt ", *corner[k]);
    }
    const std::int64_t first = next_vt_;
    next_vt_ += static_cast<std::int64_t>(corners);
    return first;
  }

  std::ostream& out_;
  std::vector<const BaseObject*> expanding_;  // linked objects being written
  std::unordered_map<const BaseObject*, const BaseObject*> chain_end_;  // by instance
  std::string error_;
  std::int64_t next_v_ = 1;
  std::int64_t next_vt_ = 1;
};

// Writes the objects into a temporary beside the file `path` names, as they
// are met, and puts it in place of that file once it is complete: a refused
// object, a full disk or memory that ran out leaves the file as it was. An
// export that met a refused allocation is not complete either: a name the
// host could not copy, say, would be written as another. Empty, or why the
// file was not written.
std::string WriteObjFile(const BaseObject* first, const std::string& path) {
  if (path.empty()) return std::strerror(ENOENT);
  std::string file;
  host_files::ReplaceFailure failure;
  if (!host_files::FileToReplace(path, &file, failure)) return hostctl::SaveFailureReason(failure);
  std::string temporary;
  const int fd = host_files::CreateTemporaryBeside(file, &temporary, failure);
  if (fd < 0) return hostctl::SaveFailureReason(failure);
  std::string refused;
  int error = 0;
  const std::int64_t refusals = AllocationsRefusedForMemory();
  try {
    hostimpl::DescriptorStreamBuffer buffer(fd);
    std::ostream out(&buffer);
    if (!hostctl::WriteObj(out, first, &refused)) {
      error = ECANCELED;
    } else if (AllocationsRefusedForMemory() != refusals) {
      refused = "out of memory";
      error = ENOMEM;
    } else if (!out.flush() || buffer.error() != 0) {
      error = buffer.error() != 0 ? buffer.error() : EIO;
    } else if (!host_files::FlushToDisk(fd, failure)) {
      error = failure.error != 0 ? failure.error : EIO;
    }
  } catch (const std::bad_alloc&) {
    refused = "out of memory";
    error = ENOMEM;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  const bool stored = host_files::PutInPlace(temporary, file, error, failure);
  if (!refused.empty()) return refused;
  return stored ? std::string() : hostctl::SaveFailureReason(failure);
}

}  // namespace

namespace hostctl {

bool WriteObj(std::ostream& out, const BaseObject* first, std::string* error) {
  ObjWriter writer(out);
  writer.Walk(first, LMatrix(), "object", true);
  if (writer.error().empty()) return true;
  if (error) *error = writer.error();
  return false;
}

bool ExportObj(const BaseDocument* doc, const std::string& path, std::string* error) {
  std::string reason;
  try {
    reason = WriteObjFile(doc ? doc->GetFirstObject() : nullptr, path);
  } catch (const std::bad_alloc&) {
    reason = "out of memory";
  }
  if (reason.empty()) return true;
  if (error) *error = NotWritten(path, reason);
  return false;
}

}  // namespace hostctl
