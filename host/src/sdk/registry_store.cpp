// The registry's state, kept with the SDK's registration calls that fill it.
#include "registry_store.h"

namespace hostimpl::registry_store {

Registry& Get() {
  static Registry registry;
  return registry;
}

namespace {
const RegistryCall* CallAt(const std::map<LONG, size_t>& index, LONG id) {
  auto it = index.find(id);
  return it == index.end() ? nullptr : &Get().calls[it->second];
}
}  // namespace

const RegistryCall* FindPluginCall(LONG id) { return CallAt(Get().plugins, id); }
const RegistryCall* FindLibraryCall(LONG id) { return CallAt(Get().libraries, id); }

const DescriptionResource* FindDescriptionResource(LONG id) {
  auto it = Get().descriptions.find(id);
  return it == Get().descriptions.end() ? nullptr : &it->second;
}

}  // namespace hostimpl::registry_store
