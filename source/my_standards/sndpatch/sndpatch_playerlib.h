// The host's sound-player library of the newer generation, called through
// CheckLib before every use: a host without the library, or with a table that
// does not reach the entry, makes the call do nothing and answer 0.
#pragma once

#include "hostsdk/hs_sound.h"

// The one cache pointer every lookup of the library shares.
extern HostLibrary* lib_GePlaySnd_13016;

// A new player, or null.
GePlaySnd_13016* GePlaySnd_13016_Alloc();
// Frees the player and sets the pointer to null; the pointer stays when the
// library is missing.
void GePlaySnd_13016_Free(GePlaySnd_13016*& player);
Bool GePlaySnd_13016_Open(GePlaySnd_13016* player, LONG count, const BaseSound_13016** sounds, const Real* starts,
                          Real length);
// Opens the player on one sound, from its start, for the sound's length.
Bool GePlaySnd_13016_Open(GePlaySnd_13016* player, const BaseSound_13016* sound);
void GePlaySnd_13016_Close(GePlaySnd_13016* player);
void GePlaySnd_13016_StartAt(GePlaySnd_13016* player, Real seconds);
void GePlaySnd_13016_Scrub(GePlaySnd_13016* player, Real from_seconds, Real to_seconds);
void GePlaySnd_13016_Stop(GePlaySnd_13016* player);
Bool GePlaySnd_13016_IsPlaying(GePlaySnd_13016* player);
Real GePlaySnd_13016_GetPositionEstimate(GePlaySnd_13016* player);
void GePlaySnd_13016_SetScale(GePlaySnd_13016* player, Real scale);
Real GePlaySnd_13016_GetScale(GePlaySnd_13016* player);

// The sound API mode the host's version calls for: 2 (the newer interface)
// above version 12999, else 1.
LONG sound_api_mode_of_host();

// The host's sound table of the newer generation; null on older hosts.
const HostSoundTable* host_sound_table();
