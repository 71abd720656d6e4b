// The sound-playback library's row: published under the ID the host's API
// version asks for (see Register_MyFake_GeSndLib).
#include "object/framework/plugin_table.h"
#include "object/sound/tag/grav_tween.h"

extern constinit const Tplugin_row sound_library_row = {
    .id = plugin_ids::sound_library, .kind = Tplugin_kind::other, .register_fn = &Register_MyFake_GeSndLib};
