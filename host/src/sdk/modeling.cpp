// Modeling commands of the stand-in host: baking the current state of an
// object and triangulating polygon objects; the result arrays they fill.
#include <algorithm>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

#include "evaluation.h"
#include "hostimpl/scene_file_limits.h"
#include "modeling_state.h"
#include "scene_internal.h"

namespace {

using hostimpl::ModelingState;

ModelingState& State() {
  static ModelingState state;
  return state;
}

bool CommandRefused() {
  ModelingState& s = State();
  return s.fail_countdown > 0 && --s.fail_countdown == 0;
}

// The object an instance refers to, resolved where the instance lives.
BaseObject* InstanceTarget(const BaseObject& instance) {
  const BaseContainer* bc = instance.GetDataInstance();
  return bc ? bc->GetObjectLink(INSTANCEOBJECT_LINK, instance.GetDocument()) : nullptr;
}

// A copy of a cache (or contour), placed where `op` is.
BaseObject* BakeCopy(const BaseObject& op, const BaseObject& source, COPYFLAGS flags) {
  BaseObject* copy = source.GetClone(flags, nullptr);
  if (copy) copy->SetMl(op.GetMl() * source.GetMl());
  return copy;
}

// Longer chains of instances, and deeper bakes, are what no scene can hold:
// they come from hostile or broken scenes and are not followed.
constexpr LONG kMaxBakeDepth = hostimpl::kMaxSceneObjectDepth;

class Baker {
 public:
  explicit Baker(BaseDocument* doc) : doc_(doc) {}

  // The current state of op as a new loose object, or null.
  BaseObject* Bake(BaseObject& op) {
    if (depth_ >= kMaxBakeDepth) return nullptr;
    ++depth_;
    BaseObject* baked = BakeKind(op);
    --depth_;
    return baked;
  }

 private:
  BaseObject* BakeKind(BaseObject& op) {
    if (BaseObject* deformed = op.GetDeformCache()) return BakeCopy(op, *deformed, COPYFLAGS_0);
    if (op.GetType() != HOST_OBJECT_SPLINE && (op.GetInfo() & OBJECT_ISSPLINE)) return BakeContour(op);
    if (host_eval::IsGenerator(op)) return BakeGenerator(op);
    if (op.GetType() == HOST_OBJECT_INSTANCE) return BakeInstance(op);
    return BakeWithChildren(op);
  }

  // A generator not evaluated yet is evaluated first (unless that would nest
  // builds too deep); one that builds nothing bakes to nothing.
  BaseObject* BakeGenerator(BaseObject& op) {
    if (!op.GetCache()) host_eval::EvaluateGenerator(op, op.GetDocument() ? op.GetDocument() : doc_, 0);
    const BaseObject* cache = op.GetCache();
    return cache ? BakeCopy(op, *cache, COPYFLAGS_0) : nullptr;
  }

  BaseObject* BakeContour(BaseObject& op) {
    SplineObject* contour = op.GetRealSpline();
    return contour ? BakeCopy(op, *contour, COPYFLAGS_NO_HIERARCHY) : nullptr;
  }

  // The object at the end of the instance chain that starts at op, walked in
  // a loop; the instances on the way go to *chain. Null when the chain ends
  // nowhere, runs round in a circle (also through instances being baked
  // further out), or has more links than a scene can be deep.
  BaseObject* ChainEnd(BaseObject& op, std::unordered_set<const BaseObject*>* chain) const {
    BaseObject* at = &op;
    while (at && at->GetType() == HOST_OBJECT_INSTANCE) {
      if (static_cast<LONG>(chain->size()) >= kMaxBakeDepth || active_.count(at) != 0 || !chain->insert(at).second) {
        return nullptr;
      }
      at = InstanceTarget(*at);
    }
    return at;
  }

  // What the instance finally refers to, where the instance is; an instance
  // whose chain cannot be resolved bakes to an empty null.
  BaseObject* BakeInstance(BaseObject& op) {
    std::unordered_set<const BaseObject*> chain;
    BaseObject* target = ChainEnd(op, &chain);
    BaseObject* baked = nullptr;
    if (target) {
      active_.insert(chain.begin(), chain.end());
      baked = Bake(*target);
      for (const BaseObject* link : chain) active_.erase(link);
    } else {
      baked = BaseObject::Alloc(HOST_OBJECT_NULL);
    }
    if (baked) {
      baked->SetMl(op.GetMl());
      baked->SetName(op.GetName());
    }
    return baked;
  }

