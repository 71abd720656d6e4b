// libFuzzer target: the scene-file record of the sound variation tags, the
// bytes read by a tag of every type, with the module's plug-ins registered.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_module.h"
#include "fuzz_sound_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReadAsEverySoundTag(std::vector<std::uint8_t>(data, data + size));
  return 0;
}
