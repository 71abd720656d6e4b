/*
 * Writes diagnostic text dumps for the branch generator: segment class names, each segment's
 * description, query records, and a file with the nesting depth, the classifier's segments and the
 * evaluation's leaves. Every field line goes through write_debug_fields, which passes a fixed
 * array of strings and its length to debug_dump_line. The nesting depth is one process-wide atomic
 * counter. Each Tbranch_debug_nesting_scope raises it by 1000 on construction and lowers it on
 * destruction, so the dump reports 1000 per open scope.
 */
#include "object/generators/branch/branch_debug.h"

#include <atomic>
#include <cstddef>

#include "my_standards/diagnostics/susi0_debugdump.h"

namespace {

// Each open nesting scope adds this step, so two levels deep the counter reads 2000.
constexpr LONG debug_nesting_step = 1000;
// Evaluations may run on several threads at once.
std::atomic<LONG> debug_nesting{0};

struct Tdebug_segment_class_name {
  LONG code;
  const char* name;
};
// The table is searched linearly, and codes missing from it print as their number.
constexpr Tdebug_segment_class_name debug_segment_class_names[] = {
    {SEGCLASS_NONE, "none"},           {SEGCLASS_BEFORE, "before"},
    {SEGCLASS_RANGE_STARTS, "range starts"}, {SEGCLASS_INSIDE, "inside"},
    {SEGCLASS_RANGE_ENDS, "range ends"}, {SEGCLASS_AFTER, "after"},
    {SEGCLASS_STARTS_AND_ENDS, "range starts and ends"},
};

// N is deduced from the array, so each line passes its exact field count.
template <std::size_t N>
void write_debug_fields(BaseFile* file, const String (&fields)[N]) {
  debug_dump_line(file, fields, static_cast<LONG>(N));
}

// The fields follow the column order of the segment header in branch_debugzeug: index, valid,
// zero, class name, then the four fractions.
void write_debug_segment_line(BaseFile* file, LONG index, const Hsegdes_record& d) {
  const String fields[] = {LongToString(index),
                           LongToString(d.valid),
                           LongToString(d.zero_length),
                           DEB_Eclass_codes(static_cast<Eclass_codes>(d.seg_class)),
                           debug_dump_real(d.segment_start),
                           debug_dump_real(d.segment_end),
                           debug_dump_real(d.range_at_start),
                           debug_dump_real(d.range_at_end)};
  write_debug_fields(file, fields);
}

// The fields follow the leaf header's columns; a leaf without an object prints "-" as its name.
void write_debug_leaf_line(BaseFile* file, LONG index, const Hobj_and_info& leaf) {
  const String fields[] = {LongToString(index),
                           leaf.leaf_object ? leaf.leaf_object->GetName() : String("-"),
                           LongToString(leaf.leaf_class),
                           LongToString(leaf.pass_index),
                           LongToString(leaf.segment_index),
                           LongToString(leaf.placed)};
  write_debug_fields(file, fields);
}

}  // namespace

String DEB_Eclass_codes(Eclass_codes code) {
  for (const Tdebug_segment_class_name& c : debug_segment_class_names) {
    if (c.code == static_cast<LONG>(code)) return String(c.name);
  }
  // An unknown code falls back to its plain number, e.g. 9 prints as "9".
  return LongToString(static_cast<LONG>(code));
}

void DEB_Eclass_codesLN(BaseFile* file, Eclass_codes code) {
  const String fields[] = {LongToString(static_cast<LONG>(code)), DEB_Eclass_codes(code)};
  write_debug_fields(file, fields);
}

void show_Tseglen_descriptionALN(BaseFile* file, const TsegmentClassifierA* classifier) {
  // Without a file, a classifier or its arrays, nothing is written.
  if (!file || !classifier || !classifier->arrays_ready()) return;
  for (LONG i = 0; i < classifier->count; ++i) write_debug_segment_line(file, i, classifier->descriptions.data[i]);
}

void show_resrec(BaseFile* file, const Tresult_classifier_record& rec) {
  const String fields[] = {debug_dump_real(rec.fraction), LongToString(rec.segment), LongToString(rec.result),
                           LongToString(rec.status), debug_dump_real(rec.local)};
  write_debug_fields(file, fields);
}

void branch_debugzeug(const Filename& name, const SimEX_parmrec_I& record) {
  // If the dump cannot be opened nothing is written, and close is reached only after a successful
  // open.
  BaseFile* file = open_debug_dump(name);
  if (!file) return;
  const String nesting_line[] = {String("Nesting"), LongToString(branch_debug_nesting())};
  write_debug_fields(file, nesting_line);
  const String segments_line[] = {String("Segments"), LongToString(record.segment_count)};
  write_debug_fields(file, segments_line);
  const String segment_header[] = {String("Segment"), String("Valid"), String("Zero"),       String("Class"),
                                   String("Start"),   String("End"),   String("RangeStart"), String("RangeEnd")};
  write_debug_fields(file, segment_header);
  show_Tseglen_descriptionALN(file, record.classifier.classifier);
  const String leaf_header[] = {String("Leaf"), String("Object"), String("Class"),
                                String("Pass"), String("Segment"), String("Placed")};
  write_debug_fields(file, leaf_header);
  // The loop is bounded by both the leaf count and the array size, so a count larger than the
  // array writes no row past its end.
  for (LONG i = 0; i < record.leaf_count && i < record.leaves.count; ++i) write_debug_leaf_line(file, i, record.leaves.data[i]);
  close_debug_dump(file);
}

// The counter is shared by all threads, so a dump on one thread may include another thread's open
// scopes.
LONG branch_debug_nesting() { return debug_nesting.load(); }

Tbranch_debug_nesting_scope::Tbranch_debug_nesting_scope() { debug_nesting += debug_nesting_step; }
Tbranch_debug_nesting_scope::~Tbranch_debug_nesting_scope() { debug_nesting -= debug_nesting_step; }
