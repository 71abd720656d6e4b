// Plug-in base classes: the data a module attaches to the host's nodes, and
// the callbacks the host calls on it.
//
// A module derives its plug-in classes from these and overrides what it
// needs; every callback it leaves alone gives the safe answer noted beside it.
// The host calls the callbacks on its main thread unless a callback says
// otherwise, never two at a time on one node.
//
// Ownership: node data is created by the module's allocator (through the host
// allocator) and destroyed by the host with BaseData::Destructor, whose
// virtual destructor runs the module's own operator delete. A CommandData
// object handed to RegisterCommandPlugin belongs to the host from then on and
// is destroyed when the module ends.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_vector.h"

// Scene types the callbacks take; the scene graph headers define them.
class GeListNode;
class BaseList2D;
class BaseObject;
class BaseTag;
class BaseDocument;
class BaseSceneHook;
class SplineObject;
class HyperFile;
class AliasTrans;
class Description;
class BaseThread;
class BaseDraw;
class BaseDrawHelp;
class HierarchyHelp;
class PriorityList;
class BranchInfo;
class HandleInfo;
class Particle;
class BaseParticle;

// Flag words of the callbacks; bit meanings belong to the callback's caller.
using COPYFLAGS = LONG;
using DESCFLAGS_DESC = LONG;
using DESCFLAGS_GET = LONG;
using DESCFLAGS_SET = LONG;
using DESCFLAGS_ENABLE = LONG;
using EXECUTIONFLAGS = LONG;
using DRAWPASS = LONG;
using QUALIFIER = LONG;
using GETBRANCHINFO = LONG;

// Answers of Execute callbacks.
enum : LONG {
  EXECUTIONRESULT_OK = 0,
  EXECUTIONRESULT_USERBREAK = 1,
  EXECUTIONRESULT_OUTOFMEMORY = 2,
};

// Answers of Draw callbacks.
enum : LONG {
  DRAWRESULT_ERROR = 0,
  DRAWRESULT_OK = 1,
  DRAWRESULT_SKIP = 2,
};

// GetState of a command: bits the host reads.
enum : LONG {
  CMD_ENABLED = 0x40000000,
  CMD_CHECKED = 0x20000000,
};

class BaseData {
 public:
  BaseData() = default;
  BaseData(const BaseData&) = delete;
  BaseData& operator=(const BaseData&) = delete;
  virtual ~BaseData();

  // The host's standard destructor for registered data: destroys `data`
  // through its virtual destructor, which frees it the way it was allocated.
  // Null is harmless.
  static void Destructor(BaseData* data);
};

class NodeData : public BaseData {
 public:
  // Default answers: Init TRUE, Read and Write TRUE, Message TRUE (handled,
  // nothing to do), CopyTo TRUE (nothing of its own to copy).
  virtual Bool Init(GeListNode* node);
  virtual void Free(GeListNode* node);
  virtual Bool Read(GeListNode* node, HyperFile* hf, LONG level);
  virtual Bool Write(GeListNode* node, HyperFile* hf);
  virtual Bool Message(GeListNode* node, LONG type, void* data);
  virtual Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn);
  // Leaves `help` as it is.
  virtual void GetBubbleHelp(GeListNode* node, String& help);
  // Null: the node's own document.
  virtual BaseDocument* GetDocument(GeListNode* node);
  // 0 branches.
  virtual LONG GetBranchInfo(GeListNode* node, BranchInfo* info, LONG max, GETBRANCHINFO flags);
  // FALSE: the node is no instance of `type` beyond its own plug-in type.
  virtual Bool IsInstanceOf(const GeListNode* node, LONG type) const;
  // FALSE: the host shows the registered description unchanged.
  virtual Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags);
  // FALSE: the host reads and writes the node's container itself.
  virtual Bool GetDParameter(GeListNode* node, const DescID& id, GeData& data, DESCFLAGS_GET& flags);
  virtual Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_SET& flags);
  // TRUE: every parameter is enabled.
  virtual Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_ENABLE flags,
                            const BaseContainer* itemdesc);
  // FALSE: no translation.
  virtual Bool TranslateDescID(GeListNode* node, const DescID& id, DescID& res_id, GeListNode*& res_at);
  // FALSE: the host decides.
  virtual Bool IsDocumentRelated(const GeListNode* node, Bool& related) const;
};

