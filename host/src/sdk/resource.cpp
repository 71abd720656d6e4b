// String tables: res/strings.txt of a module, and the host's own table.
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "hostsdk/hs_resource.h"
#include "string_table_load.h"

struct GeResource::Table {
  std::map<LONG, String> strings;
};

namespace {

// A backslash followed by n becomes a newline, and one followed by t becomes a tab. A backslash
// before any other character yields that character, so two backslashes give one. A backslash at
// the very end is kept.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Parses one table; false on a malformed line.
bool ParseTable(std::istream& in, std::map<LONG, String>& out) {
  std::string line;
  // Each line is an ID, whitespace, then the text: "  7<tab>Hello" gives 7 mapped to "Hello".
  // Blank lines and lines starting with # are skipped, and a trailing CR is dropped. An ID alone
  // gives an empty string, and a later line with the same ID replaces the earlier one.
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    size_t end = line.find_first_of(" \t", first);
    std::string id_text = line.substr(first, end == std::string::npos ? std::string::npos : end - first);
    char* stop = nullptr;
    long long id = std::strtoll(id_text.c_str(), &stop, 10);
    // The ID must be the whole first token, in decimal, and must fit a LONG. "7x" or an
    // out-of-range number makes the whole table malformed.
    if (id_text.empty() || *stop != 0 || id < MINLONGl || id > MAXLONGl) return false;
    std::string text;
    if (end != std::string::npos) {
      size_t t = line.find_first_not_of(" \t", end);
      if (t != std::string::npos) text = line.substr(t);
    }
    out[static_cast<LONG>(id)] = String(Unescape(text));
  }
  return true;
}

// The few strings the host itself owns.
const char* const kHostStrings =
    "1 OK\n"
    "2 Cancel\n"
    "3 Yes\n"
    "4 No\n";

}  // namespace

GeResource::GeResource() = default;
GeResource::~GeResource() = default;

namespace hostimpl {

StringTableLoad& LastStringTableLoad() {
  static StringTableLoad load;
  return load;
}

}  // namespace hostimpl

namespace {

// Why a table that could not be read was not: memory, a missing res folder,
// or what the file's read says.
hostimpl::StringTableResult NotRead(const hostimpl::FileRead& read, const std::string& folder) {
  using hostimpl::StringTableResult;
  if (read.result == hostimpl::FileReadResult::kOutOfMemory) return StringTableResult::kOutOfMemory;
  // An open that failed with ENOMEM is reported as lack of memory, like a failed allocation.
  if (read.result == hostimpl::FileReadResult::kCannotOpen && read.error == ENOMEM) {
    return StringTableResult::kOutOfMemory;
  }
  struct stat info {};
  // A missing strings.txt counts as a missing folder only when stat of the res folder also gives
  // ENOENT; otherwise the file itself could not be read.
  if (read.result == hostimpl::FileReadResult::kCannotOpen && read.error == ENOENT &&
      ::stat(folder.c_str(), &info) != 0 && errno == ENOENT) {
    return StringTableResult::kFolderMissing;
  }
  return StringTableResult::kFileNotRead;
}

}  // namespace

Bool GeResource::Init(const Filename& module_folder) {
  hostimpl::StringTableLoad& load = hostimpl::LastStringTableLoad();
  load.result = hostimpl::StringTableResult::kOutOfMemory;  // until more is known
  try {
    const std::string folder = (module_folder + Filename("res")).GetString().str();
    std::vector<std::uint8_t> bytes;
    load.read = hostimpl::ReadRegularFile(folder + "/strings.txt", &bytes);
    if (load.read.result != hostimpl::FileReadResult::kRead) {
      load.result = NotRead(load.read, folder);
      return FALSE;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    auto table = std::make_unique<Table>();
    if (!ParseTable(in, table->strings)) {
      load.result = hostimpl::StringTableResult::kMalformed;
      return FALSE;
    }
    // Folder and table change only on success, so a failed Init keeps whatever table was loaded
    // before.
    hostimpl::ModuleResourceFolder() = module_folder;
    table_ = std::move(table);
    load.result = hostimpl::StringTableResult::kLoaded;
    return TRUE;
  } catch (const std::bad_alloc&) {
    // The result set before the try stays kOutOfMemory here.
    return FALSE;
  }
}

Bool GeResource::InitAsGlobal() {
  std::istringstream in(kHostStrings);
  auto table = std::make_unique<Table>();
  // The result is not checked, since the fixed host table parses.
  ParseTable(in, table->strings);
  table_ = std::move(table);
  return TRUE;
}

void GeResource::Free() { table_.reset(); }

Bool GeResource::IsLoaded() const { return table_ != nullptr; }

// An unloaded resource and an unknown ID both give an empty String.
String GeResource::LoadString(LONG id) const {
  if (!table_) return String();
  auto it = table_->strings.find(id);
  return it == table_->strings.end() ? String() : it->second;
}
