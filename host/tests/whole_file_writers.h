// The host's writers of whole files (a scene file, an OBJ export, a PNG
// picture), each writing something small to `path`, alike for the tests of
// what a save leaves at its path: true when it wrote, else false with the
// reason in *error.
#pragma once

#include <string>

#include "hostctl/obj_export.h"
#include "hostctl/png.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"

namespace whole_file_writers {

inline bool SaveScene(const std::string& path, std::string* error) {
  hostctl::SceneFixture scene({hostctl::Obj("A"), hostctl::Obj("B")}, false);
  return hostctl::SaveDocument(scene.doc(), Filename(String(path)), error);
}

inline bool ExportObj(const std::string& path, std::string* error) {
  hostctl::SceneFixture scene({hostctl::Obj("A"), hostctl::Obj("B")}, false);
  return hostctl::ExportObj(scene.doc(), path, error);
}

inline bool SavePng(const std::string& path, std::string* error) {
  BaseBitmap* bmp = BaseBitmap::Alloc();
  const bool saved = bmp && bmp->Init(4, 3, 24, 0) == BITMAP_LOADED && hostctl::SaveBitmapPng(*bmp, path, 1, error);
  BaseBitmap::Free(bmp);
  return saved;
}

}  // namespace whole_file_writers
