/*
 * Implements a run's table: a time array sized once from the row count, and columns reached
 * through a chain of three-slot blocks plus a growable index of those blocks. Rows must be set
 * first. set_zeilenzahl is ignored once make_leftarrays has built the times, and column creation
 * refuses a zero row count, because each column's cells are sized from it. add_spalte creates
 * columns in order by filling slot column_count and appending blocks as needed; cell access then
 * checks row, column and cells. freemem releases names, cells, blocks, index and times, and resets
 * every count.
 */
#include "object/pathrecorder/objpos_tab.h"

#include <new>

#include "my_standards/core/susi0_alloc.h"

// Both pointers are reset, so a second call deletes nothing twice.
void Tobtab_column::freemem() {
  delete name;
  name = nullptr;
  delete[] cells;
  cells = nullptr;
}

// Each column is freed and its slot nulled; the block itself is deleted by Tobjpos_tab::freemem,
// which walks the chain.
void Tobjpos_tab_columns::freemem() {
  for (Tobtab_column*& c : column) {
    if (!c) continue;
    c->freemem();
    delete c;
    c = nullptr;
  }
}

void Tobjpos_tab::set_zeilenzahl(LONG rows) {
  if (!times) row_count = rows < 0 ? 0 : rows;
}

// If times already exists, it is kept and 1 is answered; with no rows, 0 is answered. A new array
// starts as all zeros.
LONG Tobjpos_tab::make_leftarrays() {
  if (row_count < 1 || times) return times ? 1 : 0;
  times = new (std::nothrow, __LINE__, __FILE__) double[static_cast<std::size_t>(row_count)]();
  return times ? 1 : 0;
}

void Tobjpos_tab::set_time_Real(LONG row, double t) {
  if (times && row >= 0 && row < row_count) times[row] = t;
}

void Tobjpos_tab::get_time_Real(LONG row, double& t) const {
  if (times && row >= 0 && row < row_count) t = times[row];
}

Bool Tobjpos_tab::reserve_block_index() {
  if (block_count < block_capacity) return TRUE;
  // The index starts at 8 entries and doubles after that (8, 16, 32), so appending n blocks copies
  // O(n) pointers in total. The blocks themselves never move.
  const LONG capacity = block_capacity < 8 ? 8 : 2 * block_capacity;
  auto* grown = new (std::nothrow, __LINE__, __FILE__) Tobjpos_tab_columns*[static_cast<std::size_t>(capacity)]();
  if (!grown) return FALSE;
  for (LONG b = 0; b < block_count; ++b) grown[b] = block_index[b];
  delete[] block_index;
  block_index = grown;
  block_capacity = capacity;
  return TRUE;
}

// The new block is linked after the last block and recorded at the same position in the index, so
// chain order and index order always match.
LONG Tobjpos_tab::append_array() {
  if (!reserve_block_index()) return 0;
  auto* block = new (std::nothrow, __LINE__, __FILE__) Tobjpos_tab_columns;
  if (!block) return 0;
  if (block_count > 0) {
    block_index[block_count - 1]->next = block;
  } else {
    first_block = block;
  }
  block_index[block_count++] = block;
  return 1;
}

// Column c lives in block c / 3 at slot c % 3; for example, c = 7 gives block 2, slot 1. The
// slot's address is answered even when the slot is empty. The answer is null only with no rows, a
// negative c, or a block not yet appended; c is not checked against column_count.
Tobtab_column** Tobjpos_tab::get_spaltenptr(LONG c) const {
  if (row_count == 0 || c < 0) return nullptr;
  const LONG b = c / Tobjpos_tab_columns::slots;
  return b < block_count ? &block_index[b]->column[c - b * Tobjpos_tab_columns::slots] : nullptr;
}

Tobtab_column* Tobjpos_tab::get_spalte(LONG c) const {
  Tobtab_column** slot = get_spaltenptr(c);
  return slot ? *slot : nullptr;
}

LONG Tobjpos_tab::spalten_index_existiert(LONG c) const { return get_spaltenptr(c) ? 1 : 0; }

