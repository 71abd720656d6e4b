// What a sound variation tag needs to play its evaluated sound: the states
// and events of its playback and scrub state machine, the scrub record, the
// record of an execution pass, and the check whether the tag may scrub.
//
// The tag plays in three ways: its first play button plays the sound from
// its start, its second from the position that belongs to the document
// time, and scrubbing keeps the sound in step with the document time while
// the time slider moves or the animation plays. The position in the sound
// is always the document time plus the record's offset.
#pragma once

#include <cmath>

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_types.h"

class BaseDocument;
class BaseObject;
class BaseTag;
class BaseThread;

// The state word of a tag.
enum : LONG {
  STATE_SCRUB_UNSET = 0x7FFFFFFF,                 // after Init, and during a snapshot
  STATE_SCRUB_NEU_0000 = 0x110000,                // times known, no sound to scrub
  STATE_SCRUB_NEU_0001 = 0x110010,                // ready: a sound is held, nothing plays for the tag
  STATE_SCRUB_NEU_SOUNDGESTARTET = 0x110020,      // scrubbing
  STATE_PLAYBUTT_NEU_SOUNDGESTARTET_A = 0x220010,  // the second play button's playback runs
  STATE_PLAYBUTT_NEU_SOUNDGESTARTET_B = 0x220020,  // the first play button's playback runs
};

// The events Execute sends (Message's are in soundvartag_requests.h).
enum : LONG {
  svt_SOUNDVARTAG_HANDLESCRUB_ENABLED_A = 0x600,     // data: LONG[2], the first the scrub-enabled answer
  svt_SOUNDVARTAG_HANDLESCRUB_ISMAINTHREAD = 0x700,  // data: LONG, 1 on the main thread
  svt_SOUNDVARTAG_HANDLESCRUB_CONTINUE_A = 0x800,    // data: Hsvt_execute_record
};

// How playback starts: scrubbing, the first and the second play button.
enum : LONG {
  svt_start_scrubbing = 0x330000,
  svt_start_play_button_a = 0x440000,
  svt_start_play_button_b = 0x440100,
};

// A scrub that drifts this far (seconds) from the document time restarts.
inline constexpr Real svt_acceptable_drift = 0.25;
// TRUE while the player's position keeps within that drift of the position
// the document time asks for.
inline bool svt_compare_with_akzeptable_distanz_ok(Real wanted, Real position) {
  return std::fabs(wanted - position) < svt_acceptable_drift;
}
// The execution priority of the sound tags.
inline constexpr LONG svt_execution_priority = 3000;

// The tag's record of times and playback (its state word is the tag's
// scrub_state). Times are seconds of whole frames.
struct Hsvt_scrubhelp_NEU {
  Real current_time = 0.0;
  Real document_start = 0.0;
  Real preview_start = 0.0;
  Real preview_end = 0.0;
  LONG scrub_allowed = 0;  // the last scrub-enabled answer, 0 or 1
  LONG main_thread = 0;    // Execute runs on the main thread, 0 or 1
  // The document times during which the sound plays, and the position in the
  // sound minus the document time.
  Real window_start = 0.0;
  Real window_end = 0.0;
  Real offset = 0.0;
};

// The arguments of one Execute call.
struct Hsvt_execute_record {
  BaseTag* tag = nullptr;
  BaseDocument* doc = nullptr;
  BaseObject* op = nullptr;
  BaseThread* thread = nullptr;
  LONG priority = 0;
  EXECUTIONFLAGS flags = 0;
};

// Bits of the reasons mask of svt_check_soundscrub_enabled: why scrubbing is off.
enum : LONG {
  svt_scrub_off_thread = 1,          // the thread renders (type flags 2 or 4)
  svt_scrub_off_system = 2,          // the host runs without a user interface
  svt_scrub_off_document = 4,        // the document does not scrub sounds
  svt_scrub_off_switch = 8,          // the tag's scrub switch is off
  svt_scrub_off_object = 16,         // another generator's object, or not selected
  svt_scrub_off_disabled = 32,       // the object is switched off
  svt_scrub_off_hidden = 64,         // the object is hidden in the editor
  svt_scrub_off_not_first_tag = 128,  // an earlier tag of the same type is on the object
};

// Mode 1 with data an Hsvt_execute_record: TRUE when the tag may scrub.
// reasons (may be null) gets the svt_scrub_off_* bits of every failed
// condition. Any other mode, or no record: FALSE.
Bool svt_check_soundscrub_enabled(LONG mode, void* data, LONG* reasons);

// Mode 1: how many tags of the tag's type its object holds from the first tag
// up to and including this one. 0 for another mode or a tag on no object.
LONG get_tag_positionnum(BaseTag* tag, LONG mode);