  // A copy of op itself with the baked states of its children under it.
  // Recursion follows the depth of the tree only; siblings are a loop.
  BaseObject* BakeWithChildren(BaseObject& op) {
    BaseObject* copy = op.GetClone(COPYFLAGS_NO_HIERARCHY, nullptr);
    if (!copy) return nullptr;
    for (BaseObject* child = op.GetDown(); child; child = child->GetNext()) {
      BaseObject* baked = Bake(*child);
      if (!baked) {
        BaseObject::Free(copy);
        return nullptr;
      }
      baked->InsertUnderLast(copy);
    }
    return copy;
  }

  BaseDocument* doc_;
  LONG depth_ = 0;                                // Bake calls running
  std::unordered_set<const BaseObject*> active_;  // instances whose targets are being baked
};

// A new polygon object with every quadrangle of op split into two triangles.
BaseObject* Triangulated(const BaseObject& op) {
  if (op.GetType() != HOST_OBJECT_POLYGON) return nullptr;
  const auto& poly = static_cast<const PolygonObject&>(op);
  const LONG pcnt = poly.GetPointCount();
  const LONG vcnt = poly.GetPolygonCount();
  const CPolygon* in = poly.GetPolygonR();
  LONG triangles = 0;
  for (LONG i = 0; i < vcnt; ++i) triangles += in[i].IsTriangle() ? 1 : 2;
  PolygonObject* out = PolygonObject::Alloc(pcnt, triangles);
  if (!out) return nullptr;
  if (pcnt > 0) std::copy(poly.GetPointR(), poly.GetPointR() + pcnt, out->GetPointW());
  CPolygon* w = out->GetPolygonW();
  for (LONG i = 0; i < vcnt; ++i) {
    const CPolygon& p = in[i];
    *w++ = CPolygon(p.a, p.b, p.c);
    if (!p.IsTriangle()) *w++ = CPolygon(p.a, p.c, p.d);
  }
  out->SetMl(op.GetMl());
  out->SetName(op.GetName());
  return out;
}

// Hands `made` to the request's result array; frees it when that fails.
Bool Deliver(ModelingCommandData& data, BaseObject* made) {
  if (!made) return FALSE;
  AtomArray* made_array = data.result ? nullptr : AtomArray::Alloc();
  AtomArray* arr = data.result ? data.result : made_array;
  if (!arr || !arr->Append(made)) {
    AtomArray::Free(made_array);
    BaseObject::Free(made);
    return FALSE;
  }
  data.result = arr;
  return TRUE;
}

}  // namespace

// --- AtomArray ---

AtomArray* AtomArray::Alloc() {
  if (SceneAllocationRefused()) return nullptr;
  return new (std::nothrow) AtomArray();
}

void AtomArray::Free(AtomArray*& arr) {
  delete arr;
  arr = nullptr;
}

HostAtom* AtomArray::GetIndex(LONG i) const { return (i >= 0 && i < GetCount()) ? atoms_[i] : nullptr; }

Bool AtomArray::Append(HostAtom* atom) {
  if (!atom) return FALSE;
  try {
    atoms_.push_back(atom);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  return TRUE;
}

// --- Commands ---

Bool SendModelingCommand(LONG command, ModelingCommandData& data) {
  ++State().run;
  if (CommandRefused() || !data.op) return FALSE;
  switch (command) {
    case MCOMMAND_CURRENTSTATETOOBJECT:
      if (const LONG type = std::exchange(State().current_state_answer, 0)) {
        return Deliver(data, BaseObject::Alloc(type));
      }
      return Deliver(data, Baker(data.doc).Bake(*data.op));
    case MCOMMAND_TRIANGULATE:
      return Deliver(data, Triangulated(*data.op));
    default:
      return FALSE;
  }
}

hostimpl::ModelingState& hostimpl::ModelingStateNow() { return State(); }
