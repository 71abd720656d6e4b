// libFuzzer target: scene files as the host loads them, with the module's
// plug-ins registered. A document that loads is evaluated and saved again, so
// that whatever a file can put into a document meets the evaluation and the
// writer too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_scene.h"
#include "hostctl/host.h"
#include "my_standards/susi0.h"
#include "object/framework/gravitation.h"
#include "object/module/gravitation_register.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  (void)argc;
  (void)argv;
  // The module as after start-up, with the res/ folder of the build.
  t_HostOS = hostctl::OsTable();
  path_storage = new Filename(VANTREL_RES_PARENT);
  resource.Init(*path_storage);
  RegisterGravitation();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadEvaluateAndSave(std::vector<std::uint8_t>(data, data + size));
  return 0;
}
