// Materials of a document.
#pragma once

#include "hostsdk/hs_node.h"

// Host material types.
enum : LONG {
  HOST_MATERIAL_STANDARD = 5703,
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

 protected:
  BaseMaterial(LONG type, LONG info);
  ~BaseMaterial() override;

 private:
  friend struct HostNodeAccess;
};
