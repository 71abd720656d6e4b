// The Branchinfo tag: its defaults, the position sync on a bend object, its
// bubble help and the reading of its settings with the profile table.
#include <numbers>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_splinedata.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/math/susi0_integral.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/framework/gravitation.h"
#include "object/generators/branch/brancher.h"
#include "my_standards/scene/susi0_params.h"

namespace {


// The bend object a tag lies on; null on any other object.
BaseObject* bend_carrier(GeListNode* node) {
  // The node is taken as a tag, and only a host object of the bend generator type is returned.
  BaseObject* op = node ? static_cast<BaseTag*>(node)->GetObject() : nullptr;
  return op && op->GetType() == plugin_ids::bend_generator ? op : nullptr;
}

// The cumulative share of the lifted profile 1 - y(x) at k / 98; a linear
// table when the tag holds no curve.
void tabulate_profile(BaseContainer& bc, Real* table) {
  // The curve pointer's address is the integrand's context; 98 steps fill entries 0 to 98 of the
  // table.
  SplineData* curve = container_curve(&bc, BRANCHINFO_PROFILE);
  integral_RinR_tabellieren(0.0, 1.0, branch_profile_steps, evaluate_user_curve_B, &curve, table,
                            RINR_NORMIEREN | RINR_ANHEBEN);
}

}  // namespace

Bool Simpbranch_EXPerimentBranchinfoTag::Init(GeListNode* node) {
  // The tag keeps its own node so that the parameterless reading and the active check can find it
  // later.
  own_tag = static_cast<BaseTag*>(node);
  return tag_doInit(node);
}

Bool Simpbranch_EXPerimentBranchinfoTag::tag_doInit(GeListNode* node) {
  auto* tag = static_cast<BaseTag*>(node);
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  // A missing container is no failure: Init succeeds with nothing written.
  if (!bc) return TRUE;
  bc->SetReal(BRANCHINFO_POSITION, 1.0 / 3.0);
  bc->SetBool(BRANCHINFO_ON, TRUE);
  bc->SetLong(BRANCHINFO_COPIES, 1);
  bc->SetReal(BRANCHINFO_RADIUS_A, 0.0);
  bc->SetReal(BRANCHINFO_RADIUS_B, 100.0);
  bc->SetReal(BRANCHINFO_RADIUS_MIX, 0.0);
  bc->SetBool(BRANCHINFO_USE_PROFILE, FALSE);
  // The profile starts off, yet a curve is stored, so switching it on finds one.
  store_flat_half_curve(*bc, BRANCHINFO_PROFILE);
  bc->SetReal(BRANCHINFO_ANGLE_START, 0.0);
  bc->SetReal(BRANCHINFO_ANGLE_END, 2 * std::numbers::pi);
  bc->SetReal(BRANCHINFO_SHIFT_WEIGHT, 1.0);
  bc->SetLong(BRANCHINFO_UNUSED_83400, 0);
  bc->SetLong(BRANCHINFO_SHOWN_GREYED, 4);
  bc->SetBool(BRANCHINFO_UNUSED_83420, FALSE);
  bc->SetBool(BRANCHINFO_UNUSED_83440, FALSE);
  return TRUE;
}

Bool Simpbranch_EXPerimentBranchinfoTag::Message(GeListNode* node, LONG type, void* data) {
  return tag_doMessage(node, type, data);
}

Bool Simpbranch_EXPerimentBranchinfoTag::tag_doMessage(GeListNode* node, LONG type, void* data) {
  // Only a description check-update with data is acted on; every other message is answered TRUE
  // untouched.
  if (type != MSG_DESCRIPTION_CHECKUPDATE || !data) return TRUE;
  const LONG id = descid_first_level(static_cast<const DescriptionCheckUpdate*>(data)->descid);
  // The edited parameter picks the sync mode: 1 for the relative position, 2 for the absolute one,
  // 0 otherwise, which skips the bend lookup.
  const LONG mode = id == BRANCHINFO_POSITION ? 1 : id == BRANCHINFO_ABSOLUTE_POSITION ? 2 : 0;
  BaseObject* bend = mode ? bend_carrier(node) : nullptr;
  // The bend's node data must be a Gravitation_ generator, which then aligns the two containers'
  // positions by mode.
  auto* generator = bend ? dynamic_cast<Gravitation_*>(bend->GetNodeData()) : nullptr;
  if (generator) {
    generator->adjust_position_tag(static_cast<BaseTag*>(node)->GetDataInstance(), bend->GetDataInstance(), mode);
  }
  return TRUE;
}

