// Sounds of the older generation: 8- or 16-bit, mono or stereo, at one of
// the three rates a frequency code names.
#include <new>

#include "sound_internal.h"
#include "sound_samples.h"

// Gives the class its own name for the shared sample store, which the methods below and
// BaseSoundAccess reach through samples_.
struct BaseSound_12000::Samples : hostimpl::SoundSamples {};

namespace {

// The code of a rate this generation has, or -1.
LONG CodeOfRate(Real rate) {
  // Compares exactly, so only rates equal to the table's three entries match, giving codes 0, 1
  // and 2.
  for (LONG code = 0; code < 3; ++code) {
    if (rate == hostimpl::kOlderSoundRates[code]) return code;
  }
  return -1;
}

// LoadSoundFile applies this check to a file's header: 1 or 2 channels, 8 or 16 bits, and one of
// the three rates. Any other format is refused before its samples are decoded.
bool OlderFormat(const hostimpl::SoundSamples& s) {
  return (s.channels == 1 || s.channels == 2) && (s.bits == 8 || s.bits == 16) && CodeOfRate(s.rate) >= 0;
}

}  // namespace

GeSndInfo_12000::GeSndInfo_12000(const BaseSound_12000& sound) {
  int st = 0;
  int b = 0;
  // GetSoundInfo reports stereo and 16-bit as ints, which are then stored in the info's own
  // fields.
  sound.GetSoundInfo(&st, &b, &freqcode, &samples, nullptr);
  stereo = st;
  b16 = b;
}

BaseSound_12000::BaseSound_12000() : samples_(new (std::nothrow) Samples()) {}
BaseSound_12000::~BaseSound_12000() { delete samples_; }

// The sample store is allocated without throwing, and a sound whose store failed is deleted here.
// Every sound Alloc returns therefore has samples_, which the methods below dereference without
// checking.
BaseSound_12000* BaseSound_12000::Alloc() {
  auto* sound = new (std::nothrow) BaseSound_12000();
  if (sound && !sound->samples_) {
    delete sound;
    return nullptr;
  }
  // Only sounds that are returned are counted, and Free undoes the count.
  if (sound) hostimpl::CountSounds(1);
  return sound;
}

void BaseSound_12000::Free(BaseSound_12000*& sound) {
  if (!sound) return;
  delete sound;
  hostimpl::CountSounds(-1);
  sound = nullptr;
}

void BaseSound_12000::FlushAll() { samples_->Clear(); }

Bool BaseSound_12000::Init(LONG samples, LONG freqcode, Bool stereo, Bool b16) {
  // freqcode indexes kOlderSoundRates, so only 0 to 2 are allowed.
  if (hostimpl::SoundFailuresNow().init || freqcode < 0 || freqcode > 2) return FALSE;
  hostimpl::SoundSamples made;
  // The samples are built into a local first, so a failure leaves the sound's current samples
  // untouched.
  if (!hostimpl::MakeSilentSamples(samples, stereo ? 2 : 1, b16 ? 16 : 8, hostimpl::kOlderSoundRates[freqcode], &made)) return FALSE;
  static_cast<hostimpl::SoundSamples&>(*samples_) = std::move(made);
  return TRUE;
}

Bool BaseSound_12000::Load(const Filename& name) {
  if (hostimpl::SoundFailuresNow().load) return FALSE;
  hostimpl::SoundSamples loaded;
  // A format of the newer generation is refused by its header, before its
  // samples are decoded.
  if (hostimpl::LoadSoundFile(name.GetString().str(), &loaded, &OlderFormat) != hostimpl::SoundLoad::kLoaded) {
    return FALSE;
  }
  static_cast<hostimpl::SoundSamples&>(*samples_) = std::move(loaded);
  return TRUE;
}

void BaseSound_12000::GetSoundInfo(int* stereo, int* b16, LONG* freqcode, LONG* samples, BaseTime* length) const {
  const hostimpl::SoundSamples& s = *samples_;
  if (stereo) *stereo = s.channels == 2 ? 1 : 0;
  if (b16) *b16 = s.bits == 8 ? 0 : 1;
  // An empty sound reports SOUND_FREQ_44100 instead of looking up its rate.
  if (freqcode) *freqcode = s.Empty() ? SOUND_FREQ_44100 : CodeOfRate(s.rate);
  if (samples) *samples = s.frames;
  // Length is frames over rate: for example, 22050 frames at 44100 make half a second.
  if (length) *length = s.Empty() ? BaseTime(0.0) : BaseTime(s.frames, s.rate);
}

void* BaseSound_12000::GetRAW() { return samples_->Empty() ? nullptr : samples_->raw.data(); }

Bool BaseSound_12000::GetSample(LONG i, SData* d) const {
  const hostimpl::SoundSamples& s = *samples_;
  if (!d || !s.Holds(i)) return FALSE;
  d->l = s.Get16(i, 0);
  // For mono, channels - 1 is 0, so left and right both read the single channel.
  d->r = s.Get16(i, s.channels - 1);
  return TRUE;
}

Bool BaseSound_12000::SetSample(LONG i, const SData& d) {
  hostimpl::SoundSamples& s = *samples_;
  if (!s.Holds(i)) return FALSE;
  if (s.channels == 1) {
    // Mono stores the average of left and right: 100 and 300 give 200.
    s.Set16(i, 0, static_cast<WORD>((d.l + d.r) / 2));
  } else {
    s.Set16(i, 0, d.l);
    s.Set16(i, 1, d.r);
  }
  return TRUE;
}

Bool BaseSound_12000::Save(const Filename& name) const {
  hostimpl::ReplaceFailure failure;
  return hostimpl::SaveWavFile(name.GetString().str(), *samples_, failure) ? TRUE : FALSE;
}

// Reaches a sound's samples_ for the WAV helpers below, which work on SoundSamples.
struct BaseSoundAccess {
  static const hostimpl::SoundSamples& Samples(const BaseSound_12000& sound) { return *sound.samples_; }
};

bool hostimpl::SaveWavFile(const std::string& path, const BaseSound_12000& sound, ReplaceFailure& failure,
                           WavEncoding* encoding) {
  return SaveWavFile(path, BaseSoundAccess::Samples(sound), failure, encoding);
}

hostimpl::WavEncoding hostimpl::WavFileBytes(const BaseSound_12000& sound, std::vector<std::uint8_t>* bytes) {
  return WavFileBytes(BaseSoundAccess::Samples(sound), bytes);
}

std::string hostimpl::WavEncodingFailure(WavEncoding encoding, const BaseSound_12000& sound) {
  return WavEncodingFailure(encoding, BaseSoundAccess::Samples(sound));
}
