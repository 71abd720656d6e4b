// What a sound variation tag asks of its own steps (making the evaluated
// sound again, the playback state machine's events, copying from another
// tag, the scene record after a load), and the log in which a test may see
// each request as it is made.
#pragma once

#include "hostsdk/hs_types.h"
#include "my_standards/core/susi0_growarray.h"

class GeListNode;

// Events of the playback and scrub state machine.
enum : LONG {
  svt_SOUNDVARTAG_NEWSOUND = 256,
  svt_SOUNDVARTAG_ERASE_ALLSOUND = 1280,
  svt_SOUNDVARTAG_DOCUMENT_TIMES_CHANGED = 1408,
  svt_SOUNDVARTAG_INITSOUNDVARTAG_A = 2304,
  svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_A_NEUE_VERSION = 0x220105,
  svt_SOUNDVARTAG_PLAY_BUTT_START_SOUND_B_NEUE_VERSION = 0x220205,
  svt_SOUNDVARTAG_CHECK_SOUND_END_FOR_BUTT_PLAYING = 0x220300,
};

// The recompute mode with the filter on.
inline constexpr LONG svt_recompute_filtered = 222;

// What a message hands the state machine with an event.
struct Hsvthelp_Message_parameters {
  GeListNode* node = nullptr;
  LONG type = 0;
  void* data = nullptr;
};

enum class SoundVarTag_request_kind { recompute, event, copy_sound_data, after_load_merge };

struct SoundVarTag_request {
  SoundVarTag_request_kind kind = SoundVarTag_request_kind::recompute;
  const GeListNode* node = nullptr;
  LONG mode = 0;    // recompute: the mode; event: the event; copy: the copy flags
  LONG reason = 0;  // recompute: the reason
};

// Where requests are recorded; null (the default) records nothing. A request
// the log has no memory for is not recorded.
extern NothrowGrowArray<SoundVarTag_request>* svt_request_log;

// Records one request when a log is set.
void svt_note_request(SoundVarTag_request_kind kind, const GeListNode* node, LONG mode, LONG reason);
