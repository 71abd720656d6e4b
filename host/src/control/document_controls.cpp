// The host controls of a document: the frame of a time, and telling every
// tag its times changed.
#include "document_messages.h"
#include "hostctl/scene.h"
#include "scene_internal.h"

namespace hostctl {

LONG DocumentFrame(const BaseDocument& doc, const BaseTime& t) { return hostimpl::DocumentFrame(doc, t); }

void SendDocumentTimes(BaseDocument* doc) {
  if (doc) hostimpl::SendToEveryTag(*doc, MSG_DOCUMENT_TIMES, nullptr);
}

}  // namespace hostctl
