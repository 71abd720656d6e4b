// The sound sample, frames 0 to 90 at 30 fps: the generators of the sweep,
// tween, helix, mixing and growth samples side by side, each with the sound
// tag of its kind loaded from a WAV file the sample writes beside the scene
// file: one second of silence, then one second of a 220 Hz square wave at
// half scale. The sound value is thus 0 up to frame 29 and 1 from frame 30 to
// 59; after frame 60 there is no sound and the generators keep their own
// values. Each tag takes over its generator's values by its take-over
// buttons, as a user does, and then one target of a parameter the generator
// reads is set apart from the generator's own value; the master gain is 1.
#include "sample_table.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "sound_tag_panel.h"
#include "hostctl/description.h"
#include "hostctl/files.h"
#include "hostctl/files_saved_together.h"
#include "hostsdk/hs_sound.h"
#include "hostsdk/hs_splinedata.h"
#include "object/framework/plugin_ids.h"

namespace sound_sample {

constexpr LONG kFps = 30;
constexpr LONG kLastFrame = 90;

constexpr int kSampleRate = 44100;
constexpr int kSquareHz = 220;
constexpr short kSquareAmplitude = 16384;

// Every sound tag keeps its master gain under this ID.
constexpr LONG kMasterGain = 22500;

// A target of the tag: `value` in place of the generator's own, a LONG
// parameter's when `whole`.
struct Target {
  LONG id;
  Real value;
  bool whole = false;

  GeData data() const { return whole ? GeData(static_cast<LONG>(value)) : GeData(value); }
};

// The generators taken from the other samples, one each, the target set
// apart in their tags and the tags' take-over buttons, one per group of
// targets (0 ends the list).
struct TaggedGenerator {
  BaseDocument* (*make)();
  LONG generator;  // the type of the sample's object that is moved over
  Target target;
  LONG take_over[5];
};

// The tween's sound tag varies only its response curve.
constexpr LONG kTweenGenerator = plugin_ids::tween_generator;
constexpr LONG kTweenCurve = 10200;
const char* const kTweenTargetCurve = "x * x";

constexpr TaggedGenerator kGenerators[] = {
    // parts from the second on
    {MakeSweepSample, plugin_ids::sweep_generator, {306200, 2, true}, {340300, 340310, 340320}},
    {MakeTweenSample, kTweenGenerator, {0, 0.0}, {21200}},
    // the radius at the start
    {MakeHelixSample, plugin_ids::helix_generator, {703010, 40.0}, {21200, 21300, 21400, 21500}},
    {MakeMixSample, plugin_ids::mixing_generator, {50030, 0.9}, {530310}},  // the mix
    // where the growth starts
    {MakeGrowthSample, plugin_ids::growth_object, {600120, 0.3}, {502800, 502900, 503000}},
};

// Spacing of the generators along x, so that they do not overlap.
constexpr Real kSpacing = 1200;

// The sample's sound file: one second of silence, then one second of the
// square wave; mono, 16 bits at 44.1 kHz, as the host's own sound saves it.
// Added to the files saved with the scene: it takes its name only with the
// scene, and is read from where it waits until then.
bool AddSound(const std::string& path, hostctl::FilesSavedTogether& files, std::string* error) {
  BaseSound_12000* sound = BaseSound_12000::Alloc();
  bool ok = sound && sound->Init(2 * kSampleRate, SOUND_FREQ_44100, FALSE, TRUE);
  for (LONG i = kSampleRate; ok && i < 2 * kSampleRate; ++i) {
    // The half period at 44.1 kHz is no whole number of samples: counting
    // half periods from the sample's time keeps the frequency exact.
    const bool high = (i - kSampleRate) * 2 * kSquareHz / kSampleRate % 2 == 0;
    const WORD v = high ? kSquareAmplitude : static_cast<short>(-kSquareAmplitude);
    ok = sound->SetSample(i, SData{v, v}) != FALSE;
  }
  if (!ok) *error = hostctl::NotWritten(path, "out of memory for the sound");
  ok = ok && files.AddSound(path, *sound, error);
  BaseSound_12000::Free(sound);
  return ok;
}

// Whether `scene_file` is, or leads by symbolic links to, the sound file,
// there or not yet there.
bool LeadsToSound(const std::string& scene_file, const std::string& sound) {
  namespace fs = std::filesystem;
  if (scene_file == sound || hostctl::SameFile(scene_file, sound)) return true;
  std::error_code ec;
  const fs::path own = fs::weakly_canonical(sound, ec);
  if (ec) return false;
  fs::path at = scene_file;
  // As many links as the system follows.
  for (int links = 0; links < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++links) {
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) return false;
    at = next.is_absolute() ? next : at.parent_path() / next;
    if (fs::weakly_canonical(at, ec) == own && !ec) return true;
  }
  return false;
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
  const GeData* own = tag->GetDataInstance()->GetDataPointer(kTweenCurve);
  if (!own) return false;
  GeData changed = *own;
  auto* curve = static_cast<SplineData*>(changed.GetCustomDataWritable(CUSTOMDATATYPE_SPLINE));
  return curve && curve->MakeUserSpline(String(kTweenTargetCurve), 11) &&
         hostctl::UserSetParameter(tag, kTweenCurve, changed);
}

bool SetTarget(BaseTag* tag, const TaggedGenerator& g) {
  if (g.generator == kTweenGenerator) return SetTweenTarget(tag);
  return hostctl::UserSetParameter(tag, g.target.id, g.target.data());
}

// Gives the generator its sound tag, with the generator's values taken over
// and the sound loaded from the sound file through the tag's buttons, as a
// user does.
bool TagWithSound(BaseObject* op, const TaggedGenerator& g, const std::string& sound) {
  std::string error;
  BaseTag* tag = SoundTagOf(op, error);
  if (!tag) return false;
  for (LONG button : g.take_over) {
    if (button) hostctl::PressButton(tag, button);
  }
  if (!SetTarget(tag, g)) return false;
  return hostctl::UserSetParameter(tag, kMasterGain, GeData(1.0)) && LoadSound(tag, sound, error);
}

}  // namespace sound_sample

BaseDocument* MakeSoundSample(const std::string& scene_file, hostctl::FilesSavedTogether& files, std::string* error) {
  using namespace sound_sample;
  const std::string sound = std::filesystem::path(scene_file).replace_extension(".wav").string();
  // A scene file that is its sound, by name or by any path to it (a link
  // there, a hard link), would be written over the sound.
  if (LeadsToSound(scene_file, sound)) {
    *error = hostctl::NotWritten(scene_file, "it would be written over the sample's own sound file");
    return nullptr;
  }
  // Both files are looked at before either is written.
  if (!hostctl::FilesSavedTogether::Check(scene_file, error) || !hostctl::FilesSavedTogether::Check(sound, error) ||
      !AddSound(sound, files, error)) {
    return nullptr;
  }
  BaseDocument* doc = BaseDocument::Alloc();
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
