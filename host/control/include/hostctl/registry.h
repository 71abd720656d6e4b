// The host's plug-in registry, as the host program and the tests see it: the
// ordered log of every registration call with all its arguments, what was
// accepted, lookups by ID, node data made through a registered allocator, and
// refusals that tests inject.
//
// Registrations point into the module that made them: call
// ClearRegistrations() before that module is unloaded (ModuleLoader does).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostimpl/registry_records.h"
#include "hostsdk/hs_plugin.h"

namespace hostctl {

// --- Every call, in order ---
using hostimpl::RegistryFunction;
const char* RegistryFunctionName(RegistryFunction f);

using hostimpl::RegistryCall;
// Every registration call since the last ClearRegistrations, refused ones too,
// and the library lookups (CheckLib) made while registration was open.
const std::vector<RegistryCall>& RegistryCalls();
// The refused registrations among them (lookups are no registrations), in order.
std::vector<const RegistryCall*> RefusedRegistrations();
// A registration the host has no memory to record is refused, with that as
// its reason; one refused when there was no memory even for its refusal is
// left out of the log and only counted here.
std::int64_t UnloggedRefusals();
// How many registrations were refused for want of memory, logged or not.
std::int64_t RefusalsForMemory();
// How many allocations the host refused while the module started (counted
// by the module loader): a module that lost one may have left out what it
// would have registered, and the problems that follow are named with it.
std::int64_t RefusedWhileModuleStarted();
void CountRefusedWhileModuleStarted(std::int64_t refused);
// "out of memory while the module started": what the host says of those
// refusals on a line of its own.
const char* OutOfMemoryWhileStarting();
// " (out of memory while the module started)" after a problem they may have
// caused; empty while there were none.
const char* StartingMemoryNote();

// --- Registration phase ---
// Registration is open until the host makes its first plug-in node (a module
// registers at start-up; documents come after). Later library lookups are
// counted per library instead of logged, so the log stops growing.
bool RegistrationOpen();
// CheckLib calls for library `id` since registration closed.
std::int64_t LaterLibraryLookups(LONG id);

// Images that did not load while registration was open (the module's icons),
// in order: a plug-in whose icon is damaged is never registered, so this is
// the only trace of it. A registration that takes an icon (a tag, an object
// that makes nodes) and comes without one right after the image failed went
// on without it: it is named with the image.
using hostimpl::ResourceProblem;
const std::vector<ResourceProblem>& ResourceProblems();

// --- What was accepted: one line each for `vantrel-host list` ---
using hostimpl::RegistrationRecord;
const std::vector<RegistrationRecord>& Registrations();

// --- Lookups ---
// The accepted registration of plug-in `id` (object, heading, tag, command or
// scene hook), or null. Pointers into the log stay valid until the next
// registration call.
const RegistryCall* FindPlugin(LONG id);
// The accepted InstallLibrary call for `id`, or null.
const RegistryCall* FindLibrary(LONG id);
// The host's copy of icon `id`, or null.
const BaseBitmap* FindIcon(LONG id);

// A parsed description resource (format: hostsdk/hs_plugin.h).
using hostimpl::ParameterType;
using hostimpl::DescriptionParameter;
using hostimpl::DescriptionResource;
// Parses the text of description resource `name`; false when it is malformed,
// with *error (when given) telling where.
bool ParseDescriptionResource(const std::string& text, const std::string& name, DescriptionResource* out,
                              std::string* error = nullptr);
// The description registered for plug-in `id` (object or tag), or null.
const DescriptionResource* FindDescription(LONG id);

// --- Nodes ---
struct NodeDataDeleter {
  void operator()(NodeData* data) const { BaseData::Destructor(data); }
};
using NodeDataPtr = std::unique_ptr<NodeData, NodeDataDeleter>;
// Node data of plug-in `id` made by its registered allocator; null when the
// plug-in is unknown, has no allocator (a heading, a command) or the allocator
// answers null. Must be destroyed before the module is unloaded.
NodeDataPtr CreateNodeData(LONG id);

// --- Failures for tests ---
// Every later registration call for `id` (plug-in, icon or library) is refused.
void RefuseRegistration(LONG id);
// RegisterDescription of this resource name is refused.
void RefuseDescription(const std::string& name);
void ClearRefusals();

// Forgets all registrations and destroys the command objects the host owns.
void ClearRegistrations();

// RAII guard for tests: no registrations and no refusals on both ends of its scope.
class RegistryGuard {
 public:
  RegistryGuard() { Reset(); }
  ~RegistryGuard() { Reset(); }
  RegistryGuard(const RegistryGuard&) = delete;
  RegistryGuard& operator=(const RegistryGuard&) = delete;

 private:
  static void Reset() {
    ClearRegistrations();
    ClearRefusals();
  }
};

}  // namespace hostctl
