// String tables: res/strings.txt of a module, and the host's own table.
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "dialog_script.h"
#include "hostsdk/hs_resource.h"

struct GeResource::Table {
  std::map<LONG, String> strings;
};

namespace {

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
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    size_t end = line.find_first_of(" \t", first);
    std::string id_text = line.substr(first, end == std::string::npos ? std::string::npos : end - first);
    char* stop = nullptr;
    long long id = std::strtoll(id_text.c_str(), &stop, 10);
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

Bool GeResource::Init(const Filename& module_folder) {
  std::ifstream in((module_folder + Filename("res/strings.txt")).GetString().str());
  if (!in) return FALSE;
  auto table = std::make_unique<Table>();
  if (!ParseTable(in, table->strings)) return FALSE;
  table_ = std::move(table);
  hostimpl::ModuleResourceFolder() = module_folder;
  return TRUE;
}

Bool GeResource::InitAsGlobal() {
  std::istringstream in(kHostStrings);
  auto table = std::make_unique<Table>();
  ParseTable(in, table->strings);
  table_ = std::move(table);
  return TRUE;
}

void GeResource::Free() { table_.reset(); }

Bool GeResource::IsLoaded() const { return table_ != nullptr; }

String GeResource::LoadString(LONG id) const {
  if (!table_) return String();
  auto it = table_->strings.find(id);
  return it == table_->strings.end() ? String() : it->second;
}
