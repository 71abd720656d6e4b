// Module code that declares the host's evaluation of an object tree itself
// and calls it. Linked as a shared library against the SDK library alone, it
// must fail to link: the host's own namespaces are not the SDK.
class BaseObject;
class BaseDocument;

namespace host_eval {
void EvaluateTree(BaseObject* first, BaseDocument* doc, int nesting);
}

extern "C" __attribute__((visibility("default"))) void evaluation_call_probe(BaseObject* first, BaseDocument* doc) {
  host_eval::EvaluateTree(first, doc, 0);
}
