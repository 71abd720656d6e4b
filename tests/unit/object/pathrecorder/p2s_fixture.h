// A registered module, a document made active and the path-to-spline dialog
// opened on it through the host, driven as a user does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hostctl/dialogs.h"
#include "hostctl/scene_fixture.h"
#include "hostsdk/hostsdk.h"
#include "object/pathrecorder/gravitation_p2s.h"
#include "unit/object/module/registered_module.h"

namespace p2s_test {

// An object moving along x from 0 at frame 0 to 300 at frame 90.
inline hostctl::ObjectSpec Mover(const std::string& name) {
  return hostctl::Obj(name).Track(DescID(DescLevel(BASEOBJECT_REL_POSITION_X)),
                                  {{BaseTime(0.0), 0.0}, {BaseTime(3.0), 300.0}});
}

inline std::vector<SplineObject*> SplinesBelow(BaseObject* root) {
  std::vector<SplineObject*> found;
  for (BaseObject* op = root ? root->GetDown() : nullptr; op;) {
    if (op->GetType() == HOST_OBJECT_SPLINE) found.push_back(static_cast<SplineObject*>(op));
    if (op->GetDown()) {
      op = op->GetDown();
      continue;
    }
    while (op && op != root && !op->GetNext()) op = op->GetUp();
    op = op && op != root ? op->GetNext() : nullptr;
  }
  return found;
}

class P2sTest : public ::testing::Test {
 protected:
  void Build(const std::vector<hostctl::ObjectSpec>& top) {
    scene_ = std::make_unique<hostctl::SceneFixture>(top);
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(scene_->ok());
    ASSERT_TRUE(hostctl::ExecuteCommand(PathToSpline::plugin_id, doc()));
    dialog_ = hostctl::FindOpenDialog(PathToSpline::plugin_id);
    ASSERT_NE(dialog_, nullptr);
  }
  BaseDocument* doc() const { return scene_->doc(); }
  BaseObject* operator[](const std::string& name) const { return (*scene_)[name]; }

  void Set(LONG id, LONG value) { ASSERT_TRUE(hostctl::SetGadgetLong(*dialog_, id, value)); }
  void Link(LONG id, BaseList2D* node) { ASSERT_TRUE(hostctl::SetGadgetLink(*dialog_, id, node)); }
  // Records `source` over frames first..last with `samples` samples.
  void Record(BaseObject* source, LONG mode, LONG first, LONG last, LONG samples) {
    Link(p2s_gadget_source, source);
    Set(p2s_gadget_mode, mode);
    Set(p2s_gadget_first_frame, first);
    Set(p2s_gadget_last_frame, last);
    Set(p2s_gadget_sample_count, samples);
    Set(p2s_gadget_growth, FALSE);
    hostctl::PressGadget(*dialog_, p2s_gadget_create);
  }
  // The null parent the last create inserted (the first object of the document).
  BaseObject* Result() const { return doc()->GetFirstObject(); }

  RegisteredModule module_;
  std::unique_ptr<hostctl::SceneFixture> scene_;
  GeDialog* dialog_ = nullptr;
};

}  // namespace p2s_test
