// libFuzzer's start-up for the fuzz targets: the module as after start-up,
// with the res/ folder of the build (the module is linked in statically).
// Each fuzz target includes this once.
#pragma once

#include "hostctl/host.h"
#include "my_standards/susi0.h"
#include "object/framework/gravitation.h"
#include "object/module/gravitation_register.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  t_HostOS = hostctl::OsTable();
  path_storage = new Filename(VANTREL_RES_PARENT);
  resource.Init(*path_storage);
  RegisterGravitation();
  return 0;
}
