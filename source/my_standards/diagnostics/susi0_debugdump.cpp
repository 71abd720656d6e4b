#include "my_standards/diagnostics/susi0_debugdump.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include <unistd.h>

#include "my_standards/scene/susi0_hostwrappers.h"

namespace {

// Open arguments of a dump file: write mode; the rest are classic codes the
// host accepts and ignores here.
constexpr LONG kOpenErrorDialog = 2;
constexpr LONG kOpenByteOrder = 1;
constexpr LONG kDumpFileType = 0x48535443;
constexpr LONG kDumpFileCreator = 0x48535431;
// Bytes of a line that reach the file.
constexpr LONG kLineLimit = 254;
constexpr LONG kFileSite = 0;

struct DebugFolderSetting {
  bool known = false;
  Filename folder;
};

DebugFolderSetting& debug_folder_setting() {
  static DebugFolderSetting setting;
  return setting;
}

// Paths are worked on in fixed buffers: checking a folder takes no memory.
constexpr std::size_t kPathBytes = PATH_MAX;
using PathText = char[kPathBytes];

// Appends `part` to the path in `out`; false when it does not fit.
bool append_text(PathText& out, const char* part) {
  const std::size_t used = std::strlen(out), added = std::strlen(part);
  if (used + added >= kPathBytes) return false;
  std::memcpy(out + used, part, added + 1);
  return true;
}

// Drops ".", empty components and a component before ".." from an absolute
// path, in place; "/" stays "/", and no other result ends in a separator.
void normalise(PathText& path) {
  PathText out = "";
  const char* p = path;
  while (*p) {
    while (*p == '/') ++p;
    const char* end = p;
    while (*end && *end != '/') ++end;
    const std::size_t n = static_cast<std::size_t>(end - p);
    if (n == 2 && p[0] == '.' && p[1] == '.') {
      char* last = std::strrchr(out, '/');
      if (last) *last = 0;
    } else if (n > 0 && !(n == 1 && p[0] == '.')) {
      const std::size_t used = std::strlen(out);
      if (used + 1 + n < kPathBytes) {
        out[used] = '/';
        std::memcpy(out + used + 1, p, n);
        out[used + 1 + n] = 0;
      }
    }
    p = end;
  }
  if (!out[0]) std::strcpy(out, "/");
  std::memcpy(path, out, kPathBytes);
}

// The absolute, symlink-free form of p without a trailing separator: the
// longest leading part that exists with its links resolved, the rest of p
// after it, and then no "." or ".." left. False when p does not fit a path.
bool resolved(const Filename& p, PathText& out) {
  const String& text = p.GetString();
  PathText path = "";
  if (text.GetLength() <= 0 || static_cast<std::size_t>(text.GetLength()) >= kPathBytes) return false;
  if (text[0] != '/' && (!getcwd(path, kPathBytes) || !append_text(path, "/"))) return false;
  PathText given;
  text.GetCString(given, static_cast<LONG>(kPathBytes));
  if (!append_text(path, given)) return false;
  // Cut the path at each separator from the end until its head exists.
  std::size_t cut = std::strlen(path);
  while (true) {
    const char kept = path[cut];
    path[cut] = 0;
    PathText head;
    const bool found = realpath(path[0] ? path : "/", head) != nullptr;
    path[cut] = kept;
    if (found) {
      std::memcpy(out, head, kPathBytes);
      if (!append_text(out, "/") || !append_text(out, path + cut)) return false;
      normalise(out);
      return true;
    }
    if (cut == 0) break;
    do --cut; while (cut > 0 && path[cut] != '/');
  }
  std::memcpy(out, path, kPathBytes);
  normalise(out);
  return true;
}

bool is_at_or_under(const PathText& inner, const PathText& outer) {
  const std::size_t n = std::strlen(outer);
  if (n == 1 && outer[0] == '/') return true;
  return std::strncmp(inner, outer, n) == 0 && (inner[n] == 0 || inner[n] == '/');
}

// A debug folder must be absolute, and nothing may ever be written into the
// host's installation.
bool folder_allowed(const Filename& folder) {
  if (!folder.Content() || folder.GetString()[0] != '/') return false;
  const Filename startup = GeGetStartupPath();
  if (!startup.Content()) return true;
  PathText inner, outer;
  if (!resolved(folder, inner) || !resolved(startup, outer)) return false;
  return !is_at_or_under(inner, outer);
}

// One plain file name: it cannot name the folder itself, its parent or
// anything outside it.
bool plain_file_name(const String& name) {
  if (!name.Content()) return false;
  LONG pos = 0;
  for (const char* bad : {"/", "\\", ".."}) {
    if (name.FindFirst(String(bad), &pos)) return false;
  }
  return name != String(".") && std::strlen(name.c_str()) == static_cast<std::size_t>(name.GetLength());
}

void write_line(BaseFile* file, String line) { to_pnttxtfil(file, line); }

void write_point_line(BaseFile* file, LONG index, const LVector& p) {
  const String fields[] = {LongToString(index), debug_dump_real(p.x), debug_dump_real(p.y), debug_dump_real(p.z)};
  debug_dump_line(file, fields, 4);
}

void write_point_header(BaseFile* file) { write_line(file, String("Point\tX\tY\tZ\r\n")); }

// The file single_point_2_file holds open between its calls, and its counter.
BaseFile* single_point_file = nullptr;
LONG single_point_counter = 0;

}  // namespace

