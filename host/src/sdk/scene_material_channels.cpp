/*
 * Writes a material's channels into a scene file and reads them back into a material.
 * WriteMaterialChannels first counts the channels the material has, then writes each one's index,
 * on-state and shader through WriteShader. ReadMaterialChannels reads the same sequence, creating
 * each channel through MaterialAccess; ReadShader then builds its shader, and ReadLayers adds the
 * layers of a layer shader. A failed write returns false at once. A read stops at the first short
 * or out-of-range value, and reports corrupt values or refused memory through the reader's Fail.
 */
#include "scene_material_channels.h"

#include <cmath>

#include "material_access.h"

namespace {

// Writes type 0 when there is no shader, and only a layer shader is followed by more data. Its
// layers are walked twice, so that the count can be written ahead of the strengths.
bool WriteShader(HyperFile& hf, const BaseShader* shader) {
  if (!hf.WriteLong(shader ? shader->GetType() : 0)) return false;
  if (!shader || shader->GetType() != HOST_SHADER_LAYER) return true;
  const LayerShaderLayer* first = static_cast<const LayerShader*>(shader)->GetFirstLayer();
  LONG layers = 0;
  for (const LayerShaderLayer* l = first; l; l = l->GetNext()) ++layers;
  if (!hf.WriteLong(layers)) return false;
  for (const LayerShaderLayer* l = first; l; l = l->GetNext()) {
    if (!hf.WriteReal(MaterialAccess::Strength(*l))) return false;
  }
  return true;
}

bool ReadLayers(SceneReader& r, LayerShader& shader) {
  LONG layers = 0;
  // Only MAXLONGl bounds the count. Each layer still needs a strength from the file, so a file
  // that ends early stops the loop with a failed read.
  if (!r.ReadLongIn(0, MAXLONGl, &layers, "layer count")) return false;
  for (LONG k = 0; k < layers; ++k) {
    Real strength = 0;
    if (!r.hf().ReadReal(&strength)) return false;
    // A NaN or infinite strength is refused instead of being stored in the layer.
    if (!std::isfinite(strength)) return r.Fail("the file is corrupted: a layer strength is not a number");
    if (!MaterialAccess::AddLayer(shader, strength)) return r.Fail("no memory for a shader layer");
  }
  return true;
}

bool ReadShader(SceneReader& r, BaseMaterial& mat, BaseChannel& channel) {
  LONG type = 0;
  if (!r.hf().ReadLong(&type)) return false;
  // Type 0 means the channel had no shader when it was written, so it stays without one.
  if (type == 0) return true;
  if (type != HOST_SHADER_PLAIN && type != HOST_SHADER_LAYER) {
    return r.Fail("the file names shader type " + std::to_string(type) + ", which the host does not know");
  }
  BaseShader* shader = MaterialAccess::NewShader(mat, channel, type);
  if (!shader) return r.Fail("no memory for a shader");
  // A plain shader carries no data after its type.
  return type == HOST_SHADER_LAYER ? ReadLayers(r, static_cast<LayerShader&>(*shader)) : true;
}

}  // namespace

bool WriteMaterialChannels(SceneWriter& w, const BaseMaterial& mat) {
  HyperFile& hf = w.hf();
  LONG count = 0;
  // The channels are counted first because the count precedes them in the file; a material with
  // none writes just 0.
  for (LONG i = 0; i < MATERIAL_CHANNEL_COUNT; ++i) count += mat.GetChannel(i) ? 1 : 0;
  if (!hf.WriteLong(count)) return false;
  for (LONG i = 0; i < MATERIAL_CHANNEL_COUNT; ++i) {
    const BaseChannel* channel = mat.GetChannel(i);
    if (!channel) continue;
    if (!hf.WriteLong(i) || !hf.WriteBool(mat.GetChannelState(i)) || !WriteShader(hf, channel->GetShader())) {
      return false;
    }
  }
  return true;
}

bool ReadMaterialChannels(SceneReader& r, BaseMaterial& mat) {
  LONG count = 0;
  if (!r.ReadLongIn(0, MATERIAL_CHANNEL_COUNT, &count, "channel count")) return false;
  LONG next = 0;  // the lowest index the next channel may have
  for (LONG k = 0; k < count; ++k) {
    LONG index = 0;
    Bool on = FALSE;
    // The lower bound `next` makes indices strictly ascending, so a duplicate or an out-of-order
    // index fails. For example, after index 3 the next one must be at least 4, which also caps the
    // count at MATERIAL_CHANNEL_COUNT.
    if (!r.ReadLongIn(next, MATERIAL_CHANNEL_COUNT - 1, &index, "channel index") || !r.hf().ReadBool(&on)) {
      return false;
    }
    next = index + 1;
    BaseChannel* channel = MaterialAccess::NewChannel(mat, index, on);
    if (!channel) return r.Fail("no memory for a material channel");
    if (!ReadShader(r, mat, *channel)) return false;
  }
  return true;
}
