// The host's own node types as one table, and node creation from it.
#include <algorithm>
#include <iterator>

#include "light_defaults.h"
#include "scene_internal.h"

namespace {

void SelectionDefaults(BaseContainer& bc) { bc.SetData(SELECTIONOBJECT_LIST, GeData(InExcludeData())); }

BaseContainer MakeSplineDefaults() {
  BaseContainer bc;
  bc.SetLong(SPLINEOBJECT_TYPE, SPLINETYPE_LINEAR);
  bc.SetLong(SPLINEOBJECT_INTERPOLATION, SPLINEOBJECT_INTERPOLATION_NATURAL);
  bc.SetBool(SPLINEOBJECT_CLOSED, FALSE);
  bc.SetLong(SPLINEOBJECT_SUB, 8);
  return bc;
}

// Generators make splines by the thousand and most never change a setting:
// every new spline shares one block of defaults until it is written.
void SplineDefaults(BaseContainer& bc) {
  // Built on the first call only and copied into every later spline.
  static const BaseContainer kDefaults = MakeSplineDefaults();
  // Assigning kDefaults replaces the whole container, its id included, so the spline's own id is
  // kept here and put back afterwards; without that every spline would carry the id of the shared
  // block.
  const LONG id = bc.GetId();
  bc = kDefaults;
  bc.SetId(id);
}

void EmitterDefaults(BaseContainer& bc) {
  bc.SetLong(EMITTER_BIRTHS_PER_FRAME, 1);
  bc.SetLong(EMITTER_LIFETIME, 30);
  bc.SetVector(EMITTER_VELOCITY, LVector(0.0, 100.0, 0.0));
  bc.SetReal(EMITTER_SPACING, 10.0);
}

void PhongDefaults(BaseContainer& bc) {
  bc.SetBool(PHONGTAG_PHONG_ANGLELIMIT, FALSE);
  bc.SetReal(PHONGTAG_PHONG_ANGLE, 1.3962634015954636);  // 80 degrees
}

// One row per host type: its id, the class NewHostNode builds, a name, the info flags passed to
// the node, the size of one record for tags that hold an array (zero otherwise) and the function
// that fills fresh settings (null for none). FindHostType searches it in order, so if an id
// appeared twice the first row would win.
constexpr HostTypeRow kHostTypes[] = {
    {HOST_OBJECT_POLYGON, NodeClass::Polygon, "Polygon", 0, 0, nullptr},
    {HOST_OBJECT_SPLINE, NodeClass::Spline, "Spline", OBJECT_ISSPLINE, 0, &SplineDefaults},
    {HOST_OBJECT_LINE, NodeClass::Line, "Line", 0, 0, nullptr},
    {HOST_OBJECT_LIGHT, NodeClass::Object, "Light", 0, 0, &LightDefaults},
    {HOST_OBJECT_PLAIN, NodeClass::Object, "Plain", 0, 0, nullptr},
    {HOST_OBJECT_INSTANCE, NodeClass::Object, "Instance", 0, 0, nullptr},
    {HOST_OBJECT_NULL, NodeClass::Object, "Null", 0, 0, nullptr},
    {HOST_OBJECT_SELECTION, NodeClass::Object, "Selection", 0, 0, &SelectionDefaults},
    {HOST_TAG_POINT, NodeClass::VariableTag, "Point", 0, sizeof(LVector), nullptr},
    {HOST_TAG_PHONG, NodeClass::Tag, "Phong", TAG_VISIBLE, 0, &PhongDefaults},
    {HOST_TAG_POLYGON, NodeClass::VariableTag, "Polygon", 0, sizeof(CPolygon), nullptr},
    {HOST_TAG_TEXTURE, NodeClass::TextureTag, "Texture", TAG_VISIBLE | TAG_MULTIPLE, 0, nullptr},
    {HOST_TAG_TANGENT, NodeClass::VariableTag, "Tangent", 0, sizeof(Tangent), nullptr},
    {HOST_TAG_UVW, NodeClass::UVWTag, "UVW", TAG_VISIBLE, sizeof(UVWStruct), nullptr},
    {HOST_TAG_SEGMENT, NodeClass::VariableTag, "Segment", 0, sizeof(Segment), nullptr},
    {HOST_TAG_LINE_POSITION, NodeClass::VariableTag, "Line position", 0, sizeof(LinePosition), nullptr},
    {HOST_MATERIAL_STANDARD, NodeClass::Material, "Material", 0, 0, nullptr},
    {HOST_TAG_POLYGON_SELECTION, NodeClass::SelectionTag, "Polygon selection", TAG_VISIBLE | TAG_MULTIPLE, 0, nullptr},
    {HOST_TAG_POINT_SELECTION, NodeClass::SelectionTag, "Point selection", TAG_VISIBLE | TAG_MULTIPLE, 0, nullptr},
    {HOST_TAG_EDGE_SELECTION, NodeClass::SelectionTag, "Edge selection", TAG_VISIBLE | TAG_MULTIPLE, 0, nullptr},
    {HOST_OBJECT_EMITTER, NodeClass::Emitter, "Emitter", 0, 0, &EmitterDefaults},
    {HOST_OBJECT_TIDE_SOURCE, NodeClass::Object, "Particle source", 0, 0, nullptr},
};

// Maps a row's class to the node kind a caller must ask for: Object, Spline, Line, Polygon and
// Emitter give Object, Material gives Material. The tag classes break out of the switch and reach
// the return below it, which also covers any class value not listed.
HostNodeKind KindOf(NodeClass cls) {
  switch (cls) {
    case NodeClass::Object:
    case NodeClass::Spline:
    case NodeClass::Line:
    case NodeClass::Polygon:
    case NodeClass::Emitter:
      return HostNodeKind::Object;
    case NodeClass::Material:
      return HostNodeKind::Material;
    case NodeClass::Tag:
    case NodeClass::VariableTag:
    case NodeClass::UVWTag:
    case NodeClass::TextureTag:
    case NodeClass::SelectionTag:
      break;
  }
  return HostNodeKind::Tag;
}

}  // namespace

