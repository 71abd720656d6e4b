// The bend object's messages: the check of the selected-tag link, filling it,
// the position sync after a range edit, and the commands that add a bender
// tag and step the selection through the tags by position.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "hostsdk/hs_draw.h"
#include "hostsdk/hs_message.h"
#include "my_standards/core/susi0_autoarray.h"
#include "my_standards/math/susi0_sort.h"
#include "object/generators/bend/bendtst.h"
#include "my_standards/scene/susi0_params.h"

namespace {

// Fallback range for objects whose container lacks the range entries; it is shared by the position
// sync and the new-tag midpoint, so with both in force a new tag lands at 500.
constexpr Real default_range_start = 0.0;
constexpr Real default_range_end = 1000.0;

BaseObject* object_of(GeListNode* node) { return static_cast<BaseObject*>(node); }

BaseTag* first_bender(BaseObject* op) { return op ? op->GetTag(plugin_ids::bender_tag) : nullptr; }

// Scans only the siblings after tag and skips tags of other types; a null tag yields null, so the
// walks below end without a separate check.
BaseTag* next_bender(BaseTag* tag) {
  for (BaseTag* t = tag ? tag->GetNext() : nullptr; t; t = t->GetNext()) {
    if (t->GetType() == plugin_ids::bender_tag) return t;
  }
  return nullptr;
}

LONG count_benders(BaseObject* op) {
  LONG n = 0;
  for (BaseTag* t = first_bender(op); t; t = next_bender(t)) ++n;
  return n;
}


// Exchanges the tags beside the positions the sort exchanges.
class Hlocsort_tag final : public TBaseSortRecord {
 public:
  // The sort calls exchanged(i, j) each time it swaps positions i and j, so tags[k] stays paired
  // with positions[k]. The array is borrowed and must outlive the sort.
  explicit Hlocsort_tag(BaseTag** tags) : tags_(tags) {}
  void exchanged(LONG i, LONG j) override { std::swap(tags_[i], tags_[j]); }

 private:
  BaseTag** tags_;
};

}  // namespace

void ObjectBend_EXPeriment::tag_call_adjust_settings_A(BaseContainer* tag, LONG mode) {
  tag_call_adjust_settings_A(tag, own_node ? own_node->GetDataInstance() : nullptr, mode);
}

// Mode 1 maps the relative position to an absolute one in the range. Mode 2 maps the absolute
// position back, clamps it to [0, 1] and rewrites both so they agree. Any other mode writes
// nothing.
void ObjectBend_EXPeriment::tag_call_adjust_settings_A(BaseContainer* tag, const BaseContainer* object, LONG mode) {
  if (!tag || !object) return;
  const Real start = container_real(*object, BEND_RANGE_START, default_range_start);
  const Real end = container_real(*object, BEND_RANGE_END, default_range_end);
  // Equal ends would divide by zero in mode 2, and a NaN end would spread into both positions.
  if (start == end || std::isnan(start) || std::isnan(end)) return;
  if (mode == 1) {
    const Real u = container_real(*tag, BENDER_RELATIVE_POSITION, bender_default_position);
    // Mode 1 does not clamp u: with range 0 to 1000, u 1.5 gives 1500.
    tag->SetReal(BENDER_ABSOLUTE_POSITION, (1.0 - u) * start + u * end);
  } else if (mode == 2) {
    const Real a = container_real(*tag, BENDER_ABSOLUTE_POSITION, 0.0);
    Real w = (a - start) / (end - start);
    // NaN is caught before the clamp and sent to the end. With range 0 to 1000, absolute 1200
    // gives w 1.2, clamped to 1 and absolute 1000; absolute -50 gives 0 and 0.
    w = std::isnan(w) ? 1.0 : std::min(w, 1.0);
    w = std::max(w, 0.0);
    tag->SetReal(BENDER_ABSOLUTE_POSITION, (1.0 - w) * start + end * w);
    tag->SetReal(BENDER_RELATIVE_POSITION, w);
  }
}

void ObjectBend_EXPeriment::adjust_position_tag(BaseContainer* tag, const BaseContainer* object, LONG mode) {
  tag_call_adjust_settings_A(tag, object, mode);
}

Bool ObjectBend_EXPeriment::Message(GeListNode* node, LONG type, void* data) { return do_Message(node, type, data); }

