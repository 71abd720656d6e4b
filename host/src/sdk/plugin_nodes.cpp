// Plug-in nodes: created through the registry's allocators, with their node
// data's callbacks called by the host.
#include "hostimpl/registry_records.h"
#include "registry_store.h"
#include "scene_internal.h"

// For object plug-ins, `record` holds member pointers that are called on `data` cast to
// ObjectData. If Init is missing from the record, it counts as success. Without a record, the
// virtual on NodeData is called.
Bool PluginBinding::Init(GeListNode* node) {
  if (record) return record->Init ? (static_cast<ObjectData*>(data)->*record->Init)(node) : TRUE;
  return data->Init(node);
}

// A record without Free is skipped silently.
void PluginBinding::Free(GeListNode* node) {
  if (!record) {
    data->Free(node);
  } else if (record->Free) {
    (static_cast<ObjectData*>(data)->*record->Free)(node);
  }
}

// If the record has no Message, the call counts as handled (TRUE).
Bool PluginBinding::Message(GeListNode* node, LONG type, void* msg) {
  if (record) return record->Message ? (static_cast<ObjectData*>(data)->*record->Message)(node, type, msg) : TRUE;
  return data->Message(node, type, msg);
}

// If the record has no CopyTo, the copy counts as done (TRUE).
Bool PluginBinding::CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags,
                           AliasTrans* trans) {
  if (record) {
    return record->CopyTo ? (static_cast<ObjectData*>(data)->*record->CopyTo)(dest, snode, dnode, flags, trans)
                          : TRUE;
  }
  return data->CopyTo(dest, snode, dnode, flags, trans);
}

// When the record lacks these callbacks, IsInstanceOf, GetDParameter, SetDParameter,
// GetDDescription and AddToExecution return FALSE. Init, Message, CopyTo, Read, Write and
// GetDEnabling return TRUE.
Bool PluginBinding::IsInstanceOf(const GeListNode* node, LONG type) const {
  if (record) {
    return record->IsInstanceOf ? (static_cast<const ObjectData*>(data)->*record->IsInstanceOf)(node, type) : FALSE;
  }
  return data->IsInstanceOf(node, type);
}

Bool PluginBinding::GetDParameter(GeListNode* node, const DescID& id, GeData& value, DESCFLAGS_GET& flags) {
  if (record) {
    return record->GetDParameter
               ? (static_cast<ObjectData*>(data)->*record->GetDParameter)(node, id, value, flags)
               : FALSE;
  }
  return data->GetDParameter(node, id, value, flags);
}

Bool PluginBinding::SetDParameter(GeListNode* node, const DescID& id, const GeData& value, DESCFLAGS_SET& flags) {
  if (record) {
    return record->SetDParameter
               ? (static_cast<ObjectData*>(data)->*record->SetDParameter)(node, id, value, flags)
               : FALSE;
  }
  return data->SetDParameter(node, id, value, flags);
}

// Only bindings with a record can produce a contour. Tag bindings always get nullptr.
SplineObject* PluginBinding::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  if (!record || !record->GetContour) return nullptr;
  return (static_cast<ObjectData*>(data)->*record->GetContour)(op, doc, lod, bt);
}

// If the record has no Read or Write, the file step counts as having succeeded.
Bool PluginBinding::Read(GeListNode* node, HyperFile* hf, LONG level) {
  if (record) return record->Read ? (static_cast<ObjectData*>(data)->*record->Read)(node, hf, level) : TRUE;
  return data->Read(node, hf, level);
}

Bool PluginBinding::Write(GeListNode* node, HyperFile* hf) {
  if (record) return record->Write ? (static_cast<ObjectData*>(data)->*record->Write)(node, hf) : TRUE;
  return data->Write(node, hf);
}

Bool PluginBinding::GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) {
  if (record) {
    return record->GetDDescription
               ? (static_cast<ObjectData*>(data)->*record->GetDDescription)(node, description, flags)
               : FALSE;
  }
  return data->GetDDescription(node, description, flags);
}

// If the record has no GetDEnabling, the parameter stays enabled (TRUE).
Bool PluginBinding::GetDEnabling(GeListNode* node, const DescID& id, const GeData& value, DESCFLAGS_ENABLE flags,
                                 const BaseContainer* itemdesc) {
  if (record) {
    return record->GetDEnabling
               ? (static_cast<ObjectData*>(data)->*record->GetDEnabling)(node, id, value, flags, itemdesc)
               : TRUE;
  }
  return data->GetDEnabling(node, id, value, flags, itemdesc);
}

// Without a record, only data that is really TagData can join execution. Any other NodeData gets
// FALSE.
Bool PluginBinding::AddToExecution(GeListNode* node, PriorityList* list) {
  if (record) {
    return record->AddToExecution
               ? (static_cast<ObjectData*>(data)->*record->AddToExecution)(static_cast<BaseObject*>(node), list)
               : FALSE;
  }
  auto* tag_data = dynamic_cast<TagData*>(data);
  return tag_data ? tag_data->AddToExecution(static_cast<BaseTag*>(node), list) : FALSE;
}

