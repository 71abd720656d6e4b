// PNG files of bitmaps and user-area canvases, written with libpng.
#include <png.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string_view>
#include <vector>

#include "file_replace.h"
#include "hostctl/files.h"
#include "hostctl/png.h"

namespace {

using PixelAt = std::function<ULONG(LONG x, LONG y)>;

// The w x h picture enlarged `scale` times, as RGBA bytes row by row.
std::vector<png_byte> ScaledRgba(LONG w, LONG h, LONG scale, const PixelAt& pixel_at) {
  const size_t out_w = static_cast<size_t>(w) * static_cast<size_t>(scale);
  const size_t out_h = static_cast<size_t>(h) * static_cast<size_t>(scale);
  std::vector<png_byte> bytes(out_w * out_h * 4);
  for (size_t y = 0; y < out_h; ++y) {
    for (size_t x = 0; x < out_w; ++x) {
      const ULONG rgba = pixel_at(static_cast<LONG>(x / static_cast<size_t>(scale)),
                                  static_cast<LONG>(y / static_cast<size_t>(scale)));
      png_byte* p = &bytes[(y * out_w + x) * 4];
      p[0] = static_cast<png_byte>(rgba >> 24);
      p[1] = static_cast<png_byte>(rgba >> 16);
      p[2] = static_cast<png_byte>(rgba >> 8);
      p[3] = static_cast<png_byte>(rgba);
    }
  }
  return bytes;
}

// The PNG file's bytes for the RGBA picture into *encoded; false when libpng
// made none, with *out_of_memory telling whether it ran out of memory (it
// answers that like any failure, and only its message tells them apart:
// "out of memory", or zlib's "insufficient memory").
bool EncodePng(const std::vector<png_byte>& rgba, LONG w, LONG h, std::vector<png_byte>* encoded,
               bool* out_of_memory) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call only measures.
  bool made = png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) != 0;
  if (made) {
    encoded->resize(size);
    made = png_image_write_to_memory(&image, encoded->data(), &size, 0, rgba.data(), 0, nullptr) != 0;
  }
  if (!made) {
    *out_of_memory = std::string_view(image.message).find("memory") != std::string_view::npos;
    return false;
  }
  encoded->resize(size);
  return true;
}

// Why the picture cannot be written to `file`, or "" once it is: the file is
// replaced as a whole, so whatever is there stays as it was on a failure.
std::string WritePng(LONG w, LONG h, LONG scale, const PixelAt& pixel_at, const std::string& file) {
  if (w < 1 || h < 1) return "the picture is empty";
  if (scale < 1) return "the scale must be 1 or more";
  if (scale > hostctl::LargestPngScale(w, h)) return "the enlarged picture would be larger than the host writes";
  const LONG out_w = w * scale, out_h = h * scale;
  std::vector<png_byte> encoded;
  bool out_of_memory = false;
  try {
    if (!EncodePng(ScaledRgba(w, h, scale, pixel_at), out_w, out_h, &encoded, &out_of_memory)) {
      return out_of_memory ? "out of memory" : "the picture could not be encoded";
    }
  } catch (const std::bad_alloc&) {
    return "out of memory";
  }
  host_files::ReplaceFailure failure;
  return host_files::ReplaceFileContent(file, encoded, failure) ? std::string() : hostctl::SaveFailureReason(failure);
}

bool SavePng(LONG w, LONG h, LONG scale, const PixelAt& pixel_at, const std::string& file, std::string* error) {
  const std::string reason = WritePng(w, h, scale, pixel_at, file);
  if (reason.empty()) return true;
  if (error) *error = hostctl::NotWritten(file, reason);
  return false;
}

}  // namespace

namespace hostctl {

LONG LargestPngScale(LONG w, LONG h) { return BITMAP_MAX_SIDE / std::max<LONG>({w, h, 1}); }

bool SaveBitmapPng(const BaseBitmap& bmp, const std::string& file, LONG scale, std::string* error) {
  return SavePng(bmp.GetBw(), bmp.GetBh(), scale, [&bmp](LONG x, LONG y) { return bmp.GetPixel(x, y); }, file,
                 error);
}

bool SaveUserAreaPng(const GeUserArea& area, const std::string& file, LONG scale, std::string* error) {
  return SavePng(area.CanvasWidth(), area.CanvasHeight(), scale,
                 [&area](LONG x, LONG y) { return area.CanvasPixel(x, y); }, file, error);
}

}  // namespace hostctl
