// The viewport drawing of the selected bender: at the bend position the bend
// axis, and for each arc its tangent, its two radius lines and a marker arc
// spanning its angle. Display only: the object has no handles.
#include <cmath>
#include <numbers>

#include "hostsdk/hs_draw.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/bend/bendtst.h"

namespace {

constexpr Real kLineLength = 100.0;
constexpr Real kMarkerRadiusFactor = 0.8;
constexpr Real kMarkerStep = std::numbers::pi / 72;  // 2.5 degrees

// Colour slots of the drawn elements.
enum : int {
  kRadiusBefore = 0,
  kTangentBefore = 1,
  kMarkerBefore = 2,
  kRadiusAfter = 3,
  kTangentAfter = 4,
  kMarkerAfter = 5,
  kAxis = 6,
};

// The directions at the bend position, in the object's coordinates.
struct Tbend_frame {
  LVector P;
  LVector tA;  // tangent
  LVector tB;  // towards the centres of arcs with positive angle
  LVector tC;  // bend axis
};

class Tstrip_painter {
 public:
  Tstrip_painter(BaseDraw* bd, const LVector* colors) : bd_(bd), colors_(colors) {}

  void line(int color, const LVector& a, const LVector& b) {
    bd_->LineStripBegin();
    vertex(color, a);
    vertex(color, b);
    bd_->LineStripEnd();
  }
  void radius_lines(int color, const LVector& P, const LVector& C, const LVector& E) {
    bd_->LineStripBegin();
    vertex(color, P);
    vertex(color, C);
    vertex(color, C);
    vertex(color, E);
    bd_->LineStripEnd();
  }
  // The marker arc from angle t0 to 0 in steps of 2.5 degrees, 0 included
  // exactly; point(t) gives the arc's point at angle t.
  template <typename PointAt>
  void marker(int color, Real t0, PointAt point) {
    bd_->LineStripBegin();
    if (t0 > 0) {
      for (Real t = t0; t > 0; t -= kMarkerStep) vertex(color, point(t));
    } else {
      for (Real t = t0; t < 0; t += kMarkerStep) vertex(color, point(t));
    }
    vertex(color, point(0.0));
    bd_->LineStripEnd();
  }

 private:
  void vertex(int color, const LVector& v) { bd_->LineStrip(v, colors_[color], NOCLIP_D); }

  BaseDraw* bd_;
  const LVector* colors_;
};

// The arc before the position (sign -1 on the tangent) or after it (+1).
void draw_arc(Tstrip_painter& paint, const Tbend_frame& f, Real r, Real a, int side, int tangent_color,
              int radius_color, int marker_color) {
  const LVector& P = f.P;
  paint.line(tangent_color, P, P + f.tA * (side * kLineLength));
  if (a == 0) return;
  // Before the position the arc runs back along -tA, after it along +tA.
  auto direction = [&](Real t) { return f.tB * std::cos(t) - f.tA * (side * std::sin(t)); };
  const Real sign = a > 0 ? 1.0 : -1.0;
  const LVector C = P + f.tB * (sign * r);
  const LVector E = C - direction(a) * (sign * r);
  paint.radius_lines(radius_color, P, C, E);
  paint.marker(marker_color, a, [&](Real t) { return C - direction(t) * (sign * kMarkerRadiusFactor * r); });
}

}  // namespace

LONG ObjectBend_EXPeriment::Draw(BaseObject* op, DRAWPASS pass, BaseDraw* bd, BaseDrawHelp* bh) {
  if (!op || !evaluate_GetEditorMode(op, 0, 1) || rot_kreuz(op)) return DRAWRESULT_OK;
  return doDraw(op, pass, bd, bh);
}

LONG ObjectBend_EXPeriment::doDraw(BaseObject* op, DRAWPASS pass, BaseDraw* bd, BaseDrawHelp* bh) {
  if (pass != DRAWPASS_HANDLES || !bd || !bh) return DRAWRESULT_OK;
  const Hbend_draw_snapshot shown = draw_snapshot();
  if (!shown.valid) return DRAWRESULT_OK;
  col_coll.load_all();
  bd->SetMatrix_Matrix(op, bh->GetMg());

  const LMatrix& F = shown.bend;
  const LMatrix& G = shown.twist;
  auto through_twist = [&](const LVector& axis) { return G.v1 * axis.x + G.v2 * axis.y + G.v3 * axis.z; };
  const Tbend_frame frame{shown.position, through_twist(F.v1), through_twist(F.v2), through_twist(F.v3)};

  Tstrip_painter paint(bd, col_coll.colors);
  paint.line(kAxis, frame.P, frame.P + frame.tC * kLineLength);
  auto before = [&] {
    draw_arc(paint, frame, shown.radius_before, shown.angle_before, -1, kTangentBefore, kRadiusBefore, kMarkerBefore);
  };
  auto after = [&] {
    draw_arc(paint, frame, shown.radius_after, shown.angle_after, +1, kTangentAfter, kRadiusAfter, kMarkerAfter);
  };
  // The larger arc first.
  if (shown.radius_before < shown.radius_after) {
    after();
    before();
  } else {
    before();
    after();
  }
  return DRAWRESULT_OK;
}

Hbend_draw_snapshot ObjectBend_EXPeriment::draw_snapshot() const {
  std::lock_guard<std::mutex> lock(snapshot_lock_);
  return snapshot_;
}

void ObjectBend_EXPeriment::publish_draw_snapshot(const H_process_daten_fuer_doDraw* record) {
  Hbend_draw_snapshot next;
  if (record) {
    next.valid = true;
    next.position = record->lower_position;
    next.bend = record->lower_bend;
    next.twist = record->lower_twist;
    next.radius_before = record->radius_before;
    next.angle_before = record->angle_before;
    next.radius_after = record->radius_after;
    next.angle_after = record->angle_after;
  }
  std::lock_guard<std::mutex> lock(snapshot_lock_);
  snapshot_ = next;
}
