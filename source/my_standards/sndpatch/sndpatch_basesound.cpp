/*
 * Wraps one host sound behind a single class, holding either a sound object of the older interface
 * or a newer sound reached through the host's sound table. Alloc picks the interface from the host
 * version and records it in api_mode. Later calls branch on api_mode, and on the newer side they
 * check that the table and the entry they need exist before calling it. After Init, Load or
 * LoadChecked succeed, and after each GetSoundInfo, raw is fetched again, so SetSample writes into
 * the current sample memory; FlushAll_new8er nulls it.
 */
#include "my_standards/sndpatch/sndpatch_basesound.h"

#include <cstddef>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/sndpatch/sndpatch_playerlib.h"

namespace {

bool host_has_newer_sounds() { return sound_api_mode_of_host() == 2; }

// Codes 0, 1 and 2 stand for 11025, 22050 and 44100 Hz; any other code gives 0, and Init then
// hands that 0 rate to the host.
Real rate_of_code(LONG freqcode) {
  switch (freqcode) {
    case 0: return 11025.0;
    case 1: return 22050.0;
    case 2: return 44100.0;
    default: return 0.0;
  }
}

// The frequency code of a rate; rates of 0 or below give none (false).
bool code_of_rate(Real rate, LONG* freqcode) {
  // Written as !(rate > 0) so that a NaN rate is also rejected.
  if (!(rate > 0)) return false;
  *freqcode = rate <= 11025.0 ? 0 : rate <= 22050.0 ? 1 : 2;
  return true;
}

GeSndInfo_13016 newer_info(const BaseSound_13016* sound) {
  GeSndInfo_13016 info;
  const HostSoundTable* table = host_sound_table();
  // Without a sound or a table entry, info stays as default-constructed.
  if (sound && table && table->GetSoundInfo) table->GetSoundInfo(sound, &info);
  return info;
}

}  // namespace

double get_GeSndInfo_singlesample_deltatime(LONG freqcode) {
  switch (freqcode) {
    // These are 1/11025, 1/22050 and 1/44100 seconds.
    case 0: return 0.00009070294784580499;
    case 1: return 0.000045351473922902495;
    case 2: return 0.000022675736961451248;
    default: return 0.0;
  }
}

Tmy_BaseSound* Tmy_BaseSound::Alloc(LONG) {
  Tmy_BaseSound* sound = new (std::nothrow, __LINE__, __FILE__) Tmy_BaseSound;
  if (!sound) return nullptr;
  if (host_has_newer_sounds()) {
    sound->api_mode = 2;
    const HostSoundTable* table = host_sound_table();
    // A missing table or entry leaves the wrapper in mode 2 with no host sound, and later calls
    // then fail or do nothing.
    sound->sound_13016 = table && table->Alloc ? table->Alloc() : nullptr;
  } else {
    sound->api_mode = 1;
    sound->sound_12000 = BaseSound_12000::Alloc();
  }
  return sound;
}

void Tmy_BaseSound::Free(Tmy_BaseSound*& sound, LONG) {
  if (!sound) return;
  if (host_has_newer_sounds()) {
    const HostSoundTable* table = host_sound_table();
    if (sound->sound_13016 && table) {
      table->FlushAll(sound->sound_13016);
      table->Free(sound->sound_13016);
    }
  } else if (sound->sound_12000) {
    sound->sound_12000->FlushAll();
    BaseSound_12000::Free(sound->sound_12000);
  }
  sound->sound_12000 = nullptr;
  sound->sound_13016 = nullptr;
  // The pointers were nulled first, so the destructor's release_host_sound finds nothing more to
  // free.
  delete sound;
  sound = nullptr;
}

Tmy_BaseSound::~Tmy_BaseSound() { release_host_sound(); }

void Tmy_BaseSound::release_host_sound() {
  if (api_mode == 1 && sound_12000) {
    sound_12000->FlushAll();
    BaseSound_12000::Free(sound_12000);
  } else if (api_mode == 2 && sound_13016) {
    const HostSoundTable* table = host_sound_table();
    if (table) {
      table->FlushAll(sound_13016);
      table->Free(sound_13016);
    }
  }
  sound_12000 = nullptr;
  sound_13016 = nullptr;
}

void Tmy_BaseSound::refresh_raw() {
  const HostSoundTable* table = host_sound_table();
  // Null whenever the sound, the table or its GetRAW entry is missing.
  raw = sound_13016 && table && table->GetRAW ? static_cast<WORD*>(table->GetRAW(sound_13016)) : nullptr;
}

Bool Tmy_BaseSound::Init(LONG samples, LONG freqcode, int stereo, int b16, LONG) {
  Bool done = FALSE;
  if (api_mode == 1) {
    done = sound_12000 ? sound_12000->Init(samples, freqcode, stereo, b16) : FALSE;
  } else if (api_mode == 2) {
    const HostSoundTable* table = host_sound_table();
    // The newer Init takes a rate in Hz and a channel count, so freqcode is translated and b16 is
    // not passed on.
    done = sound_13016 && table && table->Init
               ? table->Init(sound_13016, samples, rate_of_code(freqcode), stereo ? 2 : 1)
               : FALSE;
    if (done) refresh_raw();
  }
  return done;
}

Bool Tmy_BaseSound::Load(const Filename& name) {
  Bool done = FALSE;
  if (api_mode == 1) {
    done = sound_12000 ? sound_12000->Load(name) : FALSE;
  } else if (api_mode == 2) {
    const HostSoundTable* table = host_sound_table();
    done = sound_13016 && table && table->Load ? table->Load(sound_13016, &name) : FALSE;
    if (done) refresh_raw();
  }
  return done;
}

