// Copying an object's current state into an object the caller holds (the
// glue object keeps such copies of a spline or of a polygon object).
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

// Copy flags of these copies.
inline constexpr COPYFLAGS CURRENTSTATE_COPY_FLAGS = 280;
// Intermediate mode that leaves the spline's own setting alone.
inline constexpr LONG CURRENTSTATE_KEEP_INTERMEDIATE = -99;

// Bakes a clone of the spline (its intermediate-point mode set first, unless
// CURRENTSTATE_KEEP_INTERMEDIATE) in doc and, unless skipCopy, copies the
// result into target at the source's global place. A result that is no
// spline is not copied. Nothing stays behind but the target's new content.
// The fifth and seventh arguments are not read.
void CurrentStateToObject_Spline(SplineObject* source, BaseDocument* doc, SplineObject* target, int skipCopy,
                                 LONG unused, LONG intermediateMode, int unused_flag);
// Copies the source's deformed geometry into target when it has some, else
// the baked state of its cache (or of itself); target ends at the source's
// global place.
void CurrentStateToObject_Polygon(BaseObject* source, BaseDocument* doc, BaseObject* target);
// Bakes the source itself in doc and inserts every result object, in order,
// as the first child of target (so the last result ends up first).
void CurrentStateToObject_Polygon2(BaseObject* source, BaseDocument* doc, BaseObject* target);
