/*
 * Queries a particle system through a host library that CheckLib looks up. Each query first finds
 * the library and the document's master scene hook, and answers 0 when either is missing. The
 * position queries ask the source with MSG_TIDE_GROUPS for its groups, as an allocated array in
 * the older form or as a list in the newer one. They then walk each group's nodes until the
 * particle is found, and read its position and track flag from the master.
 */
#include "object/pathrecorder/p2s_tide.h"

#include <cstddef>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_scenehook.h"
#include "my_standards/core/susi0_alloc.h"

// Filled in by CheckLib with each lookup.
HostLibrary* TPOS = nullptr;

namespace {

const TideLibrary* tide_library() {
  // The library is asked for up to the GetFirstNode entry; the answer is null when the host does
  // not give it.
  return reinterpret_cast<const TideLibrary*>(
      CheckLib(LIBRARY_TIDE, static_cast<LONG>(offsetof(TideLibrary, GetFirstNode)), &TPOS));
}

// The document's master system: its hook, accepted only with the master's type.
BaseSceneHook* tide_master(BaseDocument* doc) {
  BaseSceneHook* hook = doc ? doc->FindSceneHook(ID_TIDE_MASTER) : nullptr;
  // A hook found under the id but reporting another type is treated as no master.
  return hook && hook->GetType() == ID_TIDE_MASTER ? hook : nullptr;
}

struct Tide_lookup {
  const TideLibrary* lib = nullptr;
  BaseSceneHook* master = nullptr;
};

bool begin_lookup(const T_P2S_parms& p, Tide_lookup& look) {
  // False without source or document, without the library, or without the master.
  if (!p.source || !p.doc) return false;
  look.lib = tide_library();
  look.master = look.lib ? tide_master(p.doc) : nullptr;
  return look.master != nullptr;
}

// Walks one group's nodes; at the particle's node takes its position and flag.
// Answers true when found; `read` counts the nodes read.
bool find_in_group(const Tide_lookup& look, const TideGroup* group, LONG particle, LVector& position, int& flag,
                   LONG& read) {
  for (const TideParticleNode* node = look.lib->GetFirstNode(group); node; node = node->next) {
    // Every node visited counts, the found one included, summed over the groups.
    ++read;
    if (node->particle != particle) continue;
    position = look.lib->GetPosition(look.master, particle);
    flag = static_cast<int>(look.lib->GetTrackFlag(look.master, particle));
    return true;
  }
  return false;
}

}  // namespace

LONG get_tp_particle_count(const T_P2S_parms& p) {
  Tide_lookup look;
  // 0 when the lookup cannot begin.
  return begin_lookup(p, look) ? look.lib->GetParticleCount(look.master) : 0;
}

LONG get_tp_particle_avail_pos(const T_P2S_parms& p, LONG particle, LVector& position, int& flag) {
  // Cleared first, so every early return and every miss answer flag 0.
  flag = 0;
  Tide_lookup look;
  if (!begin_lookup(p, look)) return 0;
  TideGroupArray* groups = look.lib->AllocGroupArray();
  if (!groups) return 0;
  TideGroupRequest request;
  request.request = TIDE_REQUEST_GROUP_ARRAY;
  request.master = look.master;
  request.groups = groups;
  LONG read = 0;
  // If the source does not answer, no group is searched, read stays 0, and the array is still
  // freed.
  if (p.source->Message(MSG_TIDE_GROUPS, &request)) {
    const LONG count = look.lib->GetGroupArrayCount(groups);
    for (LONG g = 0; g < count; ++g) {
      const TideGroup* group = look.lib->GetGroupArrayEntry(groups, g);
      if (group && find_in_group(look, group, particle, position, flag, read)) break;
    }
  }
  // Reached on every path after a successful allocation.
  look.lib->FreeGroupArray(groups);
  return read;
}

LONG get_tp_particle_avail_pos_14(const T_P2S_parms& p, LONG particle, LVector& position, int& flag) {
  flag = 0;
  Tide_lookup look;
  if (!begin_lookup(p, look)) return 0;
  TideGroupList list;
  TideGroupRequest request;
  request.request = TIDE_REQUEST_GROUP_LIST;
  request.master = look.master;
  request.groups = &list;
  LONG read = 0;
  const Bool answered = p.source->Message(MSG_TIDE_GROUPS, &request);
  // The loop needs an answer and a non-null block; count bounds the index.
  for (LONG g = 0; answered && list.groups && g < list.count; ++g) {
    const TideGroup* group = list.groups[g];
    if (group && find_in_group(look, group, particle, position, flag, read)) break;
  }
  // The source's block is released once, whatever the answer.
  HostOS_punkt_Ge_pfeil_Free(list.groups);
  // For example, a miss over 3 nodes in the first group and a hit at the second node of the next
  // group give 5.
  return read;
}
