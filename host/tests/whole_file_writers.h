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

// The two writers that answer only true or false; the line a caller of them
// makes from the facility's reason.
inline bool Answered(bool written, const std::string& path, std::string* error) {
  if (!written) *error = hostctl::NotWritten(path, hostctl::LastSaveFailure());
  return written;
}

// A tenth of a second of silence saved by the host's own sound.
inline bool SaveSound(const std::string& path, std::string* error) {
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  const bool saved = sound && sound->Init(4410, SOUND_FREQ_44100, FALSE, TRUE) && sound->Save(Filename(String(path)));
  BaseSound_12000::Free(sound);
  return Answered(saved, path, error);
}

// A file written byte by byte, as the sound tag writes its WAV file.
inline bool SaveStepByStep(const std::string& path, std::string* error) {
  BaseFile* file = BaseFile::Alloc();
  bool saved = file && file->Open(Filename(String(path)), BASEFILE_OPEN_WRITE);
  for (int i = 0; saved && i < 64; ++i) saved = file->WriteLong(i) != FALSE;
  if (file && !file->Close()) saved = false;
  BaseFile::Free(file);
  return Answered(saved, path, error);
}

}  // namespace whole_file_writers
