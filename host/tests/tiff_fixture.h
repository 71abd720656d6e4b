// Small TIFF files written with libtiff for the bitmap and registry tests.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// 0xRRGGBBAA of the pixel at (x, y) in a test picture: every pixel differs.
inline uint32_t TestPixel(uint32_t x, uint32_t y) {
  return ((x * 5U) & 0xFFU) << 24 | ((y * 7U) & 0xFFU) << 16 | ((x + y) & 0xFFU) << 8 | 0xFFU;
}

// Writes a w x h RGB TIFF whose pixel at (x, y) is pixel(x, y) (0xRRGGBBAA,
// alpha unused); false when it cannot.
inline bool WriteTiffOf(const std::string& path, uint32_t w, uint32_t h,
                        const std::function<uint32_t(uint32_t, uint32_t)>& pixel) {
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return false;
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, h);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
  bool ok = true;
  for (uint32_t y = 0; y < h && ok; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      const uint32_t p = pixel(x, y);
      row[x * 3] = static_cast<uint8_t>(p >> 24);
      row[x * 3 + 1] = static_cast<uint8_t>(p >> 16);
      row[x * 3 + 2] = static_cast<uint8_t>(p >> 8);
    }
    ok = TIFFWriteScanline(tif, row.data(), y, 0) == 1;
  }
  TIFFClose(tif);
  return ok;
}

// Writes a w x h RGB TIFF whose pixels are TestPixel; false when it cannot.
inline bool WriteTestTiff(const std::string& path, uint32_t w, uint32_t h) { return WriteTiffOf(path, w, h, TestPixel); }
