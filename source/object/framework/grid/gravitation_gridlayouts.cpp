// The four quad and UVW layouts of a grid mesh. Point (r, c) of the grid is
// point r x C + c of the mesh; a quad between rows r, r' and columns c, c'
// lists its corners as (r, c), (r', c), (r', c'), (r, c'), and its UVW corners
// likewise as (x, y), (x, y'), (x', y'), (x', y).
#include "hostsdk/hs_polygon.h"
#include "hostsdk/hs_tag.h"
#include "hostsdk/hs_vector.h"

#include "object/framework/grid/gravitation_gridpolygon.h"

#include "my_standards/scene/susi0_hostwrappers.h"

namespace {

// Every UVW coordinate is formed as numerator x (1 / denominator), so that the
// values are the same bit for bit wherever they are computed.
double fraction(LONG numerator, LONG denominator) { return numerator * (1.0 / denominator); }

struct GridSpan {
  LONG from;
  LONG to;
};
struct UvSpan {
  double from;
  double to;
};

// Writes quads into a mesh and its UVW tag, leaving out any quad whose polygon
// index or point index lies outside the mesh.
class QuadWriter {
 public:
  QuadWriter(const Hhpoly_help_parmsA& parms, UVWTag* uvw)
      : columns_(parms.column_count),
        polygons_(parms.mesh->GetPolygonW()),
        polygon_count_(parms.mesh->GetPolygonCount()),
        point_count_(parms.mesh->GetPointCount()),
        uvw_(uvw) {}

  void Quad(LONG index, GridSpan rows, GridSpan cols, UvSpan x, UvSpan y) {
    const CPolygon quad(Point(rows.from, cols.from), Point(rows.to, cols.from), Point(rows.to, cols.to),
                        Point(rows.from, cols.to));
    if (index < 0 || index >= polygon_count_ || !polygons_) return;
    if (!InMesh(quad.a) || !InMesh(quad.b) || !InMesh(quad.c) || !InMesh(quad.d)) return;
    polygons_[index] = quad;
    if (uvw_) {
      uvw_->SetSlow(index, {LVector(x.from, y.from, 0.0), LVector(x.from, y.to, 0.0), LVector(x.to, y.to, 0.0),
                            LVector(x.to, y.from, 0.0)});
    }
  }

 private:
  LONG Point(LONG row, LONG column) const { return row * columns_ + column; }
  bool InMesh(LONG point) const { return point >= 0 && point < point_count_; }

  LONG columns_;
  CPolygon* polygons_;
  LONG polygon_count_;
  LONG point_count_;
  UVWTag* uvw_;
};

// A UVW tag of one default square per polygon of the mesh, inserted as the
// mesh's first tag; null when the tag cannot be allocated.
UVWTag* attach_default_uvw(PolygonObject* mesh) {
  const LONG polygons = mesh->GetPolygonCount();
  UVWTag* uvw = call_UVWTag_Alloc(__LINE__, polygons);
  if (!uvw) return nullptr;
  for (LONG i = 0; i < polygons; ++i) uvw->SetSlow(i, grid_default_uvw_square());
  mesh->InsertTag(uvw, nullptr);
  return uvw;
}

// A quad needs two rows and two columns; a smaller grid keeps the default
// squares only.
bool has_quads(const Hhpoly_help_parmsA& parms) { return parms.row_count >= 2 && parms.column_count >= 2; }

// The quads between neighbouring rows and columns: polygon r x stride + c,
// UVW x = c / x_denominator, y = r / y_denominator.
void write_inner_quads(const Hhpoly_help_parmsA& parms, QuadWriter& out, LONG stride, LONG x_denominator,
                       LONG y_denominator) {
  for (LONG r = 0; r + 1 < parms.row_count; ++r) {
    for (LONG c = 0; c + 1 < parms.column_count; ++c) {
      out.Quad(r * stride + c, {r, r + 1}, {c, c + 1},
               {fraction(c, x_denominator), fraction(c + 1, x_denominator)},
               {fraction(r, y_denominator), fraction(r + 1, y_denominator)});
    }
  }
}

// The quads joining the last row to the first, from polygon `first` on; their
// UVW y runs from y_from to 1.
void write_closing_row(const Hhpoly_help_parmsA& parms, QuadWriter& out, LONG first, double y_from) {
  const LONG last_row = parms.row_count - 1;
  const LONG columns = parms.column_count;
  for (LONG c = 0; c + 1 < columns; ++c) {
    out.Quad(first + c, {last_row, 0}, {c, c + 1}, {fraction(c, columns), fraction(c + 1, columns)}, {y_from, 1.0});
  }
}

// The quads joining the last column to the first: polygon r x C + C-1; their
// UVW x runs from x_from to 1.
void write_closing_column(const Hhpoly_help_parmsA& parms, QuadWriter& out, double x_from) {
  const LONG columns = parms.column_count;
  const LONG rows = parms.row_count;
  for (LONG r = 0; r + 1 < rows; ++r) {
    out.Quad(r * columns + columns - 1, {r, r + 1}, {columns - 1, 0}, {x_from, 1.0},
             {fraction(r, rows), fraction(r + 1, rows)});
  }
}

}  // namespace

