// The host's evaluation of objects: generators, caches and consumed inputs.
#pragma once

#include <cstdint>

#include "hostimpl/evaluation_records.h"
#include "hostsdk/hostsdk.h"

namespace host_eval {

// The running pass, or the last one.
std::int64_t CurrentPass();
// Consumed objects are neither evaluated nor shown on their own in this pass.
void MarkConsumed(BaseObject& op);
bool IsConsumed(const BaseObject& op);
// A plug-in object that builds output.
bool IsGenerator(const BaseObject& op);
// Asks the generator for its output and keeps the answer as its cache, then
// evaluates the generators inside a new cache. nesting: how many caches deep
// op lies; asked from inside a running build, op lies at least one deeper
// than that build. Nothing is evaluated kMaxCacheNesting or more deep.
void EvaluateGenerator(BaseObject& op, BaseDocument* doc, LONG nesting);
// Evaluates every generator of first, its following siblings and everything
// below them, in tree order, skipping consumed objects with their subtrees.
void EvaluateTree(BaseObject* first, BaseDocument* doc, LONG nesting);

// What the evaluation met since the last ExecutePasses began.
hostimpl::EvaluationOutcome OutcomeSinceLastPass();

}  // namespace host_eval
