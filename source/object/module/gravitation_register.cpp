// The module's registration at start-up: every plug-in in its fixed order.
#include "object/module/gravitation_register.h"

#include <array>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_entry.h"
#include "object/framework/plugin_table.h"

namespace {

// Info word the host reads for the module's tags.
constexpr LONG tag_info = 0x2000000B;

// Room for every step of the table to be refused.
constexpr std::size_t max_registration_steps = 64;
std::array<LONG, max_registration_steps> refused_steps{};
LONG refused_count = 0;

// Keeps a step that registered nothing, for the tests to read.
void note_step(LONG step, bool registered) {
  if (!registered && static_cast<std::size_t>(refused_count) < max_registration_steps) {
    refused_steps[static_cast<std::size_t>(refused_count++)] = step;
  }
}

Bool register_object(LONG key) { return HRegCaller_4_splineobj_base(key).regist(0); }

// A tag whose icon file does not load is registered without an icon.
Bool register_tag(const Tplugin_row& row) {
  AutoBitmap icon{String(row.big_icon)};
  return RegisterTagPlugin(row.id, GeLoadString(row.name_string), tag_info, row.alloc, row.description, icon, 0);
}

// An object registered by its ID rather than by a key of the key table.
Bool register_object_by_id(const Tplugin_row& row) {
  return my_RegisterObjectPlugin(row.id, GeLoadString(row.name_string), row.info, row.alloc, row.description,
                                 row.big_icon, row.small_icon, row.level);
}

// A hidden object carries a fixed name and no description.
Bool register_hidden_object(const Tplugin_row& row) {
  return my_RegisterObjectPlugin(row.id, String(row.fixed_name), row.info, row.alloc, String(), row.big_icon,
                                 row.small_icon, row.level);
}

bool register_heading(const Tplugin_row& row) {
  return handle_menu_separator_resversion(row.id, row.name_string) == 1;
}

bool register_row(const Tplugin_row& row) {
  switch (row.kind) {
    case Tplugin_kind::object:
      return row.registration_key != 0 ? register_object(row.registration_key) : register_object_by_id(row);
    case Tplugin_kind::hidden_object:
      return register_hidden_object(row);
    case Tplugin_kind::tag:
      return register_tag(row);
    case Tplugin_kind::heading:
      return register_heading(row);
    case Tplugin_kind::other:
    case Tplugin_kind::preparation:
      return row.register_fn && row.register_fn();
    case Tplugin_kind::unregistered:
      break;
  }
  return false;
}

}  // namespace

Bool RegisterGravitation() {
  refused_count = 0;
  // Without the table (the lookup has said why) nothing would register, and
  // the start would pass for one that registered everything.
  if (plugin_rows().empty()) return FALSE;
  LONG step = 0;
  for (const Tplugin_row* row : plugin_rows()) {
    if (row->kind == Tplugin_kind::unregistered) continue;
    ++step;
    note_step(step, register_row(*row));
  }
  // Allocations are counted only once every plug-in is registered.
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  return TRUE;
}

std::span<const LONG> registration_refused_steps() {
  return std::span<const LONG>(refused_steps.data(), static_cast<std::size_t>(refused_count));
}
