// Bitmaps read from TIFF files with libtiff.
#include <tiffio.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "file_bytes_memo.h"
#include "hostsdk/hs_bitmap.h"
#include "os_table.h"
#include "registry_store.h"
#include "regular_file.h"
#include "tiff_codec_guard.h"

namespace {

// Whether a libtiff message, in lower case, tells of a refused allocation:
// libtiff answers one like any damage, and only its message tells them apart
// ("Failed to allocate memory for ...", "Out of memory ...", "No space for
// ...", a failed "Insertion in" its offset maps). Its Deflate decoder passes
// on zlib's reason for a set-up that failed, which zlib leaves empty when
// its allocation was refused, the one way that set-up fails.
bool NamesMemory(std::string_view lower) {
  return lower.empty() || lower.find("memory") != std::string_view::npos ||
         lower.find("no space") != std::string_view::npos || lower.find("alloc") != std::string_view::npos ||
         lower.find("insertion in") != std::string_view::npos;
}

// What libtiff said while one file was decoded: by default it writes to
// stderr the problems of damaged or foreign files, which for the host are
// only a refused image, told apart from a want of memory.
struct TiffMessages {
  bool named_memory = false;
};

__attribute__((format(printf, 4, 0))) int NoteTiffMessage(TIFF*, void* user, const char*, const char* format,
                                                          va_list args) {
  // Formatted on the stack: the message may be about memory that ran out.
  char text[256];
  const int length = std::vsnprintf(text, sizeof text, format, args);
  if (length < 0) return 1;
  const std::size_t kept = std::min(static_cast<std::size_t>(length), sizeof text - 1);
  std::transform(text, text + kept, text, [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  auto* messages = static_cast<TiffMessages*>(user);
  messages->named_memory = messages->named_memory || NamesMemory(std::string_view(text, kept));
  return 1;
}

struct TiffCloser {
  void operator()(TIFF* tif) const { TIFFClose(tif); }
};
struct OptionsFreer {
  void operator()(TIFFOpenOptions* o) const { TIFFOpenOptionsFree(o); }
};

// libtiff's packed ABGR pixel as 0xRRGGBBAA.
ULONG ToRgba(uint32_t abgr) {
  return (static_cast<ULONG>(TIFFGetR(abgr)) << 24) | (static_cast<ULONG>(TIFFGetG(abgr)) << 16) |
         (static_cast<ULONG>(TIFFGetB(abgr)) << 8) | static_cast<ULONG>(TIFFGetA(abgr));
}

const char* BitmapProblem(LONG answer) {
  switch (answer) {
    case BITMAP_MISSING: return "missing";
    case BITMAP_TOO_LARGE: return "larger than the host reads";
    case BITMAP_OUT_OF_MEMORY: return "out of memory";
    default: return "damaged, or no TIFF image";
  }
}

// While registration is open, images that do not load are noted: a module
// leaves out a plug-in whose icon is damaged without telling the host.
LONG Noted(LONG answer, const std::string& path) {
  auto& r = hostimpl::registry_store::Get();
  if (answer != BITMAP_LOADED && r.registration_open) {
    const size_t slash = path.rfind('/');
    try {
      r.resource_problems.push_back(
          {slash == std::string::npos ? path : path.substr(slash + 1), BitmapProblem(answer), 0, std::string()});
      r.problem_pending = true;
    } catch (const std::bad_alloc&) {
      // Only the note is lost; the answer stands.
    }
  }
  return answer;
}

// An image as its file gives it.
struct DecodedImage {
  std::vector<ULONG> pixels;  // width * height, row by row
  LONG width = 0;
  LONG height = 0;
  bool has_alpha = false;
};

// Images decoded so far: a module loads the same icon files at every start.
hostimpl::FileBytesMemo<DecodedImage>& DecodedImages() {
  static hostimpl::FileBytesMemo<DecodedImage> memo;
  return memo;
}

// The answer for a file whose bytes could not be read.
LONG UnreadFileAnswer(hostimpl::FileReadResult read) {
  switch (read) {
    case hostimpl::FileReadResult::kCannotOpen: return BITMAP_MISSING;
    case hostimpl::FileReadResult::kOutOfMemory: return BITMAP_OUT_OF_MEMORY;
    default: return BITMAP_UNREADABLE;
  }
}

// A file's bytes as libtiff reads them. The image is decoded from the very
// bytes kept beside it, so the file is read once, and what is kept is what
// those bytes give even when the file changes meanwhile.
struct TiffBytes {
  const std::vector<std::uint8_t>& bytes;
  std::uint64_t at = 0;
};

tmsize_t ReadTiffBytes(thandle_t stream, void* out, tmsize_t size) {
  auto& s = *static_cast<TiffBytes*>(stream);
  const std::uint64_t total = s.bytes.size();
  if (size <= 0 || s.at >= total) return 0;
  const std::uint64_t n = std::min<std::uint64_t>(static_cast<std::uint64_t>(size), total - s.at);
  std::memcpy(out, s.bytes.data() + s.at, static_cast<std::size_t>(n));
  s.at += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t RefuseTiffWrite(thandle_t, void*, tmsize_t) { return -1; }

// As lseek: the offset is signed for SEEK_CUR and SEEK_END, and a place
// before the start is refused.
toff_t SeekTiffBytes(thandle_t stream, toff_t offset, int whence) {
  auto& s = *static_cast<TiffBytes*>(stream);
  const std::uint64_t base = whence == SEEK_CUR ? s.at : whence == SEEK_END ? s.bytes.size() : 0;
  const auto delta = static_cast<std::int64_t>(offset);
  if (delta < 0 && static_cast<std::uint64_t>(-(delta + 1)) >= base) return static_cast<toff_t>(-1);
  s.at = base + offset;
  return s.at;
}

int CloseTiffBytes(thandle_t) { return 0; }

toff_t TiffBytesSize(thandle_t stream) { return static_cast<TiffBytes*>(stream)->bytes.size(); }

int NoTiffMap(thandle_t, void**, toff_t*) { return 0; }

void NoTiffUnmap(thandle_t, void*, toff_t) {}

// Decodes the bytes of the TIFF file at `path` into *image: BITMAP_LOADED,
// or why not.
LONG DecodeTiff(const char* path, const std::vector<std::uint8_t>& bytes, DecodedImage* image) {
  std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(hostimpl::GuardTiffCodecs() ? TIFFOpenOptionsAlloc() : nullptr);
  if (!options) {
    hostimpl::CountRuntimeRefusal();
    return BITMAP_OUT_OF_MEMORY;
  }
  TiffMessages messages;
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), &NoteTiffMessage, &messages);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), &NoteTiffMessage, &messages);
  // A file libtiff gives up on is damaged, unless it told of memory first.
  // Its allocations are the C library's, which no handler of the host's
  // counts: a refused one is counted here, so that what goes on without the
  // image (a module's registration) is known to have lost memory.
  const auto refused = [&messages] {
    if (!messages.named_memory) return BITMAP_UNREADABLE;
    hostimpl::CountRuntimeRefusal();
    return BITMAP_OUT_OF_MEMORY;
  };
  TiffBytes stream{bytes};
  std::unique_ptr<TIFF, TiffCloser> tif(TIFFClientOpenExt(path, "rm", &stream, &ReadTiffBytes, &RefuseTiffWrite,
                                                          &SeekTiffBytes, &CloseTiffBytes, &TiffBytesSize,
                                                          &NoTiffMap, &NoTiffUnmap, options.get()));
  if (!tif) return refused();

