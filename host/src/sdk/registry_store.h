// The registry's state, shared by the registration calls of the SDK and the
// host controls that read it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hostimpl/registry_records.h"

namespace hostimpl::registry_store {

struct CommandDeleter {
  void operator()(CommandData* data) const { BaseData::Destructor(data); }
};

struct Registry {
  std::vector<RegistryCall> calls;
  std::vector<RegistrationRecord> accepted;
  std::map<LONG, size_t> plugins;    // plug-in ID -> index of its accepted call
  std::map<LONG, size_t> libraries;  // library ID -> index of its accepted call
  std::map<LONG, std::shared_ptr<const BaseBitmap>> icons;
  std::map<LONG, DescriptionResource> descriptions;
  std::vector<std::unique_ptr<CommandData, CommandDeleter>> commands;  // owned by the host
  std::set<LONG> refused_ids;
  std::set<std::string> refused_descriptions;
  // Open from the start until the host makes its first plug-in node: library
  // lookups after that are only counted, so that the journal keeps the size
  // it had after start-up however long the host runs.
  bool registration_open = true;
  std::map<LONG, std::int64_t> later_lookups;  // library ID -> lookups counted
  // Registrations refused for want of memory when there was none left even
  // to log the refusal.
  std::int64_t unlogged_refusals = 0;
  // Every registration refused for want of memory, logged or not.
  std::int64_t refusals_for_memory = 0;
  // Allocations the host refused while the module started: a module that
  // lost one may give up a registration, an icon or a name it would have
  // handed over, and says nothing of why.
  std::int64_t refused_while_starting = 0;
  std::vector<ResourceProblem> resource_problems;  // only while registration is open
  bool problem_pending = false;  // the last one came after the last registration call
};

Registry& Get();

// The accepted registration of a plug-in or a library; null when there is none.
const RegistryCall* FindPluginCall(LONG id);
const RegistryCall* FindLibraryCall(LONG id);
// The description registered for plug-in `id`, or null.
const DescriptionResource* FindDescriptionResource(LONG id);

// What the host says of the allocations it refused the module while it
// started (refused_while_starting): the module says nothing of the memory it
// lost. The words, for a line of their own...
const char* OutOfMemoryWhileStarting();
// ...and the note in brackets that ends a problem they may have caused, which
// is empty while the host refused the module nothing.
const char* StartingMemoryNote();

}  // namespace hostimpl::registry_store

namespace hostimpl {

// Parses a description resource (hostctl/registry.h).
bool ParseDescriptionResource(const std::string& text, const std::string& name, hostimpl::DescriptionResource* out,
                              std::string* error);

}  // namespace hostimpl
