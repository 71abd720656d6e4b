/*
 * Answers, for each kind of recorded source, how many elements there are, whether the scene hook
 * or cache building is needed, and where each element stands at the current sample. The providers
 * keep no state of their own; every answer reads the run record and the scene. The one thing they
 * share is the record's pre-order list, which preorder_object fills on the first question of a
 * sample. Element 0 is the source itself, while higher numbers mean pre-order objects, captured
 * particle IPs, cache children or particle indices, depending on the kind.
 */
#include "object/pathrecorder/p2s_providers.h"

#include "hostsdk/hs_particle.h"
#include "object/framework/gravitation.h"
#include "object/pathrecorder/p2s_tide.h"

namespace {

// constinit makes these objects constant-initialized, so the glob pointers below point at usable
// objects before any dynamic initialization runs.
constinit Task_parms_4_objects_normal_obj normal_provider;
constinit Task_parms_4_objects_oldemitter_obj oldemitter_provider;
constinit Task_parms_4_objects_supersweep_obj supersweep_provider;
constinit Task_parms_4_objects_vorlix_obj vorlix_provider;
constinit Task_parms_4_objects_tidepart_obj tidepart_provider;
constinit Task_parms_4_objects_tidepart_obj_V14 tidepart_provider_v14;

template <typename T>
void put(T* out, const T& value) {
  // A null out pointer means the caller does not want that value.
  if (out) *out = value;
}

LVector apply(const LVector& off, const LVector& v1, const LVector& v2, const LVector& v3, const LVector& p) {
  // Maps p from the frame's space to world space: the origin plus each axis scaled by p's matching
  // coordinate; off (1,0,0) with unit axes and p (0,2,0) gives (1,2,0).
  return off + v1 * p.x + v2 * p.y + v3 * p.z;
}

// Element 0 of every provider: the source where it stands.
void source_element(const T_P2S_parms& p, int* valid, LVector* position, LONG* number) {
  // valid is 1 even without a source; the position is then left unwritten.
  put(valid, 1);
  if (p.source) put(position, p2s_world_position(*p.source));
  put<LONG>(number, 0);
}

// Without source or document nothing is valid; element 0 is the source.
int source_or_nothing(const T_P2S_parms& p, int* valid, LVector* position, LONG* number) {
  if (!p.source || !p.doc) {
    put(valid, 0);
    return 0;
  }
  source_element(p, valid, position, number);
  return 1;
}

// "<source name>_<k>", or the placeholder name without a source.
String numbered_name(const T_P2S_parms& p, LONG k) {
  // For example, source "Emitter" and k 5 give "Emitter_5".
  return p.source ? p.source->GetName() + String("_") + LongToString(k) : String("TILT");
}

LONG child_count(const BaseObject* op) {
  LONG n = 0;
  // Only direct children count.
  for (const BaseObject* c = op ? op->GetDown() : nullptr; c; c = c->GetNext()) ++n;
  return n;
}

BaseObject* nth_child(BaseObject* op, LONG k) {
  BaseObject* c = op ? op->GetDown() : nullptr;
  // k is 1-based: k 1 is the first child, while k 0 or less, or a k past the last child, gives
  // null.
  for (LONG i = 1; c && i < k; ++i) c = c->GetNext();
  return k >= 1 ? c : nullptr;
}

// The next object after op in pre-order below root; null at the end.
BaseObject* next_below(BaseObject* op, const BaseObject* root) {
  // Below root R with children a (which has child a1) and b: a gives a1, a1 climbs to a and gives
  // b, and b climbs to R and gives null.
  if (op->GetDown()) return op->GetDown();
  while (op && op != root && !op->GetNext()) op = op->GetUp();
  return op && op != root ? op->GetNext() : nullptr;
}

// The k-th object below the source in pre-order, from the sample's list (made
// on the sample's first question); a walk when the list cannot be made.
BaseObject* preorder_object(T_P2S_parms& p, LONG k) {
  // The list is rebuilt once per sample, so every later question in that sample is an array lookup
  // rather than a walk.
  if (p.preorder_sample != p.current_sample) {
    p.preorder_sample = p.current_sample;
    p.preorder_count = 0;
    const LONG n = count_subobj(p.source, 1);
    // A larger array from an earlier sample is reused; count_subobj walks in this same order, so
    // its n entries fit.
    if (n > 0 && (p.preorder.count >= n || p.preorder.alloc(n))) {
      for (BaseObject* op = p.source->GetDown(); op; op = next_below(op, p.source)) p.preorder.data[p.preorder_count++] = op;
    }
  }
  if (k >= 1 && k <= p.preorder_count) return p.preorder.data[k - 1];
  // With a filled list, a k past its end has no object; the walk below runs only when the list
  // stayed empty.
  if (p.preorder_count > 0 || !p.source || k < 1) return nullptr;
  BaseObject* op = p.source->GetDown();
  for (LONG i = 1; op && i < k; ++i) op = next_below(op, p.source);
  return op;
}

}  // namespace

