// The sound sample, frames 0 to 90 at 30 fps: the generators of the sweep,
// tween, helix, mixing and growth samples side by side, each with the sound
// tag of its kind loaded from a WAV file the sample writes beside the scene
// file: one second of silence, then one second of a 220 Hz square wave at
// half scale. The sound value is thus 0 up to frame 29 and 1 from frame 30 to
// 59; after frame 60 there is no sound and the generators keep their own
// values. In each tag one target of a parameter its generator reads is set
// apart from the generator's own value, and the master gain is 1.
#include "sample_table.h"

#include <sndfile.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "../soundview.h"
#include "hostsdk/hs_splinedata.h"

namespace {

constexpr LONG kFps = 30;
constexpr LONG kLastFrame = 90;

constexpr int kSampleRate = 44100;
constexpr int kSquareHz = 220;
constexpr short kSquareAmplitude = 16384;

// Every sound tag keeps its master gain under this ID.
constexpr LONG kMasterGain = 22500;

// A Real target of the tag: `value` in place of the generator's own.
struct RealTarget {
  LONG id;
  Real value;
};

// The generators taken from the other samples, one each, and the target set
// apart in their tags.
struct TaggedGenerator {
  BaseDocument* (*make)();
  LONG generator;  // the type of the sample's object that is moved over
  RealTarget target;
};

// The tween's response curve, a Real nowhere: its target is a curve.
constexpr LONG kTweenGenerator = 1018162;
constexpr LONG kTweenCurve = 10200;
const char* const kTweenTargetCurve = "x * x";

constexpr TaggedGenerator kGenerators[] = {
    {MakeSweepSample, 1018445, {310200, 150.0}},  // the first part's size, in percent
    {MakeTweenSample, kTweenGenerator, {0, 0.0}},
    {MakeHelixSample, 1028681, {703010, 40.0}},  // the radius at the start
    {MakeMixSample, 1018443, {50030, 0.9}},      // the mix
    {MakeGrowthSample, 1029141, {600120, 0.3}},  // where the growth starts
};

// Spacing of the generators along x, so that they do not overlap.
constexpr Real kSpacing = 1200;

// The sample's sound file: one second of silence, then one second of the
// square wave; mono, 16 bits at 44.1 kHz.
bool WriteSound(const std::string& path) {
  std::vector<short> samples(2 * kSampleRate, 0);
  const int half_period = kSampleRate / (2 * kSquareHz);
  for (size_t i = kSampleRate; i < samples.size(); ++i) {
    const bool high = ((i - kSampleRate) / half_period) % 2 == 0;
    samples[i] = high ? kSquareAmplitude : static_cast<short>(-kSquareAmplitude);
  }
  SF_INFO info{};
  info.samplerate = kSampleRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t written = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  return sf_close(file) == 0 && written == static_cast<sf_count_t>(samples.size());
}

// The first top-level object of that type in the sample `make` makes, taken
// out of it (its children and tracks go with it); null when there is none.
BaseObject* TakeGenerator(BaseDocument* (*make)(), LONG type) {
  BaseDocument* sample = make();
  BaseObject* op = sample ? sample->GetFirstObject() : nullptr;
  while (op && op->GetType() != type) op = op->GetNext();
  if (op) op->Remove();
  BaseDocument::Free(sample);
  return op;
}

// Sets the tween tag's response curve apart from the tween's own.
bool SetTweenTarget(BaseTag* tag) {
  GeData* data = tag->GetDataInstance()->GetDataPointerWritable(kTweenCurve);
  auto* curve = data ? static_cast<SplineData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
  return curve && curve->MakeUserSpline(String(kTweenTargetCurve), 11);
}

bool SetTarget(BaseTag* tag, const TaggedGenerator& g) {
  if (g.generator == kTweenGenerator) return SetTweenTarget(tag);
  tag->GetDataInstance()->SetReal(g.target.id, g.target.value);
  return true;
}

// Gives the generator its sound tag, loaded from the sound file through the
// tag's load button as a user does.
bool TagWithSound(BaseObject* op, const TaggedGenerator& g, const std::string& sound) {
  std::string error;
  BaseTag* tag = SoundTagOf(op, error);
  if (!tag || !SetTarget(tag, g)) return false;
  tag->GetDataInstance()->SetReal(kMasterGain, 1.0);
  return LoadSound(tag, sound, error);
}

}  // namespace

BaseDocument* MakeSoundSample(const std::string& scene_file) {
  const std::string sound = std::filesystem::path(scene_file).replace_extension(".wav").string();
  BaseDocument* doc = WriteSound(sound) ? BaseDocument::Alloc() : nullptr;
  if (!doc) return nullptr;
  doc->SetFps(kFps);
  doc->SetMinTime(BaseTime(0, kFps));
  doc->SetMaxTime(BaseTime(kLastFrame, kFps));
  BaseObject* previous = nullptr;
  Real x = 0;
  for (const TaggedGenerator& g : kGenerators) {
    BaseObject* op = TakeGenerator(g.make, g.generator);
    if (!op) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    op->SetMl(MatrixMove(LVector(x, 0, 0)));
    doc->InsertObject(op, nullptr, previous);
    previous = op;
    x += kSpacing;
    if (!TagWithSound(op, g, sound)) {
      BaseDocument::Free(doc);
      return nullptr;
    }
  }
  return doc;
}
