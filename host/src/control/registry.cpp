// What the host controls read from the registry, and the failures they inject.
#include "hostctl/registry.h"

#include "registry_store.h"

namespace hostctl {

namespace {
// Every control below reads or changes the store returned by registry_store::Get() through this
// accessor.
hostimpl::registry_store::Registry& Reg() { return hostimpl::registry_store::Get(); }
}  // namespace

const char* RegistryFunctionName(RegistryFunction f) {
  switch (f) {
    case RegistryFunction::kGeRegisterPlugin: return "GeRegisterPlugin";
    case RegistryFunction::kRegisterDescription: return "RegisterDescription";
    case RegistryFunction::kRegisterTagPlugin: return "RegisterTagPlugin";
    case RegistryFunction::kRegisterCommandPlugin: return "RegisterCommandPlugin";
    case RegistryFunction::kRegisterSceneHookPlugin: return "RegisterSceneHookPlugin";
    case RegistryFunction::kRegisterIcon: return "RegisterIcon";
    case RegistryFunction::kInstallLibrary: return "InstallLibrary";
    case RegistryFunction::kCheckLib: return "CheckLib";
  }
  // Reached for a value outside the listed cases, such as an integer cast to RegistryFunction.
  return "?";
}

const std::vector<RegistryCall>& RegistryCalls() { return Reg().calls; }

// The pointers point into the calls log, so they are invalidated when ClearRegistrations replaces
// it or when an append makes the log reallocate.
std::vector<const RegistryCall*> RefusedRegistrations() {
  std::vector<const RegistryCall*> refused;
  for (const RegistryCall& call : Reg().calls) {
    // CheckLib calls are left out even when their answer is false; every other call answered false
    // is listed, in log order.
    if (!call.answer && call.function != RegistryFunction::kCheckLib) refused.push_back(&call);
  }
  return refused;
}

std::int64_t UnloggedRefusals() { return Reg().unlogged_refusals; }

std::int64_t RefusalsForMemory() { return Reg().refusals_for_memory; }

std::int64_t RefusedWhileModuleStarted() { return Reg().refused_while_starting; }

void CountRefusedWhileModuleStarted(std::int64_t refused) { Reg().refused_while_starting += refused; }

const char* OutOfMemoryWhileStarting() { return hostimpl::registry_store::OutOfMemoryWhileStarting(); }

const char* StartingMemoryNote() { return hostimpl::registry_store::StartingMemoryNote(); }

bool RegistrationOpen() { return Reg().registration_open; }

std::int64_t LaterLibraryLookups(LONG id) {
  auto it = Reg().later_lookups.find(id);
  // An id never looked up reports 0.
  return it == Reg().later_lookups.end() ? 0 : it->second;
}

const std::vector<ResourceProblem>& ResourceProblems() { return Reg().resource_problems; }
const std::vector<RegistrationRecord>& Registrations() { return Reg().accepted; }

const RegistryCall* FindPlugin(LONG id) { return hostimpl::registry_store::FindPluginCall(id); }
const RegistryCall* FindLibrary(LONG id) { return hostimpl::registry_store::FindLibraryCall(id); }

const BaseBitmap* FindIcon(LONG id) {
  auto it = Reg().icons.find(id);
  // The bitmap stays owned by the store and is valid only until ClearRegistrations empties the
  // icons.
  return it == Reg().icons.end() ? nullptr : it->second.get();
}

const DescriptionResource* FindDescription(LONG id) { return hostimpl::registry_store::FindDescriptionResource(id); }

NodeDataPtr CreateNodeData(LONG id) {
  const RegistryCall* call = FindPlugin(id);
  if (!call) return nullptr;
  // When the call has an object part, its allocator takes precedence over the call's own
  // allocator.
  const DataAllocator alloc = call->object ? call->object->alloc : call->alloc;
  // An unknown id or a missing allocator yields an empty NodeDataPtr.
  return NodeDataPtr(alloc ? alloc() : nullptr);
}

bool ParseDescriptionResource(const std::string& text, const std::string& name, DescriptionResource* out,
                              std::string* error) {
  return hostimpl::ParseDescriptionResource(text, name, out, error);
}

// Refusals outlive ClearRegistrations, which leaves refused_ids and refused_descriptions alone;
// only ClearRefusals empties them.
void RefuseRegistration(LONG id) { Reg().refused_ids.insert(id); }
void RefuseDescription(const std::string& name) { Reg().refused_descriptions.insert(name); }
void ClearRefusals() {
  Reg().refused_ids.clear();
  Reg().refused_descriptions.clear();
}

// Resets the log, the records, the problems and the counters, and reopens registration, returning
// the store to its start-up state except for the scripted refusals.
void ClearRegistrations() {
  auto& r = Reg();
  r.commands.clear();  // runs the module's destructors: the module must still be loaded
  // The log gives back its room too: a registration after this one grows it
  // afresh, as at start-up. (Assigning "{}" would keep the room: it is an
  // empty list assigned, not an empty vector.)
  r.calls = std::vector<RegistryCall>();
  // Replaced with a fresh vector for the same reason as the log, so its room is given back too.
  r.accepted = std::vector<RegistrationRecord>();
  r.plugins.clear();
  r.libraries.clear();
  r.icons.clear();
  r.descriptions.clear();
  r.registration_open = true;
  r.later_lookups.clear();
  r.resource_problems.clear();
  // Without this reset, a problem noted before the clear would still count as pending for the next
  // registration.
  r.problem_pending = false;
  r.unlogged_refusals = 0;
  r.refusals_for_memory = 0;
  r.refused_while_starting = 0;
}

}  // namespace hostctl
