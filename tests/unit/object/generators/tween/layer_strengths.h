// The strengths of a layer shader's layers, bottom first.
#pragma once

#include <vector>

#include "hostctl/material.h"
#include "hostsdk/hs_layershader.h"

inline std::vector<Real> LayerStrengths(const LayerShader* shader) {
  std::vector<Real> out;
  for (LayerShaderLayer* l = shader->GetFirstLayer(); l; l = l->GetNext()) out.push_back(hostctl::LayerStrength(l));
  return out;
}
