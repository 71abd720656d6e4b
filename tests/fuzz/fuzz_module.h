// The module as after start-up, with the res/ folder of the build, for the
// fuzz targets (the module is linked in statically).
#pragma once

#include "hostctl/host.h"
#include "my_standards/susi0.h"
#include "object/framework/gravitation.h"
#include "object/module/gravitation_register.h"

inline void StartModuleForFuzzing() {
  t_HostOS = hostctl::OsTable();
  path_storage = new Filename(VANTREL_RES_PARENT);
  resource.Init(*path_storage);
  RegisterGravitation();
}
