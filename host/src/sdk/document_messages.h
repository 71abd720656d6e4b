// Messages the host sends to every tag of a document.
#pragma once

#include "hostsdk/hostsdk.h"

namespace hostimpl {

// Sends the message to every tag of every object of doc, in tree order.
void SendToEveryTag(BaseDocument& doc, LONG type, void* data);
// Told of every node that dies, so that a walk under way skips its dead tags.
void NoteDyingNode(const HostAtom& node);
// MSG_DOCUMENTINFO of the kind to every tag of doc.
void SendDocumentInfo(BaseDocument& doc, LONG kind);

}  // namespace hostimpl
