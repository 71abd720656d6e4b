// Controls of the stand-in host's viewport: drawing one object in one pass
// with a BaseDraw that records what it is given, and the count of update
// events the module posted.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsdk/hostsdk.h"

namespace hostctl {

struct DrawnVertex {
  LVector position;  // world space: mapped by the drawing matrix set when it was drawn
  LVector color;     // RGB in 0..1, as given
  LONG flags = 0;    // clip flags, as given
};

// One line strip, from its begin to its end (or to the end of the call).
struct DrawnStrip {
  std::vector<DrawnVertex> vertices;
};

struct DrawRecord {
  // What the object's Draw answered; DRAWRESULT_SKIP when it has no Draw.
  LONG result = DRAWRESULT_SKIP;
  std::vector<DrawnStrip> strips;
};

// Calls the Draw callback of op's plug-in for `pass` with a recording
// BaseDraw and a BaseDrawHelp holding op's global matrix. A null op, or one
// that is no object plug-in, draws nothing. Any thread: the recorder uses no
// host state.
DrawRecord DrawObject(BaseObject* op, DRAWPASS pass);

// EventAdd calls since the program started, from every thread.
std::int64_t EventsAdded();

}  // namespace hostctl
