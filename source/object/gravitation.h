// Generator framework, registration and the shared spline handler types.
#pragma once

#include "hostsdk/hostsdk.h"

#include "gravitation_info.h"
#include "gravitation_p2s.h"
#include "gravitation_parmrec.h"
#include "gravitation_register.h"
#include "gravitation_splinehandler.h"
#include "gravitation_usercurve.h"

// The module's private object message: the module sends it to source objects
// to ask for their kind and to hand over paths.
inline constexpr LONG private_object_message = 1018159;
// Sub-command of the private message: "are you one of the suite's special splines?"
inline constexpr LONG private_query_special_spline = 8192;

// Data of the private message, four signed 32-bit words.
struct Tprivate_message_record {
  LONG message_id;   // private_object_message
  LONG version;      // 1000
  LONG sub_command;
  LONG answer;       // 0 when sent; a receiver that handles the sub-command writes it here
};

// Common base of the module's spline generators, and the node data of the
// framework's own grid generator.
class Gravitation_ : public ObjectData {
 public:
  // Allocator of the grid generator: a Gravitation_ itself, or null.
  static NodeData* Alloc_fuer_SuperLoft();

  // The private query for special splines is answered by no registered
  // generator: only a node of the never-registered type 1018440 answers it.
  Bool Message(GeListNode* node, LONG type, void* data) override;
};
