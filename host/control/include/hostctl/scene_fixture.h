// A document with a small object hierarchy in a few lines, for tests:
//
//   hostctl::SceneFixture scene({
//       hostctl::Obj("P").Tags({HOST_TAG_TEXTURE}).Children({
//           hostctl::Obj("A").Off(),
//           hostctl::Obj("B", HOST_OBJECT_POLYGON).Editor(MODE_OFF)}),
//       hostctl::Obj("Q")});
//   scene.doc()->SetFps(25);
//   BaseObject* b = scene["B"];
//
// The document is opened in the host (and made active unless asked not to)
// and freed with everything in it when the fixture goes.
#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hostsdk/hostsdk.h"

namespace hostctl {

struct TrackSpec {
  DescID id;
  std::vector<std::pair<BaseTime, Real>> keys;
};

struct ObjectSpec {
  std::string name;
  LONG type = HOST_OBJECT_NULL;
  Bool enabled = TRUE;
  LONG editor_mode = MODE_UNDEF;
  LMatrix ml;
  std::vector<LONG> tags;  // tag types, in tag order
  std::vector<TrackSpec> tracks;
  std::vector<ObjectSpec> children;

  ObjectSpec& Off() { enabled = FALSE; return *this; }
  ObjectSpec& Editor(LONG mode) { editor_mode = mode; return *this; }
  ObjectSpec& Ml(const LMatrix& m) { ml = m; return *this; }
  ObjectSpec& Tags(std::vector<LONG> types) { tags = std::move(types); return *this; }
  ObjectSpec& Track(const DescID& id, std::vector<std::pair<BaseTime, Real>> keys) {
    tracks.push_back({id, std::move(keys)});
    return *this;
  }
  ObjectSpec& Children(std::vector<ObjectSpec> c) { children = std::move(c); return *this; }
};

inline ObjectSpec Obj(std::string name, LONG type = HOST_OBJECT_NULL) {
  ObjectSpec spec;
  spec.name = std::move(name);
  spec.type = type;
  return spec;
}

class SceneFixture {
 public:
  explicit SceneFixture(const std::vector<ObjectSpec>& top, bool make_active = true);
  ~SceneFixture();
  SceneFixture(const SceneFixture&) = delete;
  SceneFixture& operator=(const SceneFixture&) = delete;

  BaseDocument* doc() const { return doc_; }
  // The first object built with that name; null when there is none.
  BaseObject* operator[](const std::string& name) const;
  // FALSE when some object, tag or track could not be made.
  bool ok() const { return ok_; }

 private:
  void Build(const std::vector<ObjectSpec>& specs, BaseObject* parent);
  BaseObject* BuildOne(const ObjectSpec& spec);

  BaseDocument* doc_ = nullptr;
  std::unordered_map<std::string, BaseObject*> by_name_;
  bool ok_ = true;
};

}  // namespace hostctl
