// The most memory the host program holds while the sweep generator's sound
// tag is handed a sound file (vantrel-host soundview), in a process of its
// own: a FLAC file of half a megabyte whose eight channels of silence last
// 60 million frames, far beyond what the tag keeps of one file, against the
// sample's own short sound. The tag refuses the long one by its header, so
// its peak stays that of the short one rather than following the gigabytes
// its samples would take; so too a FLAC file of a megabyte at 1 MHz, short
// once converted, by the samples the host would decode. Two sparse files of
// a gigabyte, a short WAV file and zeros, cost no more: the host reads what
// a header describes, and a file that is no sound only up to where that
// shows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host_process_run.h"
#include "support/sound_files.h"
#include "support/sparse_file.h"
#include "support/temp_dir.h"

namespace {

// Runs the host program with `args`; its peak resident bytes, or -1 when it
// could not be run.
long long PeakOfRun(const std::vector<std::string>& args) {
  const host_process::Run run = host_process::RunHost(args);
  return run.ran ? run.peak_rss_bytes : -1;
}

// The sound sample's scene and its short sound, written once into `dir`.
bool WriteSample(const std::filesystem::path& dir) {
  return PeakOfRun({"sample", "sound", (dir / "sound.scene").string()}) >= 0 &&
         std::filesystem::exists(dir / "sound.wav");
}

void RunSoundview(benchmark::State& state, const std::filesystem::path& dir, const std::filesystem::path& sound) {
  long long peak = 0;
  for (auto _ : state) {
    peak = PeakOfRun({"soundview", (dir / "sound.scene").string(), "Sweep", sound.string(), "--png",
                      (dir / "view.png").string()});
    if (peak < 0) state.SkipWithError("the host program could not be run");
  }
  state.counters["peak_rss_bytes"] = static_cast<double>(peak);
}

void BM_SoundviewPeakShortSound(benchmark::State& state) {
  TempDir dir;
  if (!dir.ok() || !WriteSample(dir.path())) {
    state.SkipWithError("the sound sample could not be written");
    return;
  }
  RunSoundview(state, dir.path(), dir.path() / "sound.wav");
}
BENCHMARK(BM_SoundviewPeakShortSound)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SoundviewPeakLongSilentFlac(benchmark::State& state) {
  TempDir dir;
  const SoundFileFormat flac{SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 8};
  if (!dir.ok() || !WriteSample(dir.path()) || !WriteSilentSoundFile(dir.path() / "silence.flac", flac, 60000000)) {
    state.SkipWithError("the sound files could not be written");
    return;
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(dir.path() / "silence.flac"));
  RunSoundview(state, dir.path(), dir.path() / "silence.flac");
}
BENCHMARK(BM_SoundviewPeakLongSilentFlac)->Iterations(1)->Unit(benchmark::kMillisecond);

// A FLAC file of about a megabyte whose eight channels of silence last 180
// million frames at 1 MHz: under the tag's limit once converted to its rate,
// but 1.4 billion samples as the host would decode them. The tag refuses it
// by that count, before a sample is decoded.
void BM_SoundviewPeakHighRateFlac(benchmark::State& state) {
  TempDir dir;
  const std::filesystem::path flac = dir.path() / "fast.flac";
  constexpr sf_count_t kFrames = 180000000;
  // Written at a rate libsndfile writes, then named 1 MHz in its header.
  if (!dir.ok() || !WriteSample(dir.path()) ||
      !WriteSilentSoundFile(flac, {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 48000, 8}, kFrames) ||
      !SetFlacHeader(flac, 1000000, kFrames)) {
    state.SkipWithError("the sound files could not be written");
    return;
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(flac));
  RunSoundview(state, dir.path(), flac);
}
BENCHMARK(BM_SoundviewPeakHighRateFlac)->Iterations(1)->Unit(benchmark::kMillisecond);

// A WAV file of 4400 frames stretched by a hole to a gigabyte, taking a few
// kilobytes of disk: the host reads the frames its header describes and
// loads it.
void BM_SoundviewPeakSparseGigabyteWav(benchmark::State& state) {
  TempDir dir;
  const std::filesystem::path wav = dir.path() / "sparse.wav";
  std::error_code error;
  if (!dir.ok() || !WriteSample(dir.path()) ||
      !WriteSoundFile(wav, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1}, std::vector<int>(4400, Full16(1000)))) {
    state.SkipWithError("the sound files could not be written");
    return;
  }
  std::filesystem::resize_file(wav, std::uintmax_t{1} << 30, error);
  if (error) {
    state.SkipWithError("the sound file could not be stretched");
    return;
  }
  RunSoundview(state, dir.path(), wav);
}
BENCHMARK(BM_SoundviewPeakSparseGigabyteWav)->Iterations(1)->Unit(benchmark::kMillisecond);

// A gigabyte of zeros, no sound at all, refused from its first bytes.
void BM_SoundviewPeakSparseGigabyteOfZeros(benchmark::State& state) {
  TempDir dir;
  const std::filesystem::path zeros = dir.path() / "zeros.wav";
  if (!dir.ok() || !WriteSample(dir.path()) || !WriteSparseFile(zeros.string(), {}, std::uint64_t{1} << 30)) {
    state.SkipWithError("the sound files could not be written");
    return;
  }
  RunSoundview(state, dir.path(), zeros);
}
BENCHMARK(BM_SoundviewPeakSparseGigabyteOfZeros)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
