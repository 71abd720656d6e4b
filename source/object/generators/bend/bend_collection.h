// The bend object's bender collection: one solver record, sort element,
// scratch record, result and draw record per accepted bender tag, in arrays
// of one capacity that live with the object and are reused by every
// evaluation.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_tags.h"
#include "object/generators/bend/bend_solver.h"

// Sort element of the evaluation order. Its operations are called on the
// first element of the array with indices into it.
class Hlocsort_cmpl {
 public:
  Hlocsort_cmpl() = default;
  Hlocsort_cmpl(const Hlocsort_cmpl&) = default;
  Hlocsort_cmpl& operator=(const Hlocsort_cmpl&) = default;
  virtual ~Hlocsort_cmpl() = default;

  // Exchanges the index and benders fields of elements i and j.
  virtual void swapmember(LONG i, LONG j);
  // 1 when element i goes before element j: empty slots (-1) and inactive
  // benders go last, then the smaller relative position first; 2 when i goes
  // later for being empty or inactive; else 0.
  virtual LONG cmpmember(LONG i, LONG j);

  LONG index = -1;  // the bender's index, -1 for an empty slot
  Tbend_infoA* benders = nullptr;
};

// Handed to the solver, which never reads it.
struct Hbend_scratch {
  LONG unused = 0;
};

// What the viewport drawing needs of one bender tag.
struct H_process_daten_fuer_doDraw {
  LONG index = -1;
  LONG linked = 0;  // 1 when the tag is the one selected in the object's link
  BaseTag* tag = nullptr;
  Tbend_infoA* bender = nullptr;
  LONG upper_sample_stored = 0;  // the draw pass reached the tag's samples
  LVector lower_position{0, 0, 0};
  LMatrix lower_bend;
  LMatrix lower_twist;
  LVector upper_position{0, 0, 0};
  LMatrix upper_bend;
  LMatrix upper_twist;
  Real twist = 0.0;
  Real radius_after = 0.0;
  Real angle_after = 0.0;
  Real relative_position = 0.0;
  Real radius_before = 0.0;
  Real angle_before = 0.0;
  LONG filled = 0;  // the six tag values above were copied
};

struct Hptr_collection_rec {
  LONG capacity = 0;
  Tbend_infoA* benders = nullptr;
  Hlocsort_cmpl* order = nullptr;
  Hbend_scratch* scratch = nullptr;
  Hbend_process_result* results = nullptr;
  H_process_daten_fuer_doDraw* draw_records = nullptr;

  // Allocates all five arrays with `capacity` elements, every sort element
  // empty (-1); FALSE (nothing held) when memory runs out.
  Bool allocate(LONG new_capacity);
  // Deletes the arrays that exist; capacity 0.
  void release();
  // Selection sort of the first n sort elements by cmpmember: among equal
  // elements the later one is placed first.
  void sort_order(LONG n);
};

// The bender tags the contour uses: with a container, switched on (82179) and
// at least one angle (82300, 82350) not 0.
class Hloc_gettag_check_haken : public T_gettag_struct {
 public:
  explicit Hloc_gettag_check_haken(BaseObject* op);
  LONG check_geeignet(BaseTag* tag) override;
};

// Every bender tag, whatever its values: the older evaluation bends by every
// tag, switched on or not, and asks through it whether there is one.
class Hloc_gettag_all : public T_gettag_struct {
 public:
  explicit Hloc_gettag_all(BaseObject* op);
  LONG check_geeignet(BaseTag*) override { return TRUE; }
};

// One integration pass along the line.
struct H_adhoc_parmrec {
  LONG samples = 0;
  Real start = 0.0;
  Real end = 0.0;
  LONG bender_count = 0;
  LVector* points = nullptr;  // the point pass's output; null in the draw pass
  Tbend_infoA* benders = nullptr;
  Hlocsort_cmpl* order = nullptr;
  Hbend_scratch* scratch = nullptr;
  Hbend_process_result* results = nullptr;
  H_process_daten_fuer_doDraw* draw_records = nullptr;
  LONG draw_pass = 0;  // 0 point pass, 1 draw pass
};
