// The grid generator's polygon output. Placeholder: no mesh is built yet.
#include "gravitation_gridpolygon.h"

#include "gravitation.h"

// All four layout operations return at once, so parms, its counts and its mesh stay exactly as the
// caller set them.
void handle_polygon_and_uvw_close_noCl(Hhpoly_help_parmsA&, LONG) {}
void handle_polygon_and_uvw_close_U(Hhpoly_help_parmsA&, LONG) {}
void handle_polygon_and_uvw_close_V(Hhpoly_help_parmsA&, LONG) {}
void handle_polygon_and_uvw_close_UV(Hhpoly_help_parmsA&, LONG) {}
// Returns null for every list, which is the same answer the header gives when the combined object
// cannot be allocated.
BaseObject* combine_polygon_objects(Hgen_objectlist&, LONG, LONG) { return nullptr; }

// Both handle variants allocate a fresh null object, whatever arguments they get.
BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handle(BaseObject*, HierarchyHelp*,
                                                                                    LONG, void*) {
  return BaseObject::Alloc(HOST_OBJECT_NULL);
}
BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handleB(BaseObject*, HierarchyHelp*,
                                                                                     LONG, void*) {
  return BaseObject::Alloc(HOST_OBJECT_NULL);
}
// Returns null without reading its arguments.
BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_return_polygonobjekt(BaseObject*, HierarchyHelp*, LONG,
                                                                             void*) {
  return nullptr;
}
