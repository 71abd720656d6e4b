// The tween generator's output: a copy of one enabled child with its
// parameters, matrix and points blended towards the next enabled child.
#include <algorithm>
#include <cmath>
#include <utility>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_link.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_splinedata.h"

#include "my_standards/scene/susi0_deplist.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/scene/susi0_params.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/tween/objtween.h"
#include "object/generators/tween/tween_light.h"
#include "object/generators/tween/tween_material.h"
#include "object/generators/tween/tween_mix.h"
#include "object/generators/tween/tween_morph.h"
#include "object/generators/tween/soundvartag_tween.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "my_standards/scene/susi0_emptyresult.h"

namespace {

// Keeps the second index inside the inputs when the curve value is 1.
constexpr Real index_span_factor = 0.99999999;
// When both chosen inputs are of this type, the output is an empty null object.
constexpr LONG host_object_emitter = 5109;
constexpr COPYFLAGS clone_flags = 0x10;
// Where an input's light parameters travel inside its container copy; the
// module's own ID, never left in an output.
constexpr LONG light_parameters_id = 4711;

// A curve that cannot be read (none in the container) maps x to itself.
Real curve_at(SplineData* curve, Real x) { return curve ? curve->GetPoint(x).y : x; }

bool is_point_type(LONG type) { return type == HOST_OBJECT_POLYGON || type == HOST_OBJECT_SPLINE; }

bool is_light(const BaseObject* o) { return o->GetType() == HOST_OBJECT_LIGHT; }

// The input's parameters, a light's with its light parameters beside them.
BaseContainer parameters_of(BaseObject* input) {
  // A copy of the container is returned, so mixing never writes into the input.
  BaseContainer copy = input->GetData();
  if (is_light(input)) {
    BaseContainer light;
    // Direction 1 reads the light's parameters out; write_parameters uses direction 0 to put them
    // back.
    additional_container_for_lightproblem(input, &light, 1);
    // Storing them under one sub-container lets the container mix blend them together with
    // everything else.
    copy.SetContainer(light_parameters_id, light);
  }
  return copy;
}

// The mixed parameters into the clone: a light's light parameters through
// the light, then the rest merged, so that other value types keep o1's.
void write_parameters(BaseObject* clone, BaseObject* o1, BaseContainer& mixed) {
  // Light parameters are written back only when o1 is a light and the mix really holds a container
  // under that ID.
  if (is_light(o1) && mixed.GetType(light_parameters_id) == DA_CONTAINER) {
    BaseContainer light = mixed.GetContainer(light_parameters_id);
    additional_container_for_lightproblem(clone, &light, 0);
  }
  // The ID is removed in every case, so the module's sub-container never reaches the clone's data.
  mixed.RemoveData(light_parameters_id);
  clone->SetData(mixed, TRUE);
}

// Adds every input and its enabled descendants to op's dependence list;
// answers the number of inputs.
LONG register_inputs(BaseObject* op, HierarchyHelp* hh) {
  // The list is rebuilt on each evaluation, so a removed input stops being a dependence.
  op->NewDependenceList();
  LONG count = 0;
  // Only the direct inputs are counted. Their children add dependences but never add to the count
  // the blend index is built from.
  for (BaseObject* input = find_down(op, 1); input; input = find_next(input, 1), ++count) {
    op->AddDependence(hh, input);
    for (BaseObject* g = find_down(input, 1); g; g = find_next(g, 1)) {
      op->AddDependence(hh, g);
      handle_subobj_DependenceList_DependenceList_ist_in_diesem_zusammenhang_gekapselt(op, hh, g);
    }
  }
  return count;
}

// The defaults (0, 0, fraction 0) make a single input blend with itself, giving a plain copy.
struct BlendChoice {
  LONG first = 0;
  LONG second = 0;
  Real fraction = 0.0;
};


// The owned temporaries of one evaluation, released on every way out.
struct EvaluationScratch {
  AliasTrans* translator = nullptr;
  BaseObject* clone = nullptr;
  // Every early return of the evaluation frees both. The pointers start null, so a failed
  // allocation frees nothing.
  ~EvaluationScratch() {
    AliasTrans::Free(translator);
    BaseObject::Free(clone);
  }
  // Clearing the member lets the destructor free only the translator, leaving the clone to the
  // caller.
  BaseObject* hand_over_clone() { return std::exchange(clone, nullptr); }
};

void morph_points(BaseObject* op, BaseObject* clone, const BlendChoice& choice, LONG count) {
  BaseObject* o1 = find_nth_subobject(op, choice.first, 1);
  BaseObject* o2 = find_nth_subobject(op, choice.second, 1);
  const LONG type = o1->GetType();
  // Points are morphed only when both inputs and the clone are all polygons or all splines of one
  // type.
  if (!is_point_type(type) || o2->GetType() != type || clone->GetType() != type) return;
  // The inputs on either side of the pair are used as neighbours only when they have the same
  // type.
  BaseObject* prev = choice.first >= 1 ? find_nth_subobject(op, choice.first - 1, 1) : nullptr;
  BaseObject* next = choice.second + 1 < count ? find_nth_subobject(op, choice.second + 1, 1) : nullptr;
  if (prev && prev->GetType() != type) prev = nullptr;
  if (next && next->GetType() != type) next = nullptr;
  auto* target = static_cast<PointObject*>(clone);
  // n is the smallest point count among all objects taking part, so no array is read past its end.
  // Example: counts 8, 10 and 12 morph 8 points.
  LONG n = std::min({target->GetPointCount(), static_cast<PointObject*>(o1)->GetPointCount(),
                     static_cast<PointObject*>(o2)->GetPointCount()});
  if (prev) n = std::min(n, static_cast<PointObject*>(prev)->GetPointCount());
  if (next) n = std::min(n, static_cast<PointObject*>(next)->GetPointCount());
  // Example: with three inputs and choice 1 to 2, prev is input 0 and next is missing (3 < 3
  // fails), so only point_morph_previous is set.
  const LONG mode = (prev ? point_morph_previous : 0) + (next ? point_morph_next : 0);
  auto points_of = [](BaseObject* o) { return o ? static_cast<PointObject*>(o)->GetPointR() : nullptr; };
  handle_point_morph(n, choice.fraction, target->GetPointW(), points_of(prev), points_of(o1), points_of(o2),
                     points_of(next), mode, 1);
}

}  // namespace

