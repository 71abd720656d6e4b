// Selections and selection tags.
#include <algorithm>
#include <new>

#include "scene_internal.h"

// Select keeps selected_ sorted and free of duplicates, which is what makes the binary search
// valid.
Bool BaseSelect::IsSelected(LONG index) const {
  return std::binary_search(selected_.begin(), selected_.end(), index) ? TRUE : FALSE;
}

// Negative indices are refused, and an index already present returns TRUE unchanged. Any other
// index goes into its sorted place: selecting 5 in {2,7} gives {2,5,7}.
Bool BaseSelect::Select(LONG index) {
  if (index < 0) return FALSE;
  const auto at = std::lower_bound(selected_.begin(), selected_.end(), index);
  if (at != selected_.end() && *at == index) return TRUE;
  try {
    selected_.insert(at, index);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

SelectionTag::SelectionTag(LONG type, LONG info) : BaseTag(type, info) {}

SelectionTag::~SelectionTag() = default;

SelectionTag* SelectionTag::Alloc(LONG type) {
  const HostTypeRow* row = FindHostType(type);
  // Returns null unless type names a known host type of the selection-tag class.
  if (!row || row->cls != NodeClass::SelectionTag) return nullptr;
  return static_cast<SelectionTag*>(HostNodeAccess::NewHostNode(type, HostNodeKind::Tag));
}

void SelectionTag::Free(SelectionTag*& tag) { HostNodeAccess::Free(tag); }

// dst must be a SelectionTag, as the cast assumes. If memory runs out while the selection is
// copied, the result is FALSE after the base data has already been copied.
Bool SelectionTag::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  if (!BaseTag::CopyDataTo(dst, flags, trans)) return FALSE;
  try {
    static_cast<SelectionTag&>(dst).select_ = select_;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}
