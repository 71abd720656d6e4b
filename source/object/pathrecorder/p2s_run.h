// One path-to-spline run: the provider chosen for the source, the sampling of
// the document over the frame range, the mapping into the reference object's
// space and the building of splines from the recorded columns.
//
// Columns 0..3 of the position table hold the reference object's global
// matrix per sample (offset and axes); column j + 4 holds element j.
#pragma once

#include "hostsdk/hs_spline.h"
#include "object/pathrecorder/objpos_tab.h"
#include "object/pathrecorder/p2s_parms.h"

inline constexpr LONG p2s_first_element_column = 4;
// Position of a cell before its element first appeared.
inline constexpr Real p2s_placeholder = -33.3;
// Magic of a row-range request: the builder writes back the rows it used.
inline constexpr LONG p2s_row_range_magic = 2457;

// Row-range request of make_spline_fromlist2.
struct Tp2s_row_range {
  LONG magic = -1;
  LONG unused_a = 0;
  LONG unused_b = 0;
  LONG first = -1;  // first row used
  LONG last = -1;   // last row used
};

// The provider for the source's type, in p.provider. 0 when the source cannot
// be recorded (a refusing object, a selection, a selection tag behind a link),
// 1 otherwise. `api_version` chooses the particle access.
LONG p2s_choose_provider(T_P2S_parms& p, LONG api_version);

// The particle-system provider for a host of that API version.
Task_parms_4_objects* p2s_particle_provider(LONG api_version);

// After the settings are in the record: -1 without document, -2 without
// source, 0 when the source cannot be recorded, 1 with the provider chosen and
// a new table (rows and times, no columns) in tab. The sample count and the
// frames are kept to what the dialog and the document allow.
LONG p2s_begin_run(T_P2S_parms& p, Tobjpos_tab*& tab, LONG api_version);
// Steps the document through the samples and fills the table; 10.
LONG p2s_sample_run(T_P2S_parms& p, Tobjpos_tab* tab);
// Maps every recorded position into the reference object's space; 99.
LONG p2s_after_run(T_P2S_parms& p, Tobjpos_tab* tab);
// One spline (or growth object over it) per column, placed by the pattern
// under a new null object in the document; 0.
LONG p2s_build_splines(T_P2S_parms& p, Tobjpos_tab* tab);
// One spline with a segment per column, inserted into the document.
void p2s_build_one_spline(T_P2S_parms& p, Tobjpos_tab* tab);
// Frees the table and the record's capture arrays.
void p2s_end_run(T_P2S_parms& p, Tobjpos_tab*& tab);

// The spline of column `column` over `rows` rows (only rows with a valid flag
// when valid_only), or the path-table object of ref_kind 2; null when there
// is nothing to build.
BaseObject* make_spline_fromlist2(LONG rows, SPLINETYPE type, BaseObject* ref, LONG ref_kind, Tobjpos_tab* tab,
                                  LONG column, Bool valid_only, Tp2s_row_range& rec, LONG mode);
