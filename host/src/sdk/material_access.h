// The host's own access to a material's channels, shaders and write count.
#pragma once

#include "hostsdk/hs_layershader.h"
#include "hostsdk/hs_material.h"

struct MaterialAccess {
  // Channel i made anew (on or off, without a shader), replacing the one
  // there; null outside 0..12 or when memory runs out.
  static BaseChannel* NewChannel(BaseMaterial& mat, LONG i, Bool on);
  static void SetChannelOn(BaseChannel& channel, Bool on) { channel.on_ = on; }
  static Bool ChannelOn(const BaseChannel& channel) { return channel.on_; }
  // A new shader of that type in the channel, replacing the one there; null
  // for an unknown type or when memory runs out.
  static BaseShader* NewShader(BaseMaterial& mat, BaseChannel& channel, LONG type);
  // A new layer on top of the shader's; null when memory runs out.
  static LayerShaderLayer* AddLayer(LayerShader& shader, Real strength);
  static Real Strength(const LayerShaderLayer& layer) { return layer.strength_; }
  static void FreeChannels(BaseMaterial& mat);
  // Copies src's channels, shaders and layers into dst (which has none);
  // false when memory runs out, with dst's channels freed.
  static bool CopyChannels(const BaseMaterial& src, BaseMaterial& dst);
  static void CountWrite(BaseMaterial& mat) { ++mat.writes_; }
  static std::int64_t Writes(const BaseMaterial& mat) { return mat.writes_; }
  static BaseChannel* const* Channels(const BaseMaterial& mat) { return mat.channels_; }
};
