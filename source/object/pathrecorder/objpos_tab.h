// Tobjpos_tab: what one path-to-spline run records. One row per sample with
// its time in seconds, one column per recorded track; each cell holds a flag
// (0: no position at this sample) and a position.
//
// Columns live in blocks of three slots chained in order; an index of the
// blocks finds a column's block at once. Every access checks its row and column and does
// nothing (or answers 0) outside the table.
#pragma once

#include "hostsdk/hs_string.h"
#include "hostsdk/hs_vector.h"

struct Tobjpos_cell {
  int flag = 0;
  LVector pos;
};

struct Tobtab_column {
  String* name = nullptr;          // null until the column is named
  Tobjpos_cell* cells = nullptr;   // one per row
  void freemem();
};

struct Tobjpos_tab_columns {
  static constexpr LONG slots = 3;
  Tobtab_column* column[slots] = {};
  Tobjpos_tab_columns* next = nullptr;
  void freemem();
};

class Tobjpos_tab {
 public:
  Tobjpos_tab() = default;
  Tobjpos_tab(const Tobjpos_tab&) = delete;
  Tobjpos_tab& operator=(const Tobjpos_tab&) = delete;
  ~Tobjpos_tab() { freemem(); }

  // --- Rows ---
  // Only before the time array exists; negative counts are taken as 0.
  void set_zeilenzahl(LONG rows);
  LONG get_zeilenzahl() const { return row_count; }
  // One time per row; 0 when memory runs out or there are no rows.
  LONG make_leftarrays();
  void set_time_Real(LONG row, double t);
  void get_time_Real(LONG row, double& t) const;
  const double* time_array() const { return times; }

  // --- Columns ---
  LONG get_spaltenzahl() const { return column_count; }
  LONG append_array();
  LONG make_and_clear_spalte(LONG c);
  LONG add_spalte();
  LONG add_spalten(LONG n);
  LONG init_Tobtab_column(Tobtab_column* column);
  void clear_spalte(Tobtab_column* column);
  LONG spalten_index_existiert(LONG c) const;
  Tobtab_column** get_spaltenptr(LONG c) const;
  Tobtab_column* get_spalte(LONG c) const;

  // --- Cells ---
  void set_bool_and_vector(LONG row, LONG c, int flag, LVector v);
  // The cell's flag (also in `flag`); 0, outputs untouched, outside the table.
  int get_bool_and_vector(LONG row, LONG c, int& flag, LVector& v) const;

  // --- Names ---
  void set_objname(LONG c, const String& name);
  void get_objname(LONG c, String& name) const;

  // Releases everything the table holds; the table is empty afterwards.
  void freemem();

 private:
  Tobjpos_cell* cell(LONG row, LONG c) const;

  // Grows the block index to hold one more block; FALSE when memory runs out.
  Bool reserve_block_index();

  Tobjpos_tab_columns* first_block = nullptr;
  // The blocks in chain order, so that column c is found in block c / 3 at once.
  Tobjpos_tab_columns** block_index = nullptr;
  LONG block_count = 0;
  LONG block_capacity = 0;
  LONG row_count = 0;
  LONG column_count = 0;
  double* times = nullptr;
};