LONG Tmy_BaseSound::LoadChecked(const Filename& name, SoundFileCheck check, void* user) {
  // A wrapper whose host sound was never made answers NO_MEMORY before anything else is tried.
  if ((api_mode == 1 && !sound_12000) || (api_mode == 2 && !sound_13016)) return SOUND_LOAD_NO_MEMORY;
  const HostSoundTable* table = host_sound_table();
  // On the older interface, or without a checked-load entry, this falls back to plain Load and
  // maps its Bool to DONE or UNREADABLE.
  if (api_mode != 2 || !table || !table->LoadChecked) return Load(name) ? SOUND_LOAD_DONE : SOUND_LOAD_UNREADABLE;
  const LONG answer = table->LoadChecked(sound_13016, &name, check, user);
  if (answer == SOUND_LOAD_DONE) refresh_raw();
  return answer;
}

void Tmy_BaseSound::GetSoundInfo(int* stereo, int* b16, LONG* freqcode, LONG* samples, BaseTime* length,
                                 LONG* channels) {
  if (api_mode == 1) {
    // A local is used so that channels can be derived even when the caller passes no stereo
    // pointer.
    int older_stereo = 0;
    if (sound_12000) sound_12000->GetSoundInfo(&older_stereo, b16, freqcode, samples, length);
    if (stereo) *stereo = older_stereo;
    if (channels) *channels = older_stereo ? 2 : 1;
    GetRAW();
    return;
  }
  if (api_mode != 2) return;
  const GeSndInfo_13016 info = newer_info(sound_13016);
  if (stereo) *stereo = info.channels == 2 ? 1 : 0;
  if (channels) *channels = info.channels;
  if (b16) *b16 = info.bits == 16 ? 1 : 0;
  if (freqcode) code_of_rate(info.rate, freqcode);
  if (samples) *samples = info.samples;
  // Example: 88200 samples at 44100 Hz give 2 seconds; a rate of 0 gives 0 instead of dividing by
  // zero.
  if (length) *length = info.rate != 0 ? BaseTime(info.samples / info.rate) : BaseTime(0.0);
  refresh_raw();
}

LONG Tmy_BaseSound::get_sample_count() {
  LONG samples = 0;
  GetSoundInfo(nullptr, nullptr, nullptr, &samples, nullptr, nullptr);
  return samples;
}

LONG Tmy_BaseSound::get_channel_count() {
  LONG channels = 0;
  GetSoundInfo(nullptr, nullptr, nullptr, nullptr, nullptr, &channels);
  return channels;
}

void* Tmy_BaseSound::GetRAW() {
  if (api_mode == 1) return sound_12000 ? sound_12000->GetRAW() : nullptr;
  if (api_mode != 2) return nullptr;
  refresh_raw();
  return raw;
}

Bool Tmy_BaseSound::GetSample(LONG i, SData* d) {
  if (api_mode == 1) return sound_12000 ? sound_12000->GetSample(i, d) : FALSE;
  const HostSoundTable* table = host_sound_table();
  if (api_mode != 2 || !d || !table || !table->GetSampleEx) return FALSE;
  SDataEx frame;
  // Only the first two values of the frame reach d's left and right.
  const Bool got = table->GetSampleEx(sound_13016, i, &frame);
  if (got) {
    d->l = frame.v[0];
    d->r = frame.v[1];
  }
  return got;
}

void Tmy_BaseSound::SetSample(LONG i, const SData& d) {
  if (api_mode == 1) {
    if (sound_12000) sound_12000->SetSample(i, d);
    return;
  }
  if (api_mode != 2) return;
  const GeSndInfo_13016 info = newer_info(sound_13016);
  if (info.channels == 1 || info.channels == 2) {
    // Straight into the raw memory, but only inside the sound.
    if (info.bits / 8 != 2 || !raw || i < 0 || i >= info.samples) return;
    if (info.channels == 2) {
      // Stereo frames interleave left then right, so frame i starts at word 2i; the size_t cast
      // keeps 2*i out of LONG arithmetic.
      raw[2 * static_cast<std::size_t>(i)] = d.l;
      raw[2 * static_cast<std::size_t>(i) + 1] = d.r;
    } else {
      // Example: l = 100 and r = 300 store 200.
      raw[i] = static_cast<WORD>((d.l + d.r) / 2);
    }
    return;
  }
  const HostSoundTable* table = host_sound_table();
  // Reached only for channel counts other than 1 and 2.
  if (table && table->SetSampleEx) table->SetSampleEx(sound_13016, i, &d);
}

void Tmy_BaseSound::FlushAll_new8er(LONG) {
  if (api_mode == 1) {
    if (sound_12000) sound_12000->FlushAll();
    return;
  }
  const HostSoundTable* table = host_sound_table();
  if (api_mode == 2 && sound_13016 && table && table->FlushAll) table->FlushAll(sound_13016);
  // The samples are gone: the pointer to them must not be written through.
  raw = nullptr;
}

Tcurr_BaseSound get_curr_BaseSound(const Tmy_BaseSound& sound, LONG which) {
  Tcurr_BaseSound chosen;
  // Example: which 0 on a mode-2 wrapper picks newer, and which 12000 picks older whatever the
  // mode.
  const bool older = which == 0 ? sound.api_mode == 1 : which == 12000;
  if (older) {
    chosen.older = sound.sound_12000;
  } else {
    chosen.newer = sound.sound_13016;
  }
  return chosen;
}
