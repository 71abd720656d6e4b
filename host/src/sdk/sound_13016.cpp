// Sounds of the newer generation, reached through HostOSTable::Sound: any
// rate, one to eight channels, the file's own sample depth.
#include <cmath>
#include <new>
#include <optional>

#include "sound_internal.h"
#include "sound_samples.h"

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
  if (sound) hostimpl::CountSounds(1);
  return sound;
}

void Free(BaseSound_13016* sound) {
  if (!sound) return;
  delete sound;
  hostimpl::CountSounds(-1);
}

void FlushAll(BaseSound_13016* sound) {
  if (sound) sound->Replace(hostimpl::SoundSamples());
}

Bool Init(BaseSound_13016* sound, LONG samples, Real rate, LONG channels) {
  if (!sound || hostimpl::SoundFailuresNow().init) return FALSE;
  hostimpl::SoundSamples made;
  if (!hostimpl::MakeSilentSamples(samples, channels, 16, rate, &made)) return FALSE;
  sound->Replace(std::move(made));
  return TRUE;
}

void GetSoundInfo(const BaseSound_13016* sound, GeSndInfo_13016* info);

Bool Load(BaseSound_13016* sound, const Filename* name) {
  if (!sound || !name || hostimpl::SoundFailuresNow().load) return FALSE;
  hostimpl::SoundSamples loaded;
  if (!hostimpl::LoadSoundFile(name->GetString().str(), &loaded)) return FALSE;
  sound->Replace(std::move(loaded));
  if (const LONG channels = hostimpl::SoundFailuresNow().loaded_channels; channels != 0) {
    GeSndInfo_13016 info;
    GetSoundInfo(sound, &info);
    info.channels = channels;
    sound->reported = info;
  }
  return TRUE;
}

void GetSoundInfo(const BaseSound_13016* sound, GeSndInfo_13016* info) {
  if (!info) return;
  *info = GeSndInfo_13016();
  if (!sound) return;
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
  *info = GeSndInfo_13016{format.channels, format.bits, format.rate, format.frames};
  return TRUE;
}

}  // namespace

const HostSoundTable hostimpl::kSoundTable = {&Alloc,  &Free,         &FlushAll,    &Init,       &Load,
                                              &GetSoundInfo, &GetRAW, &GetSampleEx, &SetSampleEx, &GetFileInfo};

void hostimpl::SetReportedSoundInfo(BaseSound_13016* sound, const GeSndInfo_13016& info) {
  if (sound) sound->reported = info;
}
