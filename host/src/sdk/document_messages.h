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
// the document: such a tag's one answer is its count. A tag's count is what
// it holds plus what its document owes; tags that move square the two.
// node, which lives on, is about to leave its place: the tags leaving take
// into their own count what their document owes.
void BeforeLeaving(const GeListNode& node);
// node is about to be placed under up, or at the top of head: the tags
// joining a document take off their own count what it owes, so that they
// count only its sends from then on.
void BeforeJoining(const GeListNode& node, const GeListNode* up, const GeListHead* head);
// The MSG_DOCUMENT_TIMES that the document holding tag sent and still owes it.
std::int64_t DocumentTimesOwed(const GeListNode& tag);
// A document that dies owes nothing: its tags die with it.
void ForgetDocumentDebt(const BaseDocument& doc);

}  // namespace hostimpl