BaseObject* ObjectTween_EXPeriment::GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
  return ObjectTween_GetVirtualObjects(op, hh);
}

BaseObject* ObjectTween_EXPeriment::ObjectTween_GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) {
  if (!op) return nullptr;
  // The settings read comes first: it refreshes own_curve and the timing members that the steps
  // below rely on.
  ObjectTween_process_user_settings_(op);
  // The sound curve is reset on each call, so one that a previous evaluation took never carries
  // over when the tag is off.
  active_curve = own_curve;
  sound_weight = 0.0;
  fill_timing_record();
  take_sound_curve(op);
  return handle_ObjectTween_GetVirtualObjects_emittertest(op, hh, nullptr);
}

void ObjectTween_EXPeriment::fill_timing_record() {
  // An end at or before the start turns the window off. Example: start 1 and end 1 give
  // remap_none, so no time test is made.
  start_stop.mode = timing_end > timing_start ? translate_dia_id_resfile_to_intern(timing_mode_id) : remap_none;
  start_stop.before = translate_dia_id_resfile_to_intern(before_start_id);
  start_stop.after = translate_dia_id_resfile_to_intern(after_end_id);
  start_stop.start = timing_start;
  start_stop.stop = timing_end;
}

void ObjectTween_EXPeriment::take_sound_curve(BaseObject* op) {
  BaseTag* tag = op->GetTag(sound_tag_id);
  // The tag's data is used only when it really is this tag class; any other data leaves the
  // tween's own curve in force.
  auto* sound = tag ? dynamic_cast<SoundVarTag_ObjectTween*>(tag->GetNodeData()) : nullptr;
  if (!sound || !sound->objcall_checkactive(op, 0, 0) || !sound->objcall_checkcancompute(op, 0, 0)) return;
  const double seconds = get_doc_frame_seconds(op);
  int valid = FALSE;
  // The sound value is asked for at the document's current frame, in seconds.
  const double lambda = sound->objcall_get_soundlambda(op, seconds, valid, 0, 0);
  // A value that is no number cannot weigh the curves.
  if (!valid || !std::isfinite(lambda)) return;
  SoundVarTag_ObjectTween_modify_values values;
  sound->objcall_get_tagsettings(op, seconds, values, 0);
  // This curve belongs to the tag's container, so the tween only borrows it for this evaluation.
  active_curve = values.response_curve;
  sound_weight = lambda;
}

Real ObjectTween_EXPeriment::curve_value(Real x) const {
  const Real own = curve_at(own_curve, x);
  // With no sound curve active, only the blend curve counts.
  if (active_curve == own_curve) return finite_or(own, 0.0);
  // Example: weight 0.25, sound curve 0.8 and own curve 0.4 give 0.2 + 0.3 = 0.5. A missing sound
  // curve reads as y = x.
  return finite_or(sound_weight * curve_at(active_curve, x) + (1 - sound_weight) * own, 0.0);
}