void Simpbranch_EXPerimentBranchinfoTag::GetBubbleHelp(GeListNode* node, String& help) {
  tag_doGetBubbleHelp(node, help);
}

void Simpbranch_EXPerimentBranchinfoTag::tag_doGetBubbleHelp(GeListNode* node, String& help) {
  auto* tag = static_cast<BaseTag*>(node);
  if (!tag || !tag->GetObject()) return;
  const BaseContainer* bc = tag->GetDataInstance();
  // A tag without the switch is on, as the evaluation reads it.
  const Bool on = bc ? bc->GetBool(BRANCHINFO_ON, TRUE) : TRUE;
  const Real position = bc ? container_real(*bc, BRANCHINFO_POSITION, 0.0) : 0.0;
  String text(on ? "[On]/" : "[Off]/");
  text += "Pos[";
  // The position shows as a percentage with two decimals: a third reads as Pos[33.33 %],
  // space-padded before the point.
  text += RealToString(position * 100.0, 3, 2, FALSE, ' ');
  text += " %]";
  help = text;
}

Bool Simpbranch_EXPerimentBranchinfoTag::GetDEnabling(GeListNode*, const DescID& id, const GeData&, DESCFLAGS_ENABLE,
                                                      const BaseContainer*) {
  // Only the greyed setting is disabled; every other parameter stays editable.
  return id[0].id == BRANCHINFO_SHOWN_GREYED ? FALSE : TRUE;
}

LONG Simpbranch_EXPerimentBranchinfoTag::Execute(BaseTag*, BaseDocument*, BaseObject*, BaseThread*, LONG,
                                                 EXECUTIONFLAGS) {
  // The tag does no per-frame work; the generator reads its settings instead.
  return EXECUTIONRESULT_OK;
}

Bool Simpbranch_EXPerimentBranchinfoTag::get_Hbranchtag_parms(BaseTag* tag, Hbranchtag_parms& out, LONG) {
  // Resetting to the struct defaults first lets a tag without a container answer TRUE with
  // defaults, switch on included.
  out = Hbranchtag_parms{};
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return TRUE;
  out.position = container_real(*bc, BRANCHINFO_POSITION, 0.0);
  out.on = bc->GetBool(BRANCHINFO_ON, TRUE);
  out.copies = bc->GetLong(BRANCHINFO_COPIES, 1);
  out.radius_a = container_real(*bc, BRANCHINFO_RADIUS_A, 0.0);
  out.radius_b = container_real(*bc, BRANCHINFO_RADIUS_B, 100.0);
  out.radius_mix = container_real(*bc, BRANCHINFO_RADIUS_MIX, 0.0);
  out.use_profile = bc->GetBool(BRANCHINFO_USE_PROFILE, FALSE);
  out.angle_start = container_real(*bc, BRANCHINFO_ANGLE_START, 0.0);
  out.angle_end = container_real(*bc, BRANCHINFO_ANGLE_END, 2 * std::numbers::pi);
  // Init never writes the turn weight, so it reads 0 unless set.
  out.turn_weight = container_real(*bc, BRANCHINFO_TURN_WEIGHT, 0.0);
  out.shift_weight = container_real(*bc, BRANCHINFO_SHIFT_WEIGHT, 1.0);
  // The table is filled only with the profile on; otherwise it keeps the zeros of the reset.
  if (out.use_profile) tabulate_profile(*bc, out.profile_table);
  return TRUE;
}

Bool Simpbranch_EXPerimentBranchinfoTag::get_Hbranchtag_parms(Hbranchtag_parms& out, LONG key) {
  return get_Hbranchtag_parms(own_tag, out, key);
}

Bool Simpbranch_EXPerimentBranchinfoTag::Object_call_check_user_set_is_active() {
  Hbranchtag_parms own;
  // The reading always answers TRUE, so once the own tag exists only its switch decides.
  return own_tag && get_Hbranchtag_parms(own_tag, own, 0) && own.on ? TRUE : FALSE;
}

Bool Simpbranch_EXPerimentBranchinfoTag::check_obj_has_active_branchtag(BaseObject* op, LONG key) {
  // Only the first Branchinfo tag on op is consulted.
  BaseTag* tag = op ? op->GetTag(plugin_id) : nullptr;
  Hbranchtag_parms parms;
  return tag && get_Hbranchtag_parms(tag, parms, key) && parms.on ? TRUE : FALSE;
}

Bool Simpbranch_EXPerimentBranchinfoTag::check_obj_hasbranchtag(BaseObject* op, LONG) {
  // Presence alone counts here, switched on or not.
  return op && op->GetTag(plugin_id) ? TRUE : FALSE;
}
