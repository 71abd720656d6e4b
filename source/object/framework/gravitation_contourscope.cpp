// How contour evaluations may nest on one thread.
#include "object/framework/gravitation.h"

namespace {

// Contour evaluations under way on this thread, whichever generators run them.
// Initial-exec: the counter lives in the static TLS block the loader keeps
// for libraries opened later, so every evaluation reads it directly instead
// of through __tls_get_addr, and the module leaves no dynamic TLS block
// behind when the host unloads it.
[[gnu::tls_model("initial-exec")]] thread_local LONG running_evaluations = 0;

}  // namespace

Gravitation_::ContourScope::ContourScope(Gravitation_& generator) {
  if (generator.evaluation_running || running_evaluations > evaluation_nesting_limit) return;
  generator.evaluation_running = true;
  generator_ = &generator;
  ++running_evaluations;
}

Gravitation_::ContourScope::~ContourScope() {
  if (!generator_) return;
  generator_->evaluation_running = false;
  --running_evaluations;
}
