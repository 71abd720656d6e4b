// A scene whose OBJ export is hundreds of times the scene: LEVELS levels,
// each a null object holding two instances of the level below, over a small
// spline, every level but the top hidden. The top writes the spline
// 2^LEVELS times (about 200 bytes each: 18 levels make about 50 MB of OBJ
// text, 20 levels about a fifth of a gigabyte).
#pragma once

#include <filesystem>
#include <string>

#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"

namespace instance_levels_scene {

inline constexpr LONG kSplinePoints = 8;

// The spline every instance ends at.
inline BaseObject* MakeSpline() {
  SplineObject* spline = SplineObject::Alloc(kSplinePoints, SPLINETYPE_LINEAR);
  if (!spline) return nullptr;
  LVector* points = spline->GetPointW();
  for (LONG i = 0; i < kSplinePoints; ++i) points[i] = LVector(1.25 * i, 0.5 * i * i, -0.75 * i);
  spline->SetName(String("Leaf"));
  return spline;
}

// A null object named `name` holding two instances of `below`, apart along X.
inline BaseObject* MakeLevel(const std::string& name, const BaseObject* below, Real apart) {
  BaseObject* level = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!level) return nullptr;
  level->SetName(String(name));
  for (int k = 0; k < 2; ++k) {
    BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
    if (!instance) {
      BaseObject::Free(level);
      return nullptr;
    }
    instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, below);
    LMatrix ml;
    ml.off = LVector(k * apart, 0, 0);
    instance->SetMl(ml);
    instance->InsertUnderLast(level);
  }
  return level;
}

// Writes the scene of `levels` levels to `file`; false when it cannot.
inline bool WriteLevelScene(int levels, const std::filesystem::path& file) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* below = doc ? MakeSpline() : nullptr;
  bool made = below != nullptr;
  if (made) doc->InsertObject(below, nullptr, nullptr);
  for (int level = 1; made && level <= levels; ++level) {
    below->SetEditorMode(MODE_OFF);
    BaseObject* next = MakeLevel("Level" + std::to_string(level), below, 10.0 * level);
    made = next != nullptr;
    if (made) doc->InsertObject(next, nullptr, nullptr);
    below = next;
  }
  std::string error;
  made = made && hostctl::SaveDocument(doc, Filename(String(file.string())), &error);
  BaseDocument::Free(doc);
  return made;
}

}  // namespace instance_levels_scene
