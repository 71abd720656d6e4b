// Shaders of material channels, among them the layer shader that stacks
// layers by their strengths.
#pragma once

#include "hostsdk/hs_container.h"

class BaseMaterial;
struct MaterialAccess;

// Host shader types.
enum : LONG {
  HOST_SHADER_PLAIN = 7001,     // a shader with no parameters of its own
  HOST_SHADER_LAYER = 1011123,  // LayerShader
};

// Parameters of a layer shader's layer.
enum : LONG {
  LAYER_SHADER_LAYER_STRENGTH = 2001,  // real: how strongly the layer shows
};

class BaseShader {
 public:
  LONG GetType() const { return type_; }

  virtual ~BaseShader();
  BaseShader(const BaseShader&) = delete;
  BaseShader& operator=(const BaseShader&) = delete;

 protected:
  friend struct MaterialAccess;
  BaseShader(LONG type, BaseMaterial* material) : type_(type), material_(material) {}

 private:
  LONG type_;
  BaseMaterial* material_;  // the material whose channel holds the shader
};

class LayerShaderLayer {
 public:
  // The layer above this one; null for the last.
  LayerShaderLayer* GetNext() const { return next_; }
  // Only the strength is a parameter of a layer: FALSE for every other ID.
  Bool GetParameter(LONG id, GeData& d) const;
  // Sets the strength from a real; FALSE for another ID or type. Every
  // accepted call counts as a write to the layer's material.
  Bool SetParameter(LONG id, const GeData& d);

  LayerShaderLayer(const LayerShaderLayer&) = delete;
  LayerShaderLayer& operator=(const LayerShaderLayer&) = delete;

 private:
  friend struct MaterialAccess;
  friend class LayerShader;
  LayerShaderLayer() = default;
  ~LayerShaderLayer() = default;
  LayerShaderLayer* next_ = nullptr;  // owned by the shader
  BaseMaterial* material_ = nullptr;
  Real strength_ = 1.0;
};

class LayerShader : public BaseShader {
 public:
  // The bottom layer; null when the shader has none.
  LayerShaderLayer* GetFirstLayer() const { return first_; }
  ~LayerShader() override;

 private:
  friend struct MaterialAccess;
  explicit LayerShader(BaseMaterial* material) : BaseShader(HOST_SHADER_LAYER, material) {}
  LayerShaderLayer* first_ = nullptr;  // owned, with every layer after it
};
