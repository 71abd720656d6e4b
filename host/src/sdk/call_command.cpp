// CallCommand: recorded, never run.
#include <new>

#include "command_calls.h"
#include "scene_internal.h"

std::vector<hostimpl::CommandCall>& hostimpl::CommandCalls() {
  static std::vector<CommandCall> calls;
  return calls;
}

void CallCommand(LONG id) {
  const BaseDocument* doc = GetActiveDocument();
  try {
    hostimpl::CommandCalls().push_back({id, BaseLink(doc ? doc->GetActiveObject() : nullptr)});
  } catch (const std::bad_alloc&) {
    // A call the host cannot record is lost; running it would change nothing here.
  }
}