Task_parms_4_objects_normal_obj* const glob_Task_parms_4_objects_normal_obj = &normal_provider;
Task_parms_4_objects_oldemitter_obj* const glob_Task_parms_4_objects_oldemitter_obj = &oldemitter_provider;
Task_parms_4_objects_supersweep_obj* const glob_Task_parms_4_objects_supersweep_obj = &supersweep_provider;
Task_parms_4_objects_vorlix_obj* const glob_Task_parms_4_objects_vorlix_obj = &vorlix_provider;
Task_parms_4_objects_tidepart_obj* const glob_Task_parms_4_objects_tidepart_obj = &tidepart_provider;
Task_parms_4_objects_tidepart_obj_V14* const glob_Task_parms_4_objects_tidepart_obj_V14 = &tidepart_provider_v14;

LVector p2s_world_position(const BaseObject& op) { return op.GetMg().off; }

LONG count_subobj(BaseObject* op, LONG flag) {
  if (!op) return 0;
  // For a source with children a (which has child a1) and b, the result is 3 with flag 1 and 4
  // with any other flag.
  LONG n = flag == 1 ? 0 : 1;
  for (BaseObject* c = op->GetDown(); c; c = next_below(c, op)) ++n;
  return n;
}

LONG get_mormalobj_coord(BaseObject* source, LONG, LONG k, LVector* position, String* name) {
  if (!source || k < 1) return 0;
  BaseObject* op = source->GetDown();
  // Uses the same numbering as preorder_object, but walks afresh on each call.
  for (LONG i = 1; op && i < k; ++i) op = next_below(op, source);
  if (!op) return 0;
  put(name, op->GetName());
  put(position, p2s_world_position(*op));
  return 1;
}

// --- Defaults ---
int Task_parms_4_objects::tap4o_func_getobjpos(T_P2S_parms&, LONG, LONG, void*) { return 0; }
// These base answers apply to every question a provider does not override: no valid element, no
// count, no hook mode and no cache building.
int Task_parms_4_objects::tap4o_func_getobjpos2(T_P2S_parms&, LONG, double, int* valid, LVector*, LONG*) {
  put(valid, 0);
  return 0;
}
int Task_parms_4_objects::tap4o_func_getobjname(T_P2S_parms&, LONG, String*, int*) { return 0; }
int Task_parms_4_objects::tap4o_func_getobjask(T_P2S_parms&, LONG, LONG, void*) { return -1; }
int Task_parms_4_objects::tap4o_func_getobjask_hookmode(T_P2S_parms&, LONG, LONG, void*) {
  return p2s_hook_mode_none;
}
int Task_parms_4_objects::tap4o_func_getobjask_3(T_P2S_parms&, LONG, LONG, void*) { return 0; }
int Task_parms_4_objects::tap4o_func_getobjask_1(T_P2S_parms&, LONG, LONG, void*) { return 0; }
int Task_parms_4_objects::tap4o_func_getobjask_0x44(T_P2S_parms&, LONG, LONG, void*) { return 0; }
int Task_parms_4_objects::tap4o_func_get_B_(T_P2S_parms&, LONG, LONG, void*) { return 0; }
int Task_parms_4_objects::tap4o_func_get_A_(T_P2S_parms&, LONG, LONG, void*) { return 0; }
int Task_parms_4_objects::tap4o_func_getobjcount(T_P2S_parms&, LONG, LONG, void*) { return 0; }

// --- Ordinary objects ---
int Task_parms_4_objects_normal_obj::tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double, int* valid,
                                                           LVector* position, LONG* number) {
  // Element 0 is the source, numbered 0.
  if (k == 0) {
    source_element(p, valid, position, number);
    return 1;
  }
  BaseObject* op = preorder_object(p, k);
  put(valid, op ? 1 : 0);
  if (!op) return 0;
  put(position, p2s_world_position(*op));
  put(number, k);
  return 1;
}

int Task_parms_4_objects_normal_obj::tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found) {
  if (k == 0) {
    if (p.source) put(name, p.source->GetName());
    put(found, 1);
    return 1;
  }
  BaseObject* op = preorder_object(p, k);
  put(found, op ? 1 : 0);
  if (op) put(name, op->GetName());
  return op ? 1 : 0;
}

// Every object below the source is an element, in the pre-order the elements
// are numbered by: a direct child after a sub-tree is recorded too.
int Task_parms_4_objects_normal_obj::tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) {
  // The +1 counts element 0.
  return p.source && p.doc ? count_subobj(p.source, 1) + 1 : 0;
}
int Task_parms_4_objects_normal_obj::tap4o_func_getobjask_1(T_P2S_parms&, LONG, LONG, void*) { return 1; }
int Task_parms_4_objects_normal_obj::tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) {
  return count_subobj(p.source, 1);
}

