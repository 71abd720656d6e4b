// Position providers: what the recorded elements of one kind of source are,
// how many there are at a sample and where each one is. Element 0 is always
// the source itself; elements from 1 on are the provider's sub-elements.
//
// Providers hold no state: one object of each exists from load time, and
// everything they answer is read afresh from the run record and the scene.
#pragma once

#include "hostsdk/hs_string.h"
#include "object/pathrecorder/p2s_parms.h"

// Capture modes of the scene hook.
inline constexpr LONG p2s_hook_mode_none = 0x73637275;     // 'scru'
inline constexpr LONG p2s_hook_mode_emitter = 0x73637274;  // 'scrt'

class Task_parms_4_objects {
 public:
  constexpr Task_parms_4_objects() = default;
  Task_parms_4_objects(const Task_parms_4_objects&) = delete;
  Task_parms_4_objects& operator=(const Task_parms_4_objects&) = delete;
  virtual ~Task_parms_4_objects() = default;

  virtual int tap4o_func_getobjpos(T_P2S_parms& p, LONG, LONG, void*);  // 0; unused
  // Element k at the document's current state: always writes valid; the
  // position and number as each provider says.
  virtual int tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double time, int* valid, LVector* position,
                                    LONG* number);
  // Element k's name; `found` only from the object provider.
  virtual int tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found);
  virtual int tap4o_func_getobjask(T_P2S_parms& p, LONG, LONG, void*);  // -1; unused
  // The capture mode: p2s_hook_mode_emitter arms the scene hook.
  virtual int tap4o_func_getobjask_hookmode(T_P2S_parms& p, LONG, LONG, void*);
  // Elements to record at the current sample.
  virtual int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*);
  // 1 when each sample must build the document's caches.
  virtual int tap4o_func_getobjask_1(T_P2S_parms& p, LONG, LONG, void*);
  // 1 when positions come from the scene hook's capture.
  virtual int tap4o_func_getobjask_0x44(T_P2S_parms& p, LONG, LONG, void*);
  virtual int tap4o_func_get_B_(T_P2S_parms& p, LONG, LONG, void*);  // 0; unused
  virtual int tap4o_func_get_A_(T_P2S_parms& p, LONG, LONG, void*);  // 0; unused
  // Sub-elements of the source: the command's first estimate.
  virtual int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*);
};

// Ordinary objects: the objects below the source in depth-first pre-order.
class Task_parms_4_objects_normal_obj : public Task_parms_4_objects {
 public:
  int tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double time, int* valid, LVector* position,
                            LONG* number) override;
  int tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found) override;
  int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjask_1(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) override;
};

// Host emitters: the particles the scene hook captured, by unique IP.
class Task_parms_4_objects_oldemitter_obj : public Task_parms_4_objects {
 public:
  int tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double time, int* valid, LVector* position,
                            LONG* number) override;
  int tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found) override;
  int tap4o_func_getobjask_hookmode(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjask_1(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjask_0x44(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) override;
};

// Generators whose cache children are the elements (the sweep generator and
// another plug-in's object kind); they differ only in their counts.
class Task_parms_4_objects_cache_children : public Task_parms_4_objects {
 public:
  int tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double time, int* valid, LVector* position,
                            LONG* number) override;
  int tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found) override;
  int tap4o_func_getobjask_1(T_P2S_parms& p, LONG, LONG, void*) override;
};

class Task_parms_4_objects_supersweep_obj : public Task_parms_4_objects_cache_children {
 public:
  // 1 + the cache's children; 1 without cache or children.
  int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) override;
  // The sweep's part count + 1.
  int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) override;
};

class Task_parms_4_objects_vorlix_obj : public Task_parms_4_objects_cache_children {
 public:
  // The cache's children (no +1); 0 without cache or children.
  int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) override;  // 1
};

// Particle-system sources: element k is particle k - 1 of the document's
// master system, when the source's groups hold it.
class Task_parms_4_objects_tidepart_obj : public Task_parms_4_objects {
 public:
  int tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double time, int* valid, LVector* position,
                            LONG* number) override;
  int tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found) override;
  int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) override;

 protected:
  // Asks the source for its groups the way hosts up to 14024 answer.
  virtual void lookup_particle(const T_P2S_parms& p, LONG particle, LVector& position, int& flag);
};
// Hosts above 14024 answer the group request with a plain list.
class Task_parms_4_objects_tidepart_obj_V14 : public Task_parms_4_objects_tidepart_obj {
 protected:
  void lookup_particle(const T_P2S_parms& p, LONG particle, LVector& position, int& flag) override;
};

// A stand-in for trying the sampling run without a scene: 88888 to every
// count, position, name and switch query, writing nothing. No source type
// selects it; a caller working on the sampling run sets it into the run
// record by hand.
class Task_parms_4_objects_test : public Task_parms_4_objects {
 public:
  int tap4o_func_getobjpos2(T_P2S_parms& p, LONG k, double time, int* valid, LVector* position,
                            LONG* number) override;
  int tap4o_func_getobjname(T_P2S_parms& p, LONG k, String* name, int* found) override;
  int tap4o_func_getobjask_3(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjask_1(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjask_0x44(T_P2S_parms& p, LONG, LONG, void*) override;
  int tap4o_func_getobjcount(T_P2S_parms& p, LONG, LONG, void*) override;
};

// The provider of the host's selection object, which keeps every default: no
// element to record and no position. No source type selects it; a caller
// that records a selection object sets it into the run record.
class Task_parms_4_objects_SelectionObject_obj : public Task_parms_4_objects {};

extern Task_parms_4_objects_normal_obj* const glob_Task_parms_4_objects_normal_obj;
extern Task_parms_4_objects_oldemitter_obj* const glob_Task_parms_4_objects_oldemitter_obj;
extern Task_parms_4_objects_supersweep_obj* const glob_Task_parms_4_objects_supersweep_obj;
extern Task_parms_4_objects_vorlix_obj* const glob_Task_parms_4_objects_vorlix_obj;
extern Task_parms_4_objects_tidepart_obj* const glob_Task_parms_4_objects_tidepart_obj;
extern Task_parms_4_objects_tidepart_obj_V14* const glob_Task_parms_4_objects_tidepart_obj_V14;
extern Task_parms_4_objects_test* const glob_Task_parms_4_objects_test;
extern Task_parms_4_objects_SelectionObject_obj* const glob_Task_parms_4_objects_SelectionObject_obj;

// The world position of op's origin.
LVector p2s_world_position(const BaseObject& op);
// Objects below op at every level (flag 1), or op and those (flag 0).
LONG count_subobj(BaseObject* op, LONG flag);
// The k-th object below source in depth-first pre-order (1 = first child);
// writes its name and world position where given. 1 when found, else 0.
LONG get_mormalobj_coord(BaseObject* source, LONG unused, LONG k, LVector* position, String* name);
