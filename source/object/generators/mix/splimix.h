// Mixing generator: two child splines blended into one.
#pragma once

#include "object/framework/gravitation.h"
#include "object/framework/gravitation_soundvalues.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/framework/plugin_ids.h"

struct SoundVarTag_MixA_modify_values;

class MixSpline_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::mixing_generator;
  static NodeData* Alloc();

  // --- Host callbacks (splimix_settings.cpp) ---
  // The defaults of MixSpline_EXPeriment_InitContainer_help with the curve
  // switched off; TRUE.
  Bool Init(GeListNode* node) override;
  // The button 50050 puts a sound variation tag on the object and opens it;
  // TRUE for every message.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  // Forwards to do_GetContour.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  // The build operation, added after the framework's eight; the framework's
  // cached output path calls it too. Answers MixSplineA_GetContour.
  virtual SplineObject* do_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);

  // --- Settings (splimix_settings.cpp) ---
  // The defaults, the same for the generator and its sound tag; the LONG is
  // not read.
  static void MixSpline_EXPeriment_InitContainer_help(BaseContainer* bc, LONG unused);
  // Rebuilds every member from op's container (absent entries take the
  // reader's fallbacks, which are not all the Init defaults).
  void MixSpline_EXPeriment_process_user_settings_(BaseObject* op);
  // Reads op's settings and, for kind 1, hands the tag the mix value, the
  // count and a new copy of the own curve, which the receiver frees. 0.
  LONG call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_MixA_modify_values& values, LONG kind);
  // Blends op's first mixing sound tag into the members by the tag's value at
  // the document time; nothing when the tag is off, cannot compute, or its
  // sound does not cover the time.
  void apply_sound_variation(BaseObject* op);

  // --- Evaluation (splimix_contour.cpp) ---
  // The mixed spline in op's coordinates, owned by the caller; an empty
  // spline without a usable first child; null when memory or the resampling
  // fails, and for a request that arrives while op's own build runs.
  SplineObject* MixSplineA_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // The weight of sample j (of mix_sample_count) of every segment.
  Real sample_weight(LONG j);

  // --- Earlier entry points, for callers written against them; the host's
  // callbacks take the live ones (splimix_older.cpp) ---
  Bool MixSplineA_Init(GeListNode* node);
  Bool MixSpline_EXPeriment_Message(GeListNode* node, LONG type, void* data);
  Bool check_outspline_closed() const;
  Bool check_outspline_reversepoints() const;
  // A new linear spline of `count` points for one of the four older caller
  // keys with mode 256; null for anything else.
  static SplineObject* MixSpline_EXPeriment_create_spliobj(LONG count, LONG unused, LONG key, LONG mode);

  // --- Members, rebuilt from the container by every evaluation ---
  T_two_Real mix;               // 50030
  T_two_UserSpline curve;       // 50110; both pointers borrowed from containers
  Bool curve_on = FALSE;        // 50210
  T_two_Long count;             // always 7: no parameter feeds it
  LONG closure = 0;             // 500600
  Bool reverse = FALSE;         // 500700
  Bool keep_dependences = FALSE;  // 500800
};
