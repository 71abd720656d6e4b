// Thin wrappers that create and release host objects. Each runs the
// allocation trace, then makes its one host call. The `id` argument names the
// calling site and is not read. A Free wrapper hands the caller's pointer to
// the host by reference: the host releases the object and sets it to null.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_description.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_file.h"
#include "hostsdk/hs_link.h"
#include "hostsdk/hs_material.h"
#include "hostsdk/hs_modeling.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_polygon.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_tag.h"

// A new closed file, or null.
BaseFile* call_BaseFile_Alloc(LONG id);
void call_BaseFile_Free(BaseFile*& file, LONG id);

void call_BaseDocument_Free(BaseDocument*& doc, LONG id);

// A new empty bitmap, or null.
BaseBitmap* call_BaseBitmap_Alloc(LONG id);
void call_BaseBitmap_Free(BaseBitmap*& bmp, LONG id);

// A new material of that type, or null.
BaseMaterial* call_BaseMaterial_Alloc(LONG id, LONG type);
void call_BaseMaterial_Free(BaseMaterial*& mat, LONG id);

// A new object of that type in no document, or null.
BaseObject* call_BaseObject_Alloc(LONG id, LONG type);
void call_BaseObject_Free(BaseObject*& op, LONG id);

// A new spline of `pcnt` points at the origin in no document, or null.
SplineObject* call_SplineObject_Alloc(LONG id, LONG pcnt, SPLINETYPE type);
void call_SplineObject_Free(SplineObject*& op, LONG id);

// A new polygon object of `pcnt` points and `vcnt` polygons, or null.
PolygonObject* call_PolygonObject_Alloc(LONG id, LONG pcnt, LONG vcnt);

// A new empty description, or null; the caller frees it with Description::Free.
Description* call_Description_Alloc(LONG id);

// A new UVW tag of `count` polygons on no object, or null.
UVWTag* call_UVWTag_Alloc(LONG id, LONG count);

// A new alias translator, or null.
AliasTrans* call_AliasTrans_Alloc(LONG id);
void call_AliasTrans_Free(AliasTrans*& trans, LONG id);

void call_VariableTag_Free(VariableTag*& tag, LONG id);

// Frees a modeling command's result array, never the objects in it.
void call_AtomArray_Free(AtomArray*& arr, LONG id);

// Mark a pointer the caller got elsewhere (a clone, say): they answer op.
BaseObject* call_BaseObject_copy_ptr(LONG id, BaseObject* op);
HostAtom* call_HostAtom_copy_ptr(LONG id, HostAtom* op);
