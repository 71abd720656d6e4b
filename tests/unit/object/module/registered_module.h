// The module as after start-up: its plug-ins registered from a copy of the
// built res/ folder, so that tests can make its nodes through the host. The
// host's documents are closed on both ends, before the module state is reset.
#pragma once

#include "object/framework/gravitation.h"
#include "hostctl/scene.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "object/module/gravitation_register.h"

class RegisteredModule {
 public:
  // `first`, when given, registers before the module does (a test double
  // that takes an ID away from the module's own plug-in).
  explicit RegisteredModule(bool (*first)() = nullptr) {
    folder_.CopyBuiltRes();
    ok_ = folder_.Activate() && (!first || first()) && RegisterGravitation();
  }
  bool ok() const { return ok_; }

 private:
  ModuleStateGuard state_;
  ModuleFolder folder_;
  hostctl::SceneGuard scene_;
  bool ok_ = false;
};
