#include "document_messages.h"

#include <vector>

#include "scene_internal.h"

namespace hostimpl {

void SendToEveryTag(BaseDocument& doc, LONG type, void* data) {
  // Collected first: a tag's answer must not change the walk.
  std::vector<BaseLink> tags;
  for (BaseObject* op = doc.GetFirstObject(); op; op = NextInTree(op, nullptr, true)) {
    for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) tags.emplace_back(tag);
  }
  for (BaseLink& link : tags) {
    if (BaseList2D* tag = link.ForceGetLink()) tag->Message(type, data);
  }
}

void SendDocumentInfo(BaseDocument& doc, LONG kind) {
  DocumentInfo info;
  info.type = kind;
  info.doc = &doc;
  SendToEveryTag(doc, MSG_DOCUMENTINFO, &info);
}

}  // namespace hostimpl
