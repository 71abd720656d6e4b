// Selections of elements (points, edges or polygons) and the tags that hold
// them on a point or polygon object.
//
// A selection is a set of non-negative element indices. Point selections
// index the object's points; polygon selections its polygons; edge
// selections use 4 * polygon + side, the sides of a polygon {a, b, c, d}
// being (a, b), (b, c), (c, d) and (d, a). Nothing ties a selection to the
// object's current element counts: indices beyond them simply address nothing.
#pragma once

#include <vector>

#include "hostsdk/hs_tag.h"

// Tag types of selections (all instances of HOST_BASE_TAG).
enum : LONG {
  HOST_TAG_POLYGON_SELECTION = 5673,
  HOST_TAG_POINT_SELECTION = 5674,
  HOST_TAG_EDGE_SELECTION = 5701,
};

class BaseSelect {
 public:
  // The number of selected elements.
  LONG GetCount() const { return static_cast<LONG>(selected_.size()); }
  Bool IsSelected(LONG index) const;
  // The selected indices in ascending order.
  const std::vector<LONG>& GetSelected() const { return selected_; }
  // Adds index to the selection; FALSE (nothing changed) for a negative index
  // or when memory runs out.
  Bool Select(LONG index);
  void DeselectAll() { selected_.clear(); }

 private:
  std::vector<LONG> selected_;  // ascending, no repeats
};

class SelectionTag : public BaseTag {
 public:
  // A new selection tag of one of the three types, on no object, with nothing
  // selected; null for another type or when the host cannot make it.
  static SelectionTag* Alloc(LONG type);
  static void Free(SelectionTag*& tag);

  // The tag's selection, owned by the tag.
  BaseSelect* GetBaseSelect() { return &select_; }
  const BaseSelect* GetBaseSelect() const { return &select_; }

 protected:
  SelectionTag(LONG type, LONG info);
  ~SelectionTag() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;

 private:
  friend struct HostNodeAccess;
  BaseSelect select_;
};
