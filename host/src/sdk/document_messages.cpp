#include "document_messages.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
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
// the walk runs (an answer may free it) is struck from the walk's list and
// skipped. Walks nest when an answer starts another, and each strikes only
// the tags it collected: a new tag born where a dead one was is a stranger to
// the older walks alone. Striking allocates nothing, as a tag may die in a
// destructor, where a refused allocation could not be answered: the walk
// takes the room for its index of the tags by address when it starts, and
// fills and sorts it only at its first strike, as tags almost never die
// during a walk.
class TagWalk {
 public:
  explicit TagWalk(BaseDocument& doc) {
    ForEachTag(doc, [this](BaseTag* tag) { tags_.push_back(tag); });
    by_address_.reserve(tags_.size());
    Running().push_back(this);
  }
  ~TagWalk() { Running().pop_back(); }
  TagWalk(const TagWalk&) = delete;
  TagWalk& operator=(const TagWalk&) = delete;

  void Send(LONG type, void* data) {
    for (BaseTag* tag : tags_) {
      if (tag) tag->Message(type, data);
    }
  }

  static void NoteDeath(const HostAtom& node) {
    if (node.GetKind() != HostNodeKind::Tag || !running_) return;
    for (TagWalk* walk : *running_) walk->Strike(&node);
  }

 private:
  // Made by the first walk, so that a death before it allocates nothing.
  static std::vector<TagWalk*>& Running() {
    if (!running_) running_ = new std::vector<TagWalk*>();
    return *running_;
  }
  // Innermost last. Never destroyed: nodes may still die while the process exits.
  static inline std::vector<TagWalk*>* running_ = nullptr;

  using Place = std::pair<const HostAtom*, std::size_t>;  // a tag and its place in tags_

  static bool ByAddress(const Place& a, const Place& b) { return std::less<const HostAtom*>()(a.first, b.first); }

  void Strike(const HostAtom* dead) {
    if (by_address_.empty()) IndexByAddress();
    const auto found = std::lower_bound(by_address_.begin(), by_address_.end(), Place{dead, 0}, ByAddress);
    if (found != by_address_.end() && found->first == dead) tags_[found->second] = nullptr;
  }

  // Before the first strike no tag of the walk is struck: every one is
  // indexed, within the room the walk took when it started.
  void IndexByAddress() {
    for (std::size_t at = 0; at < tags_.size(); ++at) by_address_.push_back({tags_[at], at});
    std::sort(by_address_.begin(), by_address_.end(), ByAddress);
  }

  std::vector<BaseTag*> tags_;     // in tree order; null once dead
  std::vector<Place> by_address_;  // empty until the first strike
};

// The documents that owe their tags a MSG_DOCUMENT_TIMES: while none does, a
// move has nothing to square and skips the climb to its document.
std::int64_t g_owing_documents = 0;

// The document that an object list belongs to, null for any other list.
const BaseDocument* DocumentOfObjectList(const GeListHead* head) {
  const BaseList2D* owner = head ? head->GetMain() : nullptr;
  if (!owner || owner->GetKind() != HostNodeKind::Document) return nullptr;
  const auto* doc = static_cast<const BaseDocument*>(owner);
  return HostNodeAccess::ObjectList(*doc) == head ? doc : nullptr;
}

// The document whose tag walk reaches the tags of node (an object, or a tag
// through its object), or null.
const BaseDocument* WalkingDocument(const GeListNode* node) {
  if (node && node->GetKind() == HostNodeKind::Tag) {
    const GeListHead* list = HostNodeAccess::Head(*node);
    node = list ? list->GetMain() : nullptr;
  }
  if (!node || node->GetKind() != HostNodeKind::Object) return nullptr;
  // An object in no list is in no document. This also keeps the climb away
  // from an object whose own parts are being destroyed (its tags die
  // after it left its place).
  if (!node->GetUp() && !HostNodeAccess::Head(*node)) return nullptr;
  return DocumentOfObjectList(HostNodeAccess::Head(HostNodeAccess::TopOfTree(*node)));
}

std::int64_t TimesOwedBy(const BaseDocument* doc) { return doc ? HostNodeAccess::TimesOwed(*doc) : 0; }

// Adds `sends` to the MSG_DOCUMENT_TIMES heard by every tag at or below node.
void CountTimesApart(GeListNode& node, std::int64_t sends) {
  if (node.GetKind() == HostNodeKind::Tag) {
    HostNodeAccess::TimesApart(static_cast<BaseTag&>(node)) += sends;
    return;
  }
  auto* root = static_cast<BaseObject*>(&node);
  for (BaseObject* op = root; op; op = NextInTree(op, root, true)) {
    for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) HostNodeAccess::TimesApart(*tag) += sends;
  }
}

void Owe(BaseDocument& doc) {
  if (HostNodeAccess::TimesOwed(doc)++ == 0) ++g_owing_documents;
}

bool MayMoveTags(const GeListNode& node) {
  return g_owing_documents > 0 && (node.GetKind() == HostNodeKind::Object || node.GetKind() == HostNodeKind::Tag);
}

}  // namespace

void SendToEveryTag(BaseDocument& doc, LONG type, void* data) {
  if (SceneCounters().live_plugin_tags > 0) {
    TagWalk(doc).Send(type, data);
    return;
  }
  // Sent before every execution pass, and a host tag's only answer is its
  // count: the document keeps that count for all of them instead of walking
  // the whole scene each pass.
  if (type == MSG_DOCUMENT_TIMES) {
    Owe(doc);
    return;
  }
  // A host tag answers without calling anyone, so no answer can change the
  // walk: the tags take their messages as the walk meets them, in the same
  // order, each read once.
  ForEachTag(doc, [type, data](BaseTag* tag) { tag->Message(type, data); });
}

void NoteDyingNode(const HostAtom& node) { TagWalk::NoteDeath(node); }

// The tags that leave take what their document owes into their own count;
// the tags that join take it off theirs, as what the document owes them is
// only what it sends from now on. A move costs a walk of what moves, never
// of the whole document.
void BeforeLeaving(GeListNode& node) {
  if (!MayMoveTags(node)) return;
  if (const std::int64_t owed = TimesOwedBy(WalkingDocument(&node))) CountTimesApart(node, owed);
}

void BeforeJoining(GeListNode& node, const GeListNode* up, const GeListHead* head) {
  if (!MayMoveTags(node)) return;
  const BaseDocument* joined = node.GetKind() == HostNodeKind::Tag
                                   ? WalkingDocument(head ? head->GetMain() : nullptr)
                                   : (up ? WalkingDocument(up) : DocumentOfObjectList(head));
  if (const std::int64_t owed = TimesOwedBy(joined)) CountTimesApart(node, -owed);
}

std::int64_t DocumentTimesApart(const GeListNode& node) {
  if (node.GetKind() != HostNodeKind::Tag) return 0;
  return HostNodeAccess::TimesApart(static_cast<const BaseTag&>(node)) +
         (g_owing_documents == 0 ? 0 : TimesOwedBy(WalkingDocument(&node)));
}

void ForgetDocumentDebt(BaseDocument& doc) {
  if (HostNodeAccess::TimesOwed(doc) == 0) return;
  HostNodeAccess::TimesOwed(doc) = 0;
  --g_owing_documents;
}

void SendDocumentInfo(BaseDocument& doc, LONG kind) {
  DocumentInfo info;
  info.type = kind;
  info.doc = &doc;
  SendToEveryTag(doc, MSG_DOCUMENTINFO, &info);
}

}  // namespace hostimpl
