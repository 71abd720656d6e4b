// Reading and writing the values of a scene file: containers, links, custom
// data and tracks (format: hostctl/scene_file.h).
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsdk/hostsdk.h"

class SceneWriter {
 public:
  explicit SceneWriter(HyperFile& hf) : hf_(hf) {}

  // Gives node the next index in the data order.
  void Number(const BaseList2D* node) { index_.emplace(node, static_cast<LONG>(index_.size())); }
  bool WriteContainer(const BaseContainer& bc, LONG depth = 0);
  bool WriteTracks(const BaseList2D& node);
  bool WriteLink(const BaseList2D* node);

  // Records the first failure; always false.
  bool Fail(const std::string& why);
  // The first failure, or the stream's error.
  bool Ok() const { return error_.empty() && hf_.GetError() == HYPERFILE_OK; }
  std::string Error() const;
  HyperFile& hf() { return hf_; }

 private:
  bool WriteValue(const GeData& d, LONG depth);
  bool WriteCustom(const GeData& d);

  HyperFile& hf_;
  std::unordered_map<const BaseList2D*, LONG> index_;
  std::string error_;
};

class SceneReader {
 public:
  explicit SceneReader(HyperFile& hf) : hf_(hf) {}

  // Appends node to the nodes links may name, in the data order.
  void Number(BaseList2D* node) { nodes_.push_back(node); }
  bool ReadContainer(BaseContainer* bc, LONG depth = 0);
  bool ReadTracks(BaseList2D& node);
  bool ReadLink(BaseLink* link);
  // A time that is a finite number of seconds.
  bool ReadTime(BaseTime* t);
  // A matrix of finite numbers; `whose` names it in the error.
  bool ReadMatrix(LMatrix* m, const std::string& whose);
  // A LONG that must lie in [lo, hi].
  bool ReadLongIn(LONG lo, LONG hi, LONG* v, const char* what);

  bool Fail(const std::string& why);
  // Fails with the words the stream's own error `e` is reported in.
  bool FailAs(HYPERFILEERROR e);
  bool Ok() const { return error_.empty() && hf_.GetError() == HYPERFILE_OK; }
  std::string Error() const;
  HyperFile& hf() { return hf_; }

 private:
  // Entries of a container to make room for before they are read: the count
  // the file gives, believed only as far as the rest of the file can hold
  // entries besides those the containers around it made room for, and never
  // beyond a fixed block.
  std::size_t EntryRoom(LONG count) const;
  bool ReadEntries(BaseContainer& bc, LONG count, LONG depth);
  bool ReadValue(LONG type, GeData* out, LONG depth);
  bool ReadCustom(LONG type, GeData* out);

  HyperFile& hf_;
  std::vector<BaseList2D*> nodes_;
  std::string error_;
  // Entries made room for by the containers being read.
  std::size_t entries_made_room_for_ = 0;
};
