// Turning a source object into a real spline held by a handle.
//
// The fetch binds a handle to a SplineObject that stands for the source: the
// source's own real spline (a spline, or a spline generator's contour), a
// clone of it, or the source's baked current state. It captures the matrix
// that places the spline in the world and sets the owner level of the pool
// entry, which decides whether the spline goes with its last handle:
//
//   fetched as                                  level          last release
//   real spline of a document object, mode 4    document       detached only
//   clone (any mode)                            pool           freed
//   real spline of an object the caller made    pool           freed
//     and gives up, mode 3
//   real spline, mode 1 or 0                    unclaimed      detached only
//   baked current state (any mode)              pool           freed
//
// A spline that belongs to something (it sits in a document or hierarchy, or
// is a generator's contour) is never handed to the pool by mode 3: it is
// fetched as in mode 4.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

class TSplineObjectHandler;

// The clone argument of the fetch.
enum Ehelp_parm_cg : LONG {
  ehelp_cg_real_spline = 0,  // every value other than 2 works on the real spline itself
  ehelp_cg_clone = 2,
};

// Take-over modes of the fetch.
enum : LONG {
  FETCH_MODE_PLAIN = 0,      // deletable mark 0, level unclaimed
  FETCH_MODE_DELETABLE = 1,  // deletable mark 1, level unclaimed
  FETCH_MODE_HANDOVER = 3,   // the caller gives the object up: the pool frees the spline
  FETCH_MODE_DOCUMENT = 4,   // the source belongs to the document
};

// Binds `handle` to the real spline standing for `source` and captures the
// matrix placing it: the source's global matrix; for a null object whose first
// child is a spline, that child's place under it. `asking` is the object on
// whose behalf the fetch runs (may be null): an instance chain that leads back
// to it, or loops, gives FALSE without running a modeling command. FALSE
// leaves the handle as it was.
Bool neu_do_check_and_get_realspline_plus_matrix(BaseObject* source, TSplineObjectHandler& handle,
                                                 BaseObject* asking, LONG mode, Ehelp_parm_cg clone);
// FALSE for a null source, else the fetch.
Bool neu_check_and_get_realspline_plus_matrix(BaseObject* source, TSplineObjectHandler& handle, BaseObject* asking,
                                              LONG mode, Ehelp_parm_cg clone);
// FALSE for a null source and for a null object, else the fetch of the real spline.
Bool neu_check_and_get_realspline_plus_matrix_II(BaseObject* source, TSplineObjectHandler& handle,
                                                 BaseObject* asking, LONG mode);

// Binds the handle at the pool level to the source's baked current state when
// that is a spline (or a null whose first child is one); FALSE otherwise, with
// everything baked freed and the handle as it was.
Bool neu_call_SendModelingCommand(BaseObject* source, TSplineObjectHandler& handle);

// The module's request for a modeling command; zero it before use.
struct replace_old_ModelingCommandData {
  BaseDocument* doc = nullptr;
  BaseObject* op = nullptr;
  BaseContainer* bc = nullptr;
  LONG mode = 0;
  LONG flags = 0;
  BaseObject* result = nullptr;  // written: the one result object, owned by the caller
};
// Runs the command and takes one result object (the preferred one, else the
// first); every other result is freed. FALSE when the command fails or gives
// no object (result null).
Bool replace_old_SendModelingCommand(LONG command, replace_old_ModelingCommandData& request);

// Document choices of do_MCOMMAND_CURRENTSTATETOOBJECT.
enum : LONG {
  CURRENTSTATE_DOC_OF_SOURCE = 0,
  CURRENTSTATE_DOC_GIVEN = 1,  // any other value: no document
};
// The source's current state as a new object owned by the caller; FALSE and
// result null when the command gives none.
Bool do_MCOMMAND_CURRENTSTATETOOBJECT(BaseObject* source, BaseObject*& result, void* document, LONG documentChoice);

// The spline in a baked current state: the baked object itself when it is a
// spline, or the spline first child of a baked null, which is taken out (the
// null is freed) and whose local matrix goes to *placement. Anything else is
// freed and null answered. The caller owns the answer.
SplineObject* take_baked_spline(BaseObject* baked, LMatrix* placement);

// Handle copies: target shares source's entry and captured matrix. The first
// answers FALSE for an unbound source; both answer TRUE otherwise.
Bool neu_check_and_get_realspline_plus_matrix_fromHandler(TSplineObjectHandler& source, TSplineObjectHandler& target,
                                                          LONG unused);
Bool neu_do_check_and_get_realspline_plus_matrix_fromHandler(TSplineObjectHandler& source,
                                                             TSplineObjectHandler& target, LONG unused);

// The spline's current state in its own document as a new spline at the
// spline's global place, owned by the caller; null when that is no spline.
GeListNode* splineconvert2real(SplineObject* spline);
