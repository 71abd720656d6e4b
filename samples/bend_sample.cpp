// The bend sample: a bend generator "Bend" from 0 to 1000 along X with three
// bender tags, the middle one twisted by a quarter turn and selected.
#include <numbers>

#include "sample_table.h"
#include "object/framework/plugin_ids.h"

namespace bend_sample {

// The module's bend generator, its bender tag and the parameters the sample sets.
constexpr LONG kBendGenerator = plugin_ids::bend_generator;
constexpr LONG kBenderTag = plugin_ids::bender_tag;
constexpr LONG kRangeStart = 80100;
constexpr LONG kRangeEnd = 80200;
constexpr LONG kSelectedTag = 80550;

constexpr LONG kRelativePosition = 82100;
constexpr LONG kAbsolutePosition = 82110;
constexpr LONG kTwist = 82150;
constexpr LONG kRadiusAfter = 82200;
constexpr LONG kAngleAfter = 82300;
constexpr LONG kRadiusBefore = 82250;
constexpr LONG kAngleBefore = 82350;
constexpr LONG kOn = 82179;

struct SampleBender {
  Real u;
  Real twist;
  Real radius_before, angle_before, radius_after, angle_after;
};

constexpr Real kPi = std::numbers::pi;
constexpr SampleBender kBenders[] = {
    {0.25, 0.0, 60, kPi / 8, 60, kPi / 8},
    {0.5, kPi / 2, 80, kPi / 6, 80, kPi / 6},
    {0.75, 0.0, 40, -kPi / 10, 100, kPi / 5},
};

// A bender tag after `pred` (first when null); null when it cannot be made.
BaseTag* AddBender(BaseObject* bend, BaseTag* pred, const SampleBender& b) {
  BaseTag* tag = bend->MakeTag(kBenderTag, pred);
  BaseContainer* bc = tag ? tag->GetDataInstance() : nullptr;
  if (!bc) return nullptr;
  bc->SetReal(kRelativePosition, b.u);
  bc->SetReal(kAbsolutePosition, 1000.0 * b.u);
  bc->SetReal(kTwist, b.twist);
  bc->SetReal(kRadiusBefore, b.radius_before);
  bc->SetReal(kAngleBefore, b.angle_before);
  bc->SetReal(kRadiusAfter, b.radius_after);
  bc->SetReal(kAngleAfter, b.angle_after);
  bc->SetBool(kOn, TRUE);
  return tag;
}

}  // namespace bend_sample

BaseDocument* MakeBendSample() {
  using namespace bend_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* bend = doc ? BaseObject::Alloc(kBendGenerator) : nullptr;
  if (!bend) {
    BaseDocument::Free(doc);
    return nullptr;
  }
  bend->SetName(String("Bend"));
  bend->GetDataInstance()->SetReal(kRangeStart, 0.0);
  bend->GetDataInstance()->SetReal(kRangeEnd, 1000.0);
  doc->InsertObject(bend, nullptr, nullptr);
  BaseTag* pred = nullptr;
  for (int k = 0; k < 3; ++k) {
    BaseTag* tag = AddBender(bend, pred, kBenders[k]);
    if (!tag) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    if (k == 1) bend->GetDataInstance()->SetLink(kSelectedTag, tag);
    pred = tag;
  }
  return doc;
}
