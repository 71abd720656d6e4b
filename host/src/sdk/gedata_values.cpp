// The values a GeData keeps on the heap, made and copied where the host
// allocates: the host's allocation failures reach them, and a refused value
// leaves the GeData empty instead of ending the process.
#include <memory>
#include <new>
#include <type_traits>
#include <variant>

#include "hostsdk/hs_container.h"
#include "os_table.h"

namespace {

// TRUE when a copy holds all of the value: a string's copy is left empty when
// the host refuses its characters, and such a copy is no copy.
template <typename T>
bool Whole(const T&, const T&) {
  return true;
}
bool Whole(const String& copy, const String& v) { return copy.GetLength() == v.GetLength(); }
bool Whole(const Filename& copy, const Filename& v) { return Whole(copy.GetString(), v.GetString()); }
template <typename T>
bool Whole(const HeapValue<T>& copy, const HeapValue<T>& v) {
  return Whole(*copy.p, *v.p);
}

}  // namespace

template <typename T>
void GeData::KeepOnHeap(LONG type, const T& v) {
  if (hostimpl::RefuseValueStorage(sizeof(T), "a parameter value")) return;
  try {
    HeapValue<T> value(v);
    if (!Whole(*value.p, v)) return;
    v_ = std::move(value);
    type_ = type;
  } catch (const std::bad_alloc&) {
    v_ = std::monostate();
  }
}

GeData::GeData(const BaseTime& v) { KeepOnHeap(DA_TIME, v); }
GeData::GeData(const LVector& v) { KeepOnHeap(DA_VECTOR, v); }
GeData::GeData(const LMatrix& v) { KeepOnHeap(DA_MATRIX, v); }
GeData::GeData(const String& v) { KeepOnHeap(DA_STRING, v); }
GeData::GeData(const Filename& v) { KeepOnHeap(DA_FILENAME, v); }

GeData::GeData(const GeData& o) : type_(o.type_) {
  bool whole = true;
  if (auto* b = std::get_if<Box>(&o.v_)) {
    v_ = Box{std::make_unique<BaseContainer>(*b->p)};
  } else if (auto* c = std::get_if<Custom>(&o.v_)) {
    v_ = Custom{c->p->Clone()};
  } else {
    std::visit(
        [this, &whole](const auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (!std::is_same_v<T, Box> && !std::is_same_v<T, Custom>) {
            v_ = x;
            whole = Whole(std::get<T>(v_), x);
          }
        },
        o.v_);
  }
  // A text whose characters were refused leaves the copy empty (DA_NIL), not
  // holding an empty text the original never had.
  if (!whole) {
    v_ = std::monostate();
    type_ = DA_NIL;
  }
}