// New cells are allocated before the old ones are freed, so on failure the column keeps what it
// had. freemem also drops the column's name.
LONG Tobjpos_tab::init_Tobtab_column(Tobtab_column* column) {
  if (!column || row_count < 1) return 0;
  auto* cells = new (std::nothrow, __LINE__, __FILE__) Tobjpos_cell[static_cast<std::size_t>(row_count)]();
  if (!cells) return 0;
  column->freemem();
  column->cells = cells;
  return 1;
}

void Tobjpos_tab::clear_spalte(Tobtab_column* column) {
  if (!column || !column->cells) return;
  for (LONG r = 0; r < row_count; ++r) column->cells[r] = Tobjpos_cell{};
}

// Blocks are appended until the slot exists: c = 7 on an empty table appends three blocks. An
// existing column is cleared rather than replaced, so it keeps its name.
LONG Tobjpos_tab::make_and_clear_spalte(LONG c) {
  if (row_count < 1 || c < 0) return 0;
  Tobtab_column** slot = get_spaltenptr(c);
  while (!slot) {
    if (!append_array()) return 0;
    slot = get_spaltenptr(c);
  }
  if (*slot) {
    clear_spalte(*slot);
    return 1;
  }
  auto* column = new (std::nothrow, __LINE__, __FILE__) Tobtab_column;
  if (!column) return 0;
  // On failure the slot stays null, so a later call can try again.
  if (!init_Tobtab_column(column)) {
    delete column;
    return 0;
  }
  *slot = column;
  return 1;
}

LONG Tobjpos_tab::add_spalte() {
  // column_count grows only after its slot is filled, so a failed add leaves the count unchanged.
  if (row_count < 1 || !make_and_clear_spalte(column_count)) return 0;
  ++column_count;
  return 1;
}

// Stops at the first failure, and columns added before it stay. An n of 0 or less answers 1.
LONG Tobjpos_tab::add_spalten(LONG n) {
  if (row_count < 1) return 0;
  for (LONG i = 0; i < n; ++i) {
    if (!add_spalte()) return 0;
  }
  return 1;
}

Tobjpos_cell* Tobjpos_tab::cell(LONG row, LONG c) const {
  // The column bound is column_count, so slots in an appended block beyond the last added column
  // are unreachable here.
  if (row < 0 || row >= row_count || c < 0 || c >= column_count) return nullptr;
  Tobtab_column* column = get_spalte(c);
  return column && column->cells ? &column->cells[row] : nullptr;
}

void Tobjpos_tab::set_bool_and_vector(LONG row, LONG c, int flag, LVector v) {
  if (Tobjpos_cell* p = cell(row, c)) *p = Tobjpos_cell{flag, v};
}

int Tobjpos_tab::get_bool_and_vector(LONG row, LONG c, int& flag, LVector& v) const {
  const Tobjpos_cell* p = cell(row, c);
  if (!p) return 0;
  flag = p->flag;
  v = p->pos;
  return flag;
}

void Tobjpos_tab::set_objname(LONG c, const String& name) {
  if (c < 0 || c >= column_count) return;
  Tobtab_column* column = get_spalte(c);
  if (!column) return;
  // The name string is made on first use; if that allocation fails, the name is silently not set.
  if (!column->name) column->name = new (std::nothrow, __LINE__, __FILE__) String;
  if (column->name) *column->name = name;
}

void Tobjpos_tab::get_objname(LONG c, String& name) const {
  if (c < 0 || c >= column_count) return;
  Tobtab_column* column = get_spalte(c);
  if (column && column->name) {
    name = *column->name;
  } else {
    // A column with no name string, or no column at all, yields a placeholder naming its index. An
    // out-of-range c leaves name untouched.
    name = String("PTR==NULL(") + LongToString(c) + String(")");
  }
}

void Tobjpos_tab::freemem() {
  delete[] times;
  times = nullptr;
  // The blocks are freed by walking the chain from first_block; the index holds the same pointers
  // and is deleted afterwards as a bare array.
  while (first_block) {
    Tobjpos_tab_columns* next = first_block->next;
    first_block->freemem();
    delete first_block;
    first_block = next;
  }
  delete[] block_index;
  block_index = nullptr;
  block_count = 0;
  block_capacity = 0;
  row_count = 0;
  column_count = 0;
}
