// Materials of copied objects: a copy made for another place gets the
// materials of its original, shared with equal materials the document
// already holds.
//
// The materials of an object are those of its texture tags, in tag order. A
// cursor (a tag pointer the caller keeps, null to start) walks them one tag at
// a time.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_material.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_tag.h"

// TRUE with `found` set for the first material of the document equal to
// `material` (BaseMaterial::Compare); FALSE for none or a null document.
Bool materialexist(BaseDocument* doc, BaseMaterial* material, BaseMaterial*& found);

// The material of the next texture tag after the one *cursor holds (from the
// first tag when cursor is null or holds null) that has a material; that tag
// goes to *cursor. Null, and *cursor null, when none is left.
BaseMaterial* getmaterialfromobj(BaseObject* object, BaseTag** cursor);
// Puts material on the next texture tag after *cursor (any texture tag); that
// tag goes to *cursor. FALSE, and *cursor null, when none is left.
Bool putmaterialtoobj(BaseObject* object, BaseMaterial* material, BaseTag** cursor);

// For each material of source, in tag order: a copy of it, or an equal
// material the document already holds instead (the copy is then freed; a new
// copy is inserted into the document), put on target's next texture tag.
// Nothing without a document.
void do_replacematerials(BaseObject* source, BaseObject* target, BaseDocument* doc);
// The same for the source hierarchy and the target hierarchy beside it:
// each object with its counterpart, the children of each with theirs and,
// unless single is set, the source's following siblings with the target's.
// Where the target hierarchy lacks a counterpart, a null object named
// "Dummy4Mat" is put there (first child, or next sibling within the same
// parent) and takes the materials. The source is never changed.
void replacematerials(BaseObject* source, BaseObject* target, BaseDocument* doc, Bool single);

// A clone of source (in no document, owned by the caller) with its
// materials replaced as above for source and its children; null when no
// clone can be made.
BaseObject* makecopy(BaseObject* source, BaseDocument* doc);
// The same with only the first material of each object replaced.
BaseObject* makecopy_alt_aber_tuend(BaseObject* source, BaseDocument* doc);
