// Reads a TIFF file through the host's bitmap, or writes one read so as a PNG
// file, with the allocation shim (picture_alloc_shim.c), when it is
// preloaded, armed around that one step: PICTURE_ALLOC_FAIL_AT=N fails the
// step's Nth C-library allocation.
//
//   picture_alloc_probe decode TIFF      prints "ANSWER ALLOCATIONS CHECKSUM"
//   picture_alloc_probe encode TIFF PNG  prints "ALLOCATIONS" and a second
//                                        line, the error ("" when written)
//   picture_alloc_probe sound FILE       loads a sound file, prints
//                                        "ANSWER ALLOCATIONS CHECKSUM"
//
// ANSWER is the bitmap's answer, ALLOCATIONS those the shim saw (-1 without
// it), CHECKSUM one of the pixels read (the samples for a sound; ANSWER is
// then what the load came to, 0 when loaded).
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "hostctl/png.h"
#include "hostsdk/hs_bitmap.h"
#include "sound_samples.h"

namespace {

using Arm = void (*)(long);
using Disarm = long (*)();

// The shim's arming, around one step.
class ShimWindow {
 public:
  ShimWindow()
      : arm_(reinterpret_cast<Arm>(dlsym(RTLD_DEFAULT, "picture_alloc_shim_arm"))),
        disarm_(reinterpret_cast<Disarm>(dlsym(RTLD_DEFAULT, "picture_alloc_shim_disarm"))) {}
  void Open() const {
    const char* at = std::getenv("PICTURE_ALLOC_FAIL_AT");
    if (arm_) arm_(at ? std::atol(at) : 0);
  }
  long Close() const { return disarm_ ? disarm_() : -1; }

 private:
  Arm arm_;
  Disarm disarm_;
};

constexpr std::uint64_t kFnvStart = 14695981039346656037ULL;

// One step of FNV-1a.
std::uint64_t FnvStep(std::uint64_t hash, std::uint64_t value) { return (hash ^ value) * 1099511628211ULL; }

// FNV-1a over every pixel, row by row.
std::uint64_t PixelChecksum(const BaseBitmap& bmp) {
  std::uint64_t hash = kFnvStart;
  for (LONG y = 0; y < bmp.GetBh(); ++y) {
    for (LONG x = 0; x < bmp.GetBw(); ++x) hash = FnvStep(hash, bmp.GetPixel(x, y));
  }
  return hash;
}

// FNV-1a over the sound's format and sample bytes.
std::uint64_t SoundChecksum(const hostimpl::SoundSamples& sound) {
  std::uint64_t hash = FnvStep(FnvStep(FnvStep(kFnvStart, static_cast<std::uint64_t>(sound.frames)),
                                       static_cast<std::uint64_t>(sound.channels)),
                               static_cast<std::uint64_t>(sound.bits));
  for (const std::uint8_t byte : sound.raw) hash = FnvStep(hash, byte);
  return hash;
}

int LoadSound(const char* file, const ShimWindow& shim) {
  const std::string path(file);
  hostimpl::SoundSamples sound;
  shim.Open();
  hostimpl::SoundLoad answer = hostimpl::SoundLoad::kNoMemory;
  try {
    answer = hostimpl::LoadSoundFile(path, &sound);
  } catch (const std::bad_alloc&) {
    // As the host's sounds answer an allocation the load did not catch.
  }
  const long allocations = shim.Close();
  std::printf("%d %ld %llu\n", static_cast<int>(answer), allocations,
              static_cast<unsigned long long>(SoundChecksum(sound)));
  return 0;
}

int Decode(BaseBitmap& bmp, const char* tiff, const ShimWindow& shim) {
  const Filename name(tiff);
  shim.Open();
  const LONG answer = bmp.Init(name);
  const long allocations = shim.Close();
  std::printf("%ld %ld %llu\n", static_cast<long>(answer), allocations,
              static_cast<unsigned long long>(PixelChecksum(bmp)));
  return 0;
}

int Encode(BaseBitmap& bmp, const char* tiff, const std::string& png, const ShimWindow& shim) {
  if (bmp.Init(Filename(tiff)) != BITMAP_LOADED) return 3;
  std::string error;
  error.reserve(4096);  // the error line is written while the shim is armed
  shim.Open();
  try {
    hostctl::SaveBitmapPng(bmp, png, 1, &error);
  } catch (const std::bad_alloc&) {
    // As the host program answers an allocation its callers did not catch.
    error = "out of memory";
  }
  const long allocations = shim.Close();
  std::printf("%ld\n%s\n", allocations, error.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool decode = argc == 3 && std::strcmp(argv[1], "decode") == 0;
  const bool encode = argc == 4 && std::strcmp(argv[1], "encode") == 0;
  const bool sound = argc == 3 && std::strcmp(argv[1], "sound") == 0;
  if (!decode && !encode && !sound) {
    std::fprintf(stderr, "usage: picture_alloc_probe decode TIFF | encode TIFF PNG | sound FILE\n");
    return 2;
  }
  const ShimWindow shim;
  if (sound) return LoadSound(argv[2], shim);
  BaseBitmap* bmp = BaseBitmap::Alloc();
  if (!bmp) return 3;
  const int status = decode ? Decode(*bmp, argv[2], shim) : Encode(*bmp, argv[2], argv[3], shim);
  BaseBitmap::Free(bmp);
  return status;
}
