/*
 * Numbers each host request to a generator and remembers, per thread, which outermost request is
 * under way. An output kept in Tshared_output is handed out only within the evaluation that built
 * it.
 */
#include "object/framework/gravitation_sharedoutput.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> last_evaluation_number{0};

// Initial-exec, as the contour scope's counter: read directly, no dynamic
// TLS block for the module.
[[gnu::tls_model("initial-exec")]] thread_local Tevaluation_mark running_mark;

}  // namespace

Tevaluation_scope::Tevaluation_scope(const BaseObject* op, std::uint64_t& last_number) {
  // Pre-incrementing from 0 makes the first number 1 and keeps 0 for no evaluation. The atomic
  // counter keeps numbers distinct across threads.
  last_number = ++last_evaluation_number;
  // A nested scope gets a number but keeps the outer mark: if the outer scope is 5 and the inner
  // is 6, the running mark stays 5.
  if (running_mark.number != 0) return;
  running_mark = {op, last_number};
  outermost_ = true;
}

Tevaluation_scope::~Tevaluation_scope() {
  if (outermost_) running_mark = {};
}

Tevaluation_mark running_evaluation() { return running_mark; }

void Tshared_output::keep(BaseObject* output, const Tevaluation_mark& made_in) {
  drop();
  output_ = output;
  made_in_ = made_in;
}

BaseObject* Tshared_output::copy_for(std::uint64_t number) const {
  if (!output_ || number == 0 || made_in_.number != number) return nullptr;
  return static_cast<BaseObject*>(output_->GetClone(COPYFLAGS_0, nullptr));
}

BaseObject* Tshared_output::take(Tevaluation_mark& made_in) {
  BaseObject* output = output_;
  made_in = made_in_;
  output_ = nullptr;
  made_in_ = {};
  return output;
}

void Tshared_output::drop() {
  BaseObject::Free(output_);
  made_in_ = {};
}
