// The glue object's row.
#include "object/framework/plugin_table.h"
#include "object/glue/glooer.h"

// The glue object's registration entry, constant-initialised before any dynamic initialisation
// runs; alloc creates the object.
extern constinit const Tplugin_row glue_object_row = {
    .id = plugin_ids::glue_object, .kind = Tplugin_kind::object, .registration_key = 89712363, .name_string = 10022,
    .info = 0x800c, .alloc = &Object_Glue_A_EXPeriment::Alloc, .description = "Oplugk_0",
    .big_icon = "bbmp_k1.tif", .small_icon = "sbmp_k1.tif", .level = 1};
