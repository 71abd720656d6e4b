// The module's plug-ins registered once per benchmark process, with the
// build's res/ folder, as a started module has them.
#pragma once

#include "hostctl/host.h"
#include "my_standards/susi0.h"
#include "object/module/gravitation_register.h"

inline bool ModuleRegistered() {
  static const bool registered = [] {
    t_HostOS = hostctl::OsTable();
    path_storage = new Filename(VANTREL_RES_PARENT);
    return resource.Init(*path_storage) && RegisterGravitation();
  }();
  return registered;
}
