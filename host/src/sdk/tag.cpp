// Tags: BaseTag, VariableTag and TextureTag.
#include <cstring>

#include "scene_internal.h"

BaseTag::BaseTag(LONG type, LONG info) : BaseList2D(type, HostNodeKind::Tag, info) {}

BaseTag::~BaseTag() = default;

BaseTag* BaseTag::Alloc(LONG type) {
  return static_cast<BaseTag*>(HostNodeAccess::NewHostNode(type, HostNodeKind::Tag));
}

void BaseTag::Free(BaseTag*& tag) { HostNodeAccess::Free(tag); }

// The owning object is the main node of the list head the tag sits in. A tag that is in no list
// has no head and yields null.
BaseObject* BaseTag::GetObject() const {
  const GeListHead* head = GetListHead();
  return head ? static_cast<BaseObject*>(head->GetMain()) : nullptr;
}

// --- VariableTag ---

VariableTag::VariableTag(LONG type, LONG info, LONG record_size)
    : BaseTag(type, info), record_size_(record_size) {}

VariableTag::~VariableTag() = default;

VariableTag* VariableTag::Alloc(LONG type, LONG count) {
  const HostTypeRow* row = FindHostType(type);
  // Only types registered with the VariableTag or UVWTag class are accepted. An unknown type or a
  // negative count yields null before anything is allocated.
  const bool variable = row && (row->cls == NodeClass::VariableTag || row->cls == NodeClass::UVWTag);
  if (!variable || count < 0) return nullptr;
  auto* tag = static_cast<VariableTag*>(HostNodeAccess::NewHostNode(type, HostNodeKind::Tag));
  // If the first Resize fails, the new node is destroyed, so the caller gets either a tag with
  // count records or null.
  if (tag && !tag->Resize(count)) {
    HostNodeAccess::Destroy(tag);
    tag = nullptr;
  }
  return tag;
}

void VariableTag::Free(VariableTag*& tag) { HostNodeAccess::Free(tag); }

namespace {
// Rounds the byte size up to whole doubles. For example, count 3 with record_size 12 is 36 bytes,
// which becomes 5 doubles (40 bytes).
size_t DoublesFor(LONG count, LONG record_size) {
  const size_t bytes = static_cast<size_t>(count) * static_cast<size_t>(record_size);
  return (bytes + sizeof(double) - 1) / sizeof(double);
}
}  // namespace

// A negative count fails, and the same count does nothing. Count 0 releases the storage, since
// fresh stays null. On any failure, the old data and count_ are left untouched, because they are
// replaced only at the end.
Bool VariableTag::Resize(LONG count) {
  if (count < 0) return FALSE;
  if (count == count_) return TRUE;
  std::unique_ptr<double[]> fresh;
  if (count > 0) {
    // When SceneAllocationRefused reports true, the resize fails before allocating, leaving the
    // tag as it was.
    if (SceneAllocationRefused()) return FALSE;
    const size_t n = DoublesFor(count, record_size_);
    // The trailing () zero-fills the block, so records added by growing read as zero.
    fresh.reset(new (std::nothrow) double[n]());
    if (!fresh) return FALSE;
    // Only min(count, count_) records are carried over. Shrinking drops the tail.
    const LONG keep = count < count_ ? count : count_;
    if (keep > 0) {
      std::memcpy(fresh.get(), data_.get(), static_cast<size_t>(keep) * static_cast<size_t>(record_size_));
    }
  }
  data_ = std::move(fresh);
  count_ = count;
  return TRUE;
}

Bool VariableTag::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  if (!BaseTag::CopyDataTo(dst, flags, trans)) return FALSE;
  auto& d = static_cast<VariableTag&>(dst);
  // The base data is already copied when this resize runs, so a failure here leaves dst partly
  // copied.
  if (!d.Resize(count_)) return FALSE;
  if (count_ > 0) {
    std::memcpy(d.data_.get(), data_.get(), static_cast<size_t>(count_) * static_cast<size_t>(record_size_));
  }
  return TRUE;
}

// --- TextureTag ---

TextureTag::TextureTag(LONG type, LONG info) : BaseTag(type, info) {}

TextureTag::~TextureTag() = default;

// The link is resolved against the tag's own document. A link to anything but a material node
// gives null.
BaseMaterial* TextureTag::GetMaterial() const {
  const BaseContainer* bc = GetDataInstance();
  BaseList2D* node = bc ? bc->GetLink(TEXTURETAG_MATERIAL, GetDocument()) : nullptr;
  return (node && node->GetKind() == HostNodeKind::Material) ? static_cast<BaseMaterial*>(node) : nullptr;
}

void TextureTag::SetMaterial(BaseMaterial* mat) {
  if (BaseContainer* bc = GetDataInstance()) bc->SetLink(TEXTURETAG_MATERIAL, mat);
}
