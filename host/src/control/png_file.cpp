// PNG files of bitmaps and user-area canvases, written with libpng.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <new>
#include <vector>

#include "hostctl/png.h"

namespace {

using PixelAt = std::function<ULONG(LONG x, LONG y)>;

bool Fail(std::string* error, const std::string& reason) {
  if (error) *error = reason;
  return false;
}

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

// The PNG file's bytes for the RGBA picture; empty when libpng fails.
std::vector<png_byte> EncodePng(const std::vector<png_byte>& rgba, LONG w, LONG h) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call only measures.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::vector<png_byte> encoded(size);
  if (!png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  encoded.resize(size);
  return encoded;
}

// Writes all bytes. A regular file that was begun and could not be finished
// is removed; anything else (a device, a pipe) is only left alone.
bool WriteWhole(const std::vector<png_byte>& bytes, const std::string& file, std::string* error) {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return Fail(error, file + " cannot be written");
  struct stat st {};
  const bool regular = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  if (regular) unlink(file.c_str());
  return Fail(error, file + " could not be written whole");
}

bool SavePng(LONG w, LONG h, LONG scale, const PixelAt& pixel_at, const std::string& file, std::string* error) {
  if (w < 1 || h < 1) return Fail(error, "the picture is empty");
  if (scale < 1) return Fail(error, "the scale must be 1 or more");
  if (static_cast<long long>(w) * scale > BITMAP_MAX_SIDE || static_cast<long long>(h) * scale > BITMAP_MAX_SIDE) {
    return Fail(error, "the enlarged picture would be larger than the host writes");
  }
  const LONG out_w = w * scale, out_h = h * scale;
  std::vector<png_byte> encoded;
  try {
    encoded = EncodePng(ScaledRgba(w, h, scale, pixel_at), out_w, out_h);
  } catch (const std::bad_alloc&) {
    return Fail(error, "out of memory");
  }
  if (encoded.empty()) return Fail(error, "the picture could not be encoded");
  return WriteWhole(encoded, file, error);
}

}  // namespace

namespace hostctl {

bool SaveBitmapPng(const BaseBitmap& bmp, const std::string& file, LONG scale, std::string* error) {
  return SavePng(bmp.GetBw(), bmp.GetBh(), scale, [&bmp](LONG x, LONG y) { return bmp.GetPixel(x, y); }, file,
                 error);
}

bool SaveUserAreaPng(const GeUserArea& area, const std::string& file, LONG scale, std::string* error) {
  return SavePng(area.CanvasWidth(), area.CanvasHeight(), scale,
                 [&area](LONG x, LONG y) { return area.CanvasPixel(x, y); }, file, error);
}

}  // namespace hostctl
