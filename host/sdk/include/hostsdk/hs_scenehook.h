// Scene hooks: one node of every registered scene-hook plug-in per document.
//
// A document makes its hooks when they are first asked for (FindSceneHook or
// an execution pass) and frees them with itself. At the end of every
// BaseDocument::ExecutePasses the host calls each hook's FreeSceneHook, in
// ascending registration priority, on the executing thread.
#pragma once

#include "hostsdk/hs_nodedata.h"

class BaseSceneHook {
 public:
  BaseSceneHook(LONG type, NodeData* data, BaseDocument* doc) : type_(type), data_(data), doc_(doc) {}
  ~BaseSceneHook();
  BaseSceneHook(const BaseSceneHook&) = delete;
  BaseSceneHook& operator=(const BaseSceneHook&) = delete;

  LONG GetType() const { return type_; }
  // The plug-in's data; owned by the hook.
  NodeData* GetNodeData() const { return data_; }
  BaseDocument* GetDocument() const { return doc_; }

 private:
  LONG type_;
  NodeData* data_;
  BaseDocument* doc_;
};
