// The chaining sample: a chaining generator "Chain" set to keep one segment
// per input within the range 0.1 to 0.9 of the whole chain (segments on,
// trim each off), over a null "Inputs" holding three splines and a fourth,
// switched off, that the generator leaves out.
#include "sample_table.h"

#include <string>

#include "object/framework/plugin_ids.h"

namespace chain_sample {

// The module's chaining generator and the parameters the sample sets.
constexpr LONG kChainingGenerator = plugin_ids::chaining_generator;
constexpr LONG kChainStart = 80100;
constexpr LONG kChainEnd = 80200;
constexpr LONG kChainSegments = 80350;
constexpr LONG kChainTrimEach = 80360;

constexpr int kInputs = 4;

// Input `k`: a linear spline of three points, each a bend of its own, placed
// apart from the others (the generator joins them end to start).
SplineObject* MakeInput(int k) {
  SplineObject* spline = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
  LVector* p = spline ? spline->GetPointW() : nullptr;
  if (!p) {
    SplineObject::Free(spline);
    return nullptr;
  }
  const Real z = 150.0 * k;
  p[0] = LVector(0, 0, z);
  p[1] = LVector(100, 40.0 * (k + 1), z);
  p[2] = LVector(200, 0, z + 50);
  spline->SetName(String(("Input " + std::to_string(k)).c_str()));
  return spline;
}

BaseObject* MakeChain() {
  BaseObject* chain = BaseObject::Alloc(kChainingGenerator);
  if (!chain) return nullptr;
  chain->SetName(String("Chain"));
  BaseContainer* bc = chain->GetDataInstance();
  bc->SetBool(kChainSegments, TRUE);
  bc->SetBool(kChainTrimEach, FALSE);
  bc->SetReal(kChainStart, 0.1);
  bc->SetReal(kChainEnd, 0.9);
  return chain;
}

}  // namespace chain_sample

BaseDocument* MakeChainSample() {
  using namespace chain_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* chain = doc ? MakeChain() : nullptr;
  BaseObject* inputs = chain ? BaseObject::Alloc(HOST_OBJECT_NULL) : nullptr;
  if (!inputs) {
    BaseObject::Free(chain);
    BaseDocument::Free(doc);
    return nullptr;
  }
  doc->InsertObject(chain, nullptr, nullptr);
  inputs->SetName(String("Inputs"));
  inputs->InsertUnder(chain);
  for (int k = 0; k < kInputs; ++k) {
    SplineObject* spline = MakeInput(k);
    if (!spline) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    spline->InsertUnderLast(inputs);
    // The last input is switched off: the chain leaves it out.
    if (k == kInputs - 1) spline->SetDeformMode(FALSE);
  }
  return doc;
}
