// An output built once in one evaluation of the host and shared by whoever
// asks for it in that evaluation: the generators that read it as an input,
// and the host when it asks the generator itself.
#pragma once

#include <cstdint>

#include "hostsdk/hs_object.h"

// Which evaluation a build belongs to: the outermost request of the host to a
// framework generator under way on this thread. Every request gets a number
// of its own, never used again; number 0 is no evaluation.
struct Tevaluation_mark {
  const BaseObject* op = nullptr;  // compared, never followed: it may be gone
  std::uint64_t number = 0;
};

// Numbers one request of the host to a generator for as long as it lives and
// writes the number to `last_number`; the outermost scope on the thread marks
// the evaluation every build under it belongs to.
class Tevaluation_scope {
 public:
  Tevaluation_scope(const BaseObject* op, std::uint64_t& last_number);
  ~Tevaluation_scope();
  Tevaluation_scope(const Tevaluation_scope&) = delete;
  Tevaluation_scope& operator=(const Tevaluation_scope&) = delete;

 private:
  bool outermost_ = false;
};

// The evaluation under way on this thread; number 0 outside any.
Tevaluation_mark running_evaluation();

// One generator's output kept for the evaluation it was built in. Owns the
// output; never copied with the generator.
class Tshared_output {
 public:
  Tshared_output() = default;
  ~Tshared_output() { drop(); }
  Tshared_output(const Tshared_output&) = delete;
  Tshared_output& operator=(const Tshared_output&) = delete;

  // Keeps `output` (owned from now on) for the evaluation `made_in`, in place
  // of what was kept before.
  void keep(BaseObject* output, const Tevaluation_mark& made_in);
  // A copy of the output kept for the evaluation `number`; null when another
  // evaluation's output (or none) is kept, or the copy cannot be made.
  BaseObject* copy_for(std::uint64_t number) const;
  // Hands the output over (null when none is kept) with the evaluation it
  // was built in; nothing is kept afterwards.
  BaseObject* take(Tevaluation_mark& made_in);
  void drop();

 private:
  BaseObject* output_ = nullptr;
  Tevaluation_mark made_in_;
};
