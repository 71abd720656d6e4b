// The registry's records: every registration call, the problems met, what was
// accepted and the parsed descriptions, kept by the SDK library for the host
// controls (hostctl/registry.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostsdk/hs_plugin.h"

namespace hostimpl {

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

struct ResourceProblem {
  std::string file;  // the image's file name
  std::string reason;
  LONG registration = 0;  // the registration that went on without it; 0 for none
  std::string name;       // that registration's name
};

struct RegistrationRecord {
  std::string kind;  // object, tag, command, scenehook, library, heading
  LONG id = 0;
  std::string name;
};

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

}  // namespace hostimpl
