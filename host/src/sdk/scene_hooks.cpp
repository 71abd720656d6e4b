// Scene hooks per document, and the call that ends every execution pass.
#include <algorithm>

#include "registry_store.h"
#include "scene_internal.h"

namespace {

// The accepted scene-hook registrations, in ascending priority (equal ones in
// registration order).
std::vector<const hostimpl::RegistryCall*> SceneHookPlugins() {
  std::vector<const hostimpl::RegistryCall*> hooks;
  for (const hostimpl::RegistryCall& call : hostimpl::registry_store::Get().calls) {
    // Only accepted registrations that have an allocator count; any other could never make a hook.
    if (call.function == hostimpl::RegistryFunction::kRegisterSceneHookPlugin && call.answer && call.alloc) {
      hooks.push_back(&call);
    }
  }
  // A stable sort keeps registration order among equal priorities, as the comment above promises.
  std::stable_sort(hooks.begin(), hooks.end(), [](const auto* a, const auto* b) { return a->priority < b->priority; });
  return hooks;
}

BaseSceneHook* ExistingHook(BaseDocument& doc, LONG id) {
  // The first hook of the document whose type matches id, found by a linear scan.
  for (const auto& hook : HostNodeAccess::SceneHooks(doc)) {
    if (hook->GetType() == id) return hook.get();
  }
  return nullptr;
}

BaseSceneHook* MakeHook(BaseDocument& doc, const hostimpl::RegistryCall& plugin) {
  NodeData* data = plugin.alloc();
  if (!data) return nullptr;
  // The hook does not exist yet, so if it cannot be made, the plug-in's data is destroyed here.
  auto hook = std::unique_ptr<BaseSceneHook>(new (std::nothrow) BaseSceneHook(plugin.id, data, &doc));
  if (!hook) {
    BaseData::Destructor(data);
    return nullptr;
  }
  HostNodeAccess::SceneHooks(doc).push_back(std::move(hook));
  return HostNodeAccess::SceneHooks(doc).back().get();
}

// Each id gets at most one hook per document: an existing one is reused before a new one is made.
BaseSceneHook* HookOf(BaseDocument& doc, const hostimpl::RegistryCall& plugin) {
  BaseSceneHook* hook = ExistingHook(doc, plugin.id);
  return hook ? hook : MakeHook(doc, plugin);
}

}  // namespace

BaseSceneHook::~BaseSceneHook() { BaseData::Destructor(data_); }

BaseSceneHook* BaseDocument::FindSceneHook(LONG id) {
  // The master particle system is the host's own: only a document given one has it.
  if (id == ID_TIDE_MASTER) return ExistingHook(*this, id);
  const hostimpl::RegistryCall* plugin = hostimpl::registry_store::FindPluginCall(id);
  // A known id of another kind, or one with no allocator, gives null.
  if (!plugin || plugin->function != hostimpl::RegistryFunction::kRegisterSceneHookPlugin || !plugin->alloc) {
    return nullptr;
  }
  return HookOf(*this, *plugin);
}

void RunFreeSceneHooks(BaseDocument& doc) {
  // Runs in ascending priority and makes any missing hook on the way.
  for (const hostimpl::RegistryCall* plugin : SceneHookPlugins()) {
    BaseSceneHook* hook = HookOf(doc, *plugin);
    auto* data = hook ? static_cast<SceneHookData*>(hook->GetNodeData()) : nullptr;
    // A hook that could not be made is skipped.
    if (data) data->FreeSceneHook(hook, &doc);
  }
}
