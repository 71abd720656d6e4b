// The host's writers of whole files (a scene file, an OBJ export, a PNG
// picture, a sound's WAV file, a file written byte by byte), each writing
// something small to `path`, alike for the tests of what a save leaves at its
// path: true when it wrote, else false with the reason in *error.
#pragma once

#include <string>

#include "hostctl/files.h"
#include "hostctl/obj_export.h"
#include "hostctl/png.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hs_file.h"
#include "hostsdk/hs_sound.h"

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

// A tenth of a second of silence saved by the host's own sound.
inline bool SaveSound(const std::string& path, std::string* error) {
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  std::string reason = "out of memory";
  if (sound && sound->Init(4410, SOUND_FREQ_44100, FALSE, TRUE)) reason = hostctl::SaveSound(*sound, path);
  BaseSound_12000::Free(sound);
  if (!reason.empty()) *error = hostctl::NotWritten(path, reason);
  return reason.empty();
}

// A file written byte by byte, as the sound tag writes its WAV file.
inline bool SaveStepByStep(const std::string& path, std::string* error) {
  BaseFile* file = BaseFile::Alloc();
  if (!file) return false;
  bool saved = file->Open(Filename(String(path)), BASEFILE_OPEN_WRITE);
  for (int i = 0; saved && i < 64; ++i) saved = file->WriteLong(i) != FALSE;
  if (!file->Close()) saved = false;
  if (!saved) *error = hostctl::NotWritten(path, hostctl::SaveFailureOf(*file));
  BaseFile::Free(file);
  return saved;
}

}  // namespace whole_file_writers
