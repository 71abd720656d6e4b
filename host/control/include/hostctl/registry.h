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

#include "hostsdk/hs_plugin.h"

namespace hostctl {

// --- Every call, in order ---
enum class RegistryFunction {
  kGeRegisterPlugin,
  kRegisterDescription,
  kRegisterTagPlugin,
  kRegisterCommandPlugin,
  kRegisterSceneHookPlugin,
  kRegisterIcon,
  kInstallLibrary,
  kCheckLib,
};
const char* RegistryFunctionName(RegistryFunction f);

struct RegistryCall {
  RegistryFunction function = RegistryFunction::kGeRegisterPlugin;
  LONG id = 0;
  std::string name;  // plug-in name; the resource name for RegisterDescription
  LONG type = 0;     // GeRegisterPlugin: plug-in type
  LONG info = 0;
  LONG level = 0;
  LONG priority = 0;     // RegisterSceneHookPlugin
  LONG size = 0;         // record size (GeRegisterPlugin, InstallLibrary); offset (CheckLib)
  LONG version = 0;      // InstallLibrary
  std::string description;    // RegisterTagPlugin: its description resource
  std::string icon_file;      // RegisterCommandPlugin
  std::string help;           // RegisterCommandPlugin
  std::string module_folder;  // RegisterDescription, RegisterTagPlugin
  // GeRegisterPlugin: the record as handed over, with its icon pointers
  // replaced by `icon` and `small_icon`.
  std::optional<ObjectPluginRecord> object;
  DataAllocator alloc = nullptr;  // tags and scene hooks; objects keep theirs in `object`
  const CommandData* command = nullptr;
  HostLibrary* library = nullptr;
  // The host's own copies of the bitmaps handed over (null: none was).
  std::shared_ptr<const BaseBitmap> icon;
  std::shared_ptr<const BaseBitmap> small_icon;
  LONG x = 0, y = 0, w = 0, h = 0, flags = 0;  // RegisterIcon region and flags
  Bool answer = FALSE;
  std::string reason;  // why a registration was refused; empty for accepted calls and lookups
};
// Every registration call since the last ClearRegistrations, refused ones too,
// and the library lookups (CheckLib) made while registration was open.
const std::vector<RegistryCall>& RegistryCalls();
// The refused registrations among them (lookups are no registrations), in order.
std::vector<const RegistryCall*> RefusedRegistrations();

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
struct ResourceProblem {
  std::string file;  // the image's file name
  std::string reason;
  LONG registration = 0;  // the registration that went on without it; 0 for none
  std::string name;       // that registration's name
};
const std::vector<ResourceProblem>& ResourceProblems();

// --- What was accepted: one line each for `vantrel-host list` ---
struct RegistrationRecord {
  std::string kind;  // object, tag, command, scenehook, library, heading
  LONG id = 0;
  std::string name;
};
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
enum class ParameterType { kLong, kBool, kReal, kTime, kVector, kMatrix, kString, kFilename, kContainer, kLink,
                           kButton, kCustom };
struct DescriptionParameter {
  LONG id = 0;
  ParameterType type = ParameterType::kLong;
  LONG custom_type = 0;  // kCustom only
  std::string symbol;
};
struct DescriptionResource {
  std::string name;
  std::vector<DescriptionParameter> parameters;
};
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
