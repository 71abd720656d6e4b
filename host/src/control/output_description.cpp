// What the host program shows of a document's generators and their output.
#include <string>

#include "evaluation.h"
#include "hostctl/scene.h"
#include "scene_internal.h"

namespace {

// Gives the data count of op's tag of the given type, or 0 when op carries no such tag, so callers
// can print a count without checking for the tag first.
LONG RecordCount(const BaseObject& op, LONG tag_type) {
  const auto* tag = static_cast<const VariableTag*>(op.GetTag(tag_type));
  return tag ? tag->GetDataCount() : 0;
}

// Counts only direct children, following GetNext from the first child; grandchildren are not
// counted.
LONG ChildCount(const BaseObject& op) {
  LONG n = 0;
  for (const BaseObject* c = op.GetDown(); c; c = c->GetNext()) ++n;
  return n;
}

}  // namespace

namespace hostctl {

std::string DescribeOutput(const BaseObject* output) {
  if (!output) return "none";
  const LONG points = RecordCount(*output, HOST_TAG_POINT);
  switch (output->GetType()) {
    case HOST_OBJECT_SPLINE: {
      LONG runs = RecordCount(*output, HOST_TAG_SEGMENT);
      // A spline with points but no segment tag counts as one segment: 5 points and no segment tag
      // print "segments=1", while 0 points leave "segments=0".
      if (runs == 0 && points > 0) runs = 1;
      return "spline points=" + std::to_string(points) + " segments=" + std::to_string(runs);
    }
    case HOST_OBJECT_POLYGON:
      return "polygon points=" + std::to_string(points);
    case HOST_OBJECT_NULL:
      return "null children=" + std::to_string(ChildCount(*output));
    default:
      return "object type=" + std::to_string(output->GetType());
  }
}

std::vector<BaseObject*> ShownGenerators(BaseDocument* doc) {
  std::vector<BaseObject*> shown;
  // Starts at the document's first object; a null document gives an empty list.
  for (BaseObject* op = doc ? doc->GetFirstObject() : nullptr; op;) {
    const bool consumed = host_eval::IsConsumed(*op);
    if (!consumed && host_eval::IsGenerator(*op)) shown.push_back(op);
    // The walk's next step depends on whether op was consumed, passed to NextInTree as !consumed;
    // consumed objects are never listed.
    op = NextInTree(op, nullptr, !consumed);
  }
  return shown;
}

}  // namespace hostctl
