// Description resources: parameter IDs and types of one plug-in, as text.
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "registry_store.h"

namespace hostimpl {

namespace {

// The exact, case-sensitive type words; any other type must take the CUSTOM= form.
const std::pair<const char*, ParameterType> kTypeNames[] = {
    {"LONG", ParameterType::kLong},         {"BOOL", ParameterType::kBool},
    {"REAL", ParameterType::kReal},         {"TIME", ParameterType::kTime},
    {"VECTOR", ParameterType::kVector},     {"MATRIX", ParameterType::kMatrix},
    {"STRING", ParameterType::kString},     {"FILENAME", ParameterType::kFilename},
    {"CONTAINER", ParameterType::kContainer}, {"LINK", ParameterType::kLink},
    {"BUTTON", ParameterType::kButton},
};

// A positive decimal that fits a LONG, or 0.
LONG PositiveLong(const std::string& text) {
  // At most ten digits and no sign, so "-5", "+5" and "1e3" give 0 and strtoll cannot overflow
  // long long; the check below then rejects 0 and values above MAXLONGl.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  return v > 0 && v <= MAXLONGl ? static_cast<LONG>(v) : 0;
}

bool ParseType(const std::string& word, DescriptionParameter* p) {
  for (const auto& [name, type] : kTypeNames) {
    if (word == name) {
      p->type = type;
      return true;
    }
  }
  const std::string custom = "CUSTOM=";
  if (word.compare(0, custom.size(), custom) != 0) return false;
  p->type = ParameterType::kCustom;
  // A missing, zero or oversized number after CUSTOM= leaves custom_type 0, which fails the line.
  p->custom_type = PositiveLong(word.substr(custom.size()));
  return p->custom_type != 0;
}

bool ParseParameter(const std::vector<std::string>& words, DescriptionParameter* p) {
  // A parameter line is ID, type and an optional symbol: "1000 REAL" or "1000 CUSTOM=200 SPEED".
  if (words.size() < 2 || words.size() > 3) return false;
  p->id = PositiveLong(words[0]);
  if (p->id == 0 || !ParseType(words[1], p)) return false;
  if (words.size() == 3) p->symbol = words[2];
  return true;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

bool ParseDescriptionResource(const std::string& text, const std::string& name, DescriptionResource* out,
                              std::string* error) {
  std::istringstream in(text);
  DescriptionResource desc;
  std::set<LONG> ids;
  bool named = false;
  int number = 0;
  const auto malformed = [&]() {
    if (error) *error = "malformed at line " + std::to_string(number);
    return false;
  };
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::vector<std::string> words = Words(line);
    // Blank lines and lines whose first word begins with '#' are skipped anywhere, also before the
    // header; a word from >> is never empty.
    if (words.empty() || words[0][0] == '#') continue;
    if (!named) {
      // The first line that counts must be exactly "DESCRIPTION" and the expected name.
      if (words.size() != 2 || words[0] != "DESCRIPTION" || words[1] != name) return malformed();
      desc.name = name;
      named = true;
      continue;
    }
    DescriptionParameter p;
    // A repeated ID fails like a malformed line, reporting its 1-based line number.
    if (!ParseParameter(words, &p) || !ids.insert(p.id).second) return malformed();
    desc.parameters.push_back(std::move(p));
  }
  if (!named) {
    if (error) *error = "has no DESCRIPTION line";
    return false;
  }
  // out is written only on success, so a failed parse leaves the caller's resource unchanged; a
  // null out just validates.
  if (out) *out = std::move(desc);
  return true;
}

}  // namespace hostimpl
