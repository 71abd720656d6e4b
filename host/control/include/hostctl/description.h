// What the host's parameter panel does with a node: showing its description
// and asking which parameters are enabled, pressing buttons, dropping
// elements onto link parameters and setting values as a user does.
#pragma once

#include <vector>

#include "hostsdk/hostsdk.h"

namespace hostctl {

struct ShownParameter {
  LONG id = 0;
  bool enabled = true;  // the node's GetDEnabling answer
};
struct ShownDescription {
  bool loaded_by_plugin = false;  // GetDDescription answered TRUE with DESCFLAGS_DESC_LOADED
  std::vector<ShownParameter> parameters;
};
// Shows the node's parameters as described in hostsdk/hs_description.h and
// records the enabling answer of every parameter, in description order.
ShownDescription ShowDescription(BaseList2D* node);

// MSG_DESCRIPTION_COMMAND for the button `id`; the node's answer.
Bool PressButton(GeListNode* node, LONG id);
// MSG_DESCRIPTION_CHECKDRAGANDDROP for `element` dragged onto the parameter
// `id`: the record's result after the node's answer (TRUE unless refused).
Bool CheckDrop(GeListNode* node, LONG id, GeListNode* element);
// SetParameter with flags 0, then MSG_DESCRIPTION_CHECKUPDATE with the
// node's document, then MSG_DESCRIPTION_EDIT_DONE; answers SetParameter's
// answer.
Bool UserSetParameter(BaseList2D* node, LONG id, const GeData& value);
// MSG_DESCRIPTION_GETBITMAP for the bitmap button `id`: the bitmap the node
// handed over, which the caller frees with BaseBitmap::Free; null for none.
BaseBitmap* RequestButtonBitmap(GeListNode* node, LONG id);

}  // namespace hostctl
