// Registration of plug-ins, descriptions, icons and function libraries.
//
// A module registers everything at its start action, on the host's main
// thread. Every call answers TRUE when the host accepted it; a refused call
// leaves nothing behind, so a module may go on with its other registrations.
// The host refuses a plug-in ID (or library ID, or icon ID) that is already
// registered, and any call it cannot use (null record, too small a record,
// a tag or scene hook without allocator, a command without its object).
//
// Bitmaps handed over are copied by the host during the call: the module may
// free them right after.
//
// Description resources: res/description/NAME.desc beside the module, text:
//   # comment lines and empty lines are skipped
//   DESCRIPTION NAME              first line, the resource's own name
//   ID TYPE [SYMBOL]              one line per parameter
// ID is a positive decimal parameter ID, unique in the file; TYPE is one of
// LONG BOOL REAL TIME VECTOR MATRIX STRING FILENAME CONTAINER LINK BUTTON, or
// CUSTOM=N for custom data of type N. SYMBOL is a name for readers. A missing
// file, a name with a path separator or "..", or a malformed line makes
// RegisterDescription (and RegisterTagPlugin) answer FALSE.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_resource.h"
#include "hostsdk/hs_string.h"

// Allocator of a plug-in's node data: a new object, or null when memory runs out.
using DataAllocator = NodeData* (*)();

// Plug-in types of GeRegisterPlugin.
enum : LONG {
  PLUGINTYPE_OBJECT = 5,
};

// Object info bits. Besides choosing callbacks (see ObjectPluginRecord) they
// tell the host how to treat the object.
enum : LONG {
  OBJECT_MODIFIER = 0x1,
  OBJECT_GENERATOR = 0x4,
  OBJECT_INPUT = 0x8,
  OBJECT_PARTICLEMODIFIER = 0x20,
  OBJECT_ISSPLINE = 0x80,
  OBJECT_CALL_ADDEXECUTION = 0x8000,
  PLUGININFO_NOT_IN_MENU = 0x10000000,
  PLUGININFO_HIDDEN = 0x20000000,
};

// What an object plug-in hands to GeRegisterPlugin. The host calls only the
// callbacks whose slot is set; a registration without allocator creates no
// nodes and shows its name as a heading in the object menu.
struct ObjectPluginRecord {
  LONG info = 0;
  void (*destructor)(BaseData* data) = nullptr;
  DataAllocator alloc = nullptr;
  BaseBitmap* big_icon = nullptr;
  BaseBitmap* small_icon = nullptr;
  LONG level = 0;  // disk level of the node's own data
  void* user_data = nullptr;

  Bool (ObjectData::*Init)(GeListNode*) = nullptr;
  void (ObjectData::*Free)(GeListNode*) = nullptr;
  Bool (ObjectData::*Read)(GeListNode*, HyperFile*, LONG) = nullptr;
  Bool (ObjectData::*Write)(GeListNode*, HyperFile*) = nullptr;
  Bool (ObjectData::*Message)(GeListNode*, LONG, void*) = nullptr;
  Bool (ObjectData::*CopyTo)(NodeData*, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) = nullptr;
  void (ObjectData::*GetBubbleHelp)(GeListNode*, String&) = nullptr;
  BaseDocument* (ObjectData::*GetDocument)(GeListNode*) = nullptr;
  LONG (ObjectData::*GetBranchInfo)(GeListNode*, BranchInfo*, LONG, GETBRANCHINFO) = nullptr;
  Bool (ObjectData::*IsInstanceOf)(const GeListNode*, LONG) const = nullptr;
  Bool (ObjectData::*GetDDescription)(GeListNode*, Description*, DESCFLAGS_DESC&) = nullptr;
  Bool (ObjectData::*GetDParameter)(GeListNode*, const DescID&, GeData&, DESCFLAGS_GET&) = nullptr;
  Bool (ObjectData::*SetDParameter)(GeListNode*, const DescID&, const GeData&, DESCFLAGS_SET&) = nullptr;
  Bool (ObjectData::*GetDEnabling)(GeListNode*, const DescID&, const GeData&, DESCFLAGS_ENABLE,
                                   const BaseContainer*) = nullptr;
  Bool (ObjectData::*TranslateDescID)(GeListNode*, const DescID&, DescID&, GeListNode*&) = nullptr;
  Bool (ObjectData::*IsDocumentRelated)(const GeListNode*, Bool&) const = nullptr;

