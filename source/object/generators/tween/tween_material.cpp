// The target material belongs to the document and is changed in place while
// the tween builds its output, possibly on an evaluation thread while
// something else reads the material. Writing only what changes keeps repeated
// evaluations from touching it (and from marking it changed) at all; the
// race itself remains the host's to avoid.
#include "object/generators/tween/tween_material.h"

#include "hostsdk/hs_layershader.h"
#include "hostsdk/hs_tag.h"

#include "my_standards/scene/susi0_doctime.h"
#include "object/generators/tween/tween_mix.h"

namespace {

void set_strength(LayerShaderLayer* layer, Real strength) {
  GeData current;
  if (layer->GetParameter(LAYER_SHADER_LAYER_STRENGTH, current) && current.GetType() == DA_REAL &&
      current.GetReal() == strength) {
    return;
  }
  layer->SetParameter(LAYER_SHADER_LAYER_STRENGTH, GeData(strength));
}

LayerShader* layer_shader_of(BaseMaterial* material, LONG channel) {
  if (!material || !material->GetChannelState(channel)) return nullptr;
  BaseChannel* c = material->GetChannel(channel);
  BaseShader* shader = c ? c->GetShader() : nullptr;
  if (!shader || shader->GetType() != HOST_SHADER_LAYER) return nullptr;
  return static_cast<LayerShader*>(shader);
}

// The entries of mixed that differ from what target holds.
BaseContainer changed_entries(const BaseContainer& target, const BaseContainer& mixed) {
  BaseContainer changes;
  for (LONG index = 0; index < mixed.GetCount(); ++index) {
    const LONG id = mixed.GetIndexId(index);
    const GeData* value = mixed.GetIndexData(index);
    const GeData* held = target.GetDataPointer(id);
    if (value && !(held && *held == *value)) changes.SetData(id, *value);
  }
  return changes;
}

}  // namespace

Real tween_time_fraction(BaseObject* op) {
  const LONG current = get_doctime_frame(op, 0, 1);
  const LONG first = get_doctime_frame(op, 0, 2);
  const LONG last = get_doctime_frame(op, 100, 3);
  if (last == first) return 0.0;
  return (static_cast<Real>(current) - first) / (static_cast<Real>(last) - first);
}

Bool do_layershader_tween(BaseMaterial* material, LONG channel, Real f) {
  LayerShader* shader = layer_shader_of(material, channel);
  LayerShaderLayer* first = shader ? shader->GetFirstLayer() : nullptr;
  if (!first) return FALSE;
  for (LayerShaderLayer* layer = first; layer; layer = layer->GetNext()) {
    set_strength(layer, layer->GetNext() ? 1 - f : f);
  }
  return TRUE;
}

BaseMaterial* first_texture_material(BaseObject* op) {
  auto* tag = static_cast<TextureTag*>(op ? op->GetTag(HOST_TAG_TEXTURE) : nullptr);
  return tag ? tag->GetMaterial() : nullptr;
}

void tween_target_material(BaseMaterial* target, BaseMaterial* a, BaseMaterial* b, Real layer_factor, Real fraction) {
  if (!target || (!a && !b)) return;
  if (!a) a = b;
  if (!b) b = a;
  Bool layered = FALSE;
  for (LONG channel = 0; channel < MATERIAL_CHANNEL_COUNT; ++channel) {
    if (do_layershader_tween(target, channel, layer_factor)) layered = TRUE;
  }
  if (layered) return;
  const BaseContainer ca = a->GetData();
  const BaseContainer cb = b->GetData();
  BaseContainer mixed;
  mix_whole_container(ca, ca, cb, mixed, fraction, 1.0);
  const BaseContainer changes = changed_entries(target->GetData(), mixed);
  if (changes.GetCount() > 0) target->SetData(changes, TRUE);
}
