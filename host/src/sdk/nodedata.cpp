// Default answers of the plug-in base classes.
#include "hostsdk/hs_nodedata.h"

// Plug-in data is deleted through this virtual destructor by Destructor, which FillNodePlugin puts
// in each NODEPLUGIN.
BaseData::~BaseData() = default;

void BaseData::Destructor(BaseData* data) { delete data; }

// Init, Read, Write, Message and CopyTo succeed while doing nothing, so a plug-in need override
// only what it handles.
Bool NodeData::Init(GeListNode*) { return TRUE; }
void NodeData::Free(GeListNode*) {}
Bool NodeData::Read(GeListNode*, HyperFile*, LONG) { return TRUE; }
Bool NodeData::Write(GeListNode*, HyperFile*) { return TRUE; }
Bool NodeData::Message(GeListNode*, LONG, void*) { return TRUE; }
Bool NodeData::CopyTo(NodeData*, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) { return TRUE; }
void NodeData::GetBubbleHelp(GeListNode*, String&) {}
// No document of its own: null.
BaseDocument* NodeData::GetDocument(GeListNode*) { return nullptr; }
// No branches: zero entries.
LONG NodeData::GetBranchInfo(GeListNode*, BranchInfo*, LONG, GETBRANCHINFO) { return 0; }
// No further types, so HostAtom::IsInstanceOf answers FALSE for any type it does not match itself.
Bool NodeData::IsInstanceOf(const GeListNode*, LONG) const { return FALSE; }
Bool NodeData::GetDDescription(GeListNode*, Description*, DESCFLAGS_DESC&) { return FALSE; }
// FALSE means the plug-in did not handle the parameter, so HostAtom::GetParameter falls back to
// the node's own data; SetDParameter below works the same way for setting.
Bool NodeData::GetDParameter(GeListNode*, const DescID&, GeData&, DESCFLAGS_GET&) { return FALSE; }
Bool NodeData::SetDParameter(GeListNode*, const DescID&, const GeData&, DESCFLAGS_SET&) { return FALSE; }
// Every parameter is enabled unless a plug-in says otherwise.
Bool NodeData::GetDEnabling(GeListNode*, const DescID&, const GeData&, DESCFLAGS_ENABLE, const BaseContainer*) {
  return TRUE;
}
Bool NodeData::TranslateDescID(GeListNode*, const DescID&, DescID&, GeListNode*&) { return FALSE; }
Bool NodeData::IsDocumentRelated(const GeListNode*, Bool&) const { return FALSE; }

// Each output that is not null is set to a zero vector.
void ObjectData::GetDimension(BaseObject*, LVector* mp, LVector* rad) {
  if (mp) *mp = LVector();
  if (rad) *rad = LVector();
}
// DRAWRESULT_SKIP: the object draws nothing of its own.
LONG ObjectData::Draw(BaseObject*, DRAWPASS, BaseDraw*, BaseDrawHelp*) { return DRAWRESULT_SKIP; }
// -1: no handle is hit.
LONG ObjectData::DetectHandle(BaseObject*, BaseDraw*, LONG, LONG, QUALIFIER) { return -1; }
Bool ObjectData::MoveHandle(BaseObject*, BaseObject*, const LVector&, LONG, QUALIFIER, BaseDraw*) { return FALSE; }
// FALSE: the object adds nothing to the execution list.
Bool ObjectData::AddToExecution(BaseObject*, PriorityList*) { return FALSE; }
LONG ObjectData::Execute(BaseObject*, BaseDocument*, BaseThread*, LONG, EXECUTIONFLAGS) { return EXECUTIONRESULT_OK; }
Bool ObjectData::GetModelingAxis(BaseObject*, BaseDocument*, LMatrix&) { return FALSE; }
// No generated objects: null.
BaseObject* ObjectData::GetVirtualObjects(BaseObject*, HierarchyHelp*) { return nullptr; }
// Succeeds and leaves the object as it was.
Bool ObjectData::ModifyObject(BaseObject*, BaseDocument*, BaseObject*, const LMatrix&, const LMatrix&, Real, LONG,
                              BaseThread*) {
  return TRUE;
}
void ObjectData::CheckDirty(BaseObject*, BaseDocument*) {}
SplineObject* ObjectData::GetContour(BaseObject*, BaseDocument*, Real, BaseThread*) { return nullptr; }
void ObjectData::ModifyParticles(BaseObject*, Particle*, BaseParticle*, LONG, Real) {}
// Zero handles, so GetHandle and SetHandle below have nothing to act on.
LONG ObjectData::GetHandleCount(BaseObject*) { return 0; }
void ObjectData::GetHandle(BaseObject*, LONG, HandleInfo&) {}
void ObjectData::SetHandle(BaseObject*, LONG, LVector, const HandleInfo&) {}

// A tag's Draw answers TRUE, unlike ObjectData::Draw, which skips.
Bool TagData::Draw(BaseTag*, BaseObject*, BaseDraw*, BaseDrawHelp*) { return TRUE; }
Bool TagData::AddToExecution(BaseTag*, PriorityList*) { return FALSE; }
LONG TagData::Execute(BaseTag*, BaseDocument*, BaseObject*, BaseThread*, LONG, EXECUTIONFLAGS) {
  return EXECUTIONRESULT_OK;
}

Bool SceneHookData::AddToExecution(BaseSceneHook*, PriorityList*) { return FALSE; }
LONG SceneHookData::Execute(BaseSceneHook*, BaseDocument*, BaseThread*, LONG, EXECUTIONFLAGS) {
  return EXECUTIONRESULT_OK;
}
// Scene hook setup succeeds by default, and freeing does nothing.
Bool SceneHookData::InitSceneHook(BaseSceneHook*, BaseDocument*, BaseThread*) { return TRUE; }
void SceneHookData::FreeSceneHook(BaseSceneHook*, BaseDocument*) {}

// A command does nothing and reports failure, yet GetState still shows it enabled.
Bool CommandData::Execute(BaseDocument*) { return FALSE; }
LONG CommandData::GetState(BaseDocument*) { return CMD_ENABLED; }
Bool CommandData::RestoreLayout(void*) { return FALSE; }

GeUserArea::~GeUserArea() = default;