UVWStruct grid_default_uvw_square() {
  return {LVector(0.61, 0.41, 0.0), LVector(0.61, 0.42, 0.0), LVector(0.62, 0.42, 0.0), LVector(0.62, 0.41, 0.0)};
}

LONG grid_layout_polygon_count(LONG rows, LONG columns, Bool close_u, Bool close_v) {
  if (rows < 2 || columns < 2) return 0;
  return (close_u ? rows : rows - 1) * (close_v ? columns : columns - 1);
}

void handle_polygon_and_uvw_close_noCl(Hhpoly_help_parmsA& parms, LONG) {
  if (!parms.mesh) return;
  QuadWriter out(parms, attach_default_uvw(parms.mesh));
  if (!has_quads(parms)) return;
  write_inner_quads(parms, out, parms.column_count - 1, parms.column_count, parms.row_count - 1);
}

void handle_polygon_and_uvw_close_U(Hhpoly_help_parmsA& parms, LONG) {
  if (!parms.mesh) return;
  QuadWriter out(parms, attach_default_uvw(parms.mesh));
  if (!has_quads(parms)) return;
  const LONG rows = parms.row_count;
  const LONG stride = parms.column_count - 1;
  write_inner_quads(parms, out, stride, parms.column_count, rows - 1);
  // Formed like every other fraction, so it may differ from 1 in the last bit.
  const double y_last = fraction(rows - 1, rows - 1);
  write_closing_row(parms, out, (rows - 1) * stride, y_last);
}

void handle_polygon_and_uvw_close_V(Hhpoly_help_parmsA& parms, LONG) {
  if (!parms.mesh) return;
  QuadWriter out(parms, attach_default_uvw(parms.mesh));
  if (!has_quads(parms)) return;
  const LONG columns = parms.column_count;
  write_inner_quads(parms, out, columns, columns - 1, parms.row_count);
  write_closing_column(parms, out, 1.0);
}

void handle_polygon_and_uvw_close_UV(Hhpoly_help_parmsA& parms, LONG) {
  if (!parms.mesh) return;
  QuadWriter out(parms, attach_default_uvw(parms.mesh));
  if (!has_quads(parms)) return;
  const LONG rows = parms.row_count;
  const LONG columns = parms.column_count;
  write_inner_quads(parms, out, columns, columns, rows);
  const double x_last = fraction(columns - 1, columns);
  const double y_last = fraction(rows - 1, rows);
  write_closing_row(parms, out, (rows - 1) * columns, y_last);
  write_closing_column(parms, out, x_last);
  out.Quad(rows * columns - 1, {rows - 1, 0}, {columns - 1, 0}, {x_last, 1.0}, {y_last, 1.0});
}
