// BaseMaterial: materials of a document.
#include "material_access.h"
#include "scene_internal.h"

BaseMaterial::BaseMaterial(LONG type, LONG info) : BaseList2D(type, HostNodeKind::Material, info) {}

// When the material dies, every channel slot is freed, and each channel's destructor frees its
// shader and layers.
BaseMaterial::~BaseMaterial() { MaterialAccess::FreeChannels(*this); }

BaseMaterial* BaseMaterial::Alloc(LONG type) {
  return static_cast<BaseMaterial*>(HostNodeAccess::NewHostNode(type, HostNodeKind::Material));
}

void BaseMaterial::Free(BaseMaterial*& mat) { HostNodeAccess::Free(mat); }

Bool BaseMaterial::Compare(const BaseMaterial* other) const {
  if (!other || other->GetType() != GetType()) return FALSE;
  const BaseContainer* mine = GetDataInstance();
  const BaseContainer* theirs = other->GetDataInstance();
  // When either material has no container, the two match only when neither has one; channels and
  // shaders play no part in the comparison.
  if (!mine || !theirs) return mine == theirs;
  return *mine == *theirs ? TRUE : FALSE;
}