  void (ObjectData::*GetDimension)(BaseObject*, LVector*, LVector*) = nullptr;
  LONG (ObjectData::*Draw)(BaseObject*, DRAWPASS, BaseDraw*, BaseDrawHelp*) = nullptr;
  LONG (ObjectData::*DetectHandle)(BaseObject*, BaseDraw*, LONG, LONG, QUALIFIER) = nullptr;
  Bool (ObjectData::*MoveHandle)(BaseObject*, BaseObject*, const LVector&, LONG, QUALIFIER, BaseDraw*) = nullptr;
  Bool (ObjectData::*AddToExecution)(BaseObject*, PriorityList*) = nullptr;
  LONG (ObjectData::*Execute)(BaseObject*, BaseDocument*, BaseThread*, LONG, EXECUTIONFLAGS) = nullptr;
  Bool (ObjectData::*GetModelingAxis)(BaseObject*, BaseDocument*, LMatrix&) = nullptr;
  BaseObject* (ObjectData::*GetVirtualObjects)(BaseObject*, HierarchyHelp*) = nullptr;
  Bool (ObjectData::*ModifyObject)(BaseObject*, BaseDocument*, BaseObject*, const LMatrix&, const LMatrix&, Real,
                                   LONG, BaseThread*) = nullptr;
  void (ObjectData::*CheckDirty)(BaseObject*, BaseDocument*) = nullptr;
  SplineObject* (ObjectData::*GetContour)(BaseObject*, BaseDocument*, Real, BaseThread*) = nullptr;
  void (ObjectData::*ModifyParticles)(BaseObject*, Particle*, BaseParticle*, LONG, Real) = nullptr;
  LONG (ObjectData::*GetHandleCount)(BaseObject*) = nullptr;
  void (ObjectData::*GetHandle)(BaseObject*, LONG, HandleInfo&) = nullptr;
  void (ObjectData::*SetHandle)(BaseObject*, LONG, LVector, const HandleInfo&) = nullptr;
};

// Registers a plug-in of `type` (PLUGINTYPE_OBJECT: `record` is an
// ObjectPluginRecord and `record_size` its size). The host copies the record.
Bool GeRegisterPlugin(LONG type, LONG id, const String& name, void* record, LONG record_size);

// Loads the description resource `name` of the module in `module_folder` and
// keeps it for plug-in `id`.
Bool HostRegisterDescription(const Filename& module_folder, LONG id, const String& name);
// The same for the calling module's own folder.
inline Bool RegisterDescription(LONG id, const String& name) {
  return HostRegisterDescription(GeGetPluginPath(), id, name);
}

// Registers a tag of the module in `module_folder` with its description
// resource (refused when that does not load, unless `description` is empty).
// `icon` may be null: the tag then shows the host's plain tag icon.
Bool HostRegisterTagPlugin(const Filename& module_folder, LONG id, const String& name, LONG info,
                           DataAllocator alloc, const String& description, BaseBitmap* icon, LONG level);
// The same for the calling module.
inline Bool RegisterTagPlugin(LONG id, const String& name, LONG info, DataAllocator alloc,
                              const String& description, BaseBitmap* icon, LONG level) {
  return HostRegisterTagPlugin(GeGetPluginPath(), id, name, info, alloc, description, icon, level);
}
// `icon_file` names a file of the module's res folder. `data` becomes the
// host's whether or not the call is accepted, and is destroyed when the module
// ends; a null `data` is refused.
Bool RegisterCommandPlugin(LONG id, const String& name, LONG info, const String& icon_file, const String& help,
                           CommandData* data);
Bool RegisterSceneHookPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, LONG priority,
                             LONG level);
// Registers the w x h region at (x, y) of `bmp` as icon `id`; refused when
// the region does not lie inside the bitmap.
Bool RegisterIcon(LONG id, BaseBitmap* bmp, LONG x, LONG y, LONG w, LONG h, LONG flags);

// Publishes `library` (record_size bytes, starting with its HostLibrary
// header) under `id`. The record must stay valid while the module is loaded.
Bool InstallLibrary(LONG id, HostLibrary* library, LONG version, LONG record_size);
// The library installed under `id` when its record reaches beyond `offset`
// bytes (the entry the caller wants lies there), else null. On success the
// answer is also stored in *cache when cache is not null.
HostLibrary* CheckLib(LONG id, LONG offset, HostLibrary** cache);
