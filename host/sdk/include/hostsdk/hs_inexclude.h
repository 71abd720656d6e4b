// Include/exclude lists: custom data holding links to nodes, each with flags.
#pragma once

#include <vector>

#include "hostsdk/hs_container.h"

inline constexpr LONG CUSTOMDATATYPE_INEXCLUDE_LIST = 1009290;

class InExcludeData : public GeCustomData {
 public:
  LONG GetObjectCount() const { return static_cast<LONG>(entries_.size()); }
  // The node at index as resolved in doc (see BaseLink::GetLink); null when
  // the index is outside the list or the node is gone.
  BaseList2D* ObjectFromIndex(const BaseDocument* doc, LONG index) const;
  // The flags at index, 0 outside the list.
  LONG GetFlags(LONG index) const;
  // Appends a node; FALSE for null or a node already in the list.
  Bool InsertObject(BaseList2D* op, LONG flags);
  // Removes the entry at index; FALSE outside the list.
  Bool DeleteObject(LONG index);

  LONG GetCustomTypeID() const override { return CUSTOMDATATYPE_INEXCLUDE_LIST; }
  std::unique_ptr<GeCustomData> Clone() const override;
  bool Equals(const GeCustomData& other) const override;
  void ForEachLink(const std::function<void(BaseLink&)>& visit) override;

 private:
  struct Entry {
    BaseLink link;
    LONG flags = 0;
    bool operator==(const Entry&) const = default;
  };
  const Entry* At(LONG index) const;
  std::vector<Entry> entries_;
};
