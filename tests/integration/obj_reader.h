// A small OBJ reader of the tests' own, independent of the host's writer:
// counts each object's points and polygons and lists malformed records and
// indices out of range.
#pragma once

#include <exception>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// What an object contributes to the file: its points and polygons.
struct Counts {
  long points = 0;
  long polygons = 0;
  bool operator==(const Counts&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Counts& c) {
  return out << "{points " << c.points << ", polygons " << c.polygons << "}";
}

struct ObjFile {
  std::vector<Counts> groups;  // per `o` record, in file order
  long vertices = 0;
  long faces = 0;
  std::vector<std::string> problems;  // malformed records, indices out of range
};

// Reads "V" or "V/T" (T may be empty) and checks both against the counts so far.
inline void CheckCorner(const std::string& corner, const ObjFile& obj, long uvs, std::vector<std::string>& problems) {
  const size_t slash = corner.find('/');
  try {
    const long v = std::stol(corner.substr(0, slash));
    if (v < 1 || v > obj.vertices) problems.push_back("vertex index out of range: " + corner);
    if (slash != std::string::npos && slash + 1 < corner.size()) {
      const long t = std::stol(corner.substr(slash + 1));
      if (t < 1 || t > uvs) problems.push_back("texture index out of range: " + corner);
    }
  } catch (const std::exception&) {
    problems.push_back("not an index: " + corner);
  }
}

inline ObjFile ParseObj(const std::string& text) {
  ObjFile obj;
  long uvs = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string kind;
    fields >> kind;
    std::vector<std::string> rest;
    for (std::string f; fields >> f;) rest.push_back(f);
    if (kind.empty() || kind[0] == '#') continue;
    if (kind == "o") {
      obj.groups.emplace_back();
      continue;
    }
    if (obj.groups.empty()) {
      obj.problems.push_back("record before the first object: " + line);
      continue;
    }
    if (kind == "v" || kind == "vt") {
      if (rest.size() != 3) obj.problems.push_back("not three coordinates: " + line);
      if (kind == "v") {
        ++obj.vertices;
        ++obj.groups.back().points;
      } else {
        ++uvs;
      }
    } else if (kind == "f" || kind == "l") {
      if (rest.size() < (kind == "f" ? 3u : 2u)) obj.problems.push_back("too few corners: " + line);
      for (const std::string& corner : rest) CheckCorner(corner, obj, uvs, obj.problems);
      if (kind == "f") {
        ++obj.faces;
        ++obj.groups.back().polygons;
      }
    } else if (kind != "p") {
      obj.problems.push_back("unknown record: " + line);
    }
  }
  return obj;
}