// Linear search; null for any id not in the table, which NewHostNode hands on to plugins.
const HostTypeRow* FindHostType(LONG type) {
  auto it = std::find_if(std::begin(kHostTypes), std::end(kHostTypes),
                         [type](const HostTypeRow& row) { return row.type == type; });
  return it == std::end(kHostTypes) ? nullptr : it;
}

// An id found in the table but requested under another kind gets null before anything is
// allocated: asking for HOST_TAG_PHONG as HostNodeKind::Object fails, since Tag maps to
// HostNodeKind::Tag. A refused scene allocation and a failed nothrow new also give null.
HostAtom* HostNodeAccess::NewHostNode(LONG type, HostNodeKind kind) {
  const HostTypeRow* row = FindHostType(type);
  if (!row) return NewPluginNode(type, kind);
  if (KindOf(row->cls) != kind || SceneAllocationRefused()) return nullptr;
  HostAtom* node = nullptr;
  switch (row->cls) {
    case NodeClass::Object:
      node = new (std::nothrow) BaseObject(row->type, row->info);
      break;
    case NodeClass::Spline:
      node = new (std::nothrow) SplineObject(row->type, row->info);
      break;
    case NodeClass::Line:
      node = new (std::nothrow) LineObject(row->type, row->info);
      break;
    case NodeClass::Polygon:
      node = new (std::nothrow) PolygonObject(row->type, row->info);
      break;
    case NodeClass::Tag:
      node = new (std::nothrow) BaseTag(row->type, row->info);
      break;
    case NodeClass::VariableTag:
      // The record size comes from the row, e.g. sizeof(LVector) for point tags and
      // sizeof(CPolygon) for polygon tags.
      node = new (std::nothrow) VariableTag(row->type, row->info, row->record_size);
      break;
    case NodeClass::UVWTag:
      node = new (std::nothrow) UVWTag(row->type, row->info, row->record_size);
      break;
    case NodeClass::TextureTag:
      node = new (std::nothrow) TextureTag(row->type, row->info);
      break;
    case NodeClass::Material:
      node = new (std::nothrow) BaseMaterial(row->type, row->info);
      break;
    case NodeClass::SelectionTag:
      node = new (std::nothrow) SelectionTag(row->type, row->info);
      break;
    case NodeClass::Emitter:
      node = new (std::nothrow) ParticleObject(row->type, row->info);
      break;
  }
  // Defaults are applied only to a node that was made, through its BaseList2D settings, so the
  // spline's id trick above sees the id the constructor gave.
  if (node && row->defaults) row->defaults(*static_cast<BaseList2D*>(node)->GetDataInstance());
  return node;
}

// Documents are not in the table; the same refusal check as for nodes lets them fail as an
// allocation would.
BaseDocument* HostNodeAccess::NewDocument() {
  if (SceneAllocationRefused()) return nullptr;
  return new (std::nothrow) BaseDocument();
}

CTrack* HostNodeAccess::NewTrack(const DescID& id) {
  if (SceneAllocationRefused()) return nullptr;
  return new (std::nothrow) CTrack(id);
}

// Documents and tracks are rebuilt directly, a track keeping the description id of the one it
// copies; objects, tags and materials go through NewHostNode with the same type and kind, so
// plugin nodes reach NewPluginNode.
HostAtom* HostNodeAccess::NewSameKind(const HostAtom& like) {
  switch (like.GetKind()) {
    case HostNodeKind::Document:
      return NewDocument();
    case HostNodeKind::Track:
      return NewTrack(static_cast<const CTrack&>(like).GetDescriptionID());
    case HostNodeKind::Object:
    case HostNodeKind::Tag:
    case HostNodeKind::Material:
      break;
  }
  return NewHostNode(like.GetType(), like.GetKind());
}
