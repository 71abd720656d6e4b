// The host controls of material channels and shaders, which set up what a
// user would in the material editor.
#include "hostctl/material.h"
#include "material_access.h"

namespace hostctl {

BaseChannel* SetMaterialChannel(BaseMaterial* mat, LONG i, bool on) {
  return mat ? MaterialAccess::NewChannel(*mat, i, on ? TRUE : FALSE) : nullptr;
}

bool SetMaterialChannelState(BaseMaterial* mat, LONG i, bool on) {
  BaseChannel* channel = mat ? mat->GetChannel(i) : nullptr;
  if (!channel) return false;
  MaterialAccess::SetChannelOn(*channel, on ? TRUE : FALSE);
  return true;
}

BaseShader* SetChannelShader(BaseMaterial* mat, LONG i, LONG type) {
  BaseChannel* channel = mat ? mat->GetChannel(i) : nullptr;
  return channel ? MaterialAccess::NewShader(*mat, *channel, type) : nullptr;
}

LayerShaderLayer* AddShaderLayer(LayerShader* shader, Real strength) {
  return shader ? MaterialAccess::AddLayer(*shader, strength) : nullptr;
}

Real LayerStrength(const LayerShaderLayer* layer) { return layer ? MaterialAccess::Strength(*layer) : 0.0; }

std::int64_t MaterialWrites(const BaseMaterial* mat) { return mat ? MaterialAccess::Writes(*mat) : 0; }

}  // namespace hostctl
