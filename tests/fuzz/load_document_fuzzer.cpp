// libFuzzer target: scene files as the host loads them, with the module's
// plug-ins registered. A document that loads is evaluated and saved again, so
// that whatever a file can put into a document meets the evaluation and the
// writer too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_module.h"
#include "fuzz_scene.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LoadEvaluateAndSave(std::vector<std::uint8_t>(data, data + size));
  return 0;
}