// The tag path also passes the object carrying the tag. Data that is not TagData reports
// EXECUTIONRESULT_OK without running anything.
LONG PluginBinding::Execute(GeListNode* node, BaseDocument* doc, BaseThread* bt, LONG priority,
                            EXECUTIONFLAGS flags) {
  if (record) {
    return record->Execute ? (static_cast<ObjectData*>(data)->*record->Execute)(static_cast<BaseObject*>(node), doc,
                                                                                bt, priority, flags)
                           : EXECUTIONRESULT_OK;
  }
  auto* tag_data = dynamic_cast<TagData*>(data);
  if (!tag_data) return EXECUTIONRESULT_OK;
  auto* tag = static_cast<BaseTag*>(node);
  return tag_data->Execute(tag, doc, tag->GetObject(), bt, priority, flags);
}

// Tags always ask to join execution. Objects ask only when their info has OBJECT_CALL_ADDEXECUTION
// set.
bool AskedToJoinExecution(const GeListNode& node) {
  return node.GetKind() == HostNodeKind::Tag || (node.GetInfo() & OBJECT_CALL_ADDEXECUTION) != 0;
}

// A binding counts as a generator if it has either output callback.
bool PluginBinding::IsGenerator() const { return record && (record->GetVirtualObjects || record->GetContour); }

void PluginBinding::CheckDirty(BaseObject* op, BaseDocument* doc) {
  if (record && record->CheckDirty) (static_cast<ObjectData*>(data)->*record->CheckDirty)(op, doc);
}

// GetVirtualObjects takes precedence. Otherwise the contour is built at lod 1.0 with hh's
// document, or with no document when hh is null.
BaseObject* PluginBinding::BuildOutput(BaseObject* op, HierarchyHelp* hh) {
  if (!record) return nullptr;
  if (record->GetVirtualObjects) return (static_cast<ObjectData*>(data)->*record->GetVirtualObjects)(op, hh);
  return GetContour(op, hh ? hh->doc : nullptr, 1.0, nullptr);
}

// Returns null when `type` has no registered call, the call does not match `kind`, there is no
// allocator, scene allocation is refused, or any allocation or Init fails.
HostAtom* HostNodeAccess::NewPluginNode(LONG type, HostNodeKind kind) {
  const hostimpl::RegistryCall* call = hostimpl::registry_store::FindPluginCall(type);
  if (!call) return nullptr;
  // The first node means start-up is over: see hostctl::RegistrationOpen.
  hostimpl::registry_store::Get().registration_open = false;
  const bool is_object = call->function == hostimpl::RegistryFunction::kGeRegisterPlugin && call->object;
  const bool is_tag = call->function == hostimpl::RegistryFunction::kRegisterTagPlugin;
  // An object node needs a GeRegisterPlugin call that carries an object record. A tag node needs a
  // RegisterTagPlugin call.
  if (!(kind == HostNodeKind::Object ? is_object : kind == HostNodeKind::Tag && is_tag)) return nullptr;
  const DataAllocator alloc = is_object ? call->object->alloc : call->alloc;
  if (!alloc || SceneAllocationRefused()) return nullptr;

  auto* binding = new (std::nothrow) PluginBinding();
  GeListNode* node = nullptr;
  if (kind == HostNodeKind::Object) {
    node = new (std::nothrow) BaseObject(type, call->info);
  } else {
    node = new (std::nothrow) BaseTag(type, call->info);
  }
  // The allocator runs only once both the binding and the node exist, so a failed `new` never
  // leaves its data behind. On failure the node is destroyed before `plugin_` is set.
  NodeData* data = (binding && node) ? alloc() : nullptr;
  if (!data) {
    delete binding;
    Destroy(node);
    return nullptr;
  }
  binding->data = data;
  binding->registered_level = call->level;
  if (is_object) {
    binding->record = call->object;
    // When the record gives no destructor, the binding keeps the one it was constructed with.
    if (call->object->destructor) binding->destructor = call->object->destructor;
  }
  // The binding is attached and counted before Init, so Init sees a complete node.
  node->plugin_ = binding;
  CountPluginBinding(*node, *binding, 1);
  if (!binding->Init(node)) {
    Destroy(node);
    return nullptr;
  }
  return node;
}

// Order matters here. First the count goes down, then the Free callback runs while the data is
// still alive, then the destructor releases the data, and finally the binding is deleted. Clearing
// `plugin_` makes a second call do nothing.
void HostNodeAccess::ReleasePlugin(GeListNode& node) {
  PluginBinding* binding = node.plugin_;
  if (!binding) return;
  CountPluginBinding(node, *binding, -1);
  binding->Free(&node);
  binding->destructor(binding->data);
  delete binding;
  node.plugin_ = nullptr;
}
