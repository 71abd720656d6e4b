// Sounds of the newer generation, reached through HostOSTable::Sound: any
// rate, one to eight channels, the file's own sample depth.
#include <cmath>
#include <new>
#include <optional>

#include "sound_internal.h"
#include "sound_samples.h"

// A newer-generation sound: its samples, plus an optional override of the format GetSoundInfo
// reports.
struct BaseSound_13016 {
  hostimpl::SoundSamples samples;
  std::optional<GeSndInfo_13016> reported;  // what a test made the host report instead

  // New samples, and the true format reported again.
  void Replace(hostimpl::SoundSamples&& s) {
    samples = std::move(s);
    reported.reset();
  }
};

namespace {

BaseSound_13016* Alloc() {
  auto* sound = new (std::nothrow) BaseSound_13016();
  // Only allocated sounds are counted, and Free undoes the count, so LiveSounds tracks the sounds
  // still alive.
  if (sound) hostimpl::CountSounds(1);
  return sound;
}

void Free(BaseSound_13016* sound) {
  if (!sound) return;
  delete sound;
  hostimpl::CountSounds(-1);
}

void FlushAll(BaseSound_13016* sound) {
  // Empties the sound and also drops any reported override.
  if (sound) sound->Replace(hostimpl::SoundSamples());
}

Bool Init(BaseSound_13016* sound, LONG samples, Real rate, LONG channels) {
  if (!sound || hostimpl::SoundFailuresNow().init) return FALSE;
  hostimpl::SoundSamples made;
  // Newer sounds are always made at 16 bits; the limits on channels and rate are left to
  // MakeSilentSamples.
  if (!hostimpl::MakeSilentSamples(samples, channels, 16, rate, &made)) return FALSE;
  sound->Replace(std::move(made));
  return TRUE;
}

void GetSoundInfo(const BaseSound_13016* sound, GeSndInfo_13016* info);

GeSndInfo_13016 InfoOf(const hostimpl::SoundSamples& s) { return GeSndInfo_13016{s.channels, s.bits, s.rate, s.frames}; }

// Turns LoadSoundFile's outcome into a SOUND_LOAD_ code. The sound is replaced only on success, so
// a failed load keeps the old samples and override.
LONG LoadChecked(BaseSound_13016* sound, const Filename* name, SoundFileCheck check, void* user) {
  if (!sound || !name) return SOUND_LOAD_UNREADABLE;
  hostimpl::SoundSamples loaded;
  // An injected load failure strikes once the header is read and accepted:
  // a file the check refuses is refused by its header all the same.
  bool injected = false;
  // Runs on the header's format. It tells the header observer, lets the caller's check refuse the
  // format, and then applies any injected failure, recording that the failure was injected so the
  // result can be told apart.
  const auto accept = [check, user, &injected](const hostimpl::SoundSamples& format) {
    hostimpl::SoundHeaderRead();
    const GeSndInfo_13016 info = InfoOf(format);
    if (check && check(&info, user) == FALSE) return false;
    injected = hostimpl::SoundFailuresNow().load;
    return !injected;
  };
  // Starts as kNoMemory, so a bad_alloc thrown before LoadSoundFile returns is reported as
  // SOUND_LOAD_NO_MEMORY.
  hostimpl::SoundLoad result = hostimpl::SoundLoad::kNoMemory;
  try {
    result = hostimpl::LoadSoundFile(name->GetString().str(), &loaded, accept);
  } catch (const std::bad_alloc&) {
    // The file's name could not be copied: memory ran out before the file was opened.
  }
  switch (result) {
    case hostimpl::SoundLoad::kLoaded:
      break;
    case hostimpl::SoundLoad::kNoMemory:
      return SOUND_LOAD_NO_MEMORY;
    case hostimpl::SoundLoad::kNotAccepted:
      // A refusal by the caller's check gives REFUSED, while an injected failure looks like an
      // unreadable file.
      return injected ? SOUND_LOAD_UNREADABLE : SOUND_LOAD_REFUSED;
    default:
      return SOUND_LOAD_UNREADABLE;
  }
  sound->Replace(std::move(loaded));
  // When a test sets loaded_channels, the sound reports that channel count and its true format
  // otherwise. Replace has just cleared reported, so GetSoundInfo here reads the samples.
  if (const LONG channels = hostimpl::SoundFailuresNow().loaded_channels; channels != 0) {
    GeSndInfo_13016 info;
    GetSoundInfo(sound, &info);
    info.channels = channels;
    sound->reported = info;
  }
  return SOUND_LOAD_DONE;
}

Bool Load(BaseSound_13016* sound, const Filename* name) {
  return LoadChecked(sound, name, nullptr, nullptr) == SOUND_LOAD_DONE ? TRUE : FALSE;
}

void GetSoundInfo(const BaseSound_13016* sound, GeSndInfo_13016* info) {
  if (!info) return;
  *info = GeSndInfo_13016();
  if (!sound) return;
  // An override, set by a load or by SetReportedSoundInfo, takes precedence over the samples.
  if (sound->reported) {
    *info = *sound->reported;
    return;
  }
  const hostimpl::SoundSamples& s = sound->samples;
  info->channels = s.channels;
  info->bits = s.bits;
  info->rate = s.rate;
  info->samples = s.frames;
}

void* GetRAW(BaseSound_13016* sound) {
  return sound && !sound->samples.Empty() ? sound->samples.raw.data() : nullptr;
}

Bool GetSampleEx(const BaseSound_13016* sound, LONG i, SDataEx* d) {
  if (!sound || !d || !sound->samples.Holds(i)) return FALSE;
  *d = SDataEx();
  for (LONG c = 0; c < sound->samples.channels; ++c) d->v[c] = sound->samples.Get16(i, c);
  return TRUE;
}

// Takes only a stereo pair. Mono stores the average, and a sound with more than two channels has
// only its first two set.
Bool SetSampleEx(BaseSound_13016* sound, LONG i, const SData* d) {
  if (!sound || !d || !sound->samples.Holds(i)) return FALSE;
  hostimpl::SoundSamples& s = sound->samples;
  if (s.channels == 1) {
    s.Set16(i, 0, static_cast<WORD>((d->l + d->r) / 2));
  } else {
    s.Set16(i, 0, d->l);
    s.Set16(i, 1, d->r);
  }
  return TRUE;
}

Bool GetFileInfo(const Filename* name, GeSndInfo_13016* info) {
  hostimpl::SoundSamples format;
  if (!name || !info || !hostimpl::ReadSoundFileFormat(name->GetString().str(), &format)) return FALSE;
  // The observer hears of this header read just as it does for a load.
  hostimpl::SoundHeaderRead();
  *info = InfoOf(format);
  return TRUE;
}

}  // namespace

// The entries follow HostSoundTable's members in declaration order, which is the order aggregate
// initialisation fills them.
const HostSoundTable hostimpl::kSoundTable = {&Alloc,  &Free,         &FlushAll,    &Init,       &Load,
                                              &GetSoundInfo, &GetRAW, &GetSampleEx, &SetSampleEx, &GetFileInfo,
                                              &LoadChecked};

void hostimpl::SetReportedSoundInfo(BaseSound_13016* sound, const GeSndInfo_13016& info) {
  // The override holds until Init, FlushAll or a successful load replaces the samples.
  if (sound) sound->reported = info;
}
