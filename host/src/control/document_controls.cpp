// The host control that tells every tag of a document its times changed.
#include "document_messages.h"
#include "hostctl/scene.h"

namespace hostctl {

void SendDocumentTimes(BaseDocument* doc) {
  if (doc) hostimpl::SendToEveryTag(*doc, MSG_DOCUMENT_TIMES, nullptr);
}

}  // namespace hostctl
