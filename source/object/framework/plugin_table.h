// One row per plug-in type the module knows: what registers it, how the
// generator framework evaluates it, and which lists and tables name it.
// Everything the framework decides by type it reads here, so adding a
// generator is its folder plus one line in the table (see
// source/object/README.md). Each row is defined in the folder of what it
// describes; module/module_table.cpp lists them in registration order and
// hands that table to the lookups here when the module is loaded.
#pragma once

#include <cstddef>
#include <span>

#include "hostsdk/hs_plugin.h"
#include "object/framework/plugin_ids.h"

struct SoundVarTag_variant;

// Ends the ID lists of the table and of the kind lists.
inline constexpr LONG kEndOfList = -1;

// How GetVirtualObjects decides between the host's cache and a new build.
enum class Tcache_policy : unsigned char {
  no_output,        // the type has no build operation yet
  always_build,     // no test: every call builds
  dirty_flag,       // build when the cache is out of date or the object is dirty
  dependence_list,  // as dirty_flag, and also when the switched-on children changed
};

// How a row's type reaches the host.
enum class Tplugin_kind : unsigned char {
  object,        // an object plug-in, registered through its key (or its ID without one)
  tag,           // a tag plug-in
  heading,       // a menu heading with the text of its name string
  hidden_object, // an object registered by its ID under its fixed name, without description
  other,         // a command, scene hook or library registered by its register_fn
  preparation,   // a registration step that registers no plug-in (ID 0), run by its register_fn
  unregistered,  // never registered; only lists and tables name it
};

// The number of slots of the two kind lists.
inline constexpr std::size_t kind_list_slots = 14;

struct Tplugin_row {
  LONG id = 0;
  Tplugin_kind kind = Tplugin_kind::unregistered;

  // --- Registration (objects and tags) ---
  LONG registration_key = 0;  // the object key of the registration steps; 0 for none
  LONG name_string = 0;       // string resource of the plug-in's name
  const char* fixed_name = nullptr;  // a hidden object's name, which is no string resource
  LONG info = 0;
  DataAllocator alloc = nullptr;
  const char* description = nullptr;  // description resource; null for none
  const char* big_icon = nullptr;     // a tag's one icon
  const char* small_icon = nullptr;
  LONG level = 0;
  Bool (*register_fn)() = nullptr;  // the registration of kinds other and preparation

  // --- Evaluation by the generator framework ---
  Tcache_policy cache_policy = Tcache_policy::no_output;
  // The priorities it joins the execution passes with; empty for the
  // framework's default set.
  std::span<const LONG> execution_priorities = {};
  bool grid_core = false;                 // built by the framework's own grid core
  bool output_in_document_frame = false;  // the built result's matrix is reset to the identity
  bool loads_own_description = false;     // loads its description itself when asked for it
  bool answers_special_spline_query = false;
  std::span<const LONG> greyed_parameters = {};  // parameters always shown greyed

  // --- Lists and tables ---
  LONG kind_slot = -1;            // its slot in the kind lists; -1 for none
  bool spline_kind = false;       // also listed in the spline-generator list
  bool fenwright_spline = false;  // one of the suite's special spline types
  const LONG* left_out_tags = nullptr;  // tag types its result never gets copies of (-1 ended)
  LONG sound_tag = -1;                  // its sound variation tag; -1 for none
  // What its sound variation tag differs in from the other generators'; null
  // for a generator whose tag is no variant of the tag core.
  const SoundVarTag_variant* sound_variant = nullptr;
  // The type finds its sound tag by its variant marker (the growth and morph
  // objects, one class for two tags), so the framework's sound question
  // answers -1 for it instead of sound_tag.
  bool sound_tag_by_marker = false;
  // Writes the generator's defaults into its sound variation tag's container.
  void (*sound_defaults)(BaseContainer* bc) = nullptr;
  const char* debug_name = nullptr;     // its name in development listings
};

// Takes the module's table: every lookup below reads it from then on, and the
// kind lists are built from it. An empty table is none.
//
// Until one is installed every lookup finds nothing (each kind list holds
// only its end), and the first of them says so on the host's error output: a
// program that links the layers without the module's table then knows why no
// type is known. What must not run on without the table (the module's
// registration) finds plugin_rows() empty and fails.
void install_plugin_rows(std::span<const Tplugin_row* const> rows);

// Every row: first those registered, in registration order, then those never
// registered.
std::span<const Tplugin_row* const> plugin_rows();
// The row of a type; null for a type the module does not know (and for 0).
const Tplugin_row* plugin_row(LONG id);
// The row of an object registration key; null for an unknown key.
const Tplugin_row* plugin_row_by_key(LONG key);

// The kind lists, built from the rows' slots: the spline generators (a slot
// of a type that is no spline generator reads 0) and all generators (an
// unused slot reads 0), each ended by -1.
const LONG* kind_list_spline_generators();
const LONG* kind_list_generators();

// The tag types that copies of a generator's tags leave out, for flag 0: its
// row's list; null for flag != 0 and for a type without list.
const LONG* get_copy_alltags_to_obj_list_negative_tags(LONG generator_type, LONG flag);

// The name of a type in development listings; a fixed text for a type
// without one.
String id_name(LONG id);
