// The module as after start-up: its plug-ins registered from the built res/
// folder, which it only reads, so that tests can make its nodes through the
// host. The host's documents are closed on both ends, before the module state
// is reset.
#pragma once

#include <initializer_list>

#include "object/framework/gravitation.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "object/module/gravitation_register.h"

class RegisteredModule {
 public:
  // The registrations of the `refused` IDs are refused, so that a test can
  // register doubles of its own under them.
  explicit RegisteredModule(std::initializer_list<LONG> refused = {}) {
    for (LONG id : refused) hostctl::RefuseRegistration(id);
    ok_ = ModuleFolder::ActivateBuilt() && RegisterGravitation();
    hostctl::ClearRefusals();
  }
  bool ok() const { return ok_; }

 private:
  ModuleStateGuard state_;
  hostctl::SceneGuard scene_;
  bool ok_ = false;
};
