// Descriptions: the parameters a node shows.
//
// Before the host shows a node's parameters it calls the node data's
// GetDDescription with an empty Description. When that answers TRUE and sets
// DESCFLAGS_DESC_LOADED in flags, the host shows what the plug-in put into the
// description; otherwise it loads the description registered for the node's
// type itself. Then it asks the node data's GetDEnabling for every parameter
// of the description, in order, with the parameter's stored value (an empty
// GeData when the container lacks it), flags 0 and no item description, and
// shows the parameter greyed when the answer is FALSE.
#pragma once

#include <vector>

#include "hostsdk/hs_types.h"

enum : LONG {
  DESCFLAGS_DESC_LOADED = 2,
};

class Description {
 public:
  // A new empty description on the heap; null when the host cannot make one.
  static Description* Alloc();
  // Frees it; desc becomes null. Null is harmless.
  static void Free(Description*& desc);

  // Appends the parameters of the description registered for plug-in `type`
  // that this description does not hold yet; FALSE (nothing added) when none
  // is registered for it.
  Bool LoadDescription(LONG type);
  LONG GetParameterCount() const { return static_cast<LONG>(ids_.size()); }
  // ID of the parameter at index; -1 outside the description.
  LONG GetParameterId(LONG index) const;

 private:
  std::vector<LONG> ids_;
};
