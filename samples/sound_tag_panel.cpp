// A sound tag as the samples and the host program's sound viewer use it: found
// or made on its generator, and loaded with a sound through its button.
#include "sound_tag_panel.h"

#include "hostctl/description.h"
#include "hostctl/questions.h"
#include "hostctl/quoted.h"
#include "hostctl/registry.h"

namespace sound_tag_panel {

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

BaseTag* FirstSoundTag(BaseObject* op) {
  SoundPanel panel;
  for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
    if (SoundPanelOf(tag->GetType(), panel)) return tag;
  }
  return nullptr;
}

}  // namespace sound_tag_panel

bool SoundPanelOf(LONG type, SoundPanel& panel) {
  using namespace sound_tag_panel;
  const hostctl::RegistryCall* registered = hostctl::FindPlugin(type);
  if (!registered || registered->function != hostctl::RegistryFunction::kRegisterTagPlugin) return false;
  panel = {ParameterNamed(type, kLoadSound), ParameterNamed(type, kWaveBitmap), ParameterNamed(type, kResultBitmap)};
  return panel.load_button != 0 && panel.wave_bitmap != 0 && panel.result_bitmap != 0;
}

BaseTag* SoundTagOf(BaseObject* op, std::string& error) {
  using namespace sound_tag_panel;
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
  // As a user does: the tag's panel is shown, then its button pressed.
  hostctl::ShowDescription(tag);
  hostctl::ResetQuestions();
  hostctl::ScriptFileSelections({sound});
  hostctl::PressButton(tag, panel.load_button);
  const std::vector<hostctl::AskedQuestion>& asked = hostctl::AskedQuestions();
  if (asked.empty() || asked[0].kind != hostctl::QuestionKind::file_select) {
    error = "the sound tag did not ask for a sound file";
  } else if (asked.size() > 1) {
    error = hostctl::QuotedFileName(sound) + ": the sound tag did not load it: " + asked[1].text;
  }
  const bool loaded = error.empty();
  hostctl::ResetQuestions();
  return loaded;
}
