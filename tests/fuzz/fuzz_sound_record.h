// What the sound-record fuzzer does with one input; shared with the test that
// replays the inputs kept from earlier runs and with the test that writes
// the seeds.
#pragma once

#include <cstdint>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostsdk/hostsdk.h"
#include "object/framework/plugin_ids.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/store/sndpatch2_save.h"
#include "object/sound/tag/soundvartag_readhelper.h"

// Feeds the bytes to the Read of a fresh tag of every sound variation tag
// type, each as the only record of its stream; a tag that reads writes its
// record again. The load's bookkeeping and the sound store are emptied
// afterwards, as at the end of a load and of the module.
inline void ReadAsEverySoundTag(const std::vector<std::uint8_t>& bytes) {
  for (const LONG* type = plugin_ids::sound_variation_tags; *type != -1; ++type) {
    BaseTag* tag = BaseTag::Alloc(*type);
    if (!tag) continue;
    HyperFile* in = hostctl::NewReadingHyperFile(bytes);
    NodeData* data = tag->GetNodeData();
    if (in && data && data->Read(tag, in, 0)) {
      HyperFile* out = hostctl::NewWritingHyperFile();
      if (out) data->Write(tag, out);
      HyperFile::Free(out);
    }
    HyperFile::Free(in);
    soundvartag_read_helper.handle_end(1);
    BaseTag::Free(tag);
  }
  glob_Tmy_new_single_sound_liste_first_entfernen();
  Tmy_new_single_sound_liste_first_save_run = Tmy_new_single_sound_liste_first{};
}
