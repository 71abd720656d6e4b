// Viewport drawing: what an object's Draw callback draws with, and the
// host's update event.
//
// The host calls Draw once per draw pass on its main thread, with a BaseDraw
// that lives for the call only. Points handed to the BaseDraw are in the
// space of the drawing matrix last set (the identity until one is set); the
// host maps them into world space itself.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_vector.h"

// The draw passes, in the order the host runs them.
enum : LONG {
  DRAWPASS_OBJECT = 0,
  DRAWPASS_BOX = 1,
  DRAWPASS_HANDLES = 2,
  DRAWPASS_HIGHLIGHTS = 3,
};

// Clip flags of a line-strip vertex.
enum : LONG {
  NOCLIP_D = 0x1,  // not clipped against the viewport's depth range
};

// The viewport an object draws into. Owned by the host.
class BaseDraw {
 public:
  BaseDraw(const BaseDraw&) = delete;
  BaseDraw& operator=(const BaseDraw&) = delete;

  // Points drawn from now on are given in the space of `mg` (usually the
  // object's global matrix); `op` is the object drawn.
  virtual void SetMatrix_Matrix(BaseObject* op, const LMatrix& mg) = 0;
  // A line strip: begin, its vertices in order, each with an RGB colour in
  // 0..1 and clip flags, then end. A vertex outside a strip is ignored.
  virtual void LineStripBegin() = 0;
  virtual void LineStrip(const LVector& v, const LVector& col, LONG flags) = 0;
  virtual void LineStripEnd() = 0;

 protected:
  BaseDraw() = default;
  virtual ~BaseDraw() = default;
};

// What the host knows of the object being drawn. Owned by the host.
class BaseDrawHelp {
 public:
  explicit BaseDrawHelp(const LMatrix& mg) : mg_(mg) {}
  // The drawn object's global matrix.
  LMatrix GetMg() const { return mg_; }

 private:
  LMatrix mg_;
};

// Events of EventAdd.
enum : LONG {
  EVENT_0 = 0,
};

// Asks the host to update its views once the current call into the module is
// over. Any thread; the stand-in host counts the calls (hostctl/draw.h).
void EventAdd(LONG flags = EVENT_0);
