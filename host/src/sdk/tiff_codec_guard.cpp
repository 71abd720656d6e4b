#include "tiff_codec_guard.h"

#include <tiffio.h>

#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace hostimpl {
namespace {

// A decoder's own set-up, by scheme, as libtiff built it in.
struct BuiltinCodec {
  uint16_t scheme;
  TIFFInitMethod init;
};

std::vector<BuiltinCodec>& BuiltinCodecs() {
  static std::vector<BuiltinCodec> codecs;
  return codecs;
}

// libtiff's Deflate, LZW and other predicting decoders add their predictor's
// tags to the file's tag table and go on when that allocation is refused: the
// table is then gone while its size stays, and the directory reader that set
// the compression reads it at once. A set-up after which no tag is known any
// more is answered as failed, which ends the opening cleanly.
int InitCheckingTagTable(TIFF* tif, int scheme) {
  for (const BuiltinCodec& codec : BuiltinCodecs()) {
    if (codec.scheme != scheme) continue;
    if (!codec.init(tif, scheme)) return 0;
    return TIFFFindField(tif, TIFFTAG_IMAGEWIDTH, TIFF_ANY) != nullptr ? 1 : 0;
  }
  return 0;
}

struct CodecListFreer {
  void operator()(TIFFCodec* codecs) const { _TIFFfree(codecs); }
};

// The built-in set-ups, read once: never changed after, since a registered
// checking set-up may read them from any thread.
bool ReadBuiltinCodecs() {
  std::vector<BuiltinCodec>& codecs = BuiltinCodecs();
  if (!codecs.empty()) return true;
  std::unique_ptr<TIFFCodec, CodecListFreer> configured(TIFFGetConfiguredCODECs());
  if (!configured) return false;
  try {
    for (const TIFFCodec* c = configured.get(); c->name; ++c) codecs.push_back({c->scheme, c->init});
  } catch (const std::bad_alloc&) {
    codecs.clear();
    return false;
  }
  return true;
}

// Registers the checking set-up for every decoder libtiff was built with
// (registered decoders are found before the built-in ones): all of them, or
// none.
bool RegisterCheckedCodecs() {
  if (!ReadBuiltinCodecs()) return false;
  const std::vector<BuiltinCodec>& codecs = BuiltinCodecs();
  std::vector<TIFFCodec*> registered;
  try {
    registered.reserve(codecs.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  // A registration refused for memory is told to libtiff's process-wide
  // handler, which writes to stderr; the host answers it itself.
  const TIFFErrorHandler before = TIFFSetErrorHandler(nullptr);
  bool all = true;
  for (const BuiltinCodec& codec : codecs) {
    TIFFCodec* made = TIFFRegisterCODEC(codec.scheme, "checked", &InitCheckingTagTable);
    if (!made) {
      for (TIFFCodec* undo : registered) TIFFUnRegisterCODEC(undo);
      all = false;
      break;
    }
    registered.push_back(made);
  }
  TIFFSetErrorHandler(before);
  return all;
}

}  // namespace

bool GuardTiffCodecs() {
  static std::mutex lock;
  static bool guarded = false;
  const std::lock_guard<std::mutex> hold(lock);
  if (!guarded) guarded = RegisterCheckedCodecs();
  return guarded;
}

}  // namespace hostimpl
