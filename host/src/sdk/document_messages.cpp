#include "document_messages.h"

#include <unordered_set>
#include <vector>

#include "scene_counters.h"
#include "scene_internal.h"

namespace hostimpl {
namespace {

// Visits every tag of every object of the document, in tree order.
template <typename Visit>
void ForEachTag(BaseDocument& doc, Visit visit) {
  ForEachObject(doc, [&visit](BaseObject& op) {
    for (BaseTag* tag = op.GetFirstTag(); tag; tag = tag->GetNext()) visit(tag);
  });
}

// One walk over a document's tags. The tags are collected before the first
// message, so that an answer cannot change the walk; a tag that dies while
// the walk runs (an answer may free it) is noted and skipped. Walks nest when
// an answer starts another, and each notes only the deaths during its own
// run: a new tag born where a dead one was is a stranger to the older walks
// alone.
class TagWalk {
 public:
  explicit TagWalk(BaseDocument& doc) {
    ForEachTag(doc, [this](BaseTag* tag) { tags_.push_back(tag); });
    Running().push_back(this);
  }
  ~TagWalk() { Running().pop_back(); }
  TagWalk(const TagWalk&) = delete;
  TagWalk& operator=(const TagWalk&) = delete;

  void Send(LONG type, void* data) {
    for (BaseTag* tag : tags_) {
      if (died_.empty() || died_.count(tag) == 0) tag->Message(type, data);
    }
  }

  static void NoteDeath(const HostAtom& node) {
    if (node.GetKind() != HostNodeKind::Tag) return;
    for (TagWalk* walk : Running()) walk->died_.insert(&node);
  }

 private:
  // Innermost last. Never destroyed: nodes may still die while the process exits.
  static std::vector<TagWalk*>& Running() {
    static auto* walks = new std::vector<TagWalk*>();
    return *walks;
  }

  std::vector<BaseTag*> tags_;
  std::unordered_set<const HostAtom*> died_;
};

}  // namespace

void SendToEveryTag(BaseDocument& doc, LONG type, void* data) {
  if (SceneCounters().live_plugin_tags > 0) {
    TagWalk(doc).Send(type, data);
    return;
  }
  // A host tag answers without calling anyone, so no answer can change the
  // walk: the tags take their messages as the walk meets them, in the same
  // order, each read once.
  ForEachTag(doc, [type, data](BaseTag* tag) { tag->Message(type, data); });
}

void NoteDyingNode(const HostAtom& node) { TagWalk::NoteDeath(node); }

void SendDocumentInfo(BaseDocument& doc, LONG kind) {
  DocumentInfo info;
  info.type = kind;
  info.doc = &doc;
  SendToEveryTag(doc, MSG_DOCUMENTINFO, &info);
}

}  // namespace hostimpl
