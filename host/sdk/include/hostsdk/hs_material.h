// Materials of a document.
#pragma once

#include <cstdint>

#include "hostsdk/hs_node.h"

class BaseShader;
struct MaterialAccess;  // the host's own access to channels and shaders

// Host material types.
enum : LONG {
  HOST_MATERIAL_STANDARD = 5703,
};

// Channels of a material: indices 0 to 12.
inline constexpr LONG MATERIAL_CHANNEL_COUNT = 13;

// One channel of a material: switched on or off, with a shader or none.
class BaseChannel {
 public:
  // The channel's shader; null when it has none.
  BaseShader* GetShader() const { return shader_; }

  BaseChannel(const BaseChannel&) = delete;
  BaseChannel& operator=(const BaseChannel&) = delete;

 private:
  friend struct MaterialAccess;
  BaseChannel() = default;
  ~BaseChannel();
  Bool on_ = TRUE;
  BaseShader* shader_ = nullptr;  // owned
};

class BaseMaterial : public BaseList2D {
 public:
  // A new material of a host type, in no document; null for an unknown type
  // or when the host cannot make it.
  static BaseMaterial* Alloc(LONG type);
  // Takes the material out of its document and frees it; mat becomes null.
  static void Free(BaseMaterial*& mat);

  BaseMaterial* GetNext() const { return static_cast<BaseMaterial*>(GeListNode::GetNext()); }
  BaseMaterial* GetPred() const { return static_cast<BaseMaterial*>(GeListNode::GetPred()); }
  BaseMaterial* GetClone(COPYFLAGS flags, AliasTrans* trans) const {
    return static_cast<BaseMaterial*>(HostAtom::GetClone(flags, trans));
  }
  // TRUE when other is a material of the same type with the same parameters
  // (names play no part); FALSE for null.
  Bool Compare(const BaseMaterial* other) const;

  // Channel i (0..12); null outside that range or when the material lacks it.
  BaseChannel* GetChannel(LONG i) const;
  // TRUE when channel i exists and is switched on.
  Bool GetChannelState(LONG i) const;

  // Copies the parameters, the tracks and the channels with their shaders.
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;

 protected:
  BaseMaterial(LONG type, LONG info);
  ~BaseMaterial() override;

 private:
  friend struct HostNodeAccess;
  friend struct MaterialAccess;
  BaseChannel* channels_[MATERIAL_CHANNEL_COUNT] = {};  // owned; null where absent
  std::int64_t writes_ = 0;  // parameter writes to the material and its layers
};
