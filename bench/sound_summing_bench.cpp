// A sound variation tag's recompute of its evaluated sound: 8 slots of five
// minutes each with animated gains keyed at the same times or each at its
// own (and, for comparison, constant gains), unfiltered and filtered, timed
// in turns
// against a plain float loop that mixes the same samples with constant gains
// and scales the sum into 16 bits. `recompute_ns` is the time of one whole
// recompute (goal: well under a second), `ratio` its cost against the loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "hostctl/scene_fixture.h"
#include "interleaved_ratio.h"
#include "module_registered.h"
#include "object/framework/plugin_ids.h"
#include "object/sound/tag/grav_tween.h"
#include "object/sound/store/sndpatch2.h"

namespace {

constexpr std::size_t kFiveMinutes = std::size_t{300} * 44100;
constexpr LONG kSlots = 8;

std::vector<WORD> NoiseSamples(std::uint32_t seed) {
  std::vector<WORD> words(kFiveMinutes);
  for (WORD& w : words) {
    seed = seed * 69069U + 1U;
    w = static_cast<WORD>(static_cast<std::int32_t>(seed >> 16U) / 4);
  }
  return words;
}

// How the slots' gains change: not at all, by keys a minute apart at the
// same times for every slot, or at times of each slot's own.
enum class Gains { constant, keyed_together, keyed_apart };

// A sweep generator carrying its sound tag, whose eight slots hold two
// five-minute channels in turn, each slot's gain animated by a key a minute.
class SummingScene {
 public:
  explicit SummingScene(Gains gains) : channels_{NoiseSamples(7), NoiseSamples(11)} {
    if (!ModuleRegistered()) return;
    scene_ = std::make_unique<hostctl::SceneFixture>(
        std::vector<hostctl::ObjectSpec>{hostctl::Obj("G", plugin_ids::sweep_generator)});
    tag_ = scene_->ok() ? (*scene_)["G"]->MakeTag(plugin_ids::sound_tag_sweep) : nullptr;
    core_ = tag_ ? dynamic_cast<SoundVarTag_EvalSoundPart*>(tag_->GetNodeData()) : nullptr;
    if (!core_) return;
    Tmy_new_single_sound_liste* main_list = first_block_made(Tmy_new_single_sound_liste_first_record);
    LONG index[2] = {-1, -1};
    for (int c = 0; c < 2; ++c) {
      Tchecksum16_type cs;
      Tchecksum16_calc::go_compsoundchecksum(channels_[c].data(), cs, static_cast<LONG>(kFiveMinutes),
                                             CHECKSUM_LAYOUT_16BIT_MONO, 0);
      main_list->new_sound_from_existing_sound_RAW(reinterpret_cast<const char*>(channels_[c].data()),
                                                   static_cast<LONG>(kFiveMinutes), 1, cs, &index[c]);
    }
    for (LONG k = 0; k < kSlots; ++k) {
      core_->eval_settings.slot_index[k] = index[k % 2];
      core_->eval_settings.slot_on[k] = 1;
      core_->eval_settings.slot_gain[k] = 0.5;
      if (gains != Gains::constant) AnimateGain(k, gains == Gains::keyed_apart ? 0.37 * static_cast<double>(k) : 0.0);
    }
  }
  bool ok() const { return core_ != nullptr; }
  LONG Recompute(LONG mode) { return core_->OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(tag_, mode, 0); }
  const std::vector<WORD>& channel(LONG k) const { return channels_[k % 2]; }

 private:
  void AnimateGain(LONG k, double offset) {
    CTrack* track = CTrack::Alloc(tag_, DescID(DescLevel(core_->ids_b.channel_gain(k), 19, core_->ids_b.plugin_id())));
    if (!track) return;
    for (int minute = 0; minute <= 5; ++minute) {
      track->SetKey(BaseTime(60.0 * minute + offset), 0.2 + 0.1 * ((minute + k) % 7));
    }
    tag_->InsertTrackLast(track);
  }

  std::vector<WORD> channels_[2];
  std::unique_ptr<hostctl::SceneFixture> scene_;
  BaseTag* tag_ = nullptr;
  SoundVarTag_EvalSoundPart* core_ = nullptr;
};

// The plain loop: the same samples mixed with constant gains, then scaled
// from the sum's extremes into 16 bits.
class PlainMix {
 public:
  explicit PlainMix(const SummingScene& scene) : scene_(scene), mix_(kFiveMinutes), out_(kFiveMinutes) {}
  void operator()() {
    std::fill(mix_.begin(), mix_.end(), 0.0F);
    for (LONG k = 0; k < kSlots; ++k) {
      const WORD* s = scene_.channel(k).data();
      for (std::size_t j = 0; j < kFiveMinutes; ++j) mix_[j] += static_cast<float>(s[j]) * 0.5F;
    }
    const auto [lo, hi] = std::minmax_element(mix_.begin(), mix_.end());
    const float low = *lo;
    const float scale = *hi > low ? 65534.0F / (*hi - low) : 0.0F;
    for (std::size_t j = 0; j < kFiveMinutes; ++j) out_[j] = static_cast<WORD>((mix_[j] - low) * scale - 32767.0F);
    benchmark::DoNotOptimize(out_.data());
  }

 private:
  const SummingScene& scene_;
  std::vector<float> mix_;
  std::vector<WORD> out_;
};

void BM_RecomputeAgainstPlainMix(benchmark::State& state) {
  static SummingScene constant(Gains::constant);
  static SummingScene together(Gains::keyed_together);
  static SummingScene apart(Gains::keyed_apart);
  SummingScene* const scenes[] = {&constant, &together, &apart};
  SummingScene& scene = *scenes[state.range(1)];
  if (!scene.ok()) {
    state.SkipWithError("no tag");
    return;
  }
  const LONG mode = static_cast<LONG>(state.range(0));
  PlainMix plain(scene);
  auto recompute = [&] { benchmark::DoNotOptimize(scene.Recompute(mode)); };
  ReportInterleavedRatio(state, plain, recompute, "plain_ns", "recompute_ns", 1);
  state.counters["recompute_s"] = state.counters["recompute_ns"].value * 1e-9;
}

}  // namespace

// Arguments: the recompute mode (0 unfiltered, 222 filtered) and the gains
// (0 constant, 1 keyed together, 2 keyed apart).
BENCHMARK(BM_RecomputeAgainstPlainMix)
    ->ArgNames({"mode", "animated"})
    ->ArgsProduct({{0, 222}, {1, 2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
