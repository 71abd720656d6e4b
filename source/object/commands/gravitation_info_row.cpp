// The info command's row.
#include "my_standards/core/susi0_alloc.h"
#include "object/commands/gravitation_info.h"
#include "object/framework/plugin_table.h"

namespace {

// The info command's object is the host's once handed over; when memory runs
// out the host is asked all the same, and refuses the null object.
Bool register_info_command() {
  auto* command = new (std::nothrow, __LINE__, __FILE__) Misc_command;
  return RegisterCommandPlugin(plugin_ids::info_command, GeLoadString(10011), 0, "misc_1.tif", GeLoadString(10012),
                               command);
}

}  // namespace

extern constinit const Tplugin_row info_command_row = {
    .id = plugin_ids::info_command, .kind = Tplugin_kind::other, .register_fn = &register_info_command,
    .left_out_tags = plugin_ids::sound_variation_tags, .debug_name = "   ID_SPLINE_D_OBJECT"};
