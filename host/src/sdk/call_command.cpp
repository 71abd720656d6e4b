// CallCommand: recorded, never run.
#include <new>
#include <vector>

#include "hostctl/commands.h"
#include "scene_internal.h"

namespace {

struct Call {
  LONG id;
  BaseLink active;  // reads null once the object is gone
};

std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

}  // namespace

void CallCommand(LONG id) {
  const BaseDocument* doc = GetActiveDocument();
  try {
    Calls().push_back({id, BaseLink(doc ? doc->GetActiveObject() : nullptr)});
  } catch (const std::bad_alloc&) {
    // A call the host cannot record is lost; running it would change nothing here.
  }
}

namespace hostctl {

std::vector<CalledCommand> CalledCommands() {
  std::vector<CalledCommand> out;
  for (const Call& call : Calls()) {
    out.push_back({call.id, static_cast<BaseObject*>(call.active.ForceGetLink())});
  }
  return out;
}

void ClearCalledCommands() { Calls().clear(); }

}  // namespace hostctl
