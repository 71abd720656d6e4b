// vantrel-host soundview: a sound tag's two panel pictures as one PNG file.
#include "soundview.h"

#include <algorithm>
#include <cstdint>

#include "hostctl/description.h"
#include "hostctl/files.h"
#include "hostctl/host.h"
#include "hostctl/png.h"
#include "hostctl/quoted.h"
#include "hostctl/scene.h"
#include "samples/sound_tag_panel.h"

namespace {

// A bitmap button's picture as the panel gets it: the button's value, then
// the picture for it. The caller frees it.
BaseBitmap* PanelPicture(BaseTag* tag, LONG button) {
  GeData value;
  tag->GetParameter(DescID(button), value, DESCFLAGS_0);
  return hostctl::RequestButtonBitmap(tag, button);
}

// The two pictures one above the other on a transparent canvas.
bool Stack(const BaseBitmap& top, const BaseBitmap& bottom, BaseBitmap& out) {
  const LONG w = std::max(top.GetBw(), bottom.GetBw());
  if (out.Init(w, top.GetBh() + bottom.GetBh(), 24, 0) != BITMAP_LOADED || !out.AddAlphaChannel()) return false;
  const BaseBitmap* parts[] = {&top, &bottom};
  LONG y0 = 0;
  for (const BaseBitmap* part : parts) {
    for (LONG y = 0; y < part->GetBh(); ++y) {
      for (LONG x = 0; x < part->GetBw(); ++x) {
        const ULONG rgba = part->GetPixel(x, y);
        out.SetPixel(x, y0 + y, static_cast<LONG>(rgba >> 24), static_cast<LONG>((rgba >> 16) & 0xFF),
                     static_cast<LONG>((rgba >> 8) & 0xFF));
        out.SetAlphaPixel(x, y0 + y, part->GetAlphaPixel(x, y));
      }
    }
    y0 += part->GetBh();
  }
  return true;
}

// Why the sound file cannot be read, naming what it is when it is no regular
// file, or "": a file selector offers only files that are there and can be
// read.
std::string UnopenedSound(const std::string& sound) {
  const std::string why = hostctl::UnreadableFile(sound);
  return why.empty() ? why : hostctl::QuotedFileName(sound) + " " + why;
}

}  // namespace

bool ViewSound(BaseDocument* doc, const SoundViewOptions& o, std::string& error, std::string& problem) {
  // What is not in the scene is named with the scene it was looked for in.
  BaseObject* op = doc->SearchObject(String(o.generator.c_str()));
  if (!op) {
    error = hostctl::QuotedFileName(o.scene) + ": no object is named " + hostctl::Quoted(o.generator);
    return false;
  }
  BaseTag* tag = SoundTagOf(op, error);
  if (!tag) {
    error = hostctl::QuotedFileName(o.scene) + ": " + error;
    return false;
  }
  SoundPanel panel;
  SoundPanelOf(tag->GetType(), panel);
  error = UnopenedSound(o.sound);
  if (!error.empty() || !LoadSound(tag, o.sound, error)) return false;
  doc->SetTime(BaseTime(hostctl::DocumentFrame(*doc, BaseTime(o.frame, doc->GetFps())), doc->GetFps()));
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  hostctl::SendDocumentTimes(doc);
  // A picture missing while the host refused memory is missing for that.
  const std::int64_t refused_before = hostctl::AllocationsRefusedForMemory();
  hostctl::ShowDescription(tag);
  BaseBitmap* wave = PanelPicture(tag, panel.wave_bitmap);
  BaseBitmap* result = PanelPicture(tag, panel.result_bitmap);
  BaseBitmap both;
  bool ok = wave && result && wave->GetBw() > 0 && result->GetBw() > 0;
  const char* const memory = hostctl::AllocationsRefusedForMemory() != refused_before ? "out of memory: " : "";
  if (!ok) error = std::string(memory) + "the sound tag handed over no picture";
  // The tag says nothing of memory it lost: its pictures may show less.
  if (ok && *memory) {
    error = "out of memory while the sound tag drew its pictures";
    ok = false;
  }
  if (ok && !Stack(*wave, *result, both)) {
    error = "out of memory: the two pictures could not be put together";
    ok = false;
  }
  const LONG largest = hostctl::LargestPngScale(both.GetBw(), both.GetBh());
  if (ok && o.scale > largest) {
    problem = "--scale " + std::to_string(o.scale) + " is outside 1.." + std::to_string(largest);
    ok = false;
  }
  ok = ok && hostctl::SaveBitmapPng(both, o.png, o.scale, &error);
  BaseBitmap::Free(wave);
  BaseBitmap::Free(result);
  return ok;
}
