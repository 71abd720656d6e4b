#include "my_standards/diagnostics/susi0_debugdump.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "my_standards/scene/susi0_hostwrappers.h"

namespace {

namespace fs = std::filesystem;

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

// The absolute, symlink-free form of p without a trailing separator.
fs::path resolved(const Filename& p) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(fs::path(p.GetString().str()), ec);
  if (ec) r = fs::path(p.GetString().str()).lexically_normal();
  if (r.has_relative_path() && r.filename().empty()) r = r.parent_path();
  return r;
}

bool is_at_or_under(const fs::path& inner, const fs::path& outer) {
  auto o = outer.begin();
  for (auto i = inner.begin(); o != outer.end(); ++i, ++o) {
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// A debug folder must be absolute, and nothing may ever be written into the
// host's installation.
bool folder_allowed(const Filename& folder) {
  if (!folder.Content() || !fs::path(folder.GetString().str()).is_absolute()) return false;
  const Filename startup = GeGetStartupPath();
  return !startup.Content() || !is_at_or_under(resolved(folder), resolved(startup));
}

// One plain file name: it cannot name the folder itself, its parent or
// anything outside it.
bool plain_file_name(const String& name) {
  if (!name.Content()) return false;
  LONG pos = 0;
  for (const char* bad : {"/", "\\", ".."}) {
    if (name.FindFirst(String(bad), &pos)) return false;
  }
  return name != String(".") && name.str().find('\0') == std::string::npos;
}

BaseFile* open_dump(const Filename& name) {
  const Filename path = debug_dump_path(name);
  if (!path.Content()) return nullptr;
  BaseFile* file = call_BaseFile_Alloc(kFileSite);
  if (file && !file->Open(path, BASEFILE_OPEN_WRITE, kOpenErrorDialog, kOpenByteOrder, kDumpFileType,
                          kDumpFileCreator)) {
    call_BaseFile_Free(file, kFileSite);
  }
  return file;
}

void close_dump(BaseFile*& file) {
  if (!file) return;
  file->Close();
  call_BaseFile_Free(file, kFileSite);
}

String tab() { return String("\t"); }
String line_end() { return String("\r\n"); }
String real_text(Real v) { return RealToString(v, -1, -1, FALSE); }

void write_line(BaseFile* file, String line) { to_pnttxtfil(file, line); }

void write_point_line(BaseFile* file, LONG index, const LVector& p) {
  write_line(file, LongToString(index) + tab() + real_text(p.x) + tab() + real_text(p.y) + tab() +
                       real_text(p.z) + line_end());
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

void points_2_file(Filename& name, LONG count, const LVector* points, LMatrix& outer, LMatrix& inner) {
  if (!points && count > 0) return;
  BaseFile* file = open_dump(name);
  if (!file) return;
  write_point_header(file);
  for (LONG i = 0; i < count; ++i) write_point_line(file, i, outer * (inner * points[i]));
  close_dump(file);
}

void polys_2_file(Filename& name, LONG count, const CPolygon* polys) {
  if (!polys && count > 0) return;
  BaseFile* file = open_dump(name);
  if (!file) return;
  write_line(file, String("Polygon\tA\tB\tC\tD\r\n"));
  for (LONG i = 0; i < count; ++i) {
    const CPolygon& p = polys[i];
    String line = LongToString(i) + tab() + LongToString(p.a) + tab() + LongToString(p.b) + tab() + LongToString(p.c);
    if (!p.IsTriangle()) line += tab() + LongToString(p.d);
    write_line(file, line + line_end());
  }
  close_dump(file);
}

void single_point_2_file(Filename* name, const LVector& point, LONG mode) {
  switch (mode) {
    case SINGLE_POINT_OPEN:
      close_dump(single_point_file);
      single_point_counter = 0;
      if (name) single_point_file = open_dump(*name);
      if (single_point_file) write_point_header(single_point_file);
      break;
    case SINGLE_POINT_APPEND:
      if (!single_point_file) break;
      write_point_line(single_point_file, single_point_counter, point);
      ++single_point_counter;
      break;
    case SINGLE_POINT_CLOSE:
      close_dump(single_point_file);
      single_point_counter = 0;
      break;
    default:
      break;
  }
}

void matrix_demofile_II(Filename& name, LMatrix& m) {
  BaseFile* file = open_dump(name);
  if (!file) return;
  write_line(file, String("Poynt\tIKS\tUEPS\tTsett\r\n"));
  constexpr LONG kCorners = 12;
  constexpr Real kRadius = 200.0;
  for (LONG i = 0; i < kCorners; ++i) {
    const Real angle = 2.0 * std::numbers::pi * i / kCorners;
    const Real a = kRadius * std::cos(angle), b = kRadius * std::sin(angle);
    write_point_line(file, i, m.off + m.v1 * a + m.v2 * b);
  }
  close_dump(file);
}
