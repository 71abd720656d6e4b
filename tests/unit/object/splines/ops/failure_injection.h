// Failures injected into the stand-in host one kind at a time, for tests
// that let every call of a kind fail in turn: the kinds, arming and disarming
// them, and counting how many calls of a kind a piece of work makes.
#pragma once

#include <cstdint>
#include <new>

#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/spline.h"
#include "hostsdk/hostsdk.h"
#include "my_standards/core/susi0_alloc.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace failure_test {

enum class Failing { kTable, kScene, kSplineAlloc, kResize, kLengthAlloc, kLengthInit };

inline const char* FailingName(Failing kind) {
  switch (kind) {
    case Failing::kTable: return "Table";
    case Failing::kScene: return "Scene";
    case Failing::kSplineAlloc: return "SplineAlloc";
    case Failing::kResize: return "Resize";
    case Failing::kLengthAlloc: return "LengthAlloc";
    case Failing::kLengthInit: return "LengthInit";
  }
  return "";
}

inline void Arm(Failing kind, std::int64_t n) {
  switch (kind) {
    case Failing::kTable: hostctl::FailAllocationNumber(n); break;
    case Failing::kScene: hostctl::FailSceneAllocationNumber(n); break;
    case Failing::kSplineAlloc: hostctl::FailSplineCall(hostctl::SplineCall::kSplineAlloc, n); break;
    case Failing::kResize: hostctl::FailSplineCall(hostctl::SplineCall::kResizeObject, n); break;
    case Failing::kLengthAlloc: hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataAlloc, n); break;
    case Failing::kLengthInit: hostctl::FailSplineCall(hostctl::SplineCall::kLengthDataInit, n); break;
  }
}

inline void Disarm() {
  hostctl::ClearAllocationFailures();
  hostctl::ClearSceneFailures();
  hostctl::ClearSplineFailures();
}

// One call of that kind outside the work under test; false when it was refused.
class Probe {
 public:
  Probe() : spline_(spline_test::MakeSpline({LVector(0, 0, 0), LVector(1, 0, 0)})), data_(SplineLengthData::Alloc()) {}
  ~Probe() {
    SplineObject::Free(spline_);
    SplineLengthData::Free(data_);
  }
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  bool Call(Failing kind) {
    switch (kind) {
      case Failing::kTable: {
        char* block = new (std::nothrow, __LINE__, __FILE__) char[1];
        delete[] block;
        return block != nullptr;
      }
      case Failing::kScene: {
        BaseObject* null = BaseObject::Alloc(HOST_OBJECT_NULL);
        const bool made = null != nullptr;
        BaseObject::Free(null);
        return made;
      }
      case Failing::kSplineAlloc: {
        SplineObject* spline = SplineObject::Alloc(0, SPLINETYPE_LINEAR);
        const bool made = spline != nullptr;
        SplineObject::Free(spline);
        return made;
      }
      case Failing::kResize:
        return spline_->ResizeObject(2, 0);
      case Failing::kLengthAlloc: {
        SplineLengthData* data = SplineLengthData::Alloc();
        const bool made = data != nullptr;
        SplineLengthData::Free(data);
        return made;
      }
      case Failing::kLengthInit:
        return data_->Init(spline_, 0, nullptr);
    }
    return false;
  }

 private:
  SplineObject* spline_;
  SplineLengthData* data_;
};

// How many calls of that kind `work` makes without failures: the countdown
// is armed far ahead and what is left of it found by probing.
template <typename Work>
std::int64_t CallsOf(Failing kind, Work work) {
  constexpr std::int64_t far = 20000;
  Probe probe;
  Arm(kind, far);
  work();
  std::int64_t probes = 1;
  while (probes <= far && probe.Call(kind)) ++probes;
  Disarm();
  return far - probes;
}

}  // namespace failure_test
