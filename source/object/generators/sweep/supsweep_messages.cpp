// The sweep generator's messages: what may be dropped onto its two object
// links, and its two buttons (make the sound variation tag, freeze).
#include <cmath>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_status.h"
#include "hostsdk/hs_tag.h"

#include "my_standards/scene/susi0_doctime.h"
#include "object/splines/pool/gravitation_instances.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/splines/lists/gravitation_splineinfo.h"

namespace {

// What the source link accepts behind an instance.
constexpr LONG source_behind_instance = HOST_OBJECT_PLAIN;

// Types the rail link accepts without asking them for a spline: the tween
// and the suite's spline generators.
constexpr LONG rail_types_unchecked[] = {plugin_ids::tween_generator, plugin_ids::special_spline,
                                         plugin_ids::concatenation_generator, plugin_ids::mixing_generator,
                                         plugin_ids::older_growth_morph, plugin_ids::helix_generator};

Bool source_accepts(BaseObject* element) {
  if (element->GetType() != HOST_OBJECT_INSTANCE) return TRUE;
  return instanceobject_get_real_object_type(element) == source_behind_instance ? TRUE : FALSE;
}

Bool rail_accepts(BaseObject* element) {
  for (LONG type : rail_types_unchecked) {
    if (element->GetType() == type) return TRUE;
  }
  TmySplineInfo spline;
  return do_check_and_get_realspline_plus_matrix(element, spline, 0);
}

// Only objects can stand in the two object links.
Bool accepts_drop(const DescriptionCheckDragAndDrop& drop) {
  GeListNode* element = drop.element;
  if (!element || !element->IsInstanceOf(HOST_BASE_OBJECT)) return FALSE;
  auto* object = static_cast<BaseObject*>(element);
  switch (drop.id[0].id) {
    case sweep_ids::source_link:
      return source_accepts(object);
    case sweep_ids::rail_link:
      return rail_accepts(object);
    default:
      return FALSE;
  }
}

void make_sound_tag(GeListNode* node) {
  BaseTag* tag = static_cast<BaseObject*>(node)->MakeTag(SuperSweep_EXPeriment::sound_tag_id);
  if (tag) tag->Edit();
}

// The frames a freeze runs: how many one-frame steps from the first frame
// still lie within the range, plus one (0 when the range ends before it
// starts); -1 when the range cannot be walked: more frames than a LONG
// counts, or times that are no numbers. Counting the frames up front bounds
// the walk even where a step is too small to move the time any more.
LONG frames_to_freeze(const BaseTime& first, const BaseTime& last, LONG fps) {
  const double num = (last.GetNumerator() * first.GetDenominator() - first.GetNumerator() * last.GetDenominator());
  const double steps = num * fps / (last.GetDenominator() * first.GetDenominator());
  if (std::isnan(steps) || steps >= static_cast<double>(MAXLONGl) - 1) return -1;
  if (steps < 0) return 0;
  return static_cast<LONG>(std::floor(steps)) + 1;
}

// The time `frame` frames after `first`, kept as a fraction.
BaseTime frame_after(const BaseTime& first, LONG frame, LONG fps) {
  return BaseTime(first.GetNumerator() * fps + frame * first.GetDenominator(), first.GetDenominator() * fps);
}

void run_passes(BaseDocument* doc) { doc->ExecutePasses(nullptr, TRUE, TRUE, FALSE, 0); }

}  // namespace

Bool SuperSweep_EXPeriment::SuperSweep_EXPeriment_Message(GeListNode* node, LONG type, void* data) {
  if (!node || node->GetType() != plugin_id) return TRUE;
  switch (type) {
    case MSG_DESCRIPTION_CHECKDRAGANDDROP:
      if (data) {
        auto* drop = static_cast<DescriptionCheckDragAndDrop*>(data);
        drop->result = accepts_drop(*drop);
      }
      return FALSE;
    case MSG_DESCRIPTION_COMMAND:
      if (!data) return TRUE;
      switch (static_cast<DescriptionCommand*>(data)->id[0].id) {
        case sweep_ids::make_tag_button:
          make_sound_tag(node);
          break;
        case sweep_ids::freeze_button:
          freeze(node);
          break;
        default:
          break;
      }
      return TRUE;
    default:
      return TRUE;
  }
}

void SuperSweep_EXPeriment::freeze(GeListNode* node) {
  BaseDocument* doc = GetRelevantDocument(node, TRUE);
  if (!doc || doc->GetFps() <= 0) return;
  const LONG fps = doc->GetFps();
  const BaseTime first = doc->GetMinTime();
  const BaseTime last = doc->GetMaxTime();
  const LONG frames = frames_to_freeze(first, last, fps);
  if (frames < 0) return;
  const BaseTime before = doc->GetTime();
  StatusSetText("Freezing Emitter");
  for (LONG frame = 0; frame < frames; ++frame) {
    const BaseTime t = frame_after(first, frame, fps);
    if (t > last) break;
    StatusSetSpin();
    doc->SetTime(t);
    run_passes(doc);
  }
  doc->SetTime(before);
  run_passes(doc);
  StatusClear();
}
