// Documents: the object tree, the materials and the document's time.
//
// The host keeps a list of open documents, one of which may be active; the
// host (not a module) opens, activates and closes documents.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_material.h"
#include "hostsdk/hs_object.h"

class BaseSceneHook;

// The type number of documents.
enum : LONG { HOST_DOCUMENT = 5800 };

// Groups of document settings (BaseDocument::GetData) and their entries.
enum : LONG {
  DOCUMENT_SETTINGS_PLAYBACK = 7,
  DOCUMENT_PLAYBACK_SCRUB_SOUND = 10046,  // Bool: sounds follow the time slider; TRUE in a new document
};

class BaseDocument : public BaseList2D {
 public:
  // A new empty document that is not in the host's list: 30 frames per
  // second, time 0, time range and preview loop from frame 0 to frame 90.
  static BaseDocument* Alloc();
  // Takes the document out of the host's list (it stops being the active
  // document) and frees it with everything in it; doc becomes null.
  static void Free(BaseDocument*& doc);

  BaseDocument* GetNext() const { return static_cast<BaseDocument*>(GeListNode::GetNext()); }
  BaseDocument* GetPred() const { return static_cast<BaseDocument*>(GeListNode::GetPred()); }

  BaseObject* GetFirstObject() const;
  // Inserts after pred when given, else as the first child of parent when
  // given, else as the first top-level object.
  void InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred);
  // The first object of that name in tree order, null when there is none.
  BaseObject* SearchObject(const String& name) const;

  // The object the user works on, null when none is or it left the document.
  BaseObject* GetActiveObject() const;
  // Makes op the active object, the one selected object: BIT_ACTIVE is
  // cleared on every object and set on op. Null (or an object of another
  // document) leaves no object active and none selected.
  void SetActiveObject(BaseObject* op);

  // The parameter container, as for every node.
  using BaseList2D::GetData;
  using BaseList2D::SetData;
  // A copy of the settings group `group` (DOCUMENT_SETTINGS_*); an empty
  // container for a group the document does not keep. Saved with the document.
  BaseContainer GetData(LONG group) const;
  // Merges bc into the settings group `group`; nothing for a group the
  // document does not keep.
  void SetData(LONG group, const BaseContainer& bc);

  BaseMaterial* GetFirstMaterial() const;
  // Inserts after pred, or first when pred is null (or not in this document).
  // checknames is accepted for the host's signature; names are left alone.
  void InsertMaterial(BaseMaterial* mat, BaseMaterial* pred = nullptr, Bool checknames = FALSE);

  // Times are exact fractions; a time set from a frame keeps frame/fps.
  BaseTime GetTime() const { return time_; }
  void SetTime(const BaseTime& t) { time_ = t; }
  // Whole frames per second, never below 1 (lower values are stored as 1).
  LONG GetFps() const { return fps_; }
  void SetFps(LONG fps) { fps_ = fps < 1 ? 1 : fps; }
  BaseTime GetMinTime() const { return min_time_; }
  void SetMinTime(const BaseTime& t) { min_time_ = t; }
  BaseTime GetMaxTime() const { return max_time_; }
  void SetMaxTime(const BaseTime& t) { max_time_ = t; }
  BaseTime GetLoopMinTime() const { return loop_min_time_; }
  void SetLoopMinTime(const BaseTime& t) { loop_min_time_ = t; }
  BaseTime GetLoopMaxTime() const { return loop_max_time_; }
  void SetLoopMaxTime(const BaseTime& t) { loop_max_time_ = t; }

  // Evaluates the document at its time, in the steps that are switched on
  // (hostsdk/hs_execution.h). bt may be null. FALSE when some Execute
  // answered other than EXECUTIONRESULT_OK; the pass still runs to its end.
  Bool ExecutePasses(BaseThread* bt, Bool animation, Bool expressions, Bool caches, EXECUTIONFLAGS flags);

  // The document's hook of the scene-hook plug-in `id` (hostsdk/hs_scenehook.h);
  // null when no such plug-in is registered or its data cannot be made.
  BaseSceneHook* FindSceneHook(LONG id);

 protected:
  BaseDocument();
  ~BaseDocument() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;

 private:
  friend struct HostNodeAccess;
  GeListHead objects_;
  GeListHead materials_;
  BaseTime time_;
  LONG fps_ = 30;
  BaseTime min_time_;
  BaseTime max_time_{90, 30};
  BaseTime loop_min_time_;
  BaseTime loop_max_time_{90, 30};
  BaseLink active_object_;
  std::map<LONG, BaseContainer> settings_;
  std::vector<std::unique_ptr<BaseSceneHook>> scene_hooks_;
  // MSG_DOCUMENT_TIMES the document sent its host tags and has not yet
  // delivered: kept with the document, so that owing and forgetting it
  // allocate nothing.
  std::int64_t times_owed_ = 0;
};

// The active document, null when none is.
BaseDocument* GetActiveDocument();
// Runs the host command `id` on the active object of the active document.
// The stand-in host runs no commands: it records each call with the object
// that was active (hostctl/commands.h).
void CallCommand(LONG id);
// The first document of the host's list, null when none is open.
BaseDocument* GetFirstDocument();