  uint32_t w = 0;
  uint32_t h = 0;
  if (!TIFFGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) || !TIFFGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h) ||
      w == 0 || h == 0) {
    return refused();
  }
  if (w > static_cast<uint32_t>(BITMAP_MAX_SIDE) || h > static_cast<uint32_t>(BITMAP_MAX_SIDE)) {
    return BITMAP_TOO_LARGE;
  }
  std::vector<uint32_t> raster;
  std::vector<ULONG> pixels;
  try {
    raster.resize(static_cast<size_t>(w) * h);
    pixels.resize(raster.size());
  } catch (const std::bad_alloc&) {
    return BITMAP_OUT_OF_MEMORY;
  }
  if (!TIFFReadRGBAImageOriented(tif.get(), w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
    return refused();
  }
  bool transparent = false;
  for (size_t i = 0; i < raster.size(); ++i) {
    pixels[i] = ToRgba(raster[i]);
    transparent = transparent || (pixels[i] & 0xFFU) != 0xFFU;
  }
  image->pixels = std::move(pixels);
  // An image that is opaque everywhere needs no alpha channel.
  image->has_alpha = transparent;
  image->width = static_cast<LONG>(w);
  image->height = static_cast<LONG>(h);
  return BITMAP_LOADED;
}

}  // namespace

BaseBitmap* BaseBitmap::Alloc() {
  void* mem = hostimpl::OsTable()->Alloc(static_cast<LONG>(sizeof(BaseBitmap)), __LINE__, __FILE__);
  return mem ? new (mem) BaseBitmap() : nullptr;
}

void BaseBitmap::Free(BaseBitmap*& bmp) {
  if (!bmp) return;
  bmp->~BaseBitmap();
  hostimpl::OsTable()->Free(bmp);
  bmp = nullptr;
}

LONG BaseBitmap::Init(const Filename& name) {
  // Without memory for the path's copy the answer is memory, never an
  // exception into the module.
  try {
    return Noted(Load(name.GetString().c_str()), name.GetString().str());
  } catch (const std::bad_alloc&) {
    Clear();
    return BITMAP_OUT_OF_MEMORY;
  }
}

LONG BaseBitmap::Load(const char* path) {
  Clear();
  DecodedImage image;
  try {
    // The path is copied to look up and keep the image.
    const std::string name(path);
    std::vector<std::uint8_t> bytes;
    const hostimpl::FileReadResult read = hostimpl::ReadRegularFile(name, &bytes).result;
    if (read != hostimpl::FileReadResult::kRead) return UnreadFileAnswer(read);
    if (!DecodedImages().CopyKept(name, bytes, &image)) {
      const LONG answer = DecodeTiff(path, bytes, &image);
      if (answer != BITMAP_LOADED) return answer;
      DecodedImages().Keep(name, std::move(bytes), image);
    }
  } catch (const std::bad_alloc&) {
    return BITMAP_OUT_OF_MEMORY;
  }
  pixels_ = std::move(image.pixels);
  has_alpha_ = image.has_alpha;
  width_ = image.width;
  height_ = image.height;
  return BITMAP_LOADED;
}

ULONG BaseBitmap::GetPixel(LONG x, LONG y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Bool BaseBitmap::GetPart(LONG x, LONG y, LONG w, LONG h, BaseBitmap* dst) const {
  if (!dst || w < 1 || h < 1 || x < 0 || y < 0) return FALSE;
  if (static_cast<LLONG>(x) + w > width_ || static_cast<LLONG>(y) + h > height_) return FALSE;
  // Row by row: a module registers its icons as parts of its bitmaps at every
  // start.
  std::vector<ULONG> part(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (LONG row = 0; row < h; ++row) {
    const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y + row) * width_ + x);
    std::copy(from, from + w, part.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(row) * w));
  }
  dst->pixels_ = std::move(part);
  dst->width_ = w;
  dst->height_ = h;
  dst->has_alpha_ = has_alpha_;
  return TRUE;
}