Filename debug_dump_folder_from_environment() {
  const char* value = std::getenv(kDebugFolderVariable);
  return Filename(String(value ? value : ""));
}

Filename get_debug_dump_folder() {
  auto& setting = debug_folder_setting();
  if (!setting.known) set_debug_dump_folder(debug_dump_folder_from_environment());
  return setting.folder;
}

void set_debug_dump_folder(const Filename& folder) {
  auto& setting = debug_folder_setting();
  setting.folder = folder;
  setting.known = true;
}

Filename debug_dump_path(const Filename& name) {
  const Filename folder = get_debug_dump_folder();
  if (!folder_allowed(folder) || !plain_file_name(name.GetString())) return Filename();
  return folder + name;
}

void to_pnttxtfil(BaseFile* file, String& text) {
  if (!file) return;
  char bytes[kLineLimit + 1];
  text.GetCString(bytes, sizeof bytes);
  for (LONG i = 0; i < text.GetLength() && i < kLineLimit && bytes[i] != 0; ++i) file->WriteChar(bytes[i]);
}

void zum_kotzen(BaseFile* file, String& text) { to_pnttxtfil(file, text); }

BaseFile* open_debug_dump(const Filename& name) {
  const Filename path = debug_dump_path(name);
  if (!path.Content()) return nullptr;
  BaseFile* file = call_BaseFile_Alloc(kFileSite);
  if (file && !file->Open(path, BASEFILE_OPEN_WRITE, kOpenErrorDialog, kOpenByteOrder, kDumpFileType,
                          kDumpFileCreator)) {
    call_BaseFile_Free(file, kFileSite);
  }
  return file;
}

void close_debug_dump(BaseFile*& file) {
  if (!file) return;
  file->Close();
  call_BaseFile_Free(file, kFileSite);
}

void debug_dump_line(BaseFile* file, const String* fields, LONG count) {
  if (!file) return;
  String line;
  for (LONG i = 0; i < count; ++i) {
    if (i > 0) line += String("\t");
    line += fields[i];
  }
  line += String("\r\n");
  to_pnttxtfil(file, line);
}

String debug_dump_real(Real value) { return RealToString(value, -1, -1, FALSE); }

void points_2_file(Filename& name, LONG count, const LVector* points, LMatrix& outer, LMatrix& inner) {
  if (!points && count > 0) return;
  BaseFile* file = open_debug_dump(name);
  if (!file) return;
  write_point_header(file);
  for (LONG i = 0; i < count; ++i) write_point_line(file, i, outer * (inner * points[i]));
  close_debug_dump(file);
}

void polys_2_file(Filename& name, LONG count, const CPolygon* polys) {
  if (!polys && count > 0) return;
  BaseFile* file = open_debug_dump(name);
  if (!file) return;
  write_line(file, String("Polygon\tA\tB\tC\tD\r\n"));
  for (LONG i = 0; i < count; ++i) {
    const CPolygon& p = polys[i];
    // A triangle's fourth corner repeats its third and is left out.
    const String fields[] = {LongToString(i), LongToString(p.a), LongToString(p.b), LongToString(p.c),
                             LongToString(p.d)};
    debug_dump_line(file, fields, p.IsTriangle() ? 4 : 5);
  }
  close_debug_dump(file);
}

void single_point_2_file(Filename* name, const LVector& point, LONG mode) {
  switch (mode) {
    case SINGLE_POINT_OPEN:
      close_debug_dump(single_point_file);
      single_point_counter = 0;
      if (name) single_point_file = open_debug_dump(*name);
      if (single_point_file) write_point_header(single_point_file);
      break;
    case SINGLE_POINT_APPEND:
      if (!single_point_file) break;
      write_point_line(single_point_file, single_point_counter, point);
      ++single_point_counter;
      break;
    case SINGLE_POINT_CLOSE:
      close_debug_dump(single_point_file);
      single_point_counter = 0;
      break;
    default:
      break;
  }
}

void matrix_demofile_II(Filename& name, LMatrix& m) {
  BaseFile* file = open_debug_dump(name);
  if (!file) return;
  write_line(file, String("Poynt\tIKS\tUEPS\tTsett\r\n"));
  constexpr LONG kCorners = 12;
  constexpr Real kRadius = 200.0;
  for (LONG i = 0; i < kCorners; ++i) {
    const Real angle = 2.0 * std::numbers::pi * i / kCorners;
    const Real a = kRadius * std::cos(angle), b = kRadius * std::sin(angle);
    write_point_line(file, i, m.off + m.v1 * a + m.v2 * b);
  }
  close_debug_dump(file);
}
