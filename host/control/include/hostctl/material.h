// Controls of materials: their channels, the channels' shaders and the layer
// shader's layers, and how often a material was written.
#pragma once

#include <cstdint>

#include "hostsdk/hostsdk.h"

namespace hostctl {

// Gives the material channel i (0..12) anew, switched on or off and without
// a shader; the channel it had there goes. Null outside 0..12, for a null
// material or when memory runs out.
BaseChannel* SetMaterialChannel(BaseMaterial* mat, LONG i, bool on);
// Switches an existing channel on or off; false when the material lacks it.
bool SetMaterialChannelState(BaseMaterial* mat, LONG i, bool on);
// Gives channel i of the material a new shader of that type
// (HOST_SHADER_PLAIN or HOST_SHADER_LAYER); the shader it had goes. Null
// when the material lacks the channel, for another type or when memory runs
// out.
BaseShader* SetChannelShader(BaseMaterial* mat, LONG i, LONG type);
// Puts a new layer of that strength on top of the shader's layers; null for
// a null shader or when memory runs out.
LayerShaderLayer* AddShaderLayer(LayerShader* shader, Real strength);
// The layer's strength (its parameter LAYER_SHADER_LAYER_STRENGTH).
Real LayerStrength(const LayerShaderLayer* layer);
// Writes to the material since it was made: every SetData and SetParameter
// of the material itself, and every accepted SetParameter of a layer of its
// shaders. Direct writes into its container instance are not seen. 0 for
// null.
std::int64_t MaterialWrites(const BaseMaterial* mat);

}  // namespace hostctl
