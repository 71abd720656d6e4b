#include "object/framework/plugin_table.h"

#include <array>
#include <atomic>
#include <cstdio>

namespace {

// The module's table (module/module_table.cpp), handed over when the module
// is loaded; empty until then, so every lookup finds nothing.
constinit std::span<const Tplugin_row* const> installed_plugin_rows;

// Whether the missing table was reported since the last install.
constinit std::atomic<bool> missing_table_reported{false};

// The table, or, when none was installed, an empty one after saying so on
// the host's error output, once: a program that links the framework without
// the module's table would otherwise run on with every type unknown and
// nothing to show why.
std::span<const Tplugin_row* const> installed_rows() {
  if (installed_plugin_rows.empty() && !missing_table_reported.exchange(true)) {
    std::fputs("vantrel: no table of plug-in rows was installed (the module's table is not linked in): "
               "every plug-in type reads as unknown\n",
               stderr);
  }
  return installed_plugin_rows;
}

using KindList = std::array<LONG, kind_list_slots + 1>;

constexpr KindList empty_kind_list() {
  KindList list{};
  list[kind_list_slots] = kEndOfList;
  return list;
}

KindList build_kind_list(bool spline_generators_only) {
  KindList list{};
  for (const Tplugin_row* entry : installed_plugin_rows) {
    const Tplugin_row& row = *entry;
    if (row.kind_slot < 0 || static_cast<std::size_t>(row.kind_slot) >= kind_list_slots) continue;
    if (spline_generators_only && !row.spline_kind) continue;
    list[static_cast<std::size_t>(row.kind_slot)] = row.id;
  }
  list[kind_list_slots] = kEndOfList;
  return list;
}

// Built from the installed rows; each only its end marker before.
constinit KindList installed_spline_generator_list = empty_kind_list();
constinit KindList installed_generator_list = empty_kind_list();

}  // namespace

void install_plugin_rows(std::span<const Tplugin_row* const> rows) {
  installed_plugin_rows = rows;
  installed_spline_generator_list = build_kind_list(true);
  installed_generator_list = build_kind_list(false);
  missing_table_reported = false;
}

std::span<const Tplugin_row* const> plugin_rows() { return installed_rows(); }

const Tplugin_row* plugin_row(LONG id) {
  if (id == 0) return nullptr;
  for (const Tplugin_row* row : installed_rows()) {
    if (row->id == id) return row;
  }
  return nullptr;
}

const Tplugin_row* plugin_row_by_key(LONG key) {
  if (key == 0) return nullptr;
  for (const Tplugin_row* row : installed_rows()) {
    if (row->registration_key == key) return row;
  }
  return nullptr;
}

const LONG* kind_list_spline_generators() {
  installed_rows();
  return installed_spline_generator_list.data();
}

const LONG* kind_list_generators() {
  installed_rows();
  return installed_generator_list.data();
}

const LONG* get_copy_alltags_to_obj_list_negative_tags(LONG generator_type, LONG flag) {
  if (flag != 0) return nullptr;
  const Tplugin_row* row = plugin_row(generator_type);
  return row ? row->left_out_tags : nullptr;
}

String id_name(LONG id) {
  const Tplugin_row* row = plugin_row(id);
  return row && row->debug_name ? String(row->debug_name) : String("id->Name nix gefunden ");
}
