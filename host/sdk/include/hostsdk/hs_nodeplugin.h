// The registration record of a plain node plug-in: a node kind with only the
// callbacks every node has, and the host's standard way to fill it.
#pragma once

#include "hostsdk/hs_plugin.h"

struct NODEPLUGIN {
  LONG info = 0;
  void (*destructor)(BaseData* data) = nullptr;
  DataAllocator alloc = nullptr;
  BaseBitmap* icon = nullptr;
  LONG level = 0;  // disk level of the node's own data
  void* user_data = nullptr;

  Bool (NodeData::*Init)(GeListNode*) = nullptr;
  void (NodeData::*Free)(GeListNode*) = nullptr;
  Bool (NodeData::*Read)(GeListNode*, HyperFile*, LONG) = nullptr;
  Bool (NodeData::*Write)(GeListNode*, HyperFile*) = nullptr;
  Bool (NodeData::*Message)(GeListNode*, LONG, void*) = nullptr;
  Bool (NodeData::*CopyTo)(NodeData*, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) = nullptr;
  void (NodeData::*GetBubbleHelp)(GeListNode*, String&) = nullptr;
  BaseDocument* (NodeData::*GetDocument)(GeListNode*) = nullptr;
  LONG (NodeData::*GetBranchInfo)(GeListNode*, BranchInfo*, LONG, GETBRANCHINFO) = nullptr;
  Bool (NodeData::*IsInstanceOf)(const GeListNode*, LONG) const = nullptr;
  Bool (NodeData::*GetDDescription)(GeListNode*, Description*, DESCFLAGS_DESC&) = nullptr;
  Bool (NodeData::*GetDParameter)(GeListNode*, const DescID&, GeData&, DESCFLAGS_GET&) = nullptr;
  Bool (NodeData::*SetDParameter)(GeListNode*, const DescID&, const GeData&, DESCFLAGS_SET&) = nullptr;
  Bool (NodeData::*GetDEnabling)(GeListNode*, const DescID&, const GeData&, DESCFLAGS_ENABLE,
                                 const BaseContainer*) = nullptr;
  Bool (NodeData::*TranslateDescID)(GeListNode*, const DescID&, DescID&, GeListNode*&) = nullptr;
  Bool (NodeData::*IsDocumentRelated)(const GeListNode*, Bool&) const = nullptr;
};

// Clears *np, then stores the arguments, the standard destructor
// (BaseData::Destructor) and every callback of NodeData. FALSE for a null
// record.
Bool FillNodePlugin(NODEPLUGIN* np, LONG info, DataAllocator alloc, BaseBitmap* icon, LONG level,
                    void* user_data);