class ObjectData : public NodeData {
 public:
  // Zero centre and zero half-size.
  virtual void GetDimension(BaseObject* op, LVector* mp, LVector* rad);
  virtual LONG Draw(BaseObject* op, DRAWPASS pass, BaseDraw* bd, BaseDrawHelp* bh);  // DRAWRESULT_SKIP
  // -1: no handle under the cursor.
  virtual LONG DetectHandle(BaseObject* op, BaseDraw* bd, LONG x, LONG y, QUALIFIER qualifier);
  virtual Bool MoveHandle(BaseObject* op, BaseObject* undo, const LVector& mouse_pos, LONG hit_id,
                          QUALIFIER qualifier, BaseDraw* bd);  // FALSE
  // FALSE: the object takes no part in the execution passes.
  virtual Bool AddToExecution(BaseObject* op, PriorityList* list);
  virtual LONG Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority,
                       EXECUTIONFLAGS flags);  // EXECUTIONRESULT_OK
  virtual Bool GetModelingAxis(BaseObject* op, BaseDocument* doc, LMatrix& axis);  // FALSE
  // Null: no output.
  virtual BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);
  // TRUE: nothing to modify.
  virtual Bool ModifyObject(BaseObject* mod, BaseDocument* doc, BaseObject* op, const LMatrix& op_mg,
                            const LMatrix& mod_mg, Real lod, LONG flags, BaseThread* thread);
  virtual void CheckDirty(BaseObject* op, BaseDocument* doc);
  // Null: no contour.
  virtual SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  virtual void ModifyParticles(BaseObject* op, Particle* pp, BaseParticle* ss, LONG pcnt, Real diff);
  virtual LONG GetHandleCount(BaseObject* op);  // 0
  virtual void GetHandle(BaseObject* op, LONG i, HandleInfo& info);
  virtual void SetHandle(BaseObject* op, LONG i, LVector p, const HandleInfo& info);
};

class TagData : public NodeData {
 public:
  virtual Bool Draw(BaseTag* tag, BaseObject* op, BaseDraw* bd, BaseDrawHelp* bh);  // TRUE
  virtual Bool AddToExecution(BaseTag* tag, PriorityList* list);  // FALSE
  virtual LONG Execute(BaseTag* tag, BaseDocument* doc, BaseObject* op, BaseThread* bt, LONG priority,
                       EXECUTIONFLAGS flags);  // EXECUTIONRESULT_OK
};

class SceneHookData : public NodeData {
 public:
  virtual Bool AddToExecution(BaseSceneHook* hook, PriorityList* list);  // FALSE
  virtual LONG Execute(BaseSceneHook* hook, BaseDocument* doc, BaseThread* bt, LONG priority,
                       EXECUTIONFLAGS flags);  // EXECUTIONRESULT_OK
  virtual Bool InitSceneHook(BaseSceneHook* hook, BaseDocument* doc, BaseThread* bt);  // TRUE
  virtual void FreeSceneHook(BaseSceneHook* hook, BaseDocument* doc);
};

class CommandData : public BaseData {
 public:
  virtual Bool Execute(BaseDocument* doc);  // FALSE: nothing done
  virtual LONG GetState(BaseDocument* doc);  // CMD_ENABLED
  virtual Bool RestoreLayout(void* secret);  // FALSE
};

// The head of a function table a module publishes with InstallLibrary, or of
// a host library fetched with CheckLib. A library record is a standard-layout
// struct whose first member is this header, so a pointer to the header is a
// pointer to the record. The host owns the header; it is zero until the record
// is installed.
struct HostLibrary {
  ULONG header[2] = {0, 0};
};

#include "hostsdk/hs_dialog.h"
