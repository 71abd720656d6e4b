// Messages the host sends to every tag of a document.
#pragma once

#include <cstdint>

#include "hostsdk/hostsdk.h"

namespace hostimpl {

// Sends the message to every tag of every object of doc, in tree order.
void SendToEveryTag(BaseDocument& doc, LONG type, void* data);
// Told of every node that dies, so that a walk under way skips its dead tags.
void NoteDyingNode(const HostAtom& node);
// MSG_DOCUMENTINFO of the kind to every tag of doc.
void SendDocumentInfo(BaseDocument& doc, LONG kind);

// MSG_DOCUMENT_TIMES sent while none but host tags live is only counted by
// the document: such a tag's one answer is its count. A tag has heard what
// its tally holds, what its document owes, and what it holds apart; tags
// that move square the last two.
// node, which lives on, is about to leave its place: the tags leaving hold
// apart what their document owes.
void BeforeLeaving(GeListNode& node);
// node is about to be placed under up, or at the top of head: the tags
// joining a document take off what they hold apart what it owes, so that they
// count only its sends from then on.
void BeforeJoining(GeListNode& node, const GeListNode* up, const GeListHead* head);
// The MSG_DOCUMENT_TIMES a tag heard that its tally does not hold; 0 for
// any other node.
std::int64_t DocumentTimesApart(const GeListNode& node);
// A document that dies owes nothing: its tags die with it.
void ForgetDocumentDebt(BaseDocument& doc);

}  // namespace hostimpl
