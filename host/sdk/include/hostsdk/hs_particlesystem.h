// The host's particle system. A document that has one holds its master system
// as the scene hook ID_TIDE_MASTER (FindSceneHook); the master numbers its
// particles from 0 and knows each one's position and whether its track is to
// be drawn. Particles belong to groups: a group is a chain of nodes, each
// naming one particle. A particle source (HOST_OBJECT_TIDE_SOURCE) lists its
// groups when sent MSG_TIDE_GROUPS with a TideGroupRequest. Everything is
// reached through the library LIBRARY_TIDE, fetched with CheckLib.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_vector.h"

class BaseSceneHook;

inline constexpr LONG LIBRARY_TIDE = 1001428;
inline constexpr LONG ID_TIDE_MASTER = 1001428;  // the master's scene-hook ID and type
inline constexpr LONG HOST_OBJECT_TIDE_SOURCE = 1001414;
inline constexpr LONG MSG_TIDE_GROUPS = 1001428;

// Parameters of a particle source: how many groups it lists, and from
// TIDESOURCE_GROUP_FIRST on each group's index among its master's groups (an
// index outside them lists a null group).
enum : LONG {
  TIDESOURCE_GROUP_COUNT = 1000,
  TIDESOURCE_GROUP_FIRST = 1001,
};

// Requests of MSG_TIDE_GROUPS.
enum : LONG {
  TIDE_REQUEST_GROUP_ARRAY = 1000004,  // groups: a TideGroupArray the sender made
  TIDE_REQUEST_GROUP_LIST = 1000007,   // groups: a zeroed TideGroupList
};

// One particle of a group; the chain ends with a null next.
struct TideParticleNode {
  LONG particle = 0;
  const TideParticleNode* next = nullptr;
};

class TideGroup;       // owned by the master system
class TideGroupArray;  // made and freed by the sender through the library

// What a source fills in for TIDE_REQUEST_GROUP_LIST: `groups` is a block of
// `count` group pointers (null entries may occur) that the sender releases
// once with the host table's Free.
struct TideGroupList {
  TideGroup** groups = nullptr;
  LONG count = 0;
  LONG reserved[5] = {};
};

// The data of MSG_TIDE_GROUPS. `groups` points at a TideGroupArray or a
// TideGroupList, as `request` says. The source answers FALSE when it lists
// nothing (not in the master's document, or an unknown request).
struct TideGroupRequest {
  LONG request = 0;
  BaseSceneHook* master = nullptr;
  void* groups = nullptr;
};

struct TideLibrary {
  HostLibrary head;
  LONG (*GetParticleCount)(BaseSceneHook* master);
  // Particle i's position; zero outside the master's particles.
  LVector (*GetPosition)(BaseSceneHook* master, LONG i);
  // Non-zero when particle i's track is to be drawn; 0 outside.
  LONG (*GetTrackFlag)(BaseSceneHook* master, LONG i);
  // An empty group array, or null; Free releases it with what it holds.
  TideGroupArray* (*AllocGroupArray)();
  void (*FreeGroupArray)(TideGroupArray*& array);
  LONG (*GetGroupArrayCount)(const TideGroupArray* array);
  TideGroup* (*GetGroupArrayEntry)(const TideGroupArray* array, LONG i);  // null outside
  const TideParticleNode* (*GetFirstNode)(const TideGroup* group);        // null for an empty group
};
