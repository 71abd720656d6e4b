// vantrel-host soundview: a sound tag's two panel pictures as one PNG file.
#include "soundview.h"

#include <algorithm>

#include "hostctl/description.h"
#include "hostctl/png.h"
#include "hostctl/questions.h"
#include "hostctl/quoted.h"
#include "hostctl/scene.h"

namespace {

// The module's sound tags: the generator each belongs to and the parameters
// of the tag's panel the viewer uses.
struct SoundTagKind {
  LONG generator;
  LONG tag;
  LONG load_button;
  LONG wave_bitmap;
};
constexpr LONG kResultBitmap = 10900;
constexpr SoundTagKind kSoundTags[] = {
    {1018445, 1028513, 401100, 10930},  // sweep
    {1029141, 1029142, 501500, 10930},  // growth
    {1029143, 1029144, 501500, 10930},  // morph
    {1018443, 1028515, 520110, 10930},  // mixing
    {1028681, 1028682, 20100, 10910},   // helix
    {1018162, 1028517, 20100, 10910},   // tween
};

const SoundTagKind* KindOfTag(LONG type) {
  for (const SoundTagKind& kind : kSoundTags) {
    if (kind.tag == type) return &kind;
  }
  return nullptr;
}

const SoundTagKind* KindOfGenerator(LONG type) {
  for (const SoundTagKind& kind : kSoundTags) {
    if (kind.generator == type) return &kind;
  }
  return nullptr;
}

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

}  // namespace

BaseTag* SoundTagOf(BaseObject* op, std::string& error) {
  for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
    if (KindOfTag(tag->GetType())) return tag;
  }
  const SoundTagKind* kind = KindOfGenerator(op->GetType());
  BaseTag* tag = kind ? op->MakeTag(kind->tag) : nullptr;
  if (!tag) error = hostctl::Quoted(op->GetName().str()) + " takes no sound tag";
  return tag;
}

bool LoadSound(BaseTag* tag, const std::string& sound, std::string& error) {
  const SoundTagKind* kind = KindOfTag(tag->GetType());
  if (!kind) {
    error = "the tag is no sound tag";
    return false;
  }
  // As a user does: the tag's panel is shown, then its button pressed.
  hostctl::ShowDescription(tag);
  hostctl::ResetQuestions();
  hostctl::ScriptFileSelections({sound});
  hostctl::PressButton(tag, kind->load_button);
  const std::vector<hostctl::AskedQuestion>& asked = hostctl::AskedQuestions();
  if (asked.empty() || asked[0].kind != hostctl::QuestionKind::file_select) {
    error = "the sound tag did not ask for a sound file";
  } else if (asked.size() > 1) {
    error = sound + ": the sound tag did not load it: " + asked[1].text;
  }
  const bool loaded = error.empty();
  hostctl::ResetQuestions();
  return loaded;
}

bool ViewSound(BaseDocument* doc, const SoundViewOptions& o, std::string& error) {
  BaseObject* op = doc->SearchObject(String(o.generator.c_str()));
  if (!op) {
    error = "no object is named " + hostctl::Quoted(o.generator);
    return false;
  }
  BaseTag* tag = SoundTagOf(op, error);
  if (!tag) return false;
  const SoundTagKind& kind = *KindOfTag(tag->GetType());
  if (!LoadSound(tag, o.sound, error)) return false;
  doc->SetTime(BaseTime(hostctl::DocumentFrame(*doc, BaseTime(o.frame, doc->GetFps())), doc->GetFps()));
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  hostctl::SendDocumentTimes(doc);
  hostctl::ShowDescription(tag);
  BaseBitmap* wave = PanelPicture(tag, kind.wave_bitmap);
  BaseBitmap* result = PanelPicture(tag, kResultBitmap);
  BaseBitmap both;
  bool ok = wave && result && wave->GetBw() > 0 && result->GetBw() > 0;
  if (!ok) error = "the sound tag handed over no picture";
  ok = ok && Stack(*wave, *result, both);
  ok = ok && hostctl::SaveBitmapPng(both, o.png, o.scale, &error);
  BaseBitmap::Free(wave);
  BaseBitmap::Free(result);
  return ok;
}
