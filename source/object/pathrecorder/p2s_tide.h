// The particle-system queries of the path-to-spline providers: the count of
// the document's master system and a particle's position when the source's
// groups hold it.
#pragma once

#include "hostsdk/hs_particlesystem.h"
#include "object/pathrecorder/p2s_parms.h"

// The host's particle library, kept from the last successful lookup.
extern HostLibrary* TPOS;

// The particles of the document's master system; 0 without source, document,
// library or master.
LONG get_tp_particle_count(const T_P2S_parms& p);

// Looks for particle `particle` in the groups the source lists, asked with the
// older group array (_avail_pos) or the newer group list (_avail_pos_14).
// Found: position = the master's position of it, flag = its track flag. Not
// found: flag 0, position untouched. Answers the nodes read.
LONG get_tp_particle_avail_pos(const T_P2S_parms& p, LONG particle, LVector& position, int& flag);
LONG get_tp_particle_avail_pos_14(const T_P2S_parms& p, LONG particle, LVector& position, int& flag);
