// Listings of a branch evaluation for a developer tracing one: how the
// trunk's segments were classified, what a placement query found and which
// leaves were taken. They write through the debug dumps, so nothing is
// written unless a debug folder is configured; the evaluation itself never
// depends on them.
#pragma once

#include "hostsdk/hs_file.h"
#include "hostsdk/hs_string.h"
#include "my_standards/diagnostics/susi0_checks.h"
#include "object/generators/branch/branch_classifier.h"
#include "object/generators/branch/branch_records.h"

// The name a listing gives a segment class ("before", "range starts", ...);
// the number itself for a code that is no class.
String DEB_Eclass_codes(Eclass_codes code);
// One line "code TAB name" into an open dump; nothing without one.
void DEB_Eclass_codesLN(BaseFile* file, Eclass_codes code);
// One line per segment description of the classifier into an open dump:
// index, valid, zero length, class name, segment start and end, range start
// and end. Nothing without a dump, a classifier or its arrays.
void show_Tseglen_descriptionALN(BaseFile* file, const TsegmentClassifierA* classifier);
// One line for a placement query into an open dump: fraction, segment asked
// for, segment found, status and the fraction within it.
void show_resrec(BaseFile* file, const Tresult_classifier_record& rec);
// The dump `name` of an evaluation record: the nesting of evaluations
// through Simpbranch_EXPeriment_Do_GetContour_rekur, the trunk's segment
// count, the segment descriptions and every leaf record with its class.
void branch_debugzeug(const Filename& name, const SimEX_parmrec_I& record);

// How many evaluations through Simpbranch_EXPeriment_Do_GetContour_rekur are
// running, in thousands (each raises it by 1000 while it runs).
LONG branch_debug_nesting();
// Raises the nesting by 1000 for its lifetime.
class Tbranch_debug_nesting_scope {
 public:
  Tbranch_debug_nesting_scope();
  ~Tbranch_debug_nesting_scope();
  Tbranch_debug_nesting_scope(const Tbranch_debug_nesting_scope&) = delete;
  Tbranch_debug_nesting_scope& operator=(const Tbranch_debug_nesting_scope&) = delete;
};
