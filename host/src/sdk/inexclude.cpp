// Include/exclude lists.
#include "scene_internal.h"

// Any index below 0 or at or past the count yields null, so the accessors below answer null, 0 or
// FALSE instead of reading out of range.
const InExcludeData::Entry* InExcludeData::At(LONG index) const {
  return (index < 0 || index >= GetObjectCount()) ? nullptr : &entries_[static_cast<size_t>(index)];
}

BaseList2D* InExcludeData::ObjectFromIndex(const BaseDocument* doc, LONG index) const {
  const Entry* e = At(index);
  return e ? e->link.GetLink(doc) : nullptr;
}

LONG InExcludeData::GetFlags(LONG index) const {
  const Entry* e = At(index);
  return e ? e->flags : 0;
}

// An object already listed is refused, compared through ForceGetLink whatever its document. A
// listed link whose target is gone reads null, so it never blocks an insertion.
Bool InExcludeData::InsertObject(BaseList2D* op, LONG flags) {
  if (!op) return FALSE;
  for (const Entry& e : entries_) {
    if (e.link.ForceGetLink() == op) return FALSE;
  }
  entries_.push_back({BaseLink(op), flags});
  return TRUE;
}

Bool InExcludeData::DeleteObject(LONG index) {
  if (!At(index)) return FALSE;
  // Later entries move down, so every index after `index` drops by one.
  entries_.erase(entries_.begin() + index);
  return TRUE;
}

std::unique_ptr<GeCustomData> InExcludeData::Clone() const { return std::make_unique<InExcludeData>(*this); }

// Equal only to another InExcludeData whose entries compare equal in the same order.
bool InExcludeData::Equals(const GeCustomData& other) const {
  const auto* o = dynamic_cast<const InExcludeData*>(&other);
  return o && o->entries_ == entries_;
}

void InExcludeData::ForEachLink(const std::function<void(BaseLink&)>& visit) {
  for (Entry& e : entries_) visit(e.link);
}
