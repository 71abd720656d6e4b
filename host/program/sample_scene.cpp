#include "sample_scene.h"

#include <cstdint>

#include "hostctl/files_saved_together.h"
#include "hostctl/host.h"
#include "hostctl/quoted.h"

bool WriteSampleScene(const SampleScene& sample, const std::string& file, std::string& error) {
  // The makers say nothing of memory they lost: a node that could not be
  // made gives no document, and a name or a parameter refused its memory
  // leaves a document short of it.
  const std::int64_t refused_before = hostctl::AllocationsRefusedForMemory();
  error.clear();
  // A sample's own file and its scene take their names together or not at all.
  hostctl::FilesSavedTogether files;
  BaseDocument* doc = sample.make_beside ? sample.make_beside(file, files, &error) : sample.make();
  const bool memory_lost = hostctl::AllocationsRefusedForMemory() != refused_before;
  // A maker that names what went wrong (a file of its own not written) is
  // taken at its word.
  if (error.empty()) {
    error = hostctl::QuotedFileName(file) + ": " + (memory_lost ? "out of memory: " : "") +
            "the sample document could not be made";
  }
  const bool ok = doc && !memory_lost && files.AddDocument(file, doc, &error) && files.PutAllInPlace(&error);
  BaseDocument::Free(doc);
  return ok;
}
