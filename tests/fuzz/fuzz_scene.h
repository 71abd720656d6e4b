// What the scene-file fuzzer does with one input; shared with the test that
// replays the inputs kept from earlier runs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"

// The document the bytes load to (the caller frees it), or null with the load error.
inline BaseDocument* LoadDocument(const std::vector<std::uint8_t>& bytes, std::string* error) {
  HyperFile* in = hostctl::NewReadingHyperFile(bytes);
  BaseDocument* doc = hostctl::ReadDocument(in, error);
  HyperFile::Free(in);
  return doc;
}

// Evaluates a loaded document once and saves it again.
inline void EvaluateAndSave(BaseDocument* doc) {
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  HyperFile* out = hostctl::NewWritingHyperFile();
  std::string ignored;
  hostctl::WriteDocument(doc, out, &ignored);
  HyperFile::Free(out);
}

// Loads a document from the bytes; when it loads, evaluates it once and saves
// it again, then frees it. Answers the load error, empty when it loaded.
inline std::string LoadEvaluateAndSave(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  BaseDocument* doc = LoadDocument(bytes, &error);
  if (!doc) return error;
  EvaluateAndSave(doc);
  BaseDocument::Free(doc);
  return error;
}