bool ObjectTween_EXPeriment::outside_time_window(BaseObject* op) const {
  if (start_stop.mode == remap_none) return false;
  const Real t = get_doctime_Real(op, 1);
  // Only a before or after setting equal to remap_continue empties the output outside the window;
  // other settings go on evaluating.
  return (t < start_stop.start && start_stop.before == remap_continue) ||
         (t > start_stop.stop && start_stop.after == remap_continue);
}

BaseObject* ObjectTween_EXPeriment::handle_ObjectTween_GetVirtualObjects_emittertest(BaseObject* op,
                                                                                    HierarchyHelp* hh,
                                                                                    ObjectTween_GVO_info*) {
  // Dependences are registered before any early return, so even an empty output is rebuilt when an
  // input changes.
  const LONG count = register_inputs(op, hh);
  if (count == 0) return empty_null_object();
  if (outside_time_window(op)) {
    op->TouchDependenceList();
    return empty_null_object();
  }
  BlendChoice choice;
  if (count > 1) {
    // While a hand-over is pending, its value wins over the stored blend value.
    const Real K = finite_or(pending_blend_on ? pending_blend_value : blend_value, 0.0);
    const Real y1 = std::clamp(curve_value(K), 0.0, 1.0);
    // The clamped curve value spreads over the gaps between inputs. Example: three inputs and y1 =
    // 0.5 give position about 0.99999999, so inputs 0 and 1 blend with a fraction near 1. With y1
    // = 1 the position is 1.99999998, so the second index stays 2 rather than 3.
    const Real position = y1 * ((count - 1) * index_span_factor);
    choice.first = static_cast<LONG>(std::floor(position));
    choice.second = choice.first + 1;
    choice.fraction = position - choice.first;
  }
  BaseObject* o1 = find_nth_subobject(op, choice.first, 1);
  BaseObject* o2 = find_nth_subobject(op, choice.second, 1);
  // A missing input here yields the empty null object instead of a half-built blend.
  if (!o1 || !o2) return empty_null_object();
  if (o1->GetType() == host_object_emitter && o2->GetType() == host_object_emitter) {
    op->TouchDependenceList();
    return empty_null_object();
  }
  const BaseContainer c1 = parameters_of(o1);
  const BaseContainer c2 = parameters_of(o2);
  // Lights have no materials to blend.
  const bool blend_materials = !is_light(o1) && !is_light(o2);
  BaseContainer mixed;
  // The mix is made before any allocation, from the two parameter copies by the same fraction as
  // the points and the matrix.
  mix_whole_container(c1, c1, c2, mixed, choice.fraction, 1.0);

  EvaluationScratch scratch;
  BaseDocument* doc = op->GetDocument();
  scratch.translator = AliasTrans::Alloc();
  if (!scratch.translator || !scratch.translator->Init(doc)) return empty_null_object();
  scratch.clone = static_cast<BaseObject*>(o1->GetClone(clone_flags, scratch.translator));
  if (!scratch.clone) return empty_null_object();
  // An input with children gives its current state instead. The blend is not applied to it, and
  // the scratch frees the unused clone.
  if (scratch.clone->GetDown()) {
    BaseObject* current = nullptr;
    if (do_MCOMMAND_CURRENTSTATETOOBJECT(scratch.clone, current, doc, CURRENTSTATE_DOC_GIVEN) && current) {
      op->TouchDependenceList();
      return current;
    }
  }
  op->TouchDependenceList();
  while (scratch.clone->GetTag(HOST_TAG_TEXTURE)) scratch.clone->KillTag(HOST_TAG_TEXTURE);
  // The links gathered while cloning are resolved only after the tags are gone.
  scratch.translator->Translate(TRUE);

  if (blend_materials) {
    // The material layer follows the curve at the tween's time fraction, clamped to 0..1 and
    // shrunk by the same span factor as the indices.
    const Real layer_factor = std::clamp(curve_value(tween_time_fraction(op)), 0.0, 1.0) * index_span_factor;
    tween_target_material(first_texture_material(op), first_texture_material(o1), first_texture_material(o2),
                          layer_factor, choice.fraction);
  }

  BaseObject* clone = scratch.clone;
  write_parameters(clone, o1, mixed);
  LMatrix blended;
  // The local matrices blend by the same fraction as the parameters.
  morph_matrizen(o1->GetMl(), o2->GetMl(), blended, choice.fraction, 0);
  clone->SetMl(blended);
  clone->Message(MSG_UPDATE);
  // Points are morphed after the parameters and the matrix are written, and each stage is followed
  // by an update message.
  morph_points(op, clone, choice, count);
  clone->Message(MSG_UPDATE);
  op->TouchDependenceList();
  // The clone leaves the scratch here, so from now on the caller owns it.
  return scratch.hand_over_clone();
}
