// Material channels, their shaders and the layer shader's layers.
#include <new>

#include "material_access.h"
#include "scene_internal.h"

// A channel owns its shader; an empty channel holds null, which delete ignores.
BaseChannel::~BaseChannel() { delete shader_; }

BaseShader::~BaseShader() = default;

// A layer shader owns the list of layers that starts at first_.
LayerShader::~LayerShader() {
  // Layers are freed one after the other, not by recursion along the list.
  while (LayerShaderLayer* layer = first_) {
    // The next link is read before the layer is deleted, because it cannot be reached afterwards.
    first_ = layer->next_;
    delete layer;
  }
}

// Strength is the only parameter a layer answers; for any other id the result is FALSE and d stays
// as it was.
Bool LayerShaderLayer::GetParameter(LONG id, GeData& d) const {
  if (id != LAYER_SHADER_LAYER_STRENGTH) return FALSE;
  d = GeData(strength_);
  return TRUE;
}

Bool LayerShaderLayer::SetParameter(LONG id, const GeData& d) {
  // Only a real value is taken. Each write is counted against the owning material; a layer with no
  // material is still set but counted nowhere.
  if (id != LAYER_SHADER_LAYER_STRENGTH || d.GetType() != DA_REAL) return FALSE;
  strength_ = d.GetReal();
  if (material_) MaterialAccess::CountWrite(*material_);
  return TRUE;
}

BaseChannel* BaseMaterial::GetChannel(LONG i) const {
  // Valid slots run from 0 to MATERIAL_CHANNEL_COUNT-1, and a valid slot may still be null when no
  // channel was made there.
  return i < 0 || i >= MATERIAL_CHANNEL_COUNT ? nullptr : channels_[i];
}

Bool BaseMaterial::GetChannelState(LONG i) const {
  const BaseChannel* channel = GetChannel(i);
  return channel && MaterialAccess::ChannelOn(*channel) ? TRUE : FALSE;
}

// The base data is copied first. dst's own channels are freed before the copy, because
// CopyChannels expects a dst with none.
Bool BaseMaterial::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  if (!BaseList2D::CopyDataTo(dst, flags, trans)) return FALSE;
  auto& d = static_cast<BaseMaterial&>(dst);
  MaterialAccess::FreeChannels(d);
  return MaterialAccess::CopyChannels(*this, d) ? TRUE : FALSE;
}

BaseChannel* MaterialAccess::NewChannel(BaseMaterial& mat, LONG i, Bool on) {
  if (i < 0 || i >= MATERIAL_CHANNEL_COUNT) return nullptr;
  // The new channel is made before the old one is deleted, so when memory runs out the slot keeps
  // what it had.
  auto* channel = new (std::nothrow) BaseChannel();
  if (!channel) return nullptr;
  channel->on_ = on;
  delete mat.channels_[i];
  mat.channels_[i] = channel;
  return channel;
}

BaseShader* MaterialAccess::NewShader(BaseMaterial& mat, BaseChannel& channel, LONG type) {
  BaseShader* shader = nullptr;
  // Only the layer and plain types can be made; any other type gives null, and the channel keeps
  // its shader.
  if (type == HOST_SHADER_LAYER) {
    shader = new (std::nothrow) LayerShader(&mat);
  } else if (type == HOST_SHADER_PLAIN) {
    shader = new (std::nothrow) BaseShader(type, &mat);
  }
  if (!shader) return nullptr;
  delete channel.shader_;
  channel.shader_ = shader;
  return shader;
}

LayerShaderLayer* MaterialAccess::AddLayer(LayerShader& shader, Real strength) {
  auto* layer = new (std::nothrow) LayerShaderLayer();
  if (!layer) return nullptr;
  layer->material_ = shader.material_;
  layer->strength_ = strength;
  // Walks to the last empty next_ slot so the layer is appended at the end of the list; with no
  // layers yet, that slot is first_.
  LayerShaderLayer** slot = &shader.first_;
  while (*slot) slot = &(*slot)->next_;
  *slot = layer;
  return layer;
}

void MaterialAccess::FreeChannels(BaseMaterial& mat) {
  for (BaseChannel*& channel : mat.channels_) {
    delete channel;
    channel = nullptr;
  }
}

namespace {

// Gives the channel a new shader of src's type. For a layer shader, each layer is appended in
// order with its strength. A failed layer leaves the copy partial, and the caller then frees every
// channel of dst.
bool CopyShader(const BaseShader& src, BaseMaterial& dst, BaseChannel& channel) {
  BaseShader* copy = MaterialAccess::NewShader(dst, channel, src.GetType());
  if (!copy) return false;
  if (src.GetType() != HOST_SHADER_LAYER) return true;
  for (LayerShaderLayer* layer = static_cast<const LayerShader&>(src).GetFirstLayer(); layer;
       layer = layer->GetNext()) {
    if (!MaterialAccess::AddLayer(static_cast<LayerShader&>(*copy), MaterialAccess::Strength(*layer))) return false;
  }
  return true;
}

}  // namespace

// Empty source slots stay empty in dst. On any failure every channel of dst is freed, even those
// made earlier in this call, so dst never holds half a copy.
bool MaterialAccess::CopyChannels(const BaseMaterial& src, BaseMaterial& dst) {
  for (LONG i = 0; i < MATERIAL_CHANNEL_COUNT; ++i) {
    const BaseChannel* channel = src.channels_[i];
    if (!channel) continue;
    BaseChannel* copy = NewChannel(dst, i, channel->on_);
    if (!copy || (channel->shader_ && !CopyShader(*channel->shader_, dst, *copy))) {
      FreeChannels(dst);
      return false;
    }
  }
  return true;
}
