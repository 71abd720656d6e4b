// The host controls of the viewport: an object drawn into a BaseDraw that
// records line strips, and the update-event counter.
#include "control_access.h"
#include "hostctl/draw.h"
#include "scene_internal.h"

namespace {

// Each LineStripBegin appends a new strip to the record; vertices go into the last strip, moved
// into world space by the matrix most recently given to SetMatrix_Matrix.
class RecordingDraw final : public BaseDraw {
 public:
  explicit RecordingDraw(hostctl::DrawRecord& record) : record_(record) {}

  void SetMatrix_Matrix(BaseObject*, const LMatrix& mg) override { matrix_ = mg; }
  void LineStripBegin() override {
    record_.strips.emplace_back();
    open_ = true;
  }
  void LineStrip(const LVector& v, const LVector& col, LONG flags) override {
    // Vertices sent outside a Begin/End pair are dropped rather than added to an earlier strip.
    if (open_) record_.strips.back().vertices.push_back({matrix_ * v, col, flags});
  }
  void LineStripEnd() override { open_ = false; }

 private:
  hostctl::DrawRecord& record_;
  LMatrix matrix_;
  bool open_ = false;
};

}  // namespace

namespace hostctl {

DrawRecord DrawObject(BaseObject* op, DRAWPASS pass) {
  DrawRecord record;
  PluginBinding* binding = op ? HostNodeAccess::Plugin(*op) : nullptr;
  // A null object, or one whose plug-in binding has no Draw callback, yields an empty record with
  // its result left at the default.
  if (!binding || !binding->record || !binding->record->Draw) return record;
  RecordingDraw draw(record);
  BaseDrawHelp help(op->GetMg());
  record.result = (static_cast<ObjectData*>(binding->data)->*binding->record->Draw)(op, pass, &draw, &help);
  return record;
}

std::int64_t EventsAdded() { return hostimpl::EventsAddedCount(); }

}  // namespace hostctl
