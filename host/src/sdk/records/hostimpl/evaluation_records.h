// What an evaluation of the document met, as the host keeps it for its
// controls (hostctl/scene.h).
#pragma once

#include <string>
#include <vector>

namespace hostimpl {

// A limit a generator's build gave up on (GeBuildPassedLimit, hs_object.h):
// the generator's name and the limit as the build named it.
struct PassedLimit {
  std::string generator;
  std::string limit;
};

// What the evaluation met since the last ExecutePasses began. memory_refused:
// the host refused an allocation for want of memory (its table's, a value's,
// the scene graph's, or one the C++ runtime refused the program), which a
// generator may have answered by giving less or nothing; limits: what builds
// reported giving up on. Either makes what the document shows something other
// than its evaluation.
struct EvaluationOutcome {
  bool memory_refused = false;
  std::vector<PassedLimit> limits;
  bool failed() const { return memory_refused || !limits.empty(); }
};

}  // namespace hostimpl
