// Descriptions: the parameters a plug-in registered, as the SDK hands them out.
#include <algorithm>
#include <new>

#include "registry_store.h"
#include "scene_internal.h"

Bool Description::LoadDescription(LONG type) {
  const hostimpl::DescriptionResource* resource = hostimpl::registry_store::FindDescriptionResource(type);
  if (!resource) return FALSE;
  // Room for every parameter first: without it the description stays as it
  // was, and a module never meets an exception of the host.
  try {
    ids_.reserve(ids_.size() + resource->parameters.size());
    settings_.reserve(settings_.size() + resource->parameters.size());
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  for (const hostimpl::DescriptionParameter& p : resource->parameters) {
    if (std::find(ids_.begin(), ids_.end(), p.id) != ids_.end()) continue;
    ids_.push_back(p.id);
    settings_.emplace_back();
  }
  return TRUE;
}

Description* Description::Alloc() {
  if (SceneAllocationRefused()) return nullptr;
  return new (std::nothrow) Description();
}

void Description::Free(Description*& desc) {
  delete desc;
  desc = nullptr;
}

LONG Description::GetParameterId(LONG index) const {
  return (index < 0 || index >= GetParameterCount()) ? -1 : ids_[static_cast<size_t>(index)];
}

BaseContainer* Description::GetParameterI(const DescID& id, AtomArray*) {
  if (id.GetDepth() < 1) return nullptr;
  const auto it = std::find(ids_.begin(), ids_.end(), id[0].id);
  return it == ids_.end() ? nullptr : &settings_[static_cast<size_t>(it - ids_.begin())];
}

bool BitmapButtonStruct::Equals(const GeCustomData& other) const {
  const auto* o = dynamic_cast<const BitmapButtonStruct*>(&other);
  return o && o->node == node && o->id == id && o->dirty == dirty;
}
