// The path-to-spline command's scene scaled by the elements it records: a
// null "Source" with n children, recorded over 20 frames through the
// command's dialog as the host program presses it (one spline of 20 points
// per element). The evaluation is one press of create; the output points are
// those of the splines that press made.
#include "hostctl/dialogs.h"
#include "object/framework/plugin_ids.h"
#include "object/pathrecorder/gravitation_p2s.h"
#include "scene_scaler.h"

namespace {

constexpr LONG kFps = 30;
constexpr LONG kSamples = 20;
constexpr char kSourceName[] = "Source";

BaseDocument* RecordingOf(LONG elements) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* source = doc ? BaseObject::Alloc(HOST_OBJECT_NULL) : nullptr;
  if (!source) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->SetFps(kFps);
  doc->SetMaxTime(BaseTime(kSamples - 1, kFps));
  source->SetName(String(kSourceName));
  doc->InsertObject(source, nullptr, nullptr);
  for (LONG k = 0; k < elements; ++k) {
    BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
    if (!child) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    child->SetMl(MatrixMove(LVector(10.0 * k, 0, 0)));
    child->InsertUnderLast(source);
  }
  return doc;
}

// One press of create in the command's dialog, the source set by name.
bool PressCreate(BaseDocument* doc) {
  BaseObject* source = doc->SearchObject(String(kSourceName));
  GeDialog* dialog = source && hostctl::ExecuteCommand(plugin_ids::path_to_spline_command, doc)
                         ? hostctl::FindOpenDialog(plugin_ids::path_to_spline_command)
                         : nullptr;
  if (!dialog) return false;
  hostctl::SetGadgetLink(*dialog, p2s_gadget_source, source);
  hostctl::SetGadgetLong(*dialog, p2s_gadget_growth, 0);
  hostctl::SetGadgetLong(*dialog, p2s_gadget_first_frame, 0);
  hostctl::SetGadgetLong(*dialog, p2s_gadget_last_frame, kSamples - 1);
  hostctl::SetGadgetLong(*dialog, p2s_gadget_sample_count, kSamples);
  const bool pressed = hostctl::PressGadget(*dialog, p2s_gadget_create);
  dialog->Close();
  return pressed && doc->GetFirstObject() != source;
}

// The points of the latest press's splines: it puts them first in the document.
std::int64_t RecordedPoints(BaseDocument* doc) { return scene_scaler::PointsIn(doc->GetFirstObject()); }

void ScalePathToSpline(benchmark::State& state) {
  scene_scaler::RunScale(state, {RecordingOf, PressCreate, RecordedPoints}, {500, 1000, 2000, 4000, 8000});
}
BENCHMARK(ScalePathToSpline)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