// The link is valid only when it is one of op's own bender tags, compared by identity. A link to
// another tag type, or to a tag on another object, gives FALSE and is emptied when clear is
// non-zero. No container or no link gives TRUE.
Bool ObjectBend_EXPeriment::On_do_Message_check_linkentry_ok(GeListNode* node, LONG, void*, LONG clear) {
  BaseObject* op = object_of(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return TRUE;
  const BaseList2D* linked = bc->GetLink(BEND_SELECTED_TAG, nullptr);
  if (!linked) return TRUE;
  for (BaseTag* t = first_bender(op); t; t = next_bender(t)) {
    if (t == linked) return TRUE;
  }
  if (clear) bc->SetLink(BEND_SELECTED_TAG, nullptr);
  return FALSE;
}

Bool ObjectBend_EXPeriment::do_Message(GeListNode* node, LONG type, void* data) {
  BaseObject* op = object_of(node);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return TRUE;
  // Runs before every message, so the cases below see either no selection or a bender tag of op.
  On_do_Message_check_linkentry_ok(node, type, data, 1);
  switch (type) {
    case MSG_INSTANCE_LINKED:
      if (!bc->GetLink(BEND_SELECTED_TAG, nullptr)) {
        if (BaseTag* first = first_bender(op)) bc->SetLink(BEND_SELECTED_TAG, first);
      }
      break;
    case MSG_DESCRIPTION_CHECKUPDATE: {
      const auto* update = static_cast<const DescriptionCheckUpdate*>(data);
      const LONG id = update ? descid_first_level(update->descid) : 0;
      if (id != BEND_RANGE_START && id != BEND_RANGE_END) break;
      for (BaseTag* t = first_bender(op); t; t = next_bender(t)) {
        // Mode 1 keeps each tag's relative position fixed and moves its absolute one with the
        // range: going from 0..1000 to 0..2000 moves u 0.5 from 500 to 1000.
        tag_call_adjust_settings_A(t->GetDataInstance(), bc, 1);
      }
      break;
    }
    case MSG_DESCRIPTION_COMMAND: {
      const auto* command = static_cast<const DescriptionCommand*>(data);
      const LONG id = command ? command->id[0].id : 0;
      if (id == BEND_BUTTON_ADD_TAG) add_bender_tag(op);
      if (id == BEND_BUTTON_NEXT_TAG || id == BEND_BUTTON_PREVIOUS_TAG) step_selection(op, id == BEND_BUTTON_NEXT_TAG);
      break;
    }
    default:
      break;
  }
  return TRUE;
}

// op must be non-null, which do_Message ensures. The new tag starts at relative 0.5 and absolute
// (start + end) / 2, which matches the mode 1 mapping, and it becomes the selection.
void ObjectBend_EXPeriment::add_bender_tag(BaseObject* op) {
  BaseContainer* bc = op->GetDataInstance();
  BaseTag* tag = op->MakeTag(plugin_ids::bender_tag);
  BaseContainer* tbc = tag ? tag->GetDataInstance() : nullptr;
  if (!tbc) {
    // Nothing changes when the tag cannot be made.
    BaseTag::Free(tag);
    return;
  }
  const Real start = container_real(*bc, BEND_RANGE_START, default_range_start);
  const Real end = container_real(*bc, BEND_RANGE_END, default_range_end);
  tbc->SetReal(BENDER_RELATIVE_POSITION, 0.5);
  tbc->SetReal(BENDER_ABSOLUTE_POSITION, (start + end) * 0.5);
  tbc->SetReal(BENDER_TWIST, 0.0);
  tbc->SetReal(BENDER_RADIUS_AFTER, 50.0);
  tbc->SetReal(BENDER_ANGLE_AFTER, std::numbers::pi / 8);
  tbc->SetReal(BENDER_RADIUS_BEFORE, 50.0);
  tbc->SetReal(BENDER_ANGLE_BEFORE, std::numbers::pi / 8);
  tbc->SetBool(BENDER_ON, TRUE);
  bc->SetLink(BEND_SELECTED_TAG, tag);
  EventAdd(EVENT_0);
}

// Steps by sorted relative position, not by chain order, and wraps at both ends. Example: the
// chain A 0.7, B 0.2, C 0.5 sorts to B, C, A; from A, next wraps to B and previous gives C.
void ObjectBend_EXPeriment::step_selection(BaseObject* op, bool forward) {
  BaseContainer* bc = op->GetDataInstance();
  const LONG n = count_benders(op);
  if (n == 0) return;
  const BaseList2D* linked = bc->GetLink(BEND_SELECTED_TAG, nullptr);
  // With one tag or no selection, both buttons select the first tag in chain order.
  if (n == 1 || !linked) {
    bc->SetLink(BEND_SELECTED_TAG, first_bender(op));
    return;
  }
  // Nothing changes when the work arrays cannot be made.
  T_auto_bDelete_array<BaseTag*> tags;
  T_auto_bDelete_array<Real> positions;
  if (!tags.alloc(n) || !positions.alloc(n)) return;
  LONG k = 0;
  // The k < n bound keeps writes inside the arrays; a tag without a container sorts at the default
  // position.
  for (BaseTag* t = first_bender(op); t && k < n; t = next_bender(t), ++k) {
    const BaseContainer* tbc = t->GetDataInstance();
    tags.data[k] = t;
    positions.data[k] = tbc ? container_real(*tbc, BENDER_RELATIVE_POSITION, bender_default_position)
                            : bender_default_position;
  }
  Hlocsort_tag entries(tags.data);
  sortieren_Real_otherarr__(n, SORT_AUFSTEIGEND, positions.data, &entries);
  LONG current = -1;
  for (LONG i = 0; i < n && current < 0; ++i) {
    if (tags.data[i] == linked) current = i;
  }
  LONG next = 0;
  if (current < 0) {
    // No entry is current: next selects the first, previous the last.
    next = forward ? 0 : n - 1;
  } else if (forward) {
    next = current + 1 == n ? 0 : current + 1;
  } else {
    next = current == 0 ? n - 1 : current - 1;
  }
  bc->SetLink(BEND_SELECTED_TAG, tags.data[next]);
}