// --- Emitters ---
int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double, int* valid,
                                                               LVector* position, LONG* number) {
  // Here k is read as a particle's IP, not as an index into the capture.
  if (!p.source || !p.doc || k == 0) return source_or_nothing(p, valid, position, number);
  put(valid, 0);
  put(number, k);
  // valid is already 0 and the number already k, so these early returns report an element with no
  // position.
  if (!p.capture_allocated || p.cap_capacity() < 1) return 0;
  const LONG i = p.find_captured(k);
  if (i < 0) return 0;
  // Entry 0 holds the emitter's global matrix from the capture, which is applied to the particle's
  // stored position in the emitter's space.
  put(position, apply(p.cap_off.data[0], p.cap_v1.data[0], p.cap_v2.data[0], p.cap_v3.data[0], p.cap_pos.data[i]));
  // valid 3 marks a position taken from the hook's capture.
  put(valid, 3);
  return 1;
}

int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int*) {
  put(name, numbered_name(p, k));
  return 1;
}
int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjask_hookmode(T_P2S_parms&, LONG, LONG, void*) {
  // Answering the emitter mode is what arms the scene hook whose capture getobjpos2 reads.
  return p2s_hook_mode_emitter;
}
int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) {
  if (!p.source) return 1;
  // A source of any other type has only element 0.
  return p.source->GetType() == HOST_OBJECT_EMITTER ? static_cast<ParticleObject*>(p.source)->GetParticleCount() + 1
                                                    : 1;
}
int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjask_1(T_P2S_parms&, LONG, LONG, void*) { return 1; }
int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjask_0x44(T_P2S_parms&, LONG, LONG, void*) { return 1; }
int Task_parms_4_objects_oldemitter_obj::tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) {
  if (!p.source || p.source->GetType() != HOST_OBJECT_EMITTER) return 0;
  return static_cast<ParticleObject*>(p.source)->GetParticleCount();
}

// --- Cache children ---
int Task_parms_4_objects_cache_children::tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double, int* valid,
                                                               LVector* position, LONG* number) {
  if (!p.source || !p.doc || k == 0) return source_or_nothing(p, valid, position, number);
  BaseObject* root = p.source->GetCache();
  BaseObject* child = nth_child(root, k);
  if (!child) {
    put(valid, 0);
    return 0;
  }
  // root is not null here because nth_child found a child in it. The child's local offset, carried
  // through root's global matrix, gives the child's world position.
  const LMatrix mg = root->GetMg();
  put(position, apply(mg.off, mg.v1, mg.v2, mg.v3, child->GetMl().off));
  put(valid, 1);
  put(number, k);
  return 1;
}

int Task_parms_4_objects_cache_children::tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int*) {
  put(name, numbered_name(p, k));
  return 1;
}
int Task_parms_4_objects_cache_children::tap4o_func_getobjask_1(T_P2S_parms&, LONG, LONG, void*) { return 1; }

int Task_parms_4_objects_supersweep_obj::tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) {
  if (!p.source || !p.doc) return 0;
  return 1 + child_count(p.source->GetCache());
}

int Task_parms_4_objects_supersweep_obj::tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) {
  // A source whose node data is not that generator counts 0.
  auto* generator = p.source ? dynamic_cast<Gravitation_*>(p.source->GetNodeData()) : nullptr;
  return generator ? generator->p2s_recorded_object_count() : 0;
}

int Task_parms_4_objects_vorlix_obj::tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) {
  if (!p.source || !p.doc) return 0;
  return child_count(p.source->GetCache());
}
int Task_parms_4_objects_vorlix_obj::tap4o_func_getobjcount(T_P2S_parms&, LONG, LONG, void*) { return 1; }

// --- Particle systems ---
// Element k is particle k - 1; a particle the source's groups do not hold has
// a zero position.
int Task_parms_4_objects_tidepart_obj::tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double, int* valid,
                                                             LVector* position, LONG* number) {
  if (!p.source || !p.doc || k == 0) return source_or_nothing(p, valid, position, number);
  LVector found;
  int flag = 0;
  // lookup_particle is virtual, so the V14 provider's lookup answers when that provider is used.
  lookup_particle(p, k - 1, found, flag);
  put(position, found);
  put(valid, flag);
  put(number, k);
  // Returns 1 only when the lookup set a nonzero flag.
  return flag != 0;
}

void Task_parms_4_objects_tidepart_obj::lookup_particle(const T_P2S_parms& p, LONG particle, LVector& position,
                                                        int& flag) {
  get_tp_particle_avail_pos(p, particle, position, flag);
}

void Task_parms_4_objects_tidepart_obj_V14::lookup_particle(const T_P2S_parms& p, LONG particle, LVector& position,
                                                            int& flag) {
  get_tp_particle_avail_pos_14(p, particle, position, flag);
}

int Task_parms_4_objects_tidepart_obj::tap4o_func_getobjname(T_P2S_parms&, LONG k, String* name, int*) {
  // For example, k 3 gives "TP_3", whatever the source.
  put(name, String("TP_") + LongToString(k));
  return 1;
}
int Task_parms_4_objects_tidepart_obj::tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) {
  // The +1 counts element 0.
  return p.source && p.doc ? get_tp_particle_count(p) + 1 : 0;
}
int Task_parms_4_objects_tidepart_obj::tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) {
  return get_tp_particle_count(p);
}
