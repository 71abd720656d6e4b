// The bend generator's rows: the generator, its tag, and the same class with
// its stored-spline marker set ("RueckTest"), whose key is never passed to the
// registration.
#include "object/framework/plugin_table.h"
#include "object/generators/bend/bendtst.h"

namespace {
constexpr LONG bend_left_out_tags[] = {plugin_ids::bender_tag, kEndOfList};
}  // namespace

extern constinit const Tplugin_row bend_generator_row = {
    .id = plugin_ids::bend_generator, .kind = Tplugin_kind::object, .registration_key = 4663, .name_string = 10018,
    .info = 0x84, .alloc = &ObjectBend_EXPeriment::AllocGenSpli, .description = "Oplugf_0",
    .big_icon = "bbmp_x1.tif", .small_icon = "sbmp_x1.tif", .kind_slot = 10, .spline_kind = true,
    .left_out_tags = bend_left_out_tags};

extern constinit const Tplugin_row bender_tag_row = {
    .id = plugin_ids::bender_tag, .kind = Tplugin_kind::tag, .name_string = 10017,
    .alloc = &ObjectBend_EXPerimentBenderTag::Alloc, .description = "Tplugx_0", .big_icon = "tbmp_x0.tif"};

extern constinit const Tplugin_row test_object_row = {
    .id = plugin_ids::test_object, .registration_key = 1297623, .alloc = &ObjectBend_EXPeriment::AllocGenSpli2,
    .description = "Oplugtest_2", .big_icon = "bbmp_x1.tif", .small_icon = "sbmp_x1.tif", .kind_slot = 11,
    .spline_kind = true};
