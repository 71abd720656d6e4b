// vantrel-host soundview: a sound tag's two panel pictures as one PNG file.
#include "soundview.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hostctl/description.h"
#include "hostctl/png.h"
#include "hostctl/questions.h"
#include "hostctl/quoted.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"

namespace {

// What the host knows of the module's sound tags is what they registered:
// a sound tag is a tag whose description has a load button for the sound and
// the panel's two pictures, named by these symbols; a generator that makes
// one has a button for it in its own description.
constexpr char kLoadSound[] = "LOAD_SOUND";
constexpr char kWaveBitmap[] = "WAVE_BITMAP";
constexpr char kResultBitmap[] = "RESULT_BITMAP";
constexpr char kMakeSoundTag[] = "MAKE_SOUND_TAG";

// The parameter of the registered description of `type` named `symbol`; 0
// when there is none.
LONG ParameterNamed(LONG type, const char* symbol) {
  const hostctl::DescriptionResource* description = hostctl::FindDescription(type);
  if (!description) return 0;
  for (const hostctl::DescriptionParameter& p : description->parameters) {
    if (p.symbol == symbol) return p.id;
  }
  return 0;
}

// The panel parameters of a sound tag the viewer uses.
struct SoundPanel {
  LONG load_button = 0;
  LONG wave_bitmap = 0;
  LONG result_bitmap = 0;
};

// The panel of a tag of type `type`; false when the type is no sound tag.
bool SoundPanelOf(LONG type, SoundPanel& panel) {
  const hostctl::RegistryCall* registered = hostctl::FindPlugin(type);
  if (!registered || registered->function != hostctl::RegistryFunction::kRegisterTagPlugin) return false;
  panel = {ParameterNamed(type, kLoadSound), ParameterNamed(type, kWaveBitmap), ParameterNamed(type, kResultBitmap)};
  return panel.load_button != 0 && panel.wave_bitmap != 0 && panel.result_bitmap != 0;
}

BaseTag* FirstSoundTag(BaseObject* op) {
  SoundPanel panel;
  for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
    if (SoundPanelOf(tag->GetType(), panel)) return tag;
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

// Why the sound file cannot be opened for reading, or "": a file selector
// offers only files that are there and can be read.
std::string UnopenedSound(const std::string& sound) {
  const int fd = ::open(sound.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return sound + " could not be opened: " + std::strerror(errno);
  ::close(fd);
  return std::string();
}

// The largest scale at which the picture stays within what the host writes.
LONG LargestScale(const BaseBitmap& picture) {
  return BITMAP_MAX_SIDE / std::max<LONG>({picture.GetBw(), picture.GetBh(), 1});
}

}  // namespace

BaseTag* SoundTagOf(BaseObject* op, std::string& error) {
  BaseTag* tag = FirstSoundTag(op);
  if (tag) return tag;
  // The command of the generator's own button for it makes its kind of tag
  // (the panel shows that button greyed; the generator still answers it).
  const LONG make_button = ParameterNamed(op->GetType(), kMakeSoundTag);
  if (make_button != 0) {
    hostctl::PressButton(op, make_button);
    tag = FirstSoundTag(op);
  }
  if (!tag) error = hostctl::Quoted(op->GetName().str()) + " takes no sound tag";
  return tag;
}

bool LoadSound(BaseTag* tag, const std::string& sound, std::string& error) {
  SoundPanel panel;
  if (!SoundPanelOf(tag->GetType(), panel)) {
    error = "the tag is no sound tag";
    return false;
  }
  error = UnopenedSound(sound);
  if (!error.empty()) return false;
  // As a user does: the tag's panel is shown, then its button pressed.
  hostctl::ShowDescription(tag);
  hostctl::ResetQuestions();
  hostctl::ScriptFileSelections({sound});
  hostctl::PressButton(tag, panel.load_button);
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

bool ViewSound(BaseDocument* doc, const SoundViewOptions& o, std::string& error, std::string& problem) {
  BaseObject* op = doc->SearchObject(String(o.generator.c_str()));
  if (!op) {
    error = "no object is named " + hostctl::Quoted(o.generator);
    return false;
  }
  BaseTag* tag = SoundTagOf(op, error);
  if (!tag) return false;
  SoundPanel panel;
  SoundPanelOf(tag->GetType(), panel);
  if (!LoadSound(tag, o.sound, error)) return false;
  doc->SetTime(BaseTime(hostctl::DocumentFrame(*doc, BaseTime(o.frame, doc->GetFps())), doc->GetFps()));
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  hostctl::SendDocumentTimes(doc);
  hostctl::ShowDescription(tag);
  BaseBitmap* wave = PanelPicture(tag, panel.wave_bitmap);
  BaseBitmap* result = PanelPicture(tag, panel.result_bitmap);
  BaseBitmap both;
  bool ok = wave && result && wave->GetBw() > 0 && result->GetBw() > 0;
  if (!ok) error = "the sound tag handed over no picture";
  ok = ok && Stack(*wave, *result, both);
  if (ok && o.scale > LargestScale(both)) {
    problem = "--scale " + std::to_string(o.scale) + " is outside 1.." + std::to_string(LargestScale(both));
    ok = false;
  }
  ok = ok && hostctl::SaveBitmapPng(both, o.png, o.scale, &error);
  BaseBitmap::Free(wave);
  BaseBitmap::Free(result);
  return ok;
}
