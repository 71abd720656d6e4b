// List generator: as registered, an empty linear spline whatever its
// children and parameters, with every parameter shown greyed.
//
// The class also holds a list-to-spline path that the registered object does
// not take: one point per entry of its include list (objects at their global
// position, selection objects expanded, selection tags at the mean of their
// used points). Only direct calls reach it.
#pragma once

#include "hostsdk/hs_inexclude.h"
#include "hostsdk/hs_vector.h"
#include "object/framework/gravitation.h"
#include "object/framework/plugin_ids.h"
#include "object/splines/lists/gravitation_splinelist.h"

// Parameters of the list generator (read by the list path only).
enum : LONG {
  FROMLIST_CLOSED = 80200,  // bool: close the spline
  FROMLIST_OBJECTS = 80300,  // include list of objects and selection tags
  FROMLIST_TYPE = 80400,     // interpolation type 0..3
};

// Append modes of Tsimple_objectlist_header_neu::append.
enum : LONG {
  objectlist_mode_unset = -1,
  objectlist_mode_global_position = 5156,  // the object's global position
  objectlist_mode_local_point = 5157,      // the object's global matrix applied to the local point
  objectlist_mode_from_selection = 5158,   // as 5156, for the objects of a selection object
};

// One entry of the list path.
struct Tsimple_objectlist_neu {
  BaseObject* object = nullptr;
  LVector position;  // world coordinates
  LONG filled = 0;   // 1 once the position is set
  LONG spare = -1;
};

struct Tsimple_objectlist_append_struct {
  LONG mode = objectlist_mode_unset;
  BaseDocument* doc = nullptr;
  LVector local_point;
};

// The entries of the list path in order. Owns its nodes, never their objects.
class Tsimple_objectlist_header_neu {
 public:
  using Node = TmplTsimpleListHdler<Tsimple_objectlist_neu>::Node;

  // Appends a node for `object` placed by the append mode; TRUE when it was
  // made and filled. An unknown mode leaves an empty, unfilled node behind
  // and answers FALSE; no memory answers FALSE with the list unchanged.
  Bool append(BaseObject* object, const Tsimple_objectlist_append_struct& how);
  // Appends a node holding only `object`; FALSE when no node can be made.
  Bool append_alt(BaseObject* object);
  LONG getcount() const;
  // The object of entry n (0-based), also handing out the entry when asked;
  // null beyond the list.
  BaseObject* getobj_bynum(LONG n, Tsimple_objectlist_neu** entry) const;

  Node* first_node() const { return nodes.first; }

 private:
  TmplTsimpleListHdler<Tsimple_objectlist_neu> nodes;
};

// Variant 2 appends the list's entries to `out`; any other variant does
// nothing. FALSE when memory ran out. `x` is not read.
Bool evaluate_InExcludeData(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out, LONG variant,
                            LONG x);
// Variant 1 takes nothing from the list.
Bool evaluate_InExcludeData_1(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out,
                              LONG variant, LONG x);
// Entries with flags exactly 1: an object at its global position, a selection
// object by the objects of its own list (a selection object met again inside
// its own expansion is skipped), a point, edge or polygon selection tag by its
// object at the mean of the points it uses. FALSE when memory ran out.
Bool evaluate_InExcludeData_2(BaseDocument* doc, InExcludeData* list, Tsimple_objectlist_header_neu& out,
                              LONG variant, LONG x);

class FromList_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::list_generator;
  static NodeData* Alloc();

  // Writes closed FALSE and the linear type; FALSE for a node without container.
  Bool Init(GeListNode* node) override;
  Bool FromList_EXPeriment_Init(GeListNode* node);
  // FALSE: every parameter is shown greyed.
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  // An empty linear spline, owned by the caller; null without memory.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;

  // --- The list path: what the generator makes of its include list, for
  // callers that ask for it; as registered the generator answers the empty
  // spline above ---
  // TRUE for every message.
  Bool FromList_EXPeriment_Message(GeListNode* node, LONG type, void* data);
  SplineObject* FromList_EXPeriment_GetContour_2_experiment(BaseObject* op, BaseDocument* doc, Real lod,
                                                            BaseThread* bt);
  // One point per evaluated list entry in op's space, one segment closed by
  // 80200, of type 80400. A switched-off op gives an empty spline, a missing
  // or empty list a plain spline object; null when memory runs out.
  SplineObject* FromList_EXPeriment_GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  // The older form: every entry's object at its global position, no flags
  // test, no expansion, a closed spline repeating the first point at its end.
  SplineObject* FromList_EXPeriment_GetContour_kucken(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
};
