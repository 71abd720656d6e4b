// The version prefix the sound variation tags write in front of the core's
// scene-file record. The tween's tag has never written one, so a tag's type
// decides whether its record carries it.
#include "hostsdk/hs_hyperfile.h"
#include "object/sound/tag/grav_tween.h"

namespace {

constexpr LONG prefix_start = -1;
constexpr LONG prefix_version = 1;
constexpr const char* prefix_text = "test-Part";
constexpr LONG prefix_end = 0x1000000;

bool carries_prefix(const SoundVarTag_variant* v) { return !v || v->tag_id != plugin_ids::sound_tag_tween; }

Bool write_prefix(HyperFile& hf) {
  return hf.WriteLong(prefix_start) && hf.WriteLong(prefix_version) && hf.WriteString(String(prefix_text)) &&
         hf.WriteLong(prefix_end);
}

Bool read_prefix(HyperFile& hf) {
  LONG start = 0;
  LONG version = 0;
  String text;
  LONG end = 0;
  return hf.ReadLong(&start) && hf.ReadLong(&version) && hf.ReadString(&text) && hf.ReadLong(&end) &&
         start == prefix_start && version == prefix_version && text == String(prefix_text) && end == prefix_end;
}

}  // namespace

Bool SoundVarTag_EvalSoundPart::Read(GeListNode* node, HyperFile* hf, LONG level) {
  if (!hf) return FALSE;
  // Builds from before the tags kept a record wrote none at all: such a tag
  // simply has no sounds.
  if (hf->AtEnd()) return TRUE;
  if (carries_prefix(variant()) && !read_prefix(*hf)) return FALSE;
  return SoundVarTag::Read(node, hf, level);
}

Bool SoundVarTag_EvalSoundPart::Write(GeListNode* node, HyperFile* hf) {
  if (!hf) return FALSE;
  if (carries_prefix(variant()) && !write_prefix(*hf)) return FALSE;
  return SoundVarTag::Write(node, hf);
}
